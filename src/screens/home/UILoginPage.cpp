#include "screens/home/UILoginPage.h"

#include "platform/core/StaticReset.h"

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/content/GameItem.h"
#include "data/progress/ProgressServices.h"
#include "data/services/OneAdsManager.h"
#include "screens/roots/GameResourceStartManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/PlayerNotices.h"
#include "screens/roots/PersistentRoots.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

UILoginPage* UILoginPage::instance = nullptr;
bool UILoginPage::Resumed = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    UILoginPage::instance = nullptr;
    UILoginPage::Resumed = false;
});
}

void UILoginPage::Awake() {
    instance = this;
    // the first visit picks the device's language; later ones load the one chosen
    if (QV_PlayerPref::GetLanguage() == -1) {
        GameLanguageManager::DetectAndSetupLanguage();
    } else if (GameLanguageManager* manager = GameLanguageManager::instance()) {
        manager->ChangeLanguage();
    }
    // what the data layer found while loading (a save restored from the one before it) is told
    // here, once, in the chosen language
    std::vector<int> notices = PlayerNotices::TakeAll();
    if (notices.empty()) return;
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::instance();
    for (int textId : notices) {
        if (toast) {
            toast->AddMsg(textId);
        } else {
            eng::Log::WarningF("The notice {0} has no toast to be shown in: {1}", textId,
                               GameLanguageManager::GetStringById(textId));
        }
    }
}

void UILoginPage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UILoginPage::QuickStartMission(int area) {
    startedArea_ = area;
    MapManager::isResumeMission = false;
    if (!resourceStartManager) resourceStartManager = GameResourceStartManager::instance;
    if (!resourceStartManager) {
        eng::Log::ErrorF("Area {0} cannot start: the home scene has no shared-object loader", area);
        return;
    }
    StartCoroutine(resourceStartManager->StartInitPrefab(nullptr, [this] { StartArea(startedArea_); }));
}

void UILoginPage::StartArea(int area) {
    if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
    DontDestroyScript::MasterStart();
    BattleManager::missionFloorNumber = area;
    BattleManager::missionSessionId = 0;
    const bool dark = BattleManager::isDarkMode;
    BattleManager::missionId = AreaMissionId(area, dark);
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(AreaMapId(area, dark));
    } else {
        eng::Log::ErrorF("Area {0} cannot load: the shared objects have no map loader", area);
    }
    QV_DailyMission::AddMissionProgress(dark ? DailyMissionType::PlayHardMode_1 : DailyMissionType::PlayNormalMode_1, 1);
    QV_DailyMission::AddMissionProgress(DailyMissionType::DailyBattleTimes, 1);
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // a count at the top stays there rather than wrapping round
        if (GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero)) {
            int& heroRuns = profile->saveHeroRunTimes[hero->getItemId()];
            heroRuns = StaticHelper::ClampedAdd(heroRuns, 1);
        }
        profile->runCount = StaticHelper::ClampedAdd(profile->runCount, 1);
    }
    SaveDataManager::SaveUserProfile_Locally(true);
    OneAdsManager::ShowBanner();
    MapManager::DelResumeSave();
}

void UILoginPage::ResumeMission() {
    eng::Log::Warning("the interrupted run cannot be continued yet");
}
