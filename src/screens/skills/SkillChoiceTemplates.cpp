/*
 * Builds the skill choice screens and skill popups in code: each builder takes a root object, adds
 * a canvas, a popup component and the widgets, and stores the widgets in the component's fields.
 * Register ties each builder to a template path, so the builders are reached through the resource
 * system. The two info popups share one card layout, while the choice screens lay out their own
 * columns or grid. Click handlers are attached here for the info popups and the nine-skill grid;
 * the three-skill screen only has its buttons created and handed over.
 */
#include "screens/skills/SkillChoiceTemplates.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/ui/Ui.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "screens/skills/QV_PopupSkillAcquire.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "battle/skills/QV_Random9Skill.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace skill_popup_templates {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
namespace pl = popup_layout;

// Shared by both choice screens; the info popups take their order from QV_PopBase::kWrapTo
// instead.
constexpr int kChoiceSortingOrder = 900;

std::shared_ptr<eng::AnimationClipData> Clip(const std::string& name, float length) {
    return eng::AnimationClipData::Make(name, length);
}

void BuildThreeSkillChoice(GameObject& root) {
    pl::MakeCanvas(root, kChoiceSortingOrder);
    auto* popup = root.AddComponent<QV_RandomGameSkill>();
    eng::Transform* top = root.transform();
    eng::Image* blue = pl::AddImage(pl::Stretch("blueBG", top), Color(0.06f, 0.14f, 0.32f, 0.88f));
    eng::Image* purple = pl::AddImage(pl::Stretch("purpleBG", top), Color(0.25f, 0.08f, 0.32f, 0.88f));
    popup->blueBG = blue->gameObject();
    popup->purpleBG = purple->gameObject();

    eng::RectTransform* panel = pl::Stretch("Panel", top);
    auto* ani = panel->gameObject()->AddComponent<eng::Animation>();
    ani->set_clip(Clip("SelectAbility_On", 0.3f));
    // Clip names count from 1, giving SelectAbility_Off_1 to SelectAbility_Off_3, while the
    // columns below are indexed from 0.
    for (int i = 1; i <= 3; ++i) ani->AddClip(Clip(eng::Format("SelectAbility_Off_{0}", i), 0.3f));
    popup->TheAni = ani;

    for (int c = 0; c < 3; ++c) {
        // The middle column is the origin: c = 0, 1, 2 gives x = -340, 0, 340. With columns 300
        // wide this leaves a gap of 40.
        eng::RectTransform* column =
            pl::Place(QV_RandomGameSkill::kChoiceButtonNames[c], panel, {0.5f, 0.5f}, {(c - 1) * 340.0f, 30}, {300, 440});
        popup->choiceButtons[c] = pl::AddButton(column, Color(0.93f, 0.89f, 0.78f));
        // This is a reference into the popup, so the pushes below fill its own list. The order
        // matters: index 0 is the large icon and index k is Reel_k.
        std::vector<eng::Handle<eng::Image>>& images = popup->ColumnImages(c);
        eng::Image* icon = pl::AddImage(pl::Place("Icon", column, {0.5f, 0.5f}, {0, 120}, {140, 140}), Color::white());
        // Pictures on the column ignore raycasts, so a tap on them is left to the column's button.
        icon->SetRaycastTarget(false);
        images.push_back(icon);
        for (int k = 1; k <= QV_RandomGameSkill::kReelLength; ++k) {
            // The 3.5 centres a row of six: k = 1 gives x = -105 and k = 6 gives x = 105. A
            // different kReelLength needs a different middle value to stay centred.
            eng::Image* reel = pl::AddImage(
                pl::Place(eng::Format("Reel_{0}", k), column, {0.5f, 0.5f}, {(k - 3.5f) * 42.0f, -192}, {36, 36}),
                Color(1, 1, 1, 0.6f));
            reel->SetRaycastTarget(false);
            images.push_back(reel);
        }
        eng::Text* name = pl::AddText(pl::Place("SkillName", column, {0.5f, 0.5f}, {0, 20}, {280, 50}), 28,
                                      eng::TextAnchor::MiddleCenter, Color(0.15f, 0.1f, 0.05f));
        eng::Text* desc = pl::AddText(pl::Place("SkillDesc", column, {0.5f, 0.5f}, {0, -90}, {270, 150}), 20,
                                      eng::TextAnchor::UpperCenter, Color(0.25f, 0.2f, 0.15f));
        popup->SkillName[c] = name;
        popup->SkillDesc[c] = desc;
        eng::Image* mark = pl::AddImage(pl::Place("SkillRecommend", column, {0.5f, 0.5f}, {120, 195}, {40, 40}),
                                        Color(1.0f, 0.8f, 0.1f));
        // The mark starts hidden, and the popup keeps its object so it can be switched on for a
        // column later.
        mark->SetRaycastTarget(false);
        mark->gameObject()->SetActive(false);
        popup->SkillRecommend[c] = mark->gameObject();
    }
    eng::RectTransform* reroll =
        pl::Place(QV_RandomGameSkill::kRerollButtonName, panel, {0.5f, 0.0f}, {0, 60}, {260, 70});
    pl::AddButton(reroll, Color(0.55f, 0.3f, 0.85f));
    popup->rerollButton = reroll->gameObject();
}

