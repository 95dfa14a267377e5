/*
 * Puts a fixed title and notice on an on-demand page: SetupData hands both text ids to the
 * inherited Open, and OnDestroy takes the page off the on-demand record.
 */
#include "screens/pages/QV_InviteFd.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_InviteFd::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_InviteFd>(root); });
}

QV_InviteFd* QV_InviteFd::instance() { return on_demand::Instance<QV_InviteFd>(); }

bool QV_InviteFd::IsOpen() { return on_demand::Live<QV_InviteFd>() != nullptr; }

void QV_InviteFd::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_InviteFd::SetupData() { Open(kTitleText, kNoSocialText); }
