/*
 * Plays the small moves a tour is built from, such as tapping a tab, swiping, putting popups away,
 * equipping a piece and leaving a battle. The steps act through the run in the TourContext: they
 * press or drag, then let the game run until a condition holds or a time limit passes. A failed
 * step returns false, either with its reason stored by Why or straight from a failed press, and
 * callers pass that false on at once. The opening steps build on each other: Reopen loads the home
 * scene, DismissAll collects the names of the popups it closes, and Saw checks those names.
 */
#include "boot/autoplay/TourSteps.h"

#include <chrono>
#include <string_view>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/types/SceneNames.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_ReachReward.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/home/VersioningCheck.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/ui/QV_ItemIcon.h"

namespace autoplay::steps {




eng::GameObject* ObjectOf(const eng::Component* c) { return c ? c->gameObject() : nullptr; }

// The condition never holds, so the run goes on until the time limit is used up.
void Wait(TourContext& c, float seconds) { c.run.RunUntil([] { return false; }, seconds); }

// Returning false lets a caller record the reason and fail in one statement. A later call replaces
// the earlier reason.
bool Why(TourContext& c, std::string why) {
    c.why = std::move(why);
    return false;
}

// The page the pager has come to rest on, or -1 while it has none.
bool OnPage(int page) {
    const HomeTab* tab = HomeTab::Instance();
    return tab && tab->CurrentPos() == page;
}

bool TapTab(TourContext& c, int page) {
    // Pages count from 0 but the tab objects from 1, so page 2 is pressed through "Tab3". The page
    // must also be a valid index into kPageNames, 0 to 4, for the label below.
    eng::GameObject* button = eng::GameObject::Find(eng::Format("Tab{0}", page + 1));
    if (!c.run.Press(button, eng::Format("tab of the {0} page", kPageNames[page]).c_str())) return false;
    if (!c.run.RunUntil([page] { return OnPage(page); }, 2.0f))
        return Why(c, eng::Format("the pager stayed on page {0}", HomeTab::Instance() ? HomeTab::Instance()->CurrentPos() : -1));
    // OnPage can already hold while the page is still moving into place, so the settle time is
    // added before the caller goes on.
    Wait(c, kPageSettle);
    return true;
}

// A finger's swipe across the pager: toward the next page (the content goes left) or the one before.
bool Swipe(TourContext& c, int to) {
    HomeTab* tab = HomeTab::Instance();
    // Any missing link, whether the tab, its scroll or the rect, leaves view null and ends in the
    // failure below.
    auto* view = tab && tab->MotherScroll ? eng::RectTransform::Of(tab->MotherScroll->transform()) : nullptr;
    if (!view) return Why(c, "the home screen has no pager");
    const int from = tab->CurrentPos();
    const eng::Rect r = view->screenRect();
    const float y = r.y + r.height * 0.5f;
    // For a pager 1000 wide starting at x 0, reach is 400 and the middle 500. Going to a later
    // page drags from 700 to 300, and going back drags from 300 to 700.
    const float reach = r.width * kSwipeShare;
    const float middle = r.x + r.width * 0.5f;
    const bool next = to > from;
    c.run.Drag({middle + (next ? reach : -reach) * 0.5f, y}, {middle + (next ? -reach : reach) * 0.5f, y}, kSwipeSeconds);
    // The drag alone proves nothing, since the pager may snap back. The step succeeds only once
    // the wanted page is the current one.
    if (!c.run.RunUntil([to] { return OnPage(to); }, 2.0f))
        return Why(c, eng::Format("the swipe from page {0} left the pager on page {1}", from, tab->CurrentPos()));
    Wait(c, kPageSettle);
    return true;
}

QV_BuyChest* DrawPage() {
    // Inactive pages can be among the objects found, so the first active and enabled one is taken;
    // null means no draw page is showing.
    for (QV_BuyChest* page : eng::World::Get().FindObjectsOfType<QV_BuyChest>())
        if (page->isActiveAndEnabled()) return page;
    return nullptr;
}



// Gives null for null, and the object itself when it has no parent.
eng::Transform* RootOf(eng::Transform* t) {
    while (t && t->parent()) t = t->parent();
    return t;
}

std::string PopupName(eng::Transform* t) {
    std::string name = RootOf(t)->gameObject()->name();
    // Instantiated objects carry this suffix. Cutting from it to the end turns "QV_Shop(Clone)"
    // into "QV_Shop", so names can be compared with those of the templates.
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

// Searches depth first, the root itself included, and returns the first match in child order. The
// root must not be null.
eng::Transform* FindUnder(eng::Transform* root, std::string_view name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (eng::Transform* found = FindUnder(root->GetChild(i), name)) return found;
    return nullptr;
}

// Whether a press at the middle of the button lands on it.
bool OnTop(eng::Button& button) {
    auto* rect = eng::RectTransform::Of(button.transform());
    eng::EventSystem* events = eng::EventSystem::current();
    if (!rect || !events) return false;
    const eng::Rect r = rect->screenRect();
    // The first hit is taken as the one that receives the press, so a popup lying over the button
    // makes this false even when the button is active.
    const std::vector<eng::RaycastResult> hits = events->RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
    if (hits.empty() || !hits.front().gameObject) return false;
    // The hit may be a label or an image inside the button, so its parents are climbed until the
    // button is met.
    for (eng::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t == button.transform()) return true;
    return false;
}

// The button that puts away the popup on top, outside the home screen itself; none when no
// popup is open.
eng::Button* DismissButton() {
    // Buttons under the same root as the mission panel belong to the home screen and are skipped.
    // With no mission panel home is null, and no button is excluded on this ground.
    eng::Transform* home = QV_MissionPanel::instance ? RootOf(QV_MissionPanel::instance->transform()) : nullptr;
    // The names form the outer loop, so their order decides and not the order in which the buttons
    // are found: a "Collect" that can be pressed is taken before a "Close".
    for (const char* name : kDismissNames) {
        for (eng::Button* button : eng::World::Get().FindObjectsOfType<eng::Button>()) {
            if (button->gameObject()->name() != name || !button->isActiveAndEnabled() || !button->IsInteractable())
                continue;
            if (RootOf(button->transform()) == home) continue;
            if (OnTop(*button)) return button;
        }
    }
    return nullptr;
}

// Puts away each popup as it comes until none has come for a while, naming each in `seen`; a
// picture is taken of a popup the first time its name is in `pictures`.
bool DismissAll(TourContext& c, std::vector<std::string>& seen,
                const std::vector<std::pair<std::string, std::string>>& pictures) {
    // The limit of 30 presses keeps a popup that reopens or never closes from holding the tour
    // forever.
    for (int presses = 0; presses < 30; ++presses) {
        eng::Button* button = nullptr;
        // The lambda leaves the button it found in the outer variable. If the wait runs out the
        // variable is null, which means no popup came in that time and the work is done.
        c.run.RunUntil([&] { return (button = DismissButton()) != nullptr; }, kGreetingWait);
        if (!button) return true;
        const std::string popup = PopupName(button->transform());
        // Only a change from the last name is recorded. A popup that needs two presses is listed
        // once, while the order A, B, A gives three entries.
        if (seen.empty() || seen.back() != popup) {
            seen.push_back(popup);
            for (const auto& [shown, picture] : pictures) {
                // The wanted name may be any part of the popup's name, and every pair that matches
                // has its picture taken before the popup is pressed away.
                if (popup.find(shown) == std::string::npos) continue;
                c.picture(picture);
                Wait(c, 0.1f);
            }
        }
        if (!c.run.Press(button->gameObject(), (popup + "'s " + button->gameObject()->name()).c_str())) return false;
    }
    return Why(c, "popups kept coming: " + (seen.empty() ? std::string("none") : seen.back()));
}

bool HomeChecked() {
    return eng::SceneManager::GetActiveScene().name == kHomeSceneName && QV_MissionPanel::instance &&
           VersioningCheck::instance && VersioningCheck::instance->checked;
}

// The player comes home again (as from a run) and the checks of the opening run.
bool Reopen(TourContext& c) {
    eng::SceneManager::LoadScene(kHomeSceneName);
    // When the tour is already at home, the old scene may still satisfy HomeChecked just after the
    // load is asked for. Waiting for it to turn false first keeps the next wait from passing on
    // the old state. The result is ignored, because the wait below decides.
    c.run.RunUntil([] { return !HomeChecked(); }, 2.0f);
    if (!c.run.RunUntil(HomeChecked, kOpeningSeconds)) return Why(c, "the home screen's checks did not run to their end");
    return true;
}

bool Saw(TourContext& c, const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    std::string list;
    for (const std::string& s : seen) list += (list.empty() ? "" : ", ") + s;
    for (const std::string& w : wanted) {
        bool found = false;
        // A wanted name counts when it is part of a seen one. Order and extra popups do not
        // matter, and an empty wanted list passes.
        for (const std::string& s : seen) found = found || s.find(w) != std::string::npos;
        if (!found) return Why(c, eng::Format("no {0} came (came: {1})", w, list.empty() ? "nothing" : list));
    }
    return true;
}

// The profile is dereferenced without a test, so one must exist before a tour calls this.
UserProfile& Profile() { return *SaveDataManager::GetProfile(); }

int64_t Ago(int days, int hours) {
    // Ago(0, 1) is one hour before now and Ago(400) is 400 days before. Negative arguments would
    // give a time in the future.
    return QV_TimeUtils::GetTimeNow().ticks - days * kTicksPerDay - hours * kTicksPerHour;
}

// A player past the intro, with an old account and the event notice of the day seen, so that
// only what the opening's own fixture sets greets them.
void SettledPlayer() {
    UserProfile& p = Profile();
    // The maximum raises an earlier step to 9 and leaves a player who is further on where they
    // are.
    p.userIntroStep = std::max(p.userIntroStep, 9);
    p.userCreateAccountTime = Ago(400);
    p.userLastLoginTime = Ago(0, 1);
    p.isPopupedEventWeek = true;
    p.NextEventWeekEndDate = QV_TimeUtils::GetTimeNow().AddDays(1).ticks;
    p.saveResume = nullptr;
}

bool Opening(TourContext& c, const std::vector<std::string>& wanted,
             const std::vector<std::pair<std::string, std::string>>& pictures) {
    // The home scene is loaded afresh here, so the profile's fixture has to be set before this
    // step is called.
    if (!Reopen(c)) return false;
    std::vector<std::string> seen;
    if (!DismissAll(c, seen, pictures)) return false;
    return Saw(c, seen, wanted);
}

// Opens a status panel's page by its button, pictures it and closes it.
bool PanelPage(TourContext& c, eng::GameObject* panel, const char* what, bool (*open)(), const char* picture) {
    if (!c.run.Press(panel, what)) return false;
    if (!c.run.RunUntil(open, 2.0f)) return Why(c, eng::Format("the {0} opened no page", what));
    Wait(c, 0.4f);
    c.picture(picture);
    Wait(c, 0.1f);
    std::vector<std::string> seen;
    // The page is closed by the same means as a greeting, through one of the dismiss names, so it
    // needs such a button outside the home screen's root.
    if (!DismissAll(c, seen)) return false;
    // Once the page is closed the first half is true and Why is not called; otherwise Why stores
    // the reason and its false is the result.
    return !open() || Why(c, eng::Format("the page of the {0} stayed open", what));
}

bool EquipFromOpenPopup(TourContext& c, const GameItemPtr& piece, bool secondRing) {
    QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
    if (!page) return Why(c, "the equipment page is not there");
    // The popup's instance is used without a test, so the caller must have opened it first.
    if (!c.run.Press(ObjectOf(QV_PopupItemEquip::instance()->equipButton), "gear popup's Equip")) return false;
    // Whether a slot has to be chosen shows only after Equip is pressed, so this test must follow
    // the press. A piece that opens no choice ignores secondRing.
    if (page->ringChoiceOpen() &&
        !c.run.Press(ObjectOf(secondRing ? page->ring2Button : page->ring1Button), "ring slot"))
        return false;
    // Both conditions must hold together within 2 seconds: no icon in the unworn list holds the
    // piece, and the popup is closed. Otherwise a caller could go on with the popup still covering
    // the page.
    if (!c.run.RunUntil(
            [page, piece] {
                for (QV_ItemIcon* left : page->oneList)
                    if (left && left->GetCache() == piece) return false;
                return !QV_PopupItemEquip::IsOpen();
            },
            2.0f))
        return Why(c, "the piece stayed among the unworn gear");
    return true;
}

bool LeaveByThePauseMenu(TourContext& c, const char* picture) {
    // the map's landscape lies over the battle until its first room is in play
    if (!c.run.RunUntil([] {
            // Finding the button is not enough: it must be active and also the topmost thing at
            // its middle, or the press would land on what covers it.
            eng::GameObject* pause = eng::GameObject::Find("PauseButton");
            eng::Button* button = pause ? pause->GetComponent<eng::Button>() : nullptr;
            return button && pause->activeInHierarchy() && OnTop(*button);
        }, 10.0f))
        return Why(c, "the battle shows no pause button a player can press");
    // Taken before the pause button is pressed, so it shows the battle without the menu. The
    // scene's name is appended to the given text: "pause-" in a scene named Game gives
    // "pause-Game".
    if (picture) c.picture(picture + eng::SceneManager::GetActiveScene().name);
    if (!c.run.Press(eng::GameObject::Find("PauseButton"), "pause button")) return false;
    QV_PauseGame* menu = QV_PauseGame::Live();
    if (!menu) return Why(c, "the pause menu did not open");
    if (!c.run.Press(menu->homeButton.get(), "pause menu's home")) return false;
    // The confirmation's button is looked up by name under its own panel, so a "Yes" elsewhere in
    // the scene cannot be pressed by mistake.
    eng::Transform* yes = menu->Home_Confirm ? FindUnder(menu->Home_Confirm->transform(), "Yes") : nullptr;
    if (!c.run.Press(yes ? yes->gameObject() : nullptr, "leaving's confirmation")) return false;
    // Waits for the home checks as well as the scene, so the next step starts from a home screen
    // that has finished opening.
    if (!c.run.RunUntil(HomeChecked, 20.0f)) return Why(c, "the way home from the pause menu did not end");
    return true;
}

}  // namespace autoplay::steps
