/*
 * Prepares the home screen when its scene opens and turns a player's choice into a running battle.
 * Awake readies tables, language and notices; Start then decides between the resume offer and the
 * update check. Every launch passes a completion callback to StartThroughLoader, and the callback
 * starts the hub before it teleports. Area, floor and session travel to the battle through
 * BattleManager's static fields, while a game mode is set on its instance after the teleport.
 * `Resumed` is static so that it outlives the page and tells a first opening from a return.
 */
#include "screens/home/UILoginPage.h"

#include "platform/core/Input.h"
#include "platform/core/StaticReset.h"

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/QV_DailyReset.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/services/OneAdsManager.h"
#include "data/services/QV_CloudSaveManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/LanguageType.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "screens/battle_ui/ResumeMissionManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_PopupUpdateCheck.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

UILoginPage* UILoginPage::instance = nullptr;
bool UILoginPage::Resumed = false;

namespace {

// Registered during static initialisation, so a static reset clears the page pointer and makes the
// next opening count as the first again.
const bool kReset = eng::StaticReset::Add([] {
    UILoginPage::instance = nullptr;
    UILoginPage::Resumed = false;
});

// The intro step from which a player is offered the interrupted run.
constexpr int kResumeFromIntroStep = 6;
// A quit and a return within this time are one session.
constexpr int64_t kSameSessionTicks = 10 * kTicksPerMinute;
// Far enough ahead that the time since the stamp stays negative until a real one replaces it.
constexpr int kFocusStampYears = 100;

// The day is cut to the length of the target month: 29 February 2000 plus 100 years gives 28
// February 2100, which is no leap year. The time of day is kept.
DateTime AddYears(DateTime value, int years) {
    const int year = value.Year() + years;
    const int day = std::min(value.Day(), DateTime::DaysInMonth(year, value.Month()));
    return DateTime::FromDate(year, value.Month(), day).AddTicks(value.TimeOfDay());
}

void FastBackdrop() {
    if (QV_MapLandscape::instance && QV_MapLandscape::instance->AniController)
        QV_MapLandscape::instance->AniController->SetTrigger("Fast");
}

// The player is assigned before the hub starts. Without a PlayerMaster that step is left out and
// the hub starts all the same.
void StartBattleHub() {
    if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
    DontDestroyScript::MasterStart();
}

// A missing map loader is reported in the log and not to the caller, which gets no result back.
void Teleport(int mapId) {
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(mapId);
    } else {
        eng::Log::ErrorF("Map {0} cannot load: the shared objects have no map loader", mapId);
    }
}

// The explicit std::string picks TeleportFloor's overload for scene names over the one for map
// ids.
void Teleport(const char* scene) {
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(std::string(scene));
    } else {
        eng::Log::ErrorF("The scene {0} cannot load: the shared objects have no map loader", scene);
    }
}

}  // namespace

// The order matters: tables come first, then the language, then the notices, which look up their
// texts in that language. Passing false keeps a return to the home scene from building the tables
// again.
void UILoginPage::Awake() {
    instance = this;
    if (StaticTables* tables =
            eng::World::CurrentService<StaticTables>("the static tables have no builder here", eng::LogLevel::Info))
        tables->PrepareAllFile(false);
    SetUpLanguage();
    TellNotices();
}

// Three cases: no choice yet detects the language, an unknown number falls back to English, and a
// known one is applied through the manager if there is one.
void UILoginPage::SetUpLanguage() {
    const int stored = QV_PlayerPref::GetLanguage();
    if (stored == static_cast<int>(LanguageType::NoSetting)) {
        GameLanguageManager::DetectAndSetupLanguage();
    } else if (!FindLanguageRow(stored)) {
        // a preference written by hand or by another version: the texts would come from no table
        eng::Log::ErrorF("The stored language {0} is not one of the game's languages; English is used", stored);
        GameData::set_localGameLanguage(static_cast<int>(LanguageType::English));
    } else if (GameLanguageManager* manager = GameLanguageManager::instance()) {
        manager->ChangeLanguage();
    }
    // The regional edition allows only the two Chinese languages. The preference is read again
    // because the steps above may have changed it: Traditional stays, while English becomes
    // Simplified.
    if (isCHOS) {
        const int current = QV_PlayerPref::GetLanguage();
        if (current != static_cast<int>(LanguageType::ChineseSimplified) &&
            current != static_cast<int>(LanguageType::ChineseTraditional))
            GameData::set_localGameLanguage(static_cast<int>(LanguageType::ChineseSimplified));
    }
}

