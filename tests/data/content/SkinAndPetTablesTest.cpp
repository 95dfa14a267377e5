/*
 * Checks two static tables: the skins of each hero with their prices, and the pets with their
 * values by level. Both are filled by InitData, which may be called again. They treat a repeated
 * call differently from a stray AddData, and the tests pin both cases.
 */
#include <gtest/gtest.h>

#include "data/content/StaticPetInfoData.h"
#include "data/content/StaticSkinData.h"
#include "support/TestWorld.h"

TEST(StaticSkinData, SkinsOfEachHero) {
    StaticSkinData::InitData();
    const auto& skins = StaticSkinData::skinData();
    ASSERT_EQ(skins.size(), 11u);
    // Ten heroes have nine skins each, and 15011 has six.
    for (int hero = 15001; hero <= 15010; ++hero) EXPECT_EQ(skins.at(hero).size(), 9u) << hero;
    EXPECT_EQ(skins.at(15011).size(), 6u);
    EXPECT_EQ(skins.at(15004)[3].type, PriceType::map);
    EXPECT_EQ(skins.at(15004)[3].price, 6.0f);
    EXPECT_EQ(skins.at(15003)[0].type, PriceType::map);
    EXPECT_EQ(skins.at(15003)[0].price, 0.0f);
    EXPECT_EQ(skins.at(15011)[5].type, PriceType::XmasItem);
    EXPECT_EQ(skins.at(15007)[3].type, PriceType::gem);
    EXPECT_EQ(skins.at(15007)[3].price, 500.0f);
}

TEST(StaticSkinData, InitAgainLeavesTheSameTable) {
    StaticSkinData::InitData();
    StaticSkinData::InitData();
    EXPECT_EQ(StaticSkinData::skinData().at(15001).size(), 9u);
    // The extra hero shows that InitData rebuilds the table: after the next call 15099 is gone,
    // which also leaves the table clean for later tests.
    StaticSkinData::AddData(15099, PriceType::usd, 1.99f);
    EXPECT_EQ(StaticSkinData::skinData().at(15099).size(), 1u);
    StaticSkinData::InitData();
    EXPECT_FALSE(StaticSkinData::skinData().contains(15099));
}

TEST(StaticPetInfoData, ValuesAtALevel) {
    StaticPetInfoData::InitData();
    const auto& pets = StaticPetInfoData::petAbilityUpgrade();
    ASSERT_EQ(pets.size(), 7u);
    const auto& tank = pets.at(3);
    EXPECT_EQ(tank.HpAtLevel(10), 2000);
    EXPECT_EQ(tank.AttackAtLevel(10), 80);
    EXPECT_EQ(tank.SkillCDAtLevel(10), 10);  // 10.1 truncated
    // Pet 5 has no attack at levels 0, 1 and 40 alike, so its level adds nothing.
    for (int lv : {0, 1, 40}) EXPECT_EQ(pets.at(5).AttackAtLevel(lv), 0);
    EXPECT_EQ(pets.at(1).HpAtLevel(2), 646);
    EXPECT_EQ(pets.at(7).style, PetStyle::Throw);
    EXPECT_EQ(StaticPetInfoData::CalAtk(2), 158);
}

TEST(StaticPetInfoData, RepeatedPetKeepsItsFirstRowAndIsLogged) {
    testing_support::TestWorld tw;
    StaticPetInfoData::InitData();
    // The second row for pet 2 is dropped with an error in the log, and hp_base stays at 600
    // instead of becoming 1.
    StaticPetInfoData::AddData(2, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(StaticPetInfoData::petAbilityUpgrade().at(2).hp_base, 600);
    EXPECT_TRUE(tw.log().Contains("pet 2 is already in the table", eng::LogLevel::Error));
    StaticPetInfoData::InitData();
    EXPECT_EQ(StaticPetInfoData::petAbilityUpgrade().size(), 7u);
}
