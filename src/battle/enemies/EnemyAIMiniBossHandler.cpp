/*
 * Runs a frame-by-frame state machine for an enemy. AI steps DoAction, which calls the handler of
 * the current status; Thinking picks a target and an action, the set-ups start the animation,
 * PlayingAction carries the move, and EndAction hands over to a fresh wander. The steps share
 * isAttacking, readyAction, nextActionTime and moveAroundPos, and each set-up must raise
 * isAttacking and stamp the start time before its status is played. Animation events registered at
 * Awake flip the follow, push and look flags while a move runs.
 */
#include "battle/enemies/EnemyAIMiniBossHandler.h"

#include <cmath>
#include <variant>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/enemies/BossAnimatorStates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

// Exact comparison works here because "no destination" is stored by assigning Vector3(), not
// reached through arithmetic.
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A null unit counts as not alive, so callers can pass the result of a handle's get() without a
// check of their own.
bool Alive(const DetectorHandler* unit) { return unit && !unit->IsDead(); }

// The integer an animation event carries; a float event is taken at its whole part.
int IntArg(const eng::MessageArg& arg, int fallback) {
    if (const int* i = std::get_if<int>(&arg)) return *i;
    // The cast cuts toward zero: 2.9 gives 2 and -0.5 gives 0. An argument that is neither int nor
    // float ends at the fallback.
    if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    return fallback;
}

float FloatArg(const eng::MessageArg& arg, float fallback) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

