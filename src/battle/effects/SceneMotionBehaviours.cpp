/*
 * Gives scene objects their idle motion in three ways: a random pose or mirroring set once per
 * Awake or OnEnable, a step added on every Update or repeated invoke, or an endless tween started
 * in Start. The tweened components have no Update, so once started they run without further code
 * here. The components share no state; each works on its own transform or on one object handed to
 * it.
 */
#include "battle/effects/SceneMotionBehaviours.h"

#include "platform/tween/Tween.h"

namespace {
constexpr int kFullTurn = 360;
// 360 degrees is the same orientation as 0, so a full-turn target would equal the start; stopping
// 0.1 short keeps the two apart.
constexpr float kAlmostFullTurn = 359.9f;
constexpr int kForever = -1;

void TurnAboutOwnY(eng::Transform& t, float degrees) {
    // The turn is multiplied on the right, so it is applied in the object's own axes: a tilted
    // object turns about its tilted Y.
    t.SetLocalRotation(t.localRotation() * eng::Quaternion::Euler({0, degrees, 0}));
}

// The integer Range leaves out its upper bound, so the draw is 0 or 1 and both signs are equally
// likely.
float RandomSign() { return eng::Random::Range(0, 2) == 0 ? 1.0f : -1.0f; }
}  // namespace

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    // The angle adds up in the field and is written back whole, so a turn made elsewhere after
    // Start is overwritten. A frame of 0.02 s adds 2 degrees.
    angle.y += kDegreesPerSecond * eng::Time::deltaTime();
    transform()->SetEulerAngles(angle);
}

void SelfRotateObject::Start() {
    // Clears the placed rotation, tilt included, so that the tween runs from 0.
    transform()->SetLocalEulerAngles({});
    eng::Tween::LocalRotate(transform(), {0, kAlmostFullTurn, 0}, interval)
        .SetDelay(delayTime)
        .SetLoops(kForever, eng::LoopType::Restart);
}

void SelfRotateObject1::Update() {
    // The scaled up direction is used as Euler degrees: an upright object gets (0, rotateSpeed,
    // 0), a tilted one also turns on other axes.
    const eng::Vector3 up = transform()->up() * rotateSpeed;
    transform()->SetLocalRotation(transform()->localRotation() * eng::Quaternion::Euler(up));
}

void AD_TowerDefence_SelfRotate::Update() {
    transform()->SetLocalRotation(transform()->localRotation() * eng::Quaternion::Euler({0, 0, 1}));
}

void rotation::Awake() {
    RegisterMessage("clickOn", [this](const eng::MessageArg&) { clickOn(); });
    RegisterMessage("clickOff", [this](const eng::MessageArg&) { clickOff(); });
}

void rotation::clickOn() { InvokeRepeating([this] { rotate(); }, 0, kStepSeconds, "rotate"); }
// The name is the key of the repeating call, so it must match the one given in clickOn.
void rotation::clickOff() { CancelInvoke("rotate"); }

void rotation::rotate() { transform()->SetLocalEulerAngles(transform()->localEulerAngles() + eng::Vector3{xRotation, yRotation, zRotation}); }

void SuperRandomRotate::Awake() { TurnAboutOwnY(*transform(), static_cast<float>(eng::Random::Range(0, kFullTurn))); }

void SuperRandomRotate_90Degree::Awake() {
    // The draw is 0 to 3, giving 0, 90, 180 or 270 degrees.
    TurnAboutOwnY(*transform(), static_cast<float>(90 * eng::Random::Range(0, 4)));
}

void SuperRandomRotate_Child::Awake() {
    if (rotateObject) TurnAboutOwnY(*rotateObject->transform(), static_cast<float>(eng::Random::Range(0, kFullTurn)));
}

void SuperOnEnableRandomRotate::OnEnable() {
    if (!customRange) range1 = range2 = 0;
    eng::Transform* t = obj ? obj->transform() : transform();
    t->SetLocalEulerAngles({0, static_cast<float>(eng::Random::Range(range1, range2)), 0});
}

void SuperAwakeRandomFlipX::Awake() {
    eng::Vector3 s = transform()->localScale();
    s.x *= RandomSign();
    transform()->SetLocalScale(s);
}

void SuperOnEnableRandomFlipZ::OnEnable() {
    eng::Vector3 s = transform()->localScale();
    // Works on the current scale, so a flip from an earlier enable carries over; the size itself
    // never changes.
    s.z *= RandomSign();
    transform()->SetLocalScale(s);
}

void SelfFloating3D::Awake() { initalY = transform()->localPosition().y; }

void SelfFloating3D::Start() {
    // Yoyo runs back and forth with `period` for each way: from a height of 2 with the default
    // 0.5, it moves between 2 and 2.5.
    eng::Tween::LocalMoveY(transform(), initalY + floatingY, period).SetLoops(kForever, eng::LoopType::Yoyo);
}

void SelfREpeatMoveUI_3D::Start() {
    const eng::Vector3 from = transform()->localPosition();
    eng::Tween::LocalMove(transform(), {from.x + max_X, from.y + max_Y, from.z}, interval)
        .SetDelay(delayTime)
        .SetLoops(kForever, eng::LoopType::Yoyo);
}
