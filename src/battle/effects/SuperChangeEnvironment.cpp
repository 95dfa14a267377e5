#include "battle/effects/SuperChangeEnvironment.h"

#include "battle/session/v3rdPersonCamera.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Renderer.h"

namespace {
void Recolour(const std::shared_ptr<eng::Material>& material, eng::Color colour) {
    if (material) material->SetColor("_Color", colour);
}
std::shared_ptr<eng::Material> OwnMaterial(eng::GameObject* go) {
    auto* renderer = go->GetComponent<eng::MeshRenderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}
}  // namespace

void SuperChangeEnvironment::Awake() {
    // one environment at a time: the newcomer takes over
    if (instance && instance != this) eng::Object::Destroy(instance->gameObject());
    instance = this;
    awake_ = true;
    DoThis();
}

void SuperChangeEnvironment::OnEnable() {
    if (awake_) {
        awake_ = false;  // the creation already applied
        return;
    }
    DoThis();
}

void SuperChangeEnvironment::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SuperChangeEnvironment::DoThis() {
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

    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (camera && camera->fakeFog && camera->isActiveAndEnabled() && !forceUseFog) {
        settings.fog = false;
        Recolour(OwnMaterial(camera->fakeFog.get()), fogColor);
    }

    Recolour(fogColorMat1, fogColor);
    for (auto* m : {&shadowColorMat1, &shadowColorMat2}) Recolour(*m, shadowColor);
    Recolour(shadowColor2Mat1, shadowColor2);
    for (auto* m : {&shadowColor3Mat1, &shadowColor3Mat2, &shadowColor3Mat3, &shadowColor3Mat4})
        Recolour(*m, shadowColor3);
    // a list whose first entry is empty is left alone whole
    if (!changeMaterial.empty() && changeMaterial.front()) {
        for (size_t i = 0; i < changeMaterial.size() && i < changeMaterialColor.size(); ++i)
            Recolour(changeMaterial[i], changeMaterialColor[i]);
    }
}

void SuperChangeFakeFog::OnEnable() {
    if (SuperChangeEnvironment::instance) Recolour(OwnMaterial(gameObject()), SuperChangeEnvironment::instance->fogColor);
}

void SuperChangeShadowColor::OnEnable() {
    if (SuperChangeEnvironment::instance)
        Recolour(OwnMaterial(gameObject()), SuperChangeEnvironment::instance->shadowColor);
}

void MovingTexture::LateUpdate() {
    uvOffset = uvOffset + uvAnimationRate * eng::Time::deltaTime();
    if (auto material = OwnMaterial(gameObject())) material->SetTextureOffset("_MainTex", uvOffset);
}
