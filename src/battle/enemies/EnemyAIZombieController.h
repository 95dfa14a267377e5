#pragma once
// The zombie's decisions on the common enemy controller: hiding until woken, its own search
// over the hero and the protected units, a weighted choice between an attack (now and then a
// shot), a taunt or a strafe, and the bite, which grabs the hero, pauses the other enemies and
// holds both bodies under a close-up camera until the zombie's bite animation ends.
#include <map>
#include <vector>

#include "battle/enemies/EnemyAIController.h"
#include "platform/physics/PhysicsTypes.h"

namespace zombie_ai {
// The yaw (0 to 360) that faces from one point to another on the ground plane.
float LookYaw(eng::Vector3 from, eng::Vector3 to);
// The yaw turned towards a unit by a fraction of the shorter arc.
void TurnTowards(eng::Transform& self, eng::Vector3 to, float t);
// The nearest living unit of another team among the hero and the protected units; within 8
// units in a protect quest. A tie keeps the earlier one, so the hero wins it.
DetectorHandler* SearchTarget(const eng::Transform& self, int ownTeam, std::vector<eng::Handle<DetectorHandler>>& list);
// The strafe variant by distance to the target: 3 far, 2 near, else 0 or 1.
int StrafeVariant(float distance);
// The gradual turn of the thinking state; true once facing within 10 degrees (compared by
// value) or past the give-up time.
bool ThinkingTurnDone(eng::Transform& self, eng::Vector3 to, bool smooth, float& breakRotateTime, bool& isRotated);
// The zombies' shared frame steps: taking a better target during a battle (the base look for the
// hero outside one), the gradual turn towards the target on the spot, and the idle pause that
// ends in a chase with a target or a walk without.
void TakeBestTarget(EnemyAIController& ai, DetectorHandler& self, std::vector<eng::Handle<DetectorHandler>>& list);
void SmoothTurnStep(EnemyAIController& ai, bool smooth, bool isRotated, float speed);
void IdleStep(EnemyAIController& ai);
}  // namespace zombie_ai

class EnemyAIZombieController : public EnemyAIController {
public:
    static constexpr float kProtectRadius = 8;
    static constexpr float kGrabAngle = 5;
    static constexpr float kGrabDistance = 1;
    static constexpr float kHoldSeconds = 2.5f;

    float AI_Bite_RATE = 0;
    bool needSmoothRotate = true;
    float smoothRotateSpeed = 0.1f;
    bool _isRotated = true;
    float _breakRotateTime = 0;
    bool _onHide = false;
    bool _onWakeup = false;
    bool isThrowItemZombie = false;
    float _totalMoveAroundTime = 0;
    bool _canThinking = false;
    bool _isDone = false;
    std::vector<eng::Handle<DetectorHandler>> targetList;
    float _biteTime = -1;

    void setHide(bool in_bool) { _onHide = in_bool; }
    int zombieType() const { return _zombieType; }
    void set_zombieType(int v) { _zombieType = v; }

    void AI() override;
    float getAttackStopDistance() override { return isThrowItemZombie ? stopDistanceGun : stopDistance; }
    AIStatus RandomAIByActionRate(bool in_hasAttack);
    void ResetBite(bool in_immediate);
    // The close-up camera's completion action: the two break apart.
    void QTECompleted();

    // Whether the target can be grabbed now, at that angle and distance.
    static bool CanGrab(DetectorHandler& target, float angle, float distance);

protected:
    void OnEnable() override;

private:
    bool LivingTarget() const;
    void RunToTarget();
    void StepWalk();
    void StepApproach(float reach, const char* trigger, bool toThinking);
    void StepThinking();
    void StepMoveAround();
    void StepOtherAction();
    void StepHide();
    void StepBite();
    void Grab(DetectorHandler& target);

    int _zombieType = 0;
    // The enemies this zombie's grab paused: only these are switched on again at the release.
    std::vector<eng::Handle<EnemyAIController>> pausedByBite_;
    // The bodies' constraints before the grab, given back at the release.
    eng::RigidbodyConstraints preyConstraints_{}, ownConstraints_{};
};
