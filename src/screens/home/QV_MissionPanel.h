#pragma once
// The missions page, the centre page of the home pager: it shows one area of the current mode
// (its number, backdrop and best stage), starts its run for 5 energy, switches between the
// normal and the dark areas and opens the area selector. Every home popup hides its touch area
// and the pager while it is open, through xx_HideUI_Only and xx_ShowUI_Only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "battle/effects/SuperBoxData.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/text/FontPro.h"
#include "data/types/RaidBtnType.h"

class QV_MissionAreaSelector;

class QV_MissionPanel final : public eng::Behaviour {
public:
    static constexpr const char* kGoSwitchAreaClip = "GoSwitchArea";
    static constexpr const char* kBackSwitchAreaClip = "BackSwitchArea";
    static constexpr int kRunEnergy = 5;
    // From this intro step on a run costs energy.
    static constexpr int kPaidIntroStep = 5;
    // Start presses that the interstitial counter lets through before it paces one.
    static constexpr int kPressesPerInterstitial = 3;
    static constexpr float kClickLockSeconds = 1.0f;
    static constexpr int MAXSTAGE = 40;
    // The notice of a locked door: "Clear Area <AREA> to unlock this."
    static constexpr int kLockedDoorText = 110082;
    // The areas to clear before the events door and the lucky-walk door open.
    static constexpr int kEventDoorArea = 4;
    static constexpr int kLuckyWalkDoorArea = 3;
    // The profile's count-downs: the daily free package and the daily reward, taken today.
    static constexpr int kFreePackageCountDown = 14001;
    static constexpr int kDailyRewardCountDown = 16001;
    // The seen-hint keys of the profile that the pages store.
    static constexpr const char* kPackageHintKey = "packageHints";
    static constexpr const char* kEventHintKey = "eventHint";
    static constexpr const char* kEventWeekHintKey = "eventWeekHint";
    // The object names of every entry button of the page, locked faces included, in the order
    // they stand; each one's Button calls its handler.
    static constexpr std::array<const char*, 18> kDoorNames = {
        "RaidBtn",         "Maze_Btn",          "FishGame_Btn",    "Tower_Btn",       "XmasTower_Btn",
        "EventBtn",        "EventBtn_Locked",   "TimeAttack_Btn",  "EventWeek_Btn",   "LuckyWalkBtn",
        "LuckyWalkBtn_Locked", "OfflineReward", "SideB_Package_Btn", "Daily_Btn",     "Achievement_Btn",
        "Invite_Btn",      "SideB_Setting_Btn", "Facebook_Btn"};

    static inline QV_MissionPanel* instance = nullptr;
    // "GoSwitchArea" when the page gives way to a popup or the selector, "BackSwitchArea" back.
    eng::Handle<eng::Animation> animations;
    eng::Handle<FontPro> currentMissionName;
    // The area label: "Area 3" or "Dark Area 3".
    eng::Handle<FontPro> currentAreaId;
    eng::Handle<FontPro> bestResult;
    // The touch area over the backdrop that opens the area selector.
    eng::Handle<eng::Button> ChangeSceneTouchScreen;
    // The start button; the banner locks it while the last run's coins fly in.
    eng::Handle<eng::Button> StartButton;
    eng::Handle<eng::GameObject> GiftFinger;
    eng::Handle<QV_MissionAreaSelector> areaSelector;
    eng::Handle<eng::RectTransform> Gift_Close, Gift_Open, Gift_Progress, Gift_CloseTick;
    eng::Handle<eng::RectTransform> Dot_Progress;
    std::vector<eng::Handle<eng::RectTransform>> Dot_Point, Dot_Green;
    eng::Handle<eng::GameObject> packageHints, offineHints, dailyHints, BattlePassHints, UnlimitedTowerHints,
        XmasTowerHints;
    // The dark-mode toggle and its two faces: the first shown in the normal mode, the second in the dark.
    eng::Handle<eng::GameObject> DarkModeBtn;
    eng::Handle<eng::GameObject> DarkModeBtn_Normal, DarkModeBtn_Dark;
    eng::Handle<eng::RectTransform> Ranking_Btn;
    eng::Handle<eng::Image> playerIcon;
    eng::Handle<FontPro> ranking;
    eng::Handle<eng::GameObject> rankingHints;
    eng::Handle<SuperBoxData> RaidBtn;
    RaidBtnType _raidBtnType = RaidBtnType::FreeRaid;
    // Start presses counted for the interstitial; lasts for the run of the program.
    static inline int CountAds = 0;
    eng::Handle<eng::RectTransform> BP_Rect;
    eng::Handle<eng::Button> BP_Btn;
    eng::Handle<FontPro> BP_Tier;
    eng::Handle<eng::Image> BP_Crown;
    eng::Handle<FontPro> BP_Kill;
    eng::Handle<eng::Image> BP_KillBar;
    // The reach text: "Stage : 12/40".
    eng::Handle<FontPro> ST_StageReach;
    eng::Handle<eng::GameObject> TB_OpeningGroup;
    eng::Handle<eng::Image> TB_OpeningBarIcon;
    eng::Handle<FontPro> TB_OpeningTime;
    eng::Handle<eng::GameObject> TB_HaveBoxIcon, TB_CanGet;
    eng::Handle<eng::GameObject> Event_Hints, EventBtn, EventBtn_Locked, DrawTreasureBoxBtn, LuckyWalk_Hints,
        LuckyWalkBtn, LuckyWalkBtn_Locked, EventWeek_Btn, EventWeek_Hints;
    int64_t getFinishTime = 0;
    bool openingBox = false;
    double getNeedSec = 0;
    eng::Handle<eng::GameObject> Facebook_Btn, FacebookHint;
    eng::Handle<eng::RectTransform> SideB_Package, SideB_Login, SideB_OffRe, SideB_Setting;
    eng::Handle<eng::Button> SideB_Package_Btn, SideB_Login_Btn, SideB_OffRe_Btn, SideB_Setting_Btn;
    eng::Handle<eng::RectTransform> Tower_Btn, XmasTower_Btn, Invite_Btn, OfflineReward;
    // The area shown: 1 to 14 normal, 1 to 10 dark.
    int currentArea = 1;
    int currentMaxStage = 40;
    // The next daily reset.
    DateTime refreshTime;
    // Openings of the home scene counted for the interstitial; lasts for the run of the program.
    static inline int See5SecCount = 2;
    int64_t _ts = 0, _ts2 = 0;
    // The start button takes a press.
    bool canClick = true;
    // An object hidden together with the touch area and the pager; none in the home scene.
    eng::Handle<eng::GameObject> ui;

