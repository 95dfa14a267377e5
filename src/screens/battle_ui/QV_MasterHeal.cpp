#include "screens/battle_ui/QV_MasterHeal.h"

QV_MasterHeal* QV_MasterHeal::instance() {
    static eng::Handle<QV_MasterHeal> live;
    if (!live) live = eng::GameObject::Create("QV_MasterHeal")->AddComponent<QV_MasterHeal>();
    return live.get();
}

void QV_MasterHeal::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
