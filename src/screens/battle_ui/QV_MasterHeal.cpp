#include "screens/battle_ui/QV_MasterHeal.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_MasterHeal::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        auto* popup = root.AddComponent<QV_MasterHeal>();
        BuildLook(root, *popup, eng::Color(0.16f, 0.3f, 0.26f, 0.96f), true);
    });
}

QV_MasterHeal* QV_MasterHeal::instance() { return on_demand::Instance<QV_MasterHeal>(); }

void QV_MasterHeal::Setup(std::function<void()> follow) { OpenHeld(showing, std::move(follow)); }

void QV_MasterHeal::Exit() { CloseHeld(showing, kDestroyDelay); }

void QV_MasterHeal::OnDestroy() {
    on_demand::Forget(this);
    // a copy that closed has cleared its flag already, which may now be a newer copy's
    if (!closing()) showing = false;
}
