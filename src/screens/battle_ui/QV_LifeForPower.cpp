/*
 * Builds and runs the trader's offer, a battle skill paid for with maximum hit points or with a
 * video. Setup draws the skill, fills both cards and plays the opening clip. Accept then pays and
 * takes the skill through getThPower, the video goes to getThPower without paying, and reject
 * takes nothing. All three end in Exit, which sets closed_ so that later presses and late video
 * rewards are ignored.
 */
#include "screens/battle_ui/QV_LifeForPower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SkillDataFilter.h"
#include "data/profile/HalvoUtils.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Above the battle interface and below the pause menu; the notices open above it.
constexpr int kSortingOrder = 940;
constexpr float kOpenSeconds = 0.25f;
// Shorter than kDestroyDelay: the closing clip needs 0.2 of the 0.5 seconds that Exit leaves
// before the popup is destroyed.
constexpr float kCloseSeconds = 0.2f;
// Texts: "Watch a video", "Close".
constexpr int kVideoText = 3315;
constexpr int kCloseText = 3395;

template <class Label>
Label* MakeLabel(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize) {
    eng::GameObject* go = popup_layout::Place(name, parent, {0.5f, 0.5f}, offset, size)->gameObject();
    auto* label = go->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetColor(eng::Color::white());
    label->SetRaycastTarget(false);
    return label;
}

// A card: its picture at the top, the name under it and a wrapped line below.
eng::RectTransform* Card(eng::Transform* parent, const char* name, float x, eng::Color color) {
    eng::RectTransform* card = popup_layout::Place(name, parent, {0.5f, 0.5f}, {x, 50}, {290, 320});
    popup_layout::AddImage(card, color)->SetRaycastTarget(false);
    return card;
}

// The picture spans 35 to 145 above the card's centre, within the card's half height of 160. The
// name takes -24 to 24 and the description -150 to -40, so a change to one of these sizes has to
// leave room for the others.
eng::Image* CardIcon(eng::Transform* card, const char* name) {
    eng::Image* icon = popup_layout::AddImage(popup_layout::Place(name, card, {0.5f, 0.5f}, {0, 90}, {110, 110}),
                                              eng::Color::white());
    icon->SetRaycastTarget(false);
    return icon;
}

// Null outside a battle or while the battle has no player, so the caller has to test it.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

}  // namespace

// Coloured quads and the default font until the trader has its art: a box of 650 x 560 layout
// units in the middle, which fits the 1280 x 720 landscape layout and the 720 x 1280 portrait one.
void QV_LifeForPower::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* trader = root.AddComponent<QV_LifeForPower>();
        auto* anim = root.AddComponent<eng::Animation>();
        // The opening clip is started by opening(), after uiSetup has filled the cards.
        anim->set_playAutomatically(false);
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, kOpenSeconds));
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        trader->OpenAni = anim;
        eng::Transform* top = root.transform();

        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {650, 560});
        popup_layout::AddImage(box, eng::Color(0.22f, 0.06f, 0.08f, 0.97f));

        eng::RectTransform* price = Card(box, "PriceCard", -160, eng::Color(0.4f, 0.1f, 0.12f, 1));
        trader->LoseHP_Icon = CardIcon(price, "LoseHP_Icon");
        // The price is hit points on every offer, so its picture is set once here; Skill_Icon
        // waits for uiSetup, when the skill is known.
        trader->LoseHP_Icon->SetSprite(QV_StaticImage::instance()->Health());
        trader->LoseHP_Name = MakeLabel<FontPro>(price, "LoseHP_Name", {0, 0}, {270, 48}, 28);
        trader->LoseHP_Desc = MakeLabel<FontUI>(price, "LoseHP_Desc", {0, -95}, {270, 110}, 22);

        eng::RectTransform* offer = Card(box, "SkillCard", 160, eng::Color(0.3f, 0.12f, 0.4f, 1));
        trader->Skill_Icon = CardIcon(offer, "Skill_Icon");
        trader->Skill_Name = MakeLabel<FontPro>(offer, "Skill_Name", {0, 0}, {270, 48}, 28);
        trader->Skill_Desc = MakeLabel<FontUI>(offer, "Skill_Desc", {0, -95}, {270, 110}, 22);

        eng::Handle<QV_LifeForPower> self = trader;
        auto button = [&](const char* name, float x, eng::Color color, const std::string& caption) {
            eng::Button* b = popup_layout::AddButton(popup_layout::Place(name, box, {0.5f, 0.5f}, {x, -200}, {190, 80}),
                                                     color, caption);
            return b;
        };
        // Button captions are read while the template is built, unlike the card texts, which
        // uiSetup reads at each opening.
        trader->acceptButton = button("AcceptButton", -210, eng::Color(0.7f, 0.15f, 0.15f, 1), GameLanguageManager::GetStringById(241036));
        trader->acceptButton->onClick.AddListener([self] {
            if (self) self->PressAccept();
        });
        trader->videoButton =
            button("VideoButton", 0, eng::Color(0.8f, 0.5f, 0.1f, 1), GameLanguageManager::GetStringById(kVideoText));
        trader->videoButton->onClick.AddListener([self] {
            if (self) self->PressSeeAdv();
        });
        trader->rejectButton =
            button("RejectButton", 210, eng::Color(0.35f, 0.35f, 0.45f, 1), GameLanguageManager::GetStringById(kCloseText));
        trader->rejectButton->onClick.AddListener([self] {
            if (self) self->PressReject();
        });
    });
}

