#include "screens/battle_ui/QV_Merchant.h"

QV_Merchant* QV_Merchant::instance() {
    static eng::Handle<QV_Merchant> live;
    if (!live) live = eng::GameObject::Create("QV_Merchant")->AddComponent<QV_Merchant>();
    return live.get();
}

void QV_Merchant::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
