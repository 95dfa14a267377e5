#include "platform/host/DemoScene.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {
void BuildDemoScene() {
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color(0.38f, 0.40f, 0.45f, 1);
    settings.fog = true;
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
    floor->transform()->SetLocalScale({DemoLook::kFloorSize / 10, 1, DemoLook::kFloorSize / 10});
    floor->GetComponent<MeshRenderer>()->material()->set_color(DemoLook::kFloor);

    GameObject* capsule = CreatePrimitive(PrimitiveType::Capsule, "Player");
    capsule->transform()->SetPosition({0, 1, 0});
    capsule->AddComponent<DemoMover>();
    auto* body = capsule->GetComponent<MeshRenderer>();
    body->material()->set_color(DemoLook::kCapsuleColors[0]);

    GameObject* ui = GameObject::Create("ColourButton");
    auto* button = ui->AddComponent<DemoButton>();
    button->target = body;
}
}  // namespace

void RegisterDemoScene() {
    if (!SceneManager::IsRegistered(kDemoSceneName)) SceneManager::Register(kDemoSceneName, BuildDemoScene);
}

void DemoMover::Update() {
    Vector3 move(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical"));
    if (move.sqrMagnitude() > 1) move = move.normalized();
    Vector3 p = transform()->position() + move * (speed * Time::deltaTime());
    p.x = Mathf::Clamp(p.x, -limit, limit);
    p.z = Mathf::Clamp(p.z, -limit, limit);
    transform()->SetPosition(p);
    if (move.sqrMagnitude() > 1e-4f) transform()->SetRotation(Quaternion::LookRotation(move));
}

Rect DemoButton::ScreenRect() const {
    const float w = 200, h = 64, margin = 32;
    return {static_cast<float>(Screen::width()) - w - margin, margin, w, h};
}

void DemoButton::Click() {
    ++clicks_;
    colorIndex_ = (colorIndex_ + 1) % static_cast<int>(std::size(DemoLook::kCapsuleColors));
    if (Renderer* r = target.get()) r->material()->set_color(DemoLook::kCapsuleColors[colorIndex_]);
}

void DemoButton::Update() {
    const Rect r = ScreenRect();
    // a press that starts on the button and ends on it is a click, as with the UI's buttons
    if (Input::GetMouseButtonDown(0)) pressed_ = r.Contains(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) {
        if (pressed_ && r.Contains(Input::mousePosition())) Click();
        pressed_ = false;
    }
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::JoystickButton0)) Click();
}

void DemoButton::LateUpdate() {
    const Rect r = ScreenRect();
    UiDrawList list(0);
    list.AddRect(r, pressed_ ? DemoLook::kButtonPressed : DemoLook::kButton);
    GlyphAtlas& atlas = GlyphAtlas::Default();
    const float size = 26;
    const float width = atlas.MeasureWidth(label, size);
    list.PushClipRect(r);
    list.AddTextRun(atlas, label, {r.center().x - width * 0.5f, r.center().y - size * 0.35f}, size, Color::white());
    list.PopClipRect();
    list.AddTextRun(atlas, "WASD or arrows move the capsule", {24, static_cast<float>(Screen::height()) - 40}, 22,
                    Color(0.1f, 0.12f, 0.18f, 1));
    World::Get().GetSystem<RenderSystem>().SubmitUi(std::move(list));
}

}  // namespace eng
