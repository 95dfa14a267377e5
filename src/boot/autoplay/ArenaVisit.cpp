/*
 * Starts an arena from the home page and leaves it again through the pause menu, one press at a
 * time; the first step that fails ends the attempt with false.
 */
#include "boot/autoplay/ArenaVisit.h"

#include "boot/autoplay/TourSteps.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/home/UILoginPage.h"

namespace autoplay::arena_visit {

using namespace steps;

namespace {
constexpr float kHomeWait = 15.0f;
constexpr float kMenuWait = 2.0f;
}  // namespace

bool Start(TourContext& c, const char* scene) {
    UILoginPage* start = UILoginPage::instance;
    if (!start) return Why(c, "the home screen has no start page");
    start->StartSceneByName(scene);
    // True means only that the load was asked for; nothing here waits for the arena to stand.
    return true;
}

bool LeaveByPauseMenu(TourContext& c) {
    if (!c.run.Press(eng::GameObject::Find("PauseButton"), "pause button")) return false;
    if (!c.run.RunUntil([] { return QV_PauseGame::Live() != nullptr; }, kMenuWait)) return Why(c, "the pause menu did not open");
    Wait(c, kGreetingWait);
    // Looked up again after the wait, since the menu found before it may be gone by now.
    QV_PauseGame* menu = QV_PauseGame::Live();
    if (!menu || !c.run.Press(menu->homeButton.get(), "pause menu's home")) return false;
    Wait(c, kGreetingWait);
    eng::Transform* confirm = menu->Home_Confirm ? FindUnder(menu->Home_Confirm->transform(), "Yes") : nullptr;
    if (!c.run.Press(confirm ? confirm->gameObject() : nullptr, "home confirmation's yes")) return false;
    if (!c.run.RunUntil(HomeChecked, kHomeWait)) return Why(c, "the home screen did not come back");
    return true;
}

}  // namespace autoplay::arena_visit
