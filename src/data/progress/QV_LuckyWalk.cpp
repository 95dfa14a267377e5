/*
 * Runs a dice walk along a board of prizes whose whole state lives in the user profile: the round,
 * the step, the rolls used and the dealt squares. DoRoll calls EnsureBoard first, which mends the
 * step and, when the board is empty, has RandRoundGameItem deal one from the round's prize list;
 * the roll then pays into the inventory and stores the new step. An empty board is thus the signal
 * for a new deal, and both Reset and the end of a round rely on it. The item and skin lookups do
 * not touch the profile.
 */
#include "data/progress/QV_LuckyWalk.h"

#include <algorithm>

#include "data/content/SkinNames.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/stages/StaticLuckyWalkData.h"
#include "platform/Engine.h"

namespace {

// In a prize list the ids 30000 to 30007 stand for a draw, not for one item. RandRoundGameItem
// tests this as one closed range and takes whatever it does not name for gear, so a new
// placeholder inside it needs a branch there.
constexpr int kScrollBundle = 30000;
constexpr int kFirstGearKind = 30001;
constexpr int kLastGearKind = 30005;
constexpr int kRandomRune = 30006;
constexpr int kRandomHeroShard = 30007;
constexpr int kCoinId = 10000;
// a list of gear only must not keep the deal drawing for ever
constexpr int kMostDraws = 64;

// The items a gear placeholder can turn into; 30005 has no case of its own and takes the default.
std::vector<int> GearOfKind(int kind) {
    switch (kind) {
        case 30001: return {11001, 11002, 11003, 11004, 11005};
        case 30002: return {13001, 13002, 13003, 13004};
        case 30003: return {14001, 14002, 14003, 14004, 14005};
        case 30004: return {12001, 12002, 12003, 12004, 12005};
        default: return {16001, 16002, 16003, 16004, 16005, 16006};
    }
}

bool IsGearKind(int id) { return id >= kFirstGearKind && id <= kLastGearKind; }

// Id 0 with count 0 makes an empty square, which DoRoll knows by its id not being above 0.
GameItemPtr Plain(int id, int count) {
    auto item = std::make_shared<GameItem>();
    item->setItemId(id);
    item->setCarryNumber(count);
    return item;
}

// Falls back to an empty square instead of null, so a prize missing from the catalogue costs one
// square and not the whole deal.
GameItemPtr CopyOf(int id, int count) {
    if (GameItemPtr copy = StaticWeaponData::CloneItem(id, count, RarityType::NoRank)) return copy;
    eng::Log::ErrorF("The lucky walk's prize {0} is not in the catalogue; its square stays empty", id);
    return Plain(0, 0);
}

// Merges by id: gaining 10004, 10006 and 10004 again leaves two entries, with counts 2 and 1.
void Gain(std::vector<GameItemPtr>& gains, int id, int count) {
    for (GameItemPtr& gain : gains) {
        if (gain->getItemId() == id) {
            gain->setCarryNumber(gain->getCarryNumber() + count);
            return;
        }
    }
    gains.push_back(Plain(id, count));
}

}  // namespace

// Only empties the board. The deal waits for the next EnsureBoard, which then passes round 1 and
// step 1, so that the square the hero stands on is left empty.
void QV_LuckyWalk::Reset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    profile->currentLuckyWalkRoundGameItem.clear();
    profile->currentLuckyWalkRound = 1;
    profile->currentLuckyWalkStep = 1;
    profile->luckyWalkDrawTimes = 0;
    SaveDataManager::SaveUserProfile_Locally(true);
}

