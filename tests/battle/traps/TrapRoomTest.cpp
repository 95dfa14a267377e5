// End to end in a headless room: the hero walks over a spike trap to its post, then with its bow
// shoots through the crate that hides three stand-in enemies, clears the room, and their coins
// fly to it at the end of the wave.
#include <gtest/gtest.h>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/BreakableItemController.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/PickupDrops.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/combat/Traps.h"
#include "support/BowRoom.h"
#include "support/TestWorld.h"

namespace {

TEST(TrapRoom, HeroCrossesTheSpikesShootsThroughTheCrateAndCollectsTheCoins) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    auto drops = std::make_shared<PickupDrops>();
    testing_support::BowRoom room({0, 0, -5}, 25, 100);
    trap_templates::RegisterTemplates();
    CombatLoot::sink = drops;
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    mode->SetOnMission(true);
    BattleBase::InitValue();

    auto* spikes = eng::Resources::Instantiate(trap_templates::kSpikeTrap, {0, 0, -2.5f}, eng::Quaternion::identity())
                       ->GetComponent<TrapSpikedItemController>();
    eng::Handle<BreakableItemController> crate =
        eng::Resources::Instantiate(trap_templates::kCrate, {0, 0, 3}, eng::Quaternion::identity())
            ->GetComponent<BreakableItemController>();
    DetectorHandler* enemies[] = {room.AddEnemy({-1.2f, 0, 7}, 50), room.AddEnemy({0, 0, 8}, 50),
                                  room.AddEnemy({1.2f, 0, 7}, 50)};
    // the enemies stand behind the crate, out of the hero's line of fire
    for (DetectorHandler* enemy : enemies) EXPECT_LT(std::abs(enemy->transform()->position().x), 1.5f);
    ASSERT_NE(spikes, nullptr);
    ASSERT_TRUE(crate);

    // the walk to the post crosses the spikes once
    for (int i = 0; i < 50; ++i) {
        room.hero->transform()->SetPosition({0, 0, -5 + 0.1f * static_cast<float>(i + 1)});
        tw.RunFrames(1);
    }
    EXPECT_FLOAT_EQ(room.hero->currentHp, 70) << "10 % of the spike trap's own 300 hit points";

    ASSERT_TRUE(tw.RunUntil(
        [&] {
            // the fallen leave the hub's list, as the enemies' own death does in a battle
            std::erase_if(room.hub->enemys, [](const eng::Handle<DetectorHandler>& e) { return !e || e->IsDead(); });
            for (DetectorHandler* enemy : enemies)
                if (!enemy->IsDead()) return false;
            return true;
        },
        3000));
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->isBroken()) << "the first bullets broke the crate in the way";
    EXPECT_FALSE(crate->solidCollider->enabled());
    ASSERT_GT(drops->coinsMade, 0);
    EXPECT_EQ(CollectItemHandler::listOfItemOnGround.size(), static_cast<size_t>(drops->coinsMade));

    // the end of the wave releases the coins; they fly to the hero and pay once
    tw.RunSeconds(1);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 0) << "coins wait for the end of the wave";
    CollectItemHandler::CollectAllItem();
    ASSERT_TRUE(tw.RunUntil([] { return eng::World::Get().FindObjectsOfType<CollectItemHandler>().empty(); }, 500));
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), static_cast<float>(drops->coinWorth));
    EXPECT_FLOAT_EQ(room.hero->currentHp, 70) << "nothing else hurt the hero";
    tw.RunSeconds(6);
    EXPECT_TRUE(ProjectileMover::allbullet.empty());
    EXPECT_FALSE(tw.log().Contains("", eng::LogLevel::Error));
    CombatLoot::sink = nullptr;
}

}  // namespace
