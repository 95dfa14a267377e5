/*
 * Pins the rules for a single rune: how its level opens sub slots, how rarity limits that level,
 * what upgrades cost, what selling or refunding returns, and which text and unit a kind has. A
 * refund is built from the upgrade prices of the levels already paid, so the price and refund
 * tables must change together. Most runes are built by hand and passed in; the last test alone
 * looks at those worn in the profile.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "data/content/RuneData.h"
#include "platform/core/GameObject.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "data/text/GameLanguageManager.h"

namespace {

RuneData Rune(int lv, RarityType rarity, int bagId = 0) {
    RuneData rune;
    rune.Lv = lv;
    rune.Rarity = rarity;
    rune.bagId = bagId;
    return rune;
}

TEST(RuneHelper, SubSlotsOpenAtLevelsTenThirtyAndFifty) {
    struct Case {
        int level;
        int slots;
    };
    for (Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{29, 1}, Case{30, 2}, Case{49, 2}, Case{50, 3}, Case{90, 3}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(RuneHelper::GetUnlockedHowManySubRune(Rune(c.level, RarityType::Worn)), c.slots);
    }
    struct Slot {
        int index;
        int level;
    };
    // Index 0 is the first slot. An index outside 0 to 2 answers 70, but that opens no fourth
    // slot: level 90 above still has 3.
    for (Slot s : {Slot{0, 10}, Slot{1, 30}, Slot{2, 50}, Slot{3, 70}, Slot{-1, 70}}) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(RuneHelper::GetUnlockSubSkillRequirement(s.index), s.level);
    }
}

TEST(RuneHelper, LevelCapDecidesHowManySlotsARarityReaches) {
    struct Case {
        int rarity;
        int cap;
    };
    // Up to rarity 6 the cap is (rarity + 1) × 10, so 4 gives 50; 7, 9 and -1 get 100.
    for (Case c : {Case{0, 10}, Case{1, 20}, Case{4, 50}, Case{6, 70}, Case{7, 100}, Case{9, 100}, Case{-1, 100}}) {
        SCOPED_TRACE(c.rarity);
        EXPECT_EQ(RuneHelper::GetRuneLevelCap(c.rarity), c.cap);
    }
    const int worn = RuneHelper::GetRuneLevelCap(static_cast<int>(RarityType::Worn));
    const int superior = RuneHelper::GetRuneLevelCap(static_cast<int>(RarityType::Superior));
    EXPECT_EQ(RuneHelper::GetUnlockedHowManySubRune(Rune(worn, RarityType::Worn)), 1);
    EXPECT_EQ(RuneHelper::GetUnlockedHowManySubRune(Rune(superior, RarityType::Superior)), 3);
}

TEST(RuneHelper, DrawListWeighsTheAttackKindsLess) {
    const auto list = RuneHelper::RandomSubRuneList();
    // A kind's copies are its weight in an even draw: AllAttack has 3 chances in 715, MeleeAttack
    // at least 5. The size is asserted because the loop below indexes into the list.
    ASSERT_EQ(list.size(), 715u);
    const SubRuneType head[] = {SubRuneType::AllAttack,           SubRuneType::AllAttack,           SubRuneType::AllAttack,
                                SubRuneType::AllAttack_Percent,   SubRuneType::AllAttack_Percent,   SubRuneType::AllAttack_Percent,
                                SubRuneType::AllAttack_Percent,   SubRuneType::MagicAttack,         SubRuneType::MagicAttack,
                                SubRuneType::MagicAttack_Percent, SubRuneType::MeleeAttack,         SubRuneType::MeleeAttack,
                                SubRuneType::MeleeAttack,         SubRuneType::MeleeAttack,         SubRuneType::MeleeAttack,
                                SubRuneType::MeleeAttack_Percent};
    for (size_t i = 0; i < std::size(head); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i], head[i]);
    }
    EXPECT_EQ(list.back(), SubRuneType::NoGetHitAddHp_Percent);
    EXPECT_EQ(std::set<SubRuneType>(list.begin(), list.end()).size(), 145u);
    // each call hands out a list of its own
    auto other = RuneHelper::RandomSubRuneList();
    other.clear();
    EXPECT_EQ(RuneHelper::RandomSubRuneList().size(), 715u);
}

TEST(RuneHelper, UpgradePriceOfOneLevel) {
    struct Case {
        int lv, material, coins;
    };
    // Coins are 200 × level. Material goes up every five levels: 2 × (level / 5) with the division
    // rounded down, at least 1, so 69 gives 2 × 13 = 26 and level -3 costs the same as level 0.
    for (Case c : {Case{0, 1, 0}, Case{4, 1, 800}, Case{5, 2, 1000}, Case{9, 2, 1800}, Case{10, 4, 2000},
                   Case{14, 4, 2800}, Case{69, 26, 13800}, Case{-3, 1, 0}}) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(RuneHelper::GetRuneUpgradeMaterial(c.lv), c.material);
        EXPECT_EQ(RuneHelper::GetRuneUpgradeCoins(c.lv), c.coins);
    }
}

TEST(RuneHelper, SellAndRefundReturnMaterialAndCoins) {
    testing_support::TestWorld tw;
    struct Case {
        int lv;
        RarityType rarity;
        int refundMaterial, refundCoins, sellMaterial, sellCoins;
    };
    // A refund adds up the prices of levels 0 to lv - 1, plus 200 coins. Level 12: 5 × 1 + 5 × 2 +
    // 2 × 4 = 23 material and 200 × 66 + 200 = 13400 coins. Selling adds 200 coins per rarity step
    // and 3 material per step above Worn, so Rare gets 13400 + 600 = 14000 coins and 23 + 6 = 29
    // material.
    const Case cases[] = {
        {1, RarityType::Worn, 1, 200, 1, 400},
        {12, RarityType::Rare, 23, 13400, 29, 14000},
        {5, RarityType::Uncommon, 5, 2200, 8, 2600},    // levels 0..4 at 1 material each
        {6, RarityType::Uncommon, 7, 3200, 10, 3600},   // level 5 costs 2
        {0, RarityType::Worn, 0, 200, 0, 400},          // no level paid for
        // a rune without rarity would come to 1 + 0 - 3: selling never takes material away
        {1, RarityType::NoRank, 1, 200, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.lv << " rarity " << static_cast<int>(c.rarity));
        const RuneData rune = Rune(c.lv, c.rarity);
        const auto refundMaterial = RuneHelper::ReturnRefundMaterial(rune);
        const auto refundCoins = RuneHelper::ReturnRefundCoins(rune);
        const auto sellMaterial = RuneHelper::ReturnSellMaterial(rune);
        const auto sellCoins = RuneHelper::ReturnSellCoins(rune);
        // Stops the test here if a result is empty, as each one is dereferenced below.
        ASSERT_TRUE(refundMaterial && refundCoins && sellMaterial && sellCoins);
        EXPECT_EQ(refundMaterial->itemId, 10008);
        EXPECT_EQ(sellMaterial->itemId, 10008);
        EXPECT_EQ(refundCoins->itemId, 10000);
        EXPECT_EQ(sellCoins->itemId, 10000);
        EXPECT_EQ(refundMaterial->carryNumber, c.refundMaterial);
        EXPECT_EQ(refundCoins->carryNumber, c.refundCoins);
        EXPECT_EQ(sellMaterial->carryNumber, c.sellMaterial);
        EXPECT_EQ(sellCoins->carryNumber, c.sellCoins);
    }
    // each call makes an item of its own
    const RuneData rune = Rune(3, RarityType::Rare);
    // Both results are alive during the comparison, so one address cannot be used twice. A caller
    // may change the count of one without touching the other.
    EXPECT_NE(RuneHelper::ReturnSellCoins(rune), RuneHelper::ReturnSellCoins(rune));
}

TEST(RuneHelper, DamagedLevelGivesTheLargestCountInsteadOfWrapping) {
    testing_support::TestWorld tw;
    // At 200 coins per level the price alone would be about 430 billion, far past int. Adding the
    // rarity bonus must not push the largest value over the edge either.
    const RuneData rune = Rune(INT_MAX, RarityType::Heroic);
    EXPECT_EQ(RuneHelper::ReturnRefundMaterial(rune)->carryNumber, INT_MAX);
    EXPECT_EQ(RuneHelper::ReturnSellCoins(rune)->carryNumber, INT_MAX);
    EXPECT_EQ(RuneHelper::GetRuneUpgradeCoins(INT_MAX), INT_MAX);
}

TEST(RuneHelper, DescriptionTextIds) {
    struct Case {
        bool main;
        int kind;
        int id;  // 0: no text
    };
    // Text ids keep no fixed distance from the kind: sub 14 has 200015 and sub 15 has 200014, and
    // from 3024 to 3025 the id jumps from 200089 to 200091. Main and sub kinds are numbered apart,
    // so 1 means 200002 as a main and 200001 as a sub.
    const Case cases[] = {
        {true, 1, 200002},     {true, 11, 200143},    {true, 18, 200145},    {true, 19, 200144},
        {true, 22, 200014},    {true, 25, 200020},    {true, 0, 0},          {true, 26, 0},
        {false, 1, 200001},    {false, 13, 200013},   {false, 14, 200015},   {false, 15, 200014},
        {false, 16, 200017},   {false, 17, 200016},   {false, 18, 200019},   {false, 19, 200018},
        {false, 20, 200020},   {false, 29, 200029},   {false, 1001, 200030}, {false, 1023, 200052},
        {false, 2001, 200146}, {false, 2002, 200053}, {false, 2015, 200066}, {false, 3001, 200149},
        {false, 3002, 200067}, {false, 3024, 200089}, {false, 3025, 200091}, {false, 3030, 200096},
        {false, 3031, 200147}, {false, 3032, 200097}, {false, 3033, 200098}, {false, 3034, 200148},
        {false, 3035, 200099}, {false, 3053, 200117}, {false, 4001, 200118}, {false, 4025, 200142},
        {false, 30, 0},        {false, 4026, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.main ? "main " : "sub ") << c.kind);
        const std::string text = c.main ? RuneHelper::GetMainSkillDesc(c.kind) : RuneHelper::GetSubSkillDesc(c.kind);
        EXPECT_EQ(c.main ? RuneHelper::GetMainSkillDescId(c.kind) : RuneHelper::GetSubSkillDescId(c.kind), c.id);
        // Compared with the text the language manager gives for the id, so the test does not
        // depend on the wording. Id 0 must give an empty string.
        EXPECT_EQ(text, c.id ? GameLanguageManager::GetStringById(c.id) : std::string());
    }
}

TEST(RuneHelper, SubDescriptionIdsAreDistinct) {
    std::set<int> ids;
    // The list repeats kinds, but the set keeps each id once, so 145 ids for 145 kinds means no
    // two of them share a text.
    for (SubRuneType kind : RuneHelper::RandomSubRuneList()) ids.insert(RuneHelper::GetSubSkillDescId(static_cast<int>(kind)));
    EXPECT_EQ(ids.size(), 145u);
    EXPECT_EQ(*ids.begin(), 200001);
    EXPECT_EQ(*ids.rbegin(), 200149);
}

TEST(RuneHelper, PercentFlags) {
    for (int kind : {1, 3, 5, 7, 9, 14, 16, 18, 1001, 1003, 1005, 1007, 2001, 2004, 2011, 2014, 4013, 4019, 4024}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(RuneHelper::CheckSubRuneIsPercent(kind));
    }
    // Unknown numbers such as 30 also answer true: percent is the default, so a new flat kind has
    // to be named as flat or its value is taken as a percentage.
    for (int kind : {2, 15, 17, 19, 1002, 1009, 2002, 2009, 2010, 3001, 4014, 4025, 30, 9999}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(RuneHelper::CheckSubRuneIsPercent(kind));
    }
    for (int kind : {1, 11, 25}) EXPECT_TRUE(RuneHelper::CheckMainRuneIsPercent(kind));
}

class RuneHelperWorn : public testing::Test {
protected:
    testing_support::TestWorld tw;
    std::shared_ptr<UserProfile> profile = std::make_shared<UserProfile>();

    RuneHelperWorn() {
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::UpdateUserProfile(profile);
    }
};

TEST_F(RuneHelperWorn, OnlyTheFourRuneSlotsCountAsWorn) {
    profile->myEquipRune[0] = Rune(10, RarityType::Rare, 7);
    profile->myEquipRune[3] = Rune(10, RarityType::Rare, 9);
    // Keys 4 and -1 are outside the slots 0 to 3, so these runes don't count as worn, although the
    // summing of rune values takes them under such keys too.
    profile->myEquipRune[4] = Rune(10, RarityType::Rare, 11);
    profile->myEquipRune[-1] = Rune(10, RarityType::Rare, 12);
    EXPECT_TRUE(RuneHelper::haveEquiped(7));
    EXPECT_TRUE(RuneHelper::haveEquiped(9));
    EXPECT_FALSE(RuneHelper::haveEquiped(11));
    EXPECT_FALSE(RuneHelper::haveEquiped(12));
    EXPECT_FALSE(RuneHelper::haveEquiped(8));
}

}  // namespace