// The dimmed screen, a card in the middle with the icon, name and description, and a close button.
struct InfoCard {
    // The pointers are borrowed: the objects belong to the root's hierarchy, and the builders use
    // this struct only while wiring a popup.
    eng::RectTransform* card;
    eng::Image* icon;
    eng::Text* name;
    eng::Text* desc;
    eng::Button* dim;
    eng::Button* close;
};

// Needs the popup component to exist already, because the animation is stored in its base class.
// It fills no other popup field; the caller copies the returned widgets into its own fields and
// adds the click listeners.
InfoCard BuildInfoCard(GameObject& root, QV_PopBase& popup) {
    pl::MakeCanvas(root, QV_PopBase::kWrapTo);
    auto* anim = root.AddComponent<eng::Animation>();
    anim->set_clip(Clip("QV_PopInformation", 0.25f));
    anim->AddClip(QV_PopBase::MakeOutClip());
    anim->AddClip(Clip("PopupItem_Off", 0.12f));
    popup.animations = anim;
    InfoCard out{};
    // Created before the card, so it comes first among the root's children and the card lies over
    // it.
    out.dim = pl::AddButton(pl::Stretch("DimBackground", root.transform()), Color(0, 0, 0, 0.6f));
    out.card = pl::Place("Card", root.transform(), {0.5f, 0.5f}, {0, 0}, {520, 360});
    pl::AddImage(out.card, Color(0.93f, 0.89f, 0.78f));
    out.icon = pl::AddImage(pl::Place("Icon", out.card, {0.5f, 0.5f}, {-170, 90}, {120, 120}), Color::white());
    out.name = pl::AddText(pl::Place("Name", out.card, {0.5f, 0.5f}, {60, 90}, {320, 60}), 30,
                           eng::TextAnchor::MiddleLeft, Color(0.15f, 0.1f, 0.05f));
    out.desc = pl::AddText(pl::Place("Desc", out.card, {0.5f, 0.5f}, {0, -60}, {460, 180}), 22,
                           eng::TextAnchor::UpperLeft, Color(0.25f, 0.2f, 0.15f));
    // Anchored to the card's top right corner and moved 30 inward on both axes, so it stays in
    // that corner if the card is resized.
    out.close = pl::AddButton(pl::Place("CloseButton", out.card, {1, 1}, {-30, -30}, {48, 48}), Color(0.8f, 0.2f, 0.2f));
    return out;
}

void BuildSkillInfo(GameObject& root) {
    auto* popup = root.AddComponent<QV_PopupSkillInfo>();
    InfoCard card = BuildInfoCard(root, *popup);
    popup->skillImage = card.icon;
    popup->skillName = card.name;
    popup->skillDesc = card.desc;
    // The listeners hold a handle and test it, so a click that arrives once the popup is gone does
    // nothing.
    eng::Handle<QV_PopupSkillInfo> self = popup;
    card.close->onClick.AddListener([self] { if (self) self->PressExit(); });
    // The two ways out differ here: the close button calls PressExit, the dimmed background
    // PressSuperCancel.
    card.dim->onClick.AddListener([self] { if (self) self->PressSuperCancel(); });
}

