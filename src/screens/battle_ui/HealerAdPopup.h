#pragma once
// What the video offers of the old master, the master healer and the plain video offer share: a
// heal or an attack boost shown with its icon and name, taken for a watched video, and a button
// to leave. A video that fails or is not ready leaves the popup open with its buttons working.
#include <functional>

#include "data/services/OneAdsManager.h"
#include "data/text/FontPro.h"
#include "data/text/FontUI.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class HealerAdPopup : public eng::Behaviour {
public:
    enum class OldManRewardType { Attack = 0, Health = 1 };
    // A roll of 1..100 below this offers the heal (29 in 100), else the attack boost.
    static constexpr int kHealthBelow = 30;
    // The heal is this share of the hero's maximum hit points, raised by the healing rune.
    static constexpr float kHealShare = 0.5f;
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    // Drawn above the battle interface, below the revive popup.
    static constexpr int kSortingOrder = 30100;

    eng::Handle<eng::Image> PowerIcon;
    eng::Handle<FontPro> PowerName;
    eng::Handle<FontUI> PowerDesc;
    eng::Handle<eng::Button> AdsButton;
    eng::Handle<eng::Button> ExitButton;
    eng::Handle<eng::Animation> OpenAni;
    std::function<void()> followUp;
    OldManRewardType type = OldManRewardType::Attack;

    // Draws the offer again.
    void dataSetup();
    // Fills the icon and labels from the offer.
    virtual void uiSetup();
    // Plays the opening clip.
    void opening();
    // Asks for a video; the reward follows a watched one.
    void PressAds();
    void PressExit();
    // Grants the offer and closes.
    void getThPower();
    virtual void Exit() = 0;

    // The heal of a video offer: half the maximum hit points, rounded to the nearest (halves to
    // even), raised by the healing rune and truncated.
    static int HealAmount(float maxHp);
    // The skill the offer shows and grants.
    int OfferedSkill() const;
    // Whether the popup is on its way out (its choice is taken, or it was left).
    bool closing() const { return closing_; }

    // Builds the look every video offer shares on `root`: a canvas, a box with the icon, the name,
    // the description when `withDescription`, the video and leave buttons, and the clips.
    static void BuildLook(eng::GameObject& root, HealerAdPopup& popup, eng::Color boxColor, bool withDescription);

protected:
    // The draw of the offer.
    virtual OldManRewardType Draw() const;
    virtual QV_AdsType AdKind() const = 0;
    // The skill of the attack offer.
    virtual int AttackSkill() const;
    // Marks the popup as on its way out; false when it already was.
    bool BeginClosing();
    // The opening of an offer that holds the battle under its own flag: the flag set, the battle
    // held, the follow-up kept, the offer drawn and shown.
    void OpenHeld(bool& showing, std::function<void()> follow);
    // Its close: the flag cleared, the closing clip, the follow-up run once, the battle let go
    // when no other popup holds it, the popup gone `destroyDelay` later. Once only.
    void CloseHeld(bool& showing, float destroyDelay);

private:
    bool closing_ = false;
};
