// The encounters between rooms, met as a player meets them: runs from the home screen, each
// begun from a seed of its own, until the character stands in a cleared room and its popup has
// been answered with the pointer. The devil and the merchant come in the first area, the old
// master only from the second; the master healer at the end of an area's second-to-last room, to
// a hurt hero. First, the popup that turns the retired hero scrolls into others, opened by the
// profile's checks as a saved game holding some is loaded back.
#include <cstdint>
#include <string>

#include "battle/session/QV_TeleportMaster.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "platform/core/Random.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/home/UILoginPage.h"
#include "screens/pages/QV_BBB_Popup.h"
#include "screens/ui/QV_HouseAd.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace autoplay {

using namespace steps;

namespace {

// A run from the home screen to its end and home again takes a few minutes of play.
constexpr float kRunSeconds = 900.0f;
// Where the runs that look for an encounter of the area's first rooms stop.
constexpr int kEarlyStages = 20;
// Runs a goal may play before its encounter counts as not met.
constexpr int kMostRuns = 30;

bool HasMet(const RoadRun& run, std::size_t from, const std::string& kind) {
    for (std::size_t i = from; i < run.encounters().size(); ++i)
        if (run.encounters()[i].kind == kind) return true;
    return false;
}

// The way out of a run stopped after its last room: once the next room's stage change has
// played, by the pause menu's home.
bool LeaveAfterTheLastRoom(TourContext& c) {
    // the next room's stage change holds the pause until it has played
    if (!c.run.RunUntil([] { return !QV_TeleportMaster::isTeleporting; }, 10.0f))
        return Why(c, "the stage change after the last room played did not end");
    return LeaveByThePauseMenu(c);
}

// Runs of `area` from the home screen, the n-th begun from `firstSeed + n`, until one met the
// encounter of `kind` (as the road names it) and answered it. Each run ends on its result page
// and the way home, or once `lastStage` is cleared (0: none) by the pause menu's home.
bool RunsMeeting(TourContext& c, int area, int lastStage, uint32_t firstSeed, const std::string& kind) {
    c.run.PlayArea(area);
    c.run.StopAfterStage(lastStage);
    struct PlayOn {
        RoadRun& run;
        ~PlayOn() { run.StopAfterStage(0); }
    } playOn{c.run};
    const std::size_t from = c.run.encounters().size();
    for (int n = 0; n < kMostRuns; ++n) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(n);
        eng::Log::InfoF("A run of area {0} from seed {1}", area, seed);
        eng::Random::InitState(seed);
        bool wentOn = false;
        const RoadEnd end = c.run.PlayRun(false, false, wentOn);
        if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
            return Why(c, eng::Format("the run from seed {0} ended {1}: {2}", seed, RoadRun::EndName(end), c.run.problem()));
        if (end == RoadEnd::LastStage && lastStage > 0 && !HomeChecked() && !LeaveAfterTheLastRoom(c)) return false;
        if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");
        std::vector<std::string> seen;
        if (!DismissAll(c, seen)) return false;
        if (HasMet(c.run, from, kind)) {
            eng::Log::InfoF("The {0} was met in the run from seed {1}", kind, seed);
            return true;
        }
    }
    return Why(c, eng::Format("no {0} in {1} runs from seed {2}", kind, kMostRuns, firstSeed));
}

// The master healer comes at the end of an area's second-to-last room to a hero under 45% of its
// hit points. The run is resumed from the room before the healer's (one resumed in the healer's
// room has fought it already and gets no encounter at its end) with the hero already hurt, well
// under that share: what the room's fight takes or what the hero picks up there (a heart heals 5%
// of its hit points) does not decide the encounter, however strong the goals before have made
// the profile.
constexpr int kBeforeMasterHealerStage = 38;
constexpr int kMasterHealerStage = 39;
constexpr float kResumedHeroMaxHp = 10000.0f;
constexpr float kResumedHeroHp = 2000.0f;

