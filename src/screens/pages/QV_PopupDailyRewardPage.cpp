#include "screens/pages/QV_PopupDailyRewardPage.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_PopupDailyRewardPage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath,
                                     [](eng::GameObject& root) { Build<QV_PopupDailyRewardPage>(root); });
}

QV_PopupDailyRewardPage* QV_PopupDailyRewardPage::instance() { return on_demand::Instance<QV_PopupDailyRewardPage>(); }

bool QV_PopupDailyRewardPage::IsOpen() { return on_demand::Live<QV_PopupDailyRewardPage>() != nullptr; }

void QV_PopupDailyRewardPage::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_PopupDailyRewardPage::Setup() { Open(kTitleText); }
