/*
 * Checks the rune templates, the weighted list that sub runes are drawn from, and the rune built
 * from an id and a rarity. The tables are static, so the tests call Init first and need it to be
 * repeatable. A new rune draws its main value at random, so that test checks a range and not a
 * number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/content/RuneData.h"
#include "support/TestWorld.h"

// Init runs twice, and the table must still hold 25 rows.
TEST(StaticRuneData, InitFillsTwentyFiveTemplates) {
    StaticRuneData::Init();
    StaticRuneData::Init();
    const auto& runes = StaticRuneData::runeData();
    ASSERT_EQ(runes.size(), 25u);
    const auto& critical = runes.at(20013);
    EXPECT_EQ(critical.Id, 20013);
    EXPECT_EQ(critical.MainRune, MainRuneType::CriticalChance);
    EXPECT_EQ(critical.Rarity, RarityType::Worn);
    EXPECT_EQ(critical.Lv, 1);
    EXPECT_TRUE(critical.SubRune.empty());
    // The id carries the effect: 20013 less 20000 is 13, the number of CriticalChance.
    for (const auto& [id, rune] : runes) EXPECT_EQ(static_cast<int>(rune.MainRune), id - 20000);
}

// A type's weight is how often it stands in the list, so AllAttack has 3 chances in 715.
TEST(StaticRuneData, SubRuneDrawListWeights) {
    StaticRuneData::Init();
    const auto& list = StaticRuneData::defaultRandomSubRuneList();
    auto count = [&](SubRuneType type) { return std::count(list.begin(), list.end(), type); };
    EXPECT_EQ(list.size(), 715u);
    EXPECT_EQ(count(SubRuneType::AllAttack), 3);
    EXPECT_EQ(count(SubRuneType::AllAttack_Percent), 4);
    EXPECT_EQ(count(SubRuneType::MagicAttack), 2);
    EXPECT_EQ(count(SubRuneType::MagicAttack_Percent), 1);
    EXPECT_EQ(count(SubRuneType::MeleeAttack), 5);
    EXPECT_EQ(count(SubRuneType::NoGetHitAddHp_Percent), 5);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

TEST(RuneData, NewRuneForDisplay) {
    testing_support::TestWorld tw;
    const RuneData rune(20004, RarityType::Legendary);
    EXPECT_EQ(rune.Id, 20004);
    EXPECT_EQ(rune.Rarity, RarityType::Legendary);
    EXPECT_EQ(rune.Lv, 1);
    EXPECT_EQ(rune.Exp, 0);
    EXPECT_EQ(rune.MainRune, MainRuneType::Hp);
    EXPECT_TRUE(rune.SubRune.empty());
    EXPECT_TRUE(rune.SubRuneValue.empty());
    // a Legendary rune at level 1 draws Hp between half of and all of 0.2 + 4 x 5
    EXPECT_GE(rune.MainRuneValue, 10.1f);
    EXPECT_LE(rune.MainRuneValue, 20.2f);
}

// An unknown id is no failure: the rune is still built, with effect 0 and value 0, and a warning
// is logged.
TEST(RuneData, IdThatIsNoRuneHasNoMainEffect) {
    testing_support::TestWorld tw;
    const RuneData rune(20026, RarityType::Rare);
    EXPECT_EQ(static_cast<int>(rune.MainRune), 0);
    EXPECT_EQ(rune.MainRuneValue, 0.0f);
    EXPECT_TRUE(tw.log().Contains("20026 is no rune id", eng::LogLevel::Warning));
    const RuneData blank;
    EXPECT_EQ(blank.Lv, 0);
    EXPECT_EQ(blank.Rarity, RarityType::NoRank);
}
