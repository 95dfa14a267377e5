#include "battle/session/CharacterJoystickHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"

using eng::Vector3;

CharacterJoystickHandler* CharacterJoystickHandler::instance = nullptr;
static bool joystickHandlerReset = eng::StaticReset::Add([] { CharacterJoystickHandler::instance = nullptr; });

namespace {
constexpr float kDeadZone = 0.05f;
constexpr float kAxisDecay = 0.15f;
// The body's low ring stays this far above the floor it stands on.
constexpr float kFloorClearance = 0.05f;
// Pushes out of what the body touches, a few times for corners.
constexpr int kBlockingPasses = 3;
constexpr float kInside = 1e-4f;

// How far a point inside a solid shape moves across the floor to stand `clearance` outside it:
// through the nearest side of a box, straight away from the middle of a sphere or capsule.
Vector3 WayOut(const eng::ColliderShape& shape, Vector3 p, float clearance) {
    if (shape.type == eng::ColliderShapeType::Box) {
        const Vector3 local = eng::Quaternion::Inverse(shape.rotation) * (p - shape.center);
        const Vector3 half = shape.size * 0.5f;
        const struct {
            float depth;
            Vector3 side;
        } sides[] = {{half.x - local.x, Vector3::right()},
                     {half.x + local.x, Vector3::left()},
                     {half.z - local.z, Vector3::forward()},
                     {half.z + local.z, Vector3::back()}};
        const auto* nearest = &sides[0];
        for (const auto& side : sides)
            if (side.depth < nearest->depth) nearest = &side;
        Vector3 out = shape.rotation * (nearest->side * (nearest->depth + clearance));
        out.y = 0.0f;
        return out;
    }
    Vector3 away = p - shape.center;
    away.y = 0.0f;
    const float d = away.magnitude();
    const Vector3 side = d > kInside ? away * (1.0f / d) : Vector3::right();
    return side * (shape.radius - d + clearance);
}

// The layers whose colliders stop a body on `layer`, as the world's collision matrix says (a
// fallen enemy's body, say, stops no one).
int BlockingMask(int layer) {
    int mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!eng::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1 << other;
    return mask;
}
}  // namespace

void CharacterJoystickHandler::OnAttached() {
    instance = this;
    // events of the hero's clips
    RegisterMessage("SetCannotMoveFalse", [this](const eng::MessageArg&) { SetCannotMoveFalse(); });
    RegisterMessage("SetSprintAttackFalse", [this](const eng::MessageArg&) { SetSprintAttackFalse(); });
}

void CharacterJoystickHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

DetectorHandler* CharacterJoystickHandler::detectorHandler() {
    if (!_detectorHandler) _detectorHandler = gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

AnimatorHandler* CharacterJoystickHandler::animatorHandler() {
    if (!_animatorHandler) _animatorHandler = gameObject()->GetComponentInChildren<AnimatorHandler>(true);
    return _animatorHandler.get();
}

eng::Rigidbody* CharacterJoystickHandler::rigidBody() {
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    return _rigidbody.get();
}

BodyNode* CharacterJoystickHandler::bodyNode() {
    if (!_bodyNode) _bodyNode = gameObject()->GetComponentInChildren<BodyNode>(true);
    return _bodyNode.get();
}

eng::Joystick* CharacterJoystickHandler::joystick() {
    if (!_joystick && UI_JoystickHolder::instance) _joystick = UI_JoystickHolder::instance->moveJoystick;
    return _joystick.get();
}

eng::Joystick* CharacterJoystickHandler::joystickCamera() {
    if (!_joystickCamera && UI_JoystickHolder::instance) _joystickCamera = UI_JoystickHolder::instance->cameraJoystick;
    return _joystickCamera.get();
}

eng::Vector2 CharacterJoystickHandler::StickAxes() {
    eng::Joystick* stick = joystick();
    return stick ? stick->Direction() : eng::Vector2();
}

void CharacterJoystickHandler::OnEnable() {
    AnimatorHandler* anim = animatorHandler();
    if (!anim) return;
    anim->SetAnimatorParameter("RunMultiplier", BattleSkillManager::runSpeedRate + 1.0f +
                                                    BattleRulesView::RuneValue(RuneAffectType::MoveSpeed_Percent));
    anim->SetAnimatorParameter("CanSprint", BattleSkillManager::CanJumpAttack);
}

Vector3 CharacterJoystickHandler::GetInput() {
    eng::Vector2 axes = StickAxes();
    Vector3 input(axes.x, 0.0f, axes.y);
    if (input.magnitude() > 1.0f) input = input.normalized();
    saveLastInput = input;
    return input;
}

Vector3 CharacterJoystickHandler::RotateWithView(Vector3 input) {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    Vector3 w = camera ? camera->transform()->TransformDirection(input) : input;
    w.y = 0.0f;
    return w.normalized() * input.magnitude();
}

bool CharacterJoystickHandler::CheckCanRotate() {
    DetectorHandler* unit = detectorHandler();
    if (!unit) return false;
    return (IsMove && !unit->isSprintAttack && unit->canRotate) || (unit->isUsingSkill && unit->canRotate);
}

void CharacterJoystickHandler::SetCannotMoveTrue() {
    if (DetectorHandler* unit = detectorHandler()) unit->canRotate = true;
}

void CharacterJoystickHandler::SetCannotMoveFalse() {
    if (DetectorHandler* unit = detectorHandler()) unit->canRotate = false;
}

void CharacterJoystickHandler::SetSprintAttack(bool on) {
    if (DetectorHandler* unit = detectorHandler()) unit->isSprintAttack = on;
}

void CharacterJoystickHandler::SetSprintAttackTrue() { SetSprintAttack(true); }
void CharacterJoystickHandler::SetSprintAttackFalse() { SetSprintAttack(false); }

void CharacterJoystickHandler::LateUpdate() {
    if (!UI_JoystickHolder::instance) return;
    AnimatorHandler* anim = animatorHandler();
    DetectorHandler* unit = detectorHandler();
    if (!anim || !unit) return;
    if (BattleContext::CurrentIsPauseBattle() || unit->isSprintAttack) {
        anim->SetAnimatorParameter("Run", false);
        anim->SetAnimatorParameter("Axis_Horizontal", 0.0f);
        anim->SetAnimatorParameter("Axis_Vertical", 0.0f);
        return;
    }
    eng::Vector2 axes = StickAxes();
    float h = axes.x;
    float v = axes.y;
    for (const char* axis : {"Axis_Horizontal", "Axis_Vertical"})
        anim->SetAnimatorParameter(axis, eng::Mathf::Lerp(anim->GetFloatAnimationParameter(axis), 0.0f, kAxisDecay));

    auto setRunning = [&](bool running) {
        anim->SetAnimatorParameter("Run", running);
        IsMove = running;
    };
    Vector3 d;
    if (isKeyboard) {
        setRunning(!unit->isUsingSkill);
        if (eng::Input::State().held.empty()) {
            setRunning(false);
            isKeyboard = false;
        }
        d = RotateWithView(GetInput());
    } else if (std::fabs(h) > kDeadZone || std::fabs(v) > kDeadZone) {
        setRunning(!unit->isUsingSkill);
        d = RotateWithView(GetInput());
    } else {
        setRunning(false);
        d = unit->isUsingSkill ? RotateWithView(saveLastInput) : Vector3();
    }
    // A zero direction has no look rotation: the hero keeps its facing.
    if (CheckCanRotate() && d.magnitude() > 1e-6f) {
        float t = std::min(1.0f, eng::Time::deltaTime() * rotationSpeed);
        transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), eng::Quaternion::LookRotation(d), t));
    }
}

