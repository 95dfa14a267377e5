/*
 * Runs a video offer from its draw to its close. OpenHeld holds the battle, draws the offer and
 * shows it; PressAds asks for the video, whose success leads to getThPower, which grants the offer
 * and calls the derived class's Exit. CloseHeld is the matching close for popups that hold the
 * battle under a flag. The closing_ flag joins these paths: once it is set, neither a press nor a
 * late video grants anything.
 */
#include "screens/battle_ui/HealerAdPopup.h"

#include <cmath>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/rules/BattleRulesView.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "data/types/MainSkillType.h"
#include "data/types/RuneAffectType.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

// "Watch a video"
constexpr int kVideoText = 3315;

template <class Label>
Label* AddLabel(eng::RectTransform* rect, float fontSize) {
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    // Labels let presses through, so they never block what lies beneath them.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void HealerAdPopup::dataSetup() { type = Draw(); }

// A roll of 29 gives the heal, a roll of 30 the attack boost.
HealerAdPopup::OldManRewardType HealerAdPopup::Draw() const {
    return HalvoUtils::Throw100D() < kHealthBelow ? OldManRewardType::Health : OldManRewardType::Attack;
}

int HealerAdPopup::AttackSkill() const { return static_cast<int>(MainSkillType::ATK_UP_BIG); }

// Goes through the virtual AttackSkill, as getThPower does, so a derived class that overrides it
// changes the shown and the granted skill together.
int HealerAdPopup::OfferedSkill() const {
    return type == OldManRewardType::Health ? static_cast<int>(MainSkillType::Heal) : AttackSkill();
}

void HealerAdPopup::uiSetup() {
    const int skill = OfferedSkill();
    if (PowerIcon) PowerIcon->SetSprite(InterfaceManager::GetSkillSprite(skill));
    if (PowerName) PowerName->SetText(GetTextUtils::GetSkillName(skill));
    if (PowerDesc) PowerDesc->SetText(GetTextUtils::GetSkillDesc(skill));
}

void HealerAdPopup::opening() {
    if (OpenAni) OpenAni->Play();
}

void HealerAdPopup::PressAds() {
    if (closing_) return;
    // The video outlives this call and the popup may be destroyed meanwhile, so the callback holds
    // a handle it can test instead of a bare this.
    eng::Handle<HealerAdPopup> self = this;
    // a failed video, or none ready, leaves the popup as it is: the player may try again or leave
    OneAdsManager::PlayRewardVideo(
        [self] {
            // A player who left while the video was pending gets no reward.
            if (self && !self->closing_) self->getThPower();
        },
        [] {}, AdKind());
}

void HealerAdPopup::PressExit() { Exit(); }

int HealerAdPopup::HealAmount(float maxHp) {
    // For 205 maximum hit points the half is 102.5, which rounds to the even 102; a rune value of
    // 0.25 makes it 127.5, and the cast cuts that to 127.
    const float half = std::nearbyint(maxHp * kHealShare);
    return static_cast<int>(half * (1.0f + BattleRulesView::RuneValue(RuneAffectType::Heal)));
}

void HealerAdPopup::getThPower() {
    if (closing_) return;
    // The grant comes before Exit, since closing may let the battle go on. With no hero the heal
    // is dropped with a warning and the popup still closes.
    if (type == OldManRewardType::Health) {
        DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
        if (hero)
            hero->RegenHp(static_cast<float>(HealAmount(hero->MaxHp())), true);
        else
            eng::Log::Warning("the video's heal found no hero to heal");
    } else {
        BattleSkillManager::AddSkill(AttackSkill());
    }
    Exit();
}

// The order matters: dataSetup must set the type before uiSetup reads it for the icon and labels.
void HealerAdPopup::OpenHeld(bool& showing, std::function<void()> follow) {
    encounter_popup::Open(showing);
    followUp = std::move(follow);
    dataSetup();
    uiSetup();
    opening();
}

void HealerAdPopup::CloseHeld(bool& showing, float destroyDelay) {
    if (!BeginClosing()) return;
    // Must be cleared before ResumeIfLast below, or this popup would count as still holding the
    // battle.
    showing = false;
    if (OpenAni) OpenAni->Play(kCloseClip);
    // The action is moved out and the member emptied before the call, so nothing the action does
    // can run it a second time through followUp.
    if (auto action = std::move(followUp)) {
        followUp = nullptr;
        action();
    }
    // Comes after the follow-up: if that opened another popup, its flag is already up and the
    // battle stays held with no gap between the two.
    encounter_popup::ResumeIfLast();
    eng::Object::Destroy(gameObject(), destroyDelay);
    QV_SoundUtils::PlayCloseMenu();
}

// Nothing sets closing_ back to false, so a popup instance can be closed once and is not reused.
bool HealerAdPopup::BeginClosing() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

void HealerAdPopup::BuildLook(eng::GameObject& root, HealerAdPopup& popup, eng::Color boxColor, bool withDescription) {
    popup_layout::MakeCanvas(root, kSortingOrder);
    auto* anim = root.AddComponent<eng::Animation>();
    // The clip starts only when opening() plays it, after the offer has been filled in.
    anim->set_playAutomatically(false);
    auto open = eng::AnimationClipData::Make(kOpenClip, 0.25f);
    anim->AddClip(open);
    anim->AddClip(eng::AnimationClipData::Make(kCloseClip, 0.25f));
    // The default clip is what the Play() without a name in opening() starts; the closing clip is
    // played by name.
    anim->set_clip(open);
    popup.OpenAni = anim;
    eng::Transform* top = root.transform();
    // the shade takes the presses that miss the box, so the battle below stays still
    popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.6f));
    // 560 x 520 layout units: inside the 1280 x 720 landscape layout and the upright one
    eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {560, 520});
    popup_layout::AddImage(box, boxColor);
    popup.PowerIcon = popup_layout::AddImage(popup_layout::Place("PowerIcon", box, {0.5f, 0.5f}, {0, 120}, {160, 160}),
                                             eng::Color::white());
    popup.PowerName = AddLabel<FontPro>(popup_layout::Place("PowerName", box, {0.5f, 0.5f}, {0, 5}, {500, 50}), 34);
    // Without a description PowerDesc stays unset, and uiSetup skips it.
    if (withDescription)
        popup.PowerDesc =
            AddLabel<FontUI>(popup_layout::Place("PowerDesc", box, {0.5f, 0.5f}, {0, -60}, {500, 70}), 22);
    eng::Handle<HealerAdPopup> self = &popup;
    popup.AdsButton = popup_layout::AddButton(popup_layout::Place("AdsButton", box, {0.5f, 0.5f}, {0, -180}, {300, 90}),
                                              eng::Color(0.25f, 0.6f, 0.3f, 1),
                                              GameLanguageManager::GetStringById(kVideoText));
    popup.AdsButton->onClick.AddListener([self] {
        if (self) self->PressAds();
    });
    popup.ExitButton = popup_layout::AddButton(popup_layout::Place("ExitButton", box, {1, 1}, {-40, -40}, {64, 64}),
                                               eng::Color(0.6f, 0.2f, 0.2f, 1), "X");
    popup.ExitButton->onClick.AddListener([self] {
        if (self) self->PressExit();
    });
}