// A run of area 1 continued from the resume page just before the master healer's room, with the
// hero hurt.
bool HurtRunMeetingTheMasterHealer(TourContext& c) {
    struct PlayOn {
        RoadRun& run;
        ~PlayOn() { run.StopAfterStage(0); }
    } playOn{c.run};
    // a first room played gives the profile a run's snapshot to start from
    c.run.PlayArea(1);
    c.run.StopAfterStage(1);
    eng::Random::InitState(1);
    bool wentOn = false;
    RoadEnd end = c.run.PlayRun(false, false, wentOn);
    if (end != RoadEnd::LastStage)
        return Why(c, eng::Format("the first room's run ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !profile->saveResume) return Why(c, "the first room kept no snapshot of the run");
    OffLineSaveResumeClass snapshot = *profile->saveResume;
    if (!LeaveAfterTheLastRoom(c)) return false;
    if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");

    // the run as an interrupted one would have kept it, left in the room before the healer's
    snapshot.Area = 1;
    snapshot.SessionId = kBeforeMasterHealerStage;
    // a hero that came so far has grown the hit points to take the room's blows and live, and
    // has lost most of them on the way
    snapshot.MaxHp = snapshot.staticMaxHp = kResumedHeroMaxHp;
    snapshot.currentHp = kResumedHeroHp;
    const auto& entry = SaveDataManager::storeSettings().resume;
    if (SaveDataManager::Store().SaveString(entry.name, MyJsonConverter::ClassToJson(snapshot).Print(), entry.password) !=
        eng::StoreStatus::Ok)
        return Why(c, "the run's snapshot could not be written");
    // the program's next start offers the interrupted run once
    UILoginPage::Resumed = false;
    if (!Reopen(c)) return false;

    const std::size_t from = c.run.encounters().size();
    c.run.StopAfterStage(kMasterHealerStage);
    end = c.run.PlayRun(false, false, wentOn);
    if (end != RoadEnd::LastStage)
        return Why(c, eng::Format("the resumed run ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
    if (!c.run.home().resumed) return Why(c, "the home screen offered no interrupted run");
    if (!LeaveAfterTheLastRoom(c)) return false;
    if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");
    std::vector<std::string> seen;
    if (!DismissAll(c, seen)) return false;
    return HasMet(c.run, from, "master healer") || Why(c, "no master healer came to the hurt hero");
}

// What a profile kept from before the hero scrolls were retired holds of them.
constexpr int kRetiredScrolls = 12;

int HeldRetiredScrolls() {
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return 0;
    const auto it = hero->warriorItemSlot.find(QV_BBB_Popup::kRetiredScroll);
    return it != hero->warriorItemSlot.end() && it->second ? it->second->carryNumber : 0;
}

// Presses the first object called `name` under `root`.
bool PressNamed(TourContext& c, eng::GameObject* root, const char* name, const char* what) {
    eng::Transform* found = root ? FindUnder(root->transform(), name) : nullptr;
    if (!found) return Why(c, eng::Format("the {0} is not there", what));
    return c.run.Press(found->gameObject(), what);
}

// The settings page's save to the saved games and its load back, pressed through to the house
// ad the load plays and its collect.
bool SaveAndLoadBack(TourContext& c) {
    QV_MissionPanel* home = QV_MissionPanel::instance;
    eng::Transform* door = home ? FindUnder(home->transform(), "SideB_Setting_Btn") : nullptr;
    if (!door || !c.run.Press(door->gameObject(), "settings door")) return Why(c, "the settings door takes no press");
    if (!c.run.RunUntil([] { return QV_SettingPage::instance() != nullptr; }, 2.0f))
        return Why(c, "the settings page did not open");
    Wait(c, 0.5f);
    QV_SettingPage* page = QV_SettingPage::instance();
    eng::Transform* panel = FindUnder(page->transform(), "Panel");
    if (!PressNamed(c, panel ? panel->gameObject() : nullptr, "CloudSave", "save button") ||
        !PressNamed(c, page->Cloud_Ani6Save.get(), "SaveGoogle", "saved games' save"))
        return false;
    // a save over an earlier one is confirmed first
    if (c.run.RunUntil([page] { return page->CloudDis_Rect->activeInHierarchy(); }, 2.0f) &&
        !PressNamed(c, page->CloudDis_Rect.get(), "Confirm", "overwrite's confirm"))
        return false;
    if (!c.run.RunUntil([page] { return !page->CloudDis_Rect->activeInHierarchy(); }, 2.0f))
        return Why(c, "the overwrite check did not close");
    if (!PressNamed(c, panel->gameObject(), "CloudLoad", "load button") ||
        !PressNamed(c, page->Cloud_Ani6Load.get(), "LoadGoogle", "saved games' load"))
        return false;
    if (!c.run.RunUntil([page] { return page->Cloud_Rect->activeInHierarchy(); }, 2.0f))
        return Why(c, "the load confirmation did not open");
    Wait(c, 0.4f);
    if (!c.run.Press(page->Cloud_Btn.get(), "load's confirm")) return false;
    if (!c.run.RunUntil([] { QV_HouseAd* ad = QV_HouseAd::Find(); return ad && ad->stage() == QV_HouseAd::Stage::Rewarded; },
                        8.0f))
        return Why(c, "the house ad did not play to its reward");
    if (!c.run.Press(QV_HouseAd::Find()->closeButton->gameObject(), "ad's collect")) return false;
    return c.run.RunUntil([] { return !QV_HouseAd::Find(); }, 3.0f) || Why(c, "the ad did not go");
}

}  // namespace

std::vector<TourGoal> EncounterTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"a saved game holding retired hero scrolls loads back and its popup converts them", 40.0f,
                     [](TourContext& c) {
                         // the bag of a profile kept from before the scrolls were retired
                         UserWarrior* hero = StaticHelper::GetCurrentWarrior();
                         GameItemPtr scrolls = StaticWeaponData::CloneItem(QV_BBB_Popup::kRetiredScroll, 0, RarityType::NoRank);
                         if (!hero || !scrolls) return Why(c, "the hero or the retired scroll's record is missing");
                         scrolls->carryNumber = kRetiredScrolls;
                         hero->warriorItemSlot[QV_BBB_Popup::kRetiredScroll] = scrolls;
                         if (!SaveAndLoadBack(c)) return false;
                         if (!c.run.RunUntil([] { return QV_BBB_Popup::instance() != nullptr; }, 2.0f))
                             return Why(c, "the loaded profile's checks did not offer the conversion");
                         Wait(c, 0.5f);
                         c.picture("hero-scrolls");
                         Wait(c, 0.1f);
                         if (!c.run.Press(QV_BBB_Popup::instance()->convertButton->gameObject(), "conversion's convert"))
                             return false;
                         if (!c.run.RunUntil([] { return QV_BBB_Popup::instance() == nullptr; }, 2.0f))
                             return Why(c, "the conversion popup stayed");
                         if (HeldRetiredScrolls() != 0) return Why(c, "the retired scrolls are still in the bag");
                         std::vector<std::string> seen;
                         // what the conversion granted is shown over the settings page, which goes with it
                         if (!DismissAll(c, seen)) return false;
                         return !on_demand::Live<QV_SettingPage>() || Why(c, "the settings page stayed open");
                     }});
    goals.push_back({"a run of area 1 meets the devil and its trade is answered", kMostRuns * kRunSeconds,
                     [](TourContext& c) { return RunsMeeting(c, 1, kEarlyStages, 1, "trader"); }});
    goals.push_back({"a run of area 1 meets the merchant and its shop is answered", kMostRuns * kRunSeconds,
                     [](TourContext& c) { return RunsMeeting(c, 1, kEarlyStages, 1, "merchant"); }});
    goals.push_back({"a run of area 2 meets the old master and his video is watched", kMostRuns * kRunSeconds,
                     [](TourContext& c) { return RunsMeeting(c, 2, kEarlyStages, 1, "old master"); }});
    // last: the runs after it would start from the grown hero and the profile its runs changed
    goals.push_back({"a hurt hero resumed before area 1's second-to-last room meets the master healer", 2 * kRunSeconds,
                     HurtRunMeetingTheMasterHealer});
    return goals;
}

}  // namespace autoplay
