// The stand-in player in the fish game's fields: with the hunters down it walks the hero into the
// open portal, though the runners still mill round their treasure (they are no one's to fight
// and never die of the hero's sword), first to the second field and from there to the result.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "boot/autoplay/Autopilot.h"
#include "platform/core/SceneManager.h"
#include "screens/modes/QV_FishGameMode.h"
#include "support/TestWorld.h"

namespace {

QV_FishGameMode* Mode() { return dynamic_cast<QV_FishGameMode*>(BattleBase::instance); }

int LivingRunners() {
    const BattleManager* hub = BattleManager::instance;
    if (!hub) return 0;
    return static_cast<int>(std::count_if(hub->protectedObjects.begin(), hub->protectedObjects.end(), [](const auto& unit) {
        return unit && !unit->IsDead() && unit->gameObject()->name() != "Treasure";
    }));
}

// Every hunter that has come is struck down at once: the field is the hero's but for the runners.
void DownTheHunters() {
    if (!BattleManager::instance) return;
    for (const auto& hunter : BattleManager::instance->enemys)
        if (hunter && !hunter->IsDead()) hunter->GoToDie();
}

TEST(FishFieldPilot, WithTheHuntersDownTheHeroWalksIntoTheOpenPortalToTheNextFieldThenTheResult) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    fish_game_scene::Register();
    eng::SceneManager::LoadScene(fish_game_scene::kScene);
    // the fly-in, then the runners one by one and the hunters after them
    ASSERT_TRUE(tw.RunUntil([] { return Mode() && Mode()->mapPrefab && BattleManager::instance &&
                                        BattleManager::instance->enemys.size() == QV_FishGameMode::kHunters; },
                            2000));
    ASSERT_EQ(BattleManager::missionSessionId, 1);
    BattleManager* hub = BattleManager::instance;
    ASSERT_TRUE(hub->player);
    DownTheHunters();
    tw.RunSeconds(0.5f);
    ASSERT_GT(LivingRunners(), 0) << "the runners are still on the field";

    autoplay::Autopilot pilot;
    tw.host().SetInputScript([&pilot](eng::InputState& state, int) {
        DownTheHunters();
        pilot.Drive(state);
    });
    ASSERT_TRUE(tw.RunUntil([] { return BattleManager::missionSessionId == 2; }, 6000))
        << "the hero did not walk into the first field's portal";
    EXPECT_FALSE(hub->player->IsDead());
    ASSERT_TRUE(tw.RunUntil([hub] { return hub->lastResultPage == BattleResultPage::FishGame; }, 6000))
        << "the hero did not walk into the second field's portal";
    EXPECT_FALSE(hub->player->IsDead()) << "the result came by the portal, not by a death";
}

}  // namespace
