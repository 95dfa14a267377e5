/*
 * Checks the counters kept for a battle's quests: adding sums up, setting replaces, the highest
 * damage only rises until it is cleared, and a type never counted reads 0. The static instance
 * follows the component's life, and Get makes a manager when there is none.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleQuestCounterManager.h"
#include "support/TestWorld.h"

TEST(BattleQuestCounterManager, AddsSetsReadsAndClears) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* go = eng::GameObject::Create("Counters");
    auto* counters = go->AddComponent<BattleQuestCounterManager>();
    ASSERT_EQ(BattleQuestCounterManager::instance, counters);

    counters->AddCounter(QuestCounterType::No_TriggerAnyTrap, 1);
    counters->AddCounter(QuestCounterType::No_TriggerAnyTrap, 1);
    counters->SetCounter(QuestCounterType::NPCHP_Greater_30, 70);
    counters->SetCounter(QuestCounterType::NPCHP_Greater_30, 42);
    // The lower 12 comes second on purpose: it must not replace the 30.
    counters->RefreshHighestDamage(30);
    counters->RefreshHighestDamage(12);
    EXPECT_EQ(counters->GetResultCounter(QuestCounterType::No_TriggerAnyTrap), 2);
    EXPECT_EQ(counters->GetResultCounter(QuestCounterType::NPCHP_Greater_30), 42);
    EXPECT_EQ(counters->GetResultCounter(QuestCounterType::No_Dead), 0);
    EXPECT_EQ(counters->highestDamage, 30);

    counters->Clear();
    EXPECT_EQ(counters->GetResultCounter(QuestCounterType::No_TriggerAnyTrap), 0);
    EXPECT_EQ(counters->highestDamage, 0);

    // Destroying the object has to reset the static pointer, or it would point at a dead
    // component.
    eng::Object::DestroyImmediate(go);
    EXPECT_EQ(BattleQuestCounterManager::instance, nullptr);
}

TEST(BattleQuestCounterManager, SceneWithoutManagerStillCountsThroughGet) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    // Without this the test would prove little, as Get would return the existing manager and log
    // no warning.
    ASSERT_EQ(BattleQuestCounterManager::instance, nullptr);
    BattleQuestCounterManager::Get().AddCounter(QuestCounterType::No_Dead, 1);
    ASSERT_NE(BattleQuestCounterManager::instance, nullptr);
    EXPECT_EQ(BattleQuestCounterManager::Get().GetResultCounter(QuestCounterType::No_Dead), 1);
    EXPECT_TRUE(tw.log().Contains("has none", eng::LogLevel::Warning));
}
