#include "screens/modes/QV_ChristmasChangeItemUIManager.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_ChristmasChangeItemUIManager::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath,
                                     [](eng::GameObject& root) { Build<QV_ChristmasChangeItemUIManager>(root); });
}

QV_ChristmasChangeItemUIManager* QV_ChristmasChangeItemUIManager::instance() {
    return on_demand::Instance<QV_ChristmasChangeItemUIManager>();
}

bool QV_ChristmasChangeItemUIManager::IsOpen() { return on_demand::Live<QV_ChristmasChangeItemUIManager>() != nullptr; }

void QV_ChristmasChangeItemUIManager::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_ChristmasChangeItemUIManager::Setup() { Open(kTitleText); }
