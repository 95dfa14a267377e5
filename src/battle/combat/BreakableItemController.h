#pragma once
// Breakable scenery of the battle maps: crates, barrels and pots that break once when hit or
// walked into by an enemy, and loose props that a weapon knocks away. Breakables list their
// transform in the battle hub's `breakableItems`, which the next wave's spawning clears.
#include <functional>
#include <string>

#include "battle/combat/ProtectedUnits.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

// The hub's list of breakables: joined once, left at the break (nothing without a hub).
void JoinBreakableItems(eng::Transform* item);
void LeaveBreakableItems(eng::Transform* item);
bool InBreakableItems(const eng::Transform* item);
// The breaker's role is one of the enemies'.
bool IsEnemyBreaker(RoleType role);
// "Environment/wood_crate_break" and a number from 1 to 3, once at volume 0.65.
void PlayCrateBreakSound();

class BreakableItemController : public eng::Behaviour, public BreakableTarget {
public:
    static constexpr float kRemoveSeconds = 5.5f;

    eng::Handle<eng::Collider> solidCollider;
    // when present, the broken item turns to `material` and is removed
    eng::Handle<eng::SkinnedMeshRenderer> skinMesh;
    std::shared_ptr<eng::Material> material;
    bool breakOnStart = false;
    bool cantBreakByEnemy = false;
    std::function<void()> breakCallback;

    bool isBroken() const { return _isBroken; }
    eng::Animation* itemAnimation();
    eng::Collider* detectCollider();
    void BreakItem(RoleType breaker) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider* other) override;

    bool _isBroken = false;

private:
    eng::Handle<eng::Animation> _itemAnimation;
    eng::Handle<eng::Collider> _detectCollider;
    bool started_ = false;
};

// A prop a weapon knocks away along the world's forward axis.
class ItemForHitAddForce final : public eng::Behaviour {
public:
    static constexpr float kForce = 10000000.0f;

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
