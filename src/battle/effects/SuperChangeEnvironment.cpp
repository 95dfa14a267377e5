/*
 * Applies an environment's light, fog, skybox and colours to the current render settings and to
 * shared materials. Awake first lets TakeOver settle which environment stays, then DoThis writes
 * the values in a fixed order, with hooks where variants add their own materials. The colour
 * companions read SuperChangeEnvironment::instance when they apply and do nothing while it is
 * null. The other behaviours swap, brighten or scroll materials on their own.
 */
#include "battle/effects/SuperChangeEnvironment.h"

#include <cmath>

#include "battle/session/v3rdPersonCamera.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Renderer.h"

namespace {
// Empty slots are accepted, so an environment can leave out materials it does not use.
void Recolour(const std::shared_ptr<eng::Material>& material, eng::Color colour) {
    if (material) material->SetColor("_Color", colour);
}
// Returns the shared material, not a copy, so recolouring it shows on the other objects that use
// it. The object must not be null.
std::shared_ptr<eng::Material> OwnMaterial(eng::GameObject* go) {
    auto* renderer = go->GetComponent<eng::Renderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}
// A list whose first entry is empty is left alone whole; later empty entries are skipped.
bool ListIsSet(const std::vector<std::shared_ptr<eng::Material>>& list) { return !list.empty() && list.front(); }
}  // namespace

// ---- the environment

void EnvironmentLook::Awake() {
    TakeOver();
    // Set before the first OnEnable, which would otherwise apply the same look twice.
    awake_ = true;
    DoThis();
}

// The flag is used up by the first enabling. A later disable and enable runs DoThis again, which
// restores this look if something else has changed the global settings since.
void EnvironmentLook::OnEnable() {
    if (awake_) {
        awake_ = false;  // the creation already applied
        return;
    }
    DoThis();
}

void EnvironmentLook::DoThis() {
    // A quality number of 3 or more gives hard shadows, 2 or less none.
    if (light) light->shadows = GameSettings::QualitySettingNum > 2 ? eng::LightShadows::Hard : eng::LightShadows::None;
    auto& settings = eng::RenderSettings::Current();
    settings.ambientLight = ambientColor;
    settings.fog = true;
    settings.fogColor = fogColor;
    settings.fogMode = eng::FogMode::Linear;
    settings.fogStartDistance = fogStartDistance;
    settings.fogEndDistance = fogEndDistance;
    settings.skybox = skybox;
    settings.shadowDistance = shadowDistance;

    // the follow camera's fog plane stands in for the engine's fog when it is there and on
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    // forceUseFog keeps the engine's fog even when the plane is present, and the plane then keeps
    // its old colour.
    if (camera && camera->fakeFog && camera->isActiveAndEnabled() && !forceUseFog) {
        settings.fog = false;
        Recolour(OwnMaterial(camera->fakeFog.get()), fogColor);
    }
    // Comes after the choice between the two fogs, so the hook starts from its result.
    AfterFog(settings);

    Recolour(fogColorMat1, fogColor);
    for (auto* m : {&shadowColorMat1, &shadowColorMat2}) Recolour(*m, shadowColor);
    Recolour(shadowColor2Mat1, shadowColor2);
    for (auto* m : {&shadowColor3Mat1, &shadowColor3Mat2, &shadowColor3Mat3, &shadowColor3Mat4})
        Recolour(*m, shadowColor3);
    MoreShadowMaterials();
    Recolour(shadowColor4Mat1, shadowColor4);
    Recolour(shadowColor5Mat1, shadowColor5);
    Recolour(shadowColor6Mat1, shadowColor6);
    Recolour(shadowColor7Mat1, shadowColor7);
    Recolour(shadowColor8Mat1, shadowColor8);
    LastShadowMaterials();

    if (changePolybox1Standard) {
        changePolybox1Standard->SetColor("_Color", polybox1Color);
        changePolybox1Standard->SetColor("_HeightFogColor", polybox1HeightFogColor);
    }
    ChangeMaterials();
    MoreMaterialLists();
}

void EnvironmentLook::ChangeMaterials() {
    if (!ListIsSet(changeMaterial)) return;
    // Colours are matched by index and the shorter list ends the loop: with three materials and
    // two colours, the third keeps its colour.
    for (size_t i = 0; i < changeMaterial.size() && i < changeMaterialColor.size(); ++i)
        Recolour(changeMaterial[i], changeMaterialColor[i]);
}

void RetexturingEnvironmentLook::MoreMaterialLists() {
    if (ListIsSet(XchangeMaterial)) {
        for (size_t i = 0; i < XchangeMaterial.size(); ++i) {
            if (!XchangeMaterial[i]) continue;
            // Colour and texture are checked separately. With four materials, two colours and four
            // textures, the last two get a texture but keep their colour.
            if (i < XchangeMaterialColor.size()) XchangeMaterial[i]->SetColor("_Color", XchangeMaterialColor[i]);
            if (i < XchangeMaterialTexture.size()) XchangeMaterial[i]->set_mainTexture(XchangeMaterialTexture[i]);
        }
    }
    if (ListIsSet(changeMaterialTintColor)) {
        for (size_t i = 0; i < changeMaterialTintColor.size() && i < changeMaterialTintColor_Color.size(); ++i)
            if (changeMaterialTintColor[i])
                changeMaterialTintColor[i]->SetColor("_TintColor", changeMaterialTintColor_Color[i]);
    }
}

