#pragma once
// The pet the hero takes into battle: it follows the hero, walks to the nearest enemy and
// attacks it when its attack has cooled down and, by its style, taunts every enemy onto itself
// or heals the hero.
#include "battle/combat/DetectorHandler.h"
#include "data/content/StaticPetInfoData.h"
#include "platform/nav/AIPath.h"

class AnimatorHandler;


class QV_PetHandler : public DetectorHandler {
public:
    enum class PetStatus { Idle = 0, Moving = 1, Attack = 2, Attacking = 3, Skill = 4, Skilling = 5, Thinking = 6 };

    static constexpr float kNearHero = 3.0f;
    static constexpr float kTauntSeconds = 3.0f;
    static constexpr float kHealShare = 0.05f;
    // A new path is asked for only when the follow target has moved this far since the last
    // request, or after kRepathSeconds, not on every frame.
    static constexpr float kRepathDistance = 0.5f;
    static constexpr float kRepathSeconds = 0.5f;

    AnimatorHandler* myAnimator = nullptr;
    PetStatus status = PetStatus::Idle;
    eng::Handle<eng::Transform> myFollowTarget;
    eng::Handle<eng::Transform> myAttackTarget;
    eng::AIPath* aIPath = nullptr;
    PetStyle style = PetStyle::Throw;
    float petSpeed = 4.0f;
    float attackDist = 5.0f;
    float attackCD = 2.0f;
    float attackCD_Count = 0.0f;
    float skillCD = 5.0f;
    float skillCD_Count = 0.0f;
    int myId = 0;
    int _baseHp = 0;
    float extraAtk = 0.0f;
    float extraShootAtk = 0.0f;

    // False, with a logged error and nothing changed, for an id the pet table lacks.
    bool SetData(int petId);
    int CalHp(int level) const;
    int CalAtk(int level) const;
    void TeleportToPlayer();
    void MovePosition(eng::Vector3 position, float speed);
    void SetPetDead();
    void Revive();
    void InAnimation_SkillFunction();
    virtual void OnPathComplete() {}

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFlags(bool idle, bool run, bool skill);
    void SetMaxSpeed(float speed);
    void IdleAction();
    void MoveAction();
    void AttackAction();
    void SkillAction();
    void Think();
    void RuleA(bool rangedAlwaysMoves);
    void RuleC();
    void RuleD();
    void FollowOrRest();
    DetectorHandler* NearestEnemy() const;
    eng::Transform* Hero() const;
    void SetCollidersEnabled(bool on);

    eng::Vector3 lastPathEnd_;
    float lastPathTime_ = -1.0f;
};
