/*
 * Draws random item ids from weighted lists, turns them into catalogue copies and then sets a
 * count or a rarity on the copy. DrawId picks the id and Copy clones it with count 0 and NoRank,
 * so each caller has to fill in what it grants. Shards take another path: one throw against nine
 * weights fixes rarity and count, and a second picks the shard. The prices thrown for plain items
 * are the only state kept between calls. Draws come from the shared source unless a source is
 * passed in, so their number and order affect whatever is drawn next.
 */
#include "data/rules/QV_ItemGenerator.h"

#include <map>
#include <memory>

#include "data/content/StaticWeaponData.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/LogOnce.h"
#include "data/profile/SaveDataManager.h"

namespace {

constexpr int kScrollIds[] = {10002, 10003, 10004, 10005, 10006};
constexpr int kRuneMaterialId = 10008;
// The ids have a gap, 10059 is not among them, so RandomHeroPiece draws an index into this array
// and not a number from a range.
constexpr int kHeroPieceIds[] = {10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057, 10058, 10060};

constexpr float kShopScrollWeight = 100.0f;
constexpr float kShopEquipWeight = 20.0f;
constexpr int kShopScrollCount = 10;
constexpr float kBoxEquipWeight = 20.0f;
constexpr int kShardIntroStep = 5;
// Negative marks a coin price: this one means 5000 coins.
constexpr int kPlainCoinPrice = -5000;
constexpr int kPlainGemPrice = 50;
constexpr int kUnpricedGems = 999;

// The weights are copied in list order so that the picked index leads back to its id. A negative
// pick, meaning no choice was made, becomes id 0.
int DrawId(const std::vector<QV_ItemGenerator::WeightedId>& list, eng::RandomSource& source) {
    std::vector<float> weights;
    weights.reserve(list.size());
    for (const auto& entry : list) weights.push_back(entry.weight);
    int picked = HalvoUtils::GetRandomByPercent(weights, source);
    return picked < 0 ? 0 : list[static_cast<size_t>(picked)].id;
}

GameItemPtr Copy(int itemId) {
    GameItemPtr item = StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank);
    if (item == nullptr) Debug::LogErrorFormat("QV_ItemGenerator: the catalogue has no item {0}", itemId);
    return item;
}

// Without a profile the answer is no, and the boxes then hand out equipment alone.
bool ShardsUnlocked() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        LogOnce("item-generator-no-profile", eng::LogLevel::Error,
                "QV_ItemGenerator: there is no profile; boxes give no shards");
        return false;
    }
    return profile->userIntroStep >= kShardIntroStep;
}

// Takes one draw from the shared source. The copy still has NoRank, and the box that asked for it
// sets the rarity.
GameItemPtr DrawBoxPiece() { return Copy(QV_ItemGenerator::getWeekEquip()); }

// The shard of a rarity and count chosen by the banded odds: each band includes its bound, so
// the first band holds one value more than its weight and the last takes what is left up to 99.
GameItemPtr DropPiece(const std::map<RarityType, std::vector<ConstGameItemPtr>>& shards,
                      const QV_ItemGenerator::ShardPercent* allPer, const char* kind) {
    const auto& p = allPer ? *allPer : QV_ItemGenerator::kDefaultShardPercent;
    // This one throw decides both count and rarity. With the default odds t1 is 50 and t2 is 83,
    // so 0..50 gives 5 shards, 51..83 gives 7 and 84..99 gives 10.
    const int a = eng::Random::Range(0, 100);
    const int t1 = p[0] + p[1] + p[2];
    const int t2 = t1 + p[3] + p[4] + p[5];
    // Tests the rarest band first; Uncommon is the remainder, so its weight only counts towards t1
    // and t2. In the first default group 0..5 is Superior, 6..20 Rare and 21..50 Uncommon.
    auto pick = [a](int before, int superior, int rare) {
        if (a <= before + superior) return RarityType::Superior;
        if (a <= before + superior + rare) return RarityType::Rare;
        return RarityType::Uncommon;
    };
    RarityType rarity;
    int count;
    if (a <= t1) {
        rarity = pick(0, p[2], p[1]);
        count = 5;
    } else if (a <= t2) {
        rarity = pick(t1, p[5], p[4]);
        count = 7;
    } else {
        rarity = pick(t2, p[8], p[7]);
        count = 10;
    }
    const auto list = shards.find(rarity);
    // An empty list has to be caught here, because the draw below would have no index to choose.
    if (list == shards.end() || list->second.empty()) {
        Debug::LogErrorFormat("QV_ItemGenerator: the catalogue has no {0} of rarity {1}; no shard drops", kind,
                              static_cast<int>(rarity));
        return nullptr;
    }
    const auto& row = list->second[eng::Random::Range(0, static_cast<int>(list->second.size()))];
    // The rarity only chose the list; the shard itself is handed out with NoRank and its count.
    return StaticWeaponData::CloneItem(row->itemId, count, RarityType::NoRank);
}

