/*
 * Strikes two kinds of RoleType::Object units with GetHit and reads currentHp to see what the hit
 * cost. The protected one loses a point per hit from an attacker, whatever the attacker's
 * strength, and swaps its model when it falls. RespawnCharacter fills it up again. The plain one
 * keeps its full hit points.
 */
#include "battle/combat/ProtectedUnits.h"

#include <gtest/gtest.h>

#include "CombatFixture.h"

namespace {

using combat_testing::CombatTest;

class ProtectedUnitsTest : public CombatTest {};

TEST_F(ProtectedUnitsTest, ProtectedObjectFallsAfterExactlyItsHitPointsInHits) {
    auto* unit = MakeFighter<DefendItemDetectorHandler>(RoleType::Object, 5);
    auto* intact = eng::GameObject::Create("model", unit->transform());
    auto* broken = eng::GameObject::Create("broken", unit->transform());
    unit->model = intact;
    unit->brokeModel = broken;
    unit->RespawnCharacter(false);
    EXPECT_EQ(unit->gameObject()->tag(), "ProtectedObject");
    auto* brute = MakeFighter(RoleType::Enemy_Boss, 100, 5000);
    unit->GetHit(nullptr, {}, std::nullopt);
    EXPECT_FLOAT_EQ(unit->currentHp, 5.0f) << "hits without attacker are ignored";
    // The brute's 5000 has no effect on the loss: four hits leave 1 of 5 points, a bar of 0.2.
    for (int i = 0; i < 4; ++i) unit->GetHit(brute, {}, std::nullopt);
    EXPECT_FALSE(unit->IsDead());
    EXPECT_FLOAT_EQ(unit->barFill, 0.2f);
    unit->GetHit(brute, {}, std::nullopt);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    // A hit after the fall must not push the hit points below 0.
    unit->GetHit(brute, {}, std::nullopt);
    EXPECT_FLOAT_EQ(unit->currentHp, 0.0f);
    unit->RespawnCharacter(false);
    EXPECT_FALSE(unit->IsDead());
    EXPECT_FLOAT_EQ(unit->currentHp, 5.0f);
    EXPECT_TRUE(intact->activeSelf());
}

TEST_F(ProtectedUnitsTest, PlainObjectNeverTakesDamage) {
    auto* unit = MakeFighter<ObjectDetectorHandler>(RoleType::Object, 10);
    EXPECT_EQ(unit->roleType(), RoleType::Object);
    unit->GetHit(MakeFighter(RoleType::Player, 10, 500), {}, std::nullopt);
    unit->GetHit(nullptr, {}, DamageInfo{});
    EXPECT_FLOAT_EQ(unit->currentHp, 10.0f);
}

}  // namespace
