#pragma once
// The revive popup of a battle: it opens over the frozen battle after the hero falls, counts ten
// seconds down on a ring, and offers a revive for gems, for a revive heart or for a video; when
// the ring runs out the mode's result page follows. Its static revive routine is the one place
// where a hero comes back to life, also for the revives of battle skills and runes, with the
// runes that act on a revive.
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_GameOver final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_GameOver";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCountDownClip = "QV_GameOver_CountDown";
    static constexpr float kCountDownSeconds = 10.0f;
    static constexpr int kRevivePrice = 30;
    static constexpr int kReviveHeartId = 10031;
    // Percent of the showings that offer the video outside the regional edition and the intro.
    static constexpr int kVideoChance = 20;
    static constexpr int kEnergyShownAgainst = 20;
    static constexpr float kResumeAfterStore = 3.0f;
    static constexpr float kResumeAfterFailedVideo = 1.0f;
    // How long the attack, speed and critical raises of the revive runes last.
    static constexpr float kRaiseSeconds = 5.0f;
    // Texts: "Revived!", its line, the prefix of a revive by a battle skill, the gem count, the
    // video button.
    static constexpr int kReviveTitleText = 3006;
    static constexpr int kReviveBodyText = 3007;
    static constexpr int kBySkillText = 2010;
    static constexpr int kGemsText = 10001;
    static constexpr int kVideoText = 3315;

    // Times the popup was shown in this battle; the hub offers it while this is below 1.
    static int countDead;
    // From Show until a revive or the popup's end.
    static bool showing;

    static void RegisterTemplate();
    // The popup, made from its template (its canvas put in screen space) when none is open.
    static QV_GameOver* instance();
    // The open popup, without making one.
    static QV_GameOver* Current();

    eng::Handle<eng::Animation> CircleAni;
    eng::Handle<eng::Image> ring;  // drawn as the count-down's share left
    eng::Handle<FontPro> Gem;
    eng::Handle<FontPro> Coin;
    eng::Handle<FontPro> Energy;
    eng::Handle<eng::Image> Energy_Filled;
    eng::Handle<FontPro> ReviveKey;
    eng::Handle<eng::Button> Gem_Btn;
    eng::Handle<eng::Button> Heart_Btn;
    eng::Handle<eng::Button> Adv_Btn;
    // Guards the gem button against a second press.
    bool canClick = true;

    void Show() override;
    // The count-down ran out: closes the popup and opens the mode's result page.
    void Exit() override;
    void OnClickRevive();
    void OnClickHeart();
    void ClickVideoRevive();
    // Back from the not-enough-gems popup: the count-down goes on 3 s later.
    void backFromStore();
    void refreshTop();
    void setup();
    // Hold and release the count-down.
    void PauseIt();
    void ResumeIt();

    // Back at full hit points.
    static void ReviveInternal(bool isTriggerBySkill);
    // Back with `hp` hit points.
    static void ReviveInternal(int hp, bool isTriggerBySkill);
    // At the set-up of each battle map: 0, or -1 with the rune that grants a second revive.
    static void ResetCountDead();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The base's closing clip, the revive and the ring stopped; once per popup.
    void ReviveAndClose();
    // A revive or the count-down's end already closes the popup: nothing more may happen.
    bool closing_ = false;
};
