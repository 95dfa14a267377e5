// The seeded reward lists of QV_ItemGenerator. Each list is drawn from its own generator seeded
// from the countdown that changes only when its period starts anew, so the list a page shows is
// the list the grant gives, and the world's shared random sequence is left exactly as it was.
#include <algorithm>
#include <span>

#include "platform/core/Random.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/QV_TimeUtils.h"

namespace {

constexpr int kCoin = 10000;
constexpr int kGem = 10001;
constexpr int kEnergy = 10010;
constexpr int kGreenKey = 10020;
constexpr int kBlackKey = 10021;

// 4320 minutes are 72 hours; time beyond that earns nothing more.
constexpr int kOfflineMaxMinutes = 4320;
// The generator picks an index, so reordering or extending this array changes the materials that a
// given claim time yields.
constexpr int kOfflineMaterials[] = {10004, 10003, 10006, 10002, 10005, 10008};
// Slots in the tables index this many drawn scrolls, so a slot must stay below 10. The highest in
// use is 5.
constexpr int kScrollDraws = 10;
constexpr int kLoginDays = 14;

// One reward of a fixed list: a catalogue item, the drawn scroll of a slot, or the drawn piece.
struct ListEntry {
    enum Kind { Item, Scroll, Equip } kind;
    // A catalogue id for Item and an index into Draws::scrolls for Scroll; Build does not read it
    // for Equip.
    int idOrSlot;
    // Handed to simIt, which takes it as a count for plain items and as a RarityType number for
    // the rest.
    int value;
};

constexpr ListEntry Coins(int n) { return {ListEntry::Item, kCoin, n}; }
constexpr ListEntry Gems(int n) { return {ListEntry::Item, kGem, n}; }
constexpr ListEntry Energy(int n) { return {ListEntry::Item, kEnergy, n}; }
constexpr ListEntry GreenKey(int n) { return {ListEntry::Item, kGreenKey, n}; }
constexpr ListEntry BlackKey(int n) { return {ListEntry::Item, kBlackKey, n}; }
// Entries with the same slot get the same scroll: in the normal track tiers 3 and 19 both use slot
// 0, with 5 and 10 pieces.
constexpr ListEntry S(int slot, int n) { return {ListEntry::Scroll, slot, n}; }
// the drawn piece at rarity Worn
constexpr ListEntry E() { return {ListEntry::Equip, 0, static_cast<int>(RarityType::Worn)}; }

constexpr ListEntry kNormalTrack[] = {
    Coins(1),    Coins(500),  Energy(5),   S(0, 5),     Gems(5),     Coins(1000), Energy(5),
    S(1, 5),     GreenKey(1), Coins(1500), Energy(10),  S(2, 10),    Gems(5),     Coins(2000),
    Energy(10),  S(3, 10),    BlackKey(1), Coins(2000), Energy(10),  S(0, 10),    Gems(5),
    Coins(2500), Energy(10),  S(1, 10),    GreenKey(1), Gems(5),
};
// The four drawn pieces, at tiers 10, 14, 18 and 22, share one drawn id but are separate copies.
constexpr ListEntry kVipTrack[] = {
    Coins(1),  Coins(1000), S(0, 5),     Gems(5),   GreenKey(1), Coins(2000), S(1, 5),  Gems(5),     GreenKey(1),
    S(2, 10),  E(),         Gems(10),    GreenKey(2), S(3, 10),  E(),         Gems(10), BlackKey(1), S(0, 15),
    E(),       Gems(10),    GreenKey(2), S(1, 15),  E(),         Gems(10),    BlackKey(1), Gems(15),
};
static_assert(std::size(kNormalTrack) == 26 && std::size(kVipTrack) == 26, "a track has tiers 0..25");

constexpr ListEntry kLoginDaysRows[][2] = {
    {Coins(500), Energy(5)},   {Gems(5), S(0, 10)},     {Coins(1000), S(1, 10)}, {Gems(10), Coins(1000)},
    {Coins(1500), Energy(10)}, {Gems(15), S(2, 10)},    {Coins(1500), GreenKey(1)}, {Coins(2000), Coins(500)},
    {Gems(20), S(3, 15)},      {Coins(2000), S(4, 15)}, {Gems(20), Coins(2000)}, {Coins(2500), GreenKey(1)},
    {Gems(20), S(5, 15)},      {Coins(2500), BlackKey(1)},
};
// GetDailyLoginRward checks the day against kLoginDays and then indexes the rows, so the two
// numbers must agree.
static_assert(std::size(kLoginDaysRows) == kLoginDays);

struct Draws {
    int equip = 0;
    int scrolls[kScrollDraws] = {};
};

// Replaces slots by drawn ids and makes one copy for each entry. An id the catalogue lacks is left
// out and later entries move up, so a position equals its tier only while every id is known.
std::vector<GameItemPtr> Build(std::span<const ListEntry> entries, const Draws& draws) {
    std::vector<GameItemPtr> list;
    for (const auto& entry : entries) {
        int id = entry.idOrSlot;
        if (entry.kind == ListEntry::Scroll) id = draws.scrolls[entry.idOrSlot];
        if (entry.kind == ListEntry::Equip) id = draws.equip;
        if (GameItemPtr item = QV_ItemGenerator::simIt(id, entry.value)) list.push_back(std::move(item));
    }
    return list;
}

// Fills the slots in order from the given source; the draws made before this call therefore decide
// which scroll each slot gets.
void DrawScrolls(Draws& draws, eng::RandomSource& source) {
    for (int& scroll : draws.scrolls) scroll = QV_ItemGenerator::getWeekScroll(source);
}

// Seeds are taken as the game has always taken them, as a 32-bit number.
eng::DefaultRandom GeneratorFor(int64_t seed) {
    return eng::DefaultRandom(static_cast<uint32_t>(static_cast<int32_t>(seed)));
}

}  // namespace