int QV_LuckyWalk::CheckItemRef(int itemId) {
    // Answered before the lookup, so the bundle needs no catalogue entry.
    if (itemId == kScrollBundle) return static_cast<int>(ItemRefEnum::SimpleRef);
    if (itemId <= 0) return static_cast<int>(ItemRefEnum::None);
    const ConstGameItemPtr item = StaticWeaponData::GetItemById(itemId);
    if (!item) return static_cast<int>(ItemRefEnum::None);
    switch (item->qv_itemType) {
        case QV_ItemType::Hero: return static_cast<int>(ItemRefEnum::SimpleRef);
        case QV_ItemType::Rune: return static_cast<int>(ItemRefEnum::RuneRef);
        case QV_ItemType::MeleeWeapon:
        case QV_ItemType::ShootWeapon:
        case QV_ItemType::Armor:
        case QV_ItemType::Accessory:
        case QV_ItemType::Pet:
        case QV_ItemType::Bomb: return static_cast<int>(ItemRefEnum::ItemRef);
        default: return static_cast<int>(ItemRefEnum::SimpleRef);
    }
}

// The profile stores `round`, the list used; `currentRound` serves only the test for the very
// first square and may be higher. The squares are dealt into a local map that replaces the
// profile's board at the end.
void QV_LuckyWalk::RandRoundGameItem(int round, int currentRound, int currentStep) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    const auto& table = StaticLuckyWalkData::roundItem();
    const auto list = table.find(round);
    if (list == table.end() || list->second.size() < 3) {
        eng::Log::ErrorF("The lucky walk has no prize list for round {0}; the board is left as it was", round);
        return;
    }
    const std::vector<ConstGameItemPtr>& prizes = list->second;
    profile->currentLuckyWalkRound = round;
    std::map<int, GameItemPtr> board;
    int empty = 0;
    int gear = 0;
    int gearKind = 0;
    board[0] = Plain(0, 0);
    // The last two entries stay out of the draw: the last is the final prize, the one before it is
    // passed over. Range leaves out its upper end, so a list of 8 gives indices 0 to 5.
    const int drawable = static_cast<int>(prizes.size()) - 2;
    for (int i = 1; i < kBoardLength; ++i) {
        // Each square has an even chance to be empty until ten are; after that no coin is tossed.
        const bool coinEmpty = empty < kMaxEmptySquares && eng::Random::Range(0, 2) == 0;
        if (coinEmpty || (currentRound == 1 && i == 1 && currentStep == 1)) {
            board[i] = Plain(0, 0);
            ++empty;
            continue;
        }
        ConstGameItemPtr entry = prizes[static_cast<std::size_t>(eng::Random::Range(0, drawable))];
        // With three gear squares dealt, a gear entry is drawn again. After 64 draws the square is
        // left empty, and it does not count towards the ten.
        for (int draws = 1; gear >= kMaxGearSquares && entry && IsGearKind(entry->getItemId()); ++draws) {
            if (draws >= kMostDraws) {
                entry = nullptr;
                break;
            }
            entry = prizes[static_cast<std::size_t>(eng::Random::Range(0, drawable))];
        }
        if (!entry) {
            board[i] = Plain(0, 0);
            continue;
        }
        const int id = entry->getItemId();
        const int count = entry->getCarryNumber();
        if (id < kScrollBundle || id > kRandomHeroShard) {
            board[i] = CopyOf(id, count);
        } else if (id == kScrollBundle) {
            // The bundle stays packed on the board; DoRoll draws its scrolls when the hero stops
            // there.
            board[i] = Plain(kScrollBundle, count);
        } else if (id == kRandomRune) {
            // Settled at the deal, so the square keeps one rune, 20001 to 20025, for as long as
            // the board lasts.
            board[i] = Plain(eng::Random::Range(20001, 20026), count);
        } else if (id == kRandomHeroShard) {
            GameItemPtr shard = QV_ItemGenerator::RandomHeroPiece();
            board[i] = Plain(shard ? shard->getItemId() : 0, count);
        } else {
            // the board's first gear square fixes the kind for the rest of it
            if (gearKind == 0) gearKind = id;
            const std::vector<int> ids = GearOfKind(gearKind);
            board[i] = CopyOf(ids[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(ids.size())))], count);
            ++gear;
        }
    }
    board[kBoardLength] = prizes.back()->Copy();
    profile->currentLuckyWalkRoundGameItem = std::move(board);
    SaveDataManager::SaveUserProfile_Locally(true);
}

