/*
 * Offers the player a choice of two cards, a heal or one drawn skill, and grants the one pressed.
 * Setup stores the follow-up action, draws the skill, fills both reels and plays the opening clip;
 * a press grants the skill and leads to Exit, which runs the follow-up and then lets the battle
 * resume if nothing else holds it. isConfirmed allows one grant per popup, and closed_ allows one
 * closing. The drawn skill is kept in skill_Id, so what the card shows is what the press grants.
 */
#include "screens/battle_ui/QV_HealOrPower.h"

#include "battle/effects/QV_SoundUtils.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SkillDataFilter.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/GetTextUtils.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Works for both text classes used on the cards, FontPro for names and FontUI for descriptions.
// Raycasts are switched off, so a press on the text reaches the card's button beneath it.
template <class Label>
Label* AddLabel(eng::RectTransform* rect, float fontSize) {
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// A card: the button it is, its reel (entry 0 drawn on top), its name and description.
eng::Button* AddCard(eng::RectTransform* box, const char* name, float x, eng::Color color,
                     std::vector<eng::Handle<eng::Image>>& reel, eng::Handle<FontPro>& title,
                     eng::Handle<FontUI>& desc) {
    eng::RectTransform* card = popup_layout::Place(name, box, {0.5f, 0.5f}, {x, -10}, {290, 460});
    eng::Button* button = popup_layout::AddButton(card, color);
    eng::RectTransform* window = popup_layout::Place("Reel", card, {0.5f, 0.5f}, {0, 110}, {170, 170});
    // The reel gets its full length first because the loop fills it from the back. Entries are
    // created from the highest index down to 0, so entry 0 becomes the last child and is drawn
    // over the rest: that is the one showing the real offer.
    reel.assign(QV_HealOrPower::kReelLength, nullptr);
    for (int i = QV_HealOrPower::kReelLength - 1; i >= 0; --i) {
        eng::RectTransform* entry = popup_layout::Place("Entry" + std::to_string(i), window, {0.5f, 0.5f}, {0, 0},
                                                        {160, 160});
        reel[static_cast<size_t>(i)] = popup_layout::AddImage(entry, eng::Color::white());
    }
    title = AddLabel<FontPro>(popup_layout::Place("Name", card, {0.5f, 0.5f}, {0, -20}, {270, 50}), 30);
    desc = AddLabel<FontUI>(popup_layout::Place("Desc", card, {0.5f, 0.5f}, {0, -120}, {260, 130}), 20);
    return button;
}

}  // namespace

void QV_HealOrPower::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->set_playAutomatically(false);
        auto open = eng::AnimationClipData::Make(kOpenClip, 0.25f);
        anim->AddClip(open);
        anim->set_clip(open);
        anim->AddClip(eng::AnimationClipData::Make(kHealClip, 0.4f));
        anim->AddClip(eng::AnimationClipData::Make(kSkillClip, 0.4f));
        anim->AddClip(eng::AnimationClipData::Make("PopupItem_Off", 0.25f));
        auto* popup = root.AddComponent<QV_HealOrPower>();
        popup->TheAni = anim;
        eng::Transform* top = root.transform();
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.6f));
        // 620 x 520 layout units: inside the 1280 x 720 landscape layout and the upright one
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {620, 520});
        popup_layout::AddImage(box, eng::Color(0.92f, 0.93f, 0.96f, 0.96f));
        // The cards are 290 wide and centred at -152 and 152, so they span -297 to -7 and 7 to
        // 297. That leaves a gap of 14 units between them and a margin of 13 inside the 620 unit
        // box.
        popup->HealButton = AddCard(box, "HealCard", -152, eng::Color(0.2f, 0.55f, 0.35f, 1), popup->HealList,
                                    popup->Heal_Name, popup->Heal_Desc);
        popup->SkillButton = AddCard(box, "SkillCard", 152, eng::Color(0.55f, 0.25f, 0.25f, 1), popup->SkillList,
                                     popup->Skill_Name, popup->Skill_Desc);
        eng::Handle<QV_HealOrPower> self = popup;
        popup->HealButton->onClick.AddListener([self] {
            if (self) self->PressHeal();
        });
        popup->SkillButton->onClick.AddListener([self] {
            if (self) self->PressSkill();
        });
    });
}