QV_LifeForPower* QV_LifeForPower::instance() { return on_demand::Instance<QV_LifeForPower>(); }

QV_LifeForPower* QV_LifeForPower::Current() { return on_demand::Live<QV_LifeForPower>(); }

// Exit clears the flag as well; this covers a popup destroyed without passing through Exit.
void QV_LifeForPower::OnDestroy() {
    on_demand::Forget(this);
    showing = false;
}

// A recorded maximum of 512 gives 102.4 and costs 102; 513 gives 102.6 and costs 103. The card's
// text and the payment both call this, so they agree.
int QV_LifeForPower::Cost() {
    // halves to even, as the game's other roundings of hit points
    return static_cast<int>(std::nearbyint(BattleSkillManager::staticMaxHp * kCostShare));
}

// The skill has to be drawn before uiSetup, which shows its picture, name and description.
void QV_LifeForPower::Setup(std::function<void()> followUpAction) {
    encounter_popup::Open(showing);
    followUp = std::move(followUpAction);
    dataSetup();
    uiSetup();
    opening();
}

// The id kept here is both the one shown and the one given, so a new draw needs uiSetup after it
// or the card would show another skill.
void QV_LifeForPower::dataSetup() { skillId = QV_SkillDataFilter::GetHPForSkill(); }

void QV_LifeForPower::uiSetup() {
    if (LoseHP_Name) LoseHP_Name->SetText(GameLanguageManager::GetStringById(kPriceNameText));
    if (LoseHP_Desc) {
        std::string line = GameLanguageManager::GetStringById(kPriceDescText);
        const std::string cost = std::to_string(Cost());
        static constexpr std::string_view kValue = "<VALUE>";
        // The search resumes behind the inserted number: with a cost of 120, "Lose <VALUE> HP"
        // becomes "Lose 120 HP" and the next search starts at index 8.
        for (size_t at = line.find(kValue); at != std::string::npos; at = line.find(kValue, at + cost.size()))
            line.replace(at, kValue.size(), cost);
        LoseHP_Desc->SetText(line);
    }
    if (Skill_Icon) Skill_Icon->SetSprite(QV_StaticImage::instance()->GetSkillSprite(skillId));
    if (Skill_Name) Skill_Name->SetText(GetTextUtils::GetSkillName(skillId));
    if (Skill_Desc) Skill_Desc->SetText(GetTextUtils::GetSkillDesc(skillId));
}

