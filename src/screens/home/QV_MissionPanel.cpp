/*
 * Runs the home screen's missions page: it shows the current area's progress, opens the other
 * pages and starts runs. InitWithMapId sets the area and then calls Setup, which refreshes labels,
 * doors and hint marks from the profile. A start press passes the click lock and sometimes an
 * interstitial, then the dark mode's checks, then the energy check, before the start page takes
 * over. The mode flag in BattleManager decides which records are read, so it must be switched
 * before the area is worked out. The maze and the fishing bypass that path and start through the
 * shared-object loader.
 */
#include "screens/home/QV_MissionPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/tween/Tween.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/content/StaticEventWeekData.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/services/OneAdsManager.h"
#include "data/stages/AreaDesign.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionAreaSelector.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/home/UILoginPage.h"
#include "screens/modes/QV_ChristmasChangeItemUIManager.h"
#include "screens/modes/QV_Event.h"
#include "screens/modes/QV_LuckyWalkPage.h"
#include "screens/modes/QV_Raid.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/pages/QV_EventWeek.h"
#include "screens/pages/QV_FacebookLogin.h"
#include "screens/pages/QV_InviteFd.h"
#include "screens/pages/QV_PopupDailyRewardPage.h"
#include "screens/pages/QV_PopupOfflineReward.h"
#include "screens/pages/QV_PopupPPackage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/shop/QV_PopupBuyEnergy.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/ScrollRectEx.h"

namespace {

constexpr int kAreaText = 2101;
constexpr int kDarkAreaText = 210023;
constexpr int kStageText = 2105;
constexpr int kDarkLockedText = 110082;
constexpr int kRecommendText = 210028;
constexpr int kRecommendTitle = 3290;
// Clearing normal area 4 opens the first dark area.
constexpr int kDarkOpeningArea = 4;
// The dark mode recommends this many account levels per dark area reached.
constexpr int kLevelsPerDarkArea = 8;
// The toggle appears from the fourth normal area reached on.
constexpr int kDarkToggleAreas = 3;
// From ten normal areas reached on, no start press is withheld.
constexpr int kFreeStartAreas = 9;
// The energy restore's start in the profile's count-downs, and the start of the game day.
constexpr int kEnergyCountDown = 1;
constexpr int kGameDayCountDown = 11000;
// While the intro step is this or lower the player is in the first tutorial run of 10 stages.
constexpr int kTutorialRunStep = -2;
constexpr int kTutorialRunStages = 10;
// About 0.47 of full opacity, used for the start button while the dark mode has no area record.
constexpr float kDimmedStartAlpha = 120.0f / 255.0f;

// Replaces only the first marker, and a text without one comes back unchanged.
std::string ReplaceArea(std::string text, int area) {
    if (auto at = text.find("<AREA>"); at != std::string::npos) text.replace(at, 6, std::to_string(area));
    return text;
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A missing count-down reads as 0 and is not added to the profile, so callers cannot tell it from
// a stored 0.
int64_t CountDown(const UserProfile& profile, int id) {
    auto it = profile.userCountDown.find(id);
    return it == profile.userCountDown.end() ? 0 : it->second;
}

// Progress is measured by the number of area records, not by the highest area number among them.
int Areas(const UserProfile& profile) { return static_cast<int>(profile.userMissionData.size()); }

// The regional edition as the start page knows it.
bool RegionalEdition() { return UILoginPage::instance && UILoginPage::instance->isCHOS; }

// The doors' progress rules.
constexpr int kRaidAfterAreas = 1;
// The thresholds named After are compared with a strict greater-than: 2 here means the offline
// door shows from the third area record on.
constexpr int kOfflineAfterAreas = 2;
constexpr int kLuckyWalkAfterAreas = 3;
constexpr int kEventIntroStep = 6;
// At intro step 6 exactly, the events doors need at least five area records; from step 7 on the
// number of areas no longer matters.
constexpr int kEventAtStep6AfterAreas = 4;
constexpr int kSocialLoginLastStep = 1;
// The tower and the Christmas tower are marked while fewer entries than this were made today.
constexpr int kTowerEntriesMarked = 2;
constexpr int kLuckyWalkDrawsMarked = 3;
// A time-attack area played this many times or fewer still marks the events door.
constexpr int kTimeAttackRunsMarked = 2;
constexpr int kTimeAttackAreas = 4;
constexpr int kIntroResumeStep = 6;
constexpr int kFishGameMissionId = 1000001;
constexpr const char* kFishGameScene = "900008_FishGame";

void Teleport(const char* scene) {
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(std::string(scene));
    } else {
        eng::Log::ErrorF("The scene {0} cannot load: the shared objects have no map loader", scene);
    }
}

void StartBattleHub() {
    if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
    DontDestroyScript::MasterStart();
}

// Runs one of the page's refresh steps, keeping what was set before a failure and logging it.
template <typename Step>
void Guarded(const char* what, Step step) {
    // A failure ends only the step it happened in, so the rest of Setup still runs; whatever the
    // step had already switched stays switched.
    try {
        step();
    } catch (const std::exception& failure) {
        eng::Log::ErrorF("The missions page's {0} stopped: {1}", what, failure.what());
    } catch (...) {
        eng::Log::ErrorF("The missions page's {0} stopped on an unknown failure", what);
    }
}

int Lookup(const std::map<int, int>& records, int area) {
    auto it = records.find(area);
    return it == records.end() ? 0 : it->second;
}

}  // namespace

