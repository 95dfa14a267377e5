#pragma once
// The lucky wheel's reward segments and amounts: the start-game wheel, whose rewards are set at
// no amount, so every reward reads as 0 coins.
#include <vector>

#include "platform/core/Math.h"

enum class WheelStyle { startGameWheel };

class QV_LuckyWheel {
public:
    static bool showing;
    // Six segments: (reward id, weight).
    static std::vector<eng::Vector2> GetWheelStyle(WheelStyle style);
    static float GetRewardAmount(int rewardId);
};
