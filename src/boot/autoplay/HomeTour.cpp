/*
 * Builds the goal lists for two walks through the home screen: one moves between its pages by tap
 * and swipe and uses what stands on them, the other sets up a profile for a given situation and
 * checks which popups and pages come up. Nothing runs while the lists are built; the goals are
 * lambdas that later get a TourContext, return whether they succeeded and can leave the reason in
 * it. Goals share the live game and the profile, so their order matters: a goal may count on the
 * page or progress that the one before left behind.
 */
#include "boot/autoplay/HomeTour.h"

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

#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"

namespace autoplay {

using namespace steps;

namespace {

// Gives the id of the first Rare entry the table yields. 0 stands for none, and the treasure goal
// treats it so, which means no real box may use 0 as its id.
int RareBox() {
    for (const auto& [id, box] : StaticDrawTreasureData::treasureBoxData())
        if (box.rarity == RarityType::Rare) return id;
    return 0;
}

}  // namespace

// The order carries the player along: the taps end on page 2, and the swipes go 3, 4, 3, 2, 1, 0
// from there, one neighbour at a time, so both directions are tried across the whole row. They end
// on page 0, the shop, where the chest goal begins.
std::vector<TourGoal> HomePagesTour() {
    std::vector<TourGoal> goals;
    // every tab by tapping, the missions page last, each page pictured
    for (int page : {0, 1, 3, 4, 2})
        goals.push_back({eng::Format("tap the {0} tab", kPageNames[page]), 3.0f, [page](TourContext& c) {
                             // `page` is captured by value because the lambda runs long after the
                             // loop variable is gone.
                             if (!TapTab(c, page)) return false;
                             c.picture(eng::Format("page{0}", page));
                             return true;
                         }});
    // every page by swiping, from the missions page out to each end
    for (int page : {3, 4, 3, 2, 1, 0})
        goals.push_back({eng::Format("swipe to the {0} page", kPageNames[page]), 3.0f,
                         [page](TourContext& c) { return Swipe(c, page); }});
    goals.push_back({"draw the free black chest and close its page", 10.0f, [](TourContext& c) {
                         // Taps the tab only when the swipes did not already end here, so the goal
                         // also works after a failed swipe.
                         if (!OnPage(0) && !TapTab(c, 0)) return false;
                         QV_ShopPanel* shop = QV_ShopPanel::Instance();
                         if (!shop) return Why(c, "the shop page is not there");
                         if (!c.run.Press(ObjectOf(shop->blackBoxButton.get()), "black chest's button")) return false;
                         // Waits for the exit button to accept presses, not merely for the page to
                         // exist: a press while the draw is still running would not close it.
                         if (!c.run.RunUntil([] { return DrawPage() && DrawPage()->exitButton &&
                                                          DrawPage()->exitButton->IsInteractable(); },
                                             kDrawSeconds))
                             return Why(c, "no draw page showed the item won");
                         if (!c.run.Press(ObjectOf(DrawPage()->exitButton.get()), "draw page's exit")) return false;
                         // Both halves matter: the draw page must be gone and the pager must still
                         // show the shop, so a press that also moved the pager fails.
                         if (!c.run.RunUntil([] { return !DrawPage() && OnPage(0); }, 2.0f))
                             return Why(c, "the draw page stayed, or the pager left the shop");
                         return true;
                     }});
    goals.push_back({"tap a piece of gear and equip it", 6.0f, [](TourContext& c) {
                         if (!TapTab(c, 1)) return false;
                         QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
                         if (!page || page->oneList.empty() || !page->oneList.front())
                             return Why(c, "the equipment page lists no unworn gear");
                         QV_ItemIcon* cell = page->oneList.front();
                         // Read from the cell before the press, so that the equipping step is
                         // given the very piece that was tapped, whatever becomes of the list of
                         // cells afterwards.
                         const GameItemPtr piece = cell->GetCache();
                         if (!c.run.Press(ObjectOf(cell->TheBtn), "gear cell")) return false;
                         if (!c.run.RunUntil([] { return QV_PopupItemEquip::IsOpen(); }, 2.0f))
                             return Why(c, "the gear popup did not open");
                         c.picture("gear-popup");
                         // The picture is of the next frame, so a short wait lets that frame pass
                         // before the popup is pressed and changes.
                         Wait(c, 0.1f);
                         // a ring asks which ring slot: the first
                         return EquipFromOpenPopup(c, piece);
                     }});
    goals.push_back({"open a pet's page", 6.0f, [](TourContext& c) {
                         if (!OnPage(1) && !TapTab(c, 1)) return false;
                         QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
                         if (!page || !c.run.Press(ObjectOf(page->petBtn), "pets button")) return false;
                         // The list is looked at after the pets button was pressed, since that
                         // press is what brings the pets up.
                         if (page->petList.empty() || !page->petList.front())
                             return Why(c, "the pets list is empty");
                         if (!c.run.Press(ObjectOf(page->petList.front()->button), "pet cell")) return false;
                         if (!c.run.RunUntil([] { return QV_PetPage::IsOpen(); }, 2.0f))
                             return Why(c, "the pet's page did not open");
                         c.picture("pet-page");
                         Wait(c, 0.1f);
                         if (!c.run.Press(ObjectOf(QV_PetPage::instance()->closeButton), "pet page's close")) return false;
                         // The goal ends only once the page is gone, so that it does not lie over
                         // the tabs the next goal taps.
                         return c.run.RunUntil([] { return !QV_PetPage::IsOpen(); }, 2.0f) ||
                                Why(c, "the pet's page stayed open");
                     }});
    goals.push_back({"open the daily missions tab", 4.0f, [](TourContext& c) {
                         if (!TapTab(c, 4)) return false;
                         QV_AchievementDailyMissionManager* tabs = QV_AchievementDailyMissionManager::instance();
                         if (!tabs) return Why(c, "the achievements page has no tabs");
                         // from the achievements' own tab to the daily one, as a player looking round
                         if (!c.run.Press(ObjectOf(tabs->achievementTab.get()), "achievements tab")) return false;
                         // Going to the achievements first makes the last check mean something:
                         // had the page opened on the daily list, pressing the daily tab alone
                         // would prove nothing. DailyShown has to turn false and then true, and it
                         // is read right after the press with no wait.
                         if (tabs->DailyShown()) return Why(c, "the achievements tab left the daily list shown");
                         if (!c.run.Press(ObjectOf(tabs->dailyTab.get()), "daily missions tab")) return false;
                         return tabs->DailyShown() || Why(c, "the daily list is not shown");
                     }});
    return goals;
}


// The first five goals begin with SettledPlayer and then change just the fields their situation
// needs, so one goal's setup does not leak into the next. The remaining four set up nothing: they
// press what the missions page shows with the four areas reached in the fifth goal.
std::vector<TourGoal> HomeChecksTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"area 1 just cleared: the raid unlock, then the rating", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         p.userMissionData[1] = QV_MissionPanel::MAXSTAGE;
                         // Adds area 2 at 0 only when it is absent and leaves existing progress
                         // there alone, unlike the plain assignment above, which overwrites area
                         // 1.
                         p.userMissionData.try_emplace(2, 0);
                         // Called after the progress is in the profile, so the flags are raised
                         // for an area that already reads as cleared.
                         QV_FailedResult::RaiseNewAreaFlags(1);
                         // The first list names the popups to expect, in the order of the goal's
                         // title; the second pairs a popup with the name of its picture.
                         return Opening(c, {"PopupUnlock_Raid", "RateMsg"},
                                        {{"PopupUnlock_Raid", "unlock-raid"}, {"RateMsg", "rate"}});
                     }});
    goals.push_back({"seven days away: the welcome-back pack", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         Profile().userLastLoginTime = Ago(7, 1);
                         return Opening(c, {"BackGamePack"});
                     }});
    goals.push_back({"an event week running: its notice, then its page", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         // The account is dated three days back, the notice is marked as not yet
                         // shown and the stored end date is cleared, so nothing left from an
                         // earlier event week decides what comes up.
                         p.userCreateAccountTime = Ago(3);
                         p.isPopupedEventWeek = false;
                         p.NextEventWeekEndDate = 0;
                         return Opening(c, {"SuperMsg", "EventWeek"});
                     }});
    goals.push_back({"a treasure box half open: its panel counts down and opens its page", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         const int box = RareBox();
                         if (!box) return Why(c, "the box table has no rare box");
                         // Fills slot 0 with a box whose opening began a while ago. The goal holds
                         // only while a rare box takes longer than that to open; a finished one
                         // would no longer count down.
                         Profile().treasureBoxSlot[0] = SaveTreasureBoxClass{box, Ago(0, 2)};
                         if (!Opening(c, {})) return false;
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         // activeInHierarchy is also false when a parent is hidden, so the group
                         // must really be on show.
                         if (!page->TB_OpeningGroup || !page->TB_OpeningGroup->activeInHierarchy())
                             return Why(c, "the treasure panel shows no box opening");
                         return PanelPage(c, page->DrawTreasureBoxBtn.get(), "treasure box panel",
                                          [] { return QV_DrawTreasureBox::IsOpen(); }, "treasure");
                     }});
    goals.push_back({"four areas reached: the missions page with its doors", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         // Areas 1, 2 and 3 are written as finished and area 4 as 0, reached but
                         // not begun. The goals that follow use the doors and panels this progress
                         // brings out.
                         for (int area = 1; area <= 4; ++area)
                             p.userMissionData[area] = area < 4 ? QV_MissionPanel::MAXSTAGE : 0;
                         if (!Opening(c, {})) return false;
                         Wait(c, 0.4f);
                         c.picture("missions-doors");
                         // Lets the pictured frame pass before the goal ends and the next one
                         // starts pressing doors.
                         Wait(c, 0.1f);
                         return true;
                     }});
    goals.push_back({"every door shown opens its page, which closes", 60.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         if (!page) return Why(c, "there is no missions page");
                         // Counts the doors really pressed. Hidden doors are skipped without
                         // complaint, so without this count a page showing none would pass.
                         int tapped = 0;
                         for (const char* name : QV_MissionPanel::kDoorNames) {
                             // the maze and fishing doors leave for maps of modes still to come
                             if (std::string_view(name) == "Maze_Btn" || std::string_view(name) == "FishGame_Btn") continue;
                             eng::Transform* door = FindUnder(page->transform(), name);
                             // Which doors are shown depends on the player's progress, so an
                             // absent or hidden one is not an error.
                             if (!door || !door->gameObject()->activeInHierarchy()) continue;
                             // The label is a temporary string that lives until the call returns,
                             // so the pointer taken from it must not be kept beyond it.
                             if (!c.run.Press(door->gameObject(), (std::string(name) + " door").c_str())) return false;
                             ++tapped;
                             std::vector<std::string> seen;
                             if (!DismissAll(c, seen)) return false;
                             // Waits until no dismiss button is left and the missions page is back
                             // with its touch screen active, so the next door is not pressed under
                             // a closing page. The panel is looked up again on each poll instead
                             // of through `page`.
                             if (!c.run.RunUntil([] { return !DismissButton() && QV_MissionPanel::instance &&
                                                             QV_MissionPanel::instance->ChangeSceneTouchScreen &&
                                                             QV_MissionPanel::instance->ChangeSceneTouchScreen->gameObject()->activeInHierarchy(); },
                                                 3.0f))
                                 return Why(c, eng::Format("the missions page did not come back after the {0} door", name));
                         }
                         return tapped > 0 || Why(c, "no door is shown");
                     }});
    goals.push_back({"the battle pass panel opens its page", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         // A missing panel widget is passed on as a null object instead of being
                         // read through here, and a missing page ends the goal before PanelPage is
                         // called.
                         return page && PanelPage(c, page->BP_Rect ? page->BP_Rect->gameObject() : nullptr,
                                                  "battle pass panel", [] { return QV_BattlePassPage::IsOpen(); },
                                                  "battlepass");
                     }});
    goals.push_back({"the ranking button opens the ranking", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         return page && PanelPage(c, page->Ranking_Btn ? page->Ranking_Btn->gameObject() : nullptr,
                                                  "ranking button", [] { return QV_SimRankingPage::IsOpen(); },
                                                  "ranking");
                     }});
    goals.push_back({"the reach gift opens the reach reward", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         // The gift's progress widget itself is what gets pressed; QV_ReachReward
                         // being open is the sign that the press arrived.
                         return page && PanelPage(c, page->Gift_Progress ? page->Gift_Progress->gameObject() : nullptr,
                                                  "reach gift", [] { return QV_ReachReward::IsOpen(); }, "reach");
                     }});
    return goals;
}

}  // namespace autoplay
