// The enemy templates: every enemy id of the wave and boss tables has a row and a template, spawns
// through the spawner as a complete enemy whose animator has every state and parameter its
// controller relies on, and every clip event of its animator is a known receiver.
#include <gtest/gtest.h>

#include "EnemyRoom.h"

#include <set>
#include <string>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/destroyMe.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/MinorEnemyBehaviours.h"
#include "platform/anim/AnimationClip.h"
#include "platform/nav/Seeker.h"
#include "platform/render/Renderer.h"
#include "data/stages/StageEnemyIds.h"
#include "battle/session/maps/RoomBuilder.h"
#include "support/ProfileWorld.h"

namespace {

// The receivers of the families' clip events: the controllers' switches and actions, the body
// rig's shooter, the unit's weapon switches and the turn of the turning trait.
const std::set<std::string> kKnownEvents = {
    "Z_SetLookAtTargetTrue", "Z_SetLookAtTargetFalse", "Z_SetDirectionAttackTrue", "Z_SetDirectionAttackFalse",
    "Z_AllLookFalse", "EnableWeaponDetection", "DisableWeaponDetection", "EnableProjectile", "DisableProjectile",
    "ShakeCamera", "SuperLookAtOn", "SuperLookAtOff", "xSpawnEnemy", "xJumpToPlayer", "RotateToPlayer",
};
// The events whose receivers this side of the enemies brings: each must be received.
const std::set<std::string> kOwnEvents = {"EnableProjectile", "DisableProjectile", "ShakeCamera", "SuperLookAtOn",
                                          "SuperLookAtOff"};

// Gathers the event names from the clips of every layer. States without a motion are skipped, and
// a name used by several clips is kept once.
std::set<std::string> ClipEvents(const eng::AnimatorController& controller) {
    std::set<std::string> names;
    for (const auto& layer : controller.layers())
        for (const auto& state : layer.states)
            if (state.motion)
                for (const auto& event : state.motion->events) names.insert(event.functionName);
    return names;
}

// Spawns every id the stages use, one after another in the same world, and holds the result
// against its table row: role, health, controller, walking speed, body parts, animator and clip
// events. A new id in the stage list is covered without touching this test, but it needs a row and
// a template to pass.
TEST(EnemyTemplates, EveryStageEnemyIdSpawnsAsACompleteEnemy) {
    testing_support::ProfileWorld pw;
    map_content::DefineBattleLayers();
    enemy_templates::RegisterTemplates();
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    eng::GameObject::Create("Mode")->AddComponent<enemy_testing::PlainMode>();
    auto* spawner = eng::GameObject::Create("Spawner")->AddComponent<BattleEnemySpawningHandler>();
    eng::GameObject* point = eng::GameObject::Create("Point");
    // Static battle state, set before the first spawn.
    BattleManager::missionId = 1001;
    pw.tw.RunFrames(1);

    // Gathers one number per enemy built from its colour, shape and size, to be counted after the
    // loop.
    std::set<unsigned> looks;
    for (int id : kEnemyIdsUsedByStages) {
        // Puts the id into every failure message, as the checks below are the same for all
        // enemies.
        SCOPED_TRACE(id);
        const EnemyTemplateRow* row = enemy_templates::Row(id);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(eng::Resources::LoadTemplate(enemy_templates::TemplatePath(id)).valid());
        DetectorHandler* unit = spawner->CreateEnemy(id, point->transform(), nullptr, true, nullptr, true, hub->enemys);
        // An ASSERT, since everything after it reads through the unit. It ends the whole test, so
        // the ids that follow are not tried.
        ASSERT_NE(unit, nullptr);
        eng::GameObject* go = unit->gameObject();
        EXPECT_EQ(unit->id, id);
        EXPECT_EQ(unit->roleType(), enemy_templates::RoleOf(row->kind));
        EXPECT_GT(unit->currentHp, 0);
        auto* ai = go->GetComponent<EnemyAIController>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->onAI);
        EXPECT_EQ(ai->walkSpeed, row->walkSpeed);
        EXPECT_NE(go->GetComponent<eng::Seeker>(), nullptr);
        EXPECT_NE(go->GetComponent<BodyNode>()->hpBarPoint.get(), nullptr);
        // Only rows that allow shooting need a projectile detector on the body. Rows with 0 are
        // not checked for one.
        if (row->maxShootingIndex > 0) { EXPECT_TRUE(go->GetComponent<BodyNode>()->projectileDetector); }
        if (row->Has(enemy_traits::Drone)) { EXPECT_NE(go->GetComponentInChildren<QV_RandomMove>(true), nullptr); }

        eng::Animator* animator = go->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        // Required states are looked up on layer 0 by hash. A missing one is reported by name and
        // the loop goes on, so one run lists them all.
        for (const char* state : enemy_templates::RequiredStates(row->controller))
            EXPECT_TRUE(animator->HasState(0, eng::Animator::StringToHash(state))) << state;
        // Collected into a set first, so each required parameter is a simple lookup by name.
        std::set<std::string> parameters;
        for (const auto& p : animator->parameters()) parameters.insert(p.name);
        for (const char* parameter : enemy_templates::RequiredParameters(row->controller))
            EXPECT_TRUE(parameters.count(parameter)) << parameter;
        // WeaponType is a float parameter in the animator, so both sides are cast to int before
        // they are compared.
        EXPECT_EQ(static_cast<int>(animator->GetFloat("WeaponType")), static_cast<int>(row->weapon));
        // Two levels of checking: every event name must be on the known list, and those in
        // kOwnEvents are also sent to the spawned enemy, where something must receive them. A new
        // clip event therefore has to be added to kKnownEvents, and to kOwnEvents if its receiver
        // belongs here.
        for (const std::string& event : ClipEvents(*animator->runtimeAnimatorController())) {
            EXPECT_TRUE(kKnownEvents.count(event)) << event;
            if (kOwnEvents.count(event)) { EXPECT_TRUE(go->SendMessage(event, 0.1f)) << event << " has no receiver"; }
        }
        // The size counts in hundredths, so 1.25 adds 125. Two different looks can by chance give
        // the same sum, which only lowers the count, so the check for 40 looks never passes
        // because of it.
        looks.insert(row->colour * 31u + static_cast<unsigned>(row->shape) * 7u + static_cast<unsigned>(row->size * 100));
        // Destroyed, and a frame run, before the next id, so the enemies do not pile up in the
        // scene.
        eng::Object::Destroy(go);
        pw.tw.RunFrames(1);
    }
    EXPECT_GE(looks.size(), 40u) << "areas should not all look alike";
    EXPECT_FALSE(pw.tw.log().Contains("", eng::LogLevel::Error));
}

