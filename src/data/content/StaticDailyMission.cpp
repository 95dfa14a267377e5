/*
 * Builds the daily mission tables in one static object, which the accessors hand out by reference.
 * Init empties it and then turns the constant rows below into rewards, step counts, activity
 * thresholds and the weekly boxes, with the reward items copied from the catalogue. Most Add
 * helpers only append, so the order of calls is the order of the lists, and running InitReward or
 * InitActivityBoxReward twice without a reset doubles the entries. The accessors fill nothing, so
 * Init has to run before they are read.
 */
#include "data/content/StaticDailyMission.h"

#include "data/content/StaticWeaponData.h"

namespace {

struct DailyTables {
    std::map<DailyMissionType, std::vector<int>> missionRequire;
    std::map<DailyMissionType, std::vector<std::vector<ConstGameItemPtr>>> missionReward;
    std::vector<int> dailyActivityRequire;
    std::map<int, std::vector<std::vector<ConstGameItemPtr>>> dailyActivityReward;
};

DailyTables& Tables() {
    static DailyTables tables;
    return tables;
}

// A row with fewer than three steps leaves zeros at the end of counts; stepCount keeps those from
// being read as steps.
struct StepRow {
    DailyMissionType type;
    int counts[3];
    int stepCount;
};

using D = DailyMissionType;

// Filled in this order; the first two pace the shop's daily chests and pay nothing here.
constexpr StepRow kStepRows[] = {
    {D::DailyBattleTimes, {1, 5, 10}, 3}, {D::DailyWatchedAds, {3, 6, 9}, 3}, {D::GetOfflineReward_1, {1}, 1},
    {D::GetDailyGift_1, {1}, 1},          {D::BuyEnergy_1, {1}, 1},           {D::FuseGear_1, {1}, 1},
    {D::UpgradeGear_1, {1}, 1},           {D::UpgradeHero_1, {1}, 1},         {D::PlayNormalMode_1, {1}, 1},
    {D::PlayHardMode_1, {1}, 1},          {D::PlaySpeedRun_1, {1}, 1},        {D::DrawGreenBox_1, {1}, 1},
    {D::DrawBlackBox_1, {1}, 1},          {D::AddMoney_1, {1}, 1},            {D::GetDailyGem_1, {1}, 1},
    {D::WatchFilm_1, {1}, 1},
};

// The activity points that each one-step mission pays.
struct StepRewardRow {
    DailyMissionType type;
    int activity;
};

constexpr StepRewardRow kStepRewardRows[] = {
    {D::GetOfflineReward_1, 10}, {D::GetDailyGift_1, 15}, {D::BuyEnergy_1, 15},   {D::FuseGear_1, 10},
    {D::UpgradeGear_1, 10},      {D::UpgradeHero_1, 10},  {D::PlayNormalMode_1, 10}, {D::PlayHardMode_1, 10},
    {D::PlaySpeedRun_1, 10},     {D::DrawGreenBox_1, 15}, {D::DrawBlackBox_1, 20}, {D::AddMoney_1, 20},
    {D::GetDailyGem_1, 10},      {D::WatchFilm_1, 10},
};

constexpr int kActivityThresholds[] = {0, 20, 40, 60, 100};

// The item that boxes 1 and 3 add on each day key 1 (Sunday) .. 7 (Saturday).
constexpr int kDayItems[] = {10002, 10003, 10006, 10004, 10001, 10005, 10008};

constexpr int kCoins = 10000;
constexpr int kGems = 10001;

struct ItemAmount {
    int itemId;
    int amount;
};

// An id for which the catalogue returns no copy is left out, so the result can be shorter than the
// request, or empty.
std::vector<ConstGameItemPtr> Copies(std::initializer_list<ItemAmount> items) {
    std::vector<ConstGameItemPtr> copies;
    for (const auto& item : items) {
        if (auto copy = StaticWeaponData::GetItemCopy(item.itemId, item.amount)) copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

const std::map<DailyMissionType, std::vector<int>>& StaticDailyMission::missionRequire() {
    return Tables().missionRequire;
}

const std::map<DailyMissionType, std::vector<std::vector<ConstGameItemPtr>>>& StaticDailyMission::missionReward() {
    return Tables().missionReward;
}

const std::vector<int>& StaticDailyMission::dailyActivityRequire() { return Tables().dailyActivityRequire; }

const std::map<int, std::vector<std::vector<ConstGameItemPtr>>>& StaticDailyMission::dailyActivityReward() {
    return Tables().dailyActivityReward;
}

void StaticDailyMission::Init() {
    // The containers are emptied in place: references to them stay valid, but references to their
    // elements do not.
    Tables() = DailyTables{};
    InitReward();
    for (const auto& row : kStepRows) {
        // Only the real steps are copied: DailyBattleTimes gets 1, 5, 10, while WatchFilm_1 gets
        // just 1.
        Tables().missionRequire[row.type].assign(row.counts, row.counts + row.stepCount);
    }
    for (const int threshold : kActivityThresholds) AddActivityRequire(threshold);
    InitActivityBoxReward();
}

void StaticDailyMission::InitReward() {
    // Points are paid as an item whose amount is the number of points, so AddMoney_1 pays 20 of
    // kActivityItemId. Each type has one row and so ends up with one step.
    for (const auto& row : kStepRewardRows) AddData(row.type, Copies({{kActivityItemId, row.activity}}));
}

void StaticDailyMission::AddData(DailyMissionType _type, std::span<const ConstGameItemPtr> gameItems) {
    Tables().missionReward[_type].emplace_back(gameItems.begin(), gameItems.end());
}

void StaticDailyMission::AddActivityRequire(int _v) { Tables().dailyActivityRequire.push_back(_v); }

void StaticDailyMission::InitActivityBoxReward() {
    for (int day = 1; day <= 7; ++day) {
        // Day keys start at 1 and the array at 0: day 1 takes 10002, day 7 takes 10008.
        const int d = kDayItems[day - 1];
        // Each call appends one box, so the order of these four calls fixes the box indexes 0 to
        // 3. The last one, with 1000 coins, is box 3 and belongs to threshold entry 4, which is
        // 100 points.
        AddActivityRewardData(day, Copies({{kCoins, 300}}));
        AddActivityRewardData(day, Copies({{kCoins, 500}, {d, 5}, {kGems, 5}}));
        AddActivityRewardData(day, Copies({{kCoins, 700}, {kGems, 15}}));
        AddActivityRewardData(day, Copies({{kCoins, 1000}, {d, 10}, {kGems, 50}}));
    }
}

void StaticDailyMission::AddActivityRewardData(int _day, std::span<const ConstGameItemPtr> gameItems) {
    Tables().dailyActivityReward[_day].emplace_back(gameItems.begin(), gameItems.end());
}