void QV_MissionPanel::Start() {
    // the first opening of the home scene in a run of the program shows no interstitial, the
    // second does, and then every third
    if (See5SecCount % 3 == 0) OneAdsManager::Play5SecVideo(nullptr);
    See5SecCount += 1;
}

void QV_MissionPanel::OnDestroy() {
    // The shared pointer is cleared only by the page it points to, so an old page destroyed late
    // does not wipe out its successor.
    if (instance == this) instance = nullptr;
}

int QV_MissionPanel::AdvancedArea() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    const bool dark = BattleManager::isDarkMode;
    const int reached =
        profile ? static_cast<int>(dark ? profile->userDarkMissionData.size() : profile->userMissionData.size()) : 1;
    // The record count is used as the area number: three records give area 3. The lower bound
    // turns an empty dark record into area 1, and the upper bound keeps the result within the
    // areas of the mode.
    return std::clamp(reached, 1, dark ? map_content::kDarkAreaCount : map_content::kAreaCount);
}

void QV_MissionPanel::Init() { InitWithMapId(AdvancedArea()); }

void QV_MissionPanel::InitWithMapId(int mapId) {
    const bool dark = BattleManager::isDarkMode;
    // The area is set before the label, the hint dot and Setup, which work from this field rather
    // than from the parameter.
    currentArea = mapId;
    // An area without a stage count in the design falls back to MAXSTAGE.
    currentMaxStage = (dark ? QV_AreaDesign::MaxDarkStage(mapId) : QV_AreaDesign::MaxStage(mapId)).value_or(MAXSTAGE);
    SetActive(DarkModeBtn_Normal, !dark);
    SetActive(DarkModeBtn_Dark, dark);
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        (dark ? profile->stageDarkReward : profile->stageReward).try_emplace(mapId, 0);
    }
    RefreshDot(dark);
    SetAreaLabel();
    // The backdrop is loaded before Setup; if its load fails it keeps the former area while the
    // page goes on with the new one.
    if (QV_MapLandscape::instance) QV_MapLandscape::instance->InitLand(mapId);
    Setup();
}

void QV_MissionPanel::SetAreaLabel() {
    if (!currentAreaId) return;
    const int textId = BattleManager::isDarkMode ? kDarkAreaText : kAreaText;
    currentAreaId->SetText(eng::Format("{0} {1}", GameLanguageManager::GetStringById(textId), currentArea));
}

// Refreshes the whole page after the area or the mode has changed. The steps read the profile and
// the mode flag afresh, so they can be repeated; several return early without a profile and leave
// their part as it was.
void QV_MissionPanel::Setup() {
    OneAdsManager::HideBanner();
    SetBP();
    SetReachText();
    CheckHints();
    RefreshTreasureBox();
    RefreshEventHint();
    SetLocalized();
    RefreshUI();
    CheckIntroStep6();
    RefreshEventWeek();
    RefreshDarkMode();
    if (const UserProfile* profile = SaveDataManager::GetProfile()) {
        auto dayStart = profile->userCountDown.find(kGameDayCountDown);
        // The next refresh is one day after the stored start of the game day. A profile without
        // that entry counts from tick 0, which puts the refresh time far in the past.
        refreshTime = DateTime::FromTicks(dayStart == profile->userCountDown.end() ? 0 : dayStart->second).AddDays(1);
    }
    RefreshRanking();
}