// The price of each plain item once it has been asked for, held as long as the item lives.
using PriceMemo = std::map<std::weak_ptr<const GameItem>, int, std::owner_less<std::weak_ptr<const GameItem>>>;

PriceMemo& PlainPrices() {
    static PriceMemo memo;
    // A static initialiser runs once, so the clearing callback is registered a single time, on
    // first use.
    static const bool registered = eng::StaticReset::Add([] { memo.clear(); });
    (void)registered;
    return memo;
}

int PlainItemPrice(const GameItemPtr& item) {
    PriceMemo& memo = PlainPrices();
    // Drops the entries of items that no longer exist, so the memo does not grow with each
    // merchant visit.
    std::erase_if(memo, [](const auto& entry) { return entry.first.expired(); });
    // owner_less compares ownership and not addresses, so a new item that lands at a freed item's
    // address does not inherit its price.
    const std::weak_ptr<const GameItem> key = item;
    if (const auto found = memo.find(key); found != memo.end()) return found->second;
    const int price = HalvoUtils::Throw100D() <= 30 ? kPlainCoinPrice : kPlainGemPrice;
    memo.emplace(key, price);
    return price;
}

struct PriceRow {
    int worn, uncommon, rare, superior;
};

// A rarity outside the four columns costs 999 gems. That includes NoRank, so gear straight from
// Copy must get its rarity before it is priced.
int PriceByRarity(const PriceRow& row, RarityType rarity) {
    switch (rarity) {
        case RarityType::Worn: return row.worn;
        case RarityType::Uncommon: return row.uncommon;
        case RarityType::Rare: return row.rare;
        case RarityType::Superior: return row.superior;
        default: return kUnpricedGems;
    }
}

constexpr PriceRow kWeaponPrices{120, 360, 1000, 3000};
constexpr PriceRow kArmourPrices{80, 240, 800, 2000};
constexpr PriceRow kAccessoryPrices{48, 144, 500, 1200};

}  // namespace

std::vector<GameItemPtr> QV_ItemGenerator::GenItemForShop(int _amount) {
    std::vector<WeightedId> wares;
    for (int id : kScrollIds) wares.push_back({id, kShopScrollWeight});
    // 5 scrolls × 100 and 25 pieces × 20 both total 500, so a draw is as likely to give a scroll
    // as a piece of gear.
    for (int id : AllEquipNList) wares.push_back({id, kShopEquipWeight});

    std::vector<GameItemPtr> result;
    for (int i = 0; i < _amount; ++i) {
        // A draw that yields no copy is skipped and not repeated, so the result can be shorter
        // than _amount; an amount of 0 or less gives an empty list.
        if (GameItemPtr item = Copy(DrawId(wares, eng::Random::Source()))) result.push_back(std::move(item));
    }
    // Parallel to kRarities: the picked index is used in both, so the two arrays must keep the
    // same length and order. Rare has weight 0 here.
    static constexpr float kRarityWeights[] = {60.0f, 35.0f, 0.0f, 5.0f};
    static constexpr RarityType kRarities[] = {RarityType::Worn, RarityType::Uncommon, RarityType::Rare,
                                               RarityType::Superior};
    for (const auto& item : result) {
        switch (item->qv_itemType) {
            case QV_ItemType::NotAvailable: item->carryNumber = kShopScrollCount; break;
            case QV_ItemType::MeleeWeapon:
            case QV_ItemType::ShootWeapon:
            case QV_ItemType::Armor:
            case QV_ItemType::Accessory: item->itemRarity = kRarities[HalvoUtils::GetRandomByPercent(kRarityWeights)]; break;
            default: break;
        }
    }
    return result;
}

int QV_ItemGenerator::GetGemCostForItem(const GameItemPtr& _gi) {
    if (_gi == nullptr) {
        Debug::LogError("GetGemCostForItem: no item to price; 999 gems");
        return kUnpricedGems;
    }
    switch (_gi->qv_itemType) {
        case QV_ItemType::NotAvailable: return PlainItemPrice(_gi);
        case QV_ItemType::MeleeWeapon:
        case QV_ItemType::ShootWeapon: return PriceByRarity(kWeaponPrices, _gi->itemRarity);
        case QV_ItemType::Armor:
        case QV_ItemType::Pet:
        case QV_ItemType::Bomb: return PriceByRarity(kArmourPrices, _gi->itemRarity);
        case QV_ItemType::Accessory: return PriceByRarity(kAccessoryPrices, _gi->itemRarity);
        default: return kUnpricedGems;
    }
}

