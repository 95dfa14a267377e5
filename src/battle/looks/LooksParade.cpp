/*
 * Builds still scenes that show the characters' looks, and registers them by name with the scene
 * manager. Each builder calls Stage for the camera, the light and the templates, then places
 * figures through Enemy and Hero, which pass them to Hold to be frozen at one moment of an
 * animation. Stage has to run before any figure is placed, because the figures are instantiated
 * from templates it registers. Apart from the scenes, RegisterHomeHero registers a hero template
 * with a body, a weapon and an idle animation.
 */
#include "battle/looks/LooksParade.h"

#include <functional>
#include <string>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/looks/BodyLooks.h"
#include "battle/looks/MeshKit.h"
#include "battle/looks/MotionClips.h"
#include "battle/looks/WeaponLooks.h"
#include "battle/enemies/ZombieTemplates.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/StageRooms.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/skills/QV_RandomGameSkill3D.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "battle/skills/QV_SkillBox3D.h"
#include "data/types/MainSkillType.h"
#include "data/content/StaticWeaponData.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::GameObject;
using eng::Quaternion;
using eng::Vector3;

namespace looks {

namespace {

// Only the look is wanted: every behaviour but the animator stands still, and the animator holds
// `state` at `normalizedTime`.
GameObject* Hold(GameObject* go, const char* state, float normalizedTime) {
    // Passes null through, so callers can hand in the result of Instantiate unchecked.
    if (!go) return nullptr;
    // Renderers are spared along with animators, because a figure with its renderers switched off
    // would not be drawn.
    for (eng::Behaviour* b : go->GetComponentsInChildren<eng::Behaviour>(true))
        if (!dynamic_cast<eng::Animator*>(b) && !dynamic_cast<eng::Renderer*>(b)) b->set_enabled(false);
    if (auto* animator = go->GetComponent<eng::Animator>()) {
        // The order matters: Play jumps to the wanted moment, Evaluate with a step of 0 applies
        // that pose without moving on, and speed 0 then keeps it there. Only an animator on the
        // root object itself is held.
        animator->Play(state, 0, normalizedTime);
        animator->Evaluate(0);
        animator->set_speed(0.0f);
    }
    return go;
}

GameObject* Enemy(int id, Vector3 at, float yaw, const char* state, float t) {
    GameObject* go = eng::Resources::Instantiate(enemy_templates::TemplatePath(id), at, Quaternion::Euler(0, yaw, 0));
    return Hold(go, state, t);
}

int FirstWeaponOf(WeaponType type) {
    // The table has to be built before it is walked. Null rows are skipped, the first match in the
    // map's order wins, and 0 means that no weapon has this type.
    StaticWeaponData::EnsureBuilt();
    for (const auto& [id, row] : StaticWeaponData::weaponMap())
        if (row && row->weaponType == type) return id;
    return 0;
}

GameObject* Hero(Vector3 at, float yaw, WeaponType weapon, const char* state, float t) {
    GameObject* hero = eng::Resources::Instantiate(hero_templates::kHeroTemplate, at, Quaternion::Euler(0, yaw, 0));
    auto* body = hero->GetComponent<BodyNode>();
    body->Setup();
    body->InitHandNode();
    body->ChangeWeaponVisual(FirstWeaponOf(weapon));
    // Set before Hold, because Hold evaluates the pose and freezes it, and the weapon type has to
    // be in place by then.
    hero->GetComponent<eng::Animator>()->SetFloat("WeaponType", static_cast<float>(static_cast<int>(weapon)));
    return Hold(hero, state, t);
}

// Pass false for floor when the scene brings its own ground. The templates are registered at the
// end, so Enemy and Hero calls belong after this one.
void Stage(Vector3 eye, Vector3 target, Color sky, bool floor = true) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform()->SetPosition(eye);
    camera->transform()->LookAt(target);
    auto* view = camera->AddComponent<eng::Camera>();
    view->clearFlags = eng::CameraClearFlags::SolidColor;
    view->backgroundColor = sky;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 0.85f;
    eng::RenderSettings::Current().ambientLight = Color(0.45f, 0.46f, 0.5f, 1);
    if (floor) {
        GameObject* ground = eng::CreatePrimitive(eng::PrimitiveType::Plane, "Floor");
        ground->transform()->SetLocalScale({4, 1, 4});
        ground->GetComponent<eng::MeshRenderer>()->material()->set_color(Color(0.42f, 0.5f, 0.36f, 1));
    }
    enemy_templates::RegisterTemplates();
    zombie_templates::RegisterTemplates();
    hero_templates::RegisterTemplates();
}

const EnemyTemplateRow* FirstRow(EnemyAnimFamily family, EnemyKind kind, int skip = 0) {
    // The count in skip goes down only on rows that match both family and kind, because && stops
    // earlier for the others. With skip 1 the first match compares 1 to 0 and lowers it, and the
    // second compares 0 to 0 and is returned. Null means there were too few matches.
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.family == family && row.kind == kind && skip-- == 0) return &row;
    return nullptr;
}

