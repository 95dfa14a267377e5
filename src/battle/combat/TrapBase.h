#pragma once
// Traps: a trigger node forwards every contact to its trap, which decides by fixed rules who may
// be hurt and what the victim suffers: a share of its own maximum hit points, or a burn or poison.
// The kinds differ only in when their node is switched on.
#include <string>

#include "battle/combat/DetectorHandler.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

enum class GameTrapType {
    Fire = 0,
    Poison = 1,
    Steam = 2,
    BombBox = 3,
    SpikedItem = 4,
    Stone = 5,
    BigSwingTrap = 6,
    SkillWave = 7,
    WoodBox = 8,
    RandomSkill = 9,
};

// Who a trap may hit.
enum class AttackTargetType { Player = 0, Enemy = 1, Both = 2 };

class TrapBase;

// The trap's trigger: each contact goes to its trap.
class TrapDetectorNode final : public eng::Behaviour {
public:
    eng::Handle<TrapBase> trap;
    eng::Collider* nodeCollider();

protected:
    void OnTriggerEnter(eng::Collider* other) override;

private:
    eng::Handle<eng::Collider> _collider;
};

class TrapBase : public eng::Behaviour {
public:
    // Kept from the templates; the hit rules go by the victim's and the trap unit's hit points.
    int _damage = 1;
    int _buffDamage = 1;
    // Still armed; breakable kinds clear it at their break, so they break once.
    bool _onTrap = true;
    GameTrapType trapType = GameTrapType::SpikedItem;
    AttackTargetType targetType = AttackTargetType::Both;
    eng::Handle<TrapDetectorNode> trapNode;
    eng::Handle<eng::Animation> trapAnimation;
    // The caster of a skill effect that carries this trap: the attacker of its hits.
    eng::Handle<DetectorHandler> ownerDetector;
    int bombLv = 0;

    // The trap object's own damageable unit, fetched on first use.
    DetectorHandler* trapDetector();
    // The hit rules for a collider that touched the node.
    void TriggerEnter(eng::Collider* other);
    // Rounded to the nearest whole number, and never below 1.
    static int RealDamage(float value);
    // Whether this trap hurts that unit at all (role, team and target kind).
    bool CanHit(DetectorHandler& victim);

protected:
    // The set-up run when the component is created; every kind runs the base set-up first.
    virtual void SetUp();
    void Awake() override { SetUp(); }
    // A skill wave hits for 0.4 s each time it is enabled.
    void OnEnable() override;
    void OnDestroy() override;

    void SetNodeColliderOn(bool on);
    // Switches the node on now and off again after `seconds`, bound to this trap's object.
    void PulseNode(float seconds);
    // Plays `first`, then `then` once it ends, when the trap has an animation.
    void PlayAnimation(const std::string& first, const std::string& then);

private:
    eng::Handle<DetectorHandler> _trapDetector;
};

// Sound names come from templates written with either slash; the sound store uses "/".
std::string SoundPath(std::string name);
