/*
 * Tests the skill table of the unlimited tower, from a single row to the player's totals. A row
 * holds the prices, the highest level, a base effect and an effect per level;
 * GetUnlimitedSkillValue combines these with a map of learnt levels. InstallUnlimitedSkill then
 * writes the values of all skills into one static totals record. Both the table and the totals are
 * static, so the order of reading, adding and installing matters within a test.
 */
#include "data/stages/StaticUnlimitedTowerData.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using Skill = UnlimitedTowerSkill;

class StaticUnlimitedTowerDataTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // a profile after its start-up repair: every skill present, unlearnt unless given
    static TowerSkillLevels Levels(std::initializer_list<std::pair<const Skill, int>> learnt) {
        TowerSkillLevels levels;
        // Skill numbers start at 1, and the map is keyed by plain numbers, not by the enum.
        for (int n = 1; n <= kTowerSkillCount; ++n) levels[n] = 0;
        for (const auto& [skill, level] : learnt) levels[static_cast<int>(skill)] = level;
        return levels;
    }
    // Learns one skill alone and passes the level on unchecked, so tests can also ask for negative
    // levels or ones above the maximum.
    static float Value(Skill skill, int level) {
        return StaticUnlimitedTowerData::GetUnlimitedSkillValue(skill, Levels({{skill, level}}));
    }
};

struct SkillCase {
    const char* name;
    Skill skill;
    int unlockReq, upgradeReq, maxLv;
    // The value is base + level * step. Attack has 10 and 1, giving 11 at level 1 and 110 at level
    // 100; ChangeHeroCD has 1 and 0.3, giving 1.3 and 31. Two points on the line are enough to fix
    // both numbers.
    float atLevel1, atMax;
};

void PrintTo(const SkillCase& c, std::ostream* os) { *os << c.name; }

// The shared fixture carries no parameter of its own, so WithParamInterface adds what TEST_P
// needs.
class StaticUnlimitedTowerDataRows : public StaticUnlimitedTowerDataTest,
                                     public ::testing::WithParamInterface<SkillCase> {};

TEST_P(StaticUnlimitedTowerDataRows, RowGivesItsPricesAndValues) {
    const auto& c = GetParam();
    // at() throws for a skill without a row, which fails the case instead of quietly adding an
    // empty row.
    const auto& rule = StaticUnlimitedTowerData::skillRequire().at(c.skill);
    EXPECT_EQ(rule.unlockReq, c.unlockReq);
    EXPECT_EQ(rule.upgradeReq, c.upgradeReq);
    EXPECT_EQ(rule.maxLv, c.maxLv);
    EXPECT_FLOAT_EQ(Value(c.skill, 1), c.atLevel1);
    EXPECT_FLOAT_EQ(Value(c.skill, c.maxLv), c.atMax);
    EXPECT_EQ(Value(c.skill, 0), 0.0f) << "an unlearnt skill gives nothing, not even its base";
}