void BuildSkillAcquire(GameObject& root) {
    auto* popup = root.AddComponent<QV_PopupSkillAcquire>();
    InfoCard card = BuildInfoCard(root, *popup);
    // The list is filled in order from 1, so index 0 holds SkillTree_1 and index 8 holds
    // SkillTree_9.
    for (int t = 1; t <= 9; ++t) popup->skillSprites.push_back(eng::Format("Sprites/Skill_Icon/SkillTree_{0}", t));
    popup->skillIcon = card.icon;
    popup->skillName = card.name;
    popup->desc = card.desc;
    eng::Handle<QV_PopupSkillAcquire> self = popup;
    // One handler serves both the button and the background, so this popup leaves the same way
    // from either.
    auto close = [self] { if (self) self->Exit(); };
    card.close->onClick.AddListener(close);
    card.dim->onClick.AddListener(close);
}

void BuildNineSkillChoice(GameObject& root) {
    pl::MakeCanvas(root, kChoiceSortingOrder);
    auto* popup = root.AddComponent<QV_Random9Skill_Select3>();
    auto* anim = root.AddComponent<eng::Animation>();
    anim->set_clip(Clip("PopupItem_On", 0.2f));
    anim->AddClip(Clip(QV_Random9Skill_Select3::kCloseClip, 0.2f));
    popup->animations = anim;
    pl::AddImage(pl::Stretch("Background", root.transform()), Color(0.06f, 0.14f, 0.32f, 0.88f));
    for (int i = 0; i < 9; ++i) {
        // Integer division and remainder turn i into a 3 by 3 grid filled row by row from the top
        // left. For i = 0 the cell is at (-200, 200); for i = 5, 5 % 3 - 1 = 1 and 1 - 5 / 3 = 0
        // give (200, 0).
        const float x = static_cast<float>(i % 3 - 1) * 200.0f;
        const float y = static_cast<float>(1 - i / 3) * 200.0f;
        eng::RectTransform* cell = pl::Place(eng::Format("SkillIcon_{0}", i + 1), root.transform(), {0.5f, 0.5f}, {x, y},
                                             {170, 170});
        eng::Button* button = pl::AddButton(cell, Color(0.93f, 0.89f, 0.78f));
        auto* icon = cell->gameObject()->AddComponent<QV_Random9Skill_Select3_SkillIcon>();
        // At 180 the highlight is larger than the 170 cell and shows 5 beyond each edge. It starts
        // inactive.
        eng::Image* shiny = pl::AddImage(pl::Place("Shiny", cell, {0.5f, 0.5f}, {0, 0}, {180, 180}), Color(1, 0.85f, 0.2f, 0.5f));
        shiny->SetRaycastTarget(false);
        shiny->gameObject()->SetActive(false);
        eng::Image* picture = pl::AddImage(pl::Place("Icon", cell, {0.5f, 0.5f}, {0, 20}, {100, 100}), Color::white());
        picture->SetRaycastTarget(false);
        icon->Shiny = shiny->gameObject();
        icon->skillSprite = picture;
        icon->SkillName = pl::AddText(pl::Place("SkillName", cell, {0.5f, 0.5f}, {0, -60}, {160, 36}), 18,
                                      eng::TextAnchor::MiddleCenter, Color(0.15f, 0.1f, 0.05f));
        eng::Handle<QV_Random9Skill_Select3_SkillIcon> self = icon;
        button->onClick.AddListener([self] { if (self) self->OnClickMe(); });
        // Pushed in grid order, so skillsIcon[i] is the cell named SkillIcon_ followed by i + 1.
        popup->skillsIcon.push_back(icon);
    }
}

}  // namespace

// Each path is tested by itself, so one that is already taken keeps what it has and the others are
// still registered.
void Register() {
    if (!eng::Resources::Exists(QV_Random9Skill_Select3::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_Random9Skill_Select3::kTemplatePath, BuildNineSkillChoice);
    if (!eng::Resources::Exists(QV_PopupSkillInfo::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_PopupSkillInfo::kTemplatePath, BuildSkillInfo);
    if (!eng::Resources::Exists(QV_PopupSkillAcquire::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_PopupSkillAcquire::kTemplatePath, BuildSkillAcquire);
    if (!eng::Resources::Exists(QV_RandomGameSkill::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_RandomGameSkill::kTemplatePath, BuildThreeSkillChoice);
}

}  // namespace skill_popup_templates
