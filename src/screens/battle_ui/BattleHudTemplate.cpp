/*
 * Builds the battle HUD's object tree in code and registers that builder as a template under a
 * resource path. Build works from the root down: the holder first, then the canvas group with its
 * fades, the display, the meters, the controls and the modes' panels. As parts are made, their
 * pointers go to the holder, the display component or the InterfaceManager, which is how other
 * code reaches them. Buttons act through click listeners that hold their target by handle, so a
 * click after the target is gone does nothing.
 */
#include "screens/battle_ui/BattleHudTemplate.h"

#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/BossHpBarLayout.h"

#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "screens/battle_ui/BattleHudParts.h"
#include "screens/battle_ui/DontDestroyMessager.h"
#include "screens/battle_ui/MoveSkillButton.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace battle_hud {

namespace {

using popup_layout::Place;
using popup_layout::Stretch;

// Drawn over the battle and under the popups.
constexpr int kSortingOrder = 10;
// Margins of the emblem button's edge snapping, in canvas units.
constexpr float kEdgeSide = 90.0f;
constexpr float kEdgeDown = 90.0f;
constexpr float kEdgeTop = 240.0f;
constexpr float kSnap = 60.0f;

// A full radial fill shows the whole image, and lowering the fill amount later cuts it to a sector
// without changing the type.
eng::Image* Disc(eng::RectTransform* rect, eng::Color color) {
    eng::Image* image = popup_layout::AddImage(rect, color);
    image->SetType(eng::ImageType::Filled);
    image->SetFillMethod(eng::FillMethod::Radial360);
    image->SetFillAmount(1.0f);
    return image;
}

// The fades of the whole HUD, started by its clips and run by the fader.
void AddFades(eng::GameObject& group) {
    // The clips only send a message at time 0; the fader on the same object receives it and does
    // the actual alpha change. Clip and fader share kFadeSeconds, so the clip's length matches a
    // full fade from 0 to 1.
    auto* canvasGroup = group.AddComponent<eng::CanvasGroup>();
    auto* fader = group.AddComponent<HudGroupFader>();
    fader->group = canvasGroup;
    fader->seconds = kFadeSeconds;
    auto* animation = group.AddComponent<eng::Animation>();
    // Both clips wait to be played by name; one that started by itself would send its fade message
    // unasked.
    animation->set_playAutomatically(false);
    auto fadeOut = eng::AnimationClipData::Make(kFadeOutClip, kFadeSeconds);
    fadeOut->AddEvent(0.0f, "FadeOut");
    animation->AddClip(fadeOut);
    auto fadeIn = eng::AnimationClipData::Make(kFadeInClip, kFadeSeconds);
    fadeIn->AddEvent(0.0f, "FadeIn");
    animation->AddClip(fadeIn);
}

// The stick appears where the thumb lands on the left of the screen and goes with the thumb.
void BuildJoystick(eng::Transform* parent) {
    eng::RectTransform* area = Stretch(kJoystick, parent);
    // The left half and the lower 70 percent of the parent: on a 1280 x 720 canvas, a touch area
    // of 640 x 504 units from the bottom left corner.
    area->SetAnchors({0, 0}, {0.5f, 0.7f});
    // Fully clear, but it gives the area a graphic for the pointer to hit. The ring and the knob
    // are taken out of raycasts below, so touches land on the area that carries the stick.
    popup_layout::AddImage(area, eng::Color(0, 0, 0, 0));
    eng::RectTransform* ring = Place("Background", area, {0.5f, 0.35f}, {0, 0}, {220, 220});
    Disc(ring, eng::Color(1, 1, 1, 0.25f))->SetRaycastTarget(false);
    eng::RectTransform* knob = Place("Handle", ring, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Disc(knob, eng::Color(1, 1, 1, 0.6f))->SetRaycastTarget(false);
    auto* stick = area->gameObject()->AddComponent<eng::Joystick>();
    stick->type = eng::JoystickType::Dynamic;
    stick->hideWhenIdle = true;
    stick->SetBackground(ring);
    stick->SetHandle(knob);
    area->gameObject()->AddComponent<HudJoystickBinder>()->stick = stick;
}

QV_SpecialMagicSkill* BuildEmblemButton(eng::Transform* parent, eng::Canvas* canvas) {
    QV_SpecialMagicSkill* emblem = QV_SpecialMagicSkill::Build(parent);
    eng::GameObject* root = emblem->gameObject();
    auto* tap = root->AddComponent<eng::Button>();
    eng::Handle<QV_SpecialMagicSkill> held = emblem;
    tap->onClick.AddListener([held] {
        if (!held) return;
        held->ClickMagicSkill();
        held->OnUseSkill();
    });
    MoveSkillButton* drag = root->GetComponent<MoveSkillButton>();
    // Reuses the drag component if the emblem already has one, since a second would handle the
    // same drags twice.
    if (!drag) drag = root->AddComponent<MoveSkillButton>();
    drag->refCanvas = canvas;
    drag->edgeLeftRatio = kEdgeSide;
    drag->edgeRightRatio = kEdgeSide;
    drag->edgeDownRatio = kEdgeDown;
    drag->edgeTopRatio = kEdgeTop;
    drag->snapRatio = kSnap;
    // the arrow sits beside the button and turns to the edge it sticks to
    eng::RectTransform* pivot = Place("SnapArrow", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The pivot has no size and sits on the button's centre, with the arrow 95 units to its right.
    // Turning the pivot therefore swings the arrow round the button: a quarter turn anticlockwise
    // moves it from (95, 0) to (0, 95).
    eng::RectTransform* arrow = Place("Arrow", pivot, {0.5f, 0.5f}, {95, 0}, {30, 30});
    popup_layout::AddImage(arrow, eng::Color(1, 1, 1, 0.7f))->SetRaycastTarget(false);
    drag->snapObject = pivot->gameObject();
    emblem->msButton = drag;
    return emblem;
}

QV_JumpAttackEnableButton* BuildJumpAttackButton(eng::Transform* parent) {
    // Measured from the bottom right corner: on a 1280 x 720 canvas the centre is at (950, 150),
    // and the button covers 895 to 1005 across and 95 to 205 up.
    eng::RectTransform* rect = Place(kJumpAttackButton, parent, {1, 0}, {-330, 150}, {110, 110});
    Disc(rect, eng::Color(0.15f, 0.15f, 0.2f, 0.6f));
    auto* jump = rect->gameObject()->AddComponent<QV_JumpAttackEnableButton>();
    eng::RectTransform* white = Place("whiteIcon", rect, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // Neither icon takes raycasts, so the press reaches the disc behind them, whose object holds
    // the button.
    Disc(white, eng::Color(1, 1, 1, 1))->SetRaycastTarget(false);
    eng::RectTransform* black = Place("blackIcon", rect, {0.5f, 0.5f}, {0, 0}, {80, 80});
    Disc(black, eng::Color(0.25f, 0.25f, 0.25f, 1))->SetRaycastTarget(false);
    jump->whiteIcon = white->gameObject();
    jump->blackIcon = black->gameObject();
    // The two icons lie on the same spot; hiding the white one makes the black one the starting
    // look.
    white->gameObject()->SetActive(false);
    auto* button = rect->gameObject()->AddComponent<eng::Button>();
    eng::Handle<QV_JumpAttackEnableButton> held = jump;
    button->onClick.AddListener([held] {
        if (held) held->OnClickButton();
    });
    return jump;
}

// Makes a placed object carrying just the mode's component and returns it as a handle, so the
// holder does not keep a bare pointer to a panel that may be destroyed.
template <class Panel>
eng::Handle<Panel> ModePanel(const char* name, eng::Transform* parent, eng::Vector2 anchor, eng::Vector2 offset,
                             eng::Vector2 size) {
    return Place(name, parent, anchor, offset, size)->gameObject()->template AddComponent<Panel>();
}

}  // namespace

void Build(eng::GameObject& root) {
    // Full anchors with no size delta keep the root exactly as large as its parent, which the
    // stretched children below rely on.
    auto* rootRect = root.UseTransform<eng::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    auto* holder = root.AddComponent<DontDestroyMessager>();

    eng::RectTransform* groupRect = Stretch(kGroup, root.transform());
    eng::GameObject& group = *groupRect->gameObject();
    eng::Canvas* canvas = popup_layout::MakeCanvas(group, kSortingOrder);
    AddFades(group);
    holder->battleUI_Group = &group;

    eng::RectTransform* display = Stretch(kDisplay, groupRect);
    auto* displayHandle = display->gameObject()->AddComponent<QV_BattleUI_Display>();
    displayHandle->display = display->gameObject();
    // Separate from the canvas group that the fader drives. The fader pulls its own group's alpha
    // back to its target every frame, so an alpha set by the InterfaceManager on that one would
    // not last.
    auto* mainCanvas = display->gameObject()->AddComponent<eng::CanvasGroup>();

    // the top rows: coins left, pause right, then the battle level and the boss bar across
    eng::RectTransform* animated = Stretch(kAnimationObject, display);
    displayHandle->animationObject = animated->gameObject();
    // the meters and the boss bar hang from the top edge of places the size of the screen
    BuildCoinMeter(Stretch(kCoinMeter, animated));
    eng::RectTransform* pause = Place(kPauseButton, animated, {1, 1}, {-60, -50}, {80, 80});
    eng::Button* pauseButton = popup_layout::AddButton(pause, eng::Color(0.1f, 0.1f, 0.15f, 0.7f), "II");
    auto* pauseHandler = pause->gameObject()->AddComponent<QV_BattleUI>();
    eng::Handle<QV_BattleUI> pauseHeld = pauseHandler;
    pauseButton->onClick.AddListener([pauseHeld] {
        if (pauseHeld) pauseHeld->PressPause();
    });
    displayHandle->settingIcon = pause->gameObject()->AddComponent<eng::CanvasGroup>();
    BuildExpMeter(Stretch(kExpMeter, animated));
    BuildBossHpBar(Stretch(kBossHpBar, animated));

    // the controls, switched off between maps
    eng::RectTransform* base = Stretch(kBaseGroup, display);
    BuildJoystick(base);
    holder->specialMagicSkill = BuildEmblemButton(base, canvas);
    holder->jumpAttackButton = BuildJumpAttackButton(base);

    // the modes' panels, filled by their modes
    holder->mazeMiniMap = ModePanel<QV_MazeMiniMapManager>(kMazeMiniMap, display, {1, 1}, {-130, -260}, {220, 220});
    holder->towerBattleUI = ModePanel<QV_UnlimitedTowerBattleUI>(kTowerHud, display, {0, 0.5f}, {90, 0}, {160, 320});
    holder->fishGameBattleUI = ModePanel<QV_FishGameBattleUI>(kFishGameHud, display, {0.5f, 1}, {0, -250}, {400, 60});

    // Goes on the group, above both objects it is given, so switching off the controls does not
    // switch off the manager too.
    auto* ui = group.AddComponent<InterfaceManager>();
    ui->uiBaseGroup = base->gameObject();
    ui->uiMainCanvas = mainCanvas;
}

void RegisterTemplate() {
    // The path itself is the guard: a template already registered there is kept, and no separate
    // flag is needed.
    if (!eng::Resources::Exists(kTemplatePath)) eng::Resources::RegisterTemplate(kTemplatePath, Build);
}

}  // namespace battle_hud
