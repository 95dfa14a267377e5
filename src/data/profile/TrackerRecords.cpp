/*
 * Copies the records and turns them into text. A copy casts its source first and leaves the target
 * unchanged when the source is null or of another class; otherwise numbers are overwritten and
 * lists are appended to. The texts put the numbers end to end without separators, so they cannot
 * be parsed back.
 */
#include "data/profile/TrackerRecords.h"

#include <cstdio>

namespace {

// The general text of a double with up to 15 significant digits.
std::string GeneralText(double value) {
    // Sign, 15 digits, point, leading zeros or exponent, and the terminator all fit in 32
    // characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

template <class... Ints>
std::string Joined(Ints... numbers) {
    std::string text;
    ((text += std::to_string(numbers)), ...);
    return text;
}

template <class Item>
std::string UpgradeText(const MessageUpgrade<Item>& m, const char* itemClass) {
    // An equip with 10.5 coins left, 20 spent, 3 gems left, 1 spent, flag 0 and step 2 reads
    // "GameEquip10.5203102"; without an item the class name is missing.
    return (m.item ? std::string(itemClass) : std::string()) + GeneralText(m.coinLeft) +
           std::to_string(m.totalCoinSpent) + GeneralText(m.gemLeft) +
           Joined(m.totalGemSpent, m.specialUpgradeFlag, m.introStep);
}

}  // namespace

void GameTracker::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const GameTracker*>(copyTarget);
    if (other == nullptr) return;
    lastMissionId = other->lastMissionId;
    lastSeed = other->lastSeed;
    missionStatus = other->missionStatus;
    lastDrawCount = other->lastDrawCount;
    // Copying [3] onto [1, 2] gives [1, 2, 3], so an exact copy needs a target whose list is
    // empty.
    drawItem.insert(drawItem.end(), other->drawItem.begin(), other->drawItem.end());
    expGain = other->expGain;
    coinGain = other->coinGain;
    totalKillZombie = other->totalKillZombie;
    totalKillBoss = other->totalKillBoss;
    totalOpenTreasure = other->totalOpenTreasure;
    preDrawItem = other->preDrawItem;
}

std::string GameTracker::toString() const {
    // The drawn items and preDrawItem are not part of the text.
    return Joined(lastMissionId, lastSeed, missionStatus, lastDrawCount, expGain, coinGain, totalKillZombie,
                  totalKillBoss, totalOpenTreasure);
}

void MessageAdventure::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const MessageAdventure*>(copyTarget);
    if (other == nullptr) return;
    missionId = other->missionId;
    foodLeft = other->foodLeft;
    startMapId = other->startMapId;
    randomSeedId = other->randomSeedId;
    dropItem.insert(dropItem.end(), other->dropItem.begin(), other->dropItem.end());
    energyLeft = other->energyLeft;
}

std::string MessageAdventure::toString() const {
    return Joined(missionId, foodLeft, startMapId, randomSeedId, energyLeft);
}

// The header only declares this method, so each item type needs its own specialisation here to
// link.
template <>
std::string MessageUpgrade<GameEquip>::toString() const {
    return UpgradeText(*this, "GameEquip");
}

template <>
std::string MessageUpgrade<GameWeapon>::toString() const {
    return UpgradeText(*this, "GameWeapon");
}
