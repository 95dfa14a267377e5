/*
 * Implements the profile's copying, its intake of new items and its read-only lookups.
 * AddThisGameItem routes an item by kind: gear into the hero record's gear slots, coins and gems
 * into plain balances, and the rest into stacks keyed by item id. The lookups treat an absent
 * entry as a normal case and answer with zero or no value.
 */
#include "data/profile/UserProfile.h"

#include <algorithm>

#include "data/profile/Debug.h"
#include "data/profile/RecordValues.h"
#include "data/profile/StaticHelper.h"

namespace {

constexpr int kHeroRecordKey = 1;
constexpr int kCoinItemId = 7001;
constexpr int kGemItemId = 7003;
constexpr int kStackCap = 99;

}  // namespace

UserProfile::UserProfile() {
    mySimRanking.name = "AI";
    mySimRanking.SimPlayerHardworking = SimPlayerHardworkingLevel::Level3;
}

// Goes through CopySavedFields because a memberwise copy would leave both profiles pointing at the
// same items through their shared pointers.
UserProfile::UserProfile(const UserProfile& other) : AbstractContent(other), ProfileView() {
    CopySavedFields(*this, other);
}

UserProfile& UserProfile::operator=(const UserProfile& other) {
    if (this != &other) {
        AbstractContent::operator=(other);
        CopySavedFields(*this, other);
    }
    return *this;
}

void UserProfile::SetSaveHit(const std::string& _str) { saveHint.emplace(_str, 1); }

bool UserProfile::AddThisGameItem(const GameItemPtr& newItem) {
    if (!newItem) return false;
    auto hero = userWarriorMap.find(kHeroRecordKey);
    if (hero == userWarriorMap.end()) {
        Debug::LogError("AddThisGameItem: the profile has no hero record; the item is not added");
        return false;
    }
    UserWarrior& warrior = hero->second;
    if (newItem->itemType == ItemType::Equipment || newItem->itemType == ItemType::Weapon) {
        const int bagId = warrior.lastMaxItemSlotId + 1;
        // Tested before the counter moves, so a refusal leaves the hero record as it was. With a
        // last id of 41 the new gear gets 42.
        if (warrior.warriorGearSlot.contains(bagId)) {
            Debug::LogErrorFormat("AddThisGameItem: bag id {0} is already taken; the item is not added", bagId);
            return false;
        }
        warrior.lastMaxItemSlotId = bagId;
        newItem->bagId = bagId;
        // The slot holds the caller's own object, so later changes through either pointer are seen
        // by both.
        warrior.warriorGearSlot.emplace(bagId, newItem);
        return true;
    }
    if (newItem->itemId == kCoinItemId) {
        userCoin = StaticHelper::ClampedAdd(userCoin, newItem->carryNumber);
        return true;
    }
    if (newItem->itemId == kGemItemId) {
        userGem = StaticHelper::ClampedAdd(userGem, newItem->carryNumber);
        return true;
    }
    auto stack = warrior.warriorItemSlot.find(newItem->itemId);
    // A null entry counts as no stack; the assignment by index further down then replaces it,
    // which emplace would not do.
    if (stack != warrior.warriorItemSlot.end() && stack->second) {
        // A carry number below 1 still adds one piece: 40 held plus 0 gives 41, while 95 plus 10
        // stops at 99.
        stack->second->carryNumber =
            std::min(StaticHelper::ClampedAdd(stack->second->carryNumber, std::max(newItem->carryNumber, 1)), kStackCap);
        return true;
    }
    warrior.lastMaxItemSlotId += 1;
    warrior.warriorItemSlot[newItem->itemId] = newItem;
    return true;
}

std::string UserProfile::toString() const {
    std::string text;
    for (int64_t value : {userGameID, userCreateAccountTime, userLastLoginTime, userLastLogoutTime}) {
        text += std::to_string(value);
    }
    for (int value : {userLoginDays, userRetentionDays, userIntroStep, userLv, userExp, userCoin, userGem,
                      playerEnergy, playerEnergyMax, iapShop_LimitRefreshTimes}) {
        text += std::to_string(value);
    }
    text += "SystemSettings";
    text += std::to_string(commonBits);
    text += std::to_string(dailyWatchCount);
    text += std::to_string(specialOfferSmallPurchaseCount);
    return text;
}

std::optional<int> UserProfile::GetHeroMainLevel(int heroId) const {
    auto hero = userHeroMap.find(heroId);
    // A hero that is absent and one stored as a null pointer look the same to the caller.
    if (hero == userHeroMap.end() || !hero->second) return std::nullopt;
    return hero->second->itemMainLevel;
}

double UserProfile::GetAchievementProgress(QV_AchievementType type) const {
    auto record = userAchievementMap.find(static_cast<int>(type));
    return record == userAchievementMap.end() ? 0.0 : record->second.getDoubleValue();
}

int UserProfile::GetCurrentPassiveLv(QV_PassiveType type) const {
    auto level = userPassiveAbilityMap.find(static_cast<int>(type));
    return level == userPassiveAbilityMap.end() ? 0 : level->second;
}
