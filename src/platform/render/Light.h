#pragma once
// Lights and the scene-wide render settings (ambient colour, fog).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"

namespace eng {

enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot lights
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    LightData Data() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsData {
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // only linear fog is drawn; the others keep their settings and draw as linear
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    std::shared_ptr<Material> skybox;
    float shadowDistance = 50.0f;
};

class RenderSettings {
public:
    // The current world's settings.
    static RenderSettingsData& Current();
};

}  // namespace eng
