#pragma once
// The cap on the coins an enemy may drop when it dies, by its role and level.
#include "data/types/MultiPlayMode.h"
#include "data/rules/CombatTypes.h"

class FormulaUtils {
public:
    // Rises from 1 at level 1 towards 96 (48 at level 66); bosses get a fifth more and mini-bosses
    // a tenth, and the player's coin bonus (a fraction) raises it further. Every enemy of the
    // fish game may drop 100. The dying enemy's drop routine passes the battle's mode and the
    // coin bonus of the player's hero unit. Never below 0.
    static float CalculateMaxAmountOfDropCoinByEnemy(RoleType enemyRole, int enemyLevel, MultiPlayMode gameMode,
                                                     float playerCoinBonus);
};
