#include "screens/battle_ui/QV_HealOrPower.h"

QV_HealOrPower* QV_HealOrPower::instance() {
    static eng::Handle<QV_HealOrPower> live;
    if (!live) live = eng::GameObject::Create("QV_HealOrPower")->AddComponent<QV_HealOrPower>();
    return live.get();
}

void QV_HealOrPower::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
