/*
 * Holds what the enemy controllers share: target, status, movement speed and the handling of
 * idling, freezing and death. Each frame Update runs AIPath and then AI, which a derived
 * controller overrides to decide; with AI switched off it works back to idle instead. A target
 * comes in through FoundedTarget or ChangeTarget and is dropped when it is found dead or the enemy
 * itself dies. It is kept twice, as the unit in _target and as its transform in target, and code
 * that gains or drops one should change both. Standing still means a maxSpeed of 0.
 */
#include "battle/enemies/EnemyAIController.h"

#include <cmath>
#include <exception>
#include <variant>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

using eng::Vector3;

namespace {

// A null unit counts as not dead, so callers that drop dead targets do nothing when there is no
// target.
bool IsDeadUnit(const DetectorHandler* unit) { return unit && unit->IsDead(); }

// The player's line of sight is tested at chest height: a segment at the feet grazes the floor.
constexpr float kSightHeight = 1.0f;

}  // namespace

// Setting the current status again is not neutral: it overwrites the remembered previous one. Idle
// set twice after Chase leaves Idle, not Chase, in _preStatus.
void EnemyAIController::set_status(AIStatus value) {
    _preStatus = _status;
    saveBossLastAction = _status;
    _status = value;
}

bool EnemyAIController::isInBattle() const { return _target && target; }

// This getter and the two below look the component up on first use and again if the handle has
// emptied. They return null when it is absent, so callers check the result.
eng::Rigidbody* EnemyAIController::rigidBody() {
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    return _rigidbody.get();
}

