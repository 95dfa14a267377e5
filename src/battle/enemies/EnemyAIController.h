#pragma once
// The common controller of every enemy on a battle map, on the engine's path agent. It keeps the
// enemy's state, the unit it fights, its speeds and idle timing, and runs the frame loop that
// calls the decision step `AI` (empty here: the mini-boss, zombie, boomer and boss controllers
// supply it) or, with the AI off, brings the enemy back to idle. It also holds the building
// blocks those controllers share: return to idle, clearing the animator's action flags, the look
// for the player, taking targets, roaming points, path requests, freeze and slow, and death.
#include <vector>

#include "battle/enemies/AIStatus.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/nav/AIPath.h"

namespace eng {
class Rigidbody;
class Collider;
struct NavPath;
}  // namespace eng
class AddDarkBuffToEnemy;
class AnimatorHandler;
class DetectorHandler;

class EnemyAIController : public eng::AIPath {
public:
    static constexpr float DRINKPOTION_MINRANGE = 4.0f;
    static constexpr float THROWITEM_MINRANGE = 4.0f;
    static constexpr float THROWITEM_MAXRANGE = 12.0f;
    // Roaming points are drawn this far around the spawn point, and at least this far from
    // where the enemy stands.
    static constexpr float kRoamRadius = 5.0f;
    static constexpr int kRoamTries = 100;

    bool onAI = false;
    bool onIgnoreReset = false;
    bool isOverrideAnimation = false;
    bool startShooting = false;
    bool isReady = false;
    float nextActionTime = 0;
    float walkTooLongActionTime = 0;
    // The dark-mode buff on this enemy; set means the enemy is dark-buffed.
    eng::Handle<AddDarkBuffToEnemy> addDarkBuff;
    AIStatus _preStatus = AIStatus::Idle;
    AIStatus _status = AIStatus::Idle;
    bool isAttacking = false;
    AIStatus saveBossLastAction = AIStatus::Idle;
    float walkSpeed = 0.001f;
    float runSpeed = 0.001f;
    float stopDistance = 4;
    float stopDistanceGun = 8;
    float nextAttackTime = 0;
    float highValue = 0.5f;
    EnemyType enemyType = EnemyType::Passive;
    eng::Vector3 spawnPosition;
    bool lockHold = false;
    bool isDrawDetectorRange = false;
    bool noShootDmg = false;
    float respwaningTime = -1;
    eng::Vector3 saveNotFollowPos;
    float AI_ATTACK_RATE = 100;
    float AI_SHOOTING_RATE = 100;
    float AI_SKILL_RATE = 5;
    float AI_COUNTATTACK_RATE = 10;
    float AI_ROLL_RATE = 10;
    float AI_OtherACTION_RATE = 15;
    float AI_THROWITEM_RATE = 0;
    float AI_DRINKPOTION_RATE = 0;
    float _idleMaxTime = 1;
    float _detectLookRange = 15;
    float _detectClosestRange = 10;
    bool isAllowAttack = true;
    float allowAttackTime = -1;
    float _idleTime = 0;
    float _defenseTime = 0;
    eng::Vector3 _walkPosition;
    bool _isNormalAttack = false;
    float _walkTime = 0;
    int _selectedAttackIndex = 0;
    int comboAttackIndex = -1;
    float _resetIdleTime = -1;
    bool bb = true;
    eng::Handle<DetectorHandler> _target;
    bool isFreezing = false;
    float slowRatio = 1.0f;

    // ---- properties ----
    AIStatus status() const { return _status; }
    // The old status goes to `_preStatus` and `saveBossLastAction`.
    void set_status(AIStatus value);
    bool _backToIdle() const { return bb; }
    void set__backToIdle(bool value) { bb = value; }
    bool isInBattle() const;
    eng::Rigidbody* rigidBody();
    DetectorHandler* detectorHandler();
    AnimatorHandler* animatorHandler();
    DetectorHandler* targetDetector() const { return _target.get(); }

    // ---- operations ----
    void Set_target(DetectorHandler* t);
    // The decision step, called every frame while `onAI` is set.
    virtual void AI() {}
    void NextAction();
    void ResetAnimatorValue();
    void StopMove();
    void MovePosition(eng::Vector3 position, float speed);
    virtual void OnPathComplete(const eng::NavPath& path);
    virtual void ResetToIdle();
    float RandIdleTime() const;
    float AiManhattanDistance(eng::Vector3 point) const;
    void LookToDetectPlayer();
    void FoundedTarget(DetectorHandler* t);
    void ChangeTarget(DetectorHandler* t);
    virtual void BackstabKill(DetectorHandler* t);
    virtual void CounterAttack(DetectorHandler* t);
    void StartDead();
    static float RandNextAttackTime();
    eng::Vector3 RandRunPosition();
    virtual float getAttackStopDistance();
    void ShakeCamera(float time);
    void BackToIdle() { bb = true; }
    void Freeze(bool on);
    void Slow(float ratio);

    // Speed handed to the agent for a base speed: the slow applies to every speed given.
    float Slowed(float baseSpeed) const { return baseSpeed * slowRatio; }

protected:
    // The first-active step: the agent's own start, the first speed, roaming point and idle.
    void Start() override;
    // The frame step: the agent's movement step, then AI or the idle-reset timer.
    void Update() override;
    void LateUpdate() override;
    // The agent's enabling hook; the zombie controller replaces it.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void Awake() override;

    eng::Handle<eng::Rigidbody> _rigidbody;
    eng::Handle<DetectorHandler> _detectorHandler;
    eng::Handle<AnimatorHandler> _animatorHandler;
    std::vector<eng::Handle<DetectorHandler>> _lookToDetectTargets;

private:
    // The idle-reset step of a frame with the AI off.
    void IdleResetStep();
    // The target's position holder, or none.
    static eng::Transform* Holder(DetectorHandler* t);
    // The body's short-lived breakable-item contact volume, made inactive on first use.
    eng::GameObject* BreakableCollider();
};
