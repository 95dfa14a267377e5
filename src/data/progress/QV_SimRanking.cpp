/*
 * Simulates rivals whose scores grow with the game clock, and ranks the player among them. The
 * caller holds the list: LoadData reads or makes it, CheckSimPlayerRefreshTime adds the score
 * earned since each rival's stamp, and Sort then gives out the ranks, so it belongs after the
 * other two. Sort writes the player's rank into the profile but saves neither the list nor the
 * profile. The reward table stands apart from the list and is built on first use.
 */
#include "data/progress/QV_SimRanking.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

bool QV_SimRanking::rewardReady = false;
DateTime QV_SimRanking::myServerTime{};
bool QV_SimRanking::GotTime = false;

namespace {

// Empty until first asked for; Rewards() takes emptiness, not rewardReady, as the sign to build
// it.
std::vector<QV_SimRanking::RankReward> rewards;

// Registers the reset while statics are initialised. It clears the table together with its flag,
// so the two stay in step.
const bool kReset = eng::StaticReset::Add([] {
    QV_SimRanking::rewardReady = false;
    QV_SimRanking::myServerTime = DateTime{};
    QV_SimRanking::GotTime = false;
    rewards.clear();
});

// Two short word lists of our own; a rival's name joins one of each.
constexpr std::array<const char*, 10> kFirstWords = {"Swift", "Iron",  "Silent", "Bright", "Wild",
                                                     "Frost", "Ember", "Lucky",  "Stone",  "Storm"};
constexpr std::array<const char*, 10> kSecondWords = {"Fox",  "Blade", "Hawk", "Wolf",  "Arrow",
                                                      "Bear", "Rune",  "Moth", "Tiger", "Crow"};
// Indexed by SimPlayerHardworkingLevel, so a new level needs its gain here; without one,
// GainPerInterval gives it the last value.
constexpr std::array<int, 6> kGains = {5, 10, 20, 35, 55, 80};
constexpr int kStartScoreMax = 400;

const eng::StoreEntrySetting& Entry() { return SaveDataManager::storeSettings().ranking; }

}  // namespace

// The rows join without gaps and end at 50, which is the 49 rivals plus the player, so every place
// in a full list earns something.
void QV_SimRanking::InitReward() {
    rewards = {{1, 1, 500}, {2, 3, 300}, {4, 10, 150}, {11, 25, 80}, {26, 50, 30}};
    rewardReady = true;
}

const std::vector<QV_SimRanking::RankReward>& QV_SimRanking::Rewards() {
    if (rewards.empty()) InitReward();
    return rewards;
}

int QV_SimRanking::RewardOfRank(int rank) {
    // Both ends of a row count: rank 10 still gets 150 gems and rank 11 gets 80. Rank 0, an entry
    // not yet sorted, matches no row.
    for (const RankReward& row : Rewards()) {
        if (rank >= row.bestRank && rank <= row.worstRank) return row.gems;
    }
    return 0;
}

int QV_SimRanking::GainPerInterval(SimPlayerHardworkingLevel level) {
    // Clamped so that a level outside the enum cannot index past the table: -1 gains 5 and 9 gains
    // 80.
    const int index = std::clamp(static_cast<int>(level), 0, static_cast<int>(kGains.size()) - 1);
    return kGains[static_cast<size_t>(index)];
}

std::vector<SimRankingClass> QV_SimRanking::NewList() {
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    // a generator of its own, seeded from the clock: making the rivals takes no draw from the
    // game's shared source, so the home screen's other draws stay as they were
    eng::DefaultRandom source(static_cast<uint32_t>(now ^ (now >> 32)));
    std::vector<SimRankingClass> list;
    for (int i = 0; i < kRivalCount; ++i) {
        SimRankingClass rival;
        // The first word changes with each rival and the second after every ten: 0 is "Swift Fox
        // 1", 10 is "Swift Blade 11", 48 is "Stone Arrow 49". The number alone already keeps the
        // names apart.
        rival.name = std::string(kFirstWords[static_cast<size_t>(i) % kFirstWords.size()]) + " " +
                     kSecondWords[static_cast<size_t>(i / static_cast<int>(kFirstWords.size())) % kSecondWords.size()] +
                     " " + std::to_string(i + 1);
        rival.iconId = eng::Random::Range(source, 0, 10);
        // Range leaves out its upper end, so the + 1 lets a rival start with the full 400.
        rival.score = eng::Random::Range(source, 0, kStartScoreMax + 1);
        rival.SimPlayerHardworking = static_cast<SimPlayerHardworkingLevel>(eng::Random::Range(source, 0, 6));
        rival.RefreshSec = kRefreshSec;
        // Starting at now means that no gain is owed before the first full interval has passed.
        rival.lastRefreshTime = now;
        rival.lastRefreshBeforeRankTime = now;
        list.push_back(std::move(rival));
    }
    return list;
}

