#pragma once
// The event page: the four time-attack areas with their lock, best time, stars and today's tries,
// the start of a time-attack run on one of them, and the day's fish game. Opening it dismisses
// the events door's hint. Tries and the fish game are counted only when a run really starts
// (when the shared objects are loaded), so a refused start or a loading that never ends costs
// nothing.
#include <vector>

#include "battle/effects/SuperBoxData.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_Event final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Event";
    static constexpr const char* kTimeAttackScene = "900004_TimeAttack";
    static constexpr const char* kFishGameScene = "900008_FishGameV2";
    // The key of the profile's seen hints that the page stores when it opens.
    static constexpr const char* kSeenHint = "eventHint";
    static constexpr int kAreas = 4;
    static constexpr int kTriesPerDay = 3;
    static constexpr int kFishGameFloor = 97;
    // "Events", "Area", "Best time", "Clear Area <AREA> to unlock this.", "Locked",
    // "No tries left today", the slots-full box and its title and button, "Fishing".
    static constexpr int kTitleText = 240005;
    static constexpr int kAreaText = 2101;
    static constexpr int kBestTimeText = 110072;
    static constexpr int kRequireAreaText = 110082;
    static constexpr int kLockedText = 110062;
    static constexpr int kNoTriesText = 110078;
    static constexpr int kSlotsFullText = 110085;
    static constexpr int kSlotsFullTitle = 110043;
    static constexpr int kSlotsFullButton = 110069;
    static constexpr int kPreviousAreaText = 252000;
    static constexpr int kFishGameText = 252001;
    static constexpr int kRefreshText = 252002;
    static constexpr int kTotalText = 252003;
    static constexpr float kCloseSeconds = 0.2f;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_Event* instance();
    static bool IsOpen();

    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<eng::Animator> animatorHere;
    eng::Handle<eng::GameObject> scroll1;
    eng::Handle<eng::GameObject> scroll2;
    std::vector<eng::Handle<SuperBoxData>> areas;
    eng::Handle<FontPro> refreshTime;
    eng::Handle<eng::GameObject> TimeAttackBtn;
    eng::Handle<eng::GameObject> MiniGameBtn;
    eng::Handle<FontPro> totalChallengeTime;
    eng::Button* closeButton = nullptr;

    // The main area a player must have gone past for the time-attack area (0 for none).
    static int ReturnRequireMainMissionArea(int area);
    // More main areas reached than the requirement, and from area 2 on a best time in the area
    // before it.
    static bool CheckIsAreaUnlocked(int area);

    // Fills every row and the totals, and opens the page.
    void SetupData();
    // A row's press: the locked notice, or a start (warned first when no treasure box can be won).
    void OnClickArea(int area);
    void StartTimeAttack(int area);
    void OnClickFishGame() { StartFishGameV2(); }
    void StartFishGameV2();
    void OnClickMode1();
    void OnClickMode2();
    void OnClickReturn();
    void PressExit();
    void Exit() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Loads the shared objects on the start page, which outlives this page, then runs `done`.
    bool StartThroughLoader(const char* what, std::function<void()> done);
    void Trigger(const char* name);
    bool hid_ = false;
};
