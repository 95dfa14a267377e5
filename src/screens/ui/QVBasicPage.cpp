/*
 * On start a page paints the current area's backdrop and hides the mission panel's interface; on
 * exit it brings that interface back, plays the closing clip and destroys itself.
 */
#include "screens/ui/QVBasicPage.h"

#include "battle/session/BattleManager.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "battle/effects/MenuSounds.h"

std::string QVBasicPage::LandscapePath(int area, bool dark) {
    return eng::Format("{0}{1}", dark ? "Maps/Dark/Landscape_" : "Maps/Landscape_", 800000 + area);
}

void QVBasicPage::Start() {
    // Without a live map the backdrop falls back to area 1, sprite number 800001.
    const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
    if (landscapeImage1) landscapeImage1->SetSprite(LandscapePath(area, BattleManager::isDarkMode));
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->xx_HideUI_Only();
}

void QVBasicPage::Exit() {
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
    if (animations) animations->Play(kCloseClip);
    // The delay keeps the object alive while the closing clip runs.
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QVBasicPage::PressExit() {
    Exit();
    menu_sounds::Play(menu_sounds::kCloseMenu);
}