// Checks the table alone, without spawning anything. The boss controller and the boss animation
// family must go together in both directions: a row with one and not the other fails.
TEST(EnemyTemplates, RowsGroupIntoFewFamiliesWithMatchingVocabularies) {
    std::set<int> families;
    for (const EnemyTemplateRow& row : enemy_templates::Rows()) {
        SCOPED_TRACE(row.id);
        families.insert(static_cast<int>(row.family));
        // a controller's animator vocabulary: the boss controller starts moves by triggers
        EXPECT_EQ(row.controller == EnemyControllerKind::Boss, row.family == EnemyAnimFamily::Boss);
        EXPECT_GT(row.size, 0.5f);
        // A kind promises an ability: a gunner needs at least one shooting index and a soldier at
        // least one attack index, while a boss must have a size of 2 or more.
        if (row.kind == EnemyKind::Gunner) { EXPECT_GT(row.maxShootingIndex, 0); }
        if (row.kind == EnemyKind::Soldier) { EXPECT_GT(row.maxAttackIndex, 0); }
        if (row.kind == EnemyKind::Boss) { EXPECT_GE(row.size, 2.0f); }
    }
    EXPECT_LE(families.size(), static_cast<size_t>(kEnemyAnimFamilyCount));
    // An unknown id gives null and not the fallback row, so callers have to check the result or
    // ask for kFallbackEnemyId themselves.
    EXPECT_EQ(enemy_templates::Row(12345), nullptr);
    EXPECT_NE(enemy_templates::Row(enemy_templates::kFallbackEnemyId), nullptr);
}

