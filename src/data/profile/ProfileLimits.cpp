/*
 * Brings a loaded profile back within the game's limits, changing it in place and gathering one
 * line per change. Apply first floors the plain counters and bounds the level and the bag index,
 * then goes through the maps of heroes, pets, items and gear, erasing entries whose id the static
 * tables lack and clamping the numbers of the rest. A single Fixes object passes through the
 * helpers and collects the lines that Apply returns. Ids are judged against the weapon and pet
 * tables, so the weapon data has to be readable before Apply runs.
 */
#include "data/profile/ProfileLimits.h"

#include <algorithm>
#include <limits>
#include <iterator>
#include <utility>

#include "data/content/StaticPetInfoData.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/Format.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/Debug.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/UserProfile.h"

// Both caps are aliases in the header; the build stops if either is ever given a figure that
// differs from its source.
static_assert(ProfileLimits::kMaxItemLevel == CommonUtil::MaxLevelWarrior);
static_assert(ProfileLimits::kMaxStack == InventoryDataManager::kMaxStack);

namespace {

constexpr int kHeroRecordKey = 1;
constexpr int kEmptySlot = -5;
constexpr int kStartingHero = 15001;
constexpr EquipmentType kHeroSlot = static_cast<EquipmentType>(static_cast<int>(EquipSlot::Hero));

class Fixes {
public:
    std::vector<std::string> lines;

    // The prefix goes to the log only; the line kept for the caller starts at the verb. Logging
    // comes before the move, which empties the local string.
    template <class... Args>
    void Note(std::string_view format, const Args&... args) {
        std::string line = eng::Format(format, args...);
        Debug::LogError("The saved profile " + line);
        lines.push_back(std::move(line));
    }

    // Both ends are allowed values. With limits 1..200, a level of 250 becomes 200 and 0 becomes
    // 1, while 200 passes without a line. The note is made before the assignment so that it can
    // quote the old value.
    void Within(int& value, int low, int high, std::string_view what) {
        const int held = std::clamp(value, low, high);
        if (held == value) return;
        Note("holds {0} = {1}, outside {2}..{3}; it is set to {4}", what, value, low, high, held);
        value = held;
    }
    // The upper limit is the largest int, so only the floor can take effect: -3 becomes 0.
    void NotNegative(int& value, std::string_view what) { Within(value, 0, std::numeric_limits<int>::max(), what); }
};

bool KnownItem(int itemId) { return StaticWeaponData::FindItemById(itemId) != nullptr; }

// Being in the catalogue is not enough: the row must also be of the hero type, so a weapon's id is
// refused here though KnownItem accepts it.
bool KnownHero(int heroId) {
    ConstGameItemPtr row = StaticWeaponData::FindItemById(heroId);
    return row != nullptr && row->qv_itemType == QV_ItemType::Hero;
}

bool KnownPet(int petId) {
    // The table is filled on first need; testing against an empty one would make every pet unknown
    // and erase it from the profile.
    if (StaticPetInfoData::petAbilityUpgrade().empty()) StaticPetInfoData::InitData();
    return StaticPetInfoData::petAbilityUpgrade().contains(petId);
}

// Items held under their bag id or item id: unknown ones go, the rest keep count and level in
// range.
void CheckItems(Fixes& fixes, std::map<int, GameItemPtr>& items, const char* where, bool heroes) {
    for (auto entry = items.begin(); entry != items.end();) {
        GameItem* item = entry->second.get();
        // A null entry counts as known and stays untouched. A hero must also sit under its own id:
        // one with itemId 15001 stored under key 15002 is erased.
        const bool known = item == nullptr || (heroes ? KnownHero(item->itemId) && entry->first == item->itemId
                                                      : KnownItem(item->itemId));
        if (!known) {
            fixes.Note("holds {0} {1}, which the catalogue lacks; it is left out", where, item->itemId);
            // Erase returns the following entry, so the loop continues without the increment
            // below, which would skip one.
            entry = items.erase(entry);
            continue;
        }
        if (item != nullptr) {
            const std::string name = eng::Format("{0} {1}", where, item->itemId);
            fixes.Within(item->carryNumber, 0, ProfileLimits::kMaxStack, name + " count");
            fixes.Within(item->itemMainLevel, 0, ProfileLimits::kMaxItemLevel, name + " level");
        }
        ++entry;
    }
}

void CheckCounts(Fixes& fixes, std::map<int, int>& counts, const char* where) {
    for (auto& [key, value] : counts) fixes.NotNegative(value, eng::Format("{0} {1}", where, key));
}

}  // namespace