void Swing() {
    hero_templates::RegisterTemplates();
    // Has to come before the Instantiate calls below, which ask for the room by path ahead of
    // Stage.
    map_content::RegisterRoomTemplates();
    eng::Resources::Instantiate(StageRooms::MapFolder(1) + "/Env_Day", {}, Quaternion::identity());
    eng::Resources::Instantiate(map_content::RoomPath(1, 1), {}, Quaternion::identity());
    Vector3 start = map_content::HeroStart();
    // Camera and figures are all placed relative to the room's hero start, so the shot moves along
    // with it. The false leaves out the plain floor, as the room is already in place.
    Stage(start + Vector3(5.5f, 4.0f, -4.5f), start + Vector3(0, 1.0f, 2.0f), Color(0.55f, 0.72f, 0.9f, 1), false);
    // the blade halfway through its arc, the soldiers squaring up
    Hero(start, 0, WeaponType::SingleHandWeapon, "MeleeAttack", 0.36f);
    Enemy(60001, start + Vector3(-0.6f, 0, 2.4f), 170, "Attack", 0.2f);
    Enemy(60004, start + Vector3(1.6f, 0, 3.2f), 210, "Idle", 0.3f);
    Enemy(60001, start + Vector3(-2.6f, 0, 4.5f), 150, "Run", 0.25f);
}

void Volley() {
    Stage({-5.5f, 3.0f, 4.0f}, {0, 1.1f, 0.3f}, Color(0.5f, 0.6f, 0.72f, 1));
    const EnemyTemplateRow* pistol = FirstRow(EnemyAnimFamily::Gunner, EnemyKind::Gunner);
    // FirstRow can't pick by weapon, so this loop does, and it takes a row of any kind in the
    // Gunner family that carries a two-handed rifle.
    const EnemyTemplateRow* rifle = nullptr;
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.family == EnemyAnimFamily::Gunner && row.weapon == WeaponType::TwoHandRifle) {
            rifle = &row;
            break;
        }
    // the three fire one after another: aiming, the kick, settling
    Enemy(pistol->id, {-2.2f, 0, 0}, 90, "Shooting", 0.38f);
    Enemy(rifle->id, {0, 0, 0.6f}, 100, "Shooting", 0.42f);
    Enemy(pistol->id, {2.2f, 0, 0}, 80, "Shooting", 0.55f);
}

void Brute() {
    Stage({3.5f, 3.0f, -6.0f}, {0, 1.6f, 0}, Color(0.55f, 0.5f, 0.48f, 1));
    const EnemyTemplateRow* brute = FirstRow(EnemyAnimFamily::Brute, EnemyKind::MiniBoss);
    // At yaw 180 a figure looks towards negative z, where the camera stands; the extra 20 degrees
    // turn it slightly to the side.
    Enemy(brute->id, {0, 0, 0}, 180 + 20, "Action", 0.45f);
    Enemy(60001, {2.4f, 0, 1.0f}, -160, "Idle", 0.2f);
}

