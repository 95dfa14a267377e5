/*
 * Drives the traps from set-up to break. Each SetUp runs the base set-up first, then puts models,
 * effects and hit node into their resting state. Flame jets then switch themselves by game time in
 * Update, while crates, bombs and bomb boxes wait for a push, a trigger or a hit. Their breaking
 * goes through BreakItemRPC, which returns at once when `_onTrap` is false and clears it
 * otherwise, so that sound, effect and damage pulse come once per set-up. Delayed calls hold a
 * handle and test it, since the trap may be gone when they run.
 */
#include "battle/combat/Traps.h"

#include "battle/combat/BattleHubReads.h"
#include "battle/combat/BreakableItemController.h"
#include "battle/effects/SoundHandler.h"
#include "battle/effects/SuperAddForce.h"
#include "battle/combat/QV_HitBox_BoxData.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kBreakHitSeconds = 0.5f;
constexpr float kOwnedLifeSeconds = 5.0f;
constexpr float kOpenPulseSeconds = 0.5f;
// The pulse value restarts at 0 on each loop; the node is off up to 0.1 and on for the rest.
constexpr float kOpenPulseThreshold = 0.1f;
constexpr float kHitBoxBreakSeconds = 1.5f;
constexpr float kStillSpeed = 0.1f;
constexpr int kStillFrames = 10;
constexpr float kEnemyBreakSpeed = 1.0f;

void Show(const eng::Handle<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SwitchCollider(const eng::Handle<eng::Collider>& collider, bool on) {
    if (collider) collider->set_enabled(on);
}

void DestroyLater(const eng::Handle<eng::GameObject>& object, float seconds) {
    if (object) eng::Object::Destroy(object.get(), seconds);
}

}  // namespace

// ---- timed trap ----

void TrapTimingAttackController::SetUp() {
    TrapBase::SetUp();
    Show(psEffect, true);
    if (isForeverOpen) {
        Open();
        return;
    }
    Close();
    // The random part keeps traps set up together from opening in step: with `_activeTime` 4 the
    // first opening comes 5 to 10 seconds from now.
    _time = eng::Time::time() + _activeTime + eng::Random::Range(1.0f, 6.0f);
}

void TrapTimingAttackController::Update() {
    // SetUp leaves `_time` unset for these, so without this return the first update would close
    // them.
    if (isForeverOpen) return;
    const float now = eng::Time::time();
    if (now <= _time) return;
    if (_isActive) {
        Close();
        // Counted from now rather than from the old `_time`, so a long frame shifts the cycle
        // instead of causing quick catch-up switches.
        _time = now + _activeTime;
    } else {
        Open();
        _time = now + _attackTime;
    }
}

void TrapTimingAttackController::Open() {
    _isActive = true;
    if (psEffect) {
        psEffect->SetActive(true);
        // A loop left from an earlier opening would otherwise run beside the new one.
        eng::Tween::Cancel(psEffect.get());
        eng::Handle<TrapTimingAttackController> self = this;
        // re-arming the node every half second touches the units that stand in the flames again
        eng::Tween::Value(0.0f, 1.0f, kOpenPulseSeconds,
                          [self](float v) {
                              if (self) self->SetNodeColliderOn(v > kOpenPulseThreshold);
                          })
            .SetLoops(-1, eng::LoopType::Restart)
            .SetLink(psEffect.get());
        if (playSound) SoundHandler::Play3DSound(SoundPath(soundName), 1);
    }
    PlayAnimation("Open", "Opened");
}

void TrapTimingAttackController::Close() {
    _isActive = false;
    if (psEffect) {
        // The loop has no end of its own; left running, it would arm the node again after the line
        // below switches it off.
        eng::Tween::Cancel(psEffect.get());
        psEffect->SetActive(false);
    }
    SetNodeColliderOn(false);
    PlayAnimation("Close", "Closed");
}

// ---- spikes ----