INSTANTIATE_TEST_SUITE_P(
    Skills, StaticUnlimitedTowerDataRows,
    ::testing::ValuesIn(std::vector<SkillCase>{
        {"Attack", Skill::Attack, 500, 100, 100, 11, 110},
        {"MagicAttack", Skill::MagicAttack, 500, 100, 100, 22, 220},
        {"MeleeAttack", Skill::MeleeAttack, 500, 100, 100, 22, 220},
        {"EnemyDamage", Skill::EnemyDamage, 500, 100, 100, 11, 110},
        {"BossDamage", Skill::BossDamage, 500, 100, 100, 22, 220},
        {"FireDamage", Skill::FireDamage, 500, 100, 100, 33, 330},
        {"ToxicDamage", Skill::ToxicDamage, 500, 100, 100, 33, 330},
        {"LightningDamage", Skill::LightningDamage, 500, 100, 100, 33, 330},
        {"Hp", Skill::Hp, 500, 100, 100, 220, 2200},
        {"ReduceDamage", Skill::ReduceDamage, 500, 100, 100, 11, 110},
        {"MagicReduceDamage", Skill::MagicReduceDamage, 500, 100, 100, 22, 220},
        {"MeleeReduceDamage", Skill::MeleeReduceDamage, 500, 100, 100, 22, 220},
        {"RedHeart", Skill::RedHeart, 500, 100, 100, 11, 110},
        {"ChangeHeroCD", Skill::ChangeHeroCD, 1000, 100, 100, 1.3f, 31},
        {"KillEnemyRestoreOtherHeroHp", Skill::KillEnemyRestoreOtherHeroHp, 1000, 100, 100, 10.1f, 20},
        {"ChangeHeroAddAttack", Skill::ChangeHeroAddAttack, 500, 100, 100, 100, 5050},
        {"MainHeroHaveSubHeroPower", Skill::MainHeroHaveSubHeroPower, 2000, 100, 100, 5.5f, 55},
        {"ChangeHeroInvincible", Skill::ChangeHeroInvincible, 500, 100, 100, 4, 103},
        {"LevelLimited", Skill::LevelLimited, 10000, 10000, 10, 2, 11},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticUnlimitedTowerDataTest, TableHoldsEverySkill) {
    EXPECT_EQ(StaticUnlimitedTowerData::skillRequire().size(), 19u);
}

TEST_F(StaticUnlimitedTowerDataTest, RowAddedBeforeTheFirstReadDoesNotHideTheOthers) {
    // The table fills itself on first use. A row that is already there must not be taken as a sign
    // that this has happened, or Attack would be missing below.
    StaticUnlimitedTowerData::AddData(Skill::Hp, 1, 2, 3, 4, 5);
    EXPECT_EQ(StaticUnlimitedTowerData::skillRequire().size(), 19u);
    EXPECT_FLOAT_EQ(Value(Skill::Attack, 1), 11);
}

TEST_F(StaticUnlimitedTowerDataTest, LevelIsTakenAsStored) {
    EXPECT_EQ(Value(Skill::Hp, -3), 0.0f);
    // 10 + 120 * 1 = 130, so keeping a level within maxLv is left to whoever stores it.
    EXPECT_FLOAT_EQ(Value(Skill::Attack, 120), 130) << "no cap at the highest level";
    EXPECT_EQ(StaticUnlimitedTowerData::GetUnlimitedSkillValue(Skill::Hp, {}), 0.0f) << "a missing entry is unlearnt";
}

TEST_F(StaticUnlimitedTowerDataTest, FirstRowOfASkillWins) {
    // Reading the size first makes sure that the built-in rows are in place before the rival row
    // for Hp is added.
    ASSERT_EQ(StaticUnlimitedTowerData::skillRequire().size(), 19u);
    StaticUnlimitedTowerData::AddData(Skill::Hp, 1, 2, 3, 4, 5);
    const auto& rule = StaticUnlimitedTowerData::skillRequire().at(Skill::Hp);
    EXPECT_EQ(rule.unlockReq, 500);
    EXPECT_FLOAT_EQ(rule.baseEffect, 200);
    // Running Init again on a filled table must leave the number of rows as it is.
    StaticUnlimitedTowerData::Init();
    EXPECT_EQ(StaticUnlimitedTowerData::skillRequire().size(), 19u);
}

// The general skills have no total of their own but go into both special ones. Attack at 3 gives
// 13 and MagicAttack at 2 gives 24, so magic ends at 37 and melee at 13. ReduceDamage at 1 puts 11
// into both reductions.
TEST_F(StaticUnlimitedTowerDataTest, TotalsAddAttackAndReductionToBothKinds) {
    StaticUnlimitedTowerData::InstallUnlimitedSkill(
        Levels({{Skill::Attack, 3}, {Skill::MagicAttack, 2}, {Skill::ReduceDamage, 1}, {Skill::LevelLimited, 4}}));
    const auto& totals = StaticUnlimitedTowerData::PlayerUnlimitedSkillClass();
    EXPECT_FLOAT_EQ(totals.MagicAttack, 13 + 24);
    EXPECT_FLOAT_EQ(totals.MeleeAttack, 13);
    EXPECT_FLOAT_EQ(totals.MagicReduceDamage, 11);
    EXPECT_FLOAT_EQ(totals.MeleeReduceDamage, 11);
    EXPECT_FLOAT_EQ(totals.LevelLimited, 5);
    EXPECT_EQ(totals.Hp, 0.0f);
}

TEST_F(StaticUnlimitedTowerDataTest, TotalsAreRebuiltNotAccumulated) {
    const auto learnt = Levels({{Skill::ChangeHeroCD, 10}, {Skill::RedHeart, 2}});
    StaticUnlimitedTowerData::InstallUnlimitedSkill(learnt);
    // Has to be a copy: a reference would follow the second install, and the comparison would then
    // be of the record with itself.
    const PlayerUTSkillData once = StaticUnlimitedTowerData::PlayerUnlimitedSkillClass();
    StaticUnlimitedTowerData::InstallUnlimitedSkill(learnt);
    EXPECT_EQ(StaticUnlimitedTowerData::PlayerUnlimitedSkillClass(), once);

    // Installing with nothing learnt is how the totals are cleared, so skills reset by the player
    // leave no effect behind.
    StaticUnlimitedTowerData::InstallUnlimitedSkill(Levels({}));
    EXPECT_EQ(StaticUnlimitedTowerData::PlayerUnlimitedSkillClass(), PlayerUTSkillData{});
}

TEST_F(StaticUnlimitedTowerDataTest, UnknownSkillNumbersAreIgnored) {
    // Only the entry for 9 counts, which is Hp at level 1 with 200 + 20 = 220. The numbers 0, 20
    // and -4 lie outside the 19 skills and are passed over.
    StaticUnlimitedTowerData::InstallUnlimitedSkill({{0, 5}, {20, 5}, {-4, 1}, {9, 1}});
    PlayerUTSkillData expected;
    expected.Hp = 220;
    EXPECT_EQ(StaticUnlimitedTowerData::PlayerUnlimitedSkillClass(), expected);
}

TEST_F(StaticUnlimitedTowerDataTest, PricesOfLearningAndRaising) {
    // Level 0 pays the unlock price. From then on the price is the current level times upgradeReq,
    // so going from 7 to 8 costs 700, and at the highest level there is no price at all.
    EXPECT_EQ(StaticUnlimitedTowerData::NextLevelCost(Skill::Attack, 0), 500);
    EXPECT_EQ(StaticUnlimitedTowerData::NextLevelCost(Skill::Attack, 7), 700);
    EXPECT_EQ(StaticUnlimitedTowerData::NextLevelCost(Skill::Attack, 100), std::nullopt);
    EXPECT_EQ(StaticUnlimitedTowerData::NextLevelCost(Skill::LevelLimited, 9), 90000);
    EXPECT_EQ(StaticUnlimitedTowerData::NextLevelCost(Skill::LevelLimited, 10), std::nullopt);

    EXPECT_EQ(StaticUnlimitedTowerData::CoinsSpent(Skill::Attack, 0), 0);
    EXPECT_EQ(StaticUnlimitedTowerData::CoinsSpent(Skill::Attack, 1), 500);
    // 500 to unlock plus 100 * (1 + 2 + ... + 99) = 495000 makes 495500.
    EXPECT_EQ(StaticUnlimitedTowerData::CoinsSpent(Skill::Attack, 100), 495500);
    EXPECT_EQ(StaticUnlimitedTowerData::CoinsSpent(Skill::LevelLimited, 10), 460000);
    int64_t paid = 0;
    // Stops below 100, the highest level of Hp, because NextLevelCost is empty there and must not
    // be dereferenced. Adding the single prices proves that both functions follow the same rule.
    for (int level = 0; level < 100; ++level) paid += *StaticUnlimitedTowerData::NextLevelCost(Skill::Hp, level);
    EXPECT_EQ(paid, StaticUnlimitedTowerData::CoinsSpent(Skill::Hp, 100));
}

// A fresh rule starts from ones but fresh totals start from zero, which lets the tests above
// compare an empty install with a default record.
TEST(UTSkillData, NewRecordsHoldTheirDefaults) {
    const UTSkillData rule;
    EXPECT_EQ(rule.maxLv, 1);
    EXPECT_EQ(rule.unlockReq, 1);
    EXPECT_EQ(rule.upgradeReq, 1);
    EXPECT_EQ(rule.baseEffect, 1.0f);
    EXPECT_EQ(rule.upgradeEffect, 1.0f);
    const PlayerUTSkillData totals;
    EXPECT_EQ(totals.MagicAttack + totals.LevelLimited + totals.ChangeHeroInvincible, 0.0f);
}

}  // namespace
