// The tours of the event modes: the event page with time attack played on area 1 against the
// clock to its result and home, the day's fish game played from the event page to its result
// and home, a raid of a cleared area, and the lucky walk rolled until its free rolls are spent.
#include "battle/session/BattleManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/profile/SaveDataManager.h"
#include "data/stages/AreaDesign.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/modes/QV_Event.h"
#include "screens/modes/QV_FishGameMode.h"
#include "screens/modes/QV_LuckyWalkPage.h"
#include "screens/modes/QV_Raid.h"
#include "screens/modes/QV_TimeAttackMode.h"
#include "screens/battle_ui/QV_SelectDrawTreasureBox.h"

namespace autoplay {

using namespace steps;

namespace {

// A player with the main areas 1..reached behind them, area 1 cleared, the rest under way.
void ReachedAreas(int reached) {
    UserProfile& p = Profile();
    // Emptied first, so areas above `reached` that the profile held before are gone and not merely
    // left alone.
    p.userMissionData.clear();
    // With reached = 2 the map ends as area 1 at its last stage (40 when the design gives no
    // maximum) and area 2 at 5. The time-attack and fish goals later compare against these same
    // numbers to show that an event mode books no main-area progress, so a change here must be
    // made there too.
    for (int area = 1; area <= reached; ++area)
        p.userMissionData[area] = area == 1 ? QV_AreaDesign::MaxStage(1).value_or(40) : 5;
    // Written out before FromTheMissionsPage reopens the game, so the stored profile agrees with
    // the one in memory at that point.
    SaveDataManager::SaveUserProfile_Locally(false);
}

// The order matters: the progress is set after SettledPlayer, so it has the last word on
// userMissionData, and both come before Reopen, so the home screen is built from them. Popups are
// dismissed before the tab is tried. On success page 2, the missions page, is in front; the tab is
// tapped only when another page is showing.
bool FromTheMissionsPage(TourContext& c, int reached) {
    SettledPlayer();
    ReachedAreas(reached);
    if (!Reopen(c)) return false;
    std::vector<std::string> seen;
    if (!DismissAll(c, seen)) return false;
    return OnPage(2) || TapTab(c, 2);
}

// Needs the missions page in front. The page is polled for up to two simulated seconds and then
// given another half second, so that callers can press its widgets straight away.
bool OpenEventPage(TourContext& c) {
    QV_MissionPanel* home = QV_MissionPanel::instance;
    if (!home || !home->EventBtn) return Why(c, "the missions page has no events door");
    if (!c.run.Press(home->EventBtn.get(), "events door")) return false;
    if (!c.run.RunUntil([] { return QV_Event::IsOpen(); }, 2.0f)) return Why(c, "the events door opened no page");
    Wait(c, 0.5f);
    return true;
}

// Puts away the popup over `page` (the gains shown), leaving the page itself open.
bool PutAwayWhatIsOver(TourContext& c, eng::Component& page) {
    Wait(c, 0.4f);
    eng::Button* button = DismissButton();
    // DismissButton may find the close button of `page` itself when no popup lies over it.
    // Comparing the root transforms tells the two apart: the same root means nothing is on top,
    // and pressing would close the very page the caller still needs. No button at all also counts
    // as success.
    if (!button || RootOf(button->transform()) == RootOf(page.transform())) return true;
    if (!c.run.Press(button->gameObject(), "gains' close")) return false;
    Wait(c, 0.6f);
    return true;
}

// The time attack's treasure-box choice, opened over the result page a moment after it shows
// while a treasure slot is free: the first box pressed, and the choice waited out.
bool TakeTheTreasureBox(TourContext& c) {
    // Being live is not enough: `stars` must have reached 0 or more before the choice counts as
    // ready. Running out of time here is a normal outcome, since the box is offered only while a
    // slot is free, so it returns true and the run goes on.
    if (!c.run.RunUntil([] { return QV_SelectDrawTreasureBox::Live() && QV_SelectDrawTreasureBox::Live()->stars >= 0; },
                        QV_FailedResult::kTreasureBoxDelay + 2.0f))
        return true;  // no box was on offer
    Wait(c, 0.6f);
    QV_SelectDrawTreasureBox* choice = QV_SelectDrawTreasureBox::Live();
    if (!choice->boxs[0] || !c.run.Press(choice->boxs[0]->gameObject(), "first treasure box")) return false;
    // The choice going away is the sign that the press was taken; only then is the profile's slot
    // map worth reading.
    if (!c.run.RunUntil([] { return !QV_SelectDrawTreasureBox::Live(); }, 4.0f))
        return Why(c, "the treasure-box choice stayed open");
    return !Profile().treasureBoxSlot.empty() || Why(c, "the chosen box is in no slot");
}

// Both casts give null when no battle is loaded or when another mode is running, so the polls
// below can call them while the scene is still changing.
QV_TimeAttackMode* TimeAttack() { return dynamic_cast<QV_TimeAttackMode*>(BattleBase::instance); }
QV_FishGameMode* FishGame() { return dynamic_cast<QV_FishGameMode*>(BattleBase::instance); }

}  // namespace

// The goals form a chain: the event page opened by the first is used by the second, whose yard is
// used by the third, whose running battle is played out by the fourth. The checks on counts also
// lean on this order, since the try counted in the second goal is the one the fourth expects to
// find unchanged.
std::vector<TourGoal> TimeAttackTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"open the event page from the missions page", 20.0f, [](TourContext& c) {
                         if (!FromTheMissionsPage(c, 2) || !OpenEventPage(c)) return false;
                         c.picture("event");
                         return true;
                     }});
    goals.push_back({"start time attack in area 1 and take the first skill", 30.0f, [](TourContext& c) {
                         QV_Event* page = QV_Event::instance();
                         if (page->areas.empty() || !page->areas.front()) return Why(c, "the event page lists no area");
                         if (!c.run.Press(page->areas.front()->gameObject(), "area 1's row")) return false;
                         // Both conditions are needed: the mode object can exist before its skill
                         // choice is up, and the steps below press that choice.
                         if (!c.run.RunUntil([] { return TimeAttack() != nullptr && QV_RandomGameSkill::showing; }, 20.0f))
                             return Why(c, "no time-attack yard with its skill choice came");
                         QV_RandomGameSkill* choice = eng::World::Get().FindObjectOfType<QV_RandomGameSkill>();
                         if (!choice) return Why(c, "the skill choice is not there");
                         // Takes the first skill by calling the choice directly instead of sending
                         // a pointer press; `showing` turning false then tells that it was
                         // accepted.
                         choice->PressBtn(0);
                         if (!c.run.RunUntil([] { return !QV_RandomGameSkill::showing; }, 3.0f))
                             return Why(c, "the skill choice stayed open");
                         // the goal's message box is read and put away
                         Wait(c, 0.6f);
                         // The box is optional here: with no dismiss button the goal carries on,
                         // and it fails only when a button is there and cannot be pressed.
                         if (eng::Button* close = DismissButton(); close && !c.run.Press(close->gameObject(), "goal's box"))
                             return false;
                         const UserProfile& p = Profile();
                         // The profile is const here, so the key is looked for before at(), which
                         // would throw on a missing one. Exactly 1 is asked for: a second count
                         // for the same start fails as well as none.
                         if (!p.timeAttackBattleTimes.contains(1) || p.timeAttackBattleTimes.at(1) != 1)
                             return Why(c, "the run was not counted");
                         return true;
                     }});
    goals.push_back({"walk into room 1 as the clock starts", 30.0f, [](TourContext& c) {
                         QV_TimeAttackMode* mode = TimeAttack();
                         // The session must already stand at room 1 before PrepareMission is
                         // called, because the steps below wait for that room's wave.
                         if (!mode || BattleManager::missionSessionId != 1) return Why(c, "the yard's way did not open");
                         // the hero steps through the open portal
                         mode->PrepareMission();
                         // The mode and the battle manager are looked up afresh on each poll, with
                         // null checks, instead of using `mode`, so a change of objects during the
                         // wait does no harm. Both the clock and the enemies must be there.
                         if (!c.run.RunUntil([] { return TimeAttack() && TimeAttack()->startCountTime &&
                                                          BattleManager::instance && !BattleManager::instance->enemys.empty(); },
                                             10.0f))
                             return Why(c, "room 1 did not fill with its wave");
                         // Gives the clock time to move. The check below wants strictly less than
                         // BATTLESEC, so a clock standing at its full value fails, and 1.5 seconds
                         // is enough even if the time left is counted in whole seconds.
                         Wait(c, 1.5f);
                         c.picture("time-attack");
                         return TimeAttack()->SecondsLeft() < QV_TimeAttackMode::BATTLESEC ||
                                Why(c, "the clock does not run");
                     }});
    goals.push_back({"clear the rooms against the clock to the time-attack result and home", 600.0f,
                     [](TourContext& c) {
                         // Read before the run so that the last check can tell whether the result
                         // page or the way home counted a further try: after one start it is 1 and
                         // must still be 1.
                         const int triesBefore = Profile().timeAttackBattleTimes[1];
                         int roomsReached = 0;
                         const RoadEnd end = c.run.PlayRunFromBattle([&c, &roomsReached] {
                             // Noted inside the callback, while the battle is still there, because
                             // the number is needed after the run has gone home. Were the callback
                             // not called, it would stay 0 and the check below would expect no
                             // best time.
                             roomsReached = BattleManager::missionSessionId;
                             return TakeTheTreasureBox(c);
                         });
                         // Winning and losing are both accepted, since the goal is to get through
                         // the result page and home, not to win. Other endings fail with the run's
                         // own account of the problem.
                         if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
                             return Why(c, eng::Format("the run ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
                         if (c.run.runs().empty() || !QV_MissionPanel::instance)
                             return Why(c, "the result page did not lead home");
                         const UserProfile& p = Profile();
                         // a run that beat room 10 books its time; one the clock or a death ended books none
                         const bool booked = p.timeAttackBestMilliSec.contains(1);
                         // The room number goes past the last room once that room is beaten. With
                         // a last room of 10, a win leaves 11, and 11 > 10 asks for a booked time;
                         // falling in room 10 leaves 10, and 10 > 10 asks for none. A mismatch
                         // either way fails. This relies on area 1 having no best time before the
                         // run.
                         if (booked != (roomsReached > QV_TimeAttackMode::kLastRoom))
                             return Why(c, eng::Format("room {0} reached, best time booked: {1}", roomsReached, booked));
                         // These are the values ReachedAreas(2) wrote.
                         if (p.userMissionData.at(1) != QV_AreaDesign::MaxStage(1).value_or(40) || p.userMissionData.at(2) != 5)
                             return Why(c, "the time attack booked main-area progress");
                         return p.timeAttackBattleTimes.at(1) == triesBefore || Why(c, "the way home counted another try");
                     }});
    return goals;
}

// The second goal plays on in the field that the first one leaves open, so the two cannot be
// swapped or run apart.
std::vector<TourGoal> FishTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"play the day's fish game from the event page", 40.0f, [](TourContext& c) {
                         if (!FromTheMissionsPage(c, 2) || !OpenEventPage(c)) return false;
                         QV_Event* page = QV_Event::instance();
                         if (!page->MiniGameBtn || !c.run.Press(page->MiniGameBtn.get(), "fish game's button")) return false;
                         // Loading is awaited in two steps, first the field and then its runners,
                         // so that a failure says which of them did not come.
                         if (!c.run.RunUntil([] { return FishGame() && FishGame()->mapPrefab; }, 20.0f))
                             return Why(c, "no fish-game field came");
                         // The field counts as filled at 31 protected objects or more; a few early
                         // ones do not end the wait.
                         if (!c.run.RunUntil([] { return BattleManager::instance && BattleManager::instance->protectedObjects.size() > 30; },
                                             20.0f))
                             return Why(c, "the runners did not come");
                         c.picture("fish");
                         return Profile().FishGameCount == 1 || Why(c, "the fish game was not counted");
                     }});
    goals.push_back({"play both fields to the fish game's result and home", 400.0f, [](TourContext& c) {
                         // Both are kept because experience alone can fall when a level is gained,
                         // so the later check has to know the level as well.
                         const int experience = Profile().userExp, level = Profile().userLv;
                         const RoadEnd end = c.run.PlayRunFromBattle(nullptr);
                         if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
                             return Why(c, eng::Format("the game ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
                         if (c.run.runs().empty() || !QV_MissionPanel::instance)
                             return Why(c, "the result page did not lead home");
                         const UserProfile& p = Profile();
                         // Fails only when the run reports experience and the profile shows
                         // neither a new level nor more points. Going from level 3 with 90 points
                         // to level 4 with 10 passes, because the level changed; a run that booked
                         // 0 passes too.
                         if (p.userLv == level && p.userExp <= experience && c.run.runs().back().experienceBooked > 0)
                             return Why(c, "the result's experience was not booked");
                         if (p.userMissionData.at(2) != 5) return Why(c, "the fish game booked main-area progress");
                         return p.FishGameCount == 1 || Why(c, "the way home counted another game");
                     }});
    return goals;
}

std::vector<TourGoal> RaidTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"raid cleared area 1 from the missions page", 20.0f, [](TourContext& c) {
                         if (!FromTheMissionsPage(c, 2)) return false;
                         QV_MissionPanel* home = QV_MissionPanel::instance;
                         if (!home || !home->RaidBtn) return Why(c, "the missions page has no raid door");
                         if (!c.run.Press(home->RaidBtn->gameObject(), "raid door")) return false;
                         if (!c.run.RunUntil([] { return QV_Raid::IsOpen(); }, 2.0f)) return Why(c, "the raid door opened no page");
                         Wait(c, 0.5f);
                         QV_Raid* page = QV_Raid::instance();
                         if (page->normalCell.empty() || !page->normalCell.front()) return Why(c, "the raid page lists no area");
                         // Read after the page has opened and just before the press, so that the
                         // comparison below covers the raid alone.
                         const int coins = Profile().userCoin;
                         if (!c.run.Press(page->normalCell.front()->gameObject(), "area 1's raid")) return false;
                         Wait(c, 0.8f);
                         c.picture("raid");
                         // Asks for a count of exactly 1 and for strictly more coins. Indexing a
                         // missing area yields 0, so a raid that was not recorded fails here. The
                         // check comes before the popups are put away, and the picture before
                         // both, so it shows the gains.
                         if (Profile().missionRaid[1] != 1 || Profile().userCoin <= coins)
                             return Why(c, "the raid paid or counted nothing");
                         std::vector<std::string> seen;
                         return DismissAll(c, seen);
                     }});
    return goals;
}