void QV_MissionPanel::SetReachText() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !ST_StageReach) return;
    // the records are only read here: a lookup must not add an area the player has not reached
    const int best = BattleManager::isDarkMode ? Lookup(profile->userDarkMissionData, currentArea)
                                               : Lookup(profile->userMissionData, currentArea);
    const int max = profile->userIntroStep <= kTutorialRunStep ? kTutorialRunStages
                                                               : QV_AreaDesign::MaxStage(currentArea).value_or(MAXSTAGE);
    ST_StageReach->SetText(eng::Format("{0} : {1}/{2}", GameLanguageManager::GetStringById(kStageText), best, max));
}

void QV_MissionPanel::RefreshDarkMode() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // Three normal areas still hide the toggle; the fourth record brings it up.
    SetActive(DarkModeBtn, static_cast<int>(profile->userMissionData.size()) > kDarkToggleAreas);
    if (StartButton) {
        if (eng::Graphic* face = StartButton->targetGraphic()) {
            // The button is only dimmed here, not disabled, so a press still reaches MissionStart
            // and gets the notice that explains the lock.
            const bool dimmed = BattleManager::isDarkMode && profile->userDarkMissionData.empty();
            face->SetColor(eng::Color(1, 1, 1, dimmed ? kDimmedStartAlpha : 1.0f));
        }
    }
}

// The light refresh for the area already shown: the label, the dot and the stage record are
// written again, while the backdrop, the doors and the hint marks stay as they are.
void QV_MissionPanel::Refresh() {
    SetAreaLabel();
    RefreshDot(BattleManager::isDarkMode);
    SetReachText();
}

void QV_MissionPanel::PlayClip(const char* clip) {
    if (animations) animations->Play(clip);
}

void QV_MissionPanel::SetPagerShown(bool shown) {
    if (ChangeSceneTouchScreen) ChangeSceneTouchScreen->gameObject()->SetActive(shown);
    if (ScrollRectEx* pager = ScrollRectEx::instance()) pager->gameObject()->SetActive(shown);
    SetActive(ui, shown);
}

void QV_MissionPanel::xx_HideUI_Only() {
    PlayClip(kGoSwitchAreaClip);
    SetPagerShown(false);
}

void QV_MissionPanel::xx_ShowUI_Only() {
    PlayClip(kBackSwitchAreaClip);
    SetPagerShown(true);
    // The marks are worked out again on return, as the profile may have changed while the
    // interface was hidden.
    CheckHints();
}

void QV_MissionPanel::OnClickDarkMode() {
    // The flag is flipped first because AdvancedArea, the selector and InitWithMapId all choose
    // their records by it.
    BattleManager::isDarkMode = !BattleManager::isDarkMode;
    currentArea = AdvancedArea();
    if (areaSelector) {
        areaSelector->selectedMapId = currentArea;
        // The selector is opened before Init loads the new landscape, so it still finds the area
        // shown until now and keeps that as the previous one.
        areaSelector->ShowInit(currentArea);
    }
    Init();
    // Closing reloads the backdrop from the selected area set above; a stale selection there would
    // bring back the area of the other mode.
    OnClickExitSelectArea();
}

