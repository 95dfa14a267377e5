#include "screens/battle_ui/QV_AAA_DirectGoNextArea.h"

#include <string>

#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Above the result page it is opened from.
constexpr int kSortingOrder = 30300;

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize);
}

}  // namespace

// A box of 600 x 420 layout units in the middle: it fits the 1280 x 720 landscape layout and
// the 720 x 1280 portrait one.
void QV_AAA_DirectGoNextArea::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* popup = root.AddComponent<QV_AAA_DirectGoNextArea>();
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        popup->animationHere = anim;
        eng::Transform* top = root.transform();

        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {600, 420});
        popup_layout::AddImage(box, eng::Color(0.12f, 0.16f, 0.26f, 0.95f));
        Label(box, "Title", {0, 160}, {560, 56}, 30)->SetText(GameLanguageManager::GetStringById(kTitleTextId));
        popup->area = Label(box, "Area", {0, 80}, {560, 60}, 40);
        popup->areaName = Label(box, "AreaName", {0, 15}, {560, 56}, 32);

        eng::Handle<QV_AAA_DirectGoNextArea> self = popup;
        popup->goButton = popup_layout::AddButton(
            popup_layout::Place("GoButton", box, {0.5f, 0.5f}, {130, -130}, {230, 90}), eng::Color(0.2f, 0.6f, 0.2f, 1),
            GameLanguageManager::GetStringById(kGoTextId));
        popup->goButton->onClick.AddListener([self] {
            if (self) self->OnClickGo();
        });
        popup->homeButton = popup_layout::AddButton(
            popup_layout::Place("HomeButton", box, {0.5f, 0.5f}, {-130, -130}, {230, 90}),
            eng::Color(0.35f, 0.35f, 0.45f, 1), GameLanguageManager::GetStringById(kHomeTextId));
        popup->homeButton->onClick.AddListener([self] {
            if (self) self->OnClickBack();
        });
    });
}

QV_AAA_DirectGoNextArea* QV_AAA_DirectGoNextArea::instance() {
    return on_demand::Instance<QV_AAA_DirectGoNextArea>();
}

void QV_AAA_DirectGoNextArea::OnDestroy() { on_demand::Forget(this); }

void QV_AAA_DirectGoNextArea::Setup(int offeredArea) {
    currentArea = offeredArea;
    if (area) area->SetText(GameLanguageManager::GetStringById(kAreaTextId) + " " + std::to_string(offeredArea));
    if (areaName) areaName->SetText(GameLanguageManager::GetStringById(kAreaNameTextBase + offeredArea));
}

void QV_AAA_DirectGoNextArea::OnClickGo() {
    if (pressed_) return;
    // without the loader no run can start, so none is counted and the snapshot stays
    if (!MapManager::instance) {
        eng::Log::ErrorF("Area {0} cannot load: the shared objects have no map loader", currentArea);
        return;
    }
    pressed_ = true;
    MapManager::isResumeMission = false;
    if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
    DontDestroyScript::MasterStart();
    BattleManager::missionFloorNumber = currentArea;
    BattleManager::missionSessionId = 0;
    // the finished run's dark flag carries on into the next area
    const bool dark = BattleManager::isDarkMode;
    BattleManager::missionId = UILoginPage::AreaMissionId(currentArea, dark);
    MapManager::instance->TeleportFloor(UILoginPage::AreaMapId(currentArea, dark));
    // a dark run counts for the dark-run daily mission as it does when started from home
    QV_DailyMission::AddMissionProgress(
        dark ? DailyMissionType::PlayHardMode_1 : DailyMissionType::PlayNormalMode_1, 1);
    QV_DailyMission::AddMissionProgress(DailyMissionType::DailyBattleTimes, 1);
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // a hero without a count yet starts at 0; a count at the top stays there
        if (GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero)) {
            int& heroRuns = profile->saveHeroRunTimes[hero->itemId];
            heroRuns = StaticHelper::ClampedAdd(heroRuns, 1);
        }
        profile->runCount = StaticHelper::ClampedAdd(profile->runCount, 1);
    }
    SaveDataManager::SaveUserProfile_Locally(true);
    MapManager::DelResumeSave();
    eng::Object::Destroy(gameObject());
}

void QV_AAA_DirectGoNextArea::OnClickBack() {
    if (pressed_) return;
    pressed_ = true;
    BattleManager::isGameOver = false;
    // the fall hid the battle display's animated part; the next run finds it shown
    if (QV_BattleUI_Display::instance && QV_BattleUI_Display::instance->animationObject)
        QV_BattleUI_Display::instance->animationObject->SetActive(true);
    GameResourceStartManager::HideDontDestroy();
    // the home screen then starts its own music afresh
    if (SoundHandler::backgourdMusic) SoundHandler::backgourdMusic->set_clip(nullptr);
    SoundHandler::cacheBackgroundMusic.clear();
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(MapManager::MenuUI);
    } else {
        eng::Log::Error("The way home cannot load: the shared objects have no map loader");
    }
    eng::Object::Destroy(gameObject());
}
