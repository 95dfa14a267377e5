#pragma once
// The action controller of mini-bosses and of the bosses that fight with a small set of animated
// moves: it stands, wanders around its spawn point, chases its target and starts telegraphed
// melee attacks and shots; it fires a one-time skill at three quarters of its hit points, pulses
// extra shooters on fixed periods, and offers the flag switches and skill actions (summons,
// targeted projectiles and circles, jumps, teleports) that its animations call by event.
#include <string>
#include <vector>

#include "battle/enemies/EnemyAIController.h"

class ProjectileDetector;

class EnemyAIMiniBossHandler : public EnemyAIController {
public:
    // The battle takes summons while it holds at most this many living enemies, so a summon can
    // bring it to one more and never past that: every summoning path shares this cap.
    static constexpr int kSummonCap = 25;
    static constexpr float kHalfHpSkillRatio = 0.75f;
    static constexpr float kWanderArrive = 0.25f;
    static constexpr float kWarningMarkSeconds = 1.0f;
    static constexpr const char* kWarningMarkPath = "Prefabs/Effect/VerticalIconExclamationMark3D";
    // Turning speed of the smooth look, in degrees per second of game time.
    static constexpr float kLookTurnSpeed = 240.0f;
    // An action whose animation never reports its end is given up after this long.
    static constexpr float kActionGiveUpSeconds = 8.0f;
    // The shortest pulse period of an extra shooter: a shorter one would keep it on for good.
    static constexpr float kMinPulsePeriod = 0.1f;
    static constexpr float kJumpArcHeight = 7.0f;
    static constexpr float kJumpShortOfPlayer = 2.0f;
    static constexpr float kTeleportBehind = 2.0f;

    // ---- template ----
    int maxAttackIndex = 1;
    int maxShootingIndex = 0;
    std::vector<float> attackPowers;
    std::vector<float> shootingPowers;
    int maxOtherActionIndex = 0;
    std::vector<eng::Handle<eng::Transform>> summonSpawnPoint;
    std::vector<int> summonPrefabNumber;
    std::vector<float> summonAbilityScaler;
    std::string summonPrefabName;
    bool startWithNoMove = false;
    bool isMultiPD = false;
    std::vector<eng::Handle<ProjectileDetector>> multi_PD;
    std::vector<float> ShootPerTime;
    bool attackNoLookAt = false;
    float directionAttackSpeed = 3;
    bool haveHalfHpSkill = false;

    // ---- run-time ----
    bool usedHalfHpSkill = false;
    bool isFollowAttack = false;
    bool isDirectionAttack = false;
    bool isLookAtTarget = false;
    AIStatus readyAction = AIStatus::Idle;
    eng::Vector3 moveAroundPos;
    int saveLastAttackIndex = 0;
    bool saveLastIsAtk = false;
    std::vector<float> countExtraTime;
    std::vector<eng::Handle<DetectorHandler>> targetList;

    // ---- decision ----
    void AI() override;
    void DoAction();
    void Thinking();
    void Idle();
    void MoveAround();
    void Attacking();
    void Shooting();
    void OtherAction();
    AIStatus RandomAIByActionRate();
    void SetUpMeleeAttack();
    void SetUpShooting();
    void FindNearTarget();
    void FindRandomTarget();
    eng::Vector3 SimpleRandRunPosition();
    // Turns `myBbj` a step of at most kLookTurnSpeed x frame time toward `target`.
    void smoothLookAt(eng::Transform* myBbj, eng::Transform* target, float speed);
    bool GetIsDirectionAttack() const { return isDirectionAttack; }

    // ---- animation-event switches ----
    void Z_AllLookTrue();
    void Z_AllLookFalse();
    void Z_SetFollowAttackTrue() { isFollowAttack = true; }
    void Z_SetFollowAttackFalse() { isFollowAttack = false; }
    void Z_SetDirectionAttackTrue() { isDirectionAttack = true; }
    void Z_SetDirectionAttackFalse();
    void Z_SetLookAtTargetTrue() { isLookAtTarget = true; }
    void Z_SetLookAtTargetFalse() { isLookAtTarget = false; }

    // ---- skill actions, called by animation events ----
    void xCreateSubBallDetectorOnTargetRandom(const std::string& BallName);
    void xCreateSubBallDetectorOnTarget(const std::string& BallName);
    void xCreateCircleOnTarget(const std::string& RFW_Name);
    void xSpawnEnemy(int num);
    void xSpawnSummon(const std::string& _summonPrefabName);
    void xSpawnPrefab(int num);
    void JumpToTarget(float jumpSec);
    void JumpToTarget2(float jumpSec);
    void TeleportToMiddle();
    void TeleportToPlayerBehind();
    void MakePlayerLostTarget();
    void BoomerSelfDestruct();

    // How many more summons the battle takes now (living enemies against kSummonCap + 1).
    static int SummonRoom();
    // The point of a jump at time fraction t (clamped to [0, 1]): the straight glide plus the arc.
    static eng::Vector3 JumpPoint(eng::Vector3 start, eng::Vector3 end, float t);

protected:
    void Awake() override;
    void Start() override;

private:
    bool HasTarget() const { return target || _target; }
    // The follow target's position; false without one.
    bool FollowPosition(eng::Vector3& out) const;
    void Chase();
    void EndAction();
    // One frame of a melee move or a shot while its animation plays.
    void PlayingAction(bool melee);
    // The start both set-ups share: flags cleared, busy, the warning mark.
    void BeginSetUp(bool melee);
    // A variant other than the last, its "AttackType" and its damage power.
    void ChooseVariant(int count, const std::vector<float>& powers);
    void FaceFollowTarget();
    void LevelRotation();
    void ShowWarningMark();
    int DrawVariant(int count);
    void PulseExtraDetectors();
    void CreateSubBall(const std::string& name, bool randomOffset);
    void Jump(float jumpSec, bool ontoPlayer);
    void SetRootMotion(bool on);
    void ZeroVelocity();
    void RegisterAnimationEvents();

    float actionStartTime_ = 0;
    bool otherActionStarted_ = false;
    int jumpTween_ = 0;
};
