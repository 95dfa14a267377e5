/*
 * Registers three developer scenes and builds their contents in code. Registration first supplies
 * the prop, hammer and explosion templates, which the monster scene later loads by path. Each
 * builder sets up a camera and a light, then assembles its main object while it is inactive, fills
 * in the component's fields and activates it last. The quick test and the effect viewer share one
 * set of effect prefabs.
 */
#include "battle/effects/DeveloperScenes.h"

#include <memory>
#include <vector>

#include "battle/effects/DemoSceneHelpers.h"
#include "battle/effects/EffectTemplates.h"
#include "battle/effects/SuperADCap.h"
#include "battle/effects/SuperQuickTest.h"
#include "battle/effects/UIController.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace developer_scenes {

namespace {

// These paths tie RegisterTemplates to BuildMonsterDemo; both must use the same constants or the
// scene loads nothing.
constexpr const char* kProp = "Demo/ObjKillerProp";
constexpr const char* kHammer = "Demo/ObjKillerWarHammer";
constexpr const char* kExplosionFirst = "Demo/Explosion_First";
constexpr const char* kExplosionOther = "Demo/Explosion_Other";
// the effects the viewers show, when the effect catalogue has none registered
const char* const kShownEffects[] = {"Hit_Fire", "Hit_Ice", "Hit_Light", "Hit_Poison", "Explosion_Big", "Heal"};

void Camera(Vector3 at, Vector3 euler) {
    GameObject* go = GameObject::Create("Main Camera");
    // The tag marks this as the scene's main camera, which mouseClick asks for through
    // eng::Camera::main().
    go->set_tag("MainCamera");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<eng::Camera>()->backgroundColor = Color(0.18f, 0.2f, 0.24f);
}

eng::Light* Sun() {
    GameObject* go = GameObject::Create("Directional Light");
    go->transform()->SetEulerAngles({50, -30, 0});
    // The light is returned because the effect viewer keeps a reference to it; the other scenes
    // ignore the result.
    return go->AddComponent<eng::Light>();
}

// Builds a one-shot puff: with a continuous rate of 0, the particles come from the single burst at
// time 0, spread from a sphere. Each lives 0.8 seconds, a little longer than the 0.6 second cycle.
void Burst(GameObject& root, Color colour, int count) {
    auto* ps = root.AddComponent<eng::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = 0.8f;
    ps->main.startColor = colour;
    ps->main.startSpeed = 4.0f;
    ps->shape.shape = eng::ParticleShape::Sphere;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, count}};
}

std::vector<eng::Prefab> ShownEffects() {
    std::vector<eng::Prefab> out;
    for (const char* name : kShownEffects) {
        const std::string path = std::string("Prefabs/Effects/") + name;
        // Makes sure of a template under this path before it is loaded on the next line; the order
        // matters.
        effect_templates::EnsureEffectTemplate(path, name);
        // Effects that cannot be loaded are left out, so the result may be shorter than
        // kShownEffects and callers must go by its size.
        if (eng::Prefab p = eng::Resources::LoadTemplate(path)) out.push_back(p);
    }
    return out;
}

void RegisterTemplates() {
    // The crate is a child raised by half its height, so the prop stands on the clicked point when
    // its root is placed there.
    eng::Resources::RegisterTemplate(kProp, [](GameObject& root) {
        // the crate's animation removes the whole prop through its killer
        GameObject* crate = eng::CreatePrimitive(eng::PrimitiveType::Cube, "Crate", root.transform(), {0, 0.5f, 0},
                                                 {1, 1, 1}, Color(0.6f, 0.45f, 0.25f));
        crate->AddComponent<mouseClickObjKiller>();
    });
    // The head is centred at height 3.0, twice the 1.5 of the handle's centre, with the root at
    // the foot of the hammer.
    eng::Resources::RegisterTemplate(kHammer, [](GameObject& root) {
        eng::CreatePrimitive(eng::PrimitiveType::Cylinder, "Handle", root.transform(), {0, 1.5f, 0}, {0.2f, 1.5f, 0.2f},
                             Color(0.45f, 0.3f, 0.2f));
        eng::CreatePrimitive(eng::PrimitiveType::Cube, "Head", root.transform(), {0, 3.0f, 0}, {1.2f, 0.6f, 0.6f},
                             Color(0.55f, 0.55f, 0.6f));
    });
    // The two explosions differ only in colour, orange for the first look and blue for the others,
    // with 40 particles each.
    eng::Resources::RegisterTemplate(kExplosionFirst, [](GameObject& root) { Burst(root, Color(1.0f, 0.55f, 0.15f), 40); });
    eng::Resources::RegisterTemplate(kExplosionOther, [](GameObject& root) { Burst(root, Color(0.4f, 0.7f, 1.0f), 40); });
}

