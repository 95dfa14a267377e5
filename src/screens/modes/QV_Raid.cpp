#include "screens/modes/QV_Raid.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_Raid::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_Raid>(root); });
}

QV_Raid* QV_Raid::instance() { return on_demand::Instance<QV_Raid>(); }

bool QV_Raid::IsOpen() { return on_demand::Live<QV_Raid>() != nullptr; }

void QV_Raid::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_Raid::Setup(bool isDark) {
    darkAreas = isDark;
    Open(kTitleText);
}
