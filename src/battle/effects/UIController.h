#pragma once
// The effect viewer of the effect demo scene: one child of the holder shown at a time, stepped
// with A and D; Q and E switch between day and night lighting.
#include <memory>
#include <vector>

#include "platform/Engine.h"

namespace eng {
class Light;
class Material;
class ReflectionProbe;
class Text;
}

class UIController final : public eng::Behaviour {
public:
    eng::Light* directionalLight = nullptr;
    // re-rendered on each switch, so that shiny effects reflect the new sky
    eng::Handle<eng::ReflectionProbe> reflectionProbe;
    std::shared_ptr<eng::Material> daySkyboxMaterial;
    std::shared_ptr<eng::Material> nightSkyboxMaterial;
    eng::GameObject* prefabHolder = nullptr;
    eng::Text* text = nullptr;
    std::vector<eng::Handle<eng::GameObject>> prefabs;
    int activeNumber = 0;

    void SetDay();
    void SetNight();
    void ChangeEffect(bool next);

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
};
