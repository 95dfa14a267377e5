#pragma once
// The look a map scene sets when it loads: ambient light, fog or the follow camera's fake fog,
// the skybox, shadows by quality level and the colours of shared materials.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

class SuperChangeEnvironment final : public eng::Behaviour {
public:
    static inline SuperChangeEnvironment* instance = nullptr;

    eng::Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
    eng::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    bool forceUseFog = false;
    std::shared_ptr<eng::Material> skybox;
    float shadowDistance = 40.0f;
    eng::Handle<eng::Light> light;
    eng::Color shadowColor, shadowColor2, shadowColor3;
    std::shared_ptr<eng::Material> fogColorMat1, shadowColorMat1, shadowColorMat2, shadowColor2Mat1;
    std::shared_ptr<eng::Material> shadowColor3Mat1, shadowColor3Mat2, shadowColor3Mat3, shadowColor3Mat4;
    std::vector<std::shared_ptr<eng::Material>> changeMaterial;
    std::vector<eng::Color> changeMaterialColor;

    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool awake_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

// Gives its own renderer the environment's fog colour.
class SuperChangeFakeFog final : public eng::Behaviour {
protected:
    void OnEnable() override;
};

// Gives its own renderer the environment's shadow colour.
class SuperChangeShadowColor final : public eng::Behaviour {
protected:
    void OnEnable() override;
};

// Scrolls the main texture of its renderer's shared material.
class MovingTexture final : public eng::Behaviour {
public:
    eng::Vector2 uvAnimationRate{1.0f, 0.0f};
    eng::Vector2 uvOffset{0.0f, 0.0f};

protected:
    void LateUpdate() override;
};
