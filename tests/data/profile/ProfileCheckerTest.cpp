/*
 * Damages a profile in one place, runs the repair and checks that this place is mended while sound
 * data next to it stays. The tests share a ProfileWorld whose clock is set to kNow, so expected
 * marks can be written as exact dates. Several run CheckProfile first to get a complete profile,
 * damage that, and run it again; others call checkCounter and checkGameTime alone, in that order,
 * to look at the time marks only.
 */
#include "data/profile/ProfileChecker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/content/RuneData.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/CurrentHero.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SimNames.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Noon in the middle of a week keeps the three boundaries apart: now, today's midnight and the
// last Monday, 3 March, are different values, so a mark set to the wrong one is noticed.
const DateTime kNow = DateTime::FromDate(2025, 3, 5, 12, 0, 0);  // a Wednesday

class ProfileCheckerTest : public ::testing::Test {
protected:
    UserProfile& p() { return *pw_.profile; }
    UserWarrior& hero() { return *CurrentHero::Record(); }
    ProfileWorld pw_{kNow};
};

TEST_F(ProfileCheckerTest, MissingCountersGetTheirStartValuesAndExistingOnesStay) {
    p().userCountDown = {{1, -1}, {10003, 77}};
    ProfileChecker::CheckProfile();
    EXPECT_EQ(p().userCountDown.at(10003), 77);
    EXPECT_EQ(p().userCountDown.at(10001), kNow.ticks);
    EXPECT_EQ(p().userCountDown.at(11000), kNow.Date().ticks);
    EXPECT_EQ(p().userCountDown.at(11001), DateTime::FromDate(2025, 3, 3).ticks);
    EXPECT_EQ(p().userCountDown.at(13001), DateTime::FromDate(2025, 3, 3).ticks);
    EXPECT_EQ(p().userCountDown.at(18000), kNow.ticks);
    EXPECT_EQ(p().userCountDown.at(17011), 0);
    // The kept 10003 is itself one of the 54, so it adds nothing to the count: 1 + 54 = 55.
    EXPECT_EQ(p().userCountDown.size(), 55u);  // id 1 and the 54 ids of the repair
}

