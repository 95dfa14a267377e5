#include "screens/battle_ui/QV_MasterSeeAds.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_MasterSeeAds::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        auto* popup = root.AddComponent<QV_MasterSeeAds>();
        BuildLook(root, *popup, eng::Color(0.22f, 0.2f, 0.32f, 0.96f), true);
    });
}

QV_MasterSeeAds* QV_MasterSeeAds::instance() { return on_demand::Instance<QV_MasterSeeAds>(); }

void QV_MasterSeeAds::Setup(std::function<void()> follow) { OpenHeld(showing, std::move(follow)); }

void QV_MasterSeeAds::Exit() { CloseHeld(showing, kDestroyDelay); }

void QV_MasterSeeAds::OnDestroy() {
    on_demand::Forget(this);
    // a copy that closed has cleared its flag already, which may now be a newer copy's
    if (!closing()) showing = false;
}
