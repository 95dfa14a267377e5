// The start yard's coin chests as the battle scene registers them.
#include "battle/session/maps/MapScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/combat/CombatLoot.h"
#include "battle/combat/PickupDrops.h"
#include "battle/combat/QV_TreasureBox.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/QV_StartMoney3D.h"
#include "support/TestWorld.h"

namespace {

// The next weighted draw lands in the middle of segment `index`.
void ScriptSegment(testing_support::TestWorld& tw, const std::vector<eng::Vector2>& wheel, int index) {
    // A wheel entry holds its weight in y. With weights 1, 2, 1 and index 1, before is 1 and total
    // is 4, so (1 + 2 / 2) / 4 = 0.5 is pushed. The middle keeps rounding from tipping the draw
    // into a neighbour. The index must be in range and the total above zero.
    float total = 0, before = 0;
    for (size_t i = 0; i < wheel.size(); ++i) {
        if (static_cast<int>(i) < index) before += wheel[i].y;
        total += wheel[i].y;
    }
    tw.random().Push((before + wheel[static_cast<size_t>(index)].y / 2) / total);
}

TEST(MapScenes, TheStartCoinChestsPayTheStartWheelsAmountAndBreakTogether) {
    // Counted in a short-lived world of its own, which is gone before the loop builds one for each
    // segment.
    const int segments = [] {
        testing_support::TestWorld tw;
        return static_cast<int>(BattleScreens::Get().StartWheelSegments().size());
    }();
    ASSERT_EQ(segments, 6);
    for (int segment = 0; segment < segments; ++segment) {
        SCOPED_TRACE(segment);
        testing_support::TestWorld tw({.seed = 4, .frameTime = 0.02f});
        map_content::RegisterMapScenes();
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        auto drops = std::make_shared<PickupDrops>();
        // The sink is static, so it is cleared at the end of each round; otherwise it would carry
        // over into the next world.
        CombatLoot::sink = drops;

        QV_StartMoney3D* setUp = QV_StartMoney3D::instance();
        ASSERT_NE(setUp, nullptr);
        ASSERT_EQ(setUp->skillbox3D.size(), 3u);
        const std::vector<eng::Vector2> wheel = BattleScreens::Get().StartWheelSegments();
        // The x of a segment selects the reward, and the amount is looked up from it.
        const int amount = static_cast<int>(BattleScreens::Get().WheelRewardAmount(static_cast<int>(wheel[segment].x)));
        // Pushed directly before Setup, because the next weighted draw, whoever makes it, uses up
        // the value.
        ScriptSegment(tw, wheel, segment);
        setUp->Setup();
        for (const auto& chest : setUp->skillbox3D) {
            ASSERT_TRUE(chest);
            // Each chest carries the full amount, not a third of it.
            EXPECT_EQ(chest->dropDoins, amount);
            EXPECT_TRUE(chest->isDropCoins);
            EXPECT_FALSE(chest->isDropGear) << "the start pays coins only";
            EXPECT_FALSE(chest->isDropHeartSmaller);
        }
        tw.RunFrames(1);
        setUp->skillbox3D[2]->BreakItem(RoleType::Player);
        for (const auto& chest : setUp->skillbox3D) EXPECT_TRUE(chest->opened) << "one broken chest opens all three";
        // All three chests open but only one request is made, so the hero gets the amount once and
        // not three times.
        EXPECT_EQ(drops->coinRequests.size(), 1u) << "the chest the hero broke pays";
        EXPECT_FLOAT_EQ(drops->lastCoinTotal, static_cast<float>(amount));
        EXPECT_FALSE(setUp->blockPlane->activeSelf());
        CombatLoot::sink = nullptr;
    }
}

}  // namespace
