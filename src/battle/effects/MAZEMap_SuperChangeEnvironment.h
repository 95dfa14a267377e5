#pragma once
// The maze scene's environment: the look every environment applies, the choice to have no fog
// at all, and the water and grass switches and decoration pools that each maze room reads when
// it is switched on.
#include <array>
#include <vector>

#include "battle/effects/SuperChangeEnvironment.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class MAZEMap_SuperChangeEnvironment final : public EnvironmentLook {
public:
    static inline MAZEMap_SuperChangeEnvironment* instance = nullptr;

    // the maze is open to the sky: no fog, whatever the camera carries
    bool forceNoFog = false;
    std::shared_ptr<eng::Material> shadowColor2Mat2;
    std::shared_ptr<eng::Material> shadowColor3Mat5;
    // the main texture each entry of changeMaterial takes (an empty entry keeps its own)
    std::vector<std::shared_ptr<eng::Texture>> changeMaterialTexture;

    // What the rooms read.
    bool grass = false;
    bool grassDecals = false;
    bool seaCaustic = false;
    bool flowingWater = false;
    // the sea caustic's sway, copied into the room's caustic mover
    float xRange = 0.1f, yRange = 0.1f, xTime = 0.5f, yTime = 0.5f;
    float xRange2 = -0.2f, yRange2 = 0.2f, xTime2 = 0.2f, yTime2 = 0.2f;
    // the flowing water's scroll, copied into the room's water mover
    eng::Vector2 uvAnimationRate{0.01f, -0.05f};
    // decor1 to decor5
    std::array<std::vector<eng::Prefab>, 5> decor;

protected:
    void TakeOver() override;
    void OnDestroy() override;
    void AfterFog(eng::RenderSettingsData& settings) override;
    void MoreShadowMaterials() override;
    void ChangeMaterials() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