bool QV_SimRanking::SaveData(const std::vector<SimRankingClass>& list) {
    eng::Json array = eng::Json::Array();
    for (const SimRankingClass& entry : list) array.Append(MyJsonConverter::ClassToJson(entry));
    const eng::StoreStatus status = SaveDataManager::Store().SaveString(Entry().name, array.Print(), Entry().password);
    if (status == eng::StoreStatus::Ok) return true;
    eng::Log::ErrorF("the ranking was not written ({0}); the last one stays", eng::StoreStatusName(status));
    return false;
}

std::vector<SimRankingClass> QV_SimRanking::LoadData() {
    std::vector<SimRankingClass> read;
    // The store runs this on the content it has read: a text refuses it and gives the reason,
    // nullopt accepts it. Accepted entries are left in `read`, which is why LoadData returns that
    // list and does not parse the loaded string again.
    const eng::ContentCheck check = [&read](eng::ByteView content) -> std::optional<std::string> {
        // A refused content may have filled part of the list; clearing keeps its entries out of
        // the next attempt.
        read.clear();
        eng::JsonParseResult parsed = eng::Json::Parse(eng::BytesToString(content));
        if (!parsed.Ok()) return parsed.error;
        if (!parsed.value->IsArray()) return std::string("it is no JSON array");
        try {
            for (const eng::Json& element : parsed.value->ElementList()) {
                if (!element.IsObject()) return std::string("an entry is no JSON object");
                SimRankingClass entry;
                MyJsonConverter::JsonToClass(entry, element);
                read.push_back(std::move(entry));
            }
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    };
    eng::StoreResult<std::string> loaded = SaveDataManager::Store().LoadString(Entry().name, Entry().password, check);
    if (loaded.Ok()) {
        if (loaded.restored) eng::Log::ErrorF("the ranking could not be read ({0}); the one before it is used", loaded.why);
        return read;
    }
    // A missing entry is the normal first start and is not logged.
    if (loaded.status != eng::StoreStatus::Missing) {
        eng::Log::ErrorF("the ranking could not be read ({0}); it is kept aside and a new one is made",
                         loaded.why.empty() ? eng::StoreStatusName(loaded.status) : loaded.why);
    }
    std::vector<SimRankingClass> list = NewList();
    // The new list is returned even when this write fails.
    SaveData(list);
    return list;
}

void QV_SimRanking::CheckSimPlayerRefreshTime(std::vector<SimRankingClass>& list) {
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    bool advanced = false;
    for (SimRankingClass& rival : list) {
        // Guards the division below against an interval of 0, the record's default.
        if (rival.RefreshSec <= 0) rival.RefreshSec = kRefreshSec;
        const int64_t interval = static_cast<int64_t>(rival.RefreshSec) * eng::kTicksPerSecond;
        // a stamp in the future (the clock set back) waits for the clock to catch up
        if (now <= rival.lastRefreshTime) continue;
        // Only whole intervals count. After 2.5 hours a Level3 rival has passed 2 intervals and
        // gains 2 * 35 = 70.
        const int64_t passed = (now - rival.lastRefreshTime) / interval;
        if (passed <= 0) continue;
        const int64_t gained = passed * GainPerInterval(rival.SimPlayerHardworking);
        // Added in 64 bits and capped before the cast, so a long absence cannot overflow the int
        // score.
        rival.score = static_cast<int>(std::min<int64_t>(int64_t{rival.score} + gained, 2'000'000'000));
        // Moved by the intervals paid, not to now, so the remaining half hour of that example
        // counts towards the next gain.
        rival.lastRefreshTime += passed * interval;
        advanced = true;
    }
    // the page refreshes often; the store is written only when a rival moved on
    if (advanced) SaveData(list);
}

void QV_SimRanking::Sort(std::vector<SimRankingClass>& list, DateTime now) {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Stable, so rivals with equal scores keep their order and do not swap ranks from one call to
    // the next.
    std::stable_sort(list.begin(), list.end(),
                     [](const SimRankingClass& a, const SimRankingClass& b) { return a.score > b.score; });
    const int playerScore = profile ? profile->mySimRanking.score : 0;
    int rank = 1;
    // With no profile the player counts as placed already, which keeps both branches below from
    // touching the null pointer.
    bool placed = profile == nullptr;
    for (SimRankingClass& rival : list) {
        // The player takes a rank just before the first rival not above them: with rivals at 300,
        // 200 and 100, a player with 200 gets rank 2 and the rivals 1, 3 and 4.
        if (!placed && playerScore >= rival.score) {
            placed = true;
            profile->mySimRanking.beforeRank = profile->mySimRanking.currentRank;
            profile->mySimRanking.currentRank = rank++;
        }
        // Every call shifts the ranks, so beforeRank is the rank of the previous Sort, even when
        // no score has changed since.
        rival.beforeRank = rival.currentRank;
        rival.currentRank = rank++;
    }
    // Every rival is ahead, or there are none: the player takes the rank after the last.
    if (!placed) {
        profile->mySimRanking.beforeRank = profile->mySimRanking.currentRank;
        profile->mySimRanking.currentRank = rank;
    }
    if (profile) profile->mySimRanking.lastRefreshBeforeRankTime = now.ticks;
    myServerTime = now;
    GotTime = true;
}
