// Every character we draw has a body of its own on the rig's bones and moves in every state: the
// hero and its skins, the pets, every enemy row and the zombies. The kinds are told apart by their
// bodies, and the swings and shots are timed to the events the rules fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/ZombieTemplates.h"
#include "battle/looks/BodyLooks.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/maps/RoomBuilder.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "support/PoseProbe.h"
#include "support/ProfileWorld.h"

using eng::GameObject;
using eng::Resources;
using eng::Vector3;

namespace {

// The templates of every character the battle draws.
std::vector<std::string> CharacterTemplates() {
    // Hero, skins, pets and zombies are listed by hand here, so a new one must be added to be
    // tested. Enemy rows come from the table and are covered as soon as they are in it.
    std::vector<std::string> paths{hero_templates::kHeroTemplate};
    for (const char* skin : {"Skin/Girl_1", "Skin/Girl_2", "Skin/Girl_3", "Skin/Girl_4", "Skin/Girl_5", "Skin/Girl_6",
                             "Skin/Boy_1", "Skin/Boy_2", "Skin/Boy_3", "Skin/Cat_1", "Skin/Squid_Pink",
                             "Skin/FemaleLeaderV3", "Skin/2400601", BodyNode::kShowcaseSkin})
        paths.push_back(skin);
    for (int id = 1; id <= 5; ++id) paths.push_back(hero_templates::PetTemplate(id));
    for (const EnemyTemplateRow& row : enemy_templates::Rows()) paths.push_back(enemy_templates::TemplatePath(row.id));
    for (int id : {zombie_templates::kZombieId, zombie_templates::kBoomerId, zombie_templates::kShieldedId})
        paths.push_back(enemy_templates::TemplatePath(id));
    return paths;
}

// Sets up a world in which each character can be built by its path. The member pw is constructed
// before the constructor body runs, so the layers and templates are registered in a world that
// already exists.
struct LooksWorld {
    testing_support::ProfileWorld pw;
    LooksWorld() {
        map_content::DefineBattleLayers();
        hero_templates::RegisterTemplates();
        enemy_templates::RegisterTemplates();
        zombie_templates::RegisterTemplates();
    }
    // Placed at the origin without rotation, so world heights are also heights above the
    // character's own ground. The world owns the object, and the loops below destroy it before
    // they build the next.
    GameObject* Make(const std::string& path) { return Resources::Instantiate(path, {}, eng::Quaternion::identity()); }
};

// A skin's body sits in its look group; the rest carry it on the template itself.
GameObject& Drawn(GameObject& go) {
    eng::Transform* look = go.transform()->Find("SkinLook");
    // Without such a group the template itself is returned, so callers can treat skins and other
    // characters alike.
    return look ? *look->gameObject() : go;
}

TEST(CharacterLooks, EveryCharacterTemplateHasASkinnedBodyAndNoPlainShapeStandIns) {
    LooksWorld world;
    for (const std::string& path : CharacterTemplates()) {
        // Adds the template's path to a failure message. A failed ASSERT ends the whole loop,
        // while a failed EXPECT goes on to the next path.
        SCOPED_TRACE(path);
        GameObject* go = world.Make(path);
        ASSERT_NE(go, nullptr);
        eng::SkinnedMeshRenderer* body = testing_support::SkinnedBody(Drawn(*go));
        ASSERT_NE(body, nullptr) << "a body that follows the rig's bones";
        EXPECT_EQ(body->bones.size(), static_cast<size_t>(looks::kBoneCount));
        EXPECT_GT(body->sharedMesh()->triangleCount(), 100);
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the names of the parts.
        EXPECT_EQ(testing_support::PlainShapeParts(*go), std::vector<std::string>{});
        eng::Object::DestroyImmediate(go);
    }
}

TEST(CharacterLooks, EveryAnimatorStateOfEveryTemplatePlaysAClipThatMovesABone) {
    LooksWorld world;
    for (const std::string& path : CharacterTemplates()) {
        SCOPED_TRACE(path);
        GameObject* go = world.Make(path);
        ASSERT_NE(go, nullptr);
        if (go->transform()->Find("SkinLook")) {
            // a skin brings the hero's controller for its wearer: play it on the skin's own bones
            auto* package = go->GetComponent<CharSkinPackage>();
            ASSERT_NE(package, nullptr);
            // A skin has no animator of its own in this test, so one is added with the packaged
            // controller before the states are probed.
            go->AddComponent<eng::Animator>(package->animationController);
        }
        // Lists the states in which no bone moves; an empty list means each state plays a clip
        // with motion.
        EXPECT_EQ(testing_support::StillStates(*go), std::vector<std::string>{});
        eng::Object::DestroyImmediate(go);
    }
}

// The drawn body's height and width at rest, from its mesh.
Vector3 BodySize(GameObject& go) {
    eng::SkinnedMeshRenderer* body = testing_support::SkinnedBody(go);
    // A missing body gives a size of zero, which fails the comparisons instead of crashing.
    return body ? body->sharedMesh()->bounds().size() : Vector3();
}

// The bar is placed by the rules at the point; it should sit just over the head as drawn, the
// crown, horns or hood included and a flyer's hover too, and not in the head or far above it.
TEST(CharacterLooks, EveryEnemysBarPointSitsJustOverItsHeadAsDrawn) {
    // Only enemies and zombies are taken, because the hero, skins and pets are not held to this
    // rule.
    LooksWorld world;
    std::vector<std::string> enemies;
    for (const EnemyTemplateRow& row : enemy_templates::Rows()) enemies.push_back(enemy_templates::TemplatePath(row.id));
    for (int id : {zombie_templates::kZombieId, zombie_templates::kBoomerId, zombie_templates::kShieldedId})
        enemies.push_back(enemy_templates::TemplatePath(id));
    for (const std::string& path : enemies) {
        SCOPED_TRACE(path);
        GameObject* go = world.Make(path);
        ASSERT_NE(go, nullptr);
        auto* rig = go->GetComponent<BodyNode>();
        ASSERT_TRUE(rig && rig->hpBarPoint) << "the bar's point is found on the body";
        eng::SkinnedMeshRenderer* body = testing_support::SkinnedBody(*go);
        ASSERT_NE(body, nullptr);
        const float bodyHeight = BodySize(*go).y;
        auto* animator = go->GetComponent<eng::Animator>();
        // Evaluate(0) samples the current state without moving time, and ApplyPose writes it to
        // the bones. The skinned vertices must be read before RestorePose takes the pose off
        // again.
        animator->Evaluate(0);
        animator->ApplyPose();
        // Lower than any vertex, so the first one read replaces it.
        float head = -1e9f;
        for (const Vector3& v : body->SkinnedWorldMesh()->vertices) head = std::max(head, v.y);
        animator->RestorePose();
        // The bar point is read after the pose is restored, so its resting place is compared with
        // the head as drawn in the pose.
        const float gap = rig->hpBarPoint->position().y - head;
        EXPECT_GT(gap, 0.0f) << "the bar clears the head";
        // The allowed gap grows with the body: for one 2 units high the point may sit less than
        // 0.3 above the head.
        EXPECT_LT(gap, 0.15f * bodyHeight) << "and sits just over it";
        eng::Object::DestroyImmediate(go);
    }
}

// Returns the first match in table order, or null if there is none, which the caller must check
// before using the row.
const EnemyTemplateRow* FirstRow(EnemyAnimFamily family, EnemyKind kind) {
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.family == family && row.kind == kind) return &row;
    return nullptr;
}

