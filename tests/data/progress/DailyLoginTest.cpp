#include <gtest/gtest.h>

#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "support/ProfileWorld.h"

namespace {

int LoginRecord(UserProfile& profile) {
    const auto it = profile.userAchievementMap.find(static_cast<int>(QV_AchievementType::Daily_Login));
    return it == profile.userAchievementMap.end() ? -1 : it->second.getIntValue();
}

// A day taken is its bit counted from the left of the record's 14 binary digits, the one that
// CheckDailyTaken reads back; a day taken twice, or outside the cycle, changes nothing.
TEST(DailyLoginDays, TakingADaySetsItsOwnBitOnce) {
    struct Case {
        int day;
        bool marked;
        int record;  // after taking it on an empty record; -1: no record made
    };
    const Case cases[] = {{0, true, 1 << 13}, {6, true, 1 << 7}, {13, true, 1}, {-1, false, -1}, {14, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day);
        testing_support::ProfileWorld world;
        ProfileChecker::CheckProfile();
        world.profile->userAchievementMap.erase(static_cast<int>(QV_AchievementType::Daily_Login));
        EXPECT_EQ(QV_PopupDailyReward::TakeDay(c.day), c.marked);
        EXPECT_EQ(LoginRecord(*world.profile), c.record);
        for (int d = 0; d < 14; ++d) EXPECT_EQ(QV_PopupDailyReward::CheckDailyTaken(d), c.marked && d == c.day);
        EXPECT_FALSE(QV_PopupDailyReward::TakeDay(c.day)) << "a second take marks nothing";
        EXPECT_EQ(LoginRecord(*world.profile), c.record);
    }
}

TEST(DailyLoginDays, TakingADayKeepsTheOthersAndTheRecordsId) {
    testing_support::ProfileWorld world;
    ProfileChecker::CheckProfile();
    world.profile->userAchievementMap.erase(static_cast<int>(QV_AchievementType::Daily_Login));
    for (int day : {2, 9, 0}) EXPECT_TRUE(QV_PopupDailyReward::TakeDay(day));
    const UserSetting& record = world.profile->userAchievementMap[static_cast<int>(QV_AchievementType::Daily_Login)];
    EXPECT_EQ(record.getId(), static_cast<int>(QV_AchievementType::Daily_Login));
    EXPECT_EQ(record.getIntValue(), (1 << 13) | (1 << 11) | (1 << 4));
    for (int d = 0; d < 14; ++d) EXPECT_EQ(QV_PopupDailyReward::CheckDailyTaken(d), d == 0 || d == 2 || d == 9);
}

}  // namespace
