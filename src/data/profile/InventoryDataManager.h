#pragma once
// Every grant, count, use and removal of items in the saved hero record (its item bag keyed by
// item id and its gear bag keyed by bag id) and in the profile's rune bag. It never writes the
// save itself; callers save afterwards.
//
// What it guarantees beyond the plain bookkeeping: an item handed in is never changed (table rows
// are granted by copy), a bag id is never handed out twice and no stored piece is overwritten,
// counts stay within 0..kMaxStack, and a refused or impossible change is logged and changes
// nothing.
#include <map>

#include "data/content/GameItem.h"
#include "data/content/RuneData.h"

class UserWarrior;

class InventoryDataManager {
public:
    // The largest stack a bag holds.
    static constexpr int kMaxStack = 99999;
    static constexpr int kCoinId = 10000;
    static constexpr int kGemId = 10001;
    static constexpr int kEnergyId = 10010;
    static constexpr int kTowerCoinId = 10011;
    static constexpr int kAccountExpId = 7002;
    static constexpr int PVPPOINT_ITEMID = 7004;
    // Room for gear beyond the hero record's own capacity.
    static constexpr int kExtraGearRoom = 999;

    // Grant by item id. Currencies and account experience go straight to the profile (never below
    // 0); any other id is granted as a catalogue copy. An id the catalogue lacks is logged and
    // gives -1 with nothing stored.
    static int AddItemToInventory(int itemId, int quantity, RarityType rarityType);
    static int AddItemToInventory(const GameItem& item, bool fromPurchase, int carryValue);
    static int AddItemToInventory_P(const GameItem& item);
    static int AddItemToInventory(const GameItem& item, UserWarrior& target, bool fromPurchase, int carryValue);
    // The core addition: the bag id of the stack or piece that received the item, -1 when the gear
    // bag is full (or there is no profile), the item id for coins, gems, energy and runes, 0 for
    // activity points. `position` places a piece of gear under a chosen bag id when that id is
    // free; the flags do not change the outcome.
    static int AddItemToInventory(const GameItem& item, UserWarrior& target, int position, bool fromPurchase,
                                  int carryValue, bool isPuzzle);
    // Where the item would go: for a stackable its item id (with `cachItem` the existing stack, if
    // any); for gear the next free bag id, or -1 when the bags are full.
    static int CheckIfHasOnTopSlot(const GameItem& item, UserWarrior& warrior, GameItemPtr& cachItem, bool isPuzzle);

    // Stores an already built item on the hero record. A piece of gear keeps its bag id when that
    // id is free; a bag id of 0 or one already taken is logged and the piece goes under a fresh id,
    // so neither it nor the piece already stored is lost.
    static void AddCompleteItemToInventory(const GameItem& item);

    static int GetNumberOfCarry(int targetId);
    static int GetNumberOfRequireItem(int targetId);
    static int GetWarriorTotalItemNumber();

    // Uses up `number` of a stackable; the whole stack goes when exactly that many are held. Asking
    // for more than is held, or for a negative number, is refused (logged) and changes nothing;
    // the result says whether the items were taken.
    static bool ConsumeItem(int targetId, int number);
    static void RemoveItem(const GameItem& item);

    static void AddNewRuneToBag(int _itemId, RarityType rarity);
    static void UpdateRuneToBag(const RuneData& _runeData);
    static void RemoveRuneFromBag(const RuneData& _data);
    static std::map<int, GameItemPtr> GetEquipRuneDict();

    static bool IsGear(const GameItem& item) {
        return item.itemType == ItemType::Equipment || item.itemType == ItemType::Weapon;
    }
};
