// The name and icon panel's template, laid into the ranking page, and the icon cell's template.
#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "screens/home/QV_ChangeData.h"
#include "screens/home/QV_ChangeDataLayout.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;
using eng::Color;

// Serves as both the registry key and the load path: RegisterCell stores the builder under it and
// BuildChangeData loads it back for the picker.
constexpr const char* kCellTemplate = "QVProject/QV_ChangeIconCell";
// Text ids, looked up once while the panel is built, so nothing here changes the captions
// afterwards.
constexpr int kNameText = 250053;
constexpr int kChangeIconText = 250054;
constexpr int kConfirmText = 250038;
constexpr int kCloseText = 250025;

// Returns early when the template is already registered, so building the panel again does not
// register the cell twice. The builder captures nothing from this call and can run long after it
// has returned.
void RegisterCell() {
    if (eng::Resources::LoadTemplate(kCellTemplate)) return;
    eng::Resources::RegisterTemplate(kCellTemplate, [](eng::GameObject& root) {
        eng::RectTransform* rect = root.UseTransform<eng::RectTransform>();
        rect->SetSizeDelta({88, 88});
        auto* cell = root.AddComponent<QV_ChangeIconCellView>();
        eng::Image* frame = pl::AddImage(rect, Color(0.2f, 0.26f, 0.38f, 1));
        auto* button = root.AddComponent<eng::Button>();
        button->SetTargetGraphic(frame);
        // Laid before the icon, so the icon covers its middle. The icon is 76 wide in a cell of
        // 88, which leaves a rim of (88 - 76) / 2 = 6 units where the highlight shows. It takes no
        // raycasts, so the pointer hits the button's frame.
        eng::RectTransform* selected = pl::Stretch("selected", rect);
        pl::AddImage(selected, Color(1.0f, 0.85f, 0.3f, 1))->SetRaycastTarget(false);
        selected->gameObject()->SetActive(false);
        cell->selected = selected->gameObject();
        cell->icon = pl::AddImage(pl::Place("icon", rect, {0.5f, 0.5f}, {0, 0}, {76, 76}), Color::white());
        cell->icon->SetRaycastTarget(false);
        // Laid last to darken the icon; at 0.6 alpha the picture still shows through. Unlike the
        // highlight it is left active in the template.
        eng::RectTransform* locked = pl::Stretch("locked", rect);
        pl::AddImage(locked, Color(0, 0, 0, 0.6f))->SetRaycastTarget(false);
        pl::CentredLabel(locked, "Lock", {0, 0}, {80, 40}, 18)->SetText("LOCK");
        cell->locked = locked->gameObject();
        // The raw pointer is sound because the button and the cell sit on the same object and end
        // together.
        button->onClick.AddListener([cell] { cell->OnClickMe(); });
    });
}

}  // namespace

namespace ranking_page {

// Builds two separate trees: the panel under panelPlace, which carries the component, and the
// picker under pickerPlace, which the component reaches through its fields. The picker's buttons
// hold the component by raw pointer, so the panel must live as long as the picker can be tapped.
// RegisterCell has to come first, because the cell template is loaded further down.
QV_ChangeData* BuildChangeData(eng::Transform* panelPlace, eng::Transform* pickerPlace) {
    RegisterCell();
    eng::RectTransform* panel = pl::Place("QV_ChangeData", panelPlace, {0.5f, 0.5f}, {0, 0}, {300, 300});
    pl::AddImage(panel, Color(0.1f, 0.15f, 0.23f, 1));
    auto* data = panel->gameObject()->AddComponent<QV_ChangeData>();
    pl::CentredLabel(panel, "NameHead", {0, 120}, {280, 40}, 24)->SetText(GameLanguageManager::GetStringById(kNameText));
    eng::RectTransform* field = pl::Place("inputName", panel, {0.5f, 0.5f}, {0, 70}, {270, 54});
    eng::Image* fieldFace = pl::AddImage(field, Color(0.95f, 0.95f, 0.97f, 1));
    eng::Text* typed = pl::AddText(pl::Place("Text", field, {0.5f, 0.5f}, {0, 0}, {256, 50}), 24,
                                   eng::TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.15f, 1));
    // the player's own text, shown as typed: a tag in a name is no markup
    typed->SetSupportRichText(false);
    auto* input = field->gameObject()->AddComponent<eng::InputField>();
    input->SetTargetGraphic(fieldFace);
    input->SetTextComponent(typed);
    input->SetCharacterLimit(static_cast<int>(QV_ChangeData::kMaxNameLength));
    // The text handed to the listener is dropped, since OnEditNameEnd takes no argument.
    input->onEndEdit.AddListener([data](const std::string&) { data->OnEditNameEnd(); });
    data->inputName = input;
    eng::Button* iconButton = pl::AddButton(pl::Place("iconButton", panel, {0.5f, 0.5f}, {0, -40}, {120, 120}),
                                            Color(0.2f, 0.26f, 0.38f, 1));
    data->iconImage = pl::AddImage(pl::Place("iconImage", eng::RectTransform::Of(iconButton->transform()), {0.5f, 0.5f},
                                             {0, 0}, {108, 108}),
                                   Color::white());
    // Without this the picture, lying over most of the button, would be what the pointer hits.
    data->iconImage->SetRaycastTarget(false);
    iconButton->onClick.AddListener([data] { data->OnClickIcon(); });
    pl::CentredLabel(panel, "IconHead", {0, -122}, {280, 36}, 20)->SetText(GameLanguageManager::GetStringById(kChangeIconText));

