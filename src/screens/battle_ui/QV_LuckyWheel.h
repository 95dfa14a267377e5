#pragma once
// The lucky wheel's reward segments and amounts: the start-game wheel, whose rewards are set at
// no amount, so every reward reads as 0 coins.
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Math.h"

enum class WheelStyle { startGameWheel };

class QV_LuckyWheel final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_LuckyWheel";
    enum class DrawType { coin = 0, coin_skill = 1, gem = 2 };
    static bool showing;
    // Set by the encounter before SetUp.
    static inline DrawType drawType = DrawType::coin;
    // The live popup, made when there is none.
    static QV_LuckyWheel* instance();
    // Opens the wheel; `followUp` runs once when it closes.
    void SetUp(std::function<void()> followUp);
    // Six segments: (reward id, weight).
    static std::vector<eng::Vector2> GetWheelStyle(WheelStyle style);
    static float GetRewardAmount(int rewardId);
};