std::vector<std::string> ProfileLimits::Apply(UserProfile& p) {
    Fixes fixes;
    // Each row pairs a pointer into the profile with the label used in the log; a counter missing
    // from this table gets no floor from the loop below.
    const std::pair<int*, const char*> counters[] = {
        {&p.userCoin, "userCoin"},
        {&p.userGem, "userGem"},
        {&p.userExp, "userExp"},
        {&p.playerEnergy, "playerEnergy"},
        {&p.playerEnergyMax, "playerEnergyMax"},
        {&p.UTCoin, "UTCoin"},
        {&p.runCount, "runCount"},
        {&p.userLoginDays, "userLoginDays"},
        {&p.userRetentionDays, "userRetentionDays"},
        {&p.iapShop_LimitRefreshTimes, "iapShop_LimitRefreshTimes"},
        {&p.dailyWatchCount, "dailyWatchCount"},
        {&p.specialOfferSmallPurchaseCount, "specialOfferSmallPurchaseCount"},
        {&p.luckyWalkDrawTimes, "luckyWalkDrawTimes"},
        {&p.DailyMisisonActivity, "DailyMisisonActivity"},
        {&p.VideoGetShardTimes, "VideoGetShardTimes"},
        {&p.unlimitedTimes, "unlimitedTimes"},
        {&p.ShowAdsCount, "ShowAdsCount"},
        {&p.ChristmasAdsCount, "ChristmasAdsCount"},
        {&p.FishGameCount, "FishGameCount"},
        {&p.veskoSessionCount, "veskoSessionCount"},
        {&p.mazeReachFloor, "mazeReachFloor"},
        {&p.unlimitedTowerFloor, "unlimitedTowerFloor"},
        {&p.XmasTowerFloor, "XmasTowerFloor"},
    };
    for (const auto& [value, name] : counters) fixes.NotNegative(*value, name);
    fixes.Within(p.userLv, 1, kMaxPlayerLevel, "userLv");
    fixes.Within(p.lastRuneBagIndex, 0, kMaxBagId, "lastRuneBagIndex");
    CheckCounts(fixes, p.saveHeroRunTimes, "saveHeroRunTimes");
    CheckCounts(fixes, p.timeAttackBattleTimes, "timeAttackBattleTimes");

    CheckItems(fixes, p.userHeroMap, "hero", true);
    // 0 stands for no second hero and needs no catalogue row, so it is let through before the
    // lookup.
    if (p.usingSubHero != 0 && !KnownHero(p.usingSubHero)) {
        fixes.Note("uses the unknown hero {0} as its second hero; none is used", p.usingSubHero);
        p.usingSubHero = 0;
    }

    for (auto pet = p.myPet.begin(); pet != p.myPet.end();) {
        if (!KnownPet(pet->first)) {
            fixes.Note("holds the pet {0}, which the pet table lacks; it is left out", pet->first);
            pet = p.myPet.erase(pet);
            continue;
        }
        fixes.Within(pet->second, 0, kMaxItemLevel, eng::Format("pet {0} level", pet->first));
        ++pet;
    }
    if (p.currentPet != 0 && !KnownPet(p.currentPet)) {
        fixes.Note("takes the unknown pet {0} along; no pet is taken", p.currentPet);
        p.currentPet = 0;
    }

    // Uses find, not the index operator, so that a profile without this record does not gain an
    // empty one.
    auto record = p.userWarriorMap.find(kHeroRecordKey);
    if (record != p.userWarriorMap.end()) {
        UserWarrior& hero = record->second;
        fixes.Within(hero.lastMaxItemSlotId, 0, kMaxBagId, "lastMaxItemSlotId");
        CheckItems(fixes, hero.warriorItemSlot, "item", false);
        CheckItems(fixes, hero.warriorGearSlot, "gear", false);
        auto worn = hero.warriorEquipSlot.find(kHeroSlot);
        // The order matters: the end test guards the reads after it, and the empty marker is let
        // through before the lookup, which could take it for an unknown hero.
        if (worn != hero.warriorEquipSlot.end() && worn->second != kEmptySlot && !KnownHero(worn->second)) {
            fixes.Note("plays the unknown hero {0}; the starting hero {1} is played", worn->second, kStartingHero);
            worn->second = kStartingHero;
        }
    }
    // The move is needed because a member of a local object is otherwise copied on return.
    return std::move(fixes.lines);
}
