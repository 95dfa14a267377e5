/*
 * Starts new days, weeks, seasons and daily-reward rounds for the loaded profile. Each check
 * compares the current time with a stored mark and, when the period is over, calls its reset,
 * which moves the mark and clears what belongs to that period. The checks share isSthNew:
 * CheckAllReset lowers it, any check that resets raises it, and it then decides whether the
 * profile is saved. A reset called directly does not raise the flag. Without a profile the four
 * checks and the resets return at once.
 */
#include "data/profile/QV_DailyReset.h"

#include <iterator>

#include "data/progress/QV_LuckyWalk.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/StaticReset.h"
#include "data/progress/DailyMissionType.h"
#include "data/progress/ProgressServices.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"

bool QV_DailyReset::isSthNew = false;

namespace {

const bool kReset = eng::StaticReset::Add([] { QV_DailyReset::isSthNew = false; });

// DailyReset zeroes just the types listed here, so a new daily mission must be added and the count
// below raised, or its progress carries over to the next day.
constexpr DailyMissionType kDailyMissionTypes[] = {
    DailyMissionType::DailyWatchedAds,   DailyMissionType::DailyBattleTimes, DailyMissionType::GetOfflineReward_1,
    DailyMissionType::GetDailyGift_1,    DailyMissionType::BuyEnergy_1,      DailyMissionType::FuseGear_1,
    DailyMissionType::UpgradeGear_1,     DailyMissionType::UpgradeHero_1,    DailyMissionType::PlayNormalMode_1,
    DailyMissionType::PlayHardMode_1,    DailyMissionType::PlaySpeedRun_1,   DailyMissionType::DrawGreenBox_1,
    DailyMissionType::DrawBlackBox_1,    DailyMissionType::AddMoney_1,       DailyMissionType::GetDailyGem_1,
    DailyMissionType::WatchFilm_1,
};
static_assert(std::size(kDailyMissionTypes) == 16, "every daily counter");

DateTime Mark(QV_CountItem id) { return DateTime::FromTicks(HalvoUtils::GetCountDownValue(id)); }
DateTime Today() { return QV_TimeUtils::GetTimeNow().Date(); }

}  // namespace

void QV_DailyReset::CheckAllReset() {
    isSthNew = false;
    CheckNewDay();
    CheckNewWeek();
    CheckFinshCampaign();
    CheckDailyReward();
    if (isSthNew) SaveDataManager::SaveUserProfile_Locally(true);
}

// The week, season and reward checks are reached from here only once the day has turned, which
// spares frequent callers the full round.
void QV_DailyReset::CheckChangeDay() {
    if (QV_TimeUtils::GetTimeNow() > Mark(QV_CountItem::LastLoginDay).AddDays(1)) CheckAllReset();
}

void QV_DailyReset::CheckNewDay() {
    if (SaveDataManager::GetProfile() == nullptr) return;
    // The mark is a midnight, so the day turns at midnight and not 24 hours after the last login.
    // With a mark of Monday 00:00, a check on Thursday at 09:00 resets once and moves the mark to
    // Thursday 00:00.
    if (QV_TimeUtils::GetTimeNow() > Mark(QV_CountItem::LastLoginDay).AddDays(1)) {
        DailyReset();
        isSthNew = true;
    }
}

void QV_DailyReset::CheckNewWeek() {
    if (SaveDataManager::GetProfile() == nullptr) return;
    // The comparison is strict: exactly seven days after the mark nothing happens yet, and one
    // tick later the week is reset.
    if (QV_TimeUtils::GetTimeNow() > Mark(QV_CountItem::LastWeekOpen).AddDays(7)) {
        WeeklyResetReset();
        isSthNew = true;
    }
}

void QV_DailyReset::CheckFinshCampaign() {
    if (SaveDataManager::GetProfile() == nullptr) return;
    // the season ends at its boundary itself, one tick before the weekly test admits it
    if (QV_TimeUtils::GetTimeNow() >= Mark(QV_CountItem::Campaign_StartDay).AddDays(7)) {
        CampaignReset();
        isSthNew = true;
    }
}

void QV_DailyReset::CheckDailyReward() {
    if (SaveDataManager::GetProfile() == nullptr) return;
    const int64_t span = QV_TimeUtils::GetTimeNow().ticks - Mark(QV_CountItem::DailyLogin_RefreshDay).ticks;
    // The division keeps the fraction, so 13 days and 12 hours give 13.5 and do not reset, while
    // exactly 14 days do.
    if (static_cast<double>(span) / static_cast<double>(kTicksPerDay) >= 14.0) {
        DailyRewardReset();
        isSthNew = true;
    }
}

