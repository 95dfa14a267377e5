/*
 * Grants, counts, uses and removes what the current hero and profile own. Currencies go to number
 * fields in the profile, stackable items to the item bag under their item id, gear to the gear bag
 * under a bag id of its own, and new runes to the profile's rune bag. The simpler grant forms end
 * in the overload that takes a target and a position, which chooses the destination;
 * AddCompleteItemToInventory is a separate path that tries to keep an item's bag id. Both paths
 * share the gear id counter and the list of newly received ids.
 */
#include "data/profile/InventoryDataManager.h"

#include <algorithm>
#include <limits>

#include "data/content/StaticWeaponData.h"
#include "platform/core/Random.h"
#include "data/profile/Debug.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"

namespace {

// The achievement kind counting pieces of gear received.
constexpr int kEquipAmountAchievement = 7;

// Keeps the list free of duplicates, so an id that is granted again is marked once.
void MarkNew(std::vector<int>& marks, int id) {
    if (std::find(marks.begin(), marks.end(), id) == marks.end()) marks.push_back(id);
}

// The first bag id above the last one handed out that the gear bag does not hold yet: gear kept
// under its own id (restored or bought pieces) may already sit above the counter.
int NextFreeGearId(const UserWarrior& warrior) {
    // A counter below 0 is treated as 0, so the ids handed out start at 1. The counter itself is
    // not moved here; the caller does that after storing the piece.
    int candidate = std::max(warrior.lastMaxItemSlotId, 0) + 1;
    while (warrior.warriorGearSlot.contains(candidate)) ++candidate;
    return candidate;
}

// A stack's new count, never above the cap nor below 0; what does not fit is logged, since it is
// lost to the player.
int GrowStack(const GameItem& stack, int64_t added) {
    const int cap = stack.maxCarryNumber > 0 ? std::min(stack.maxCarryNumber, InventoryDataManager::kMaxStack)
                                             : InventoryDataManager::kMaxStack;
    // A negative stored count is treated as 0, and the sum is taken in 64 bits so that it cannot
    // overflow. With a cap of 999, 990 held and 20 added, 1010 is wanted, 999 is kept and 11 is
    // logged as lost.
    const int64_t wanted = static_cast<int64_t>(std::max(stack.carryNumber, 0)) + added;
    const int64_t kept = std::clamp<int64_t>(wanted, 0, cap);
    if (kept < wanted) {
        Debug::LogWarningFormat("Stack of item {0} is full at {1}; {2} could not be added", stack.itemId, cap,
                                wanted - kept);
    }
    return static_cast<int>(kept);
}

void RaiseEquipAmount(UserProfile& profile) {
    // A missing achievement entry is not created; the piece is then simply not counted.
    auto found = profile.userAchievementMap.find(kEquipAmountAchievement);
    if (found != profile.userAchievementMap.end()) {
        found->second.setDoubleValue(found->second.getDoubleValue() + 1);
    }
}

UserWarrior* CurrentWarrior() { return StaticHelper::GetCurrentWarrior(); }

}  // namespace

// ---- grants --------------------------------------------------------------------------------

int InventoryDataManager::AddItemToInventory(int itemId, int quantity, RarityType rarityType) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogErrorFormat("AddItemToInventory: there is no profile to grant item {0} to", itemId);
        return -1;
    }
    // Coins and gems have to be handled here, because the full overload grants them by the item's
    // own count, and the clone made below has a count of 0. The result 0 means that no bag entry
    // was involved.
    switch (itemId) {
        case kCoinId: profile->userCoin = StaticHelper::ClampedAdd(profile->userCoin, quantity); return 0;
        case kAccountExpId: profile->userExp = StaticHelper::ClampedAdd(profile->userExp, quantity); return 0;
        case kGemId: StaticHelper::AddOrReduceGem(quantity); return 0;
        case PVPPOINT_ITEMID: return 0;
        case kTowerCoinId: profile->UTCoin = StaticHelper::ClampedAdd(profile->UTCoin, quantity); return 0;
        default: break;
    }
    // Works on a clone so that setting the rarity does not alter the catalogue's row.
    GameItemPtr copy = StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank);
    if (copy == nullptr) {
        Debug::LogErrorFormat("AddItemToInventory: item {0} is not in the catalogue; nothing was granted", itemId);
        return -1;
    }
    if (rarityType != RarityType::NoRank) copy->itemRarity = rarityType;
    UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return -1;
    // The amount travels as carryValue. Energy, which has no case above, is also granted this way.
    return AddItemToInventory(*copy, *warrior, -1, false, quantity, false);
}

