/*
 * Builds the satellite and glow objects from primitives and components instead of stored assets.
 * Registration ties a builder to a path, and the builder later fills an empty root when the
 * template is made. Shield and strike share the same pair construction and differ in their
 * component and element, while the glows are plain particle systems. One colour table serves
 * satellites and glows, so an element looks alike in both.
 */
#include "battle/combat/SatelliteTemplates.h"

#include "battle/session/BodyNode.h"
#include "battle/combat/ProjectileShield.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

using namespace eng;

namespace satellite_templates {
namespace {

constexpr float kSatelliteRadius = 0.3f;

constexpr ElementType kStrikeElements[] = {ElementType::Fire, ElementType::Ice, ElementType::Light,
                                           ElementType::Poison};

Color ElementColor(ElementType element) {
    switch (element) {
        case ElementType::Fire: return {1.0f, 0.45f, 0.15f, 1};
        case ElementType::Ice: return {0.4f, 0.8f, 1.0f, 1};
        case ElementType::Light: return {0.95f, 0.9f, 0.2f, 1};
        case ElementType::Poison: return {0.45f, 0.9f, 0.3f, 1};
        case ElementType::None: break;
    }
    // The shield's pair has no element and takes this pale grey.
    return {0.9f, 0.9f, 0.9f, 1};
}

ProjectileSatellite* Satellite(GameObject& root, const char* name, ElementType element) {
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, name);
    ball->transform()->SetParent(root.transform(), false);
    // The scale is the diameter, 0.6. The trigger's radius of 0.5 is in local units, so it shrinks
    // with the ball to the 0.3 of `kSatelliteRadius`.
    ball->transform()->SetLocalScale({kSatelliteRadius * 2, kSatelliteRadius * 2, kSatelliteRadius * 2});
    ball->GetComponent<MeshRenderer>()->material()->set_color(ElementColor(element));
    auto* trigger = ball->AddComponent<SphereCollider>();
    trigger->set_radius(0.5f);
    trigger->set_isTrigger(true);
    auto* satellite = ball->AddComponent<ProjectileSatellite>();
    satellite->elementType = element;
    return satellite;
}

// The circling of the pair is its animator's; the skills set its speed.
void Pair(GameObject& root, OrbitingPair& pair, ElementType element) {
    root.AddComponent<Animator>(std::make_shared<AnimatorController>());
    pair.shield_1 = Satellite(root, "Satellite_1", element);
    pair.shield_2 = Satellite(root, "Satellite_2", element);
}

void BuildShield(GameObject& root) {
    auto* shield = root.AddComponent<ProjectileShield>();
    Pair(root, *shield, ElementType::None);
}

void BuildStrike(GameObject& root, ElementType element) {
    auto* strike = root.AddComponent<ProjectileStrike>();
    Pair(root, *strike, element);
    // `Pair` adds the animator, so it can be fetched only after that call.
    strike->_anim = root.GetComponent<Animator>();
}

void BuildWeaponElement(GameObject& root, Color color) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 0.2f;
    ps->main.startSize = 0.1f;
    ps->main.startColor = color;
    // At 20 particles a second, each living half a second, about 10 are alive at a time.
    ps->emission.rateOverTime = 20;
    root.AddComponent<MeshParticleEffect>();
}

void RegisterIfMissing(const std::string& path, std::function<void(GameObject&)> builder) {
    // The first registration of a path wins, which also makes repeated calls of
    // `RegisterMissingTemplates` harmless.
    if (!Resources::Exists(path)) Resources::RegisterTemplate(path, std::move(builder));
}

}  // namespace

std::string ElementName(ElementType element) {
    switch (element) {
        case ElementType::Fire: return "Fire";
        case ElementType::Ice: return "Ice";
        case ElementType::Light: return "Light";
        case ElementType::Poison: return "Poison";
        case ElementType::None: break;
    }
    return {};
}

// Fire gives "QVProject/Satellite/SatelliteStrike_Fire". Registration builds its paths here too,
// so both sides change together.
std::string StrikePath(ElementType element) { return kStrikePrefix + ElementName(element); }

void RegisterMissingTemplates() {
    RegisterIfMissing(kShield, BuildShield);
    // The element is captured by value because the builder runs after this loop has ended.
    for (ElementType element : kStrikeElements)
        RegisterIfMissing(StrikePath(element), [element](GameObject& root) { BuildStrike(root, element); });
    // the weapon glows are named by their look, and the poison one is the toxic glow
    const std::pair<const char*, ElementType> glows[] = {{"Light", ElementType::Light},
                                                         {"Ice", ElementType::Ice},
                                                         {"Toxic", ElementType::Poison},
                                                         {"Fire", ElementType::Fire}};
    for (auto [name, element] : glows) {
        // The colour is worked out now and copied into the builder, which then needs nothing from
        // the local table.
        const Color color = ElementColor(element);
        RegisterIfMissing(std::string(kWeaponElementPrefix) + name,
                          [color](GameObject& root) { BuildWeaponElement(root, color); });
    }
}

}  // namespace satellite_templates