std::string StringArg(const eng::MessageArg& arg) {
    if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
    return {};
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void EnemyAIMiniBossHandler::Awake() {
    // The events are registered here rather than in Start, so the names are bound before the
    // first-active step.
    EnemyAIController::Awake();
    RegisterAnimationEvents();
}

void EnemyAIMiniBossHandler::Start() {
    EnemyAIController::Start();
    // Zero start times make each extra shooter that has a period due on the first pulse.
    countExtraTime.assign(multi_PD.size(), 0.0f);
}

void EnemyAIMiniBossHandler::RegisterAnimationEvents() {
    // Pairs an event name with a method that takes no argument. The names are matched as text, so
    // renaming a method leaves its event working, while changing the string here cuts the
    // animation off from it.
    struct Switch {
        const char* name;
        void (EnemyAIMiniBossHandler::*call)();
    };
    static constexpr Switch kSwitches[] = {
        {"Z_AllLookTrue", &EnemyAIMiniBossHandler::Z_AllLookTrue},
        {"Z_AllLookFalse", &EnemyAIMiniBossHandler::Z_AllLookFalse},
        {"Z_SetFollowAttackTrue", &EnemyAIMiniBossHandler::Z_SetFollowAttackTrue},
        {"Z_SetFollowAttackFalse", &EnemyAIMiniBossHandler::Z_SetFollowAttackFalse},
        {"Z_SetDirectionAttackTrue", &EnemyAIMiniBossHandler::Z_SetDirectionAttackTrue},
        {"Z_SetDirectionAttackFalse", &EnemyAIMiniBossHandler::Z_SetDirectionAttackFalse},
        {"Z_SetLookAtTargetTrue", &EnemyAIMiniBossHandler::Z_SetLookAtTargetTrue},
        {"Z_SetLookAtTargetFalse", &EnemyAIMiniBossHandler::Z_SetLookAtTargetFalse},
        {"TeleportToMiddle", &EnemyAIMiniBossHandler::TeleportToMiddle},
        {"TeleportToPlayerBehind", &EnemyAIMiniBossHandler::TeleportToPlayerBehind},
        {"MakePlayerLostTarget", &EnemyAIMiniBossHandler::MakePlayerLostTarget},
        {"BoomerSelfDestruct", &EnemyAIMiniBossHandler::BoomerSelfDestruct},
    };
    for (const Switch& s : kSwitches) {
        // The member pointer is copied into a local so the lambda can hold it by value together
        // with this.
        auto call = s.call;
        RegisterMessage(s.name, [this, call](const eng::MessageArg&) { (this->*call)(); });
    }
    // Same pairing for methods that take the event's string; an event carrying another type
    // reaches them as an empty string through StringArg.
    struct Named {
        const char* name;
        void (EnemyAIMiniBossHandler::*call)(const std::string&);
    };
    static constexpr Named kNamed[] = {
        {"xCreateSubBallDetectorOnTargetRandom", &EnemyAIMiniBossHandler::xCreateSubBallDetectorOnTargetRandom},
        {"xCreateSubBallDetectorOnTarget", &EnemyAIMiniBossHandler::xCreateSubBallDetectorOnTarget},
        {"xCreateCircleOnTarget", &EnemyAIMiniBossHandler::xCreateCircleOnTarget},
        {"xSpawnSummon", &EnemyAIMiniBossHandler::xSpawnSummon},
    };
    for (const Named& s : kNamed) {
        auto call = s.call;
        RegisterMessage(s.name, [this, call](const eng::MessageArg& arg) { (this->*call)(StringArg(arg)); });
    }
    // The fallbacks choose what an event without a number does: xSpawnEnemy uses slot 0,
    // xSpawnPrefab gets -1, which it reads as a random spawn point, and both jumps last one
    // second.
    RegisterMessage("xSpawnEnemy", [this](const eng::MessageArg& arg) { xSpawnEnemy(IntArg(arg, 0)); });
    RegisterMessage("xSpawnPrefab", [this](const eng::MessageArg& arg) { xSpawnPrefab(IntArg(arg, -1)); });
    RegisterMessage("JumpToTarget", [this](const eng::MessageArg& arg) { JumpToTarget(FloatArg(arg, 1.0f)); });
    RegisterMessage("JumpToTarget2", [this](const eng::MessageArg& arg) { JumpToTarget2(FloatArg(arg, 1.0f)); });
}

// ---------------------------------------------------------------- frame

void EnemyAIMiniBossHandler::AI() {
    // DoAction uses the battle instance without checking it, so this test has to come first.
    if (!BattleManager::instance) return;
    boss_animator_states::LeaveSpentResetState(animatorHandler());
    DoAction();
    // Runs after DoAction, so a look switched on by an event has the last word on the rotation for
    // this frame. BeginSetUp clears the flag at the start of each move.
    if (isLookAtTarget && target) smoothLookAt(transform(), target.get(), 0);
}

void EnemyAIMiniBossHandler::DoAction() {
    BattleManager* hub = BattleManager::instance;
    if (hub->isPauseBattle()) return;
    // In these two modes the nearest target is looked up before the state step, so a new one
    // already counts in this frame's decision.
    if (hub->CurrentGameMode == MultiPlayMode::CutGrass || hub->CurrentGameMode == MultiPlayMode::FishGame)
        FindNearTarget();
    // Leaving OtherAction by whatever route rearms it; otherwise the next entry would skip its
    // start and go straight to waiting for the end.
    if (_status != AIStatus::OtherAction) otherActionStarted_ = false;
    switch (_status) {
        case AIStatus::Idle: Idle(); break;
        case AIStatus::Attack: Attacking(); break;
        // a target taken during a battle arrives as a chase: the decision goes on chasing it
        case AIStatus::Chase:
        case AIStatus::ThinkingAction: Thinking(); break;
        case AIStatus::Shooting: Shooting(); break;
        case AIStatus::MoveAround: MoveAround(); break;
        case AIStatus::OtherAction: OtherAction(); break;
        default: break;
    }
    // Placed after the state step so that it overrides the turning done there and holds the enemy
    // at a fixed local yaw of 180 degrees.
    if (attackNoLookAt) transform()->SetLocalEulerAngles({0, 180, 0});
    // Outside the switch, so the extra shooters keep their rhythm in whatever status the enemy is,
    // but stand still during a pause.
    if (isMultiPD) PulseExtraDetectors();
}

bool EnemyAIMiniBossHandler::FollowPosition(Vector3& out) const {
    if (!target) return false;
    out = target->position();
    return true;
}

void EnemyAIMiniBossHandler::Thinking() {
    // A busy enemy takes no new decision; the flag drops when its move ends or EndAction gives up
    // on it.
    if (isAttacking) return;
    DetectorHandler* unit = detectorHandler();
    // The used flag is set before the animator is asked for, so the skill is tried once even if
    // there is no animator. The MaxHp() test guards the division. The return leaves the status
    // alone, and the decision is taken up again on a later frame.
    if (haveHalfHpSkill && !usedHalfHpSkill && unit && unit->MaxHp() > 0 &&
        unit->currentHp / unit->MaxHp() <= kHalfHpSkillRatio) {
        usedHalfHpSkill = true;
        if (AnimatorHandler* handler = animatorHandler()) {
            handler->SetAnimatorParameter("HalfHpSkill", true);
            handler->SetAnimatorParameter("HalfHpSkill2", true);
        }
        return;
    }
    // a fallen target is let go, so the enemy looks again instead of chasing a body
    if (_target && _target->IsDead()) {
        _target = nullptr;
        target = nullptr;
    }
    float now = eng::Time::time();
    // Without a target only the player is considered, and only within _detectClosestRange. Finding
    // the player sets nextActionTime to now, so the next Thinking draws an action at once.
    // Otherwise the enemy wanders, or with startWithNoMove stays idle at zero speed.
    if (!HasTarget()) {
        DetectorHandler* player = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
        if (Alive(player) &&
            Vector3::Distance(player->transform()->position(), transform()->position()) <= _detectClosestRange) {
            _target = player;
            target = player->transform();
            set_status(AIStatus::ThinkingAction);
            nextActionTime = now;
            return;
        }
        if (startWithNoMove) {
            maxSpeed = 0;
            set_status(AIStatus::Idle);
            return;
        }
        set_status(AIStatus::MoveAround);
        return;
    }
    // Before nextActionTime the earlier readyAction stands, so a chase carries on toward the same
    // kind of move instead of changing its mind.
    if (now >= nextActionTime) {
        target = _target ? _target->transform() : nullptr;
        readyAction = RandomAIByActionRate();
    }
    Vector3 there;
    // HasTarget also accepts a unit held only in _target, whereas the position comes from target;
    // when that one is empty there is no distance to judge and the frame is skipped.
    if (!FollowPosition(there)) return;
    float distance = Vector3::Distance(there, transform()->position());
    if (readyAction == AIStatus::Shooting) {
        // Too far for the drawn move: the enemy closes in and the status stays as it is, so the
        // next frame measures again. With the default ranges a target 6 units away can be shot at
        // (limit 8) but has to be approached for melee (limit 4).
        if (distance > stopDistanceGun) return Chase();
        SetUpShooting();
        set_status(AIStatus::Shooting);
    } else if (readyAction == AIStatus::Attack) {
        if (distance > stopDistance) return Chase();
        SetUpMeleeAttack();
        set_status(AIStatus::Attack);
    } else {
        set_status(AIStatus::MoveAround);
    }
}

void EnemyAIMiniBossHandler::Chase() {
    if (!_target) return;
    target = _target->transform();
    // the slow is applied once, by the path request
    MovePosition(target->position(), walkSpeed);
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Run", true);
}

AIStatus EnemyAIMiniBossHandler::RandomAIByActionRate() {
    // The zero is written to the member, so a kind of move without variants stays out of later
    // draws as well.
    if (maxAttackIndex <= 0) AI_ATTACK_RATE = 0;
    if (maxShootingIndex < 1) AI_SHOOTING_RATE = 0;
    // One draw over the summed rates, each rate owning its own stretch. With the default rates and
    // no shots the sum is 100 + 0 + 15 = 115: a draw of 40 falls below 100 and attacks, while 105
    // lands in the last stretch.
    float r = eng::Random::Range(0.0f, AI_ATTACK_RATE + AI_SHOOTING_RATE + AI_OtherACTION_RATE);
    if (r < AI_ATTACK_RATE) return AIStatus::Attack;
    if (r < AI_ATTACK_RATE + AI_SHOOTING_RATE) return AIStatus::Shooting;
    return maxOtherActionIndex >= 1 ? AIStatus::OtherAction : AIStatus::MoveAround;
}

void EnemyAIMiniBossHandler::Idle() {
    if (AnimatorHandler* handler = animatorHandler()) {
        // The flags are cleared before Thinking runs, because Thinking may start a chase or a move
        // and raise them again in the same frame.
        handler->SetAnimatorParameter("Run", false);
        handler->SetAnimatorParameter("Attack", false);
        handler->SetAnimatorParameter("Shooting", false);
    }
    if (target) smoothLookAt(transform(), target.get(), 0);
    Thinking();
}

void EnemyAIMiniBossHandler::MoveAround() {
    if (isAttacking) return;
    float now = eng::Time::time();
    // A zero moveAroundPos means no wander is under way. This frame only picks the point; walking
    // begins on the next. Without a target the wander also gets a new end time at least 10 seconds
    // away, while with one the time already set stands.
    if (IsZero(moveAroundPos)) {
        maxSpeed = Slowed(walkSpeed);
        moveAroundPos = SimpleRandRunPosition();
        if (!HasTarget()) nextActionTime = now + static_cast<float>(eng::Random::Range(10, 15));
        return;
    }
    if (AnimatorHandler* handler = animatorHandler())
        handler->SetAnimatorParameter("Run", Vector3::Distance(transform()->position(), moveAroundPos) > kWanderArrive);
    maxSpeed = Slowed(walkSpeed);
    // The time limit ends the wander whether or not the point was reached. Clearing the point
    // makes the next wander draw a new one.
    if (now >= nextActionTime) {
        // the wander ends where the enemy stands: the cleared destination is no place to go
        moveAroundPos = Vector3();
        set_status(AIStatus::ThinkingAction);
        StopMove();
        return;
    }
    float speed = walkSpeed;
    if (!HasTarget()) {
        // An enemy without a target keeps looking while it walks. Thinking sets maxSpeed to 0 for
        // one that starts without moving, and that zero is read right after to hold it in place;
        // the others stroll at half walking speed.
        Thinking();
        speed = maxSpeed == 0 ? 0.0f : speed * 0.5f;
    }
    MovePosition(moveAroundPos, speed);
}

Vector3 EnemyAIMiniBossHandler::SimpleRandRunPosition() {
    // Each axis gets an offset of 2.5 to 5 units to either side of the spawn point. Factors 1.2
    // and 1.6 with sides 0 and 1 give +3 on x and -4 on z. Measuring from the spawn point keeps
    // repeated wanders from drifting away.
    float r1 = eng::Random::Range(1.0f, 2.0f);
    int c1 = eng::Random::Range(0, 2);
    float r2 = eng::Random::Range(1.0f, 2.0f);
    int c2 = eng::Random::Range(0, 2);
    auto side = [](int c) { return c == 0 ? 2.5f : -2.5f; };
    return spawnPosition + Vector3(r1 * side(c1), 0, r2 * side(c2));
}

void EnemyAIMiniBossHandler::Attacking() { PlayingAction(true); }

void EnemyAIMiniBossHandler::Shooting() { PlayingAction(false); }

void EnemyAIMiniBossHandler::PlayingAction(bool melee) {
    AnimatorHandler* handler = animatorHandler();
    Vector3 there;
    // The animation must really be playing before the enemy follows; with following on but the
    // animation not yet begun, neither branch applies and the speed stays as it was.
    if (isFollowAttack && handler && handler->IsPlaying(melee ? "Attack" : "Shooting")) {
        // a melee move walks along with its target; a shot stands and keeps facing it
        float speed = melee ? walkSpeed : 0.0f;
        maxSpeed = speed;
        if (FollowPosition(there)) MovePosition(there, speed);
        if (!attackNoLookAt) {
            if (!melee) FaceFollowTarget();
            LevelRotation();
        }
    } else if (!isFollowAttack) {
        maxSpeed = 0;
        // The push is added to the current velocity on each frame, so it builds up while the
        // switch is on. A shot gets a tenth of it: 0.3 against 3 at the default speed. Root motion
        // goes off meanwhile and comes back in EndAction.
        if (isDirectionAttack) {
            SetRootMotion(false);
            float push = melee ? directionAttackSpeed : directionAttackSpeed / 10.0f;
            if (auto* body = rigidBody()) body->set_velocity(body->velocity() + transform()->forward() * push);
        }
    }
    // The move is over when isAttacking has been cleared, or after kActionGiveUpSeconds so a lost
    // end event cannot lock the enemy in it.
    if (!isAttacking || eng::Time::time() - actionStartTime_ > kActionGiveUpSeconds) EndAction();
}

void EnemyAIMiniBossHandler::EndAction() {
    // Undoes what a move may have left behind: the busy flag, disabled root motion and leftover
    // push. The cleared destination makes MoveAround choose a new point.
    isAttacking = false;
    SetRootMotion(true);
    ZeroVelocity();
    moveAroundPos = Vector3();
    set_status(AIStatus::MoveAround);
    readyAction = AIStatus::MoveAround;
}

void EnemyAIMiniBossHandler::OtherAction() {
    AnimatorHandler* handler = animatorHandler();
    // The other action plays once and ends like any move, when the reset state clears the busy
    // flag; an animator without the move has nothing to wait for.
    bool playable = handler && handler->AnimatorID.count("Action") > 0;
    // The first frame starts the move and returns; later frames only wait. Without an "Action"
    // parameter it ends at once, since no animation would ever clear the busy flag.
    if (!otherActionStarted_) {
        otherActionStarted_ = true;
        if (!playable) return EndAction();
        isAttacking = true;
        actionStartTime_ = eng::Time::time();
        handler->SetAnimatorParameter("Action", true);
        int variants = std::max(maxOtherActionIndex, 1);
        handler->SetAnimatorParameter("AttackType", static_cast<float>(eng::Random::Range(0, variants)));
        return;
    }
    if (!isAttacking || eng::Time::time() - actionStartTime_ > kActionGiveUpSeconds) {
        otherActionStarted_ = false;
        EndAction();
    }
}

// ---------------------------------------------------------------- set-ups

int EnemyAIMiniBossHandler::DrawVariant(int count) {
    // a variant other than the last one, every other one equally likely
    if (count >= 2 && saveLastAttackIndex >= 0 && saveLastAttackIndex < count) {
        // Draws from one variant fewer and shifts the results from the last index upward by one.
        // With 3 variants and last index 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
        int d = eng::Random::Range(0, count - 1);
        return d >= saveLastAttackIndex ? d + 1 : d;
    }
    return eng::Random::Range(0, count);
}

void EnemyAIMiniBossHandler::BeginSetUp(bool melee) {
    // Each move starts with following, looking and pushing off, so its own animation events must
    // switch on what it needs. Clearing the push also stops the body.
    isFollowAttack = false;
    isLookAtTarget = false;
    Z_SetDirectionAttackFalse();
    isAttacking = true;
    actionStartTime_ = eng::Time::time();
    saveLastIsAtk = melee;
    ShowWarningMark();
}

void EnemyAIMiniBossHandler::ChooseVariant(int count, const std::vector<float>& powers) {
    int d = DrawVariant(count);
    // The remembered index is shared by melee moves and shots, so each draw leaves out the last
    // index of either kind.
    saveLastAttackIndex = d;
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("AttackType", static_cast<float>(d));
    // A variant without an entry in the powers list hits at the plain power of 1, so the list may
    // be shorter than the variant count.
    float power = d >= 0 && d < static_cast<int>(powers.size()) ? powers[d] : 1.0f;
    if (DetectorHandler* unit = detectorHandler()) unit->SetDamagePower(power);
}

void EnemyAIMiniBossHandler::SetUpMeleeAttack() {
    BeginSetUp(true);
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Attack", true);
    ChooseVariant(maxAttackIndex, attackPowers);
    if (!attackNoLookAt) {
        FaceFollowTarget();
        LevelRotation();
    }
}

void EnemyAIMiniBossHandler::SetUpShooting() {
    BeginSetUp(false);
    if (!attackNoLookAt) {
        FaceFollowTarget();
        LevelRotation();
    }
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Shooting", true);
    // projectiles that do not follow their target fly to where it stood at the set-up
    Vector3 there;
    if (FollowPosition(there)) saveNotFollowPos = there;
    ChooseVariant(maxShootingIndex, shootingPowers);
}

void EnemyAIMiniBossHandler::ShowWarningMark() {
    eng::Prefab prefab = eng::Resources::LoadTemplate(kWarningMarkPath);
    if (!prefab) return;
    eng::GameObject* mark = prefab.Instantiate(transform());
    if (!mark) return;
    // The mark sits at the unit's hit-point bar when the body has one, otherwise at the enemy's
    // own position.
    Vector3 at = transform()->position();
    DetectorHandler* unit = detectorHandler();
    BodyNode* body = unit ? unit->bodyNode() : nullptr;
    if (body && body->hpBarPoint) at = body->hpBarPoint->position();
    mark->transform()->SetPosition(at);
    Destroy(mark, kWarningMarkSeconds);
}

void EnemyAIMiniBossHandler::FaceFollowTarget() {
    Vector3 there;
    if (!FollowPosition(there)) return;
    Vector3 to = there - transform()->position();
    // Standing on the same point gives no direction to look along, so the old rotation is kept.
    if (to.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(Quaternion::LookRotation(to));
}

void EnemyAIMiniBossHandler::LevelRotation() {
    // FaceFollowTarget turns along the full direction, which tilts the enemy when the target
    // stands higher or lower; keeping only the yaw sets it upright again.
    transform()->SetLocalEulerAngles({0, transform()->localEulerAngles().y, 0});
}

// ---------------------------------------------------------------- targets and turning

void EnemyAIMiniBossHandler::FindNearTarget() {
    BattleManager* hub = BattleManager::instance;
    DetectorHandler* self = detectorHandler();
    DetectorHandler* player = hub ? hub->player.get() : nullptr;
    // only the player's foes hunt what comes near: an enemy of the player's own side never does
    if (!hub || !self || (player && self->teamIndex == player->teamIndex)) return;
    // The list is rebuilt on each call and shared with FindRandomTarget, so its contents do not
    // last from one search to the next.
    targetList.clear();
    for (const auto& unit : hub->protectedObjects) targetList.push_back(unit);
    targetList.push_back(hub->player);
    Vector3 own = transform()->position();
    DetectorHandler* best = nullptr;
    float bestDistance = 0;
    for (const auto& entry : targetList) {
        DetectorHandler* unit = entry.get();
        if (!Alive(unit)) continue;
        float d = Vector3::Distance(unit->transform()->position(), own);
        // Only units closer than 2 units count. On equal distances the earlier entry stays, which
        // puts protected objects ahead of the player.
        if (d >= 2.0f) continue;
        if (!best || d < bestDistance) {
            best = unit;
            bestDistance = d;
        }
    }
    // Keeping the current target when it is still the nearest avoids changing to the same unit on
    // each frame.
    if (!best || best == _target.get()) return;
    _target = nullptr;
    ChangeTarget(best);
}

void EnemyAIMiniBossHandler::FindRandomTarget() {
    BattleManager* hub = BattleManager::instance;
    if (!hub) return;
    targetList.clear();
    for (const auto& unit : hub->protectedObjects) targetList.push_back(unit);
    targetList.push_back(hub->player);
    int pick = eng::Random::Range(0, static_cast<int>(targetList.size()));
    if (pick < 0 || pick >= static_cast<int>(targetList.size())) return;
    DetectorHandler* unit = targetList[pick].get();
    // One pick without a second try: if it falls on a dead or vanished unit, the present target
    // stays.
    if (Alive(unit)) ChangeTarget(unit);
}

void EnemyAIMiniBossHandler::smoothLookAt(eng::Transform* myBbj, eng::Transform* lookTarget, float /*speed*/) {
    if (!myBbj || !lookTarget) return;
    Vector3 to = lookTarget->position() - myBbj->position();
    if (to.sqrMagnitude() < 1e-8f) return;
    // a fixed turning speed per second of game time, so the turn does not depend on how long
    // the game has run nor on the frame rate
    float step = kLookTurnSpeed * eng::Time::deltaTime();
    myBbj->SetRotation(Quaternion::RotateTowards(myBbj->rotation(), Quaternion::LookRotation(to), step));
}

// ---------------------------------------------------------------- switches

void EnemyAIMiniBossHandler::Z_AllLookTrue() {
    isFollowAttack = true;
    isDirectionAttack = true;
    isLookAtTarget = true;
}

void EnemyAIMiniBossHandler::Z_AllLookFalse() {
    isFollowAttack = false;
    isDirectionAttack = false;
    isLookAtTarget = false;
    // The push only adds velocity, so switching it off has to stop the body too or the enemy would
    // slide on.
    ZeroVelocity();
}

void EnemyAIMiniBossHandler::Z_SetDirectionAttackFalse() {
    isDirectionAttack = false;
    ZeroVelocity();
}

void EnemyAIMiniBossHandler::ZeroVelocity() {
    DetectorHandler* unit = detectorHandler();
    eng::Rigidbody* body = unit ? unit->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    // A kinematic body is left alone, as it is not moved by its velocity.
    if (body && !body->isKinematic()) body->set_velocity(Vector3());
}

void EnemyAIMiniBossHandler::SetRootMotion(bool on) {
    AnimatorHandler* handler = animatorHandler();
    if (eng::Animator* animator = handler ? handler->getAnimator() : nullptr) animator->set_applyRootMotion(on);
}

// ---------------------------------------------------------------- extra shooters

void EnemyAIMiniBossHandler::PulseExtraDetectors() {
    // Covers shooters added after Start; the new entries begin at zero and are due immediately.
    if (countExtraTime.size() < multi_PD.size()) countExtraTime.resize(multi_PD.size(), 0.0f);
    float now = eng::Time::time();
    for (size_t i = 0; i < multi_PD.size(); ++i) {
        ProjectileDetector* detector = multi_PD[i].get();
        if (!detector) continue;
        if (i >= ShootPerTime.size()) {
            // a shooter without a period stays off rather than firing every frame
            detector->gameObject()->SetActive(false);
            continue;
        }
        // A shooter is switched on for the one frame in which it falls due and off again on the
        // next. With a period of 2 seconds, a pulse at time 10 sets the next to 12, and the frames
        // between keep it inactive.
        if (now < countExtraTime[i]) {
            detector->gameObject()->SetActive(false);
        } else {
            countExtraTime[i] = now + std::max(ShootPerTime[i], kMinPulsePeriod);
            detector->gameObject()->SetActive(true);
        }
    }
}
