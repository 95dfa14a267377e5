#include "screens/battle_ui/QV_StartReward.h"

QV_StartReward* QV_StartReward::instance() {
    static eng::Handle<QV_StartReward> live;
    if (!live) live = eng::GameObject::Create("QV_StartReward")->AddComponent<QV_StartReward>();
    return live.get();
}

void QV_StartReward::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
