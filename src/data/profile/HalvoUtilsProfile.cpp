/*
 * Answers questions about the current hero and profile: currencies, bags, worn gear, upgrade
 * materials, passives and achievements. The bag getters hand out live references into the hero or
 * profile record, and the other lookups build on them. Item and material lookups go through one
 * helper that stores an empty stack when the bag has none, so asking for a count can change the
 * bag. Worn items are found in two steps, from the equip slot to a bag id and from there to the
 * gear bag or hero map.
 */
#include <algorithm>

#include "data/content/StaticWeaponData.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"

namespace {

// Marks an equip slot that holds nothing; GetCurrentEq answers null for it without logging.
constexpr int kEmptyEquipSlot = -5;

// The hero-piece item of a hero: heroes 15002..15011 have their own, every other the common one.
int HeroShardId(int heroId) { return heroId >= 15002 && heroId <= 15011 ? heroId - 4951 : 10050; }

// The battle-pass tier of the current season: thresholds of the season's kills reached, minus one.
int BattlePassTier(double kills) {
    // Must stay in ascending order to read as tiers; the first entry is 0, so any count from 0 up
    // reaches at least tier 0.
    static constexpr int kThresholds[] = {0,    50,   100,  150,  200,  300,  400,  500,  600,
                                          700,  800,  1000, 1200, 1400, 1600, 1800, 2000, 2400,
                                          2800, 3200, 3600, 4000, 4500, 5000, 6000, 7000};
    // With 120 kills the thresholds 0, 50 and 100 are reached, so the count is 3 and the tier 2;
    // from 7000 on the tier stays at 25.
    return static_cast<int>(std::count_if(std::begin(kThresholds), std::end(kThresholds),
                                          [&](int threshold) { return kills >= threshold; })) -
           1;
}

// There is one static map per map type, so getters of the same type share it, and a later call
// clears what an earlier caller still refers to.
template <class Map>
Map& EmptyOf() {
    // handed out when there is no hero record, so callers see nothing rather than crash; cleared
    // each time, since a caller may have written into it
    static Map empty;
    empty.clear();
    return empty;
}

// The bag's stack of an id, created empty from the catalogue when absent.
GameItemPtr StackOf(int id, const char* operation) {
    std::map<int, GameItemPtr>& bag = HalvoUtils::GetItemSlot();
    auto found = bag.find(id);
    // An entry that holds a null pointer counts as absent and is replaced below.
    if (found != bag.end() && found->second != nullptr) return found->second;
    GameItemPtr empty = StaticWeaponData::CloneItem(id, 0, RarityType::NoRank);
    if (empty == nullptr) {
        Debug::LogErrorFormat("{0}: item {1} is not in the catalogue", operation, id);
        return nullptr;
    }
    // Without a hero the bag is the shared empty map, so the new stack is returned but not stored
    // and changes to it are lost.
    if (StaticHelper::GetCurrentWarrior() == nullptr) return empty;
    // A stack's bag id equals its item id, which is also its key in the bag.
    empty->bagId = id;
    bag[id] = empty;
    return empty;
}

}  // namespace

int64_t HalvoUtils::TimeToDayBreak() {
    const int64_t mark = GetCountDownValue(QV_CountItem::LastLoginDay);
    // The mark's date is cut to midnight first: a mark on Monday at 15:00 ends at Tuesday 00:00.
    // An absent mark reads as 0 ticks, which gives a negative result.
    return DateTime::FromTicks(mark).Date().AddDays(1).ticks - QV_TimeUtils::Now().ticks;
}

int64_t HalvoUtils::TimeToWeekBreak() {
    const int64_t mark = GetCountDownValue(QV_CountItem::LastWeekOpen);
    // The week runs seven days from the mark's own date, not to a fixed weekday.
    return DateTime::FromTicks(mark).Date().AddDays(7).ticks - QV_TimeUtils::Now().ticks;
}

