/*
 * Checks the pool of battle skills that a run draws from: which skills it holds, in what order,
 * with what copy limits and with what draw rates. The pool is static and is filled by
 * MakeFakeSkillList from the areas in the profile, the game mode and the rune sums. A test
 * therefore sets those three first, builds, and then reads Pool(); a change made after the build
 * shows only after another build. The last test stands apart and checks which ids count as main
 * skills at all.
 */
#include "battle/skills/StaticBattleSkill.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleManager.h"
#include "SkillRuneSums.h"
#include "data/rules/RuneHelper.h"
#include "support/ProfileWorld.h"

using MST = MainSkillType;

namespace {

using skill_testing::SetRune;

// Both ends are included, so Range(3, 23) gives 21 ids. A from above to gives an empty set.
std::set<int> Range(int from, int to) {
    std::set<int> ids;
    for (int id = from; id <= to; ++id) ids.insert(id);
    return ids;
}

// A union, so an id named in two parts counts once.
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// Keeps the order of the list, which lets a fixed list be compared with the pool's keys position
// by position.
std::vector<int> Ids(const std::vector<MST>& skills) {
    std::vector<int> ids;
    for (MST skill : skills) ids.push_back(static_cast<int>(skill));
    return ids;
}

// Returns a reference into the pool, so read it before the pool is built again. A missing skill
// fails the test but still yields a default entry, which lets the remaining checks run without a
// null access.
const BattleSkill& Entry(MST skill) {
    const BattleSkill* entry = StaticBattleSkill::Pool().find(static_cast<int>(skill));
    EXPECT_NE(entry, nullptr) << static_cast<int>(skill);
    static const BattleSkill none;
    return entry ? *entry : none;
}

class StaticBattleSkillTest : public ::testing::Test {
protected:
    // Replaces the areas reached instead of adding to them. An area counts by having an entry in
    // userMissionData, and an empty set stands for a player who has reached none.
    void Areas(std::set<int> areas) {
        pw.profile->userMissionData.clear();
        for (int area : areas) pw.profile->userMissionData[area] = 1;
    }
    // The hub is made on first use, so tests that never call this build the pool without any
    // BattleManager and get the main pool.
    void Mode(MultiPlayMode mode) {
        if (!hub) hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        hub->CurrentGameMode = mode;
    }
    // A set drops the pool's order, so comparisons made with it are about membership alone.
    std::set<int> PoolIds() {
        std::vector<int> keys = StaticBattleSkill::Pool().keys();
        return {keys.begin(), keys.end()};
    }