    // Opens the area the player has advanced to in the current mode.
    void Init();
    void InitWithMapId(int mapId);
    // Refreshes every panel of the page.
    void Setup();
    // Rewrites the area label, the progress dots and the reach text in the current language.
    void Refresh();
    void SetReachText();
    void RefreshDarkMode();
    // The advanced-to area of the current mode.
    static int AdvancedArea();

    void xx_HideUI_Only();
    void xx_ShowUI_Only();

    // Which doors the player's progress shows; what the page set before a failure stays, and
    // the failure is logged.
    void RefreshUI();
    // The regional side buttons.
    void SetLocalized();
    // The hint marks of the doors; as RefreshUI, a failure keeps the marks and is logged.
    void CheckHints();
    // The events door's mark: a time-attack area played fewer than three times, or all played
    // and today's daily reward not taken; hidden once the event page was seen.
    void RefreshEventHint();
    // The event-week door and its mark while an event week runs.
    void RefreshEventWeek();
    // A player at intro step 6 without an interrupted run goes back to the intro blocker.
    void CheckIntroStep6();

    // The doors' handlers: each opens its page (the sounds after the call).
    void OnClickRaid();
    void OnClickMazeStart();
    // The maze and the fishing start from the page through the start page's loader: no energy,
    // no progress check and no daily limit.
    void OnClickMaze();
    void OnClickFishGame();
    void OnClickXmas();
    void OnClickUnlimitedTower();
    void OnClickEventMenu();
    void OnClickTimeAttackMenu();
    void OnClickSpecialDayMenu();
    void OnClickLuckyWalkMenu();
    void OnClickEventMenuLocked();
    void OnClickLuckyWalkLocked();
    void OnClickTreasureBoxInventory();
    void PressOffline();
    void PressCampaign();
    void PressPackage();
    void PressOption();
    void PressDaily();
    void PressAchievement();
    void PressInvite();
    void PressFB();
    void PressRank();

    void OnClickMissionStart();
    void MissionStart();
    void StartDarkMission();
    void ResumeMission();
    void OnClickDarkMode();
    void OnClickAreaBackground();
    void OnClickExitSelectArea();
    // A mainly sideways drag over the page steps the area selector.
    void BeginDrag(const eng::PointerEventData& eventData);
    void EngDrag(const eng::PointerEventData& eventData) { (void)eventData; }

    // The status panels: the battle pass tier and its kills, the treasure box being opened, the
    // player's rank, and the progress dots towards the next reach reward of the mode.
    void SetBP();
    void RefreshTreasureBox();
    void RefreshRanking();
    // Shows the earliest area of the mode with an unpaid reach reward. A mark standing above the
    // best stage (a profile from elsewhere) is left as it is: lowering it would pay a reward twice.
    void RefreshDot(bool isDark);
    // Draws the dots for the next reward at stage `next` with the best stage `now`.
    void setDotProgress(int next, int now);
    // The gift: opens the reach reward popup while the area has rewards left.
    void OnClickTreasureBox();
    // The treasure box and raid count-downs, "hh:mm:ss", never below "00:00:00".
    void UpdateCountDowns();
    // The number of dot positions; the marker stands on the last when a reward is due.
    static constexpr int kDotCount = 8;
    // The hh:mm:ss form of a span in whole hours; under a second reads "00:00:00".
    static std::string SpanText(int64_t spanTicks);

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override { UpdateCountDowns(); }
    void OnDestroy() override;

private:
    // Runs the start page's loader on this page, then `complete`.
    void StartThroughLoader(const char* what, const std::function<void()>& complete);
    // The completion actions of the maze and the fishing start, made once and reused.
    const std::function<void()>& MazeStartAction();
    const std::function<void()>& FishGameStartAction();
    std::function<void()> mazeStart_, fishGameStart_;

    void SetAreaLabel();
    void PlayClip(const char* clip);
    void SetPagerShown(bool shown);

    int unlockCall_ = 0;
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance = nullptr;
        CountAds = 0;
        See5SecCount = 2;
    });
};
