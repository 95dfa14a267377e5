/*
 * Shows a fixed notice through the inherited Open, on a page that is fetched or made on demand and
 * taken off the on-demand record before the base class cleans up.
 */
#include "screens/pages/QV_FacebookLogin.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_FacebookLogin::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_FacebookLogin>(root); });
}

QV_FacebookLogin* QV_FacebookLogin::instance() { return on_demand::Instance<QV_FacebookLogin>(); }

bool QV_FacebookLogin::IsOpen() { return on_demand::Live<QV_FacebookLogin>() != nullptr; }

void QV_FacebookLogin::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_FacebookLogin::SetupData() { Open(kTitleText, kNoLoginText); }