void TrapSpikedItemController::SetUp() {
    TrapBase::SetUp();
    SetNodeColliderOn(true);
}

void TrapSpikedItemController::Start() {
    if (!trapAnimation) return;
    trapAnimation->Play("Opened");
    (*trapAnimation)["Opened"].set_speed(speed);
}

// ---- crate ----

void TrapWoodBox::SetUp() {
    TrapBase::SetUp();
    Show(staticBomb, true);
    Show(bombEffect, false);
    SetNodeColliderOn(false);
    rigid = GetComponent<eng::Rigidbody>();
    // The crate stands fixed until AddForce makes the body dynamic.
    if (rigid) rigid->set_isKinematic(true);
    if (ownerDetector) eng::Object::Destroy(gameObject(), kOwnedLifeSeconds);
}

void TrapWoodBox::Start() {
    if (solidCollider) solidCollider->set_material(notActive);
    gameObject()->set_tag("BreakableItem");
    JoinBreakableItems(transform());
    if (StartAddForce) AddForce(RoleType::Player);
}

void TrapWoodBox::AddForce(RoleType hitter) {
    if (IsEnemyBreaker(hitter)) return;
    if (solidCollider) solidCollider->set_material(afterActive);
    if (addForceDirection) {
        // off and on again, so that it turns toward the hero
        addForceDirection->gameObject()->SetActive(false);
        addForceDirection->gameObject()->SetActive(true);
    }
    // Must come before the push, because a kinematic body ignores forces.
    if (rigid) rigid->set_isKinematic(false);
    if (addForceObject) addForceObject->AddForce();
    // Only a push resets this count; LateUpdate adds to it but does not clear it when the crate
    // speeds up.
    counter = 0;
    active = true;
    // In this mode a pushed crate breaks after 1.5 seconds even without a crash; BreakItemRPC
    // cancels the call if it breaks sooner.
    if (CurrentBattleMode() == MultiPlayMode::HitBox) {
        eng::Handle<TrapWoodBox> self = this;
        eng::Tween::DelayedCall(gameObject(), kHitBoxBreakSeconds, [self] {
            if (self) self->BreakItem();
        });
    }
}

void TrapWoodBox::LateUpdate() {
    if (!active || !rigid) return;
    velocityOld = velocity;
    velocity = rigid->velocity().magnitude();
    if (velocityOld > velocity + stopVelocity) {
        BreakItem();
        return;
    }
    // On the eleventh frame with an unchanged speed of at most 0.1 the crate stops being watched,
    // until the next push sets `active` again.
    if (velocity == velocityOld && velocity <= kStillSpeed && ++counter > kStillFrames) active = false;
}

void TrapWoodBox::BreakItem() { BreakItemRPC(); }

void TrapWoodBox::BreakItemRPC() {
    // Drops the pending timed break of the hit-box mode.
    eng::Tween::Cancel(gameObject());
    if (!_onTrap) return;
    LeaveBreakableItems(transform());
    if (customSound.empty()) {
        PlayCrateBreakSound();
    } else {
        SoundHandler::Play3DSound(SoundPath(customSound), 0.65f);
    }
    Show(staticBomb, false);
    Show(bombEffect, true);
    SwitchCollider(solidCollider, false);
    _onTrap = false;
    active = false;
    PulseNode(kBreakHitSeconds);
    // Holds the broken crate in place while its effect and hit pulse play.
    if (rigid) rigid->set_isKinematic(true);
    if (myHitBoxData) {
        // Marks the point as empty before a new box is asked for.
        myHitBoxData->haveBox = false;
        if (CurrentBattleMode() == MultiPlayMode::HitBox) myHitBoxData->CreateBox();
    }
    // The same half second as the hit pulse; with no `destroyParent` set, nothing is destroyed
    // here.
    DestroyLater(destroyParent, kBreakHitSeconds);
}