void BuildQuickTest() {
    Camera({0, 3, -8}, {12, 0, 0});
    Sun();
    auto* showcase = GameObject::Create("SuperQuickTest");
    // Stays inactive until both folders and both lists are filled, so the component does not start
    // with empty fields.
    showcase->SetActive(false);
    auto* quick = showcase->AddComponent<SuperQuickTest>();
    quick->parentFolder = GameObject::Create("FolderA");
    quick->parentFolder->transform()->SetPosition({-2.5f, 1, 0});
    quick->parentFolderB = GameObject::Create("FolderB");
    quick->parentFolderB->transform()->SetPosition({2.5f, 1, 0});
    // With six effects, entries 0, 2 and 4 of list B hold effects 1, 3 and 5, and the odd entries
    // stay empty. The remainder matters for an odd count: with five, entry 4 wraps to effect 0. An
    // empty list skips the loop, so there is no division by zero.
    quick->prefab = ShownEffects();
    // list B pairs every other effect with the next one
    for (size_t i = 0; i < quick->prefab.size(); ++i)
        quick->prefabB.push_back(i % 2 == 0 ? quick->prefab[(i + 1) % quick->prefab.size()] : eng::Prefab());
    showcase->SetActive(true);
}

void BuildMonsterDemo() {
    Camera({0, 12, -9}, {55, 0, 0});
    Sun();
    // The name is a contract with mouseClick, which accepts hits only on an object called "Plane".
    // The block is 1 thick and centred at -0.5, which puts its upper face at height 0.
    GameObject* ground = eng::CreatePrimitive(eng::PrimitiveType::Cube, "Plane", nullptr, {0, -0.5f, 0}, {30, 1, 30},
                                              Color(0.35f, 0.42f, 0.32f));
    // The pointer's ray needs a collider to hit; without one, no click would drop anything.
    ground->AddComponent<eng::BoxCollider>();
    auto* click = GameObject::Create("mouseClick")->AddComponent<mouseClick>();
    click->ObjKillerProp = eng::Resources::LoadTemplate(kProp);
    click->ObjKillerWarHammer = eng::Resources::LoadTemplate(kHammer);

    GameObject* monster = GameObject::Create("Monster");
    // Held inactive while the looks, events and child objects are wired together.
    monster->SetActive(false);
    monster->transform()->SetPosition({0, 0, 3});
    GameObject* body = eng::CreatePrimitive(eng::PrimitiveType::Capsule, "Body", monster->transform(), {0, 1, 0},
                                            {1.2f, 1, 1.2f}, Color::white());
    auto* demo = monster->AddComponent<SingleDemo>();
    demo->body = body->GetComponent<eng::MeshRenderer>();
    // Three looks but only two sets of effects: look 0 uses the first explosion and corpse, while
    // looks 1 and 2 share the second.
    for (Color c : {Color(0.85f, 0.35f, 0.2f), Color(0.3f, 0.5f, 0.9f), Color(0.5f, 0.8f, 0.35f)}) {
        auto material = std::make_shared<eng::Material>();
        material->set_color(c);
        demo->materials.push_back(material);
    }
    // The events sit on the body, a child of the monster, and find the SingleDemo on the parent
    // when they start.
    auto* events = body->AddComponent<animEvent>();
    GameObject* spawn = GameObject::Create("Istancer", monster->transform());
    spawn->transform()->SetLocalPosition({0, 1.2f, 0.8f});
    events->Istancer = spawn->transform();
    // The order must match animEvent's choice: index 0 for the first look, index 1 for the others.
    // The DieAnim loop below follows the same order.
    events->Explosion = {eng::Resources::LoadTemplate(kExplosionFirst), eng::Resources::LoadTemplate(kExplosionOther)};
    GameObject* fire = eng::CreatePrimitive(eng::PrimitiveType::Sphere, "FireElemental", monster->transform(),
                                            {0, 2.4f, 0}, {0.6f, 0.6f, 0.6f}, Color(1.0f, 0.6f, 0.1f));
    events->FireElemental = fire;
    for (int i = 0; i < 2; ++i) {
        GameObject* corpse = eng::CreatePrimitive(eng::PrimitiveType::Cube, i == 0 ? "DieAnim_First" : "DieAnim_Other",
                                                  monster->transform(), {0, 0.2f, 0}, {1.6f, 0.4f, 1.0f},
                                                  i == 0 ? Color(0.5f, 0.2f, 0.1f) : Color(0.15f, 0.25f, 0.5f));
        // Corpses wait hidden until DieEvent shows the one that fits the current look.
        corpse->SetActive(false);
        events->DieAnim.emplace_back(corpse);
    }
    // Comes after the body and materials are set, as SetMaterial ignores an index the list does
    // not have yet.
    demo->SetMaterial(0);
    monster->SetActive(true);
}

