#pragma once
// The lucky wheel: a popup over the frozen battle with a wheel of six rewards (coins for the
// run's purse, coin pickups in the room, battle skills or gems). The winning segment is drawn
// when the wheel is set up and the spin stops on it. The boss wheel is free; after it the video
// wheel offers one more spin for a video, up to eight a day. The class also holds the wheels'
// tables and reward amounts, which the start coin boxes of a run read.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// Which wheel the popup shows.
enum class WheelStyle { startGameWheel = 0, bossWheel = 1, adsWheel = 2 };

class QV_LuckyWheel final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_LuckyWheel";
    static constexpr int kSegments = 6;
    static constexpr float kSectorDegrees = 360.0f / kSegments;
    // Five whole turns before the winning segment.
    static constexpr float kFullTurnsDegrees = 1800.0f;
    static constexpr int kMinOffset = -30;
    static constexpr int kMaxOffset = 29;
    static constexpr float kRollSeconds = 4.0f;
    static constexpr float kSecondRollSoundAt = 2.8f;
    static constexpr float kVideoRollDelay = 1.0f;
    static constexpr float kDelayedExitSeconds = 0.8f;
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr float kCollectPickupsAfter = 1.0f;
    static constexpr int kVideoSpinsADay = 8;
    static constexpr int kFlyingCoins = 8;
    static constexpr int kFlyingGems = 10;
    static constexpr float kGemScatter = 200.0f;
    static constexpr float kGemFlySeconds = 0.3f;
    static constexpr int kEnergyShownAgainst = 20;
    // "No more wheel spins today."
    static constexpr int kNoSpinsLeftText = 3308;
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr const char* kWinSound = "SoundEffect/Menu_Gain_Confirm";
    // Reward ids by range: 0 and up a battle skill; coins for the purse; coin pickups; gems.
    static constexpr int kPurseSmall = -101;
    static constexpr int kPurseMedium = -102;
    static constexpr int kPurseLarge = -103;
    static constexpr int kPickupsFirst = -203;
    static constexpr int kPickupsLast = -201;
    static constexpr int kGemsFirst = -10005;
    static constexpr int kGemsLast = -10001;
    // The weight of each boss-wheel segment: one sixth of 100 in single precision.
    static constexpr float kSixth = 16.666666f;

    enum class DrawType { coin = 0, coin_skill = 1, gem = 2 };
    using wheelStyle = WheelStyle;

    static bool showing;
    // Set by the encounter before SetUp.
    static inline DrawType drawType = DrawType::coin;

    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_LuckyWheel* instance();
    // The live popup without making one; null when none is open.
    static QV_LuckyWheel* Current();

    // Six segments, in segment order, as (reward id, weight). The boss wheel's three skills are
    // drawn afresh each time it is built.
    static std::vector<eng::Vector2> GetWheelStyle(WheelStyle style);
    // How much a reward id gives in the running battle (coins, gems or pickups; 0 for others).
    static float GetRewardAmount(int rewardId);

    eng::Handle<eng::CanvasGroup> TheResize;
    eng::Handle<eng::RectTransform> Wheel;
    eng::Handle<eng::Button> SpinBtn;
    eng::Handle<eng::GameObject> SpinBtnOff;
    // One per segment, each the child of its segment object.
    std::vector<eng::Handle<eng::Image>> RewardIcon;
    std::vector<eng::Handle<FontPro>> RewardText;
    eng::Handle<eng::GameObject> Top_Rect;
    eng::Handle<FontPro> Top_Gem;
    // Also the picture every flying gem is copied from.
    eng::Handle<eng::Image> Top_GemIcon;
    eng::Handle<FontPro> Top_Coin;
    eng::Handle<FontPro> Top_Energy;
    eng::Handle<eng::Image> Top_Energy_Bar;
    eng::Handle<FontPro> Ads_TimeLeft;
    eng::Handle<FontPro> Ads_TimeLeft2;
    eng::Handle<eng::GameObject> Ads_Group;
    eng::Handle<eng::GameObject> Ads_Group2;
    eng::Handle<eng::Button> GemExit;
    eng::Handle<eng::Animation> OpenAni;
    eng::Handle<eng::Animation> OpenAni2;
    // The first is the closing clip.
    std::vector<std::shared_ptr<const eng::AnimationClipData>> fakeClip;

    std::vector<eng::Vector2> currentWheelReward;
    eng::Ease CircleRotate = eng::Ease::OutQuint;
    int finalResult = 0;
    bool isRotating = false;
    WheelStyle currentWheelStyle = WheelStyle::startGameWheel;
    bool isDelayExit = false;
    int useTimes = kVideoSpinsADay;
    std::function<void()> followUp;
    // What each segment's label shows and a win of it pays, drawn once at set-up.
    std::array<float, kSegments> segmentAmount{};
    // The target angle of the last spin, in degrees.
    float calDegree = 0;

    // Opens the wheel of `drawType`; `followUp` runs once when it closes.
    void SetUp(std::function<void()> followUp);
    void Setup_StartCoin();
    void Setup_CoinSkill();
    void Setup_Gem();
    // Rebuilds the segments from the current style.
    void dataSetup();
    // The wheel's face and buttons, and the outcome drawn.
    void uiSetup();
    void opening();
    // The spin button.
    void PressStart();
    void startRoll();
    // The winning segment pulses, then it is paid.
    void scaleResult();
    void PayRewardResult(int rewardId);
    // `count` gems fly from `from` to the top bar's gem counter.
    void ShootGem(eng::Transform* from, int count);
    // The boss wheel turns into the video wheel while video spins remain today; any other exit
    // closes the popup.
    void Exit();

    // The top bar: coins, gems and energy.
    void setTop();
    // Video spins taken today.
    static int SpinsToday();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void setWheel();
    void setReward(int index, int rewardId);
    void setbtnWord();
    void makeReuslt();
    void toRoll();
    void adsRoll();
    void returnResult();
    void SetupStyle(WheelStyle style);
    // The winning segment's amount as drawn at set-up, when `rewardId` is that segment's.
    float AmountToPay(int rewardId) const;
    bool closing_ = false;
};