void QV_MissionPanel::OnClickAreaBackground() {
    // The panel's object is switched on before ShowInit plays its clip and fills its labels.
    if (areaSelector) areaSelector->gameObject()->SetActive(true);
    PlayClip(kGoSwitchAreaClip);
    if (areaSelector) {
        // The selection starts as the page's own area, so leaving without a confirmation brings
        // that area's backdrop back.
        areaSelector->selectedMapId = currentArea;
        areaSelector->ShowInit(currentArea);
    }
    // The pager and the touch surface are switched off while the selector is open, and
    // OnClickExitSelectArea has to switch both on again.
    if (ChangeSceneTouchScreen) ChangeSceneTouchScreen->gameObject()->SetActive(false);
    if (ScrollRectEx* pager = ScrollRectEx::instance()) pager->gameObject()->SetActive(false);
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::OnClickExitSelectArea() {
    // browsing moved the backdrop along; closing brings back the area the page shows
    if (areaSelector && QV_MapLandscape::instance) QV_MapLandscape::instance->InitLand(areaSelector->selectedMapId);
    PlayClip(kBackSwitchAreaClip);
    if (areaSelector) areaSelector->Fallback();
    if (ChangeSceneTouchScreen) ChangeSceneTouchScreen->gameObject()->SetActive(true);
    if (ScrollRectEx* pager = ScrollRectEx::instance()) pager->gameObject()->SetActive(true);
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::BeginDrag(const eng::PointerEventData& eventData) {
    const eng::Vector2 delta = eventData.delta;
    // Only a mainly horizontal drag changes the area: a delta of (30, 10) steps back, (-30, 10)
    // steps on, and (20, 20) does nothing.
    if (std::abs(delta.x) <= std::abs(delta.y) || !areaSelector) return;
    if (delta.x > 0) {
        areaSelector->ClickPrev();
    } else {
        areaSelector->ClickNext();
    }
}

void QV_MissionPanel::OnClickMissionStart() {
    // A press within the lock time set by MissionStart is dropped here, before it can count
    // towards the interstitial.
    if (!canClick) return;
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("No run can start: there is no player profile");
        return;
    }
    // With ten or more normal area records the start goes straight through and the press counter
    // is left alone.
    if (static_cast<int>(profile->userMissionData.size()) > kFreeStartAreas) {
        MissionStart();
    } else if (CountAds < kPressesPerInterstitial || profile->userIntroStep < 0) {
        MissionStart();
        // The press is counted even when MissionStart turned it down, for example in a locked dark
        // mode or without enough energy.
        CountAds += 1;
    } else {
        // the counter paces the interstitial between runs; the press that meets it shows the
        // interstitial and still starts, so that no press is lost
        CountAds = 0;
        // The press that shows the interstitial counts as the first of the next round, so the
        // counter goes on from 1 rather than 0.
        CountAds += 1;
        // the start waits for the interstitial to close (it runs at once when none is shown)
        eng::Handle<QV_MissionPanel> self = this;
        OneAdsManager::Play5SecVideo([self] {
            if (self) self->MissionStart();
        });
    }
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::MissionStart() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    const bool dark = BattleManager::isDarkMode;
    // The locked dark mode is turned away before the click lock is set, so the player can press
    // again at once.
    if (dark && profile->userDarkMissionData.empty()) {
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) {
            notice->ShowMsg(ReplaceArea(GameLanguageManager::GetStringById(kDarkLockedText), kDarkOpeningArea));
        }
        return;
    }
    canClick = false;
    // An unlock still pending from an earlier press is cancelled; otherwise it would end the new
    // lock too early.
    if (unlockCall_ != 0) eng::Tween::Cancel(unlockCall_);
    unlockCall_ = eng::Tween::DelayedCall(this, kClickLockSeconds, [this] { canClick = true; }).id();
    // Three dark area records recommend level 24, so a level 23 account is asked first and a level
    // 24 account starts at once. The normal mode skips the question.
    const int recommended = kLevelsPerDarkArea * static_cast<int>(profile->userDarkMissionData.size());
    if (dark && profile->userLv < recommended) {
        // The player may answer the box long after this call, so the callback tests the handle
        // before it uses the page.
        eng::Handle<QV_MissionPanel> self = this;
        if (QV_SuperMsg* box = QV_SuperMsg::instance()) {
            box->ShowMsg(kRecommendText, kRecommendTitle, [self] {
                if (self) self->StartDarkMission();
            });
        }
        return;
    }
    StartDarkMission();
}