    testing_support::ProfileWorld pw;
    BattleManager* hub = nullptr;
};

TEST_F(StaticBattleSkillTest, MainPoolHoldsTheSkillsOfTheAreasReached) {
    struct Case {
        const char* name;
        std::set<int> areas;
        std::set<int> pool;
    };
    // The skills that need no area: 1 + 21 + 3 + 6 + 4 + 2 = 37 ids, the size checked at the end
    // for a player with no area. Areas 1 and 2 together add 41 to 43, and area 5 adds 49 and 58.
    const std::set<int> always = Join({{1}, Range(3, 23), {25, 26, 28}, Range(31, 36), Range(54, 57), {59, 60}});
    const Case cases[] = {
        {"every area", Range(0, 14), Join({{1}, Range(3, 23), {25, 26, 28}, Range(31, 43), Range(45, 60)})},
        {"no area", {}, always},
        {"areas 1 and 2", {1, 2}, Join({always, {41, 42, 43}})},
        {"area 5 alone", {5}, Join({always, {49, 58}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas(c.areas);
        StaticBattleSkill::MakeFakeSkillList();
        EXPECT_EQ(PoolIds(), c.pool);
    }
    // Comparing sets would not notice an id entered twice, so the sizes are checked too. With
    // every area it is 1 + 21 + 3 + 13 + 16 = 54.
    Areas(Range(0, 14));
    StaticBattleSkill::MakeFakeSkillList();
    EXPECT_EQ(StaticBattleSkill::Pool().size(), 54u);
    Areas({});
    StaticBattleSkill::MakeFakeSkillList();
    EXPECT_EQ(StaticBattleSkill::Pool().size(), 37u);
}

TEST_F(StaticBattleSkillTest, SpecialModesUseTheirFixedListsInOrder) {
    Areas(Range(0, 14));
    Mode(MultiPlayMode::TimeAttack);
    StaticBattleSkill::MakeFakeSkillList();
    EXPECT_EQ(StaticBattleSkill::Pool().keys(), Ids(StaticBattleSkill::ForTimerAttackSkill()));
    EXPECT_EQ(StaticBattleSkill::Pool().size(), 33u);
    EXPECT_FALSE(StaticBattleSkill::Pool().contains(static_cast<int>(MST::HP_UP)));
    EXPECT_FALSE(StaticBattleSkill::Pool().contains(static_cast<int>(MST::Multishot)));

    // The timed list was built with every area open and this one is built with none, so area
    // unlocks would show as missing skills here.
    Areas({});
    Mode(MultiPlayMode::FishGame);
    StaticBattleSkill::MakeFakeSkillList();
    EXPECT_EQ(StaticBattleSkill::Pool().keys(), Ids(StaticBattleSkill::ForFishGameSkill()));
    EXPECT_EQ(StaticBattleSkill::Pool().size(), 38u);
    EXPECT_TRUE(StaticBattleSkill::Pool().contains(static_cast<int>(MST::RageMiss))) << "area unlocks do not apply";
    const std::vector<MST> fish = StaticBattleSkill::ForFishGameSkill();
    const std::vector<MST> timed = StaticBattleSkill::ForTimerAttackSkill();
    // The key comparisons above take both sides from the same list functions and would pass if a
    // list were reordered. These fixed positions pin the order itself.
    EXPECT_EQ(timed[2], MST::PiercingShot);
    EXPECT_EQ(timed[6], MST::Bolt);
    EXPECT_EQ(timed.back(), MST::JumpAttack);
    EXPECT_EQ(fish[2], MST::DiagonalArrows);
    EXPECT_EQ(fish[5], MST::DeathBomb);
    EXPECT_EQ(fish[28], MST::JumpAttack);
    EXPECT_EQ(fish[29], MST::Defend);
    EXPECT_EQ(fish.back(), MST::RageHeart);
}

TEST_F(StaticBattleSkillTest, EntriesCarryThePoolValuesAndTheirCopyLimits) {
    Areas(Range(0, 14));
    StaticBattleSkill::MakeFakeSkillList();
    // Plain stat boosts can be taken 99 times, arrow patterns three times, and one-off skills such
    // as Bolt once.
    const std::pair<MST, int> limits[] = {
        {MST::HP_UP, 99},      {MST::StrongHeart, 99}, {MST::ATK_UP_BIG, 99},   {MST::Attack_Speed_Up_Big, 99},
        {MST::PowerRangeUp, 2}, {MST::Multishot, 3},    {MST::SideArrows, 3},    {MST::FrontArrow, 3},
        {MST::RearArrow, 3},   {MST::DiagonalArrows, 3}, {MST::SwordWind, 3},    {MST::Bolt, 1},
        {MST::Defend, 1},
    };
    for (auto [skill, limit] : limits) EXPECT_EQ(Entry(skill).maxLevel, limit) << static_cast<int>(skill);
    for (const BattleSkill& entry : StaticBattleSkill::Pool().entries()) {
        EXPECT_EQ(entry.Id, static_cast<int>(entry.mainSkillType));
        EXPECT_FLOAT_EQ(entry.mainEffectValue, 1);
        EXPECT_FLOAT_EQ(entry.MinHp, 100);
        EXPECT_EQ(entry.time, 999);
        EXPECT_FALSE(entry.isRun);
    }
}

TEST_F(StaticBattleSkillTest, NewPlayersGetTheBeginnerRatesAndNoRuneBonus) {
    // The runes are set before the build, since the rates are worked out then. If the bonus did
    // apply, HP_UP would read 1.3 instead of 1.
    SetRune(RuneAffectType::SkillChance_Multishot, 0.3f);
    SetRune(RuneAffectType::SkillChance_HP_UP, 0.3f);
    // A player with no area and one with area 1 alone both count as new.
    for (const std::set<int>& areas : {std::set<int>{}, std::set<int>{1}}) {
        SCOPED_TRACE(areas.size());
        Areas(areas);
        StaticBattleSkill::MakeFakeSkillList();
        for (MST favoured : {MST::Multishot, MST::Ricochet, MST::Bolt, MST::MeleeBolt}) {
            EXPECT_EQ(Entry(favoured).DrawRare, 1);
            EXPECT_FLOAT_EQ(Entry(favoured).DrawFactor, 10);
        }
        EXPECT_EQ(Entry(MST::HP_UP).DrawRare, 5);
        EXPECT_FLOAT_EQ(Entry(MST::HP_UP).DrawFactor, 1);
    }
}

TEST_F(StaticBattleSkillTest, EachRuneChanceRaisesItsOwnSkill) {
    // every kind gets a value of its own, so a skill reading its neighbour's kind shows
    for (int kind = 70; kind <= 122; ++kind) SetRune(static_cast<RuneAffectType>(kind), (kind - 69) / 1000.0f);
    // Kind 70 was given 0.001 and kind 122 was given 0.053, steps far wider than the float
    // tolerance. All areas are open so that the beginner rates, which ignore runes, do not apply.
    Areas(Range(0, 14));
    StaticBattleSkill::MakeFakeSkillList();
    const std::pair<MST, RuneAffectType> cases[] = {
        {MST::HP_UP, RuneAffectType::SkillChance_HP_UP},
        {MST::ATK_UP_BIG, RuneAffectType::SkillChance_ATK_UP_BIG},
        {MST::Multishot, RuneAffectType::SkillChance_Multishot},
        {MST::CritMaster_BIG, RuneAffectType::SkillChance_CritMaster_BIG},
        {MST::Headshot, RuneAffectType::SkillChance_Headshot},
        {MST::Attack_Speed_Up_Big, RuneAffectType::SkillChance_Attack_Speed_Up_Big},
        {MST::NoGetHitGoNextRound_Hp, RuneAffectType::SkillChance_NoGetHitGoNextRound_Hp},
        {MST::RunSpeed_Big, RuneAffectType::SkillChance_RunSpeed_Big},
        {MST::Defend, RuneAffectType::SkillChance_Defend},
    };
    for (auto [skill, kind] : cases) {
        SCOPED_TRACE(static_cast<int>(skill));
        EXPECT_EQ(Entry(skill).DrawRare, 5);
        EXPECT_FLOAT_EQ(Entry(skill).DrawFactor, 1 + RuneHelper::GetRuneAffectValue(kind));
    }
    EXPECT_FLOAT_EQ(Entry(MST::RunSpeed_Small).DrawFactor, 1) << "no rune names it";
}

TEST_F(StaticBattleSkillTest, RebuildingGivesTheSamePool) {
    Areas({1, 2, 3});
    SetRune(RuneAffectType::SkillChance_Bolt, 0.5f);
    StaticBattleSkill::MakeFakeSkillList();
    // This has to be a copy. A reference would point at the pool being rebuilt, and the comparison
    // would then be of the second build with itself.
    const std::vector<BattleSkill> first = StaticBattleSkill::Pool().entries();
    StaticBattleSkill::MakeFakeSkillList();
    const std::vector<BattleSkill>& second = StaticBattleSkill::Pool().entries();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Id, second[i].Id);
        EXPECT_EQ(first[i].maxLevel, second[i].maxLevel);
        EXPECT_EQ(first[i].DrawRare, second[i].DrawRare);
        EXPECT_FLOAT_EQ(first[i].DrawFactor, second[i].DrawFactor);
    }
}

// HP_UP is not in the timed list, so both setters get a skill without an entry. They must neither
// add one nor fail, and the size stays at 33.
TEST_F(StaticBattleSkillTest, SettersSkipSkillsNotInThePool) {
    Mode(MultiPlayMode::TimeAttack);
    StaticBattleSkill::MakeFakeSkillList();
    StaticBattleSkill::SetSkillDrawRate(MST::HP_UP, 3, 7);
    StaticBattleSkill::SetSkillMaxLevel(MST::HP_UP, 5);
    EXPECT_FALSE(StaticBattleSkill::Pool().contains(static_cast<int>(MST::HP_UP)));
    EXPECT_EQ(StaticBattleSkill::Pool().size(), 33u);
}

// Most of these ids sit right at the edge of a gap: 60 is a member and 61 is not, 80 is not and 81
// is, and 89 is a hole between 88 and 90.
TEST(MainSkillType, MembershipHasTheGapsNoSkillUses) {
    for (int id : {61, 70, 80, 89, 97, 98, 99, -1}) EXPECT_FALSE(IsMainSkillType(id)) << id;
    for (int id : {0, 1, 60, 81, 88, 90, 96}) EXPECT_TRUE(IsMainSkillType(id)) << id;
}

}  // namespace
