#pragma once
// The home-popup rule for popups without the gift shell: the missions page's touch area and the
// pager are hidden while the popup is there and come back when it goes.
#include "platform/Engine.h"
#include "screens/home/QV_MissionPanel.h"

class HomePopupGuard final : public eng::Behaviour {
protected:
    void Start() override {
        if (QV_MissionPanel::instance) QV_MissionPanel::instance->xx_HideUI_Only();
        hidden_ = true;
    }
    void OnDestroy() override {
        if (hidden_ && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
    }

private:
    bool hidden_ = false;
};
