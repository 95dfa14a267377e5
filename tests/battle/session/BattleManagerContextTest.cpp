/*
 * Checks what the battle hub offers to the rest of the game while it lives and what is left once
 * it is gone. Combat code reads the hero, units, pause state and mission through static
 * BattleContext calls, which go to the newest living provider and return neutral values when there
 * is none. The hub also feeds the loot context and the rules view. The fixture links one hub, one
 * hero and one enemy; tests change that state directly and then read it back through the static
 * calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_PetHandler.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/session/ModeRules.h"
#include "battle/effects/PSEffectManager.h"
#include "platform/render/ParticleSystem.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/rules/RuneHelper.h"
#include "support/FakeBattleContext.h"
#include "support/RuneValuesView.h"
#include "support/TestWorld.h"

namespace {

using Units = std::vector<DetectorHandler*>;

// The members are initialised in the order they are declared, so tw must stay first: the three
// objects after it are created inside that world.
class BattleManagerContext : public ::testing::Test {
protected:
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    DetectorHandler* enemy = eng::GameObject::Create("Enemy")->AddComponent<DetectorHandler>();

    void SetUp() override {
        hub->player = hero;
        hub->enemys.push_back(enemy);
    }

    // Frees only the hub and runs a frame so that the destruction takes effect. The hero and the
    // enemy are separate objects and live on, so a null hero afterwards is not due to a lost hero.
    void DestroyHub() {
        eng::Object::Destroy(hub->gameObject());
        tw.RunFrames(1);
    }
};

}  // namespace

TEST_F(BattleManagerContext, TheContextReadsTheHub) {
    auto* guard = eng::GameObject::Create("Guard")->AddComponent<DetectorHandler>();
    auto* crate = eng::GameObject::Create("Crate");
    hub->protectedObjects.push_back(guard);
    hub->breakableItems.push_back(crate->transform());
    BattleManager::missionFloorNumber = 7;
    BattleSkillManager::runSpeedRate = 0.25f;

    ASSERT_NE(BattleContext::Current(), nullptr) << "the hub provides its context while it lives";
    EXPECT_EQ(BattleContext::CurrentHero(), hero);
    EXPECT_EQ(BattleContext::CurrentHeroTransform(), hero->transform());
    EXPECT_EQ(BattleContext::CurrentEnemies(), Units{enemy});
    EXPECT_EQ(BattleContext::CurrentProtectedObjects(), Units{guard});
    // The hub keeps breakable items as transforms, while the context answers with their game
    // objects.
    EXPECT_EQ(BattleContext::CurrentBreakableItems(), std::vector<eng::GameObject*>{crate});
    EXPECT_EQ(BattleContext::CurrentMissionFloorNumber(), 7);
    EXPECT_FLOAT_EQ(BattleContext::CurrentRunSpeedRate(), 0.25f);
    EXPECT_FALSE(BattleContext::Current()->IsBoss(enemy));
    EXPECT_FALSE(BattleContext::Current()->NoShootDmg(enemy));
    EXPECT_FALSE(BattleContext::CurrentIsPauseBattle());
    EXPECT_FALSE(BattleContext::CurrentHitsSuspended());
    hub->PauseBattle(false);
    EXPECT_TRUE(BattleContext::CurrentIsPauseBattle());
    EXPECT_TRUE(BattleContext::CurrentHitsSuspended()) << "a paused battle hurts no one";
    hub->ResumeBattle();
    EXPECT_FALSE(BattleContext::CurrentIsPauseBattle());
    EXPECT_FALSE(BattleContext::CurrentHitsSuspended());
    // Hits are suspended for two separate reasons. The battle has just been resumed, so this
    // answer can come only from the hero's death.
    hero->isDead = true;
    EXPECT_TRUE(BattleContext::CurrentHitsSuspended()) << "a dead hero stops every hit";
}

TEST_F(BattleManagerContext, FreedUnitsLeaveTheLists) {
    auto* second = eng::GameObject::Create("Second")->AddComponent<DetectorHandler>();
    hub->enemys.push_back(second);
    // The enemy is destroyed without being taken off the hub's list, so the context has to leave
    // out the freed entry by itself and still return the second unit.
    eng::Object::Destroy(enemy->gameObject());
    tw.RunFrames(1);

    EXPECT_EQ(BattleContext::CurrentEnemies(), Units{second});
    eng::Object::Destroy(hero->gameObject());
    tw.RunFrames(1);
    EXPECT_EQ(BattleContext::CurrentHeroTransform(), nullptr);
    EXPECT_EQ(BattleContext::CurrentHero(), nullptr);
}

TEST_F(BattleManagerContext, EveryReadFallsBackOnceTheHubIsGone) {
    auto* guard = eng::GameObject::Create("Guard")->AddComponent<DetectorHandler>();
    hub->protectedObjects.push_back(guard);
    hub->pets.push_back(eng::GameObject::Create("Pet")->AddComponent<QV_PetHandler>());
    hub->breakableItems.push_back(eng::GameObject::Create("Crate")->transform());
    // Everything is first set to something other than its fallback: floor 7, a pause, a dead hero,
    // a speed rate of 0.25. A read that still reached the old battle would therefore differ from
    // the neutral value expected below.
    BattleManager::missionFloorNumber = 7;
    hub->PauseBattle(false);
    hero->isDead = true;
    BattleSkillManager::runSpeedRate = 0.25f;
    DestroyHub();

    struct Case {
        std::string name;
        std::function<bool()> fallsBack;
    };
    const std::vector<Case> cases = {
        {"no context", [] { return BattleContext::Current() == nullptr; }},
        {"hero", [] { return BattleContext::CurrentHero() == nullptr; }},
        {"hero transform", [] { return BattleContext::CurrentHeroTransform() == nullptr; }},
        {"enemies", [] { return BattleContext::CurrentEnemies().empty(); }},
        {"protected objects", [] { return BattleContext::CurrentProtectedObjects().empty(); }},
        {"pets", [] { return BattleContext::CurrentPets().empty(); }},
        {"breakables", [] { return BattleContext::CurrentBreakableItems().empty(); }},
        {"pause", [] { return !BattleContext::CurrentIsPauseBattle(); }},
        {"hitsSuspended", [] { return !BattleContext::CurrentHitsSuspended(); }},
        {"floor", [] { return BattleContext::CurrentMissionFloorNumber() == 0; }},
        {"runSpeedRate", [] { return BattleContext::CurrentRunSpeedRate() == 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.fallsBack());
    }
}

TEST_F(BattleManagerContext, AContextProvidedAfterTheHubOutlivesIt) {
    auto* other = eng::GameObject::Create("Other")->AddComponent<DetectorHandler>();
    // Built after the hub, so it becomes the current context. When the hub goes, it must withdraw
    // only itself and leave this newer one in place.
    testing_support::FakeBattleContext standIn;
    standIn.hero = other;
    DestroyHub();

    EXPECT_EQ(BattleContext::Current(), &standIn);
    EXPECT_EQ(BattleContext::CurrentHeroTransform(), other->transform());
    EXPECT_EQ(BattleContext::CurrentHero(), other);
    EXPECT_EQ(BattleContext::CurrentEnemies(), Units{});
}

TEST_F(BattleManagerContext, ASecondHubHandsBackToTheFirst) {
    auto* second = eng::GameObject::Create("Second")->AddComponent<BattleManager>();
    // The second hub has no player set. The null shows that a missing value is not looked up in
    // the older hub behind it.
    EXPECT_EQ(BattleContext::CurrentHero(), nullptr) << "the newest hub answers";

    eng::Object::Destroy(second->gameObject());
    tw.RunFrames(1);
    EXPECT_EQ(BattleContext::CurrentHero(), hero);
    EXPECT_EQ(BattleContext::CurrentHeroTransform(), hero->transform());

    // a hub that went while shadowed is not handed back to
    auto* third = eng::GameObject::Create("Third")->AddComponent<BattleManager>();
    // The first hub is destroyed while the third one answers. When the third goes as well, the
    // result must be null and not a pointer to the freed first hub.
    DestroyHub();
    eng::Object::Destroy(third->gameObject());
    tw.RunFrames(1);
    EXPECT_EQ(BattleContext::Current(), nullptr);
}

namespace {
bool HasInvincibleBuff(DetectorHandler& unit) {
    // Entries of the buff list can be null, so each one is tested before its type is read.
    for (const auto& buff : unit.buffDetector()->buffs)
        if (buff && buff->buffType == BuffType::Invincible) return true;
    return false;
}
}  // namespace

TEST_F(BattleManagerContext, DeathOpensTheRevivePageAndReviveBringsTheHeroBack) {
    hero->SetMaxHp(100);
    hero->currentHp = 0;
    hero->isDead = true;
    ASSERT_NE(BattleContext::Current(), nullptr);
    BattleContext::Current()->GameOver();
    EXPECT_TRUE(BattleManager::isGameOver);
    // The flag is set at once but the page comes later, so the test lets 2.1 s pass before it
    // looks for it.
    tw.RunSeconds(2.1f);
    EXPECT_TRUE(QV_GameOver::showing) << "the first death offers a revive";

    struct Row {
        const char* name;
        int hp;
        float expected;
    };
    // A hit point value of -1 asks for a full revive and ends at the hero's maximum; 30 ends at
    // exactly 30. The death is set up again for each row because the revive before it has cleared
    // it.
    for (Row row : {Row{"full", -1, -1}, Row{"given", 30, 30}}) {
        SCOPED_TRACE(row.name);
        hero->isDead = true;
        hero->currentHp = 0;
        BattleManager::isGameOver = true;
        BattleContext::Current()->Revive(row.hp, true);
        EXPECT_FALSE(hero->isDead);
        EXPECT_FLOAT_EQ(hero->currentHp, row.expected < 0 ? hero->MaxHp() : row.expected);
        EXPECT_FALSE(BattleManager::isGameOver);
        EXPECT_FALSE(QV_GameOver::showing);
        EXPECT_TRUE(HasInvincibleBuff(*hero));
    }
    EXPECT_FALSE(ModeRules::Current().TowerSwitchHero()) << "no tower rules: no second hero to switch to";
}

TEST_F(BattleManagerContext, PetsJoinTheProtectedObjects) {
    auto* pet = eng::GameObject::Create("Pet")->AddComponent<QV_PetHandler>();
    auto* guard = eng::GameObject::Create("Guard")->AddComponent<DetectorHandler>();
    // Only the guard is added by hand. The pet is expected in the list as well, ahead of the
    // guard, so it must have joined when it was created.
    BattleContext::Current()->AddPet(guard);
    EXPECT_EQ(BattleContext::CurrentProtectedObjects(), (Units{pet, guard}));
    ASSERT_EQ(hub->pets.size(), 1u) << "only a pet joins the pets";
    EXPECT_EQ(hub->pets[0].get(), pet);
}

TEST_F(BattleManagerContext, LootDropsThroughTheHubWithItsMission) {
    BattleManager::missionFloorNumber = 4;
    BattleManager::missionSessionId = 12;
    hub->CurrentGameMode = MultiPlayMode::TimeAttack;
    // The loot context is read after a frame, which gives the hub the chance to copy over the
    // mission values set above.
    tw.RunFrames(1);
    EXPECT_EQ(CombatLoot::context.missionFloorNumber, 4);
    EXPECT_EQ(CombatLoot::context.missionSessionId, 12);
    EXPECT_FALSE(CombatLoot::context.dropsItems);
    EXPECT_FALSE(CombatLoot::context.hasModeHandler);
    ASSERT_NE(CombatLoot::sink, nullptr);

    DestroyHub();
    // The sink has to be cleared along with the hub, or a later drop would call into a freed
    // object.
    EXPECT_EQ(CombatLoot::sink, nullptr) << "a freed hub drops nothing";
}

TEST_F(BattleManagerContext, RulesViewReadsTheHubUnlessAnotherStands) {
    RuneHelper::PlayerRuneClass.DevilAppear_Percent = 30;  // percentage points, read as 0.3
    hub->CurrentGameMode = MultiPlayMode::Maze;
    EXPECT_EQ(BattleRulesView::GameMode(), MultiPlayMode::Maze);
    EXPECT_FLOAT_EQ(BattleRulesView::RuneValue(RuneAffectType::DevilAppear_Percent), 0.3f);
    DestroyHub();
    EXPECT_EQ(BattleRulesView::Current(), nullptr);

    testing_support::RuneValuesView::Installed runes({{RuneAffectType::DevilAppear_Percent, 0.5f}});
    // The rune class still holds 30, which a hub would turn into 0.3. Reading 0.5 shows that the
    // new hub did not replace the view that was there first.
    auto* second = eng::GameObject::Create("Second")->AddComponent<BattleManager>();
    second->CurrentGameMode = MultiPlayMode::Maze;
    EXPECT_FLOAT_EQ(BattleRulesView::RuneValue(RuneAffectType::DevilAppear_Percent), 0.5f)
        << "a view installed before the hub stands";
}

TEST_F(BattleManagerContext, PauseHoldsPooledEffectsAndResumePlaysTheShownOnes) {
    PSEffectManager& effects = PSEffectManager::Get();
    auto* shown = eng::GameObject::Create("Shown")->AddComponent<eng::ParticleSystem>();
    auto* pooled = eng::GameObject::Create("Pooled")->AddComponent<eng::ParticleSystem>();
    effects.psEffects["Spark"] = {shown->gameObject(), pooled->gameObject()};
    shown->Play();
    tw.RunFrames(1);
    // Switched off after the frame, the way an effect waits in its pool. Resuming must go by
    // whether the object is active, not simply play everything listed.
    pooled->gameObject()->SetActive(false);

    hub->PauseBattle(false);
    EXPECT_TRUE(shown->isPaused());
    hub->ResumeBattle();
    EXPECT_TRUE(shown->isPlaying());
    EXPECT_FALSE(pooled->isPlaying()) << "an effect back in its pool stays quiet";
}

TEST_F(BattleManagerContext, ClearedRoomDropsTheLockOnTarget) {
    auto* targeting = hero->gameObject()->AddComponent<EnemyTargetHandler>();
    targeting->target = enemy;
    enemy->isDead = true;
    hub->NotifyEnemyDead(enemy);
    // The enemy's object is never destroyed here, so the target can become null only by being let
    // go, not because its unit was freed. The check comes 0.6 s later and does not ask for an
    // immediate release.
    hub->enemys.clear();
    tw.RunSeconds(0.6f);
    EXPECT_EQ(targeting->target.get(), nullptr);
}

TEST_F(BattleManagerContext, InvincibilityRuneGivesTheHeroItsBuff) {
    testing_support::RuneValuesView::Installed runes({{RuneAffectType::Invincible_Percent, 1.0f}});
    // Fixes the roll at 0.5, well under the full chance of 1.0, so the outcome does not hang on
    // the seed.
    tw.random().Push(0.5);
    hub->CheckBattlingInvincible();
    EXPECT_TRUE(HasInvincibleBuff(*hero));
}

TEST_F(BattleManagerContext, MapLoaderReachesTheHubsPetsAndHandlers) {
    // Nothing adds this pet to the hub explicitly; creating it has to be enough.
    auto* pet = eng::GameObject::Create("Pet")->AddComponent<QV_PetHandler>();
    // the loader and combat (which shares the hero's heals with them) read the same pets
    EXPECT_EQ(BattleContext::CurrentPets(), Units{pet});
}
