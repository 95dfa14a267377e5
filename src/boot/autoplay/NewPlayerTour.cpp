// The new player's tour: from an empty profile, the first-run layout of the home screen, the
// first run through the tutorial rooms to its result page and on into area 1, home again, and
// each tap the intro guide points at, by pointer, until the home screen is complete; then the
// pet guide, opened directly since nothing in the game opens it.
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/home/HomeTab.h"
#include "screens/home/IntroBlockerLayout.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_AAAPetUnlock.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/pages/QV_WelcomePack.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/ui/QV_HouseAd.h"

namespace autoplay {

using namespace steps;

namespace {

// An overlay comes with its blocker's CheckIntro; the equipment page's waits 0.5 s first.
constexpr float kOverlayWait = 2.0f;
// A player's finger reaches the hand a moment after it shows.
constexpr float kFingerWait = 0.3f;
// The chest's draw plays before its exit takes a press.
constexpr float kDrawWait = 4.0f;
// The first run: the staged openings, the fights of the tutorial rooms and the result page.
constexpr float kFirstRunSeconds = 600.0f;
// The run into area 1 after it, to the hero's fall and home.
constexpr float kAreaRunSeconds = 1200.0f;

int Step() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userIntroStep : -999;
}

bool StepBecomes(TourContext& c, int step, float seconds = 2.0f) {
    return c.run.RunUntil([step] { return Step() == step; }, seconds) ||
           Why(c, eng::Format("the intro step is {0}, not {1}", Step(), step));
}

IntroGuide* Guide(int index) {
    QV_CheckIntro* intro = QV_CheckIntro::Live();
    if (!intro || !intro->block[index]) return nullptr;
    return intro->block[index]->GetComponent<IntroGuide>();
}

// The overlay is shown and lies over its control (its dim, hand and tap are up).
bool OverlayUp(int index) {
    IntroGuide* guide = Guide(index);
    return guide && QV_CheckIntro::Live()->BlockShown(index) && guide->cover && guide->cover->activeSelf() &&
           guide->Target() && guide->tap;
}

bool OverlayComes(TourContext& c, int index) {
    return c.run.RunUntil([index] { return OverlayUp(index); }, kOverlayWait) ||
           Why(c, eng::Format("overlay {0} did not come over its control (intro step {1}, blocker {2})", index, Step(),
                              QV_CheckIntro::Live() ? "there" : "gone"));
}

// The finger on the overlay's tap, which lies over the control it points at.
bool TapOverlay(TourContext& c, int index) {
    if (!OverlayComes(c, index)) return false;
    // the page under it may still be laying itself out; the finger follows the hand
    Wait(c, kFingerWait);
    return c.run.Press(Guide(index)->tap->gameObject(), eng::Format("tap of overlay {0}", index).c_str());
}

bool Hidden(const eng::GameObject* object) { return !object || !object->activeInHierarchy(); }

bool FirstRunLayout(TourContext& c) {
    if (!OverlayComes(c, 0)) return false;
    if (Step() != QV_CheckIntro::kNewPlayerStep) return Why(c, eng::Format("a new profile's step is {0}", Step()));
    QV_MissionPanel* page = QV_MissionPanel::instance;
    if (!page || !page->StartButton) return Why(c, "the missions page has no start button");
    if (Guide(0)->Target() != eng::RectTransform::Of(page->StartButton->transform()))
        return Why(c, "the first overlay points at something else than the start button");
    const std::pair<const char*, eng::GameObject*> hidden[] = {
        {"raid door", ObjectOf(page->RaidBtn.get())},      {"dark-mode toggle", page->DarkModeBtn.get()},
        {"tower door", ObjectOf(page->Tower_Btn.get())},   {"Christmas door", ObjectOf(page->XmasTower_Btn.get())},
        {"invite button", ObjectOf(page->Invite_Btn.get())}, {"event-week button", page->EventWeek_Btn.get()}};
    for (const auto& [what, object] : hidden)
        if (!Hidden(object)) return Why(c, eng::Format("the {0} is shown in the first-run layout", what));
    // the badges are put out of sight, so that a refresh that shows one again shows nothing
    if (HomeTab* tab = HomeTab::Instance())
        for (const auto& badge : tab->LowerNotice)
            if (badge && badge->activeInHierarchy() && badge->transform()->localPosition().y > -999.0f + 1.0f)
                return Why(c, "a tab badge is shown in the first-run layout");
    c.picture("first-run");
    Wait(c, 0.1f);
    return true;
}

bool FirstRun(TourContext& c) {
    bool wentOn = false;
    const RoadEnd end = c.run.PlayRun(false, true, wentOn);
    if (end != RoadEnd::HeroDown && end != RoadEnd::LastStage)
        return Why(c, eng::Format("the first run ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
    const std::vector<std::string> rooms = c.run.tutorialRooms();
    if (rooms != std::vector<std::string>{"TUT1", "TUT3", "TUT6"}) {
        std::string list;
        for (const std::string& r : rooms) list += (list.empty() ? "" : ", ") + r;
        return Why(c, "the first run's scripted rooms were: " + (list.empty() ? std::string("none") : list));
    }
    if (c.run.runs().empty() || c.run.runs().back().cleared) return Why(c, "the first run booked no result");
    if (!wentOn) return Why(c, "the result page's way on into area 1 was not offered");
    if (BattleManager::missionFloorNumber != 1) return Why(c, eng::Format("the run went on into area {0}", BattleManager::missionFloorNumber));
    return StepBecomes(c, 0);
}

bool AreaRunAndHome(TourContext& c) {
    bool wentOn = false;
    const RoadEnd end = c.run.PlayRun(true, false, wentOn);
    if (end != RoadEnd::HeroDown && end != RoadEnd::LastStage)
        return Why(c, eng::Format("the run in area 1 ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
    if (!HomeTab::Instance()) return Why(c, "the home screen did not come back");
    return StepBecomes(c, 0);
}

bool WelcomePack(TourContext& c) {
    // the interstitial on the way home closes by itself
    if (!c.run.RunUntil([] { return !QV_HouseAd::Find(); }, 10.0f)) return Why(c, "the house ad stayed");
    if (!c.run.RunUntil([] { return QV_WelcomePack::IsOpen() && DismissButton(); }, 4.0f))
        return Why(c, "the welcome pack did not open");
    eng::Button* collect = DismissButton();
    if (PopupName(collect->transform()).find("WelcomePack") == std::string::npos)
        return Why(c, "another popup lies over the welcome pack: " + PopupName(collect->transform()));
    const std::string what = "welcome pack's " + collect->gameObject()->name();
    if (!c.run.Press(collect->gameObject(), what.c_str())) return false;
    if (!StepBecomes(c, 1)) return false;
    // the pack's gifts are shown as they land in the bag; the player puts that away too
    std::vector<std::string> seen;
    if (!DismissAll(c, seen) || !OverlayComes(c, 1)) return false;
    c.picture("intro-step1");
    Wait(c, 0.1f);
    return true;
}

bool ShopTab(TourContext& c) {
    if (!TapOverlay(c, 1) || !StepBecomes(c, 2)) return false;
    if (!c.run.RunUntil([] { return OnPage(HomeTab::kShopPage); }, 2.0f)) return Why(c, "the pager did not go to the shop");
    return OverlayComes(c, 2);
}

bool FreeChest(TourContext& c) {
    if (!TapOverlay(c, 2) || !StepBecomes(c, 3)) return false;
    if (!c.run.RunUntil([] { return DrawPage() && DrawPage()->exitButton && DrawPage()->exitButton->IsInteractable(); },
                        kDrawWait))
        return Why(c, "the free chest's draw page did not show the item won");
    if (!c.run.Press(ObjectOf(DrawPage()->exitButton.get()), "draw page's exit")) return false;
    return OverlayComes(c, 3);
}

bool EquipmentTab(TourContext& c) {
    if (!TapOverlay(c, 3) || !StepBecomes(c, 4)) return false;
    if (!c.run.RunUntil([] { return OnPage(HomeTab::kEquipmentPage); }, 2.0f))
        return Why(c, "the pager did not go to the equipment page");
    return OverlayComes(c, 4);
}

bool NewItem(TourContext& c) {
    if (!TapOverlay(c, 4) || !StepBecomes(c, 5)) return false;
    if (!c.run.RunUntil([] { return QV_PopupItemEquip::IsOpen(); }, 2.0f)) return Why(c, "the item's popup did not open");
    return OverlayComes(c, 5);
}

bool EquipButton(TourContext& c) {
    if (!TapOverlay(c, 5) || !StepBecomes(c, QV_CheckIntro::kGuideDoneStep)) return false;
    if (!c.run.RunUntil([] { return !QV_PopupItemEquip::IsOpen(); }, 2.0f)) return Why(c, "the item's popup stayed open");
    return OverlayComes(c, 6);
}

bool MainPage(TourContext& c) {
    if (!TapOverlay(c, 6) || !StepBecomes(c, QV_CheckIntro::kHomeCompleteStep)) return false;
    if (!c.run.RunUntil([] { return OnPage(HomeTab::kMissionsPage); }, 2.0f))
        return Why(c, "the pager did not go back to the missions page");
    return OverlayComes(c, 7);
}

bool EventDoor(TourContext& c) {
    if (!TapOverlay(c, 7) || !StepBecomes(c, QV_CheckIntro::kHomeCompleteStep)) return false;
    if (!c.run.RunUntil([] { return QV_CheckIntro::Live() == nullptr; }, 2.0f))
        return Why(c, "the blocker stayed once the home screen was complete");
    // whatever the event door opened is put away
    std::vector<std::string> seen;
    return DismissAll(c, seen);
}

bool PetGuide(TourContext& c) {
    QV_AAAPetUnlock* popup = QV_AAAPetUnlock::instance();
    eng::Transform* collect = popup ? FindUnder(popup->transform(), "Collect") : nullptr;
    if (!collect) return Why(c, "the pet-unlock popup has no Collect");
    Wait(c, 0.6f);
    if (!c.run.Press(collect->gameObject(), "pet-unlock popup's Collect")) return false;
    if (!c.run.RunUntil([] { return !QV_AAAPetUnlock::IsOpen(); }, 2.0f)) return Why(c, "the pet-unlock popup stayed");
    for (int index = 8; index <= 15; ++index) {
        if (!TapOverlay(c, index)) return false;
        if (index == 10 && !c.run.RunUntil([] { return QV_PetPage::IsOpen(); }, 2.0f))
            return Why(c, "the first pet's page did not open");
    }
    if (!c.run.RunUntil([] { return QV_CheckIntro::Live() == nullptr; }, 2.0f))
        return Why(c, "the blocker stayed after the pet guide");
    if (QV_PetPage::IsOpen()) return Why(c, "the pet's page stayed open");
    return Step() >= QV_CheckIntro::kHomeCompleteStep || Why(c, eng::Format("the pet guide left the step at {0}", Step()));
}

}  // namespace

std::vector<TourGoal> NewPlayerTour() {
    return {
        {"the first-run layout offers only the start button", 5.0f, FirstRunLayout},
        {"the first run plays the tutorial rooms to the result page and goes on into area 1", kFirstRunSeconds, FirstRun},
        {"the run in area 1 ends and the player is home", kAreaRunSeconds, AreaRunAndHome},
        {"the welcome pack's Collect: the guide points at the shop tab", 14.0f, WelcomePack},
        {"the shop tab: the guide points at the free black chest", 4.0f, ShopTab},
        {"the free black chest drawn and its page closed: the guide points at the equipment tab", 8.0f, FreeChest},
        {"the equipment tab: the guide points at the new item", 4.0f, EquipmentTab},
        {"the new item: its popup opens and the guide points at Equip", 4.0f, NewItem},
        {"Equip: the guided part is done and the guide points at the main page", 4.0f, EquipButton},
        {"the main page: the home screen is complete and the guide points at the event door", 4.0f, MainPage},
        {"the event door: the blocker is gone", 8.0f, EventDoor},
        {"the pet guide, from the pet-unlock popup's Collect to the start button", 20.0f, PetGuide},
    };
}

}  // namespace autoplay