TEST(CharacterLooks, TheKindsAreToldApartAtAGlance) {
    LooksWorld world;
    const EnemyTemplateRow* soldierRow = FirstRow(EnemyAnimFamily::Melee, EnemyKind::Soldier);
    const EnemyTemplateRow* bruteRow = FirstRow(EnemyAnimFamily::Brute, EnemyKind::MiniBoss);
    const EnemyTemplateRow* bossRow = FirstRow(EnemyAnimFamily::Boss, EnemyKind::Boss);
    const EnemyTemplateRow* gunnerRow = FirstRow(EnemyAnimFamily::Gunner, EnemyKind::Gunner);
    const EnemyTemplateRow* flyerRow = FirstRow(EnemyAnimFamily::Flyer, EnemyKind::Gunner);
    // The rows are dereferenced from here on, so one missing kind ends the test.
    ASSERT_TRUE(soldierRow && bruteRow && bossRow && gunnerRow && flyerRow);
    auto make = [&](const EnemyTemplateRow* row) { return world.Make(enemy_templates::TemplatePath(row->id)); };
    GameObject* soldier = make(soldierRow);
    GameObject* brute = make(bruteRow);
    GameObject* boss = make(bossRow);
    Vector3 soldierSize = BodySize(*soldier), bruteSize = BodySize(*brute), bossSize = BodySize(*boss);
    EXPECT_GE(bossSize.y, 2.0f * soldierSize.y) << "a boss stands twice a soldier's height";
    // Compares width for height and not plain width, so a brute cannot pass just by being bigger.
    // If a soldier's ratio were 0.5, the brute's would have to exceed 0.625.
    EXPECT_GT(bruteSize.x / bruteSize.y, 1.25f * soldierSize.x / soldierSize.y) << "a brute is broad for its height";

    // the gunner holds a gun in its hand
    GameObject* gunner = make(gunnerRow);
    eng::Transform* hand = gunner->transform()->FindDeep("RightHand");
    ASSERT_NE(hand, nullptr);
    eng::Transform* held = hand->Find("WeaponModel");
    ASSERT_NE(held, nullptr);
    // Weapon meshes are named after the number of their weapon type, so the name tells what is
    // held. Either of the two gun types will do.
    std::string gunMesh = held->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh()->name;
    EXPECT_TRUE(gunMesh == "Weapon_" + std::to_string(static_cast<int>(WeaponType::Gun)) ||
                gunMesh == "Weapon_" + std::to_string(static_cast<int>(WeaponType::TwoHandRifle)))
        << gunMesh;

    // the flyer is drawn off the ground in every state but its fall
    GameObject* flyer = make(flyerRow);
    auto* animator = flyer->GetComponent<eng::Animator>();
    eng::Transform* hips = flyer->transform()->FindDeep("Hips");
    // Taken before a pose is applied, so the lift measured below comes from the clips alone.
    float restHeight = hips->position().y;
    for (const char* state : {"Idle", "Run", "Shooting", "GetHit"}) {
        SCOPED_TRACE(state);
        // Each state is looked at halfway through its clip, away from the blends at its ends.
        animator->Play(state, 0, 0.5f);
        animator->Evaluate(0);
        animator->ApplyPose();
        // The required lift follows the enemy's size: a row of size 1.5 must rise more than 0.6.
        EXPECT_GT(hips->position().y - restHeight, 0.4f * flyerRow->size);
        animator->RestorePose();
    }

    // only bosses wear gold on their heads
    auto wearsGold = [](GameObject& go) {
        // Gold is recognised by vertex colour, strong red and green with little blue, and one such
        // vertex is enough.
        const auto& colors = testing_support::SkinnedBody(go)->sharedMesh()->colors;
        return std::any_of(colors.begin(), colors.end(), [](eng::Color c) { return c.r > 0.95f && c.g > 0.75f && c.b < 0.3f; });
    };
    EXPECT_TRUE(wearsGold(*boss));
    for (GameObject* other : {soldier, brute, gunner, flyer}) EXPECT_FALSE(wearsGold(*other)) << other->name();
}

