// The Christmas tour: the Christmas tower page opened by its door, a cell of its exchange bought
// with Christmas points and the day's video watched for more; the hit-box arena, started by its
// scene name through the start page's loader and played by the road's autopilot to its result
// and home; last F1 on the home screen, the Christmas arena's snowmen throwing, knocked out by
// the road's autopilot until the boss snowman falls, and the Christmas result answered and home.
#include "battle/session/BattleManager.h"
#include "data/content/GameItem.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/QV_ChristmasChangeItemUIManager.h"
#include "screens/modes/QV_HitBoxGameMode.h"
#include "screens/modes/QV_MerryXMasMode.h"
#include "screens/ui/QV_HouseAd.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"

namespace autoplay {

using namespace steps;

namespace {

constexpr int kMissionsPage = 2;
constexpr int kPoints = QV_ChristmasChangeItemUIManager::kPointsId;
// the first cell's price: what the player holds before the exchange
constexpr int kFirstPrice = QV_ChristmasChangeItemUIManager::kOffers[0].price;
// shots thrown before the arena's picture, so that a volley is in the air
constexpr int kShotsBeforePicture = 12;
// how long the Christmas arena may take before it counts as stalled, and the road's own wait
constexpr float kChristmasStall = 390.0f;
const float kRoadStall = RoadSettings{}.stallSeconds;

QV_ChristmasChangeItemUIManager* ChristmasPage() { return on_demand::Live<QV_ChristmasChangeItemUIManager>(); }

int Points() { return InventoryDataManager::GetNumberOfCarry(kPoints); }

eng::GameObject* Under(eng::GameObject* root, const char* name) {
    eng::Transform* found = root ? FindUnder(root->transform(), name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// A grant's popup over the page is put away until the page's button is on top again.
bool ClearUpTo(TourContext& c, eng::GameObject* page, eng::GameObject* wanted) {
    eng::Button* button = wanted ? wanted->GetComponent<eng::Button>() : nullptr;
    if (!button) return Why(c, "the page's button is missing");
    for (int i = 0; i < 4 && !OnTop(*button); ++i) {
        eng::Button* dismiss = DismissButton();
        if (!dismiss || RootOf(dismiss->transform()) == page->transform()) break;
        if (!c.run.Press(ObjectOf(dismiss), "grant's popup")) return false;
    }
    return OnTop(*button) || Why(c, "a popup stays over the page");
}

// The autopilot plays the arena from where it stands to its result page, past it and home.
bool PlayToResultAndHome(TourContext& c, const char* arena) {
    bool wentOn = false;
    const RoadEnd end = c.run.PlayRun(true, false, wentOn);
    if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
        return Why(c, eng::Format("{0} ended {1}: {2}", arena, RoadRun::EndName(end), c.run.problem()));
    if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");
    return true;
}

}  // namespace

std::vector<TourGoal> ChristmasTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"open the Christmas tower page by its door", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         if (!Opening(c, {})) return false;
                         if (!OnPage(kMissionsPage) && !TapTab(c, kMissionsPage)) return false;
                         QV_MissionPanel* home = QV_MissionPanel::instance;
                         if (!home || !c.run.Press(ObjectOf(home->XmasTower_Btn.get()), "Christmas door")) return false;
                         if (!c.run.RunUntil([] { return ChristmasPage() != nullptr; }, 2.0f))
                             return Why(c, "the Christmas tower page did not open");
                         return true;
                     }});
    goals.push_back({"exchange points for the first cell", 8.0f, [](TourContext& c) {
                         QV_ChristmasChangeItemUIManager* page = ChristmasPage();
                         if (!page) return Why(c, "the Christmas tower page is not open");
                         InventoryDataManager::AddItemToInventory(kPoints, kFirstPrice - Points(),
                                                                  GameItemStaticData::GetRarityByItemId(kPoints));
                         const int coins = Profile().userCoin;
                         if (!c.run.Press(Under(page->gameObject(), "Shop"), "exchange button")) return false;
                         QV_ChristmasChangeItemUI* cell = page->items[0].get();
                         if (!cell || !c.run.Press(cell->gameObject(), "first cell")) return false;
                         Wait(c, 0.5f);
                         if (Points() != 0) return Why(c, eng::Format("{0} points left after the exchange", Points()));
                         if (Profile().userCoin != coins + QV_ChristmasChangeItemUIManager::kOffers[0].amount)
                             return Why(c, "the cell's coins were not granted");
                         eng::GameObject* back = Under(page->shop.get(), "Back");
                         if (!ClearUpTo(c, page->gameObject(), back)) return false;
                         return c.run.Press(back, "exchange's back");
                     }});
    goals.push_back({"watch the day's video for points", 15.0f, [](TourContext& c) {
                         QV_ChristmasChangeItemUIManager* page = ChristmasPage();
                         if (!page) return Why(c, "the Christmas tower page is not open");
                         if (!c.run.Press(page->CanSeeBtn.get(), "video button")) return false;
                         if (!c.run.RunUntil([] {
                                 QV_HouseAd* ad = QV_HouseAd::Find();
                                 return ad && ad->stage() == QV_HouseAd::Stage::Rewarded;
                             }, 8.0f))
                             return Why(c, "the house ad did not play to its reward");
                         if (!c.run.Press(QV_HouseAd::Find()->closeButton->gameObject(), "the ad's collect")) return false;
                         if (!c.run.RunUntil([] { return !QV_HouseAd::Find(); }, 3.0f)) return Why(c, "the ad did not go");
                         if (Points() < QV_ChristmasChangeItemUIManager::kVideoPoints)
                             return Why(c, eng::Format("the video gave {0} points", Points()));
                         if (page->CanSeeBtn->activeSelf() || !page->CannotSeeBtn->activeSelf())
                             return Why(c, "a second video is still offered today");
                         eng::GameObject* close = Under(page->gameObject(), "Close");
                         if (!ClearUpTo(c, page->gameObject(), close)) return false;
                         if (!c.run.Press(close, "page's close")) return false;
                         if (!c.run.RunUntil(HomeChecked, 3.0f)) return Why(c, "the missions page did not come back");
                         return true;
                     }});
    goals.push_back({"the hit-box arena by its scene name", 300.0f, [](TourContext& c) {
                         UILoginPage* start = UILoginPage::instance;
                         if (!start) return Why(c, "the home screen has no start page");
                         start->StartSceneByName(arena_scenes::kHitBoxScene);
                         if (!c.run.RunUntil([] {
                                 QV_HitBoxGameMode* mode = QV_HitBoxGameMode::instance;
                                 return mode && mode->spawned.size() >= 3;
                             }, 20.0f))
                             return Why(c, "the hit-box stream did not start");
                         c.picture("hitbox");
                         return PlayToResultAndHome(c, "the hit-box arena");
                     }});
    goals.push_back({"F1 starts the Christmas arena", 20.0f, [](TourContext& c) {
                         if (!c.run.PressKey(eng::KeyCode::F1, "F1")) return false;
                         if (!c.run.RunUntil([] {
                                 QV_MerryXMasMode* mode = QV_MerryXMasMode::instance;
                                 return mode && mode->shotsFired() >= kShotsBeforePicture;
                             }, 18.0f))
                             return Why(c, "the snowmen did not start throwing");
                         c.picture("christmas");
                         return true;
                     }});
    goals.push_back({"knock the snowmen out until the boss falls, to the Christmas result and home", 400.0f,
                     [](TourContext& c) {
                         // the snowmen rise from every knock-out: the arena makes no kills to count
                         c.run.StallAfter(kChristmasStall);
                         const bool home = PlayToResultAndHome(c, "the Christmas arena");
                         c.run.StallAfter(kRoadStall);
                         return home;
                     }});
    return goals;
}

}  // namespace autoplay