void HalvoUtils::CheckAddFreeGem(const GameItem& _gi) {
    if (_gi.itemId == InventoryDataManager::kGemId) AddCountDownValue(QV_CountItem::Sub_TotalGainedGem, _gi.carryNumber);
}

int HalvoUtils::PlayerCoin() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userCoin : 0;
}

int HalvoUtils::PlayerGem() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userGem : 0;
}

int HalvoUtils::PlayerEnergy() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->playerEnergy : 0;
}

std::map<int, GameItemPtr>& HalvoUtils::GetItemSlot() {
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    return warrior ? warrior->warriorItemSlot : EmptyOf<std::map<int, GameItemPtr>>();
}

std::map<int, GameItemPtr>& HalvoUtils::GetGearSlot() {
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    return warrior ? warrior->warriorGearSlot : EmptyOf<std::map<int, GameItemPtr>>();
}

std::map<EquipmentType, int>& HalvoUtils::GetEquipSlot() {
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    return warrior ? warrior->warriorEquipSlot : EmptyOf<std::map<EquipmentType, int>>();
}

// Heroes are kept in the profile rather than in the hero record, so this needs a profile but no
// current hero.
std::map<int, GameItemPtr>& HalvoUtils::GetHeroMap() {
    UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userHeroMap : EmptyOf<std::map<int, GameItemPtr>>();
}

GameItemPtr HalvoUtils::GetItem(int _api) { return StackOf(_api, "GetItem"); }

// Not a pure read: an absent id gains an empty stack, and that entry then counts toward the bag
// size that limits new gear.
int HalvoUtils::GetItemNumber(int _api) {
    GameItemPtr stack = StackOf(_api, "GetItemNumber");
    return stack ? stack->carryNumber : 0;
}

GameItemPtr HalvoUtils::GetCurrentEq(EquipSlot _es) {
    const std::map<EquipmentType, int>& slots = GetEquipSlot();
    // The cast relies on EquipSlot and EquipmentType using the same numbers for the same slot.
    auto slot = slots.find(static_cast<EquipmentType>(static_cast<int>(_es)));
    if (slot == slots.end() || slot->second == kEmptyEquipSlot) return nullptr;
    // The slot holds a bag id for gear but a key of the hero map for the hero, so the slot decides
    // where to look.
    const std::map<int, GameItemPtr>* source = nullptr;
    switch (_es) {
        case EquipSlot::Weapon:
        case EquipSlot::Armor:
        case EquipSlot::Bomb:
        case EquipSlot::Ring_1:
        case EquipSlot::Staff:
        case EquipSlot::Ring_2: source = &GetGearSlot(); break;
        case EquipSlot::Hero: source = &GetHeroMap(); break;
        default: return nullptr;
    }
    auto found = source->find(slot->second);
    if (found == source->end()) {
        Debug::LogErrorFormat("GetCurrentEq: slot {0} points at {1}, which is not owned", static_cast<int>(_es),
                              slot->second);
        return nullptr;
    }
    return found->second;
}

GameItemPtr HalvoUtils::GetUsingHero() { return GetCurrentEq(EquipSlot::Hero); }

// Compares bag ids, not item ids, so a second copy of a worn piece does not match. The hero slot
// is not searched.
bool HalvoUtils::IsThisItemCurrentEq(const GameItem& gameItem) {
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Armor, EquipSlot::Ring_1, EquipSlot::Ring_2, EquipSlot::Bomb,
                           EquipSlot::Staff}) {
        GameItemPtr equipped = GetCurrentEq(slot);
        if (equipped != nullptr && equipped->bagId == gameItem.bagId) return true;
    }
    return false;
}

