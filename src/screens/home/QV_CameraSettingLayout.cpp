// The camera page's template: the controls on a panel at the left, and the preview rig (the
// hero's place, and its camera under the angle and distance pivots) standing apart from the home
// scene, drawn over it by its own camera.
#include "data/profile/QV_PlayerPref.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "screens/home/QV_CameraSetting.h"
#include "screens/home/SettingRows.h"
#include "screens/ui/QV_PopBase.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;
using eng::Color;
using eng::Vector2;

// kOn also colours the sliders and the confirm button, so changing it affects more than the
// switches.
const Color kOn{0.28f, 0.72f, 0.35f, 1.0f};
const Color kOff{0.45f, 0.45f, 0.5f, 1.0f};
const Color kRow{0.18f, 0.24f, 0.36f, 1.0f};

// The ids of the page's texts. The enum is unscoped, so they pass as the plain int that Label,
// Switch and Slider take.
enum CameraText : int {
    kTitle = 250010,
    kConfirmText = 250038,
    kDistance = 250048,
    kAngle = 250049,
    kFollow = 250050,
    kShake = 250051,
    kDamageNumbers = 250052,
};

// Makes a white label and fills it from the language table. A textId of 0 skips the lookup and
// leaves the label for the caller to fill; otherwise the text is fetched once, when the label is
// built.
FontPro* Label(eng::Transform* parent, const char* name, Vector2 offset, Vector2 size, float fontSize, int textId,
               eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
    FontPro* label = pl::CentredLabel(parent, name, offset, size, fontSize, Color::white(), anchor);
    if (textId) label->SetText(GameLanguageManager::GetStringById(textId));
    return label;
}

// Builds one settings row: name at the left, switch button at the right. The name spans -200 to 60
// and the button 80 to 200, inside a row reaching 210 each way. The references on and off are the
// page's own handles, passed through to OnOffPictures so that the page can later show one picture
// and hide the other.
void Switch(eng::Transform* panel, const char* name, float y, int textId, eng::Handle<eng::GameObject>& on,
            eng::Handle<eng::GameObject>& off, std::function<void()> press) {
    eng::RectTransform* row = pl::Place(name, panel, {0.5f, 0.5f}, {0, y}, {420, 58});
    pl::AddImage(row, kRow);
    Label(row, "Name", {-70, 0}, {260, 52}, 24, textId, eng::TextAnchor::MiddleLeft);
    eng::Button* button = pl::AddButton(pl::Place("Switch", row, {0.5f, 0.5f}, {140, 0}, {120, 46}), kOff);
    button->onClick.AddListener(std::move(press));
    setting_rows::OnOffPictures(button, {120, 46}, 20, on, off);
}

// Builds a name label and a slider beside it. The limits come from the preference's own range, so
// the slider offers only values that the preference covers. The starting value is the default;
// init replaces it with the stored one.
eng::Slider* Slider(eng::Transform* parent, const char* name, float y, int textId, QV_PlayerPType type) {
    Label(parent, (std::string(name) + "Name").c_str(), {-150, y}, {120, 40}, 22, textId, eng::TextAnchor::MiddleLeft);
    eng::RectTransform* track = pl::Place(name, parent, {0.5f, 0.5f}, {50, y}, {260, 26});
    const QV_PlayerPref::Range range = QV_PlayerPref::RangeOf(type);
    return pl::AddSlider(track, range.min, range.max, range.defaultValue, kOn, {28, 42});
}

}  // namespace

