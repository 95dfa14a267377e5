#include "screens/modes/QV_UnlimitedTower.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_UnlimitedTower::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_UnlimitedTower>(root); });
}

QV_UnlimitedTower* QV_UnlimitedTower::instance() { return on_demand::Instance<QV_UnlimitedTower>(); }

bool QV_UnlimitedTower::IsOpen() { return on_demand::Live<QV_UnlimitedTower>() != nullptr; }

void QV_UnlimitedTower::Setup() { Open(kTitleText); }

void QV_UnlimitedTower::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}