GameItemPtr QV_ItemGenerator::GetGreenBoxReward() {
    // Drawn even when a shard replaces it, so the throws after it keep their place in the shared
    // sequence.
    GameItemPtr piece = DrawBoxPiece();
    const int shard = eng::Random::Range(0, 3);
    // The unlock test runs only for throws 0 and 1. While shards are locked these fall through to
    // the piece; once unlocked, a shard that cannot be made returns null and the piece is not used
    // instead.
    if (shard == 0 && ShardsUnlocked()) return DropHeroPieceFormula(&kGreenBoxShardPercent);
    if (shard == 1 && ShardsUnlocked()) return DropPetPieceFormula(&kGreenBoxShardPercent);
    const RarityType rarity = HalvoUtils::Throw100D() > 80 ? RarityType::Uncommon : RarityType::Worn;
    if (piece) piece->itemRarity = rarity;
    return piece;
}

GameItemPtr QV_ItemGenerator::GetBlackBoxReward() {
    GameItemPtr piece = DrawBoxPiece();
    static constexpr float kRarityWeights[] = {50.0f, 44.0f, 6.0f};
    static constexpr RarityType kRarities[] = {RarityType::Uncommon, RarityType::Rare, RarityType::Superior};
    // the rarity is drawn before the shard chance, whichever way the box then goes
    const RarityType rarity = kRarities[HalvoUtils::GetRandomByPercent(kRarityWeights)];
    const int shard = eng::Random::Range(0, 3);
    // Null odds select the default odds, under which 7 and 10 shards are possible; the green box
    // odds put every throw in the group of 5.
    if (shard == 0 && ShardsUnlocked()) return DropHeroPieceFormula(nullptr);
    if (shard == 1 && ShardsUnlocked()) return DropPetPieceFormula(nullptr);
    if (piece) piece->itemRarity = rarity;
    return piece;
}

GameItemPtr QV_ItemGenerator::GetBlackBoxReward_Rare() {
    GameItemPtr piece = DrawBoxPiece();
    // The rarity is fixed and no shard throw is made, so this box gives equipment at any intro
    // step.
    if (piece) piece->itemRarity = RarityType::Superior;
    return piece;
}

GameItemPtr QV_ItemGenerator::DropHeroPieceFormula(const ShardPercent* _allPer) {
    return DropPiece(StaticWeaponData::heroPieceMap(), _allPer, "hero shard");
}

GameItemPtr QV_ItemGenerator::DropPetPieceFormula(const ShardPercent* _allPer) {
    return DropPiece(StaticWeaponData::petPieceMap(), _allPer, "pet shard");
}

GameItemPtr QV_ItemGenerator::RandomHeroPiece() {
    return Copy(kHeroPieceIds[eng::Random::Range(0, static_cast<int>(std::size(kHeroPieceIds)))]);
}

std::vector<QV_ItemGenerator::WeightedId> QV_ItemGenerator::getFullEquipList(float _percent) {
    std::vector<WeightedId> list;
    for (int id : AllEquipNList) list.push_back({id, _percent});
    return list;
}

std::vector<QV_ItemGenerator::WeightedId> QV_ItemGenerator::getFullScrollList(float _percent) {
    std::vector<WeightedId> list;
    for (int id : kScrollIds) list.push_back({id, _percent});
    // The rune material makes this six ids; the merchant reads kScrollIds directly and so does not
    // offer it.
    list.push_back({kRuneMaterialId, _percent});
    return list;
}

int QV_ItemGenerator::getWeekEquip() { return getWeekEquip(eng::Random::Source()); }

// The seeded lists call this overload with their own generator; the one without a source would
// advance the shared sequence.
int QV_ItemGenerator::getWeekEquip(eng::RandomSource& source) {
    return DrawId(getFullEquipList(kBoxEquipWeight), source);
}

int QV_ItemGenerator::getWeekScroll() { return getWeekScroll(eng::Random::Source()); }

int QV_ItemGenerator::getWeekScroll(eng::RandomSource& source) {
    return DrawId(getFullScrollList(kBoxEquipWeight), source);
}

GameItemPtr QV_ItemGenerator::simIt(int _id, int _value) {
    GameItemPtr item = Copy(_id);
    if (item == nullptr) return nullptr;
    if (item->qv_itemType == QV_ItemType::NotAvailable) {
        item->carryNumber = _value;
    } else {
        item->itemRarity = static_cast<RarityType>(_value);
    }
    return item;
}
