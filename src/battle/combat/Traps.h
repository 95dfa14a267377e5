#pragma once
// The trap kinds: flame jets that open and close in turn, spikes that are always armed, pushable
// crates that break on a crash, bombs that count down and explode, and bomb boxes; with the
// triggers that set crates and bombs off.
#include <string>

#include "battle/combat/ProtectedUnits.h"
#include "battle/combat/TrapBase.h"
#include "platform/physics/Rigidbody.h"

class QV_HitBox_BoxData;
class SuperAddForce;
class SuperLookAtPlayer;

// A trap that is open for `_attackTime` seconds and closed for `_activeTime`, in turn.
class TrapTimingAttackController final : public TrapBase {
public:
    eng::Handle<eng::GameObject> psEffect;
    bool isForeverOpen = false;
    bool playSound = false;
    std::string soundName = "OrlenSound/Flame_4S";
    float _activeTime = 4;
    float _attackTime = 3.55f;
    // game time of the next switch
    float _time = 0;
    bool _isActive = false;

protected:
    void SetUp() override;
    void Update() override;

private:
    void Open();
    void Close();
};

// Spikes: armed for good.
class TrapSpikedItemController final : public TrapBase {
public:
    float speed = 1;

protected:
    void SetUp() override;
    void Start() override;
};

// A crate the hero pushes; it breaks when it crashes, when a fast crate meets an enemy, when a
// bullet touches it, and hits what stands around when it does.
class TrapWoodBox final : public TrapBase, public BreakableTarget {
public:
    eng::Handle<eng::GameObject> destroyParent;
    eng::Handle<eng::GameObject> staticBomb;
    eng::Handle<eng::GameObject> bombEffect;
    eng::Handle<SuperAddForce> addForceObject;
    eng::Handle<SuperLookAtPlayer> addForceDirection;
    eng::Handle<eng::Collider> solidCollider;
    eng::Handle<eng::Rigidbody> rigid;
    bool active = false;
    bool enemyEnter = false;
    // frames spent nearly still
    int counter = 0;
    float velocityOld = 0;
    float velocity = 0;
    // a drop of speed in one frame larger than this is a crash
    float stopVelocity = 2;
    eng::PhysicsMaterial notActive;
    eng::PhysicsMaterial afterActive;
    bool StartAddForce = false;
    std::string customSound;
    eng::Handle<QV_HitBox_BoxData> myHitBoxData;

    // A push by a hitter of that role; enemies do not push.
    void AddForce(RoleType hitter);
    void BreakItem();
    // The hit dispatch pushes a crate it hits.
    void BreakItem(RoleType attackerRole) override { AddForce(attackerRole); }

protected:
    void SetUp() override;
    void Start() override;
    void LateUpdate() override;

private:
    void BreakItemRPC();
};

// The crate's trigger: an enemy meeting a fast crate, or a bullet touching it, breaks the crate.
class TrapWoodBoxTrigger final : public eng::Behaviour, public BreakableTarget {
public:
    eng::Handle<TrapWoodBox> woodBoxBase;

    void BreakItem(RoleType) override {
        if (woodBoxBase) woodBoxBase->BreakItem();
    }

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

// A bomb: resting, then counting once lit, then exploded; a hit explodes it at once.
class TrapBomb final : public TrapBase, public BreakableTarget {
public:
    eng::Handle<eng::GameObject> destroyParent;
    eng::Handle<eng::GameObject> staticBomb;
    eng::Handle<eng::GameObject> timeCountingBomb;
    eng::Handle<eng::GameObject> bombEffect;
    eng::Handle<eng::Collider> solidCollider;
    bool ignite = false;
    bool isSelfBomb = false;
    float SelfBombTime = 5;

    void TimeCounting();
    void SelfDelayBomb(float delay);
    void BreakItem();
    void BreakItem(RoleType) override { BreakItem(); }

protected:
    void SetUp() override;

private:
    void BreakItemRPC();
};

class TrapBombTrigger final : public eng::Behaviour {
public:
    eng::Handle<TrapBomb> bombBase;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

// Called by a bomb template at the end of its count.
class TrapBombDirectBoom final : public eng::Behaviour {
public:
    eng::Handle<TrapBomb> bombBase;
    bool isDestroySomething = false;
    eng::Handle<eng::GameObject> destroySomething;

    void BoomNow();
};

// A bomb box: explodes once when broken.
class TrapBreakableItemController final : public TrapBase, public BreakableTarget {
public:
    eng::Handle<eng::GameObject> psEffect;
    eng::Handle<eng::GameObject> item;
    bool seted = false;

    void BreakItem();
    void BreakItem(RoleType) override { BreakItem(); }

protected:
    void SetUp() override;

private:
    void BreakItemRPC();
};