void QV_CameraSetting::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        // above the home screen's banner, which would cover the controls
        pl::MakeCanvas(root, kSortingOrder);
        auto* clips = root.AddComponent<eng::Animation>();
        clips->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        auto* page = root.AddComponent<QV_CameraSetting>();
        page->animationhere = clips;
        eng::Transform* at = root.transform();

        // Anchored to the middle of the left edge: with an offset of 250 and a width of 460 the
        // panel covers 20 to 480 from that edge, leaving the rest of the screen to the preview.
        eng::RectTransform* panel = pl::Place("Panel", at, {0.0f, 0.5f}, {250, 0}, {460, 660});
        pl::AddImage(panel, Color(0.1f, 0.14f, 0.22f, 0.95f));
        pl::KeepInside(panel);
        Label(panel, "Title", {0, 290}, {420, 56}, 34, kTitle);
        page->landscapeImage1 = pl::AddImage(pl::Place("landscapeImage1", panel, {0.5f, 0.5f}, {0, 210}, {420, 90}),
                                             Color::white());
        eng::RectTransform* sliders = pl::Place("Sliders", panel, {0.5f, 0.5f}, {0, 100}, {420, 120});
        // One canvas group on the common parent lets a single alpha dim both sliders together with
        // their names.
        page->sliderCanvasGroup = sliders->gameObject()->AddComponent<eng::CanvasGroup>();
        page->distSlider = Slider(sliders, "distSlider", 30, kDistance, QV_PlayerPType::PP_CameraDist);
        page->rotSlider = Slider(sliders, "rotSlider", -30, kAngle, QV_PlayerPType::PP_CameraRot);
        // The value passed by the event is ignored, because the handlers read the slider
        // themselves. That lets ShowFollowView call them without an argument.
        page->distSlider->onValueChanged.AddListener([page](float) { page->OnChangeDistSlider(); });
        page->rotSlider->onValueChanged.AddListener([page](float) { page->OnChangeRotSlider(); });
        // Covers the same rectangle as "Sliders" and is created after it, so it lies on top and
        // takes the presses while it is active. It is a sibling and not a child, which keeps it
        // out of the canvas group's dimming. The alpha of 0.01 makes it practically invisible.
        eng::RectTransform* block = pl::Place("sliderBlock", panel, {0.5f, 0.5f}, {0, 100}, {420, 120});
        pl::AddImage(block, Color(0, 0, 0, 0.01f));
        page->sliderBlock = block->gameObject();
        // The rows are 58 high and 70 apart, which leaves 12 between them.
        Switch(panel, "Follow", -10, kFollow, page->followCamOn, page->followCamOff, [page] { page->OnClickFollowCamera(); });
        Switch(panel, "Shake", -80, kShake, page->shakeCamOn, page->shakeCamOff, [page] { page->OnClickShakeCamera(); });
        Switch(panel, "DamageText", -150, kDamageNumbers, page->DamageTextOn, page->DamageTextOff,
               [page] { page->OnClickDamgerText(); });
        eng::Button* confirm = pl::AddButton(pl::Place("Confirm", panel, {0.5f, 0.5f}, {0, -260}, {240, 64}), kOn);
        Label(confirm->transform(), "Caption", {0, 0}, {240, 64}, 28, kConfirmText);
        confirm->onClick.AddListener([page] { page->Confirm(); });

        // the preview rig, away from the home scene
        eng::GameObject* rig = eng::GameObject::Create("PreviewRig");
        rig->transform()->SetParent(at, false);
        // Set as a world position after parenting, so the rig stands at x = 5000 wherever the
        // canvas is. Being a child of the root, it still disappears with the page.
        rig->transform()->SetPosition({kRigX, 0, 0});
        eng::GameObject* body = eng::GameObject::Create("CharBody", rig->transform());
        // The nesting matters: turning rot swings the camera around the hero's place, while moving
        // dist slides it along the line of sight. With the two swapped, a change of angle would
        // turn the camera on the spot.
        eng::GameObject* rotPivot = eng::GameObject::Create("rot", rig->transform());
        rotPivot->transform()->SetLocalPosition({0, 0, 0});
        eng::GameObject* distPivot = eng::GameObject::Create("dist", rotPivot->transform());
        eng::GameObject* eye = eng::GameObject::Create("PreviewCamera", distPivot->transform());
        auto* camera = eye->AddComponent<eng::Camera>();
        // A higher depth draws later. Together with the solid background this replaces the home
        // scene's picture, which would otherwise show around the model.
        camera->set_depth(50);
        camera->clearFlags = eng::CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.32f, 0.42f, 0.52f, 1);
        camera->set_fieldOfView(30);
        eng::GameObject* light = eng::GameObject::Create("PreviewLight", rig->transform());
        light->transform()->SetLocalEulerAngles({50, -30, 0});
        light->AddComponent<eng::Light>();
        // init and the slider handlers reach the rig only through these three handles.
        page->CharBody = body->transform();
        page->rot = rotPivot->transform();
        page->dist = distPivot->transform();
    });
}
