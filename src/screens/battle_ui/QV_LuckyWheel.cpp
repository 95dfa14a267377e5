#include "screens/battle_ui/QV_LuckyWheel.h"

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

bool QV_LuckyWheel::showing = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_LuckyWheel::showing = false;
    QV_LuckyWheel::drawType = QV_LuckyWheel::DrawType::coin;
});
}

std::vector<eng::Vector2> QV_LuckyWheel::GetWheelStyle(WheelStyle) {
    return {{-101, 15}, {-102, 20}, {-101, 20}, {-102, 20}, {-101, 20}, {-103, 5}};
}

float QV_LuckyWheel::GetRewardAmount(int rewardId) {
    eng::Log::Warning(eng::Format("lucky wheel reward {0}: no amounts yet", rewardId));
    return 0;
}

QV_LuckyWheel* QV_LuckyWheel::instance() {
    static eng::Handle<QV_LuckyWheel> live;
    if (!live) live = eng::GameObject::Create("QV_LuckyWheel")->AddComponent<QV_LuckyWheel>();
    return live.get();
}

void QV_LuckyWheel::SetUp(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
