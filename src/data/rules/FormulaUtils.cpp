/*
 * Caps the coins a dying enemy may drop, from a level curve, a role factor and the player's coin
 * bonus, rounding after each step.
 */
#include "data/rules/FormulaUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

float FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(RoleType enemyRole, int enemyLevel, MultiPlayMode gameMode,
                                                        float playerCoinBonus) {
    if (gameMode == MultiPlayMode::FishGame) return 100.0f;
    // a level below 0 has no curve (the power of a negative number); it drops nothing
    const float level = static_cast<float>(std::max(enemyLevel, 0));
    // Level 66 gives 96 - 96 / 2 = 48; a boss gets 57.6, rounded to 58, and a bonus of 0.1 makes
    // that 63.8, rounded up to 64.
    int cap = static_cast<int>(std::ceil(96.0f - 96.0f / (std::pow(level / 66.0f, 1.27f) + 1.0f)));
    if (enemyRole == RoleType::Enemy_Boss) cap = eng::Mathf::RoundToInt(static_cast<float>(cap) * 1.2f);
    if (enemyRole == RoleType::Enemy_MiniBoss) cap = eng::Mathf::RoundToInt(static_cast<float>(cap) * 1.1f);
    const float c = static_cast<float>(cap);
    return std::max(0.0f, std::ceil(c + c * playerCoinBonus));
}