void Flyer() {
    Stage({3.0f, 2.8f, -6.0f}, {0, 1.5f, 0}, Color(0.5f, 0.66f, 0.85f, 1));
    const EnemyTemplateRow* flyer = FirstRow(EnemyAnimFamily::Flyer, EnemyKind::Gunner);
    const EnemyTemplateRow* other = FirstRow(EnemyAnimFamily::Flyer, EnemyKind::Gunner, 1);
    Enemy(flyer->id, {-1.2f, 0, 0}, 200, "Idle", 0.3f);
    // When only one flyer matches, it is shown twice, once in each state.
    Enemy(other ? other->id : flyer->id, {1.4f, 0, 0.8f}, 160, "Shooting", 0.45f);
}

void Boss() {
    Stage({5.0f, 4.0f, -8.0f}, {0, 2.0f, 0}, Color(0.3f, 0.22f, 0.25f, 1));
    const EnemyTemplateRow* boss = FirstRow(EnemyAnimFamily::Boss, EnemyKind::Boss);
    Enemy(boss->id, {0, 0, 0}, 200, "Anger", 0.5f);
    Enemy(60001, {2.6f, 0, -1.0f}, 160, "Idle", 0.2f);
    Hero({-2.0f, 0, -2.5f}, 35, WeaponType::TwoHandSword, "Idle", 0.2f);
}

void Bite() {
    Stage({3.8f, 2.8f, -3.2f}, {0, 1.1f, 0.6f}, Color(0.3f, 0.32f, 0.28f, 1));
    // The hero at z 1.6 is turned by 180 degrees and the zombie at the origin by 0, so they face
    // each other 1.6 apart.
    Hero({0, 0, 1.6f}, 180, WeaponType::SingleHandWeapon, "GetHit", 0.25f);
    Enemy(zombie_templates::kZombieId, {0, 0, 0}, 0, "Zombie_BiteAttack", 0.55f);
    Enemy(zombie_templates::kBoomerId, {-2.2f, 0, 0.8f}, 30, "Attack", 0.7f);
    Enemy(zombie_templates::kShieldedId, {2.3f, 0, 0.9f}, -30, "Run", 0.3f);
}

void Lineup() {
    Stage({0, 4.5f, -11.0f}, {0, 1.4f, 0}, Color(0.5f, 0.6f, 0.72f, 1));
    struct Placed {
        int id;
        const char* state;
    };
    const EnemyTemplateRow* brute = FirstRow(EnemyAnimFamily::Brute, EnemyKind::MiniBoss);
    const EnemyTemplateRow* boss = FirstRow(EnemyAnimFamily::Boss, EnemyKind::Boss);
    const EnemyTemplateRow* flyer = FirstRow(EnemyAnimFamily::Flyer, EnemyKind::Gunner);
    const Placed row[] = {{60001, "Idle"}, {60005, "Idle"}, {flyer->id, "Idle"}, {brute->id, "Idle"}, {boss->id, "Idle"},
                          {zombie_templates::kZombieId, "Idle"}, {zombie_templates::kBoomerId, "Idle"}};
    // Centres seven figures spaced 2.5 apart, from -7.5 to -7.5 + 6 * 2.5 = 7.5. One more in the
    // row needs a start 1.25 further left to stay centred.
    float x = -7.5f;
    for (const Placed& p : row) {
        Enemy(p.id, {x, 0, 0}, 180, p.state, 0.3f);
        x += 2.5f;
    }
    Hero({-4.0f, 0, -3.5f}, 180, WeaponType::TwoHandSword, "Idle", 0.1f);
    // Pets 1 to 5 stand at x -0.8, 0.4, 1.6, 2.8 and 4.0, in one line with the hero at -4.
    for (int pet = 1; pet <= 5; ++pet)
        Hold(eng::Resources::Instantiate(hero_templates::PetTemplate(pet), {-2.0f + 1.2f * pet, 0, -3.5f},
                                         Quaternion::Euler(0, 180, 0)),
             "Idle", 0.3f);
}

}  // namespace