QV_HealOrPower* QV_HealOrPower::instance() { return on_demand::Instance<QV_HealOrPower>(); }

void QV_HealOrPower::Setup() {
    static const std::function<void()> kNothing = [] {};
    // Passes a callable that does nothing, so opening without a follow-up takes the same path as
    // opening with one.
    Setup(kNothing);
}

void QV_HealOrPower::Setup(std::function<void()> follow) {
    encounter_popup::Open(showing);
    followUp = std::move(follow);
    // The draw must come before makeFakeList, which reads skill_Id for the top picture, name and
    // description of the skill card.
    skill_Id = QV_SkillDataFilter::GetHealOrPower();
    makeFakeList();
    // Without a name, Play starts the player's default clip, which the template set to the opening
    // one.
    if (TheAni) TheAni->Play();
}

void QV_HealOrPower::makeFakeList() {
    const int heal = static_cast<int>(MainSkillType::Heal);
    // One filler serves both reels: the first entry gets the offer, and each later one gets its
    // own draw, so the rolling pictures can repeat one another or the offer. An empty image slot
    // is skipped.
    auto fill = [](std::vector<eng::Handle<eng::Image>>& reel, int offer) {
        for (size_t i = 0; i < reel.size(); ++i) {
            // the entries after the first only roll by: fresh draws, never granted
            const int shown = i == 0 ? offer : static_cast<int>(QV_SkillDataFilter::GetHealOrPower());
            if (reel[i]) reel[i]->SetSprite(InterfaceManager::GetSkillSprite(shown));
        }
    };
    fill(HealList, heal);
    if (Heal_Name) Heal_Name->SetText(GetTextUtils::GetSkillName(heal));
    if (Heal_Desc) Heal_Desc->SetText(GetTextUtils::GetSkillDesc(heal));
    fill(SkillList, static_cast<int>(skill_Id));
    if (Skill_Name) Skill_Name->SetText(GetTextUtils::GetSkillName(skill_Id));
    if (Skill_Desc) Skill_Desc->SetText(GetTextUtils::GetSkillDesc(skill_Id));
}

void QV_HealOrPower::PressHeal() {
    // The flag is shared with PressSkill, so pressing both cards in quick succession grants the
    // first alone.
    if (isConfirmed) return;
    isConfirmed = true;
    BattleSkillManager::AddSkill(static_cast<int>(MainSkillType::Heal));
    QV_SoundUtils::PlayClickAndCloseMenu();
    if (TheAni) TheAni->Play(kHealClip);
    Exit();
}

void QV_HealOrPower::PressSkill() {
    if (isConfirmed) return;
    isConfirmed = true;
    BattleSkillManager::AddSkill(static_cast<int>(skill_Id));
    // The skill card also announces what was gained at the top of the screen, which the heal card
    // does not do.
    HalvoUtils::ShowGetSkillTop(static_cast<int>(skill_Id));
    if (TheAni) TheAni->Play(kSkillClip);
    QV_SoundUtils::PlayClickAndCloseMenu();
    Exit();
}

void QV_HealOrPower::Exit() {
    if (closed_) return;
    closed_ = true;
    // The flag is cleared before the follow-up runs, so an action that opens this popup again is
    // not met by a stale value, nor is the new popup's flag overwritten afterwards. The action is
    // moved into a local first and so can run once at most; an empty one is skipped.
    showing = false;
    if (auto action = std::move(followUp)) {
        followUp = nullptr;
        action();
    }
    // Comes after the follow-up, so a popup opened by that action is already up when it is decided
    // whether the battle may resume.
    encounter_popup::ResumeIfLast();
    // The object outlives the closing by kDestroyDelay, because the clip started by the press
    // plays on it.
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}

void QV_HealOrPower::OnDestroy() {
    on_demand::Forget(this);
    // a copy that closed has cleared its flag already, which may now be a newer copy's
    if (!closed_) showing = false;
    // Drops a follow-up that was not run, along with whatever it captured; destroying the popup
    // without Exit does not run it.
    followUp = nullptr;
}
