#include "screens/battle_ui/QV_LifeForPower.h"

QV_LifeForPower* QV_LifeForPower::instance() {
    static eng::Handle<QV_LifeForPower> live;
    if (!live) live = eng::GameObject::Create("QV_LifeForPower")->AddComponent<QV_LifeForPower>();
    return live.get();
}

void QV_LifeForPower::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