DetectorHandler* EnemyAIController::detectorHandler() {
    if (!_detectorHandler) _detectorHandler = gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

AnimatorHandler* EnemyAIController::animatorHandler() {
    if (!_animatorHandler) _animatorHandler = gameObject()->GetComponent<AnimatorHandler>();
    return _animatorHandler.get();
}

eng::Transform* EnemyAIController::Holder(DetectorHandler* t) { return t ? t->transform() : nullptr; }

// Changes the unit alone: the transform in target and the status stay as they were, unlike in
// ChangeTarget.
void EnemyAIController::Set_target(DetectorHandler* t) { _target = t; }

void EnemyAIController::Awake() {
    if (auto* unit = detectorHandler()) unit->hasEnemyAI = true;
    // the enemy's animation events
    RegisterMessage("ShakeCamera", [this](const eng::MessageArg& arg) {
        const float* seconds = std::get_if<float>(&arg);
        ShakeCamera(seconds ? *seconds : 0.0f);
    });
    for (bool on : {true, false}) {
        RegisterMessage(on ? "SuperLookAtOn" : "SuperLookAtOff", [this, on](const eng::MessageArg&) {
            if (auto* unit = detectorHandler()) unit->SuperLookAt = on;
        });
    }
}

void EnemyAIController::Start() {
    AIPath::Start();
    maxSpeed = Slowed(walkSpeed);
    _walkTime = eng::Time::time();
    _walkPosition = RandRunPosition();
    ResetToIdle();
    // Layer 1 exists only in animators with at least two layers; its starting weight is kept on
    // the unit as the original value.
    if (auto* handler = animatorHandler())
        if (auto* animator = handler->getAnimator(); animator && animator->layerCount() > 1)
            if (auto* unit = detectorHandler()) unit->ori_GetHitLayerValue = animator->GetLayerWeight(1);
}

void EnemyAIController::Update() {
    // Freezing stops path following, decisions and the death check below alike.
    if (isFreezing) return;
    // a death whose handling never reached this controller still stops it
    if (onAI && IsDeadUnit(detectorHandler())) {
        StartDead();
        return;
    }
    AIPath::Update();
    if (onAI) {
        try {
            AI();
        } catch (const std::exception&) {
            // a failing decision is dropped; the next frame decides again
        }
        // Cancels a reset that was scheduled while AI was off, so that the next time AI is
        // switched off the waiting starts afresh.
        if (_resetIdleTime > 0) _resetIdleTime = -1;
        return;
    }
    IdleResetStep();
}

// Works in two steps over several frames: the first schedules a reset, a later one carries it out.
// A _resetIdleTime of zero or less means that nothing is scheduled.
void EnemyAIController::IdleResetStep() {
    AnimatorHandler* handler = animatorHandler();
    if (IsDeadUnit(detectorHandler())) return;
    if (handler && handler->IsPlaying("Idle")) return;
    float now = eng::Time::time();
    if (_resetIdleTime <= 0) {
        bool playerFallen = false;
        if (BattleBase::instance && BattleManager::instance) {
            DetectorHandler* player = BattleManager::instance->player.get();
            playerFallen = player && player->currentHp <= 0;
        }
        bool running = handler && handler->IsPlaying("Run");
        // If the player is down and the enemy is not running, its current animation gets five more
        // seconds: noticed at 12, the reset comes at 17. Otherwise it is due on the next frame.
        _resetIdleTime = (playerFallen && !running) ? now + 5.0f : now;
        return;
    }
    if (now >= _resetIdleTime) {
        if (!onIgnoreReset) ResetToIdle();
        _resetIdleTime = -1;
    }
}

void EnemyAIController::LateUpdate() {
    AnimatorHandler* handler = animatorHandler();
    // Once the reaction or a roll is playing, the request is cleared so that it does not start the
    // reaction again.
    if (handler && (handler->IsPlaying("GetHit") || handler->IsPlaying("Roll")))
        handler->SetAnimatorParameter("GetHit", false);
}

void EnemyAIController::OnEnable() { AIPath::OnEnable(); }

void EnemyAIController::OnDisable() {
    ResetToIdle();
    AIPath::OnDisable();
}

// Leaves early, changing nothing, while the object is inactive or an animation flagged "Working"
// runs. "OnStab" holds back the other roles but not Enemy_Boss. A dead target is therefore dropped
// only when these checks pass.
void EnemyAIController::ResetToIdle() {
    AnimatorHandler* handler = animatorHandler();
    DetectorHandler* unit = detectorHandler();
    if (!gameObject()->activeInHierarchy()) return;
    if (handler && handler->GetBoolAnimationParameter("Working")) return;
    bool boss = unit && unit->roleType() == RoleType::Enemy_Boss;
    if (!boss && handler && handler->GetBoolAnimationParameter("OnStab")) return;
    if (IsDeadUnit(_target.get())) {
        _target = nullptr;
        target = nullptr;
    }
    maxSpeed = 0;
    set_status(AIStatus::Idle);
    // With an _idleMaxTime of 2 the pause lies between 0.5 and 2.5 seconds.
    _idleTime = eng::Random::Range(0.5f, _idleMaxTime + 0.5f);
    if (handler && !handler->IsPlaying("Idle") && !isOverrideAnimation) handler->Play("Idle");
    ResetAnimatorValue();
}

void EnemyAIController::ResetAnimatorValue() {
    if (!gameObject()->activeInHierarchy()) return;
    AnimatorHandler* handler = animatorHandler();
    DetectorHandler* unit = detectorHandler();
    if (!handler || !unit) return;
    auto off = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) handler->SetAnimatorParameter(name, false);
    };
    auto resetTrigger = [&](const char* name) {
        // A trigger stays set until a transition uses it, so one left over could start an attack
        // after the enemy has gone idle.
        if (eng::Animator* animator = handler->getAnimator()) enemy_animators::ResetTriggerIfPresent(*animator, name);
    };
    // The parameters to clear differ by role. "Action", for example, is set to false for
    // Enemy_Boss but reset as a trigger for Enemy_MiniBoss.
    switch (unit->roleType()) {
        case RoleType::Enemy_Normal:
            off({"Skill", "Run", "Roll", "Defense", "MoveAround", "OtherAction"});
            break;
        case RoleType::Enemy_Boss:
            off({"Run", "Action", "MoveAround"});
            break;
        case RoleType::Enemy_Zombie:
            resetTrigger("Attack");
            off({"Run", "MoveAround", "OtherAction", "Hide"});
            break;
        case RoleType::Enemy_MiniBoss:
            off({"Run"});
            resetTrigger("Action");
            resetTrigger("Attack");
            break;
        default:
            break;
    }
}

void EnemyAIController::NextAction() {
    if (IsDeadUnit(_target.get())) {
        _target = nullptr;
        target = nullptr;
        set_status(AIStatus::Idle);
        ResetToIdle();
        return;
    }
    // The check keeps a repeated call from overwriting _preStatus with ThinkingAction.
    if (_status != AIStatus::ThinkingAction) set_status(AIStatus::ThinkingAction);
}

