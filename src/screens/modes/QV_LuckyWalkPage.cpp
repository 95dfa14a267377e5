#include "screens/modes/QV_LuckyWalkPage.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_LuckyWalkPage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_LuckyWalkPage>(root); });
}

QV_LuckyWalkPage* QV_LuckyWalkPage::instance() { return on_demand::Instance<QV_LuckyWalkPage>(); }

bool QV_LuckyWalkPage::IsOpen() { return on_demand::Live<QV_LuckyWalkPage>() != nullptr; }

void QV_LuckyWalkPage::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_LuckyWalkPage::Setup() { Open(kTitleText); }