void QV_DailyReset::DailyReset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    eng::PlayerPrefs::SetInt("CloudSave", 0);
    profile->timeAttackBattleTimes.clear();
    profile->DailyMisisonActivity = 0;
    profile->VideoGetShardTimes = 0;
    profile->unlimitedTimes = 0;
    profile->ChristmasAdsCount = 0;
    profile->FishGameCount = 0;
    // The counts are zeroed in place, so the areas stay listed in both raid maps, unlike
    // timeAttackBattleTimes, which loses its keys.
    for (auto& [area, times] : profile->darkMissionRaid) times = 0;
    for (auto& [area, times] : profile->missionRaid) times = 0;
    for (DailyMissionType type : kDailyMissionTypes) {
        // Also creates entries that are missing, so every listed type is present after a reset.
        profile->DailyMission.insert_or_assign(static_cast<int>(type), UserSetting(0, 0, 0.0));
    }
    for (int box = 0; box < 4; ++box) profile->dailyMissionActivityRewardBox[box] = 0;
    profile->luckyWalkDrawTimes = 0;
    // Moving the mark is what stops the next check on the same day from clearing the counters
    // again.
    HalvoUtils::SetCountDownValue(QV_CountItem::LastLoginDay, Today().ticks);
    for (QV_CountItem id : {QV_CountItem::InGame_WheelAdv, QV_CountItem::Energy_AdvRecover, QV_CountItem::AdsSmallCoin,
                            QV_CountItem::Pack_Daily_Advance, QV_CountItem::Pack_Daily_Free,
                            QV_CountItem::Pack_Daily_Growth, QV_CountItem::DailyLogin_IsTaken,
                            QV_CountItem::Daily_Rewind_Time, QV_CountItem::DailyLoginReward_RefreshWatchAds,
                            QV_CountItem::CHOS_Daily_GemsAdsTime}) {
        HalvoUtils::SetCountDownValue(id, 0);
    }
    profile->veskoBuyedDaily = false;
    // hints shown once a day become showable again
    profile->saveHint.clear();
}

void QV_DailyReset::WeeklyResetReset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    // Marking the week's own boundary instead of today keeps weeks aligned: a player who returns
    // on a Wednesday still gets the next reset after the following Monday begins.
    HalvoUtils::SetCountDownValue(QV_CountItem::LastWeekOpen, QV_BattlePass::GetLastMondayTick());
    for (QV_CountItem id :
         {QV_CountItem::Pack_Weekly_Boost, QV_CountItem::Pack_Weekly_Upgrade, QV_CountItem::Pack_Weekly_Enhance}) {
        HalvoUtils::SetCountDownValue(id, 0);
    }
    profile->veskoBuyedWeekly = false;
    QV_LuckyWalk::Reset();
}

void QV_DailyReset::CampaignReset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    HalvoUtils::SetCountDownValue(QV_CountItem::Campaign_StartDay, QV_BattlePass::GetLastMondayTick());
    // the ending season's tier counts before its progress is cleared
    QV_AchievementPage::AddAchievement(QV_AchievementType::CampaignAmount, QV_BattlePass::GetCurrentTier());
    const int normal = static_cast<int>(QV_AchievementType::Campaign_Normal);
    profile->userAchievementMap.insert_or_assign(normal, UserSetting(normal, 0, 0.0));
    const int vip = static_cast<int>(QV_AchievementType::Campaign_VIP);
    // Unlike the normal entry, which is replaced whole, an existing VIP entry keeps its other
    // values and only its int value returns to 0; a missing one is created.
    profile->userAchievementMap.try_emplace(vip, UserSetting(vip, 0, 0.0)).first->second.setIntValue(0);
}

void QV_DailyReset::DailyRewardReset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    // The new round counts from today, not from a multiple of 14 days: a player who returns on day
    // 20 gets the next reset on day 34.
    HalvoUtils::SetCountDownValue(QV_CountItem::DailyLogin_RefreshDay, Today().ticks);
    const int login = static_cast<int>(QV_AchievementType::Daily_Login);
    profile->userAchievementMap.insert_or_assign(login, UserSetting(login, 0, 0.0));
}