void UILoginPage::TellNotices() {
    // what the data layer found while loading (a save restored from the one before it) is told
    // here, once, in the chosen language
    std::vector<int> notices = PlayerNotices::TakeAll();
    for (int textId : notices) {
        if (QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::instance()) {
            toast->AddMsg(textId);
        } else {
            // The notices have already been taken from the list, so without a toast the log is
            // where they still appear, with their text.
            eng::Log::WarningF("The notice {0} has no toast to be shown in: {1}", textId,
                               GameLanguageManager::GetStringById(textId));
        }
    }
}

void UILoginPage::Start() {
    QV_DailyReset::CheckAllReset();
    if (HomeTopBanner::instance) HomeTopBanner::instance->InitTopBanner();
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->Init();
    UserProfile* profile = SaveDataManager::GetProfile();
    // The snapshot is read anew at each opening and kept in the profile, where ResumeMission later
    // picks it up.
    if (profile) profile->saveResume = MapManager::LoadData();
    const std::shared_ptr<OffLineSaveResumeClass> snapshot = profile ? profile->saveResume : nullptr;
    // The snapshot can be set only when a profile exists, so testing it first also covers the
    // profile access behind it. One living hero is enough: hit points of 0 and 35 make an offer, 0
    // and 0 do not.
    const bool offer = !Resumed && snapshot && profile->userIntroStep >= kResumeFromIntroStep &&
                       (snapshot->currentHp > 0 || snapshot->subCurrentHp > 0);
    if (offer) {
        // When an offer is due the update check is left out, even if the page has no instance to
        // show.
        if (ResumeMissionManager* page = ResumeMissionManager::instance()) page->ShowPage();
    } else {
        QV_PopupUpdateCheck::CheckUpdateNow();
    }
    // Set after the test above and whether or not an offer was made; set earlier, it would
    // suppress the very first offer.
    Resumed = true;
    QV_CloudSaveManager::Setup();
    DontDestroy::isReady = true;
}

void UILoginPage::Update() {
    // the only way into the Christmas mode
    if (eng::Input::GetKeyDown(eng::KeyCode::F1)) StartChristmas();
}

void UILoginPage::OnDestroy() {
    // If a newer page has registered itself before this one is destroyed, its registration is left
    // in place.
    if (instance == this) instance = nullptr;
}

// Without a loader the error is logged and `complete` is dropped, so nothing that belongs to the
// run, such as its count, takes place. `what` serves only that log line and is not kept, which
// lets callers pass the text of a temporary string.
void UILoginPage::StartThroughLoader(const char* what, std::function<void()> complete) {
    if (!resourceStartManager) resourceStartManager = GameResourceStartManager::instance;
    if (!resourceStartManager) {
        eng::Log::ErrorF("{0} cannot start: the home scene has no shared-object loader", what);
        return;
    }
    // The coroutine belongs to this page, and callbacks that capture `this` count on the page
    // staying alive until the loader is done.
    StartCoroutine(resourceStartManager->StartInitPrefab(nullptr, std::move(complete)));
}

// The callback reads startedArea_ when the loader finishes, so the area started is the last one
// asked for by then.
void UILoginPage::QuickStartMission(int area) {
    startedArea_ = area;
    FastBackdrop();
    MapManager::isResumeMission = false;
    StartThroughLoader(eng::Format("Area {0}", area).c_str(), [this] { StartArea(startedArea_); });
}