void BuildEffectDemo() {
    Camera({0, 2, -7}, {10, 0, 0});
    eng::Light* sun = Sun();
    auto* viewerObject = GameObject::Create("UIController");
    // The viewer is activated only at the end, once its light, probe, skies and effects are in
    // place.
    viewerObject->SetActive(false);
    auto* viewer = viewerObject->AddComponent<UIController>();
    viewer->directionalLight = sun;
    GameObject* probe = GameObject::Create("Reflection Probe");
    probe->transform()->SetPosition({0, 1, 0});
    viewer->reflectionProbe = probe->AddComponent<eng::ReflectionProbe>();
    viewer->daySkyboxMaterial = std::make_shared<eng::Material>("Skybox/Procedural");
    viewer->daySkyboxMaterial->name = "DaySky";
    viewer->nightSkyboxMaterial = std::make_shared<eng::Material>("Skybox/Procedural");
    viewer->nightSkyboxMaterial->name = "NightSky";
    // Both skies use the same shader; the dark tint is what sets the night one apart.
    viewer->nightSkyboxMaterial->set_color(Color(0.05f, 0.06f, 0.15f));
    viewer->prefabHolder = GameObject::Create("PrefabHolder");
    // Each effect becomes a hidden child of the holder, named after its prefab.
    for (const eng::Prefab& effect : ShownEffects()) {
        GameObject* shown = effect.Instantiate(viewer->prefabHolder->transform());
        if (!shown) continue;
        shown->transform()->SetLocalPosition({0, 1, 0});
        shown->set_name(effect.name());
        // The loop is switched on for the copy, so that an effect keeps playing while it is on
        // view. Only a particle system on the root object is changed.
        if (auto* ps = shown->GetComponent<eng::ParticleSystem>()) ps->main.loop = true;
        shown->SetActive(false);
    }
    viewerObject->SetActive(true);
}

}  // namespace

void RegisterDeveloperScenes() {
    // One scene name stands for all three, as they are registered together; a second call returns
    // here and registers nothing twice.
    if (eng::SceneManager::IsRegistered(kQuickTest)) return;
    // The templates go in before the scenes, so they are available whenever a builder runs.
    RegisterTemplates();
    eng::SceneManager::Register(kQuickTest, [] { BuildQuickTest(); });
    eng::SceneManager::Register(kMonsterDemo, [] { BuildMonsterDemo(); });
    eng::SceneManager::Register(kEffectDemo, [] { BuildEffectDemo(); });
}

}  // namespace developer_scenes
