#include "data/progress/ProgressServices.h"

#include <algorithm>

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"

namespace {

const std::vector<int> kTierThresholds = {0,    50,   100,  150,  200,  300,  400,  500,  600,
                                          700,  800,  1000, 1200, 1400, 1600, 1800, 2000, 2400,
                                          2800, 3200, 3600, 4000, 4500, 5000, 6000, 7000};
constexpr int kDailyLoginDays = 14;

// The double progress of the season's kill counter, 0 without a profile or a record.
double SeasonKills() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return 0.0;
    const auto entry = profile->userAchievementMap.find(static_cast<int>(QV_AchievementType::Campaign_Normal));
    return entry == profile->userAchievementMap.end() ? 0.0 : entry->second.getDoubleValue();
}

}  // namespace

int64_t QV_BattlePass::GetLastMondayTick() {
    const DateTime today = QV_TimeUtils::GetTimeNow().Date();
    const int sinceMonday = (static_cast<int>(today.dayOfWeek()) + 6) % 7;
    return today.AddDays(-sinceMonday).ticks;
}

const std::vector<int>& QV_BattlePass::GetKillRequire() { return kTierThresholds; }

int QV_BattlePass::GetCureentKill() { return static_cast<int>(SeasonKills()); }

int QV_BattlePass::GetTierReq(int offset) {
    const int index = std::min(GetCurrentTier() + offset, static_cast<int>(kTierThresholds.size()) - 1);
    return index < 0 ? 0 : kTierThresholds[static_cast<size_t>(index)];
}

int QV_BattlePass::GetCurrentTier() {
    if (SaveDataManager::GetProfile() == nullptr) return 0;
    const double progress = SeasonKills();
    int reached = 0;
    for (int threshold : kTierThresholds) reached += progress >= threshold ? 1 : 0;
    return reached > 0 ? reached - 1 : 0;
}

void QV_AchievementPage::AddAchievement(QV_AchievementType _aat, int _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    const int key = static_cast<int>(_aat);
    auto [entry, added] = profile->userAchievementMap.try_emplace(key, UserSetting(key, 0, 0.0));
    entry->second.setDoubleValue(entry->second.getDoubleValue() + _value);
}

void QV_AchievementPage::SetAchievement(QV_AchievementType _aat, int _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    double progress = _value;
    if (_aat == QV_AchievementType::PassiveLv) {
        progress = 0;
        for (const auto& [id, level] : profile->userPassiveAbilityMap) progress += level;
    } else if (_aat == QV_AchievementType::StageLv) {
        progress = 0;
        for (const auto& [area, stage] : profile->userMissionData) progress += stage;
    }
    const int key = static_cast<int>(_aat);
    auto [entry, added] = profile->userAchievementMap.try_emplace(key, UserSetting(key, 0, 0.0));
    entry->second.setDoubleValue(progress);
}

bool QV_PopupDailyReward::CheckDailyTaken(int day) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr || day < 0 || day >= kDailyLoginDays) return false;
    const auto entry = profile->userAchievementMap.find(static_cast<int>(QV_AchievementType::Daily_Login));
    if (entry == profile->userAchievementMap.end()) return false;
    const unsigned bits = static_cast<unsigned>(entry->second.getIntValue());
    return (bits >> (kDailyLoginDays - 1 - day) & 1u) != 0;
}

void QV_DailyMission::AddMissionProgress(DailyMissionType _type, int _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    const int key = static_cast<int>(_type);
    auto [entry, added] = profile->DailyMission.try_emplace(key, UserSetting(key, 0, 0.0));
    entry->second.setIntValue(entry->second.getIntValue() + _value);
    SaveDataManager::SaveUserProfile_Locally(false);
}
