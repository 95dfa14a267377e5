// The tower tour: from a player with a sub hero and a best floor of 20, the tower page opened by
// its door, a tower skill bought, the tower entered from floor 0 through the start-floor dialog,
// the entry yard's skill taken, two floors climbed by the road's autopilot, the heroes swapped
// once from the tower display, and the run ended on the tower result and the way home.
#include <memory>

#include "battle/session/BattleManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/content/GameItem.h"
#include "data/profile/UserProfile.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "screens/modes/QV_UnlimitedTowerMode.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"

namespace autoplay {

using namespace steps;

namespace {

constexpr int kMainHero = 15001;
// This id is the key in the hero map, the id written into the copied hero, and the value the tower
// display must report after the swap.
constexpr int kSubHero = 15003;
constexpr int kMissionsPage = 2;
// the floors fought before the heroes are swapped
constexpr int kLastClimbed = 2;

// Null while no tower page is live. The goals ask again each time instead of keeping a pointer
// from an earlier goal.
QV_UnlimitedTower* TowerPage() { return on_demand::Live<QV_UnlimitedTower>(); }

// Searches below `root` by object name. A null root or a name that is not found gives null, so a
// page's field can be passed in without a test of its own.
eng::GameObject* Under(eng::GameObject* root, const char* name) {
    eng::Transform* found = root ? FindUnder(root->transform(), name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// A player past the intro with a second hero as the tower's sub hero and a best floor of 20.
void TowerPlayer() {
    SettledPlayer();
    UserProfile& p = Profile();
    auto main = p.userHeroMap.find(kMainHero);
    // The main hero is tested first because the copy below dereferences it. Looking up the sub
    // hero with [] adds an empty entry when there is none, which counts as missing; a sub hero the
    // player already has is left as it is.
    if (main != p.userHeroMap.end() && main->second && !p.userHeroMap[kSubHero]) {
        auto sub = std::make_shared<GameItem>(*main->second);
        sub->setItemId(kSubHero);
        p.userHeroMap[kSubHero] = sub;
    }
    // owned: a hero counts as the player's from level 1
    if (GameItemPtr sub = p.userHeroMap[kSubHero]; sub && sub->getItemMainLevel() < 1) sub->setItemMainLevel(1);
    p.usingSubHero = kSubHero;
    // The goal that enters the tower depends on this value: it fails if no start-floor dialog
    // comes up.
    p.unlimitedTowerFloor = 20;
    p.unlimitedTimes = 0;
    p.UTCoin = 2000;
}

}  // namespace

// Returns the goals in the order they must run, since each starts from the screen the one before
// it left. The goals' lambdas capture nothing from here; what they share is the live profile, the
// pages and the battle state, looked up when they run. A goal reports failure by returning false.
std::vector<TourGoal> TowerTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"open the tower page by its door", 20.0f, [](TourContext& c) {
                         TowerPlayer();
                         // home again as that player, the greeting put away
                         if (!Opening(c, {})) return false;
                         if (!OnPage(kMissionsPage) && !TapTab(c, kMissionsPage)) return false;
                         QV_MissionPanel* home = QV_MissionPanel::instance;
                         if (!home || !c.run.Press(ObjectOf(home->Tower_Btn.get()), "tower door")) return false;
                         if (!c.run.RunUntil([] { return TowerPage() != nullptr; }, 2.0f))
                             return Why(c, "the tower page did not open");
                         Wait(c, 0.5f);
                         c.picture("tower-page");
                         return true;
                     }});
    goals.push_back({"buy a tower skill", 6.0f, [](TourContext& c) {
                         QV_UnlimitedTower* page = TowerPage();
                         if (!page) return Why(c, "the tower page is not open");
                         if (!c.run.Press(Under(page->mainPage.get(), "Skills"), "skills button")) return false;
                         // front() on an empty list is undefined, so an empty skill list becomes a
                         // null cell and fails the goal on the next line.
                         QV_UnlimitedSkill* cell = page->utSkill.empty() ? nullptr : page->utSkill.front().get();
                         if (!cell || !c.run.Press(cell->UpgradeBtn.get(), "first skill's upgrade")) return false;
                         // Success is read from the profile, not from the page, and the entry must
                         // be exactly 1 after a single press.
                         if (Profile().unlimitedTowerSkill[1] != 1) return Why(c, "the skill was not learnt");
                         // Leaving the skill page is part of this goal, because the next one goes
                         // on from the tower page's own entry button.
                         return c.run.Press(Under(page->skillPage.get(), "Back"), "skill page's back");
                     }});
    goals.push_back({"enter the tower from floor 0", 20.0f, [](TourContext& c) {
                         QV_UnlimitedTower* page = TowerPage();
                         if (!page) return Why(c, "the tower page is not open");
                         if (!c.run.Press(page->normalGo.get(), "free entry")) return false;
                         // No wait comes before this test, so the dialog has to be up as soon as
                         // the press returns; an object that exists but is inactive counts as no
                         // dialog.
                         if (!page->showMsg || !page->showMsg->activeSelf())
                             return Why(c, "a best floor of 20 brought no start-floor dialog");
                         if (!c.run.Press(Under(page->showMsg.get(), "NormalGo"), "dialog's floor 0")) return false;
                         if (!c.run.RunUntil([] { return QV_UnlimitedTowerMode::instance && QV_RandomGameSkill::showing; },
                                             18.0f))
                             return Why(c, "the entry yard's skill choice did not come");
                         return true;
                     }});
    goals.push_back({"take the entry yard's skill", 10.0f, [](TourContext& c) {
                         auto* choice = eng::World::Get().FindObjectOfType<QV_RandomGameSkill>();
                         if (!choice) return Why(c, "no skill choice is open");
                         // The button can be there before it takes presses, so the wait asks for
                         // both; testing the pointer first keeps IsInteractable from being called
                         // on null.
                         if (!c.run.RunUntil([choice] { return choice->choiceButtons[0] && choice->choiceButtons[0]->IsInteractable(); }, 5.0f))
                             return Why(c, "the choice never offered its skills");
                         if (!c.run.Press(ObjectOf(choice->choiceButtons[0].get()), "first skill")) return false;
                         if (!c.run.RunUntil([] { return BattleManager::missionSessionId >= 1; }, 5.0f))
                             return Why(c, "the yard did not end after the choice");
                         return true;
                     }});
    goals.push_back({"climb two floors", 300.0f, [](TourContext& c) {
                         // the road's autopilot walks through the portal and fights each floor
                         c.run.StopAfterStage(kLastClimbed);
                         // PlayRun needs somewhere to write this; the goal judges the climb by the
                         // returned end and the session id instead.
                         bool wentOn = false;
                         const RoadEnd end = c.run.PlayRun(true, false, wentOn);
                         // Put back before the checks below can return, so that a failed climb
                         // does not leave the stop at floor 2 set for later runs.
                         c.run.StopAfterStage(0);
                         if (end != RoadEnd::LastStage || QV_FailedResult::Live())
                             return Why(c, eng::Format("the climb ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
                         // The id must have passed the last floor fought: with kLastClimbed at 2,
                         // an id of 2 fails and 3 is the first that passes.
                         if (BattleManager::missionSessionId <= kLastClimbed)
                             return Why(c, eng::Format("the tower stopped at floor {0}", BattleManager::missionSessionId));
                         return true;
                     }});
    goals.push_back({"swap the heroes from the tower display", 6.0f, [](TourContext& c) {
                         QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance;
                         if (!hud) return Why(c, "the tower display is not there");
                         // the skill choice goes away first
                         if (!c.run.RunUntil([] { return !QV_RandomGameSkill::showing &&
                                                         !eng::World::Get().FindObjectOfType<QV_RandomGameSkill>(); },
                                             3.0f))
                             return Why(c, "the skill choice stayed on the screen");
                         if (!c.run.Press(ObjectOf(hud->subButton.get()), "sub hero's portrait")) return false;
                         // The swap is confirmed by the id the display reports, 15003 here, not by
                         // the press alone.
                         if (!c.run.RunUntil([hud] { return hud->usingId == kSubHero; }, 2.0f))
                             return Why(c, "the sub hero did not take the body");
                         Wait(c, 0.5f);
                         c.picture("tower-floor");
                         return true;
                     }});
    goals.push_back({"end the run on the tower result and go home", 30.0f, [](TourContext& c) {
                         QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance;
                         if (!hud || !c.run.Press(ObjectOf(hud->endButton.get()), "end button")) return false;
                         // A live result page is not enough: it must be filled as the tower's
                         // kind, and its experience part must report that it is filled, before the
                         // exit is pressed.
                         if (!c.run.RunUntil([] {
                                 QV_FailedResult* page = QV_FailedResult::Live();
                                 return page && page->filled().kind == ResultPageKind::UnlimitedTower && page->expFilled();
                             }, 12.0f))
                             return Why(c, "the tower result did not fill");
                         QV_FailedResult* page = QV_FailedResult::Live();
                         if (!c.run.Press(ObjectOf(page->exitButton.get()), "result's exit")) return false;
                         if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");
                         return true;
                     }});
    return goals;
}

}  // namespace autoplay