// Installs a maker for the boss kind only, then builds one boss and one soldier. The boss must
// carry the installed class, and the soldier must not.
TEST(EnemyTemplates, TheControllerOfAFamilyComesFromItsInstalledMaker) {
    // Adds nothing to its base. It exists only so that dynamic_cast can tell which maker built the
    // controller.
    class Deciding : public EnemyAIController {};
    testing_support::TestWorld tw;
    // The maker only adds the component and returns it. The settings from the row are put on
    // afterwards by the template, as the detect range check below shows.
    enemy_templates::SetControllerMaker(EnemyControllerKind::Boss, [](eng::GameObject& root, const EnemyTemplateRow&) {
        return root.AddComponent<Deciding>();
    });
    enemy_templates::RegisterTemplates();
    const EnemyTemplateRow* boss = nullptr;
    const EnemyTemplateRow* soldier = enemy_templates::Row(60001);
    // Ends with the last row that uses the boss controller. Any such row would do.
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.controller == EnemyControllerKind::Boss) boss = &row;
    ASSERT_NE(boss, nullptr);
    eng::GameObject* b = eng::Resources::Instantiate(enemy_templates::TemplatePath(boss->id), {}, {});
    eng::GameObject* s = eng::Resources::Instantiate(enemy_templates::TemplatePath(soldier->id), {}, {});
    // The makers are kept outside this test's own objects and would stay in use for later tests.
    // Both enemies are already built here, so the reset does not change them.
    enemy_templates::ResetControllerMakers();
    auto* bossAi = b->GetComponent<EnemyAIController>();
    EXPECT_NE(dynamic_cast<Deciding*>(bossAi), nullptr);
    EXPECT_EQ(bossAi->_detectClosestRange, boss->detectRange) << "the common settings still apply";
    EXPECT_EQ(dynamic_cast<Deciding*>(s->GetComponent<EnemyAIController>()), nullptr);
}

// Builds the helper objects the skill actions place and checks the parts each needs: a detector
// and a lifetime for the balls, a timer for the circles, a detector for the trail and something
// visible for the mark.
TEST(EnemyTemplates, SummonsCirclesAndTheWarningMarkCarryWhatTheActionsExpect) {
    testing_support::TestWorld tw;
    enemy_templates::RegisterTemplates();
    for (const char* path : {enemy_templates::kFireBall, enemy_templates::kSmallBall}) {
        SCOPED_TRACE(path);
        eng::GameObject* ball = eng::Resources::Instantiate(path, {}, {});
        auto* sub = ball->GetComponent<SubBallDetector>();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->detectNode);
        // A lifetime of zero or less would not give the ball any time to fly.
        EXPECT_GT(sub->destroyTime, 0);
    }
    for (const char* path : {enemy_templates::kWarningCircle, enemy_templates::kBlastCircle}) {
        SCOPED_TRACE(path);
        // Held by a handle and not a raw pointer, because the circle is destroyed during the run
        // and the handle then tests as false.
        eng::Handle<eng::GameObject> circle = eng::Resources::Instantiate(path, {}, {});
        ASSERT_NE(circle->GetComponent<destroyMe>(), nullptr);
        // Runs just past the circle's own timer. The extra 0.1 seconds leaves room for the frame
        // in which it is removed.
        tw.RunSeconds(circle->GetComponent<destroyMe>()->deathtimer + 0.1f);
        EXPECT_FALSE(circle) << "the circle removes itself";
    }
    eng::GameObject* trail = eng::Resources::Instantiate(enemy_templates::kFireTrail, {}, {});
    EXPECT_NE(trail->GetComponent<DetectorNode>(), nullptr);
    // Only checks that the template is registered. No totem is built here.
    EXPECT_TRUE(eng::Resources::LoadTemplate(enemy_templates::kTotem).valid());
    eng::GameObject* mark = eng::Resources::Instantiate(enemy_templates::kWarningMark, {}, {});
    EXPECT_FALSE(mark->GetComponentsInChildren<eng::MeshRenderer>().empty());
}

}  // namespace
