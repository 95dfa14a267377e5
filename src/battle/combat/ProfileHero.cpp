/*
 * Asks the profile helpers only while a profile is loaded and answers null otherwise, so callers
 * must be ready for null.
 */
#include "battle/combat/ProfileHero.h"

#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"

UserWarrior* ProfileHero::Warrior() { return SaveDataManager::GetProfile() ? StaticHelper::GetCurrentWarrior() : nullptr; }

GameItemPtr ProfileHero::Equipped(EquipSlot slot) {
    return SaveDataManager::GetProfile() ? HalvoUtils::GetCurrentEq(slot) : nullptr;
}