void TrapWoodBoxTrigger::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || !woodBoxBase || other->gameObject()->tag() != "Enemy") return;
    // Reads the speed LateUpdate sampled last, so a crate that was never pushed has 0 and does not
    // break on an enemy.
    if (woodBoxBase->velocity > kEnemyBreakSpeed) woodBoxBase->BreakItem();
}

// ---- bomb ----

void TrapBomb::SetUp() {
    TrapBase::SetUp();
    Show(staticBomb, true);
    Show(timeCountingBomb, false);
    Show(bombEffect, false);
    SetNodeColliderOn(false);
    if (ownerDetector) eng::Object::Destroy(gameObject(), kOwnedLifeSeconds);
    if (isSelfBomb) SelfDelayBomb(SelfBombTime);
}

// The delay leads to the lit state, not to the explosion.
void TrapBomb::SelfDelayBomb(float delay) {
    eng::Handle<TrapBomb> self = this;
    eng::Tween::DelayedCall(gameObject(), delay, [self] {
        if (self) self->TimeCounting();
    });
}

void TrapBomb::TimeCounting() {
    // A second touch, or the delayed call after a touch, must not restart the count.
    if (ignite) return;
    ignite = true;
    Show(staticBomb, false);
    Show(timeCountingBomb, true);
    Show(bombEffect, false);
}

void TrapBomb::BreakItem() { BreakItemRPC(); }

void TrapBomb::BreakItemRPC() {
    if (!_onTrap) return;
    SoundHandler::Play3DSound("FireExplosion6", 1);
    // Also set when a hit explodes an unlit bomb, so that a later TimeCounting cannot bring the
    // counting model back.
    ignite = true;
    Show(staticBomb, false);
    Show(timeCountingBomb, false);
    Show(bombEffect, true);
    SwitchCollider(solidCollider, false);
    _onTrap = false;
    PulseNode(kBreakHitSeconds);
    // Damage ends with the half-second pulse; the parent stays five seconds so the explosion
    // effect can play.
    DestroyLater(destroyParent, kOwnedLifeSeconds);
}

void TrapBombTrigger::OnTriggerEnter(eng::Collider* other) {
    if (other != nullptr && bombBase && other->gameObject()->tag() == "Player") bombBase->TimeCounting();
}

void TrapBombDirectBoom::BoomNow() {
    if (bombBase) bombBase->BreakItem();
    if (isDestroySomething) DestroyLater(destroySomething, 0);
}

// ---- bomb box ----

void TrapBreakableItemController::SetUp() {
    TrapBase::SetUp();
    Show(psEffect, false);
    Show(item, true);
    SetNodeColliderOn(false);
    if (trapType == GameTrapType::BombBox) {
        if (auto* box = GetComponent<eng::BoxCollider>()) {
            // The box reaches from 0.175 to 2.005 in local height (1.09 minus and plus half of
            // 1.83).
            box->set_center({0, 1.09f, 0});
            box->set_size({1.2f, 1.83f, 1.2f});
        }
    }
    if (ownerDetector) eng::Object::Destroy(gameObject(), kOwnedLifeSeconds);
}

void TrapBreakableItemController::BreakItem() { BreakItemRPC(); }

void TrapBreakableItemController::BreakItemRPC() {
    if (!_onTrap) return;
    Show(psEffect, true);
    Show(item, false);
    _onTrap = false;
    PulseNode(kBreakHitSeconds);
    PlayAnimation("Open", "");
    if (auto* box = GetComponent<eng::BoxCollider>()) box->set_enabled(false);
    eng::Handle<eng::GameObject> self = gameObject();
    // Two waits add up: the call comes after 10 seconds and destroys with 10 more, so the remains
    // go about 20 seconds after the break.
    eng::Tween::DelayedCall(gameObject(), 10.0f, [self] {
        if (self) eng::Object::Destroy(self.get(), 10.0f);
    });
}
