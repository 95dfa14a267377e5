#pragma once
// Prices of the item research feature (research and unlock times, gem prices of buying now, coin
// prices of research levels, blueprint and material counts, material kinds) and of the gem
// shortcuts (respawn, countdown skips, cube slots, explorations).
#include "data/content/GameItem.h"

class ResearchFormula {
public:
    // Gems for a remaining time: one per ten minutes, never less than 1.
    static int GetGemFromTimeLeft(double timeInSec);
    // Seconds of research for the next main level.
    static int CalculateTimeToUpgrade(const GameItem& target);
    static int GetUnlockTime(const GameItem& item);
    static int GetBlueprintRequiredNumber(RarityType rarity);
    static int CalculateUnlockGem(RarityType rarity);
    // Coin prices are rounded down to whole hundreds.
    static int CostOfUnlockItem(const GameItem& target);
    static int CostOfPurchaseWeapon(int itemPurchaseCost, int level);
    // Not clamped: holding more blueprints than needed lowers the price.
    static int CostOfBuyNowGem(const GameItem& target);
    static int CostOfResearchNextMainLevel(const GameItem& target);
    static void UpgradeItemByOneMainLevel(GameItem& item);
    // Below main level 10 and with coins for the next level; false without a profile.
    static bool CheckIfAvailableForUpgrade(const GameItem& researchItem);

    static RarityType MapLowerRarity(RarityType rarity);
    static MaterialType MapEquipToRareMaterial(EquipmentType equipType);
    static MaterialType MapWeaponToRareMaterial(WeaponType weaponType);
    static MaterialType MapAbilityToMaterial(EffectType abilityType);
    static int NumberOfLowerLevelRequire(RarityType rarity, int level);
    static int NumberOfMaterialRequire(RarityType rarity, int level, EffectType abilityType);
};

// The countdown arguments are seconds, as the game's countdowns are everywhere else.
class StaticGemData {
public:
    static constexpr int QUEST_RETRUE_BASEMENT = 1;
    static constexpr int ACHIEVEMENT_GEMREWARD = 15;
    static constexpr int DEAD_RECOVER_ALLITEMS = 1;
    static constexpr int UNLOCK_MYTHCUBESLOT = 5;
    static constexpr int UNLOCK_OPENINGCUBESLOT = 10;
    static constexpr int REFRESH_BULLETINBOARD_MISSION = 1;
    static constexpr int QUICKFINISH_BULLETINBOARD_MISSION = 5;

    static int getRespawnTotalGem(int in_count);
    // Never less than 60.
    static int getCountDownTimeToGemValue(int in_cdTime);
    static int getUnlockOpeningCubeSlotGemValue(int in_index);
    static int getFinishOpeningCubeSlotTimeGemValue(int in_cdTime);
    static int getFinishExplorationGemValue(int in_cdTime);
};
