#pragma once
// A skill object an emblem cast makes from its template. The fire breath rides on the hero,
// playing the hero's skill animation and keeping the hero still and unhurt until it goes.
#include "platform/Engine.h"

class DetectorHandler;
class SubBallDetector;
class WeaponHandler;

class QV_SpecialMagicSkillBase : public eng::Behaviour {
public:
    static constexpr const char* kFireBreathPath = "Prefabs/Player/Skill/FireBreathSkill";
    static constexpr const char* kMapFireBallPath = "Prefabs/Player/Skill/MapFireBallSkill";
    static constexpr const char* kTargetFireBallPath = "Prefabs/Player/Skill/TargetFireBallSkill";
    static constexpr const char* kAddAttackPath = "Prefabs/Player/Skill/AddAttackSkill";
    static constexpr const char* kMapBallPath = "Summon/Ball_2";
    static constexpr const char* kTargetBallPath = "Summon/Ball_2_Blue";
    // A ball's second weapon hits with this share of the ball's damage.
    static constexpr float kExtraDamageShare = 0.1f;

    // The skill object's weapon; may be absent.
    eng::Handle<WeaponHandler> weaponHandler;
    // The value given to the hero's animator parameter "Skill".
    int skillId = 0;
    // Seconds the object lives once started.
    float destroyTime = 2;

    // Registers the four skill templates and the two balls, keeping any already registered.
    static void RegisterTemplates();

    // Resumes the battle and plays the hero's skill animation with `skillId`.
    void PlaySkillAnimation();
    // Bound to the skill animation's events.
    void SetCanRotateTrue();
    void SetIsUsingSkillFalse();

protected:
    void Start() override;
    void OnDestroy() override;

    // The battle hub's hero, or null.
    static DetectorHandler* Hero();
    // Parents the object to the hero at its feet, turned as the hero, at scale one.
    void AttachTo(DetectorHandler& hero);
    // A ball of the template at `position`, owned by `hero`, hitting with `damage` (its second
    // weapon with a tenth of it).
    static SubBallDetector* MakeBall(const char* path, eng::Vector3 position, DetectorHandler& hero, float damage);

private:
    // the hero this object stopped, to free again when it goes
    eng::Handle<DetectorHandler> heldHero_;
};
