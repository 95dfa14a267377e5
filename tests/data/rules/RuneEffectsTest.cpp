/*
 * Runes built by hand are summed into one record with a field per effect kind, and the tests read
 * that record back kind by kind. ReturnPlayerRuneClass does the summing, and GetRuneAffectValue
 * reads the static PlayerRuneClass, turning percent points into fractions on the way out. The sums
 * are therefore only as fresh as the last assignment to that static. The last fixture goes the
 * whole way instead: it registers a profile, edits its equipped runes and lets
 * InstallRuneEffectToPlayer rebuild the record.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/content/RuneData.h"
#include "platform/core/GameObject.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"

namespace {

using K = RuneAffectType;
using S = SubRuneType;

// Kinds and values go into two parallel lists, so entry n of SubRuneValue belongs to entry n of
// SubRune. Passing the pairs together keeps both lists the same length; a test that wants them
// uneven has to push to one list afterwards.
RuneData MakeRune(int main, float mainValue, std::vector<std::pair<S, float>> subs = {}) {
    RuneData rune;
    // The main kind comes in as a plain number so that a case can also use one that has no effect,
    // such as 0 or 26.
    rune.MainRune = static_cast<MainRuneType>(main);
    rune.MainRuneValue = mainValue;
    for (const auto& [kind, value] : subs) {
        rune.SubRune.push_back(static_cast<int>(kind));
        rune.SubRuneValue.push_back(value);
    }
    return rune;
}

struct SumCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Keyed by slot. The key takes no part in the sum: slots 7, -2 and 100 add 10, 5 and 1 points
    // of Hp_Percent, which read 0.16.
    std::map<int, RuneData> runes;
    std::vector<std::pair<K, float>> reads;  // every kind not listed reads 0
};

// GoogleTest finds this by argument lookup and prints the name on a failure; without it the struct
// would be dumped as raw bytes.
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SumCase>& SumCases() {
    // Runes hold percent points while reads give fractions. In MainAndSubFeedTheSameReduction the
    // main adds 6 to melee only and the sub adds 4 to both melee and magic, so melee reads (6 + 4)
    // / 100 = 0.1 and magic 0.04. The ending of a kind's name does not settle the scale:
    // AfterReviveInvincible at 50 reads 0.5, yet ReviveTwoTimes at 100 reads 100. A main kind of 0
    // ignores its value, 99 in one case, but its subs still count.
    static const std::vector<SumCase> cases = {
        {"NoRuneReadsZero", {}, {}},
        {"AttackMainAndAllAttackSub",
         {{0, MakeRune(1, 5, {{S::AllAttack, 10}})}},
         {{K::MeleeDamage_Percent, 0.05f}, {K::MagicDamage_Percent, 0.05f}, {K::MeleeDamage, 10}, {K::MagicDamage, 10}}},
        {"TwoHealMainsAddUp", {{0, MakeRune(11, 12.5f)}, {1, MakeRune(11, 7.5f)}}, {{K::Heal, 0.2f}}},
        {"MainAndSubFeedTheSameReduction",
         {{0, MakeRune(6, 6, {{S::ReduceAllDamage_Percent, 4}})}},
         {{K::ReduceMeleeDamage_Percent, 0.1f}, {K::ReduceMagicDamage_Percent, 0.04f}}},
        {"EmblemStartIsFlatEmblemEndAFraction",
         {{2, MakeRune(0, 0, {{S::EmblemStart, 7.6f}, {S::EmblemEnd, 7.6f}})}},
         {{K::EmblemStart, 7.6f}, {K::EmblemEnd, 0.076f}}},
        {"OnHitAttackSpeedIsAFraction", {{0, MakeRune(0, 0, {{S::GetHitAddAttackSpeed_Percent, 5}})}},
         {{K::GetHitAddAttackSpeed_Percent, 0.05f}}},
        {"KnockBackAndProjectileSlow",
         {{0, MakeRune(0, 0, {{S::KnockBack_Percent, 8}, {S::ProjectileSlow_Percent, 3}})}},
         {{K::KnockBack_Percent, 0.08f}, {K::ProjectileSlow_Percent, 0.03f}}},
        {"MainZeroStillGivesItsSubs", {{0, MakeRune(0, 99, {{S::MaxHp, 120}})}}, {{K::Hp, 120}}},
        {"AnySlotKeyCounts",
         {{7, MakeRune(4, 10)}, {-2, MakeRune(4, 5)}, {100, MakeRune(0, 0, {{S::MaxHp_Percent, 1}})}},
         {{K::Hp_Percent, 0.16f}}},
        {"RenamedSubKinds",
         {{0, MakeRune(0, 0,
                       {{S::Miss_Percent, 2}, {S::SheildFaster_Percent, 6}, {S::CoinMore_Percent, 30}})},
          {1, MakeRune(0, 0, {{S::ReduceAllDamage, 3}, {S::AllAttack_Percent, 4}})}},
         {{K::MissRate_Percent, 0.02f},
          {K::ShieldFaster_Percent, 0.06f},
          {K::MoreCoin_Percent, 0.3f},
          {K::ReduceMeleeDamage, 3},
          {K::ReduceMagicDamage, 3},
          {K::MeleeDamage_Percent, 0.04f},
          {K::MagicDamage_Percent, 0.04f}}},
        {"MainRedHeartAndItsSubShareAField",
         {{0, MakeRune(12, 10, {{S::RedHeartDropRate_Percent, 5}, {S::RedHeartHeal, 40}})}},
         {{K::RedHeartDropRate_Percent, 0.15f}, {K::RedHeartHeal, 40}}},
        {"KindsWithoutAPercentEndingReadAsFractions",
         {{0, MakeRune(0, 0,
                       {{S::SkillChance_Attack_Speed_Up_Big, 20},
                        {S::AfterReviveInvincible, 50},
                        {S::NoGetHitAddAttackInStart3Sec, 10}})},
          {1, MakeRune(0, 0, {{S::ReviveTwoTimes, 100}, {S::NoGetHitAddHp, 30}, {S::LevelUpAddHp, 25}})}},
         {{K::SkillChance_Attack_Speed_Up_Big, 0.2f},
          {K::AfterReviveInvincible, 0.5f},
          {K::NoGetHitAddAttackInStart3Sec, 0.1f},
          {K::ReviveTwoTimes, 100},
          {K::NoGetHitAddHp, 30},
          {K::LevelUpAddHp, 25}}},
        {"MainKindsToTheirFields",
         {{0, MakeRune(2, 10)}, {1, MakeRune(5, 20)}, {2, MakeRune(21, 30)}, {3, MakeRune(25, 40)},
          {4, MakeRune(15, 50)}, {5, MakeRune(19, 60)}, {6, MakeRune(18, 70)}},
         {{K::MeleeDamage_Percent, 0.1f},
          {K::ReduceMeleeDamage_Percent, 0.2f},
          {K::ReduceMagicDamage_Percent, 0.2f},
          {K::EmblemFaster_Percent, 0.3f},
          {K::IceEffect_Percent, 0.4f},
          {K::MoreCoin_Percent, 0.5f},
          {K::Revive_Percent, 0.6f},
          {K::Invincible_Percent, 0.7f}}},
        {"UnknownKindsAddNothing", {{0, MakeRune(26, 50, {{static_cast<S>(30), 9}, {static_cast<S>(5000), 9}})}}, {}},
    };
    return cases;
}

class RuneHelperSums : public testing::TestWithParam<SumCase> {
protected:
    testing_support::TestWorld tw;
};

TEST_P(RuneHelperSums, InstalledRunesReadOut) {
    const SumCase& c = GetParam();
    // The whole static record is replaced before the reads, because GetRuneAffectValue takes no
    // runes and looks only there.
    RuneHelper::PlayerRuneClass = RuneHelper::ReturnPlayerRuneClass(c.runes);
    std::map<int, float> expected;
    for (const auto& [kind, value] : c.reads) expected[static_cast<int>(kind)] = value;
    // Runs through every kind number and past both ends, so an effect added to a wrong field fails
    // here even though the case lists only the right ones.
    for (int kind = -1; kind <= 145; ++kind) {
        SCOPED_TRACE(kind);
        const auto it = expected.find(kind);
        EXPECT_FLOAT_EQ(RuneHelper::GetRuneAffectValue(kind), it == expected.end() ? 0.0f : it->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuneHelperSums, testing::ValuesIn(SumCases()),
                         [](const testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(RuneHelperSums, DieReviveAndKindsOutsideTheRangeReadZero) {
    // A plain TEST derives from testing::Test and not from the fixture that shares its suite name,
    // so it needs a world of its own.
    testing_support::TestWorld tw;
    // fill every field, so a read that strays into a neighbour would show
    for (int kind = 0; kind < kRuneAffectTypeCount; ++kind)
        if (float* field = RuneHelper::PlayerRuneClass.Field(kind)) *field = 50;
    EXPECT_EQ(RuneHelper::PlayerRuneClass.Field(static_cast<int>(K::DieRevive_Percent)), nullptr);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::DieRevive_Percent), 0.0f);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(-1), 0.0f);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(145), 0.0f);
    // With 50 in each field, a percent kind reads 50 / 100 = 0.5 and a flat kind reads 50. Both
    // are exact in binary, so plain equality is enough.
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::NoGetHitAddHp_Percent), 0.5f);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::MeleeDamage_Percent), 0.5f);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::MeleeDamage), 50.0f);
}

// Ties the named members to the numbers that Field looks up, including pairs whose names differ,
// such as SheildFaster_Percent and ShieldFaster_Percent. Each member gets a different value, so
// two swapped fields would show. Field hands out the stored points, without the division by 100
// that a read applies.
TEST(RuneHelperSums, NamedFieldsAreTheKindsFields) {
    RuneAffectClass sums;
    sums.SheildFaster_Percent = 1;
    sums.EmblemEnd_Percent = 2;
    sums.SkillChance_AttackSpeedUpBig = 3;
    sums.MoreCoin_Percent = 4;
    sums.NoGetHitAddHp_Percent = 5;
    EXPECT_EQ(*sums.Field(static_cast<int>(K::ShieldFaster_Percent)), 1);
    EXPECT_EQ(*sums.Field(static_cast<int>(K::EmblemEnd)), 2);
    EXPECT_EQ(*sums.Field(static_cast<int>(K::SkillChance_Attack_Speed_Up_Big)), 3);
    EXPECT_EQ(*sums.Field(static_cast<int>(K::MoreCoin_Percent)), 4);
    EXPECT_EQ(*sums.Field(static_cast<int>(K::NoGetHitAddHp_Percent)), 5);
}

TEST(RuneHelperSums, ShortValueListSumsThePairsItHasAndWarns) {
    testing_support::TestWorld tw;
    RuneData rune = MakeRune(0, 0, {{S::MaxHp, 40}});
    // Adds a second kind without a value, leaving two kinds against one value. The pair MaxHp and
    // 40 still counts, while AllAttack has nothing to add and leaves MeleeDamage at 0.
    rune.SubRune.push_back(static_cast<int>(S::AllAttack));
    // The returned record is checked directly, so this test does not depend on what
    // PlayerRuneClass holds.
    const RuneAffectClass sums = RuneHelper::ReturnPlayerRuneClass({{0, rune}});
    EXPECT_EQ(sums.Hp, 40);
    EXPECT_EQ(sums.MeleeDamage, 0);
    EXPECT_TRUE(tw.log().Contains("2 sub kinds but 1 values", eng::LogLevel::Warning));
}

class RuneHelperInstall : public testing::Test {
protected:
    testing_support::TestWorld tw;
    // Shared with SaveDataManager: a test changes the runes through this pointer and the next
    // install sees the change without another UpdateUserProfile.
    std::shared_ptr<UserProfile> profile = std::make_shared<UserProfile>();

    RuneHelperInstall() {
        // The component is created before the profile is handed over, so that a SaveDataManager
        // exists by the time the tests install runes.
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::UpdateUserProfile(profile);
    }
};

// Follows two installs. The first turns main 11 with 12.5 into Heal 0.125; the rune is then
// swapped for main 13 with 20, and Heal keeps reading 0.125 until the second install brings it to
// 0 and CriticalChance_Percent to 0.2.
TEST_F(RuneHelperInstall, SumsFollowTheProfileOnlyAtTheNextInstall) {
    // Relies on the static record being empty at the start, although other tests here fill it.
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::Heal), 0.0f) << "nothing before the first install";
    profile->myEquipRune[0] = MakeRune(11, 12.5f);
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::Heal), 0.0f);
    RuneHelper::InstallRuneEffectToPlayer();
    EXPECT_FLOAT_EQ(RuneHelper::GetRuneAffectValue(K::Heal), 0.125f);

    profile->myEquipRune.erase(0);
    profile->myEquipRune[1] = MakeRune(13, 20);
    EXPECT_FLOAT_EQ(RuneHelper::GetRuneAffectValue(K::Heal), 0.125f);
    RuneHelper::InstallRuneEffectToPlayer();
    EXPECT_EQ(RuneHelper::GetRuneAffectValue(K::Heal), 0.0f) << "an install replaces the record whole";
    EXPECT_FLOAT_EQ(RuneHelper::GetRuneAffectValue(K::CriticalChance_Percent), 0.2f);
}

}  // namespace
