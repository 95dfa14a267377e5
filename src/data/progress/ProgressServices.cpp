/*
 * Tracks battle pass, achievement, daily login and daily mission progress in the profile's maps of
 * setting records. In achievement records the double is the progress and the int is a bit mask of
 * claimed rewards. Daily mission records use the int for progress and the id for the number of
 * steps claimed. Mission and box claims follow one path: check, mark as claimed, grant the items,
 * save, refresh the badge. The battle pass and login functions set the mark without paying or
 * saving, so their callers have to do both.
 */
#include "data/progress/ProgressServices.h"

#include <algorithm>

#include "data/content/StaticDailyMission.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"

namespace {

// The index is the tier and the value the kills it needs. The list must stay ascending, and its
// first entry of 0 makes tier 0 reached from the start. Claims are kept as one bit per tier in a
// 32-bit number, so these 26 tiers can grow to 32 at most.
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

const std::vector<QV_AchievementType> kCounters = [] {
    std::vector<QV_AchievementType> kinds;
    // Kinds are taken by number, 1 to 15 inclusive, so one outside that range does not show up in
    // Counters().
    for (int kind = 1; kind <= 15; ++kind) kinds.push_back(static_cast<QV_AchievementType>(kind));
    return kinds;
}();

// The daily mission table, filled on first use when start-up has not filled it yet.
void EnsureDailyTables() {
    if (StaticDailyMission::missionRequire().empty()) StaticDailyMission::Init();
}

// The pointer leads into the profile's own map: it survives insertions of other records but not
// the removal of this one.
const UserSetting* DailyRecord(DailyMissionType type) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return nullptr;
    const auto entry = profile->DailyMission.find(static_cast<int>(type));
    return entry == profile->DailyMission.end() ? nullptr : &entry->second;
}

// Grants copies of the table's items (the table's own stay untouched) and saves at once: the
// claim mark written just before is on disk together with what it paid.
std::vector<GameItemPtr> PayAndSave(const std::vector<ConstGameItemPtr>& items) {
    std::vector<GameItemPtr> copies;
    for (const ConstGameItemPtr& item : items) {
        // Null table entries are dropped, so fewer items may be granted than the table lists.
        if (item != nullptr) copies.push_back(item->Copy());
    }
    std::vector<GameItemPtr> paid = CommonUtil::AddItemWithItemFunctionWithPopup(copies);
    SaveDataManager::SaveUserProfile_Locally(false);
    // The badge is refreshed last so that it sees the claim and the granted items.
    QV_AchievementPage::RefreshBadge();
    return paid;
}

}  // namespace

int64_t QV_BattlePass::GetLastMondayTick() {
    const DateTime today = QV_TimeUtils::GetTimeNow().Date();
    // With Sunday numbered 0, this gives the days since Monday: Monday (1 + 6) % 7 = 0, Wednesday
    // 2, Sunday 6. On a Monday the result is that same day.
    const int sinceMonday = (static_cast<int>(today.dayOfWeek()) + 6) % 7;
    return today.AddDays(-sinceMonday).ticks;
}

const std::vector<int>& QV_BattlePass::GetKillRequire() { return kTierThresholds; }

int QV_BattlePass::GetCureentKill() { return static_cast<int>(SeasonKills()); }

int QV_BattlePass::GetTierReq(int offset) {
    // Past the end the last tier's requirement is returned: tier 24 with offset 5 is cut from 29
    // to 25 and gives 7000. A negative index gives 0.
    const int index = std::min(GetCurrentTier() + offset, static_cast<int>(kTierThresholds.size()) - 1);
    return index < 0 ? 0 : kTierThresholds[static_cast<size_t>(index)];
}

namespace {

// Keeps both vector indexing and the bit shifts below within range.
bool TierInRange(int tier) { return tier >= 0 && tier < static_cast<int>(kTierThresholds.size()); }

bool IsTaken(QV_AchievementType track, int tier) {
    if (!TierInRange(tier)) return false;
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return false;
    const auto entry = profile->userAchievementMap.find(static_cast<int>(track));
    if (entry == profile->userAchievementMap.end()) return false;
    // Bit number tier holds the claim: a stored 5, binary 101, means tiers 0 and 2 are taken. The
    // unsigned cast keeps the shift free of sign extension.
    return (static_cast<uint32_t>(entry->second.getIntValue()) >> tier & 1u) != 0;
}

bool Take(QV_AchievementType track, int tier) {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Both tracks are unlocked by the same kill count, since GetCurrentTier reads the normal
    // track's record whichever track is being claimed.
    if (profile == nullptr || !TierInRange(tier) || tier > QV_BattlePass::GetCurrentTier() || IsTaken(track, tier))
        return false;
    const int id = static_cast<int>(track);
    // try_emplace leaves an existing record as it is, so the kill count kept in its double
    // survives. Claiming tier 2 on a mask of 1 gives 1 | 4 = 5.
    UserSetting& record = profile->userAchievementMap.try_emplace(id, UserSetting(id, 0, 0.0)).first->second;
    record.setIntValue(static_cast<int>(static_cast<uint32_t>(record.getIntValue()) | (1u << tier)));
    return true;
}

}  // namespace