// Runs once the shared objects exist. The mission fields are set before the teleport so that the
// loading map can read them. Area 3 gives mission 3001 on map 800003, or mission 103001 on map
// 800103 when dark.
void UILoginPage::StartArea(int area) {
    StartBattleHub();
    BattleManager::missionFloorNumber = area;
    BattleManager::missionSessionId = 0;
    // Read once, so the mission id, the map and the daily mission agree even if the flag changes
    // during the teleport.
    const bool dark = BattleManager::isDarkMode;
    BattleManager::missionId = AreaMissionId(area, dark);
    Teleport(AreaMapId(area, dark));
    QV_DailyMission::AddMissionProgress(dark ? DailyMissionType::PlayHardMode_1 : DailyMissionType::PlayNormalMode_1, 1);
    QV_DailyMission::AddMissionProgress(DailyMissionType::DailyBattleTimes, 1);
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // a hero with no count yet starts at 0; a count at the top stays there rather than wrapping
        if (GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero)) {
            int& heroRuns = profile->saveHeroRunTimes[hero->getItemId()];
            heroRuns = StaticHelper::ClampedAdd(heroRuns, 1);
        }
        // The total goes up even when no hero is equipped; only the count per hero depends on one.
        profile->runCount = StaticHelper::ClampedAdd(profile->runCount, 1);
    }
    // Follows both counts so that the saved profile contains them.
    SaveDataManager::SaveUserProfile_Locally(true);
    OneAdsManager::ShowBanner();
    // A new area run gives up the interrupted one; ContinueRun leaves that save in place.
    MapManager::DelResumeSave();
}

// The session bookkeeping and its save happen before the loader starts, so they stand even if the
// run does not come up.
void UILoginPage::ResumeMission() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !profile->saveResume) {
        eng::Log::Warning("There is no interrupted run to continue");
        return;
    }
    const DateTime now = QV_TimeUtils::GetTimeNow();
    // The gap is in ticks and both ends are excluded: a return after 4 minutes takes one session
    // off, one after exactly 10 minutes does not, and a stamp in the future gives a negative gap
    // that changes nothing.
    const int64_t since = now.ticks - profile->veskoNoFocusTime;
    // a quit just before counts as the same session, which the return would otherwise count again
    if (since > 0 && since < kSameSessionTicks) profile->veskoSessionCount -= 1;
    // The future stamp also keeps a second call from taking another session off for the same quit.
    profile->veskoNoFocusTime = AddYears(now, kFocusStampYears).ticks;
    SaveDataManager::SaveUserProfile_Locally(false);
    FastBackdrop();
    MapManager::isResumeMission = true;
    // The shared pointer is copied into the callback, so the snapshot lives through the loading
    // even if the profile's pointer is replaced meanwhile.
    std::shared_ptr<OffLineSaveResumeClass> snapshot = profile->saveResume;
    StartThroughLoader("The interrupted run", [this, snapshot] { ContinueRun(snapshot); });
}

// Restores the run's place without counting it: the run counts and daily missions belong to
// StartArea and are not touched here.
void UILoginPage::ContinueRun(const std::shared_ptr<OffLineSaveResumeClass>& snapshot) {
    StartBattleHub();
    // The tower is a named scene with no area behind it, so it takes floor 1 and the saved
    // session, and returns before the area's ids are worked out.
    if (snapshot->CurrentGameMode == MultiPlayMode::UnlimitedTower) {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = snapshot->SessionId;
        Teleport(kTowerScene);
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::UnlimitedTower;
        return;
    }
    BattleManager::missionFloorNumber = snapshot->Area;
    BattleManager::missionSessionId = snapshot->SessionId;
    // The snapshot's setting replaces the one now chosen on the home screen, so a dark run resumes
    // as dark: area 2 gives mission 102001 on map 800102.
    BattleManager::isDarkMode = snapshot->isDarkMode;
    BattleManager::missionId = AreaMissionId(snapshot->Area, snapshot->isDarkMode);
    Teleport(AreaMapId(snapshot->Area, snapshot->isDarkMode));
}

// The callback captures nothing and works through statics alone. The mode is set after the
// teleport and only if a hub instance exists.
void UILoginPage::OnClickMazeStart() {
    StartThroughLoader("The maze", [] {
        StartBattleHub();
        Teleport(kMazeScene);
        MapManager::DelResumeSave();
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::Maze;
    });
}

// Starts from floor 1 and session 0 and drops any interrupted run, but adds nothing to the run
// counts or daily missions.
void UILoginPage::StartChristmas() {
    StartThroughLoader("The Christmas mode", [] {
        StartBattleHub();
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        Teleport(kChristmasScene);
        MapManager::DelResumeSave();
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::MerryXMas;
    });
}

void UILoginPage::StartSceneByName(const std::string& scene) {
    // The name is copied into the callback because the caller's string may be gone once the loader
    // finishes. No game mode is set here, unlike the maze and Christmas starts.
    StartThroughLoader(scene.c_str(), [scene] {
        StartBattleHub();
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        Teleport(scene.c_str());
        MapManager::DelResumeSave();
    });
}