int InventoryDataManager::AddItemToInventory(const GameItem& item, bool fromPurchase, int carryValue) {
    UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return -1;
    return AddItemToInventory(item, *warrior, -1, fromPurchase, carryValue, false);
}

// Grants the item in the amount it carries itself.
int InventoryDataManager::AddItemToInventory_P(const GameItem& item) {
    return AddItemToInventory(item, false, item.carryNumber);
}

int InventoryDataManager::AddItemToInventory(const GameItem& item, UserWarrior& target, bool fromPurchase,
                                             int carryValue) {
    (void)fromPurchase;
    return AddItemToInventory(item, target, -1, false, carryValue, false);
}

int InventoryDataManager::AddItemToInventory(const GameItem& item, UserWarrior& target, int position,
                                             bool fromPurchase, int carryValue, bool isPuzzle) {
    (void)fromPurchase;
    // Returns the gear's bag id, the stack's bag id, or the item id for a currency or rune; 0
    // stands for activity points and -1 for a grant that failed.
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogErrorFormat("AddItemToInventory: there is no profile to grant item {0} to", item.itemId);
        return -1;
    }
    // the caller's item may be a shared table row: everything below works on copies
    Debug::LogFormat("item carry : {0} | max : {1}", item.carryNumber, kMaxStack);

    // Coins and gems are granted by the item's own count and ignore carryValue, while energy and
    // activity points go by carryValue.
    switch (item.itemId) {
        case kCoinId: StaticHelper::AddOrReduceCoin(item.carryNumber); return item.itemId;
        case kGemId: StaticHelper::AddOrReduceGem(item.carryNumber); return item.itemId;
        case kEnergyId: StaticHelper::AddOrConsumeEnergy(carryValue); return item.itemId;
        default: break;
    }
    if (item.itemType == ItemType::Activity) {
        profile->DailyMisisonActivity = StaticHelper::ClampedAdd(profile->DailyMisisonActivity, carryValue);
        return 0;
    }
    // Makes one new rune of the lowest-level kind described by the item id; the amount asked for
    // plays no part.
    if (item.itemType == ItemType::EquipRune) {
        AddNewRuneToBag(item.itemId, RarityType::Worn);
        return item.itemId;
    }

    GameItemPtr stack;
    int slot = -1;
    // A position of -1 leaves the choice of id to CheckIfHasOnTopSlot. A free position given by
    // the caller is used as it is, without the check for room in the bags.
    if (IsGear(item) && position != -1) {
        if (position > 0 && !target.warriorGearSlot.contains(position)) {
            slot = position;
        } else {
            Debug::LogErrorFormat("AddItemToInventory: bag id {0} cannot take item {1}; a free one is used",
                                  position, item.itemId);
            slot = CheckIfHasOnTopSlot(item, target, stack, isPuzzle);
        }
    } else {
        slot = CheckIfHasOnTopSlot(item, target, stack, isPuzzle);
    }
    // Gear found no room; nothing has been changed yet, so leaving here is a clean refusal.
    if (slot == -1) return -1;

    if (stack != nullptr) {
        // At least one is added, so a carryValue of 0 or less still grants one.
        stack->carryNumber = GrowStack(*stack, std::max(carryValue, 1));
        return stack->bagId;
    }

    GameItemPtr copy = item.Copy();
    // The stored copy takes kMaxStack as its maximum, and GrowStack goes by that value from then
    // on.
    copy->maxCarryNumber = kMaxStack;
    copy->bagId = slot;
    if (IsGear(*copy)) {
        target.warriorGearSlot.emplace(slot, copy);
        // Raises the counter to a higher id but does not lower it, so a small requested position
        // cannot bring used ids back.
        target.lastMaxItemSlotId = std::max(target.lastMaxItemSlotId, slot);
        RaiseEquipAmount(*profile);
    } else {
        // The count is cleared first because GrowStack adds to what the stack holds; otherwise the
        // item's own count would be included twice. The largest value wins: a carryValue of 5 on
        // an item carrying 3 stores 5.
        copy->carryNumber = 0;
        copy->carryNumber = GrowStack(*copy, std::max({carryValue, item.carryNumber, 1}));
        target.warriorItemSlot[slot] = copy;
    }
    // Reached for new entries; growing an existing stack returns earlier and does not mark it as
    // new again.
    MarkNew(target.holdIsNewItem, copy->bagId);
    return slot;
}

