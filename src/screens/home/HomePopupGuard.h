#pragma once
// The home-popup rule: the missions page's touch area and the pager are hidden while a popup is
// there and come back when it goes. Greeting popups come several at once, so the page comes back
// only when the last of them has gone, not under the ones still open.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "screens/home/QV_MissionPanel.h"

namespace home_popups {

inline int& OpenCount() {
    static int open = 0;
    static const bool registered = eng::StaticReset::Add([] { open = 0; });
    (void)registered;
    return open;
}

inline void Opened() {
    if (OpenCount()++ == 0 && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_HideUI_Only();
}

inline void Closed() {
    if (OpenCount() > 0 && --OpenCount() == 0 && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
}

// For a page that hides the missions page by itself when it opens (once, however often it is set
// up again) and shows it again when it goes.
inline void HideOnce(bool& hid) {
    if (QV_MissionPanel* home = QV_MissionPanel::instance; home && !hid) {
        home->xx_HideUI_Only();
        hid = true;
    }
}

inline void ShowIfHidden(bool hid) {
    if (hid && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
}

}  // namespace home_popups

// The rule for a popup without a base of its own that follows it.
class HomePopupGuard final : public eng::Behaviour {
protected:
    void Start() override {
        home_popups::Opened();
        opened_ = true;
    }
    void OnDestroy() override {
        if (opened_) home_popups::Closed();
    }

private:
    bool opened_ = false;
};
