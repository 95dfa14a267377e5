/*
 * Checks the battle pass tiers and the achievement counters, which both read the profile's
 * userAchievementMap. Season kills are the progress of the Campaign_Normal record, and a tier is
 * the position of the last kill requirement they reach. Counters change through AddAchievement,
 * which adds and then calls the badge hook, or SetAchievement, which stores a value without
 * calling it. ProfileChecker::checkAchievement makes the missing records, so the tests also hold
 * the kinds and that repair together.
 */
#include "data/progress/ProgressServices.h"

#include <gtest/gtest.h>

#include "data/profile/ProfileChecker.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Replaces the whole record, with its key as id as well, so a test does not depend on kills the
// world started with.
void SetSeasonKills(UserProfile& profile, double kills) {
    const int key = static_cast<int>(QV_AchievementType::Campaign_Normal);
    profile.userAchievementMap.insert_or_assign(key, UserSetting(key, 0, kills));
}

// Returns -1 for a missing record, which keeps it apart from a record whose progress is 0.
double Progress(const UserProfile& profile, QV_AchievementType type) {
    const auto found = profile.userAchievementMap.find(static_cast<int>(type));
    return found == profile.userAchievementMap.end() ? -1.0 : found->second.getDoubleValue();
}

TEST(QVBattlePass, TheKillListHasTwentySixRisingTiersFromNone) {
    const std::vector<int>& kills = QV_BattlePass::GetKillRequire();
    // The leading 0 makes a position in this list equal to the tier number, so tier 1 starts at 50
    // kills and the last tier is 25.
    const std::vector<int> expected = {0,    50,   100,  150,  200,  300,  400,  500,  600,
                                       700,  800,  1000, 1200, 1400, 1600, 1800, 2000, 2400,
                                       2800, 3200, 3600, 4000, 4500, 5000, 6000, 7000};
    EXPECT_EQ(kills, expected);
}

TEST(QVBattlePass, TierKillsAndRequirementsFollowTheSeasonsKills) {
    struct Case {
        const char* name;
        double kills;
        int kill;
        int tier;
        int reqNow;   // GetTierReq(0)
        int reqNext;  // GetTierReq(1)
        int reqBack;  // GetTierReq(-1)
    };
    // Kills are cut to a whole number, so 49.9 counts as 49 and misses the first tier. With 1100
    // kills the last requirement reached is 1000, at position 11; its neighbours are 800 and 1200.
    // Offsets past either end stay on the first or last entry.
    const Case cases[] = {
        {"no kills yet", 0, 0, 0, 0, 50, 0},
        {"one short of the first tier", 49.9, 49, 0, 0, 50, 0},
        {"exactly the first tier", 50, 50, 1, 50, 100, 0},
        {"between 1000 and 1200", 1100, 1100, 11, 1000, 1200, 800},
        {"the last tier's next is itself", 7000, 7000, 25, 7000, 7000, 6000},
        {"far past the last tier", 123456, 123456, 25, 7000, 7000, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld pw;
        SetSeasonKills(*pw.profile, c.kills);
        EXPECT_EQ(QV_BattlePass::GetCureentKill(), c.kill);
        EXPECT_EQ(QV_BattlePass::GetCurrentTier(), c.tier);
        EXPECT_EQ(QV_BattlePass::GetTierReq(0), c.reqNow);
        EXPECT_EQ(QV_BattlePass::GetTierReq(1), c.reqNext);
        EXPECT_EQ(QV_BattlePass::GetTierReq(-1), c.reqBack);
    }
}

TEST(QVBattlePass, AnOffsetBeforeTheFirstTierAsksForNoneAndNoProfileReadsAsNoKills) {
    {
        ProfileWorld pw;
        SetSeasonKills(*pw.profile, 150);  // tier 3
        EXPECT_EQ(QV_BattlePass::GetTierReq(-3), 0);
        // Tier 3 with an offset of -4 would be position -1, which must be held at 0 and not used
        // as an index.
        EXPECT_EQ(QV_BattlePass::GetTierReq(-4), 0);
        EXPECT_EQ(QV_BattlePass::GetTierReq(-100), 0);
    }
    // The block above has closed the world with a profile, so this one runs without any and reads
    // as tier 0, whose next requirement is 50.
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_BattlePass::GetCureentKill(), 0);
    EXPECT_EQ(QV_BattlePass::GetCurrentTier(), 0);
    EXPECT_EQ(QV_BattlePass::GetTierReq(1), 50);
}

TEST(QVAchievementPage, TheRunCountersAddUpFromAMissingRecord) {
    const QV_AchievementType types[] = {QV_AchievementType::TotalStagePass, QV_AchievementType::CollectRune_Common};
    for (QV_AchievementType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        ProfileWorld pw;
        // Without a record the first call has to make one; the second must add to it, giving 14 +
        // 1 = 15.
        pw.profile->userAchievementMap.erase(static_cast<int>(type));
        QV_AchievementPage::AddAchievement(type, 14);
        QV_AchievementPage::AddAchievement(type, 1);
        EXPECT_EQ(Progress(*pw.profile, type), 15.0);
    }
}

