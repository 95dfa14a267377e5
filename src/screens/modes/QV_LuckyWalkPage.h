#pragma once
// The lucky-walk page: the board's squares around a loop with the prizes of the round, the final
// prize in the middle, the hero's token on its square, the roll button in its three states (free
// rolls, video rolls, the wait for the next day), the die and the week's count-down. The board's
// rules and the saved walk are QV_LuckyWalk's; the page plays each roll out.
#include <vector>

#include "battle/effects/SuperBoxData.h"
#include "data/content/GameItem.h"
#include "data/progress/QV_LuckyWalk.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_LuckyWalkPage final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/LuckyWalk/QV_LuckyWalk";
    static constexpr const char* kSeenHint = "LuckyWalk_Hints";
    static constexpr const char* kFadeOutClip = "LuckyWalk_FadeOut";
    static constexpr int kTitleText = 240008;
    static constexpr int kRoundText = 210041;
    static constexpr int kRollText = 252005;
    static constexpr int kNextRollText = 252006;
    static constexpr int kWeekText = 252007;
    static constexpr int kVideoText = 252004;
    // the day's and the week's marks among the profile's count-downs
    static constexpr int kDayMark = 11000;
    static constexpr int kWeekMark = 11001;
    static constexpr float kDieSeconds = 2.2f;
    static constexpr float kStepSeconds = 0.5f;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_LuckyWalkPage* instance();
    static bool IsOpen();

    eng::Handle<eng::GameObject> env;
    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<eng::RectTransform> MePos;
    eng::Handle<eng::RectTransform> MeParent;
    eng::Handle<eng::RectTransform> StartPt;
    std::vector<eng::Handle<eng::Image>> StepsBoard;
    std::vector<eng::Handle<eng::RectTransform>> ImagePt;
    std::vector<eng::Handle<eng::Image>> shadow;
    eng::Handle<eng::RectTransform> FinalRewardPt;
    eng::Handle<FontPro> roundText;
    eng::Handle<SuperBoxData> rollTimes, rollAdsTimes, refreshRoll;
    eng::Handle<FontPro> refrestTimeFontPro;
    eng::Handle<FontPro> refrestTimeFontPro2;
    eng::Handle<eng::GameObject> dicePage;
    eng::Handle<eng::Animation> dicePageAnimation;
    std::vector<eng::Handle<eng::GameObject>> dice;
    int currentRound = 1;
    int currentStep = 0;
    std::vector<eng::Handle<eng::GameObject>> allObj;
    // the kind of each shown prize, squares first and the final prize last
    std::vector<QV_LuckyWalk::ItemRefEnum> shownKinds;
    int64_t refreshTime = 0;
    int64_t refreshTime2 = 0;
    bool rolling = false;
    // the skin template the hero's token stands for
    std::string heroSkin;
    eng::Button* closeButton = nullptr;
    eng::Button* rollButton = nullptr;

    void Setup();
    void RefreshRollButton();
    void SetupThisRoundData();
    void CreateMeHero();
    void MoveMePos(int target, bool instant);
    void OnClickRoll();
    void DoRoll();
    void Exit() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::GameObject* MakeIcon(const GameItemPtr& item, eng::RectTransform* at);
    bool hid_ = false;
    bool leaving_ = false;
};