bool CharacterJoystickHandler::ApplyRootMotion(eng::Animator&, Vector3 delta, eng::Quaternion deltaRotation) {
    eng::Transform* t = transform();
    auto* capsule = gameObject()->GetComponent<eng::CapsuleCollider>();
    if (!capsule || !capsule->enabled()) return false;
    const Vector3 from = t->position();
    Vector3 to = from + delta;
    const float radius = capsule->radius();
    // two rings of the body, one low and one high, clear of the floor under the feet
    const float heights[] = {capsule->center().y - capsule->height() * 0.5f + radius + kFloorClearance,
                             capsule->center().y + capsule->height() * 0.5f - radius};
    const int blocking = BlockingMask(gameObject()->layer());
    for (int pass = 0; pass < kBlockingPasses; ++pass) {
        bool pushed = false;
        for (float height : heights) {
            Vector3 centre = to + Vector3(0.0f, height, 0.0f);
            for (eng::Collider* other :
                 eng::Physics::OverlapSphere(centre, radius, blocking, eng::QueryTriggerInteraction::Ignore)) {
                if (other->transform()->IsChildOf(t)) continue;
                Vector3 away = centre - other->ClosestPoint(centre);
                away.y = 0.0f;
                float d = away.magnitude();
                if (d >= radius) continue;
                if (d < kInside) {
                    // touching only from above or below
                    if (Vector3::Distance(centre, other->ClosestPoint(centre)) >= kInside) continue;
                    const eng::ColliderShape shape = other->worldShape();
                    if (!other->attachedRigidbody() && shape.Contains(from + Vector3(0.0f, height, 0.0f))) {
                        // Already in a wall or obstacle where the step began (pressed in by
                        // something that came at the body): stepping back would leave it there,
                        // and every later step with it, since what never moves never lets go. It
                        // leaves by the shortest way across the floor. A body that moves (an
                        // enemy) carries itself off instead.
                        to += WayOut(shape, centre, radius);
                        pushed = true;
                        continue;
                    }
                    // the step would end inside it: step back along the way in
                    to = from;
                    pushed = true;
                    break;
                }
                to += away * ((radius - d) / d);
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    // Each push-out above is taken from the ring's place as the pass began, so a body pressed
    // against a wall by something else in the way (a boss, its shot) can be pushed through the
    // wall's face. A step that ends with the body's middle inside something solid it began clear
    // of, a wall or obstacle that would then hold it fast, is not taken.
    auto sinksIn = [&](float height) {
        const Vector3 end = to + Vector3(0.0f, height, 0.0f);
        const Vector3 start = from + Vector3(0.0f, height, 0.0f);
        for (eng::Collider* other : eng::Physics::OverlapSphere(end, radius, blocking, eng::QueryTriggerInteraction::Ignore)) {
            if (other->transform()->IsChildOf(t) || other->attachedRigidbody()) continue;
            const eng::ColliderShape shape = other->worldShape();
            if (shape.Contains(end) && !shape.Contains(start)) return true;
        }
        return false;
    };
    if (std::any_of(std::begin(heights), std::end(heights), sinksIn)) to = from;
    t->SetPositionAndRotation(to, t->rotation() * deltaRotation);
    return true;
}