TEST(QVAchievementPage, TheNewKindsTakeKeysThatTheProfileRepairKeepsAndNoOtherKindUses) {
    ProfileWorld pw;
    // Starts from an empty map, so the records found below can only come from the repair.
    pw.profile->userAchievementMap.clear();
    ProfileChecker::checkAchievement();
    const QV_AchievementType added[] = {QV_AchievementType::TotalStagePass, QV_AchievementType::StageLv,
                                        QV_AchievementType::CollectRune_Common};
    const QV_AchievementType named[] = {QV_AchievementType::PassiveLv,      QV_AchievementType::EquipAmount,
                                        QV_AchievementType::CampaignAmount, QV_AchievementType::WatchAdsAmount,
                                        QV_AchievementType::Campaign_Normal, QV_AchievementType::Campaign_VIP,
                                        QV_AchievementType::Daily_Login};
    for (QV_AchievementType type : added) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(Progress(*pw.profile, type), 0.0) << "the repair makes its record";
        // Two enumerators may share a value in C++ without an error, and here that would make two
        // counters write to the same record.
        for (QV_AchievementType other : named) EXPECT_NE(static_cast<int>(type), static_cast<int>(other));
    }
}

TEST(QVAchievementPage, StageLevelIsTheSumOfTheNormalAreasReachedWhateverTheValue) {
    struct Case {
        const char* name;
        std::map<int, int> normal;
        std::map<int, int> dark;
        int value;
        double expected;
    };
    // The passed value is ignored for this kind: 77 with no area gives 0. The third row is 40 + 40
    // + 7 = 87, with the dark area's 20 left out.
    const Case cases[] = {
        {"no area yet", {}, {}, 77, 0},
        {"one area", {{1, 14}}, {}, 0, 14},
        {"three areas, dark ones left out", {{1, 40}, {2, 40}, {3, 7}}, {{1, 20}}, 5, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld pw;
        pw.profile->userMissionData = c.normal;
        pw.profile->userDarkMissionData = c.dark;
        QV_AchievementPage::SetAchievement(QV_AchievementType::StageLv, c.value);
        EXPECT_EQ(Progress(*pw.profile, QV_AchievementType::StageLv), c.expected);
    }
}

TEST(QVAchievementPage, OtherKindsTakeTheValueAsItIs) {
    ProfileWorld pw;
    // The area that would give a stage level of 40 is there on purpose, to show that it does not
    // leak into another kind.
    pw.profile->userMissionData = {{1, 40}};
    QV_AchievementPage::SetAchievement(QV_AchievementType::TotalStagePass, 9);
    EXPECT_EQ(Progress(*pw.profile, QV_AchievementType::TotalStagePass), 9.0);
}

// Only adding to a counter refreshes the badge; setting one or a missing hook does not.
TEST(QVAchievementPage, AddingToACounterRefreshesTheBadgeThroughTheHook) {
    ProfileWorld pw;
    int refreshes = 0;
    double seen = -1;
    // The hook is a static member and this lambda refers to local variables, so it must be cleared
    // before the test ends; the line that tests a missing hook does that.
    QV_AchievementPage::badgeRefresh = [&] {
        ++refreshes;
        // Reading the progress inside the hook shows that the new value is stored before the hook
        // runs.
        seen = QV_AchievementPage::Progress(QV_AchievementType::KillEnemyAmount);
    };
    QV_AchievementPage::AddAchievement(QV_AchievementType::KillEnemyAmount, 3);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(seen, 3.0);  // the badge sees the new progress
    QV_AchievementPage::SetAchievement(QV_AchievementType::KillEnemyAmount, 8);
    EXPECT_EQ(refreshes, 1);
    QV_AchievementPage::badgeRefresh = nullptr;
    QV_AchievementPage::AddAchievement(QV_AchievementType::KillEnemyAmount, 1);
    // 3 was replaced by 8, and the last call added 1 with no hook set, so counting does not depend
    // on the hook.
    EXPECT_EQ(Progress(*pw.profile, QV_AchievementType::KillEnemyAmount), 9.0);
}

// No counter has a target, so however far it has gone nothing can be claimed.
TEST(QVAchievementPage, TheCountersAreTheRepairedKindsAndNoneIsClaimable) {
    ProfileWorld pw;
    ProfileChecker::checkAchievement();
    const std::vector<QV_AchievementType>& kinds = QV_AchievementPage::Counters();
    ASSERT_EQ(kinds.size(), 15u);
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        // The kinds are numbered from 1 to 15 without a gap and listed in that order. A new kind
        // has to appear in this list and in the repair alike.
        EXPECT_EQ(static_cast<int>(kinds[i]), static_cast<int>(i) + 1);
        EXPECT_TRUE(pw.profile->userAchievementMap.contains(static_cast<int>(kinds[i])));
        // Far more than a counter would normally reach, so a target added to one of the kinds
        // would most likely show up in the final check.
        QV_AchievementPage::AddAchievement(kinds[i], 100000);
    }
    EXPECT_FALSE(QV_AchievementPage::HaveCaution());
}

}  // namespace
