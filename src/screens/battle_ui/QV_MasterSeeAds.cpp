#include "screens/battle_ui/QV_MasterSeeAds.h"

QV_MasterSeeAds* QV_MasterSeeAds::instance() {
    static eng::Handle<QV_MasterSeeAds> live;
    if (!live) live = eng::GameObject::Create("QV_MasterSeeAds")->AddComponent<QV_MasterSeeAds>();
    return live.get();
}

void QV_MasterSeeAds::Setup(std::function<void()> followUp) {
    eng::Log::WarningF("{0} is not built yet; the encounter passes", kTemplatePath);
    if (followUp) followUp();
}