void QV_LifeForPower::opening() {
    if (OpenAni) OpenAni->Play(kOpenClip);
}

void QV_LifeForPower::PressAccept() {
    // Tested before paying: getThPower has its own test, but by then a second press would already
    // have cost hit points again.
    if (closed_) return;
    consumeHP();
    getThPower();
    QV_SoundUtils::PlayClick();
}

// With a maximum of 600, 50 of it extra, a cost of 120 leaves 480: base 430, extra still 50. With
// a maximum of 300, 250 of it extra, a cost of 100 leaves 200; the base would be -50, so it
// becomes 0 and the extra drops to 200.
void QV_LifeForPower::PayMaxHp(DetectorHandler& hero, int cost) {
    const float newMax = std::max(hero.MaxHp() - static_cast<float>(cost), kLowestMaxHp);
    // the extra hit points gained in the run stay; the base takes what is left of the new
    // maximum, and only when the base is used up do the extra hit points shrink
    float base = newMax - static_cast<float>(hero.extraHp);
    // extraHp is a whole number, so it takes the whole part of the new maximum and the base keeps
    // any fraction: 200.5 splits into 200 and 0.5.
    if (base < 0.0f) {
        hero.extraHp = static_cast<int>(std::floor(newMax));
        base = newMax - static_cast<float>(hero.extraHp);
    }
    hero.SetMaxHp(base);
    // Runs after SetMaxHp so that it compares with the new maximum. At a new maximum of 480, 590
    // current hit points drop to 480, while 300 stay 300.
    hero.currentHp = std::min(hero.currentHp, hero.MaxHp());
    if (HpBarHandler* bar = hero.hpBar()) bar->RefreshHpBar(hero.currentHp / hero.MaxHp(), hero.currentHp);
}

void QV_LifeForPower::consumeHP() {
    const int cost = Cost();
    DetectorHandler* hero = Hero();
    // With no hero nothing is charged, and PressAccept still goes on to getThPower.
    if (!hero) {
        eng::Log::Warning("The trader found no hero to take hit points from");
        return;
    }
    PayMaxHp(*hero, cost);
    PSEffectManager& effects = PSEffectManager::Get();
    // Shows the full cost, for example "-120", even when kLowestMaxHp made the actual loss
    // smaller.
    effects.TextEffect(std::to_string(-cost), effects.BurningDamageColor,
                       hero->transform()->position() + eng::Vector3{0, kTextRise, 0}, 1.0f);
}

// Shared by the payment and the video. The skill is added before Exit, so the follow-up that Exit
// runs already finds it.
void QV_LifeForPower::getThPower() {
    if (closed_) return;
    BattleSkillManager::AddSkill(skillId);
    HalvoUtils::ShowGetSkillTop(skillId);
    Exit();
}

void QV_LifeForPower::PressSeeAdv() {
    if (closed_) return;
    // The reward can arrive after the popup has gone, so the callback holds a handle; if the popup
    // is merely closing, getThPower stops at closed_.
    eng::Handle<QV_LifeForPower> self = this;
    // a failed video, or none ready, leaves the offer open with its three buttons
    OneAdsManager::PlayRewardVideo(
        [self] {
            if (self) self->getThPower();
        },
        nullptr, QV_AdsType::FreeLifeForPower);
}

void QV_LifeForPower::PressReject() {
    if (closed_) return;
    Exit();
    QV_SoundUtils::PlayClickAndCloseMenu();
}

// closed_ is set before the follow-up runs, so a call back into the popup from there does nothing.
// The battle is released after the follow-up, so a popup opened by it can still hold the battle.
void QV_LifeForPower::Exit() {
    if (closed_) return;
    closed_ = true;
    showing = false;
    if (followUp) {
        auto action = std::move(followUp);
        // A moved-from function has no defined content, so it is emptied explicitly.
        followUp = nullptr;
        action();
    }
    if (OpenAni) OpenAni->Play(kCloseClip);
    encounter_popup::ResumeIfLast();
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}
