// The pause menu's object template, built from plain parts (coloured quads, labels in the default
// font, buttons): a main page with the hero card and the skill grid on the left and the settings
// on the right, the camera page with its two sliders, and the confirmations of leaving and of
// replaying the stage. It is laid out on the 1280 x 720 design of the popups, whose canvas scales
// it to the window, so it fits a landscape and a portrait window alike.
#include <memory>
#include <string>

#include "data/profile/QV_PlayerPref.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Ui.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace pause_menu_template {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
namespace pl = popup_layout;

// Above the battle HUD and the skill choice, below the skill information it opens.
constexpr int kSortingOrder = 950;
// These two paths are the keys Register files the cell templates under and the keys BuildMenu
// loads them by, so both uses must keep the same constants.
constexpr const char* kSkillBoxPath = "QVProject/QV_PauseGame_SkillBox";
constexpr const char* kEmptyCellPath = "QVProject/QV_PauseGame_EmptyCell";
// Both cell templates and the grid take this size. With the grid's gaps of 8, five cells need 5 *
// 72 + 4 * 8 = 392, which fits the 400 wide holder; a larger cell would need a wider holder too.
constexpr Vector2 kCell{72, 72};

// The menu reads the current language's texts once, when it is built.
std::string Say(int id) { return GameLanguageManager::GetStringById(id); }

// kOn and kOff mark the state of a setting but also colour plain buttons (Continue is kOn; No and
// Close are kOff), so changing one changes those as well.
const Color kCard(0.93f, 0.89f, 0.78f);
const Color kInk(0.15f, 0.1f, 0.05f);
const Color kOn(0.3f, 0.75f, 0.35f);
const Color kOff(0.55f, 0.55f, 0.55f);

// Each name becomes a clip 0.2 long on one new Animation. The caller keeps the returned component,
// and a clip is found by its name, so the strings passed here must match the ones the menu plays.
eng::Animation* AddClips(GameObject& object, std::initializer_list<const char*> clips) {
    auto* anim = object.AddComponent<eng::Animation>();
    for (const char* clip : clips) anim->AddClip(eng::AnimationClipData::Make(clip, 0.2f));
    return anim;
}