void NineShadeEnvironmentLook::LastShadowMaterials() { Recolour(shadowColor9Mat1, shadowColor9); }

void SuperChangeEnvironment::TakeOver() {
    // one environment at a time: the newcomer takes over
    if (instance && instance != this) eng::Object::Destroy(instance->gameObject());
    // Set at once, while the old environment still awaits destruction.
    instance = this;
}

void SuperChangeEnvironment::OnDestroy() {
    // The replaced environment is destroyed after the newcomer has registered, so only the current
    // holder may clear the pointer.
    if (instance == this) instance = nullptr;
}

// Unlike the version above, this one does not register itself: instance stays null, and companions
// that apply afterwards leave their materials alone.
void SuperChangeEnvironment_DeleteOthers::TakeOver() {
    if (SuperChangeEnvironment::instance) {
        eng::Object::Destroy(SuperChangeEnvironment::instance->gameObject());
        // gone from now on, even before the end of the frame removes its object
        SuperChangeEnvironment::instance = nullptr;
    }
}

// ---- companions

void SuperChangeAmbientFogColor::Start() {
    auto& settings = eng::RenderSettings::Current();
    // Only these two colours change; fog mode, distances and skybox stay as they were.
    settings.ambientLight = ambientColor;
    settings.fogColor = fogColor;
}

void EnvironmentColourCompanion::Apply() {
    if (SuperChangeEnvironment::instance) Recolour(OwnMaterial(gameObject()), Pick(*SuperChangeEnvironment::instance));
}

void RefreshMapMaterial::Start() {
    auto* renderer = gameObject()->GetComponent<eng::Renderer>();
    if (!renderer) return;
    for (const auto& material : renderer->sharedMaterials()) {
        // Empty slots and materials with other shaders are skipped; if none match, _brightness
        // keeps its value.
        if (!material || !material->shaderName().starts_with("UNOShader")) continue;
        _brightness = MOBILE_BRIGHTNESS;
        material->SetFloat("_brightness", _brightness);
        material->SetColor("_Color", {MOBILE_BRIGHTNESS, MOBILE_BRIGHTNESS, MOBILE_BRIGHTNESS, 1.0f});
    }
}

void SwitchTransparentMat::Awake() {
    RegisterMessage("X_ChangeShader", [this](const eng::MessageArg&) { X_ChangeShader(); });
    RegisterMessage("X_ChangeToOriMaterial", [this](const eng::MessageArg&) { X_ChangeToOriMaterial(); });
}

void SwitchTransparentMat::X_ChangeShader() {
    // Swaps which material the renderer uses and edits neither one. Ori_Material is not recorded
    // here, so it must be set before switching back.
    if (objectHere) objectHere->set_sharedMaterial(materialHere);
}

void SwitchTransparentMat::X_ChangeToOriMaterial() {
    if (objectHere) objectHere->set_sharedMaterial(Ori_Material);
}

void TextureScroller::Start() {
    renderer_ = gameObject()->GetComponent<eng::Renderer>();
    started_ = true;
}

void TextureScroller::LateUpdate() {
    // Covers an update that comes before Start, so the renderer is looked up before use.
    if (!started_) Start();
    // Scaled by frame time, so speed does not depend on the frame rate: a rate of 0.5 moves the
    // texture by 1.0 in two seconds.
    uvOffset = uvOffset + uvAnimationRate * eng::Time::deltaTime();
    if (renderer_)
        if (auto material = renderer_->sharedMaterial()) material->SetTextureOffset(property_, uvOffset);
}

// Each axis adds two sine waves, so the offset is zero at t = 0 and stays within the sum of the
// two ranges: 0.1 and 0.05 give at most 0.15 either way. The time factors are angular speeds, so a
// factor of 2 repeats about every 3.14 seconds.
eng::Vector2 MovingTexture_Sine::OffsetAt(float t) const {
    return {xRange * std::sin(t * xTime) + xRange2 * std::sin(t * xTime2),
            yRange * std::sin(t * yTime) + yRange2 * std::sin(t * yTime2)};
}

void MovingTexture_Sine::Start() {
    renderer_ = gameObject()->GetComponent<eng::Renderer>();
    // Measuring from here makes the motion begin at offset zero, without a jump.
    startTime_ = eng::Time::time();
    started_ = true;
}

void MovingTexture_Sine::LateUpdate() {
    // Also sets startTime_ if Start has not run yet; otherwise the elapsed time would be measured
    // from the wrong moment.
    if (!started_) Start();
    if (renderer_)
        if (auto material = renderer_->sharedMaterial())
            material->SetTextureOffset("_MainTex", OffsetAt(eng::Time::time() - startTime_));
}