bool QV_BattlePass::IsNormalTaken(int tier) { return IsTaken(QV_AchievementType::Campaign_Normal, tier); }

bool QV_BattlePass::IsVIPTaken(int tier) { return IsTaken(QV_AchievementType::Campaign_VIP, tier); }

bool QV_BattlePass::TakeNormal(int tier) { return Take(QV_AchievementType::Campaign_Normal, tier); }

bool QV_BattlePass::TakeVIP(int tier) {
    // VIP status matters for claiming but not for IsVIPTaken, which still reports earlier claims
    // after the status is gone.
    if (!HalvoUtils::GetIsVip()) return false;
    return Take(QV_AchievementType::Campaign_VIP, tier);
}

int QV_BattlePass::GetCurrentTier() {
    if (SaveDataManager::GetProfile() == nullptr) return 0;
    const double progress = SeasonKills();
    int reached = 0;
    // Counts the thresholds reached: 120 kills pass 0, 50 and 100, which makes 3 and so tier 2.
    // This works because the list is ascending.
    for (int threshold : kTierThresholds) reached += progress >= threshold ? 1 : 0;
    return reached > 0 ? reached - 1 : 0;
}

// Adds to the stored progress and refreshes the badge, but does not save the profile.
void QV_AchievementPage::AddAchievement(QV_AchievementType _aat, int _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    const int key = static_cast<int>(_aat);
    auto [entry, added] = profile->userAchievementMap.try_emplace(key, UserSetting(key, 0, 0.0));
    entry->second.setDoubleValue(entry->second.getDoubleValue() + _value);
    RefreshBadge();
}

const std::vector<QV_AchievementType>& QV_AchievementPage::Counters() { return kCounters; }

double QV_AchievementPage::Progress(QV_AchievementType _aat) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return 0.0;
    const auto entry = profile->userAchievementMap.find(static_cast<int>(_aat));
    return entry == profile->userAchievementMap.end() ? 0.0 : entry->second.getDoubleValue();
}

void QV_AchievementPage::RefreshBadge() {
    if (badgeRefresh) badgeRefresh();
}

// Replaces the progress instead of adding to it, leaving claim bits alone. For PassiveLv and
// StageLv the passed value is ignored and the total is summed from the profile: passive levels 2
// and 3 give 5. Neither the badge nor the save file is updated here.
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
    // Days are stored from the high end: day 0 is bit 13 and day 13 is bit 0, so a stored 8192
    // means just the first day is taken. TakeDay must use the same mapping.
    return (bits >> (kDailyLoginDays - 1 - day) & 1u) != 0;
}

// Checks the range and that the day is still free, not the calendar or whether earlier days were
// taken; the caller decides which day is due.
bool QV_PopupDailyReward::TakeDay(int day) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr || day < 0 || day >= kDailyLoginDays || CheckDailyTaken(day)) return false;
    const int key = static_cast<int>(QV_AchievementType::Daily_Login);
    UserSetting& record = profile->userAchievementMap.try_emplace(key, UserSetting(key, 0, 0.0)).first->second;
    const unsigned bits = static_cast<unsigned>(record.getIntValue()) | 1u << (kDailyLoginDays - 1 - day);
    record.setIntValue(static_cast<int>(bits));
    return true;
}

void QV_DailyMission::AddMissionProgress(DailyMissionType _type, int _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    const int key = static_cast<int>(_type);
    // a new record has taken none of its steps yet (its id counts them)
    auto [entry, added] = profile->DailyMission.try_emplace(key, UserSetting(0, 0, 0.0));
    entry->second.setIntValue(entry->second.getIntValue() + _value);
    // Unlike AddAchievement, each call saves the profile.
    SaveDataManager::SaveUserProfile_Locally(false);
}

int QV_DailyMission::Progress(DailyMissionType _type) {
    const UserSetting* record = DailyRecord(_type);
    return record == nullptr ? 0 : record->getIntValue();
}

