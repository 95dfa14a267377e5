// The deciding controllers on the enemy templates: which controller each template gets, with the
// template table's variant counts and skill, and a template mini-boss fighting in a room.
#include <gtest/gtest.h>

#include <string>

#include "MiniBossRoom.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/enemies/BossAIControllerMakers.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/enemies/Boss_62038_Skill1.h"
#include "platform/core/World.h"
#include "battle/enemies/Enemy62046.h"
#include "battle/enemies/EnemyTemplates.h"
#include "platform/anim/AnimationClip.h"

using namespace enemy_testing;

namespace {

// Clip events that name one of the controllers' own switches and actions.
bool IsControllerEvent(const std::string& name) {
    // rfind with position 0 can match only at the start, so this is a prefix test. The jump event
    // begins with "x" too but is not one of the names wanted here, so it is taken out by its full
    // name.
    return (name.rfind("Z_", 0) == 0 || name.rfind("x", 0) == 0) && name != "xJumpToPlayer";
}

TEST(BossAIControllerMakers, ActionAndBossTemplatesCarryTheirDecidingControllers) {
    EnemyRoom room(false);
    map_content::DefineBattleLayers();
    // The makers go in before the templates are registered and stay until an enemy has been
    // instantiated. They are shared by the whole process, so each test that installs them also
    // resets them.
    boss_controller_makers::Install();
    enemy_templates::RegisterTemplates();
    int actions = 0, bosses = 0;
    for (const EnemyTemplateRow& row : enemy_templates::Rows()) {
        if (row.controller != EnemyControllerKind::Action && row.controller != EnemyControllerKind::Boss) continue;
        SCOPED_TRACE(row.id);
        eng::GameObject* go = eng::Resources::Instantiate(enemy_templates::TemplatePath(row.id), {}, {});
        ASSERT_NE(go, nullptr);
        // Fetched as the base type and then cast, so that a template with the wrong kind of
        // controller fails on the cast and not on a missing component.
        auto* ai = go->GetComponent<EnemyAIController>();
        if (row.controller == EnemyControllerKind::Action) {
            ++actions;
            auto* action = dynamic_cast<EnemyAIMiniBossHandler*>(ai);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->maxAttackIndex, row.maxAttackIndex);
            EXPECT_EQ(action->maxShootingIndex, row.maxShootingIndex);
            EXPECT_EQ(action->maxOtherActionIndex, row.maxOtherActionIndex);
            EXPECT_EQ(action->haveHalfHpSkill, row.Has(enemy_traits::HalfHpSkill));
            if (action->haveHalfHpSkill) {
                // Fatal on purpose: the first summon number is read two lines below and must
                // exist.
                ASSERT_EQ(action->summonPrefabNumber.size(), 1u);
                EXPECT_EQ(action->summonSpawnPoint.size(), 1u);
                EXPECT_NE(enemy_templates::Row(action->summonPrefabNumber[0]), nullptr) << "the summon has a template";
            }
        } else {
            ++bosses;
            auto* boss = dynamic_cast<BossAIController*>(ai);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->maxAttackIndex, row.maxAttackIndex);
            EXPECT_EQ(boss->maxShootingIndex, row.maxShootingIndex);
            // Compares two truths, so it fails both when a mode-switch row lacks the component and
            // when another row carries it.
            EXPECT_EQ(go->GetComponent<Enemy62046>() != nullptr, row.Has(enemy_traits::ModeSwitch));
        }
        auto* animator = go->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        for (const auto& layer : animator->runtimeAnimatorController()->layers())
            for (const auto& state : layer.states)
                if (state.motion)
                    for (const auto& event : state.motion->events)
                        if (row.controller == EnemyControllerKind::Action && IsControllerEvent(event.functionName)) {
                            // SendMessage reports whether a receiver was found, so a clip event
                            // that no component answers fails here. The handlers really run, with
                            // 0 as their argument, and may change the enemy, which is thrown away
                            // after this.
                            EXPECT_TRUE(go->SendMessage(event.functionName, 0)) << event.functionName;
                        }
        // No frame runs inside the loop, so a deferred destroy would leave the earlier enemies
        // standing while the next row is built.
        eng::Object::DestroyImmediate(go);
    }
    enemy_templates::ResetControllerMakers();
    // Floors on the counts, so that an empty or shrunken table cannot pass by leaving the loop
    // nothing to check.
    EXPECT_GT(actions, 50);
    EXPECT_GT(bosses, 5);
}