// The hand's drawn path through a clip: where it is after each 1/60 s.
std::vector<Vector3> HandPath(GameObject& go, const char* state, const char* handName) {
    // Takes 201 poses at equal parts of the clip, from its start to its end, whatever its length.
    // One step therefore stands for a 200th of the clip's length.
    auto* animator = go.GetComponent<eng::Animator>();
    eng::Transform* hand = go.transform()->FindDeep(handName);
    std::vector<Vector3> path;
    for (int frame = 0; frame <= 200; ++frame) {
        float t = static_cast<float>(frame) / 200.0f;
        // Each sample jumps to its place in the clip, is evaluated without moving time and is
        // taken off again, so no sample depends on the one before. The hand's position has to be
        // read while the pose is on.
        animator->Play(state, 0, t);
        animator->Evaluate(0);
        animator->ApplyPose();
        path.push_back(hand->position());
        animator->RestorePose();
    }
    return path;
}

// The clip time (seconds) the hand moves fastest at.
float FastestAt(const std::vector<Vector3>& path, float length) {
    // A step runs from point i - 1 to point i, so counting starts at 1 and the path needs at least
    // two points. On equal steps the earlier one wins.
    size_t best = 1;
    float bestStep = -1.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        float step = (path[i] - path[i - 1]).magnitude();
        if (step > bestStep) {
            bestStep = step;
            best = i;
        }
    }
    // Gives the middle of the fastest step, hence the half. With 201 points and a clip of 1 s,
    // step 100 gives 99.5 / 200 = 0.4975 s.
    return length * (static_cast<float>(best) - 0.5f) / static_cast<float>(path.size() - 1);
}