    // the picker, over the whole page
    eng::RectTransform* cover = pl::Stretch("changeIconPage", pickerPlace);
    // This image keeps its raycasts, so taps beside the box stop here and do not reach the page
    // below.
    pl::AddImage(cover, Color(0, 0, 0, 0.6f));
    auto* clips = cover->gameObject()->AddComponent<eng::Animation>();
    clips->AddClip(eng::AnimationClipData::Make("PopupItem_On", 0.25f));
    // The clip's length is the shared closing constant, which keeps the animation and the closing
    // time in step when one is changed.
    clips->AddClip(eng::AnimationClipData::Make("PopupItem_Off", QV_ChangeData::kPickerCloseSeconds));
    data->changeIconPage = cover->gameObject();
    data->changeIconPage_Animation = clips;
    eng::RectTransform* box = pl::Place("Box", cover, {0.5f, 0.5f}, {0, 0}, {640, 560});
    pl::AddImage(box, Color(0.09f, 0.12f, 0.2f, 0.98f));
    pl::KeepInside(box);
    eng::RectTransform* grid = pl::Place("Icons", box, {0.5f, 0.5f}, {0, 40}, {600, 400});
    data->changeIconPage_IconParent = grid;
    auto* layout = grid->gameObject()->AddComponent<eng::GridLayoutGroup>();
    // With 10 units of spacing, six cells take 6 * 88 + 5 * 10 = 578 of the 600 width and a
    // seventh would not fit. The 24 icons thus make four rows, 4 * 88 + 3 * 10 = 382 high, within
    // the grid's 400.
    layout->SetCellSize({88, 88});
    layout->SetSpacing({10, 10});
    data->changeIconPage_IconRef = eng::Resources::LoadTemplate(kCellTemplate);
    // The heights are tight: the grid ends at 40 - 200 = -160, the bar runs from -165 to -215, and
    // the buttons start at -218. Moving or enlarging one of them makes it overlap its neighbour.
    eng::RectTransform* bar = pl::Place("changeIconPage_UnlockRequreBar", box, {0.5f, 0.5f}, {0, -190}, {600, 50});
    pl::AddImage(bar, Color(0.35f, 0.15f, 0.15f, 0.95f));
    auto* barClips = bar->gameObject()->AddComponent<eng::Animation>();
    barClips->AddClip(eng::AnimationClipData::Make(QV_ChangeData::kRequireOnClip, 0.2f));
    barClips->AddClip(eng::AnimationClipData::Make(QV_ChangeData::kRequireOffClip, 0.2f));
    data->changeIconPage_UnlockRequreBar = bar->gameObject();
    data->changeIconPage_UnlockRequreBar_Animation = barClips;
    // The label is a child of the box and not of the bar, so hiding the bar does not hide it; the
    // two have to be switched separately, as below.
    data->changeIconPage_UnlockRequre = pl::CentredLabel(box, "changeIconPage_UnlockRequre", {0, -190}, {580, 46}, 22);
    bar->gameObject()->SetActive(false);
    data->changeIconPage_UnlockRequre->gameObject()->SetActive(false);
    eng::Button* confirm = pl::AddButton(pl::Place("Confirm", box, {0.5f, 0.5f}, {-120, -245}, {200, 54}), Color(0.28f, 0.72f, 0.35f, 1));
    pl::CentredLabel(confirm->transform(), "Caption", {0, 0}, {200, 54}, 22)->SetText(GameLanguageManager::GetStringById(kConfirmText));
    confirm->onClick.AddListener([data] { data->OnClickConfirmChangeIcon(); });
    eng::Button* close = pl::AddButton(pl::Place("Close", box, {0.5f, 0.5f}, {120, -245}, {200, 54}), Color(0.7f, 0.2f, 0.2f, 1));
    pl::CentredLabel(close->transform(), "Caption", {0, 0}, {200, 54}, 22)->SetText(GameLanguageManager::GetStringById(kCloseText));
    close->onClick.AddListener([data] { data->OnClickCloseChangeIcon(); });
    // The picker starts closed; switching off the cover takes the box, grid and buttons with it.
    cover->gameObject()->SetActive(false);
    return data;
}

}  // namespace ranking_page
