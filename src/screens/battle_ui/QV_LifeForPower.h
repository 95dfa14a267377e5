#pragma once
// The horned trader between rooms: one strong battle skill for a fifth of the hero's maximum hit
// points at the start of the run, free for a video, or refused.
#include <functional>

#include "data/text/FontPro.h"
#include "data/text/FontUI.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class DetectorHandler;

class QV_LifeForPower final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_LifeForPower";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kDestroyDelay = 0.5f;
    // The price: this share of the hero's maximum hit points at the start of the run.
    static constexpr float kCostShare = 0.2f;
    // Paying never leaves the hero with a smaller maximum than this.
    static constexpr float kLowestMaxHp = 1.0f;
    // Texts: the price card's name, and its line with "<VALUE>" the cost.
    static constexpr int kPriceNameText = 3225;
    static constexpr int kPriceDescText = 3211;
    // The floating cost shows this high above the hero.
    static constexpr float kTextRise = 1.5f;

    static inline bool showing = false;
    // The live popup, made from its template when there is none.
    static QV_LifeForPower* instance();
    // The live popup, without making one.
    static QV_LifeForPower* Current();
    static void RegisterTemplate();

    eng::Handle<eng::Image> LoseHP_Icon;
    eng::Handle<FontPro> LoseHP_Name;
    eng::Handle<FontUI> LoseHP_Desc;
    eng::Handle<eng::Image> Skill_Icon;
    eng::Handle<FontPro> Skill_Name;
    eng::Handle<FontUI> Skill_Desc;
    eng::Handle<eng::Animation> OpenAni;
    eng::Handle<eng::Button> acceptButton;
    eng::Handle<eng::Button> videoButton;
    eng::Handle<eng::Button> rejectButton;
    std::function<void()> followUp;
    // The battle skill on offer.
    int skillId = 0;

    // Opens the offer; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    // Pay with hit points and take the skill.
    void PressAccept();
    // Take the skill for a video instead.
    void PressSeeAdv();
    void PressReject();
    void Exit();

    // Draws the skill on offer again.
    void dataSetup();
    void uiSetup();
    void opening();
    // Takes the cost off the hero's maximum hit points.
    void consumeHP();
    // Takes the skill and closes.
    void getThPower();

    // round(staticMaxHp x 0.2), from the maximum recorded at the start of the run.
    static int Cost();
    // The hero's maximum after paying `cost`: the maximum it has less the cost, never below 1;
    // its current hit points stay within the new maximum.
    static void PayMaxHp(DetectorHandler& hero, int cost);

protected:
    void OnDestroy() override;

private:
    // Exit runs once: a press of accept and of reject in the same frame would take the skill and
    // run the follow-up twice.
    bool closed_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