std::vector<TourGoal> LuckyWalkTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"roll the lucky walk until its free rolls are spent", 40.0f, [](TourContext& c) {
                         if (!FromTheMissionsPage(c, 5)) return false;
                         // Zeroed after the game was reopened and before the page is opened, so
                         // the page starts with its free rolls unspent whatever the count was.
                         Profile().luckyWalkDrawTimes = 0;
                         QV_MissionPanel* home = QV_MissionPanel::instance;
                         if (!home || !home->LuckyWalkBtn) return Why(c, "the missions page has no lucky-walk door");
                         if (!c.run.Press(home->LuckyWalkBtn.get(), "lucky-walk door")) return false;
                         if (!c.run.RunUntil([] { return QV_LuckyWalkPage::IsOpen(); }, 2.0f))
                             return Why(c, "the lucky-walk door opened no page");
                         Wait(c, 0.5f);
                         QV_LuckyWalkPage* page = QV_LuckyWalkPage::instance();
                         for (int roll = 0; roll < QV_LuckyWalk::kFreeRolls; ++roll) {
                             if (!c.run.Press(page->rollButton->gameObject(), "roll button")) return false;
                             // A roll that did not start also satisfies this at once; the total
                             // compared after the loop is what catches it.
                             if (!c.run.RunUntil([page] { return !page->rolling; }, 6.0f)) return Why(c, "a roll never ended");
                             // Taken on the last roll, before its gains are put away.
                             if (roll == QV_LuckyWalk::kFreeRolls - 1) c.picture("lucky-walk");
                             // The popup has to go before the next press of the roll button, while
                             // the page must stay, since `page` is used again in the next round.
                             if (!PutAwayWhatIsOver(c, *page)) return false;
                             if (!QV_LuckyWalkPage::IsOpen()) return Why(c, "the page went with the gains' popup");
                         }
                         // Equality is asked for, so a roll counted twice fails just as a lost one
                         // does.
                         if (Profile().luckyWalkDrawTimes != QV_LuckyWalk::kFreeRolls) return Why(c, "the rolls were not counted");
                         return c.run.Press(page->closeButton->gameObject(), "lucky walk's close");
                     }});
    return goals;
}

}  // namespace autoplay