// Gives the bag id to store under, or -1 when gear has no room. For a stackable item that id is
// its item id, and cachItem receives the existing stack or stays null.
int InventoryDataManager::CheckIfHasOnTopSlot(const GameItem& item, UserWarrior& warrior, GameItemPtr& cachItem,
                                              bool isPuzzle) {
    (void)isPuzzle;
    cachItem = nullptr;
    if (!IsGear(item)) {
        auto found = warrior.warriorItemSlot.find(item.itemId);
        if (found != warrior.warriorItemSlot.end()) cachItem = found->second;
        return item.itemId;
    }
    // Counts entries, not quantities, and includes stacks whose count is 0. Stackable items
    // returned above, so the limit does not hold them back.
    const int held = static_cast<int>(warrior.warriorItemSlot.size() + warrior.warriorGearSlot.size());
    if (held >= warrior.warriorMaxItemSlot + kExtraGearRoom) return -1;
    return NextFreeGearId(warrior);
}

void InventoryDataManager::AddCompleteItemToInventory(const GameItem& item) {
    UserProfile* profile = SaveDataManager::GetProfile();
    UserWarrior* warrior = CurrentWarrior();
    if (profile == nullptr || warrior == nullptr) {
        Debug::LogErrorFormat("AddCompleteItemToInventory: there is no hero record for item {0}", item.itemId);
        return;
    }
    // Gear replaces this below with the id it is finally stored under.
    int markId = item.bagId;
    switch (item.itemType) {
        case ItemType::Equipment:
        case ItemType::Weapon: {
            GameItemPtr copy = item.Copy();
            copy->SetBackStaticContent();
            // A positive id that is still free is kept. Any other is logged and replaced by a
            // fresh one, so that an existing piece is not displaced.
            if (item.bagId <= 0) {
                Debug::LogErrorFormat("WRONG BAG ID:{0}", item.bagId);
                copy->bagId = NextFreeGearId(*warrior);
            } else if (warrior->warriorGearSlot.contains(item.bagId)) {
                Debug::LogErrorFormat("Wong Exist Bag Id:{0}", item.bagId);
                copy->bagId = NextFreeGearId(*warrior);
            }
            // a fresh id moves the counter so that it is not handed out again
            if (copy->bagId != item.bagId) warrior->lastMaxItemSlotId = copy->bagId;
            // A kept id above the counter does not move it, as NextFreeGearId steps over taken
            // ids: with the counter at 10 and 12 kept, the next ids are 11 and 13.
            warrior->warriorGearSlot.emplace(copy->bagId, copy);
            markId = copy->bagId;
            break;
        }
        case ItemType::Coin:
            // A negative count is raised to 0, so this grant cannot take currency away; gems and
            // energy below follow the same rule.
            profile->userCoin = StaticHelper::ClampedAdd(profile->userCoin, std::max(0, item.carryNumber));
            break;
        case ItemType::GameGem:
            profile->userGem = StaticHelper::ClampedAdd(profile->userGem, std::max(0, item.carryNumber));
            break;
        case ItemType::EnergyBar:
            profile->playerEnergy = StaticHelper::ClampedAdd(profile->playerEnergy, std::max(0, item.carryNumber));
            break;
        default: {
            auto found = warrior->warriorItemSlot.find(item.itemId);
            if (found != warrior->warriorItemSlot.end() && found->second != nullptr) {
                // An existing stack may grow by 0, unlike a new one below, which starts with at
                // least one.
                found->second->carryNumber = GrowStack(*found->second, std::max(0, item.carryNumber));
            } else {
                GameItemPtr copy = item.Copy();
                copy->bagId = item.itemId;
                copy->carryNumber = 0;
                copy->carryNumber = GrowStack(*copy, std::max(1, item.carryNumber));
                warrior->warriorItemSlot[item.itemId] = copy;
            }
            break;
        }
    }
    MarkNew(warrior->holdIsNewItem, markId);
}