// The last step of a start in both modes, whatever its name says. It checks the energy, charges
// for the run, saves, and only then hands the area to the start page.
void QV_MissionPanel::StartDarkMission() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // Too little energy opens the purchase popup and returns before anything in the profile or on
    // the button has changed.
    if (profile->playerEnergy < kRunEnergy) {
        if (QV_PopupBuyEnergy* popup = QV_PopupBuyEnergy::instance()) popup->Setup();
        return;
    }
    // the first tutorial run and the first guided home steps cost nothing
    if (profile->userIntroStep >= kPaidIntroStep) profile->playerEnergy -= kRunEnergy;
    // The lookup adds the entry with 0 when it is missing, and the reference lets the next step
    // write the start time into the profile. A restore already running keeps its earlier start.
    int64_t& restoreStart = profile->userCountDown[kEnergyCountDown];
    // energy was full: the restore counts from this start
    if (restoreStart <= 0) restoreStart = QV_TimeUtils::Now().ticks;
    // The save comes after both the charge and the restore start, so the two are stored together
    // before the run begins.
    SaveDataManager::SaveUserProfile_Locally(true);
    // The button is switched off once the energy is taken, so that another press on it does not
    // charge for a second run.
    if (StartButton) StartButton->SetInteractable(false);
    if (UILoginPage::instance) {
        UILoginPage::instance->QuickStartMission(currentArea);
    } else {
        eng::Log::ErrorF("Area {0} cannot start: the home scene has no start page", currentArea);
    }
    if (QV_CheckIntro* intro = QV_CheckIntro::instance()) intro->AfterClickStartButton();
}

void QV_MissionPanel::ResumeMission() {
    if (UILoginPage::instance) {
        UILoginPage::instance->ResumeMission();
    } else {
        eng::Log::Error("The interrupted run cannot continue: the home scene has no start page");
    }
}

void QV_MissionPanel::RefreshUI() {
    Guarded("door refresh", [this] {
        const UserProfile* profile = SaveDataManager::GetProfile();
        // The throw is caught by Guarded, which logs it and leaves the doors as they stood.
        if (!profile) throw std::runtime_error("there is no player profile");
        const int areas = Areas(*profile);
        // The lucky walk shows from the fourth normal area record on. The locked variants are
        // hidden in every case, so a closed door is simply absent.
        SetActive(LuckyWalkBtn, areas > kLuckyWalkAfterAreas);
        SetActive(LuckyWalkBtn_Locked, false);
        const bool events = profile->userIntroStep > kEventIntroStep ||
                            (profile->userIntroStep == kEventIntroStep && areas > kEventAtStep6AfterAreas);
        SetActive(EventBtn, events);
        SetActive(DrawTreasureBoxBtn, events);
        SetActive(EventBtn_Locked, false);
        // The log-in button stays only up to step 1, and the regional edition hides it at any
        // step.
        SetActive(Facebook_Btn, !(profile->FacebookStep > kSocialLoginLastStep || RegionalEdition()));
        if (RaidBtn) RaidBtn->gameObject()->SetActive(areas > kRaidAfterAreas);
        if (OfflineReward) OfflineReward->gameObject()->SetActive(areas > kOfflineAfterAreas);
    });
}

void QV_MissionPanel::SetLocalized() {
    if (SideB_Package) SideB_Package->gameObject()->SetActive(false);
    if (SideB_Package_Btn) SideB_Package_Btn->SetInteractable(!DontDestroy::isCHOS);
}

void QV_MissionPanel::CheckHints() {
    Guarded("hint marks", [this] {
        const UserProfile* profile = SaveDataManager::GetProfile();
        if (!profile) throw std::runtime_error("there is no player profile");
        // The package mark needs both conditions: no free-package count-down above 0 and no saved
        // hint under its key.
        SetActive(packageHints,
                  !(CountDown(*profile, kFreePackageCountDown) > 0 || profile->saveHint.count(kPackageHintKey) > 0));
        SetActive(offineHints, !QV_ItemGenerator::GetOfflineReward().empty());
        SetActive(dailyHints, CountDown(*profile, kDailyRewardCountDown) == 0);
        // Both towers share one entry counter, so two entries in total clear both marks.
        const bool towers = profile->unlimitedTimes < kTowerEntriesMarked;
        SetActive(UnlimitedTowerHints, towers);
        SetActive(XmasTowerHints, towers);
        // a reached tier that still holds a reward of the player's tracks
        SetActive(BattlePassHints, false);
        const int tiers = static_cast<int>(QV_BattlePass::GetKillRequire().size());
        const int current = QV_BattlePass::GetCurrentTier();
        const bool vip = HalvoUtils::GetIsVip();
        // Tier 0 is skipped, and the search ends at the current tier or the last one in the table,
        // whichever comes first: with 5 table entries and current tier 7 it checks tiers 1 to 4.
        // An untaken VIP reward counts only for a VIP player, and the first hit is enough.
        for (int tier = 1; tier < tiers && tier <= current; ++tier) {
            if (!QV_BattlePass::IsNormalTaken(tier) || (vip && !QV_BattlePass::IsVIPTaken(tier))) {
                SetActive(BattlePassHints, true);
                break;
            }
        }
        // Fewer than three draws keep the lucky walk marked; the third clears it.
        SetActive(LuckyWalk_Hints, profile->luckyWalkDrawTimes < kLuckyWalkDrawsMarked);
    });
}