bool HalvoUtils::CheckItemOverMax(int id, int amount) {
    ConstGameItemPtr row = StaticWeaponData::GetItemById(id);
    if (row == nullptr) {
        Debug::LogErrorFormat("CheckItemOverMax: item {0} is not in the catalogue", id);
        // An unknown item counts as full, so a caller that asks first does not go on to grant it.
        return true;
    }
    const int cap = row->maxCarryNumber > 0 ? std::min(row->maxCarryNumber, InventoryDataManager::kMaxStack)
                                            : InventoryDataManager::kMaxStack;
    // With a cap of 100 and 90 held, 9 more gives false and 10 more gives true, since reaching the
    // cap already counts. The sum is taken in 64 bits so that a large amount cannot overflow.
    return static_cast<int64_t>(amount) + InventoryDataManager::GetNumberOfCarry(id) >= cap;
}

int HalvoUtils::GetMaterialIdByItemType(const GameItem& _gi) {
    switch (_gi.qv_itemType) {
        case QV_ItemType::MeleeWeapon: return 10002;
        case QV_ItemType::ShootWeapon: return 10005;
        case QV_ItemType::Armor: return 10003;
        case QV_ItemType::Accessory: return 10004;
        case QV_ItemType::Pet: return 10007;
        // Hero 15002 gives 10051 and hero 15011 gives 10060; a hero outside that range gives
        // 10050.
        case QV_ItemType::Hero: return HeroShardId(_gi.itemId);
        case QV_ItemType::Bomb: return 10006;
        default: return InventoryDataManager::kCoinId;
    }
}

// Returns the bag's own stack, so changes to it count for the hero; GetMaterialByItemType_Clone
// gives a separate copy instead.
GameItemPtr HalvoUtils::GetMaterialByItemType(const GameItem& _gi) {
    return StackOf(GetMaterialIdByItemType(_gi), "GetMaterialByItemType");
}

int HalvoUtils::GetMaterialAmountByItemType(const GameItem& _gi) {
    GameItemPtr stack = GetMaterialByItemType(_gi);
    return stack ? stack->carryNumber : 0;
}

// A catalogue copy with a count of 0, whatever the hero holds; the bag is neither read nor
// changed.
GameItemPtr HalvoUtils::GetMaterialByItemType_Clone(const GameItem& _gi) {
    return StaticWeaponData::CloneItem(GetMaterialIdByItemType(_gi), 0, RarityType::NoRank);
}

int HalvoUtils::GetPassiveLv(QV_PassiveType _app) { return GetPassiveLv(static_cast<int>(_app)); }

int HalvoUtils::GetPassiveLv(int _id) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return 0;
    // A missing passive is stored at level 0, while an existing level is left as it is.
    return profile->userPassiveAbilityMap.try_emplace(_id, 0).first->second;
}

UserSetting* HalvoUtils::GetAchievementSetting(QV_AchievementType _aat) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return nullptr;
    auto found = profile->userAchievementMap.find(static_cast<int>(_aat));
    if (found == profile->userAchievementMap.end()) {
        Debug::LogErrorFormat("GetAchievementSetting: the profile has no achievement {0}", static_cast<int>(_aat));
        return nullptr;
    }
    // Points into the profile's map, so the caller can change the stored achievement through it.
    return &found->second;
}

double HalvoUtils::GetAchievementProgress(QV_AchievementType _aat) {
    const UserSetting* setting = GetAchievementSetting(_aat);
    double progress = setting ? setting->getDoubleValue() : 0.0;
    const UserProfile* profile = SaveDataManager::GetProfile();
    // For this kind the tier worked out from the kill count is added to the stored value: 1 stored
    // and 120 kills give 3. The sum is returned but not saved.
    if (_aat == QV_AchievementType::CampaignAmount && profile != nullptr) {
        auto kills = profile->userAchievementMap.find(static_cast<int>(QV_AchievementType::Campaign_Normal));
        progress += BattlePassTier(kills == profile->userAchievementMap.end() ? 0.0 : kills->second.getDoubleValue());
    }
    return progress;
}

int HalvoUtils::GetAchievementUnlockLv(QV_AchievementType _aat) {
    const UserSetting* setting = GetAchievementSetting(_aat);
    return setting ? setting->getIntValue() : 0;
}

bool HalvoUtils::GetIsVip() { return GetAchievementProgress(QV_AchievementType::Campaign_VIP) > 0; }
