#include "screens/home/QV_CheckIntro.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_CheckIntro::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { root.AddComponent<QV_CheckIntro>(); });
}

QV_CheckIntro* QV_CheckIntro::instance() { return on_demand::Instance<QV_CheckIntro>(); }

void QV_CheckIntro::AfterClickStartButton() { ++startPresses; }

void QV_CheckIntro::OnDestroy() { on_demand::Forget(this); }
