#pragma once
// The values of a loaded profile held within what the game itself can produce. A save is a file
// the player can edit, so before anything reads it every balance and counter is floored at 0,
// every level and stack is held within its cap, and every id the profile keeps must name
// something the game has: an unknown item, hero or pet is left out (or unequipped) with a log
// line, so that an edited save can never grant what the game would not.
#include <string>
#include <vector>

#include "data/profile/CommonUtil.h"
#include "data/profile/InventoryDataManager.h"

class UserProfile;

class ProfileLimits {
public:
    // The player's level: the experience curve ends at 200 and nothing levels the player past it.
    static constexpr int kMaxPlayerLevel = 200;
    // Items, heroes and pets: the largest level an item can be given.
    static constexpr int kMaxItemLevel = CommonUtil::MaxLevelWarrior;
    // Stacks: the inventory's own cap.
    static constexpr int kMaxStack = InventoryDataManager::kMaxStack;
    // The counters that hand out gear and rune bag ids: far above what any player is handed, and
    // far enough below the top of an int that handing out the next id cannot overflow.
    static constexpr int kMaxBagId = 1'000'000'000;

    // Applies every limit to the profile and returns one line per change, each also logged.
    static std::vector<std::string> Apply(UserProfile& profile);
};