// The start yard's three skill boxes, each showing its skill's icon, with the hero walking up.
void SkillBoxes() {
    Stage({3.0f, 2.6f, -6.0f}, {0, 0.7f, 1.0f}, Color(0.55f, 0.72f, 0.9f, 1));
    GameObject* boxes = skill_choice_templates::Make(QV_RandomGameSkill3D::kTemplatePath, "3D skill choice");
    auto* choice = boxes ? boxes->GetComponent<QV_RandomGameSkill3D>() : nullptr;
    // Without the boxes or their choice component, the scene stays as Stage left it, with no hero.
    if (choice == nullptr) return;
    boxes->transform()->SetPosition({0, 0, 70});  // the start yard's boxes, brought onto the stage's floor
    choice->set_enabled(false);  // the boxes as the choice fills them, without the choice's rules
    // Matched to the boxes by index, so there must be an entry for each slot of skillbox3D. An
    // empty slot is skipped but still uses up its entry.
    const MainSkillType shown[] = {MainSkillType::MeleeBolt, MainSkillType::SwordWind, MainSkillType::Multishot};
    for (size_t i = 0; i < choice->skillbox3D.size(); ++i)
        if (choice->skillbox3D[i]) choice->skillbox3D[i]->FillData(static_cast<int>(shown[i]));
    Hero({0.8f, 0, -3.5f}, -10, WeaponType::SingleHandWeapon, "Run", 0.3f);
}

void RegisterHomeHero() {
    // A repeated call ends here and keeps the template that is already registered.
    if (eng::Resources::Exists(kHomeHeroTemplate)) return;
    eng::Resources::RegisterTemplate(kHomeHeroTemplate, [](GameObject& root) {
        BodyStyle style;
        style.main = Color(0.25f, 0.55f, 0.95f, 1);
        style.legs = Shade(style.main, 0.45f);
        style.accent = Color(0.42f, 0.26f, 0.14f, 1);
        style.wear = wear::ShortHair | wear::Cape;
        BuildBody(root, style);
        // BuildBody has to come first, because FindRig searches for the bones by name under the
        // root.
        HoldWeapon(FindRig(root.transform())[static_cast<int>(Bone::RightHand)], WeaponType::SingleHandWeapon,
                   Color(0.85f, 0.7f, 0.3f, 1));
        // Being static, the controller is made the first time this builder runs and shared by
        // every home hero after that. Idle is its only state.
        static std::shared_ptr<eng::AnimatorController> controller = [] {
            auto made = std::make_shared<eng::AnimatorController>("HomeHero");
            auto idle = eng::AnimationClipData::Make("home_idle", 2.4f, true);
            AnimateClip(*idle, "Idle", false, {});
            made->AddLayer("Base Layer").AddState("Idle", idle);
            return made;
        }();
        root.AddComponent<eng::Animator>(controller);
    });
}

void RegisterParadeScenes() {
    // Matched to kParadeScenes by index, so both lists must keep the same order; a swap would
    // register a scene under another's name.
    const std::function<void()> builders[] = {Swing, Volley, Brute, Flyer, Boss, Bite, Lineup, SkillBoxes};
    // Checks the number of names only, not their order or the length of the builder list.
    static_assert(std::size(kParadeScenes) == 8, "one builder per scene");
    // Names that are already registered are left alone, so calling this again doesn't register
    // them twice.
    for (size_t i = 0; i < std::size(kParadeScenes); ++i)
        if (!eng::SceneManager::IsRegistered(kParadeScenes[i])) eng::SceneManager::Register(kParadeScenes[i], builders[i]);
}

}  // namespace looks
