/*
 * Builds a small playable scene in code and runs its two behaviours. Registration hands the scene
 * manager a builder, which makes the camera, light, floor and capsule first, since the interface
 * built last needs the capsule's renderer and mover. Each frame the mover turns stick or keyboard
 * axes into a clamped step over the floor. Pointer clicks, Space and the gamepad button meet in
 * the Button's click event, which advances the colour. Links between objects are handles, tested
 * before each use because the other object may be gone.
 */
#include "platform/host/DemoScene.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Ui.h"

namespace eng {

namespace {
// A rectangle under `parent` anchored at one point of it (0..1 each way), with its pivot there.
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // With both anchors on one point, the size delta is the plain size. The pivot sits there too,
    // so the position is the gap from that corner: anchor {1, 0} with {-32, 32} leaves 32 pixels
    // to the right of the button and 32 below it.
    auto* rt = GameObject::Create(name, parent)->UseTransform<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// A rectangle covering its parent.
RectTransform* Fill(const std::string& name, Transform* parent) {
    auto* rt = GameObject::Create(name, parent)->UseTransform<RectTransform>();
    // Anchors on opposite corners make the size delta an addition to the parent's size, so zero
    // means an exact fit that follows the parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// The sprite is found by name, so BuildInterface registers it before any disc is made.
Image* Disc(RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(DemoLook::kDiscSprite);
    image->SetColor(color);
    return image;
}

// The Button goes on before DemoColourButton, whose Awake looks for it on the same object to
// attach its listener.
Button* BuildColourButton(Transform* canvas, Renderer* body) {
    const float m = DemoLook::kButtonMargin;
    RectTransform* rt = Place("ColourButton", canvas, {1, 0}, {-m, m}, DemoLook::kButtonSize);
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->colors.normalColor = DemoLook::kButton;
    button->colors.highlightedColor = DemoLook::kButtonHighlighted;
    button->colors.pressedColor = DemoLook::kButtonPressed;
    button->colors.selectedColor = DemoLook::kButton;
    button->SetTargetGraphic(image);  // shows the colours set above at once
    rt->gameObject()->AddComponent<DemoColourButton>()->target = body;

    auto* label = Fill("Label", rt)->gameObject()->AddComponent<Text>();
    label->SetText("Colour");
    label->SetFontSize(26);
    label->SetColor(Color::white());
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must let the pointer through to the image beneath.
    label->SetRaycastTarget(false);
    return button;
}

Joystick* BuildJoystick(Transform* canvas) {
    const float m = DemoLook::kJoystickMargin, size = DemoLook::kJoystickSize;
    RectTransform* rt = Place("Joystick", canvas, {0, 0}, {m, m}, {size, size});
    RectTransform* ring = Fill("Background", rt);
    Disc(ring, Color(1, 1, 1, 0.35f));
    // The knob is 0.4 of the ring, 80 pixels for a ring of 200, and starts at its centre. It
    // ignores the pointer, leaving the ring to take the drag.
    RectTransform* knob = Place("Handle", ring, {0.5f, 0.5f}, {0, 0}, {size * 0.4f, size * 0.4f});
    Disc(knob, Color(1, 1, 1, 0.85f))->SetRaycastTarget(false);
    // added last: it takes the first child as its background and that one's child as its handle
    return rt->gameObject()->AddComponent<Joystick>();
}

void BuildInterface(Renderer* body, DemoMover* mover) {
    Sprites::Register(DemoLook::kDiscSprite, Sprites::Disc(Color::white(), 256));
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    Transform* root = canvas->rectTransform();

    auto* hint = Place("Hint", root, {0, 1}, {24, -16}, {1000, 32})->gameObject()->AddComponent<Text>();
    hint->SetText("Drag the ring, or use WASD or the arrows, to move the capsule");
    hint->SetFontSize(22);
    hint->SetColor(DemoLook::kHint);
    hint->SetRaycastTarget(false);

    BuildColourButton(root, body);
    // Joins the mover to the stick; until this is set, the mover reads the input axes itself.
    mover->joystick = BuildJoystick(root);
}

void BuildDemoScene() {
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color(0.38f, 0.40f, 0.45f, 1);
    settings.fog = true;
    // Fog has the same colour as the camera's background, so distant surfaces fade into the sky
    // without an edge.
    settings.fogColor = DemoLook::kSky;
    settings.fogStartDistance = 25.0f;
    settings.fogEndDistance = 60.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->SetPosition({0, 7, -10});
    cameraObject->transform()->LookAt(Vector3(0, 0, 1));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = DemoLook::kSky;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f, 1);
    light->intensity = 0.75f;

    GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    // The division treats the plane mesh as 10 units wide: a floor size of 20 gives a scale of 2.
    floor->transform()->SetLocalScale({DemoLook::kFloorSize / 10, 1, DemoLook::kFloorSize / 10});
    floor->GetComponent<MeshRenderer>()->material()->set_color(DemoLook::kFloor);

    GameObject* capsule = CreatePrimitive(PrimitiveType::Capsule, "Player");
    capsule->transform()->SetPosition({0, 1, 0});
    auto* mover = capsule->AddComponent<DemoMover>();
    auto* body = capsule->GetComponent<MeshRenderer>();
    // Colour 0 matches the button's starting index, so the first click shows colour 1.
    body->material()->set_color(DemoLook::kCapsuleColors[0]);

    BuildInterface(body, mover);
}
}  // namespace

void RegisterDemoScene() {
    if (!SceneManager::IsRegistered(kDemoSceneName)) SceneManager::Register(kDemoSceneName, BuildDemoScene);
}

// A live joystick is the sole source of movement here; the input axes are read when the handle is
// empty.
void DemoMover::Update() {
    const Joystick* stick = joystick.get();
    const Vector2 axes = stick ? stick->Direction() : Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    Vector3 move(axes.x, 0, axes.y);
    // Caps diagonals: (1, 1) becomes about (0.71, 0.71), no faster than a straight push. Shorter
    // vectors stay as they are, so a half push moves at half speed.
    if (move.sqrMagnitude() > 1) move = move.normalized();
    Vector3 p = transform()->position() + move * (speed * Time::deltaTime());
    // The default limit is 20 * 0.5 - 0.5 = 9.5, which keeps the capsule's centre half a unit
    // inside the floor's edge.
    p.x = Mathf::Clamp(p.x, -limit, limit);
    p.z = Mathf::Clamp(p.z, -limit, limit);
    transform()->SetPosition(p);
    // A near-zero vector has no direction to look along, so the capsule keeps its last facing. The
    // test is on the squared length, so 1e-4 means a length of 0.01.
    if (move.sqrMagnitude() > 1e-4f) transform()->SetRotation(Quaternion::LookRotation(move));
}

void DemoColourButton::Awake() {
    // through a handle: a click that comes after this component is gone calls nothing
    if (Button* b = button()) b->onClick.AddListener([self = Handle<DemoColourButton>(this)] {
        if (DemoColourButton* me = self.get()) me->Click();
    });
}

Button* DemoColourButton::button() const { return GetComponent<Button>(); }

Rect DemoColourButton::ScreenRect() const {
    const RectTransform* rt = RectTransform::Of(transform());
    return rt ? rt->screenRect() : Rect();
}

// The count and index advance even if the target is gone. With four colours, index 3 wraps to (3 +
// 1) % 4 = 0.
void DemoColourButton::Click() {
    ++clicks_;
    colorIndex_ = (colorIndex_ + 1) % static_cast<int>(std::size(DemoLook::kCapsuleColors));
    if (Renderer* r = target.get()) r->material()->set_color(DemoLook::kCapsuleColors[colorIndex_]);
}

// Goes through the Button instead of calling Click directly, so keys and pointer share one path
// and other listeners hear the press too.
void DemoColourButton::Update() {
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::JoystickButton0)) {
        if (Button* b = button()) b->Press();
    }
}

}  // namespace eng
