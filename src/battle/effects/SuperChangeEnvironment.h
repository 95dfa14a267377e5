#pragma once
// The look a map scene sets when it loads: ambient light, fog or the follow camera's fake fog,
// the skybox, shadows by quality level and the colours of shared materials. The variants
// differ in which of them is kept as the scene's one environment and in their material lists;
// small companions on scene objects copy the environment's colours and scroll or swap textures.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace eng {
class Renderer;
}

// The settings every environment shares and the order in which they are applied.
class EnvironmentLook : public eng::Behaviour {
public:
    eng::Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
    eng::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    bool forceUseFog = false;
    std::shared_ptr<eng::Material> skybox;
    float shadowDistance = 40.0f;
    eng::Handle<eng::Light> light;
    eng::Color shadowColor, shadowColor2, shadowColor3, shadowColor4, shadowColor5, shadowColor6, shadowColor7,
        shadowColor8;
    std::shared_ptr<eng::Material> fogColorMat1, shadowColorMat1, shadowColorMat2, shadowColor2Mat1;
    std::shared_ptr<eng::Material> shadowColor3Mat1, shadowColor3Mat2, shadowColor3Mat3, shadowColor3Mat4;
    std::shared_ptr<eng::Material> shadowColor4Mat1, shadowColor5Mat1, shadowColor6Mat1, shadowColor7Mat1,
        shadowColor8Mat1;
    std::shared_ptr<eng::Material> changePolybox1Standard;
    eng::Color polybox1Color, polybox1HeightFogColor;
    std::vector<std::shared_ptr<eng::Material>> changeMaterial;
    std::vector<eng::Color> changeMaterialColor;
    // kept with the scene, read by nothing
    std::vector<std::shared_ptr<eng::Material>> materialList;

    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override;
    // Whether this newcomer applies at all (a singleton takes over here).
    virtual void TakeOver() {}
    // After the engine's fog is settled by the follow camera.
    virtual void AfterFog(eng::RenderSettingsData& settings) { (void)settings; }
    // Extra materials of the second and third shadow colours, and of the ninth.
    virtual void MoreShadowMaterials() {}
    virtual void LastShadowMaterials() {}
    virtual void ChangeMaterials();
    // The lists that follow the plain colour list.
    virtual void MoreMaterialLists() {}

private:
    bool awake_ = false;
};

// Adds the list that takes a colour and a main texture per entry, and the tint list.
class RetexturingEnvironmentLook : public EnvironmentLook {
public:
    std::vector<std::shared_ptr<eng::Material>> XchangeMaterial;
    std::vector<eng::Color> XchangeMaterialColor;
    std::vector<std::shared_ptr<eng::Texture>> XchangeMaterialTexture;
    std::vector<std::shared_ptr<eng::Material>> changeMaterialTintColor;
    std::vector<eng::Color> changeMaterialTintColor_Color;

protected:
    void MoreMaterialLists() override;
};

// Adds the ninth shadow colour and its material.
class NineShadeEnvironmentLook : public RetexturingEnvironmentLook {
public:
    eng::Color shadowColor9;
    std::shared_ptr<eng::Material> shadowColor9Mat1;

protected:
    void LastShadowMaterials() override;
};

// The scene's environment: a newcomer destroys the object of the one before it.
class SuperChangeEnvironment final : public NineShadeEnvironmentLook {
public:
    static inline SuperChangeEnvironment* instance = nullptr;

protected:
    void TakeOver() override;
    void OnDestroy() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

// Removes the scene's current environment and applies itself in its place without becoming the
// instance, so companions placed later find no environment.
class SuperChangeEnvironment_DeleteOthers final : public NineShadeEnvironmentLook {
public:
    // never set: kept for what reads it
    static inline SuperChangeEnvironment_DeleteOthers* instance = nullptr;

protected:
    void TakeOver() override;
};

// Applies itself and is kept by nothing; several may live in one scene.
class SuperChangeEnvironment_NoInstance final : public RetexturingEnvironmentLook {};

// Sets the ambient light and the fog colour only.
class SuperChangeAmbientFogColor final : public eng::Behaviour {
public:
    eng::Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
    eng::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Start() override;
};

// Gives its own renderer a colour of the scene's environment, when there is one.
class EnvironmentColourCompanion : public eng::Behaviour {
protected:
    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }
    virtual eng::Color Pick(const SuperChangeEnvironment& environment) const = 0;

private:
    void Apply();
};

// The environment's fog colour.
class SuperChangeFakeFog final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.fogColor; }
};

// The environment's shadow colours, one component per colour.
class SuperChangeShadowColor final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.shadowColor; }
};
class SuperChangeShadowColor2 final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.shadowColor2; }
};
class SuperChangeShadowColor3 final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.shadowColor3; }
};
class SuperChangeShadowColor4 final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.shadowColor4; }
};
class SuperChangeShadowColor5 final : public EnvironmentColourCompanion {
protected:
    eng::Color Pick(const SuperChangeEnvironment& e) const override { return e.shadowColor5; }
};

// Dims the map shader's materials of its own renderer to the brightness phones draw them at.
class RefreshMapMaterial final : public eng::Behaviour {
public:
    static constexpr float MOBILE_BRIGHTNESS = 0.65f;
    static constexpr float UNITYEDITOR_BRIGHTNESS = 0.85f;  // the authoring brightness, not used
    float _brightness = 1.0f;

protected:
    void Start() override;
};

// Swaps a renderer's material for a see-through one and back (animation events or controls).
class SwitchTransparentMat final : public eng::Behaviour {
public:
    eng::Handle<eng::Renderer> objectHere;
    std::shared_ptr<eng::Material> materialHere;
    std::shared_ptr<eng::Material> Ori_Material;

    void X_ChangeShader();
    void X_ChangeToOriMaterial();

protected:
    void Awake() override;
};

// Scrolls one texture of its renderer's shared material at a steady rate.
class TextureScroller : public eng::Behaviour {
public:
    eng::Vector2 uvAnimationRate{1.0f, 0.0f};
    eng::Vector2 uvOffset{0.0f, 0.0f};

protected:
    explicit TextureScroller(const char* property) : property_(property) {}
    void Start() override;
    void LateUpdate() override;

private:
    const char* property_;
    eng::Handle<eng::Renderer> renderer_;
    bool started_ = false;
};

// The main texture.
class MovingTexture final : public TextureScroller {
public:
    MovingTexture() : TextureScroller("_MainTex") {}
};

// The normal map: water that seems to flow under a still surface.
class MovingTexture_NormalMap final : public TextureScroller {
public:
    MovingTexture_NormalMap() : TextureScroller("_BumpMap") {}
};

// Sways the main texture by two summed sines per axis: light caustics under shallow water.
class MovingTexture_Sine final : public eng::Behaviour {
public:
    float xRange = 0, yRange = 0, xTime = 0, yTime = 0;
    float xRange2 = 0, yRange2 = 0, xTime2 = 0, yTime2 = 0;

    // The offset at `t` seconds since the start.
    eng::Vector2 OffsetAt(float t) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    eng::Handle<eng::Renderer> renderer_;
    float startTime_ = 0.0f;
    bool started_ = false;
};