void EnemyAIController::StopMove() { maxSpeed = 0; }

void EnemyAIController::MovePosition(Vector3 position, float speed) {
    // The speed changes on each call, even when no new path is due. With a repathRate of 0.5 and
    // the last request at 10.0, a call at 10.3 changes the speed alone.
    maxSpeed = Slowed(speed);
    // the seeker stamps the agent's last request, so paths are asked at most once per interval
    eng::Seeker* planner = seeker();
    if (!planner) return;
    if (eng::Time::time() - lastRepath <= repathRate) return;
    // The path may arrive after the enemy is gone; the handle is then empty and the result is
    // dropped.
    eng::Handle<EnemyAIController> self = this;
    planner->StartPath(transform()->position(), position, [self](const eng::NavPath& path) {
        if (self) self->OnPathComplete(path);
    });
}

void EnemyAIController::OnPathComplete(const eng::NavPath&) {}

float EnemyAIController::RandIdleTime() const { return eng::Random::Range(0.5f, _idleMaxTime + 0.5f); }

// Height differences up to 1 are free and the rest counts twentyfold, so a point on another level
// seems far away. Offsets of 3 and 4 with a climb of 0.8 give 7; with a climb of 1.5 they give 17.
float EnemyAIController::AiManhattanDistance(Vector3 point) const {
    Vector3 own = transform()->position();
    float climb = std::max(std::fabs(point.y - own.y) - 1.0f, 0.0f);
    return std::fabs(point.x - own.x) + climb * 20.0f + std::fabs(point.z - own.z);
}

void EnemyAIController::LookToDetectPlayer() {
    if (_status == AIStatus::Hold || _status == AIStatus::Chase || _status == AIStatus::Attack) return;
    if (_target) return;
    _lookToDetectTargets.clear();
    if (BattleManager::instance) _lookToDetectTargets.push_back(BattleManager::instance->player);
    Vector3 own = transform()->position();
    for (const auto& candidate : _lookToDetectTargets) {
        DetectorHandler* unit = candidate.get();
        if (!unit) continue;
        Vector3 there = unit->transform()->position();
        if (Vector3::Distance(own, there) > _detectClosestRange) continue;
        eng::RaycastHit hit;
        Vector3 lift(0, kSightHeight, 0);
        // Sight needs a hit on a collider tagged "Player". A wall in between is hit instead, and a
        // segment that hits nothing does not count as seeing the player.
        if (eng::Physics::Linecast(own + lift, there + lift, hit) && hit.collider &&
            hit.collider->gameObject()->tag() == "Player")
            FoundedTarget(unit);
    }
}

// Takes a living target unless a stab animation holds the enemy; Enemy_Boss ignores that hold. The
// animator is cleared before the status changes, so flags of the old behaviour do not carry over.
void EnemyAIController::FoundedTarget(DetectorHandler* t) {
    if (!t) return;
    DetectorHandler* unit = detectorHandler();
    AnimatorHandler* handler = animatorHandler();
    bool boss = unit && unit->roleType() == RoleType::Enemy_Boss;
    if (!boss && handler && handler->GetBoolAnimationParameter("OnStab")) return;
    if (t->IsDead()) return;
    _target = t;
    target = Holder(t);
    ResetAnimatorValue();
    // Within a battle the chase starts at once. Elsewhere only an idle enemy starts thinking, and
    // other statuses are kept.
    if (BattleBase::instance)
        set_status(AIStatus::Chase);
    else if (_status == AIStatus::Idle)
        set_status(AIStatus::ThinkingAction);
}

// Unlike FoundedTarget, this checks neither for death nor for a stab and goes to ThinkingAction
// from whatever status it was in. A dead unit passed here is dropped by the next NextAction.
void EnemyAIController::ChangeTarget(DetectorHandler* t) {
    if (!t) return;
    _target = t;
    target = Holder(t);
    ResetAnimatorValue();
    set_status(AIStatus::ThinkingAction);
}

void EnemyAIController::BackstabKill(DetectorHandler*) {}
void EnemyAIController::CounterAttack(DetectorHandler*) {}

void EnemyAIController::StartDead() {
    set_enabled(false);
    maxSpeed = 0;
    target = nullptr;
    _target = nullptr;
}