bool QV_LuckyWalk::EnsureBoard() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return false;
    // Mended before the deal, which reads the step. The final square is never a place to start
    // from, so 20 becomes 0.
    if (profile->currentLuckyWalkStep >= kBoardLength || profile->currentLuckyWalkStep < 0) profile->currentLuckyWalkStep = 0;
    if (profile->currentLuckyWalkRoundGameItem.empty()) {
        const int round = std::max(1, profile->currentLuckyWalkRound);
        // Rounds past the last list reuse it: after round 5 the profile holds 6, list 5 is dealt,
        // and the deal stores 5 again.
        RandRoundGameItem(std::min(round, kLastListedRound), round, profile->currentLuckyWalkStep);
    }
    return true;
}

std::optional<QV_LuckyWalk::Roll> QV_LuckyWalk::DoRoll() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr || profile->luckyWalkDrawTimes >= kRollsPerDay || !EnsureBoard()) return std::nullopt;
    Roll roll;
    roll.from = profile->currentLuckyWalkStep;
    const int k = eng::Random::Range(1, 4);
    // The end cuts the walk short: from 18 a draw of 3 gives 20, and `walked` is 2, not 3.
    roll.to = std::clamp(roll.from + k, 0, kBoardLength);
    roll.walked = roll.to - roll.from;
    profile->luckyWalkDrawTimes += 1;
    roll.gains.push_back(Plain(kCoinId, kRollCoins));
    const auto square = profile->currentLuckyWalkRoundGameItem.find(roll.to);
    if (square != profile->currentLuckyWalkRoundGameItem.end() && square->second && square->second->getItemId() > 0) {
        const GameItemPtr& prize = square->second;
        if (prize->getItemId() == kScrollBundle) {
            // Each scroll of the bundle is drawn on its own from 10002 to 10006; Gain then joins
            // equal ones.
            for (int i = 0; i < prize->getCarryNumber(); ++i) Gain(roll.gains, eng::Random::Range(10002, 10007), 1);
        } else {
            roll.gains.push_back(prize);
        }
    }
    for (const GameItemPtr& gain : roll.gains)
        InventoryDataManager::AddItemToInventory(gain->getItemId(), gain->getCarryNumber(), RarityType::NoRank);
    if (roll.finished()) {
        // the end of the board: the next round's board is dealt now, so that leaving the page
        // before the hero has finished walking can never pay the same final prize twice
        profile->currentLuckyWalkStep = 0;
        profile->currentLuckyWalkRound = std::max(1, profile->currentLuckyWalkRound) + 1;
        // EnsureBoard deals only onto an empty board, and it reads the step and round, so both are
        // set first. The won prize outlives the clearing because `gains` shares its pointer.
        profile->currentLuckyWalkRoundGameItem.clear();
        EnsureBoard();
    } else {
        profile->currentLuckyWalkStep = roll.to;
    }
    SaveDataManager::SaveUserProfile_Locally(true);
    return roll;
}

// Relies on the template path starting with "Skin/", which is cut off by length alone.
std::string QV_LuckyWalk::ResolveSkinName(const std::string& name) {
    // hero 15010 is dressed as "Girl_6" in battle and named "NoName_3" on the board: one template,
    // found as the camera page finds it
    return skin_names::TemplatePath(name).substr(std::string_view("Skin/").size());
}

// Gives an empty string for a hero that is not listed.
std::string QV_LuckyWalk::SkinTemplate(int heroId) {
    static const std::map<int, const char*> names = {
        {15001, "Girl_4"}, {15002, "Boy_1"},  {15003, "Girl_2"}, {15004, "Boy_3"},   {15005, "Boy_2"},
        {15006, "Girl_3"}, {15007, "Cat_1"},  {15008, "Girl_1"}, {15009, "Girl_5"}, {15010, "NoName_3"},
        {15011, "Squid_Pink"}};
    const auto it = names.find(heroId);
    if (it == names.end()) return {};
    return skin_names::TemplatePath(it->second);
}