struct MarkCase {
    const char* name;
    int id;
    DateTime stored;
    DateTime repaired;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class FutureMarks : public ProfileCheckerTest, public ::testing::WithParamInterface<MarkCase> {};

// checkCounter fills in the marks first, then one is overwritten and repaired. Marks in the past
// stay, and those ahead fall back to the boundary of their own period. Id 10001 may lie ahead, but
// by 7 days at most: 10 days become 7, and 3 days stay.
TEST_P(FutureMarks, ArePulledBackToThePresentBoundary) {
    ProfileChecker::checkCounter();
    p().userCountDown[GetParam().id] = GetParam().stored.ticks;
    ProfileChecker::checkGameTime();
    EXPECT_EQ(p().userCountDown.at(GetParam().id), GetParam().repaired.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileChecker, FutureMarks,
    ::testing::ValuesIn(std::vector<MarkCase>{
        {"DayMarkTomorrowBecomesToday", 11000, kNow.Date().AddDays(1), kNow.Date()},
        {"DayMarkYesterdayStays", 11000, kNow.Date().AddDays(-1), kNow.Date().AddDays(-1)},
        {"GreenBoxTenDaysAheadBecomesAWeek", 10001, kNow.AddDays(10), kNow.AddDays(7)},
        {"GreenBoxThreeDaysAheadStays", 10001, kNow.AddDays(3), kNow.AddDays(3)},
        {"WeekMarkAheadBecomesLastMonday", 11001, kNow.AddDays(20), DateTime::FromDate(2025, 3, 3)},
        {"OfflineStampAheadBecomesNow", 12000, kNow.AddSeconds(5), kNow},
        {"RewardCycleAheadBecomesToday", 16002, kNow.AddDays(2), kNow.Date()},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileCheckerTest, RewardCycleAheadStepsBackByTheDaysTaken) {
    ProfileChecker::CheckProfile();
    p().userAchievementMap[1101].setIntValue(0b11100000000000);  // days 0..2 taken
    p().userCountDown[16002] = kNow.AddDays(4).ticks;
    ProfileChecker::checkGameTime();
    // Three days are taken, so today has to be the third day of the cycle, day 2, and the start
    // moves to two days ago, 3 March. Putting the start at today would make the cycle begin again
    // with its first days already taken.
    EXPECT_EQ(p().userCountDown.at(16002), kNow.Date().AddDays(-2).ticks);
}

TEST_F(ProfileCheckerTest, StartingHeroIsOwnedAndInUse) {
    p().userHeroMap.clear();
    // With the map emptied, the repair has to build both entries: 15001 comes back at level 1 and
    // equipped, while 15002 is only listed, at level 0.
    ProfileChecker::CheckProfile();
    ASSERT_TRUE(p().userHeroMap.contains(15001));
    EXPECT_EQ(p().userHeroMap.at(15001)->itemMainLevel, 1);
    EXPECT_EQ(hero().warriorEquipSlot.at(static_cast<EquipmentType>(100)), 15001);
    ASSERT_TRUE(p().userHeroMap.contains(15002));
    EXPECT_EQ(p().userHeroMap.at(15002)->itemMainLevel, 0);
    EXPECT_EQ(p().userHeroMap.at(15002)->bagId, 15002);
    EXPECT_EQ(hero().warriorEquipSlot.at(static_cast<EquipmentType>(1)), -5);
    EXPECT_EQ(p().mySkin.at(15001)._list, std::vector<int>{0});
}

TEST_F(ProfileCheckerTest, DarkModeOpensAtFiveAreas) {
    p().userMissionData = {{1, 40}, {2, 40}, {3, 40}, {4, 3}};
    ProfileChecker::CheckProfile();
    EXPECT_TRUE(p().userDarkMissionData.empty());
    // The fifth area counts by being present, even with a progress of 0. The raid entries follow a
    // different rule: areas 1 to 3 stand at 40 and get one, while area 4 at 3 and area 5 at 0 do
    // not.
    p().userMissionData[5] = 0;
    ProfileChecker::CheckProfile();
    EXPECT_EQ(p().userDarkMissionData, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(p().stageDarkReward, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(p().missionRaid, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(ProfileCheckerTest, ProgressIsClampedToItsOwnTable) {
    p().userMissionData = {{1, 12}};
    p().stageDarkReward = {{2, 99}};
    ProfileChecker::CheckProfile();
    EXPECT_EQ(p().stageDarkReward.at(2), 40);
    EXPECT_EQ(p().userMissionData.at(1), 12);
}

TEST_F(ProfileCheckerTest, AreaMissingFromTheTablesIsLoggedAndTheRepairGoesOn) {
    p().userMissionData = {{1, 50}, {555, 7}};
    // The missing name is there to be repaired by a step that runs after the area check, which
    // shows that the unknown area did not end the run.
    p().playerName.reset();
    ProfileChecker::CheckProfile();
    EXPECT_TRUE(pw_.tw.log().Contains("area 555", eng::LogLevel::Error));
    EXPECT_EQ(p().userMissionData.at(555), 7);
    EXPECT_EQ(p().userMissionData.at(1), 40);
    EXPECT_TRUE(p().playerName.has_value());  // later steps still ran
}

TEST_F(ProfileCheckerTest, SeenMarksOfOwnedGearStayAndOthersGo) {
    ProfileChecker::CheckProfile();
    // an owned piece is a catalogue piece: gear the catalogue lacks is left out on load
    hero().warriorGearSlot[3] = StaticWeaponData::CloneItem(11001, 0, RarityType::NoRank);
    ASSERT_TRUE(hero().warriorGearSlot[3]);
    // Slots 8 and 9 hold no gear, so their marks go. The double 3 shows that marks are filtered
    // one by one and repeats are not merged.
    p().saveClickedBagId = {3, 8, 3, 9};
    ProfileChecker::CheckProfile();
    EXPECT_EQ(p().saveClickedBagId, (std::vector<int>{3, 3}));
}

TEST_F(ProfileCheckerTest, RuneRarityAboveHeroicOneIsCapped) {
    p().RuneBag.emplace(1, RuneData(1, RarityType::Heroic_3));
    p().RuneBag.emplace(2, RuneData(2, RarityType::Legendary));
    ProfileChecker::CheckProfile();
    EXPECT_EQ(p().RuneBag.at(1).Rarity, RarityType::Heroic_1);
    EXPECT_EQ(p().RuneBag.at(2).Rarity, RarityType::Legendary);
}

TEST_F(ProfileCheckerTest, EmptyNameBecomesTwoListedWords) {
    p().playerName = "";
    ProfileChecker::CheckProfile();
    std::istringstream words(*p().playerName);
    std::string first, second, rest;
    words >> first >> second >> rest;
    EXPECT_TRUE(rest.empty());
    EXPECT_NE(std::find(std::begin(kSimNameOneWords), std::end(kSimNameOneWords), first), std::end(kSimNameOneWords));
    EXPECT_NE(std::find(std::begin(kSimNameTwoWords), std::end(kSimNameTwoWords), second), std::end(kSimNameTwoWords));
    // Reading words from a stream skips any run of spaces, so this comparison is what pins the
    // single space and the absence of others.
    EXPECT_EQ(*p().playerName, first + " " + second);
}

TEST_F(ProfileCheckerTest, EmptyAndNullItemsAreDroppedAndPetPiecesAdded) {
    ProfileChecker::CheckProfile();
    hero().warriorItemSlot[42] = nullptr;
    hero().warriorItemSlot[43] = std::make_shared<GameItem>();  // item id 0
    ProfileChecker::CheckProfile();
    EXPECT_FALSE(hero().warriorItemSlot.contains(42));
    EXPECT_FALSE(hero().warriorItemSlot.contains(43));
    EXPECT_TRUE(hero().warriorItemSlot.contains(10101));
    EXPECT_EQ(p().myPet.size(), 7u);
    EXPECT_EQ(p().unlimitedTowerSkill.size(), 19u);
    EXPECT_EQ(p().DailyMission.size(), 16u);
    EXPECT_EQ(p().userPassiveAbilityMap.size(), 9u);
    EXPECT_EQ(p().userAchievementMap.size(), 18u);
}

TEST_F(ProfileCheckerTest, SecondRunChangesNothing) {
    p().userMissionData = {{1, 40}, {2, 40}, {3, 40}, {4, 40}, {5, 2}};
    ProfileChecker::CheckProfile();
    // Taken after the first run, which may still change things. A second run must then leave the
    // saved text as it is, so a name drawn at random has to be kept and not drawn again.
    const std::string once = ProfileToJsonText(p());
    ProfileChecker::CheckProfile();
    EXPECT_EQ(ProfileToJsonText(p()), once);
}

}  // namespace