float EnemyAIController::RandNextAttackTime() { return eng::Random::Range(1.0f, 2.5f); }

Vector3 EnemyAIController::RandRunPosition() {
    // Each try is drawn around the spawn point afresh, so the roam point stays near home.
    auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>();
    Vector3 own = transform()->position();
    Vector3 q = spawnPosition;
    for (int i = 0; i < kRoamTries; ++i) {
        float a = eng::Random::Range(-kRoamRadius, kRoamRadius);
        float b = eng::Random::Range(-kRoamRadius, kRoamRadius);
        Vector3 p = spawnPosition + Vector3(a, 0, b);
        q = (nav && nav->hasMesh()) ? nav->NearestPoint(p) : p;
        // Takes the first point at least kRoamRadius from where the enemy stands. From the spawn
        // point with a radius of 10, an offset of 8 and 7 is 10.6 away and is taken, while 6 and 6
        // is 8.5 and is drawn again. When the tries run out, the last point is used even if it is
        // near.
        if (Vector3::Distance(q, own) >= kRoamRadius) break;
    }
    return q;
}

float EnemyAIController::getAttackStopDistance() {
    AnimatorHandler* handler = animatorHandler();
    float value = handler ? handler->GetFloatAnimationParameter("WeaponType") : 0.0f;
    // The animator holds the weapon type as a float; rounding down makes a value such as 3.4 count
    // as type 3.
    int weapon = static_cast<int>(std::floor(value));
    bool gun = weapon == static_cast<int>(WeaponType::Gun) || weapon == static_cast<int>(WeaponType::TwoHandRifle);
    return gun ? stopDistanceGun : stopDistance;
}

void EnemyAIController::ShakeCamera(float time) {
    DetectorHandler* unit = detectorHandler();
    if (!unit) return;
    RoleType role = unit->roleType();
    // Shaking is limited to these three roles; the same animation event on another enemy has no
    // effect.
    if (role != RoleType::Enemy_Boss && role != RoleType::Enemy_MiniBoss && role != RoleType::Enemy_Zombie) return;
    try {
        if (auto* camera = v3rdPersonCamera::instance()) camera->ShakeCamera(time);
    } catch (const std::exception&) {
        // a missing camera never stops the enemy
    }
}

void EnemyAIController::Freeze(bool on) {
    isFreezing = on;
    // The animator is stopped too, so the pose holds until the thaw.
    if (AnimatorHandler* handler = animatorHandler()) handler->Enable(!on);
    // thawing keeps a running slow: the frost that slowed the enemy outlasts the freeze
    maxSpeed = on ? 0.0f : Slowed(walkSpeed);
}

// The ratio scales walkSpeed, not the current speed, so repeated slows do not add up: a walk speed
// of 2 slowed by 0.5 twice is still 1.
void EnemyAIController::Slow(float ratio) {
    maxSpeed = walkSpeed * ratio;
    slowRatio = ratio;
}

// Creates the helper on first use and finds it by name afterwards. It is a kinematic trigger, so
// it follows the enemy without being pushed or blocking anything, and a new one is returned
// switched off.
eng::GameObject* EnemyAIController::BreakableCollider() {
    if (eng::Transform* found = transform()->Find("BreakableCollider")) return found->gameObject();
    eng::GameObject* go = eng::GameObject::Create("BreakableCollider", transform());
    go->set_tag("ProtectedObject");
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* sphere = go->AddComponent<eng::SphereCollider>();
    sphere->set_isTrigger(true);
    sphere->set_center(Vector3(0, 0.7f, 0));
    sphere->set_radius(0.5f);
    go->SetActive(false);
    return go;
}

void EnemyAIController::OnTriggerEnter(eng::Collider* other) {
    if (!other || other->gameObject()->tag() != "BreakableItem") return;
    // An enemy without a target leaves breakable items alone.
    if (!_target && !target) return;
    eng::GameObject* go = BreakableCollider();
    // Switching off first restarts a helper that is still on from an earlier touch, so that its
    // trigger can report items it already overlaps.
    go->SetActive(false);
    go->SetActive(true);
    // The helper may be destroyed before the delay ends, so the callback holds a handle and checks
    // it.
    eng::Handle<eng::GameObject> handle = go;
    eng::Tween::DelayedCall(gameObject(), 0.1f, [handle] {
        if (handle) handle->SetActive(false);
    });
}