int QV_DailyMission::StepsTaken(DailyMissionType _type) {
    const UserSetting* record = DailyRecord(_type);
    if (record == nullptr) return 0;
    // Records made by earlier saves carry their kind as id; no claim can take more steps than
    // the counter has, so such an id means none was taken.
    EnsureDailyTables();
    const auto steps = StaticDailyMission::missionRequire().find(_type);
    const int stepCount = steps == StaticDailyMission::missionRequire().end() ? 0 : static_cast<int>(steps->second.size());
    // With three steps, an id of 2 means two were taken, while an id of 100 or a negative one
    // counts as 0.
    return record->getId() > stepCount ? 0 : std::max(0, record->getId());
}

bool QV_DailyMission::CanClaim(DailyMissionType _type) {
    EnsureDailyTables();
    const auto steps = StaticDailyMission::missionRequire().find(_type);
    const auto rewards = StaticDailyMission::missionReward().find(_type);
    if (steps == StaticDailyMission::missionRequire().end() || rewards == StaticDailyMission::missionReward().end()) {
        return false;
    }
    const int taken = StepsTaken(_type);
    if (taken < 0 || taken >= static_cast<int>(steps->second.size()) || taken >= static_cast<int>(rewards->second.size())) {
        return false;
    }
    // Progress is a running total that claims do not use up. With steps of 1, 3 and 5 and one
    // already taken, a progress of 3 is enough for the next.
    return Progress(_type) >= steps->second[static_cast<size_t>(taken)];
}

std::vector<GameItemPtr> QV_DailyMission::Claim(DailyMissionType _type) {
    if (!CanClaim(_type)) return {};
    UserProfile* profile = SaveDataManager::GetProfile();
    UserSetting& record = profile->DailyMission.at(static_cast<int>(_type));
    // The count is read before setId changes it, because the old value is also the reward's index:
    // id 1 pays reward 1 and becomes 2. One call claims one step, even if progress covers more.
    const int taken = StepsTaken(_type);
    record.setId(taken + 1);
    return PayAndSave(StaticDailyMission::missionReward().at(_type)[static_cast<size_t>(taken)]);
}

int QV_DailyMission::ActivityPoints() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile == nullptr ? 0 : profile->DailyMisisonActivity;
}

int QV_DailyMission::BoxThreshold(int box) {
    EnsureDailyTables();
    const std::vector<int>& thresholds = StaticDailyMission::dailyActivityRequire();
    if (box < 0 || box + 1 >= static_cast<int>(thresholds.size())) return 0;
    // Box 0 uses the table's second entry, so the first one belongs to no box.
    return thresholds[static_cast<size_t>(box + 1)];
}

bool QV_DailyMission::BoxOpened(int box) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return false;
    const auto entry = profile->dailyMissionActivityRewardBox.find(box);
    return entry != profile->dailyMissionActivityRewardBox.end() && entry->second != 0;
}

bool QV_DailyMission::CanOpenBox(int box) {
    if (SaveDataManager::GetProfile() == nullptr || box < 0 || box >= kBoxCount) return false;
    // A box without contents for today cannot be opened, so it is not marked as opened for
    // nothing.
    return !BoxOpened(box) && ActivityPoints() >= BoxThreshold(box) && !BoxContents(box).empty();
}

std::vector<ConstGameItemPtr> QV_DailyMission::BoxContents(int box) {
    EnsureDailyTables();
    // Contents depend on the current weekday, so the same box number can hold other items
    // tomorrow.
    const int day = StaticDailyMission::DayKey(QV_TimeUtils::GetTimeNow().dayOfWeek());
    const auto boxes = StaticDailyMission::dailyActivityReward().find(day);
    if (boxes == StaticDailyMission::dailyActivityReward().end() || box < 0 ||
        box >= static_cast<int>(boxes->second.size())) {
        return {};
    }
    return boxes->second[static_cast<size_t>(box)];
}

std::vector<GameItemPtr> QV_DailyMission::OpenBox(int box) {
    if (!CanOpenBox(box)) return {};
    // The mark is set before paying because PayAndSave writes the profile, and the saved state has
    // to include it.
    SaveDataManager::GetProfile()->dailyMissionActivityRewardBox[box] = 1;
    return PayAndSave(BoxContents(box));
}

// Stops at the first claimable mission or box. Battle pass tiers and login days are not
// considered.
bool QV_DailyMission::AnyToClaim() {
    if (SaveDataManager::GetProfile() == nullptr) return false;
    EnsureDailyTables();
    for (const auto& [type, steps] : StaticDailyMission::missionRequire()) {
        if (CanClaim(type)) return true;
    }
    for (int box = 0; box < kBoxCount; ++box) {
        if (CanOpenBox(box)) return true;
    }
    return false;
}
