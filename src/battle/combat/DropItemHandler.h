#pragma once
// A dropped piece of equipment as the floor shows it: particles and frame in its rarity's colour,
// its name in a label whose frame widens to fit, and a collider that can be re-armed.
#include <vector>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class DropItemHandler final : public eng::Behaviour {
public:
    static constexpr float kFrameHeight = 60;

    GameItemPtr gameItem;
    bool isLock = false;
    eng::Handle<eng::ParticleSystem> itemIcon;
    eng::Handle<eng::ParticleSystem> lighting;
    eng::Handle<eng::Image> equipmentFrame;
    eng::Handle<eng::Image> equipmentIcon;
    eng::Handle<eng::Text> equipmentName;
    eng::Handle<eng::Image> bluePrintIcon;
    bool isIntroDropItem = false;
    std::vector<eng::Handle<eng::ParticleSystem>> ringParticle;
    std::vector<eng::Handle<eng::Renderer>> blueprintRenders;
    eng::Handle<eng::Image> background;
    // indexed by the zero-based rarity
    std::vector<eng::Color> lineColors;
    std::vector<eng::Color> groundColors;
    std::vector<eng::Color> verticalColors;
    // line, ground, vertical
    std::vector<eng::Handle<eng::ParticleSystem>> gearParticles;
    bool isPicked = false;

    eng::Collider* _myCollider();
    void Setup(int rarity);
    void SetupForGear();
    void Setup_ParticleColor();
    // Off now and on again 0.01 s later, so that contacts are seen anew.
    void RefreshCollider();

protected:
    void OnDestroy() override;

private:
    eng::Handle<eng::Collider> _collider;
};
