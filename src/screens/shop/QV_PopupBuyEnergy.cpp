#include "screens/shop/QV_PopupBuyEnergy.h"

#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_PopupBuyEnergy::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, 30000);
        root.AddComponent<QV_PopupBuyEnergy>();
    });
}

QV_PopupBuyEnergy* QV_PopupBuyEnergy::instance() { return on_demand::Instance<QV_PopupBuyEnergy>(); }

bool QV_PopupBuyEnergy::IsOpen() {
    const QV_PopupBuyEnergy* live = on_demand::Current<QV_PopupBuyEnergy>().get();
    return live && !live->IsDestroyPending();
}

void QV_PopupBuyEnergy::Setup() {}

void QV_PopupBuyEnergy::OnDestroy() { on_demand::Forget(this); }
