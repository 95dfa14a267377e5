// The rest of the game, toured so that every scene, page and mode is entered by some tour: the
// unlock popups each cleared area brings home, the missions page's fishing played to its result,
// every area's map of both modes reached through the area selector and the start button and left
// by the pause menu's home, and last the developer's scenes that no page opens, each loaded by
// its name as a developer would.
#include <algorithm>
#include <string>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "boot/autoplay/TourRecord.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "platform/core/SceneManager.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/home/QV_MissionAreaSelector.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/VersioningCheck.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "screens/skills/QV_SkillTreeUpgrade.h"
#include "screens/ui/QV_SuperMsg.h"
#include "battle/session/BattleBase.h"
#include "platform/core/Resources.h"

namespace autoplay {

namespace {

using namespace steps;

constexpr int kMissionsPage = 2;
constexpr int kTalentsPage = 3;
constexpr int kNormalAreas = 14;
constexpr int kDarkAreas = 10;
// A map's loading and its first room; leaving by the pause menu and the way home.
constexpr float kMapSeconds = 20.0f;
constexpr float kHomeSeconds = 20.0f;

std::string MapScene(int area, bool dark) { return std::to_string((dark ? 800100 : 800000) + area); }

// A player who has reached the area: every area before it cleared, in the mode asked (the dark
// areas open once every normal one is cleared), energy for a start.
void ReachedArea(int area, bool dark) {
    UserProfile& p = Profile();
    p.userMissionData.clear();
    p.userDarkMissionData.clear();
    auto& progress = dark ? p.userDarkMissionData : p.userMissionData;
    if (dark)
        for (int a = 1; a <= kNormalAreas; ++a) p.userMissionData[a] = QV_MissionPanel::MAXSTAGE;
    for (int a = 1; a < area; ++a) progress[a] = QV_MissionPanel::MAXSTAGE;
    progress[area] = 0;
    p.playerEnergy = std::max(p.playerEnergy, p.playerEnergyMax);
}

// The area picked with the selector's step buttons and started with the start button, as the
// road's own start does.
bool StartArea(TourContext& c, int area, bool dark) {
    QV_MissionPanel* panel = QV_MissionPanel::instance;
    if (!panel) return Why(c, "there is no missions page");
    if (!OnPage(kMissionsPage) && !TapTab(c, kMissionsPage)) return false;
    if (dark != BattleManager::isDarkMode && !c.run.Press(panel->DarkModeBtn.get(), "dark-mode toggle")) return false;
    QV_MissionAreaSelector* selector = panel->areaSelector.get();
    if (!selector) return Why(c, "the missions page has no area selector");
    if (!c.run.Press(panel->ChangeSceneTouchScreen ? panel->ChangeSceneTouchScreen->gameObject() : nullptr, "backdrop"))
        return false;
    while (selector->currentMapId != area) {
        eng::GameObject* button = selector->currentMapId < area ? selector->nextButton.get() : selector->prevButton.get();
        const int before = selector->currentMapId;
        if (!c.run.Press(button, "area selector's step button") || selector->currentMapId == before)
            return Why(c, eng::Format("the selector did not step from area {0} toward {1}", before, area));
    }
    if (!c.run.Press(selector->selectButton.get(), "area selector's confirm")) return false;
    if (!c.run.RunUntil([panel] { return panel->canClick && panel->StartButton && panel->StartButton->IsInteractable(); },
                        5.0f))
        return Why(c, "the start button stayed locked");
    if (!c.run.Press(panel->StartButton->gameObject(), "start button")) return false;
    // below the recommended account level a dark area asks first
    for (QV_SuperMsg* box : eng::World::Get().FindObjectsOfType<QV_SuperMsg>()) {
        eng::Transform* confirm = box->transform()->Find("Close");
        if (confirm && !c.run.Press(confirm->gameObject(), "confirmation")) return false;
    }
    return true;
}

// The talent information popup is on the screen.
bool InfoOpen() {
    QV_PopupSkillInfo* info = eng::World::Get().FindObjectOfType<QV_PopupSkillInfo>();
    return info && info->gameObject()->activeInHierarchy() && !info->gameObject()->IsDestroyPending();
}

eng::GameObject* Under(eng::GameObject* root, const char* name) {
    eng::Transform* found = root ? root->transform()->FindDeep(name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

bool VisitArea(TourContext& c, int area, bool dark) {
    SettledPlayer();
    ReachedArea(area, dark);
    if (!Opening(c, {})) return false;
    if (!StartArea(c, area, dark)) return false;
    const std::string scene = MapScene(area, dark);
    if (!c.run.RunUntil([&] { return eng::SceneManager::GetActiveScene().name == scene && MapManager::instance &&
                                     MapManager::instance->mapReady(); },
                        kMapSeconds))
        return Why(c, eng::Format("the map {0} did not come", scene));
    return LeaveByThePauseMenu(c, "map-");
}

}  // namespace

std::vector<TourGoal> TheRestTour() {
    std::vector<TourGoal> goals;
    // what each cleared area opens, greeting the player as they come home
    const struct {
        int area;
        std::vector<std::string> popups;
    } unlocks[] = {
        {2, {"PopupUnlock_OfflineReward"}},
        {3, {"PopupUnlock_LuckyWalk", "PopupUnlock_Runes"}},
        {4, {"PopupUnlock_Event", "PopupUnlock_DarkArea"}},
    };
    for (const auto& unlock : unlocks) {
        goals.push_back({eng::Format("area {0} just cleared: what it opens", unlock.area), 20.0f,
                         [unlock](TourContext& c) {
                             SettledPlayer();
                             ReachedArea(unlock.area + 1, false);
                             QV_FailedResult::RaiseNewAreaFlags(unlock.area);
                             std::vector<std::pair<std::string, std::string>> pictures;
                             for (const std::string& popup : unlock.popups) pictures.emplace_back(popup, "unlock-" + popup.substr(12));
                             return Opening(c, unlock.popups, pictures);
                         }});
    }
    goals.push_back({"the last area cleared: more to come", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         ReachedArea(kNormalAreas, false);
                         Profile().userMissionData[kNormalAreas] = QV_MissionPanel::MAXSTAGE;
                         VersioningCheck::isComingSoon = true;
                         return Opening(c, {"PopupUnlock_ComingSoon"});
                     }});
    goals.push_back({"a talent's slot tapped: its information, closed", 10.0f, [](TourContext& c) {
                         SettledPlayer();
                         if (!Opening(c, {})) return false;
                         if (!TapTab(c, kTalentsPage)) return false;
                         QV_SkillTreeUpgrade* page = eng::World::Get().FindObjectOfType<QV_SkillTreeUpgrade>();
                         if (!page) return Why(c, "the talents page has no wheel");
                         if (!c.run.Press(Under(page->gameObject(), "Slot_0"), "the wheel's first slot")) return false;
                         if (!c.run.RunUntil([] { return InfoOpen(); }, 2.0f))
                             return Why(c, "the talent's information did not open");
                         Wait(c, 0.4f);
                         c.picture("talent-info");
                         QV_PopupSkillInfo* info = eng::World::Get().FindObjectOfType<QV_PopupSkillInfo>();
                         if (!c.run.Press(Under(info->gameObject(), "CloseButton"), "information's close")) return false;
                         return c.run.RunUntil([] { return !InfoOpen(); }, 2.0f) ||
                                Why(c, "the talent's information stayed open");
                     }});
    goals.push_back({"the missions page's fishing door: both its fields to the result and home", 240.0f, [](TourContext& c) {
                         SettledPlayer();
                         ReachedArea(4, false);
                         if (!Opening(c, {})) return false;
                         if (!OnPage(kMissionsPage) && !TapTab(c, kMissionsPage)) return false;
                         QV_MissionPanel* panel = QV_MissionPanel::instance;
                         eng::Transform* door = panel ? FindUnder(panel->transform(), "FishGame_Btn") : nullptr;
                         if (!door || !door->gameObject()->activeInHierarchy()) return Why(c, "the fishing door is not shown");
                         if (!c.run.Press(door->gameObject(), "fishing door")) return false;
                         if (!c.run.RunUntil([] { return eng::SceneManager::GetActiveScene().name == "900008_FishGame" &&
                                                         BattleBase::instance != nullptr; }, 20.0f))
                             return Why(c, "the fishing door's field did not come");
                         Wait(c, 3.0f);
                         c.picture("fishing-door");
                         // both fields, their portals walked into, to the fish game's result and home
                         const std::size_t runsBefore = c.run.runs().size();
                         const RoadEnd end = c.run.PlayRunFromBattle(nullptr);
                         if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
                             return Why(c, eng::Format("the fishing ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
                         if (c.run.runs().size() == runsBefore || !QV_MissionPanel::instance)
                             return Why(c, "the fishing's result page did not lead home");
                         return c.run.RunUntil(HomeChecked, kHomeSeconds) || Why(c, "the way home from the fishing did not end");
                     }});
    for (int dark = 0; dark <= 1; ++dark) {
        for (int area = dark ? 1 : 2; area <= (dark ? kDarkAreas : kNormalAreas); ++area) {
            goals.push_back({eng::Format("{0} area {1} started from the selector and left", dark ? "dark" : "normal", area),
                             40.0f, [area, dark](TourContext& c) { return VisitArea(c, area, dark == 1); }});
        }
    }
    // the popups no page or battle shows, each shown once as a developer's scene would
    for (const NeverOpened& entry : NeverOpenedByTheGame()) {
        if (entry.kind != EntryKind::Template || std::string(entry.tour) != "the-rest") continue;
        const std::string path = entry.name;
        goals.push_back({"the popup " + path + " shown directly", 4.0f, [path](TourContext& c) {
                             const eng::Prefab popup = eng::Resources::LoadTemplate(path);
                             if (!popup) return true;  // not built into this program
                             eng::GameObject* shown = popup.Instantiate();
                             if (!shown) return Why(c, "the popup could not be made");
                             Wait(c, 0.5f);
                             c.picture(popup.name());
                             Wait(c, 0.1f);
                             eng::Object::Destroy(shown);
                             Wait(c, 0.2f);
                             return true;
                         }});
    }
    // last, as they leave the home screen for good: the scenes only a developer opens
    for (const NeverOpened& entry : NeverOpenedByTheGame()) {
        if (entry.kind != EntryKind::Scene || std::string(entry.tour) != "the-rest") continue;
        const std::string name = entry.name;
        goals.push_back({"the developer's scene " + name + " by its name", 6.0f, [name](TourContext& c) {
                             if (!eng::SceneManager::IsRegistered(name)) return true;
                             eng::SceneManager::LoadScene(name);
                             if (!c.run.RunUntil([&] { return eng::SceneManager::GetActiveScene().name == name; }, 2.0f))
                                 return Why(c, "the scene did not load");
                             Wait(c, 1.0f);
                             return true;
                         }});
    }
    return goals;
}

}  // namespace autoplay