TEST(BossAIControllerMakers, SummonsComeFromTheSoldiersNearestBelow) {
    EXPECT_EQ(boss_controller_makers::SummonIdFor(61202), 61200);
    EXPECT_EQ(boss_controller_makers::SummonIdFor(60002), 60001);
    // No soldier has an id below 100, so the fallback enemy is summoned.
    EXPECT_EQ(boss_controller_makers::SummonIdFor(100), enemy_templates::kFallbackEnemyId);
}

TEST(BossAIControllerMakers, TemplateMiniBossTelegraphsAndStrikesTheHeroInARoom) {
    MiniBossRoom room;
    map_content::DefineBattleLayers();
    boss_controller_makers::Install();
    enemy_templates::RegisterTemplates();
    room.BuildNav();
    BattleEnemySpawningHandler* spawner = room.Spawner();
    room.Hero({0, 0, 6});
    eng::Transform* at = MiniBossRoom::Marker("Spawn", {0, 0, -4});
    auto* point = spawner->spawningPoints[0]->gameObject()->GetComponent<BattleEnemySpawningPoint>();
    DetectorHandler* unit = spawner->CreateEnemy(61202, at, point, true, room.hero, true, room.hub->enemys);
    // Reset before the first ASSERT, since a failing one leaves the test at once and would carry
    // the makers over into the next test.
    enemy_templates::ResetControllerMakers();
    ASSERT_NE(unit, nullptr);
    auto* boss = unit->gameObject()->GetComponent<EnemyAIMiniBossHandler>();
    ASSERT_NE(boss, nullptr);
    // Latched over the frames, because the mark may already be gone by the time the strike plays.
    bool marked = false;
    bool struck = room.tw.RunUntil(
        [&] {
            marked = marked || eng::GameObject::Find("VerticalIconExclamationMark3D(Clone)") != nullptr;
            AnimatorHandler* handler = unit->gameObject()->GetComponent<AnimatorHandler>();
            return handler->IsPlaying("Attack") || handler->IsPlaying("Shooting");
        },
        900);
    ASSERT_TRUE(struck);
    EXPECT_TRUE(marked) << "the move was telegraphed";
    EXPECT_TRUE(boss->isAttacking);
}

}  // namespace

namespace {

TEST(BossAIControllerMakers, TurretBossBringsItsTwentyFourTurretsAndTakesThemWithIt) {
    EnemyRoom room;
    map_content::DefineBattleLayers();
    boss_controller_makers::Install();
    enemy_templates::RegisterTemplates();
    room.Hero({0, 0, 10});
    eng::GameObject* go = eng::Resources::Instantiate(enemy_templates::TemplatePath(62038), {0, 0, 0}, {});
    enemy_templates::ResetControllerMakers();
    ASSERT_NE(go, nullptr);
    room.tw.RunFrames(1);
    ASSERT_NE(Boss_62038_Skill1::instance, nullptr);
    EXPECT_EQ(Boss_62038_Skill1::instance->pd_ani.size(), 24u);
    for (const auto& turret : Boss_62038_Skill1::instance->pd_ani)
        EXPECT_TRUE(turret->HasState(0, eng::Animator::StringToHash("Shooting")));
    // The skill's five-second wait and half a second more for the first shots to leave their
    // turrets.
    room.tw.RunSeconds(5.5f);
    EXPECT_FALSE(eng::World::Get().FindObjectsOfType<ProjectileMover>().empty()) << "the first volley fired";
    // Only the flag is set and no death call is made, so the turrets have to be removed by
    // something that looks at the flag within two frames.
    go->GetComponent<DetectorHandler>()->isDead = true;
    room.tw.RunFrames(2);
    EXPECT_EQ(Boss_62038_Skill1::instance, nullptr) << "the turrets go with their boss";
}

}  // namespace