// Looks in the first layer only and does not check the result, so the state must exist there and
// have a clip. The reference belongs to the controller and must not be used after the character is
// destroyed.
const eng::AnimationClipData& ClipOf(GameObject& go, const char* state) {
    return *go.GetComponent<eng::Animator>()->runtimeAnimatorController()->layers().front().FindState(state)->motion;
}

// A hit counts only between the arming and the disarming event, so the visible swing has to fall
// between them. The moment of the swing is taken as the one when the right hand moves fastest.
TEST(MotionClips, EverySwingStrikesWhileItsHitNodeIsArmed) {
    LooksWorld world;
    struct Case {
        std::string name;
        std::string path;
        const char* state;
        int weaponType;  // -1: the template's own
    };
    std::vector<Case> cases;
    // Walks the weapon types by number up to TwoHandRifle and skips the ranged ones. A type
    // numbered above that would not be reached.
    for (int w = 0; w <= static_cast<int>(WeaponType::TwoHandRifle); ++w)
        if (!IsRangedWeaponType(static_cast<WeaponType>(w)))
            cases.push_back({"hero, weapon type " + std::to_string(w), hero_templates::kHeroTemplate, "MeleeAttack", w});
    for (EnemyAnimFamily family : {EnemyAnimFamily::Melee, EnemyAnimFamily::Brute, EnemyAnimFamily::Boss}) {
        for (const EnemyTemplateRow& row : enemy_templates::Rows())
            if (row.family == family && !IsRangedWeaponType(row.weapon)) {
                cases.push_back({std::string(enemy_animators::FamilyName(family)), enemy_templates::TemplatePath(row.id), "Attack", -1});
                // One row stands for its family, so the search stops at the first one with a melee
                // weapon.
                break;
            }
    }
    cases.push_back({"zombie", enemy_templates::TemplatePath(zombie_templates::kZombieId), "Attack", -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = world.Make(c.path);
        // Must be set before the hand's path is sampled, so that the hero swings as with this
        // weapon.
        if (c.weaponType >= 0) go->GetComponent<eng::Animator>()->SetFloat("WeaponType", static_cast<float>(c.weaponType));
        const eng::AnimationClipData& clip = ClipOf(*go, c.state);
        // The hero's clip arms the right weapon by an event of its own, while enemies and zombies
        // use the general one. A missing event gives -1: the assertion below catches it for the
        // arming, and the upper bound fails for the disarming.
        float armed = clip.EventTime(c.weaponType >= 0 ? "EnableRightWeaponDetection" : "EnableWeaponDetection", -1);
        float disarmed = clip.EventTime("DisableWeaponDetection", -1);
        ASSERT_GE(armed, 0.0f);
        float fastest = FastestAt(HandPath(*go, c.state, "RightHand"), clip.length);
        // A slack of 0.02 s on each side allows for the path being sampled in steps.
        EXPECT_GE(fastest, armed - 0.02f);
        EXPECT_LE(fastest, disarmed + 0.02f);
        eng::Object::DestroyImmediate(go);
    }
}

TEST(MotionClips, AShotKicksBackOnItsProjectileEvent) {
    LooksWorld world;
    for (const EnemyTemplateRow& row : enemy_templates::Rows()) {
        if (row.family != EnemyAnimFamily::Gunner || row.weapon != WeaponType::Gun) continue;
        GameObject* gunner = world.Make(enemy_templates::TemplatePath(row.id));
        const eng::AnimationClipData& clip = ClipOf(*gunner, "Shooting");
        float fire = clip.EventTime("EnableProjectile", -1);
        ASSERT_GE(fire, 0.0f);
        // The hand moves fastest in the recoil, so that moment has to lie within 0.05 s of the
        // event that releases the projectile.
        EXPECT_NEAR(FastestAt(HandPath(*gunner, "Shooting", "RightHand"), clip.length), fire, 0.05f);
        break;
    }
}

TEST(MotionClips, AnEnemyFallsAndFadesWhileTheFallenHeroStaysInSight) {
    LooksWorld world;
    struct Case {
        std::string path;
        // 0 for a body that has faded out by the end of its fall, 1 for one that stays fully
        // drawn.
        float visibleAtEnd;
    };
    for (const Case& c : {Case{enemy_templates::TemplatePath(enemy_templates::kFallbackEnemyId), 0.0f},
                          Case{enemy_templates::TemplatePath(zombie_templates::kZombieId), 0.0f},
                          Case{hero_templates::kHeroTemplate, 1.0f}}) {
        SCOPED_TRACE(c.path);
        GameObject* go = world.Make(c.path);
        auto* animator = go->GetComponent<eng::Animator>();
        eng::Transform* hips = go->transform()->FindDeep("Hips");
        float standing = hips->position().y;
        // A clip time of 1 is the end of the fall. With hips standing at 1.0, they must then be
        // lower than 0.4.
        animator->Play("Dead", 0, 1.0f);
        animator->Evaluate(0);
        animator->ApplyPose();
        EXPECT_LT(hips->position().y, 0.4f * standing) << "lying on the ground";
        // Read before RestorePose, since the visibility belongs to the applied pose.
        EXPECT_FLOAT_EQ(animator->poseVisibility(), c.visibleAtEnd);
        animator->RestorePose();
        // the weapon in a fallen enemy's hand goes with its body
        int held = 0;
        // Visits the whole tree under the character, since the weapon hangs deep in the rig. The
        // lambda calls itself, which is why it is stored in a std::function and captured by
        // reference.
        std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
            if (t->gameObject()->name() == "WeaponModel") {
                ++held;
                EXPECT_TRUE(t->gameObject()->GetComponent<eng::MeshRenderer>()->fadesWithPose);
            }
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        walk(go->transform());
        // Only the ordinary enemy must be found holding a weapon. The hero and the zombie are let
        // off, but a weapon found on either is still checked for fading.
        if (c.visibleAtEnd == 0.0f && c.path != enemy_templates::TemplatePath(zombie_templates::kZombieId)) {
            EXPECT_GT(held, 0);
        }
        eng::Object::DestroyImmediate(go);
    }
}

}  // namespace