void QV_MissionPanel::RefreshEventHint() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // A saved hint outranks the other reasons and switches the mark off before they are looked at.
    if (profile->saveHint.count(kEventHintKey) > 0) {
        SetActive(Event_Hints, false);
        return;
    }
    for (int area = 1; area <= kTimeAttackAreas; ++area) {
        auto runs = profile->timeAttackBattleTimes.find(area);
        // An area with no record counts as not played. Each of the four areas needs at least three
        // runs before the loop lets the daily reward decide the mark.
        if (runs == profile->timeAttackBattleTimes.end() || runs->second <= kTimeAttackRunsMarked) {
            SetActive(Event_Hints, true);
            return;
        }
    }
    SetActive(Event_Hints, CountDown(*profile, kDailyRewardCountDown) == 0);
}

void QV_MissionPanel::RefreshEventWeek() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    if (profile->saveHint.count(kEventWeekHintKey) > 0) {
        SetActive(EventWeek_Hints, false);
        return;
    }
    const EventWeekType week = StaticEventWeekData::GetCurrentEventWeek();
    // Without a running week the button and its mark are left as they were, neither shown nor
    // hidden.
    if (week == EventWeekType::None) return;
    // the whole days since the week's first day, counted as its page counts them (the
    // newcomers' week from the account's first day)
    const int days = std::max(0, QV_EventWeek::DaysOpen(week) - 1);
    auto collected = profile->eventWeekGotReward.find(week);
    SetActive(EventWeek_Hints, !(collected != profile->eventWeekGotReward.end() && collected->second > days));
    SetActive(EventWeek_Btn, true);
}

void QV_MissionPanel::CheckIntroStep6() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    // The guide is taken up again only at exactly step 6, and not while the profile holds a run to
    // resume.
    if (!profile || profile->userIntroStep != kIntroResumeStep || profile->saveResume) return;
    QV_CheckIntro::instance()->SetUp();
}

// The raid page opens in the mode the missions page is showing.
void QV_MissionPanel::OnClickRaid() { QV_Raid::instance()->Setup(BattleManager::isDarkMode); }

void QV_MissionPanel::OnClickMazeStart() {
    if (UILoginPage::instance) {
        UILoginPage::instance->OnClickMazeStart();
    } else {
        eng::Log::Error("The maze cannot start: the home scene has no start page");
    }
    QV_SoundUtils::PlayClick();
}

// Finds the shared-object loader and lets it run the given action once its own work is complete.
// It needs the start page, because the loader is looked up through it; without either, the start
// is logged and given up.
void QV_MissionPanel::StartThroughLoader(const char* what, const std::function<void()>& complete) {
    GameResourceStartManager* loader = nullptr;
    if (UILoginPage::instance) {
        if (!UILoginPage::instance->resourceStartManager)
            UILoginPage::instance->resourceStartManager = GameResourceStartManager::instance;
        loader = UILoginPage::instance->resourceStartManager.get();
    }
    if (!loader) {
        eng::Log::ErrorF("{0} cannot start: the home scene has no shared-object loader", what);
        return;
    }
    // The coroutine belongs to this page, and the action passed in is one the page keeps, so it
    // outlives this call.
    StartCoroutine(loader->StartInitPrefab(nullptr, complete));
}