// The offset is measured from the middle of the parent, with y growing upwards. A label takes no
// presses, so it can lie on top of a button without blocking it, as graphicsQuality does over the
// Graphics button.
eng::Text* Label(const std::string& name, eng::Transform* parent, Vector2 offset, Vector2 size, float fontSize,
                 const std::string& text = {}, eng::TextAnchor anchor = eng::TextAnchor::MiddleLeft) {
    eng::Text* label = pl::AddText(pl::Place(name, parent, {0.5f, 0.5f}, offset, size), fontSize, anchor, kInk);
    // Labels made without a text, such as the hero's name and numbers, stay unset here and are
    // filled through the menu's fields.
    if (!text.empty()) label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

template <class F>
eng::Button* Button(const std::string& name, eng::Transform* parent, Vector2 offset, Vector2 size, Color color,
                    const std::string& caption, eng::Handle<QV_PauseGame> menu, F press) {
    eng::Button* button = pl::AddButton(pl::Place(name, parent, {0.5f, 0.5f}, offset, size), color, caption);
    // The listener outlives this call, so it copies the handle and the press function instead of
    // referring to them. The handle is tested at the moment of the press, which turns a press
    // after the menu's end into nothing.
    button->onClick.AddListener([menu, press] {
        if (menu) press(*menu);
    });
    return button;
}

eng::RectTransform* RectOf(eng::Component* part) { return eng::RectTransform::Of(part->transform()); }

// One row of the settings: its name, then an on and an off button in the same place, one shown.
struct Pair {
    // Both buttons have the same size and place and come out of SwitchRow active, so whoever holds
    // the pair has to hide one of them.
    eng::RectTransform* on;
    eng::RectTransform* off;
};

// The handlers are crossed on purpose: the button that reads "on" gets pressOff. For the sound
// row, pressing Btn_Sound_On calls PressSound_TurnOff, and pressing Btn_Sound_Off calls
// PressSound_TurnOn. Callers pass the turn-on action first and leave the crossing to this
// function.
template <class FOn, class FOff>
Pair SwitchRow(const std::string& name, const std::string& caption, eng::Transform* page, float y,
               eng::Handle<QV_PauseGame> menu, FOn pressOn, FOff pressOff) {
    // The name covers x from -200 to 20 and the buttons 40 to 180, so they stay apart inside the
    // 520 wide settings panel, which reaches 260 to each side.
    Label(name + "Name", page, {-90, y}, {220, 44}, 24, caption);
    // the shown button says the state; pressing it changes to the other
    eng::Button* on = Button(name + "_On", page, {110, y}, {140, 44}, kOn, Say(241020), menu, pressOff);
    eng::Button* off = Button(name + "_Off", page, {110, y}, {140, 44}, kOff, Say(241021), menu, pressOn);
    return {RectOf(on), RectOf(off)};
}

// A pair of marks over one button that flips the setting.
template <class F>
std::pair<GameObject*, GameObject*> MarkRow(const std::string& name, const std::string& caption, eng::Transform* page,
                                            float y, eng::Handle<QV_PauseGame> menu, F press) {
    Label(name + "Name", page, {-90, y}, {220, 44}, 24, caption);
    // The button is almost transparent: it is there to be pressed, while the two marks on it carry
    // the look. The same function runs whichever mark is showing, so that function has to work out
    // the new state itself.
    eng::Button* button = Button(name, page, {110, y}, {140, 44}, Color(1, 1, 1, 0.01f), "", menu, press);
    eng::Image* on = pl::AddImage(pl::Place(name + "On", button->transform(), {0.5f, 0.5f}, {0, 0}, {140, 44}), kOn);
    eng::Image* off = pl::AddImage(pl::Place(name + "Off", button->transform(), {0.5f, 0.5f}, {0, 0}, {140, 44}), kOff);
    // With the marks taking no presses, a tap on either one reaches the button beneath.
    on->SetRaycastTarget(false);
    off->SetRaycastTarget(false);
    Label("Text", on->transform(), {0, 0}, {140, 44}, 22, Say(241020), eng::TextAnchor::MiddleCenter);
    Label("Text", off->transform(), {0, 0}, {140, 44}, 22, Say(241021), eng::TextAnchor::MiddleCenter);
    // The on mark comes first and the off mark second; callers copy them into their fields by that
    // order.
    return {on->gameObject(), off->gameObject()};
}

// The limits come from the preference's own range, so the slider cannot be dragged to a value
// outside it. It starts at the default value, not at the player's saved one, which the menu has to
// set.
eng::Slider* Slider(const std::string& name, eng::Transform* page, float y, QV_PlayerPType type) {
    eng::RectTransform* track = pl::Place(name, page, {0.5f, 0.5f}, {60, y}, {360, 28});
    const QV_PlayerPref::Range range = QV_PlayerPref::RangeOf(type);
    return pl::AddSlider(track, range.min, range.max, range.defaultValue, kOn, {30, 44});
}

// A confirmation in the middle of the menu: its question, yes and no.
template <class FYes, class FNo>
eng::Animation* Confirm(const std::string& name, eng::Transform* top, const std::string& question,
                        eng::Handle<QV_PauseGame> menu, FYes yes, FNo no) {
    // The dimmed sheet fills the whole menu and keeps its image as a press target, so the page
    // behind cannot be used while the question is open.
    eng::RectTransform* dim = pl::Stretch(name, top);
    pl::AddImage(dim, Color(0, 0, 0, 0.6f));
    eng::RectTransform* card = pl::Place("Card", dim, {0.5f, 0.5f}, {0, 0}, {520, 260});
    pl::AddImage(card, kCard);
    Label("Question", card, {0, 50}, {480, 100}, 28, question, eng::TextAnchor::MiddleCenter);
    Button("Yes", card, {-120, -70}, {200, 64}, Color(0.85f, 0.3f, 0.25f), Say(241022), menu, yes);
    Button("No", card, {120, -70}, {200, 64}, kOff, Say(3759), menu, no);
    // The clips sit on the sheet, so card and shade move together. The buttons do nothing but call
    // the menu, which leaves closing the question to the menu's methods.
    eng::Animation* anim = AddClips(*dim->gameObject(), {"PopupItem_On", "PopupItem_Off"});
    dim->gameObject()->SetActive(false);
    return anim;
}

// The root is given a RectTransform before anything is placed under it, because the frame and the
// icon are laid out against that rectangle. The stretched frame is the button; the icon lies over
// it and lets presses through.
void BuildSkillBox(GameObject& root) {
    auto* rect = root.UseTransform<eng::RectTransform>();
    rect->SetSizeDelta(kCell);
    auto* box = root.AddComponent<QV_SkillBox>();
    eng::Button* button = pl::AddButton(pl::Stretch("Frame", rect), kCard);
    eng::Image* icon = pl::AddImage(pl::Place("Icon", rect, {0.5f, 0.5f}, {0, 0}, {60, 60}), Color::white());
    icon->SetRaycastTarget(false);
    box->TheImage = icon;
    box->TheButton = button;
    eng::Handle<QV_SkillBox> self = box;
    button->onClick.AddListener([self] {
        if (self) self->PressThis();
    });
}

// It has the skill box's size, so both kinds line up in the grid, but no button and no component
// of its own, and its picture ignores presses.
void BuildEmptyCell(GameObject& root) {
    auto* rect = root.UseTransform<eng::RectTransform>();
    rect->SetSizeDelta(kCell);
    pl::AddImage(pl::Stretch("Frame", rect), Color(0.2f, 0.2f, 0.25f, 0.6f))->SetRaycastTarget(false);
}

// The menu component is added first, and each part is stored in its fields as it is built. The
// order under the root matters: later children lie over earlier ones, so the backgrounds come
// first, then the main page, the description catcher, the camera page, and last the confirmations
// and the landscape warning. Moving a block changes what covers what.
void BuildMenu(GameObject& root) {
    pl::MakeCanvas(root, kSortingOrder);
    auto* menu = root.AddComponent<QV_PauseGame>();
    // The listeners below capture this handle rather than the raw pointer, so they can tell
    // whether the menu still exists.
    eng::Handle<QV_PauseGame> m = menu;
    eng::Transform* top = root.transform();
    // The two backgrounds fill the same area; blue is the one showing at first, and the menu can
    // swap them through its fields.
    menu->blueBG = pl::AddImage(pl::Stretch("blueBG", top), Color(0.06f, 0.14f, 0.32f, 0.92f))->gameObject();
    menu->purpleBG = pl::AddImage(pl::Stretch("purpleBG", top), Color(0.25f, 0.08f, 0.32f, 0.92f))->gameObject();
    menu->purpleBG->SetActive(false);

    // --- main page
    eng::RectTransform* main = pl::Stretch("mainPage", top);
    menu->mainPage = main->gameObject();
    menu->mainPageAnim = AddClips(*main->gameObject(), {"PopupItem_TempOff", "PopupItem_TempOn"});
    Label("Title", main, {0, 310}, {600, 60}, 40, Say(241001), eng::TextAnchor::MiddleCenter)->SetColor(Color::white());

    // the hero card
    eng::RectTransform* card = pl::Place("HeroCard", main, {0.5f, 0.5f}, {-300, 130}, {520, 250});
    pl::AddImage(card, kCard);
    menu->Pf_HeroIcon = pl::AddImage(pl::Place("Pf_HeroIcon", card, {0.5f, 0.5f}, {-170, 20}, {150, 150}), Color::white());
    menu->Pf_HeroName = Label("Pf_HeroName", card, {70, 90}, {330, 44}, 30);
    menu->Pf_HeroLevel = Label("Pf_HeroLevel", card, {70, 45}, {330, 36}, 24);
    // These four arrays run in step: index 0 is Atk with text 241023, Pf_AtkBar and Pf_AtkNum. The
    // last two hold pointers to the menu's own fields, so the loop fills those directly. A new
    // entry has to go into all four at the same place.
    const char* stats[3] = {"Atk", "Range", "Def"};
    const int statTexts[3] = {241023, 241024, 3748};
    eng::Handle<eng::Image>* bars[3] = {&menu->Pf_AtkBar, &menu->Pf_RangeBar, &menu->Pf_DefBar};
    eng::Handle<eng::Text>* nums[3] = {&menu->Pf_AtkNum, &menu->Pf_RangeNum, &menu->Pf_DefNum};
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y = -5, -47 and -89. The lowest label, 36 high, ends at -107, still
        // inside the card, whose bottom is at -125.
        const float y = -5.0f - 42.0f * static_cast<float>(i);
        Label(std::string(stats[i]) + "Name", card, {-10, y}, {110, 36}, 22, Say(statTexts[i]));
        *bars[i] = pl::AddImage(pl::Place(eng::Format("Pf_{0}Bar", stats[i]), card, {0.5f, 0.5f}, {110, y}, {120, 14}),
                                Color(0.85f, 0.55f, 0.2f));
        *nums[i] = Label(eng::Format("Pf_{0}Num", stats[i]), card, {210, y}, {100, 36}, 22);
    }

    // the skill grid: five cells a row, scrolled when more than three rows are taken
    eng::RectTransform* scroll = pl::Place("Pf_Scroll", main, {0.5f, 0.5f}, {-300, -160}, {420, 260});
    pl::AddImage(scroll, Color(0, 0, 0, 0.25f));
    auto* scrollRect = scroll->gameObject()->AddComponent<eng::ScrollRect>();
    // The mask cuts off the cells that stick out of the 420 x 260 window while the list is
    // scrolled.
    scroll->gameObject()->AddComponent<eng::RectMask2D>();
    // The holder hangs from the window's top edge: its offset of -130 is half its height of 260,
    // so the first row starts at the top.
    eng::RectTransform* holder = pl::Place("SkillBox_Holder", scroll, {0.5f, 1.0f}, {0, -130}, {400, 260});
    auto* grid = holder->gameObject()->AddComponent<eng::GridLayoutGroup>();
    grid->SetCellSize(kCell);
    grid->SetSpacing({8, 8});
    grid->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    // The fitter makes the holder as tall as its rows, which gives the scroll its range. Three
    // rows take 3 * 72 + 2 * 8 = 232 and fit the 260 window; four take 312 and have to be
    // scrolled.
    auto* fitter = holder->gameObject()->AddComponent<eng::ContentSizeFitter>();
    fitter->SetVerticalFit(eng::FitMode::PreferredSize);
    scrollRect->SetContent(holder);
    scrollRect->SetViewport(scroll);
    scrollRect->SetHorizontal(false);
    scrollRect->SetVertical(true);
    menu->Pf_Scroll = scroll->gameObject();
    scroll->gameObject()->SetActive(false);
    // Both cell templates must be registered by the time this runs, which is why Register deals
    // with them before the menu's own template.
    menu->skillBoxCopy = eng::Resources::LoadTemplate(kSkillBoxPath);
    menu->emptyCellCopy = eng::Resources::LoadTemplate(kEmptyCellPath);
    // One instance of each cell is put in the holder straight away. The skill box is switched off,
    // while the empty cell stays active.
    menu->SkillBox_Prefab = eng::RectTransform::Of(menu->skillBoxCopy.Instantiate(holder)->transform());
    menu->SkillBox_Prefab->gameObject()->SetActive(false);
    menu->Empty_Prefab = eng::RectTransform::Of(menu->emptyCellCopy.Instantiate(holder)->transform());
    menu->SkillBox_Holder = holder;

    // the settings
    eng::RectTransform* settings = pl::Place("Settings", main, {0.5f, 0.5f}, {300, 20}, {520, 540});
    // The setting rows go down in steps of 55, from 225 to -105, and are 44 high, which leaves
    // gaps of 11. The next step, -160, is already taken by the camera button at -165, so another
    // row needs a new layout.
    pl::AddImage(settings, Color(0.93f, 0.89f, 0.78f, 0.95f));
    Pair sound = SwitchRow("Btn_Sound", Say(241002), settings, 225, m, [](QV_PauseGame& p) { p.PressSound_TurnOn(); },
                           [](QV_PauseGame& p) { p.PressSound_TurnOff(); });
    Pair music = SwitchRow("Btn_Music", Say(241003), settings, 170, m, [](QV_PauseGame& p) { p.PressMusic_TurnOn(); },
                           [](QV_PauseGame& p) { p.PressMusic_TurnOff(); });
    Pair stick = SwitchRow("Btn_Joystick", Say(241004), settings, 115, m,
                           [](QV_PauseGame& p) { p.PressJoystick_TurnOn(); },
                           [](QV_PauseGame& p) { p.PressJoystick_TurnOff(); });
    menu->Btn_Sound_On = sound.on;
    menu->Btn_Sound_Off = sound.off;
    menu->Btn_Music_On = music.on;
    menu->Btn_Music_Off = music.off;
    menu->Btn_Joystick_On = stick.on;
    menu->Btn_Joystick_Off = stick.off;
    auto rotation = MarkRow("Rotation", Say(241005), settings, 60, m, [](QV_PauseGame& p) { p.OnClickLandscapeWarning(); });
    // The on mark stands for the unlocked screen and the off mark for the locked one; swapping
    // first and second would show the opposite state.
    menu->UnlockedScreen = rotation.first;
    menu->LockedScreen = rotation.second;
    Label("QualityName", settings, {-90, 5}, {220, 44}, 24, Say(241006));
    // The button has no caption of its own. The quality's name is a separate label placed over it,
    // so the menu can change the text through graphicsQuality.
    Button("Graphics", settings, {110, 5}, {200, 44}, Color(0.4f, 0.55f, 0.85f), "", m,
           [](QV_PauseGame& p) { p.OnClickGraphics(); });
    menu->graphicsQuality = Label("graphicsQuality", settings, {110, 5}, {200, 44}, 22, "", eng::TextAnchor::MiddleCenter);
    auto damage = MarkRow("DamageText", Say(241007), settings, -50, m, [](QV_PauseGame& p) { p.OnClickDamgerText(); });
    menu->DamageTextOn = damage.first;
    menu->DamageTextOff = damage.second;
    auto shake = MarkRow("shakeCam", Say(241008), settings, -105, m, [](QV_PauseGame& p) { p.OnClickShakeCamera(); });
    menu->shakeCamOn = shake.first;
    menu->shakeCamOff = shake.second;
    Button("OpenCamSetting", settings, {0, -165}, {300, 48}, Color(0.4f, 0.55f, 0.85f), Say(241009), m,
           [](QV_PauseGame& p) { p.OpenCamSetting(); });

    // the ways out
    Button("Continue", main, {300, -300}, {220, 70}, kOn, Say(210091), m, [](QV_PauseGame& p) { p.PressContinue(); });
    // The three ways out share one line: reset covers x from -50 to 170, Continue 190 to 410 and
    // home 450 to 630, just inside the canvas edge at 640.
    eng::Button* reset = Button("resetButton", main, {60, -300}, {220, 70}, Color(0.9f, 0.65f, 0.2f), Say(241010), m,
                                [](QV_PauseGame& p) { p.PressResetPlayerPosition(); });
    // A canvas group lets the menu fade or disable the button and its caption as one.
    menu->resetButton = reset->gameObject()->AddComponent<eng::CanvasGroup>();
    menu->homeButton = Button("homeButton", main, {540, -300}, {180, 70}, Color(0.85f, 0.3f, 0.25f), Say(241011), m,
                              [](QV_PauseGame& p) { p.PressHome(); })
                           ->gameObject();
    // A grey picture with the home button's place, size and caption but no button behind it, so
    // pressing it does nothing. It is meant to be shown in place of homeButton and starts hidden.
    eng::Image* fake = pl::AddImage(pl::Place("homeButtonFake", main, {0.5f, 0.5f}, {540, -300}, {180, 70}), kOff);
    Label("Text", fake->transform(), {0, 0}, {180, 70}, 24, Say(241011), eng::TextAnchor::MiddleCenter);
    menu->homeButtonFake = fake->gameObject();
    fake->gameObject()->SetActive(false);

    // descriptions of the empty places, closed by a tap anywhere
    auto* cancel = pl::AddButton(pl::Stretch("Desc_SuperCancel", top), Color(0, 0, 0, 0.01f));
    cancel->onClick.AddListener([m] {
        if (m) m->PressCancelDesc();
    });
    menu->Desc_SuperCancel = RectOf(cancel);
    // It covers the main page and takes the taps, so it has to stay off until a description is
    // open; otherwise the page below could not be used.
    cancel->gameObject()->SetActive(false);

    // --- camera page
    eng::RectTransform* cam = pl::Stretch("camSettingPage", top);
    menu->camSettingPage = cam->gameObject();
    menu->camSettingAnim = AddClips(*cam->gameObject(), {"CameraSettingPage_On", "CameraSettingPage_Off_Fast"});
    eng::RectTransform* camCard = pl::Place("Card", cam, {0.5f, 0.5f}, {0, 0}, {640, 420});
    pl::AddImage(camCard, kCard);
    Label("Title", camCard, {0, 170}, {600, 50}, 32, Say(241009), eng::TextAnchor::MiddleCenter);
    auto follow = MarkRow("followCam", Say(241016), camCard, 100, m, [](QV_PauseGame& p) { p.OnClickFollowCamera(); });
    menu->followCamOn = follow.first;
    menu->followCamOff = follow.second;
    eng::RectTransform* sliders = pl::Place("Sliders", camCard, {0.5f, 0.5f}, {0, -30}, {600, 160});
    // The group spans both sliders and their names, so they can be dimmed together when the camera
    // does not follow.
    menu->sliderCanvasGroup = sliders->gameObject()->AddComponent<eng::CanvasGroup>();
    Label("DistName", sliders, {-200, 40}, {180, 40}, 22, Say(241017));
    menu->distSlider = Slider("distSlider", sliders, 40, QV_PlayerPType::PP_CameraDist);
    Label("RotName", sliders, {-200, -30}, {180, 40}, 22, Say(241018));
    menu->rotSlider = Slider("rotSlider", sliders, -30, QV_PlayerPType::PP_CameraRot);
    // The listeners are added after the slider has its starting value, so building the page does
    // not report a change to the menu.
    menu->distSlider->onValueChanged.AddListener([m](float v) {
        if (m) m->OnChangeDistSlider(v);
    });
    menu->rotSlider->onValueChanged.AddListener([m](float v) {
        if (m) m->OnChangeRotSlider(v);
    });
    // catches the taps on the sliders while the camera does not follow
    menu->sliderBlock = pl::AddImage(pl::Stretch("sliderBlock", sliders), Color(0, 0, 0, 0.01f))->gameObject();
    Button("Close", camCard, {0, -165}, {240, 56}, kOff, Say(241019), m, [](QV_PauseGame& p) { p.CloseCamSetting(); });
    cam->gameObject()->SetActive(false);

    // --- confirmations and the landscape warning, over both pages
    menu->Home_Confirm = Confirm("Home_Confirm", top, Say(241012), m,
                                 [](QV_PauseGame& p) { p.PressConfirmExit(); },
                                 [](QV_PauseGame& p) { p.PressCancelExit(); });
    // Confirm returns the Animation on the question's outer sheet, so this one reference gives the
    // menu both the clips to play and the object to show.
    menu->Reset_Confirm = Confirm("Reset_Confirm", top, Say(241013), m,
                                  [](QV_PauseGame& p) { p.pressConfirmResetPlayerPosition(); },
                                  [](QV_PauseGame& p) { p.PressCancelConfirmResetPlayerPosition(); });
    // Built like a confirmation, but by hand, since it has two texts and a different opening clip.
    eng::RectTransform* warn = pl::Stretch("landscapeWarn", top);
    pl::AddImage(warn, Color(0, 0, 0, 0.6f));
    eng::RectTransform* warnCard = pl::Place("Card", warn, {0.5f, 0.5f}, {0, 0}, {560, 280});
    pl::AddImage(warnCard, kCard);
    // Both labels get the same text at the same place. They are separate objects so that each can
    // be switched on or off alone.
    const std::string turn = Say(241014);
    menu->landscapeWarnTextAndroid =
        Label("TextAndroid", warnCard, {0, 50}, {520, 120}, 24, turn, eng::TextAnchor::MiddleCenter)->gameObject();
    menu->landscapeWarnTextApple =
        Label("TextApple", warnCard, {0, 50}, {520, 120}, 24, turn, eng::TextAnchor::MiddleCenter)->gameObject();
    Button("Turn", warnCard, {-120, -80}, {200, 60}, kOn, Say(241015), m, [](QV_PauseGame& p) { p.PressCamera(); });
    Button("Close", warnCard, {120, -80}, {200, 60}, kOff, Say(3395), m,
           [](QV_PauseGame& p) { p.OnCloseLandscapeWarning(); });
    menu->landscapeWarn = warn->gameObject();
    menu->landscapeWarnAnimation = AddClips(*warn->gameObject(), {"BuyEnergy_On", "PopupItem_Off"});
    warn->gameObject()->SetActive(false);
}

}  // namespace

// Each path is checked on its own, so a repeated call adds nothing and a template already
// registered under a path is kept.
void Register() {
    if (!eng::Resources::Exists(kSkillBoxPath)) eng::Resources::RegisterTemplate(kSkillBoxPath, BuildSkillBox);
    if (!eng::Resources::Exists(kEmptyCellPath)) eng::Resources::RegisterTemplate(kEmptyCellPath, BuildEmptyCell);
    if (!eng::Resources::Exists(QV_PauseGame::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_PauseGame::kTemplatePath, BuildMenu);
}

}  // namespace pause_menu_template