int64_t QV_ItemGenerator::TimePassLastOfflineReward() {
    return QV_TimeUtils::Now().ticks - HalvoUtils::GetCountDownValue(QV_CountItem::Offline_LastTakeTime);
}

std::vector<GameItemPtr> QV_ItemGenerator::GetOfflineReward() {
    const int64_t claimed = HalvoUtils::GetCountDownValue(QV_CountItem::Offline_LastTakeTime);
    // Built anew on each call, so asking again restarts the same sequence instead of continuing
    // it.
    eng::DefaultRandom generator = GeneratorFor(claimed % 1'000'000);
    const int64_t span = QV_TimeUtils::Now().ticks - claimed;
    // Also covers a claim time later than the clock, where the span is negative.
    if (span < kTicksPerHour) return {};
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogError("GetOfflineReward: there is no profile; no offline reward");
        return {};
    }

    // The cap is applied in 64 bits, before the narrowing, so a very long absence cannot overflow
    // the int.
    const int minutes = static_cast<int>(std::min<int64_t>(span / kTicksPerMinute, kOfflineMaxMinutes));
    const int lv = profile->userLv;
    // Level 30 after the full 4320 minutes earns 30 × 0.2 × 4320 = 25920 coins.
    const int coins = static_cast<int>(static_cast<float>(lv) * 0.2f * static_cast<float>(minutes));
    // The same case gives 129600 × 0.0005 = 64.8, cut to 64 draws. A short wait at a low level can
    // cut to 0, which leaves coins alone.
    const int materials =
        static_cast<int>(static_cast<float>(static_cast<int64_t>(lv) * minutes) * 0.0005f);

    std::vector<GameItemPtr> result;
    if (GameItemPtr coinItem = simIt(kCoin, coins)) result.push_back(std::move(coinItem));
    std::vector<GameItemPtr> drawn;
    // A material that cannot be made keeps its place as null, so the other indexes do not shift.
    for (int id : kOfflineMaterials) drawn.push_back(simIt(id, 0));
    for (int i = 0; i < materials; ++i) {
        const GameItemPtr& material = drawn[eng::Random::Range(generator, 0, static_cast<int>(drawn.size()))];
        // The draw is already spent here, so a missing material costs its own share and leaves the
        // later draws as they were.
        if (material == nullptr) continue;
        ++material->carryNumber;
        // The result holds the same object as drawn, so later hits raise the count already listed.
        // The search compares pointers and adds each material once.
        if (std::find(result.begin(), result.end(), material) == result.end()) result.push_back(material);
    }
    return result;
}

std::vector<GameItemPtr> QV_ItemGenerator::GetCampaignReward(QV_CampaignType _crt) {
    const int64_t seasonStart = HalvoUtils::GetCountDownValue(QV_CountItem::Campaign_StartDay);
    switch (_crt) {
        case QV_CampaignType::VIP: {
            // The page and the grant both derive the list from this number; changing the modulus
            // or the added 1 would change the track of a season already running.
            eng::DefaultRandom generator = GeneratorFor(seasonStart % 456 + 1);
            return gemItemForCampaign(true, generator);
        }
        case QV_CampaignType::Normal: {
            eng::DefaultRandom generator = GeneratorFor(seasonStart % 123);
            return gemItemForCampaign(false, generator);
        }
    }
    return {};
}

std::vector<GameItemPtr> QV_ItemGenerator::gemItemForCampaign(bool _isVip, eng::RandomSource& source) {
    Draws draws;
    // The piece is drawn before the scrolls on both tracks, though the normal track does not show
    // it. Skipping it there would shift all its scrolls.
    draws.equip = getWeekEquip(source);
    DrawScrolls(draws, source);
    return _isVip ? Build(kVipTrack, draws) : Build(kNormalTrack, draws);
}

std::vector<GameItemPtr> QV_ItemGenerator::GetDailyLoginRward(int _day) {
    if (_day < 0 || _day >= kLoginDays) {
        Debug::LogErrorFormat("GetDailyLoginRward: day {0} is not a day of the cycle; no reward", _day);
        return {};
    }
    eng::DefaultRandom generator =
        GeneratorFor(HalvoUtils::GetCountDownValue(QV_CountItem::DailyLogin_RefreshDay) % 256);
    // The whole cycle is built and one day taken from it, so a single day matches the full list
    // for the same seed.
    return getDailyLoginList(generator)[_day];
}

std::vector<std::vector<GameItemPtr>> QV_ItemGenerator::getDailyLoginList(eng::RandomSource& source) {
    Draws draws;
    // two pieces are drawn and not shown: the draws of the scrolls after them depend on it
    getWeekEquip(source);
    getWeekEquip(source);
    DrawScrolls(draws, source);
    std::vector<std::vector<GameItemPtr>> days;
    // All days share one set of draws, so a slot means the same scroll throughout the cycle.
    for (const auto& day : kLoginDaysRows) days.push_back(Build(day, draws));
    return days;
}