// Builds the action on first use and returns the stored one afterwards. It captures nothing from
// the page and works only on the shared battle objects.
const std::function<void()>& QV_MissionPanel::MazeStartAction() {
    if (!mazeStart_) {
        mazeStart_ = [] {
            // The player and the shared objects are set up first, and the floor and session
            // numbers are in place before the scene change is asked for.
            StartBattleHub();
            BattleManager::missionFloorNumber = 1;
            BattleManager::missionSessionId = 0;
            Teleport(UILoginPage::kMazeScene);
            // The saved run to resume is dropped, since this start takes its place.
            MapManager::DelResumeSave();
            if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::Maze;
        };
    }
    return mazeStart_;
}

// Follows the order of the maze's action, but uses session 1 and also sets a mission id before the
// scene change.
const std::function<void()>& QV_MissionPanel::FishGameStartAction() {
    if (!fishGameStart_) {
        fishGameStart_ = [] {
            StartBattleHub();
            BattleManager::missionFloorNumber = 1;
            BattleManager::missionSessionId = 1;
            BattleManager::missionId = kFishGameMissionId;
            Teleport(kFishGameScene);
            MapManager::DelResumeSave();
            if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::FishGame;
        };
    }
    return fishGameStart_;
}

// Goes through the loader directly, whereas OnClickMazeStart leaves the whole start to the start
// page.
void QV_MissionPanel::OnClickMaze() { StartThroughLoader("The maze", MazeStartAction()); }

void QV_MissionPanel::OnClickFishGame() { StartThroughLoader("The fishing", FishGameStartAction()); }

void QV_MissionPanel::OnClickXmas() { QV_ChristmasChangeItemUIManager::instance()->Setup(); }

void QV_MissionPanel::OnClickUnlimitedTower() { QV_UnlimitedTower::instance()->Setup(); }

void QV_MissionPanel::OnClickEventMenu() {
    QV_Event::instance()->SetupData();
    QV_SoundUtils::PlayClick();
}

// Time attack has no page of its own here; its button opens the events page.
void QV_MissionPanel::OnClickTimeAttackMenu() { OnClickEventMenu(); }

void QV_MissionPanel::OnClickSpecialDayMenu() {
    QV_EventWeek::instance()->ShowData();
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::OnClickLuckyWalkMenu() {
    QV_LuckyWalkPage::instance()->Setup();
    QV_SoundUtils::PlayClick();
}

// A locked door opens nothing: the press only shows a notice with the area that unlocks it, and no
// notice object means just the click sound.
void QV_MissionPanel::OnClickEventMenuLocked() {
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance())
        notice->ShowMsg(ReplaceArea(GameLanguageManager::GetStringById(kLockedDoorText), kEventDoorArea));
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::OnClickLuckyWalkLocked() {
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance())
        notice->ShowMsg(ReplaceArea(GameLanguageManager::GetStringById(kLockedDoorText), kLuckyWalkDoorArea));
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::OnClickTreasureBoxInventory() {
    QV_DrawTreasureBox::instance()->ShowPage();
    QV_SoundUtils::PlayClick();
}

void QV_MissionPanel::PressOffline() {
    QV_PopupOfflineReward::instance()->Setup();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressCampaign() {
    QV_BattlePassPage::instance()->Setup();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressPackage() {
    // The package popup is opened on its daily tab.
    QV_PopupPPackage::instance()->Setup(PackagePage::Daily);
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressOption() {
    QV_SettingPage::instance()->Setup();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressDaily() {
    QV_PopupDailyRewardPage::instance()->Setup();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressAchievement() {
    // This page belongs to the home pager and may be absent, so it is tested first; the press
    // sounds either way.
    if (QV_AchievementPage* page = QV_AchievementPage::Instance()) {
        page->Setup();
    } else {
        eng::Log::Warning("The achievements cannot open: the home pager has no achievements page");
    }
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressInvite() {
    QV_InviteFd::instance()->SetupData();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

void QV_MissionPanel::PressFB() {
    // the regional edition has no social log-in; the press still sounds
    if (!RegionalEdition()) QV_FacebookLogin::instance()->SetupData();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayOpenMenu();
}

// Unlike the presses above, this one plays no sound of its own.
void QV_MissionPanel::PressRank() { QV_SimRankingPage::instance()->Setup(); }