// ---- counts --------------------------------------------------------------------------------

int InventoryDataManager::GetNumberOfCarry(int targetId) {
    const UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return 0;
    int64_t total = 0;
    // Matches on the stack's item id rather than on its key, and sums in 64 bits before limiting
    // the result to the range of int.
    for (const auto& [key, stack] : warrior->warriorItemSlot) {
        if (stack != nullptr && stack->itemId == targetId) total += stack->carryNumber;
    }
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

int InventoryDataManager::GetNumberOfRequireItem(int targetId) {
    ConstGameItemPtr row = StaticWeaponData::GetItemById(targetId);
    if (row == nullptr) {
        Debug::LogErrorFormat("[TODO] No Require item : {0}", targetId);
        return 0;
    }
    const UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return 0;
    // Gear is counted in pieces, one per entry: three entries with the same item id give 3.
    // Stackable items give their count.
    if (IsGear(*row)) {
        return static_cast<int>(std::count_if(warrior->warriorGearSlot.begin(), warrior->warriorGearSlot.end(),
                                              [&](const auto& entry) {
                                                  return entry.second != nullptr && entry.second->itemId == targetId;
                                              }));
    }
    auto found = warrior->warriorItemSlot.find(targetId);
    return found != warrior->warriorItemSlot.end() && found->second != nullptr ? found->second->carryNumber : 0;
}

// Counts bag entries, so a stack of 50 adds one; this is the same measure that CheckIfHasOnTopSlot
// holds against the limit.
int InventoryDataManager::GetWarriorTotalItemNumber() {
    const UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return 0;
    return static_cast<int>(warrior->warriorItemSlot.size() + warrior->warriorGearSlot.size());
}

// ---- uses and removals ---------------------------------------------------------------------

bool InventoryDataManager::ConsumeItem(int targetId, int number) {
    // Uses the whole number or nothing: a failed call leaves the stack as it was.
    UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return false;
    auto found = warrior->warriorItemSlot.find(targetId);
    if (found == warrior->warriorItemSlot.end() || found->second == nullptr) {
        if (number > 0) Debug::LogErrorFormat("ConsumeItem: the bag holds no item {0}", targetId);
        // Using 0 of an absent item succeeds, while a positive or negative number fails.
        return number == 0;
    }
    GameItem& stack = *found->second;
    if (number < 0) {
        Debug::LogErrorFormat("ConsumeItem: cannot use {0} of item {1}", number, targetId);
        return false;
    }
    if (number > stack.carryNumber) {
        Debug::LogErrorFormat("ConsumeItem: {0} of item {1} asked for, {2} held; nothing was used", number, targetId,
                              stack.carryNumber);
        return false;
    }
    // From a stack of 5, using 3 leaves 2 and using 5 removes the entry. Using 0 of a stack whose
    // count is 0 removes it as well.
    if (number < stack.carryNumber) {
        stack.carryNumber -= number;
    } else {
        warrior->warriorItemSlot.erase(found);
    }
    return true;
}

void InventoryDataManager::RemoveItem(const GameItem& item) {
    UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return;
    // Gear goes by bag id, so other copies stay; a stackable item loses its whole stack, whatever
    // count the argument carries. Equip slots are not touched, and GetCurrentEq logs and answers
    // null for one that still points at the removed piece.
    if (IsGear(item)) {
        warrior->warriorGearSlot.erase(item.bagId);
    } else {
        warrior->warriorItemSlot.erase(item.itemId);
    }
}

// ---- runes ---------------------------------------------------------------------------------

void InventoryDataManager::AddNewRuneToBag(int _itemId, RarityType rarity) {
    UserProfile* profile = SaveDataManager::GetProfile();
    const RuneData* pattern = StaticRuneData::GetTemplate(_itemId);
    // Both the profile and the pattern are needed, and the check comes before the bag counter
    // moves, so a failed call uses up no id.
    if (profile == nullptr || pattern == nullptr) {
        Debug::LogErrorFormat("AddNewRuneToBag: no rune {0} can be made", _itemId);
        return;
    }
    RuneData rune;
    rune.Id = _itemId;
    rune.Exp = 0;
    rune.Lv = 1;
    rune.Rarity = rarity;
    rune.MainRune = pattern->MainRune;
    // The level and rarity must be set before this, since the rolled value depends on them.
    rune.MainRuneValue = RuneHelper::RandomMainRuneValue(rune.MainRune, rune.Lv, rune.Rarity);
    // a new rune is level 1 and opens no slot; the loop asks again before every pass
    const std::vector<SubRuneType>& kinds = StaticRuneData::defaultRandomSubRuneList();
    // An empty list of kinds ends the loop before a draw could index into it.
    for (int i = 0; i < RuneHelper::GetUnlockedHowManySubRune(rune) && !kinds.empty(); ++i) {
        auto draw = [&kinds] { return kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))]; };
        SubRuneType kind = draw();
        // A kind the rune already has is drawn once more, and the second draw is kept even if it
        // repeats.
        if (std::find(rune.SubRune.begin(), rune.SubRune.end(), static_cast<int>(kind)) != rune.SubRune.end()) kind = draw();
        const float value = RuneHelper::RandomSubRuneValue(kind, rune.Lv, rune.Rarity);
        if (rune.SubRune.size() <= static_cast<size_t>(i)) {
            rune.SubRune.push_back(static_cast<int>(kind));
            rune.SubRuneValue.push_back(value);
        }
    }
    // Steps on at least once and then past ids in use: with the counter at 7 and rune 8 in the
    // bag, the new rune gets 9. The counter is saved in the profile, so a removed rune's id is not
    // handed out next.
    do {
        ++profile->lastRuneBagIndex;
    } while (profile->RuneBag.contains(profile->lastRuneBagIndex));
    rune.bagId = profile->lastRuneBagIndex;
    UpdateRuneToBag(rune);
}

void InventoryDataManager::UpdateRuneToBag(const RuneData& _runeData) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    // Adds the rune or overwrites the one with the same bag id, so the id must be set beforehand.
    profile->RuneBag[_runeData.bagId] = _runeData;
}

void InventoryDataManager::RemoveRuneFromBag(const RuneData& _data) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    profile->RuneBag.erase(_data.bagId);
}

std::map<int, GameItemPtr> InventoryDataManager::GetEquipRuneDict() {
    std::map<int, GameItemPtr> runes;
    UserWarrior* warrior = CurrentWarrior();
    if (warrior == nullptr) return runes;
    // Collects rune items from the hero's gear bag, not from the profile's RuneBag. The map is a
    // new one keyed by the gear bag's ids, but its pointers are those the bag holds.
    for (const auto& [key, item] : warrior->warriorGearSlot) {
        if (item != nullptr && item->qv_itemType == QV_ItemType::Rune) runes.emplace(key, item);
    }
    return runes;
}
