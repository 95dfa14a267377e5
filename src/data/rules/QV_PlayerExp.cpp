/*
 * Turns a level into the experience needed to leave it, and spends granted experience on level-ups
 * in the current profile. The player curve is written as bands and expanded into a level map on
 * first use, while the battle and account curves come from plain arrays numbered from 1. The
 * NextExp methods and NextBattleExp read those maps through one lookup that brings the level into
 * range, so AddPlayerExp gets a price whatever level the profile holds. The reward map stands
 * apart: it stays changeable, and a static reset empties it again.
 */
#include "data/rules/QV_PlayerExp.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/core/Format.h"
#include "platform/core/StaticReset.h"
#include "data/profile/Debug.h"
#include "data/profile/LogOnce.h"
#include "data/profile/SaveDataManager.h"

namespace {

// Inside a band the amount grows by a fixed step per level.
struct ExpBand {
    int firstLevel;
    int lastLevel;
    int firstAmount;
    int step;
};

// Level 8 falls in the band 6 to 10 and needs 500 + 100 * 2 = 700. Bands must stay in ascending
// order and touch, so moving one boundary means moving its neighbour too.
constexpr ExpBand kPlayerExpBands[] = {
    {1, 5, 200, 50},          {6, 10, 500, 100},        {11, 15, 1050, 150},      {16, 20, 1850, 200},
    {21, 25, 2900, 250},      {26, 30, 4300, 400},      {31, 35, 6000, 500},      {36, 40, 10000, 2000},
    {41, 45, 21000, 3000},    {46, 50, 37000, 4000},    {51, 99, 58000, 5000},    {100, 119, 310000, 10000},
    {120, 130, 520000, 20000}, {131, 200, 760000, 40000},
};

constexpr int kPlayerLevels = 200;
constexpr int kMaxLevelUpsPerCall = 100;

constexpr bool BandsCoverEveryLevelOnce() {
    int next = 1;
    for (const auto& band : kPlayerExpBands) {
        if (band.firstLevel != next || band.lastLevel < band.firstLevel) return false;
        next = band.lastLevel + 1;
    }
    return next == kPlayerLevels + 1;
}
static_assert(BandsCoverEveryLevelOnce(), "the bands run from level 1 to 200 without gaps");

constexpr int PlayerExpAt(int level) {
    for (const auto& band : kPlayerExpBands) {
        if (level >= band.firstLevel && level <= band.lastLevel) {
            return band.firstAmount + band.step * (level - band.firstLevel);
        }
    }
    return 0;
}

constexpr int64_t PlayerExpSum() {
    // The sum is 64-bit so that it cannot overflow while it is being compared with the 32-bit
    // claim below.
    int64_t sum = 0;
    for (int level = 1; level <= kPlayerLevels; ++level) sum += PlayerExpAt(level);
    return sum;
}
static_assert(PlayerExpAt(30) == 5900 && PlayerExpAt(31) == 6000 && PlayerExpAt(200) == 3520000);
static_assert(PlayerExpSum() == 173'972'500, "the whole curve fits a 32-bit total");

constexpr int kBattleExp[] = {
    950,   1050,  1150,  1250,  1350,  1450,  1550,  1650,  1750,  1850,  1950,  2050,  2150,  2250,  2350,
    2450,  4000,  6000,  8000,  10000, 10000, 10000, 10000, 10000, 10000, 20000, 40000, 60000, 80000, 100000,
};
static_assert(std::size(kBattleExp) == 30);

constexpr int kAccountExp[] = {
    20,  35,  50,  70,  90,  120, 150, 180, 210,  240,  280,  320,  360,  400,  450,
    500, 550, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800,
};
static_assert(std::size(kAccountExp) == 30);

constexpr int kRewardLevels = 99;
constexpr int kRewardAmount = 10;

std::map<int, int> MapOf(std::span<const int> amounts) {
    std::map<int, int> map;
    for (size_t i = 0; i < amounts.size(); ++i) map.emplace(static_cast<int>(i) + 1, amounts[i]);
    return map;
}

std::map<int, int>& RewardMap() {
    static std::map<int, int> map;
    // The static initializer registers the clearing once, however often the map is asked for.
    // Clearing keeps the map object, so references handed out by rewardMap stay valid.
    static const bool registered = eng::StaticReset::Add([] { map.clear(); });
    (void)registered;
    return map;
}

int Lookup(const std::map<int, int>& table, int lv, const char* tableName) {
    // Keys run from 1 without gaps, so the size is also the last key: level 250 in a 200-row table
    // reads row 200.
    int key = std::min(lv, static_cast<int>(table.size()));
    if (key < 1) {
        LogOnce(eng::Format("exp-level-{0}-{1}", tableName, lv), eng::LogLevel::Error,
                eng::Format("{0}: level {1} has no entry; the first level's amount is used", tableName, lv));
        key = 1;
    }
    return table.at(key);
}

}  // namespace

const std::map<int, int>& QV_PlayerExp::expMap() {
    static const std::map<int, int> map = [] {
        std::map<int, int> m;
        for (int level = 1; level <= kPlayerLevels; ++level) m.emplace(level, PlayerExpAt(level));
        return m;
    }();
    return map;
}

const std::map<int, int>& QV_PlayerExp::battlExpMap() {
    static const std::map<int, int> map = MapOf(kBattleExp);
    return map;
}

const std::map<int, int>& QV_PlayerExp::rewardMap() { return RewardMap(); }

int QV_PlayerExp::NextExp(int lv) { return Lookup(expMap(), lv, "QV_PlayerExp.expMap"); }

int QV_PlayerExp::NextBattleExp(int lv) { return Lookup(battlExpMap(), lv, "QV_PlayerExp.battlExpMap"); }

int QV_PlayerExp::AddPlayerExp(int _exp) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogErrorFormat("AddPlayerExp: there is no profile; {0} experience is not added", _exp);
        return 0;
    }
    // a huge grant stops at the largest amount the profile can hold rather than wrapping around
    const int64_t total = static_cast<int64_t>(profile->userExp) + _exp;
    // The lower bound matters for a negative grant, which can leave userExp below zero but never
    // takes a level away.
    profile->userExp = static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    int gained = 0;
    // From level 1 with 0 experience, a grant of 500 pays 200 and then 250, leaving 50 at level 3
    // and returning 2. Past level 200 each further level keeps costing 3520000, as the level
    // itself has no upper limit here.
    for (int i = 0; i < kMaxLevelUpsPerCall; ++i) {
        const int needed = NextExp(profile->userLv);
        if (profile->userExp < needed) break;
        profile->userExp -= needed;
        ++profile->userLv;
        ++gained;
    }
    return gained;
}

void QV_PlayerExp::Player_Reward() {
    // emplace leaves existing keys alone, so an amount already in the map is not overwritten.
    for (int level = 1; level <= kRewardLevels; ++level) RewardMap().emplace(level, kRewardAmount);
}

const std::map<int, int>& QV_AccountExp::expMap() {
    static const std::map<int, int> map = MapOf(kAccountExp);
    return map;
}

int QV_AccountExp::NextExp(int lv) { return Lookup(expMap(), lv, "QV_AccountExp.expMap"); }
