/*
 * Turns trigger contacts into hit records and passes them to the owning unit through DamageAttach.
 * A single-hit node acts on entry alone and looks in _targets for whom it has struck; a many-hit
 * node lists the colliders inside it, and Update hits those whose time has come. Without an owner
 * a single-hit node does nothing, while a many-hit node takes a share of max HP straight from the
 * unit inside. Enabling and disabling both clear the lists, so no record carries over into the
 * next activation.
 */
#include "battle/combat/DetectorNode.h"

#include <algorithm>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/effects/SwordTrail.h"

namespace {
constexpr float kOwnerlessShareOfMaxHp = 0.05f;

bool OneOf(const std::string& tag, std::initializer_list<const char*> tags) {
    return std::any_of(tags.begin(), tags.end(), [&](const char* t) { return tag == t; });
}
}  // namespace

eng::Collider* DetectorNode::myCollider() {
    if (!_collider) _collider = gameObject()->GetComponent<eng::Collider>();
    return _collider.get();
}

// Looked up on demand and then kept. While the weapon has no owner yet, each call asks again, so a
// node used before its weapon is rigged still finds the owner later.
DetectorHandler* DetectorNode::owner() {
    if (!detectorHandler) {
        if (auto* weapon = gameObject()->GetComponent<WeaponHandler>(); weapon && weapon->owner)
            detectorHandler = weapon->owner;
    }
    return detectorHandler.get();
}

void DetectorNode::ResetDetector() {
    _targets = {};
    _ManyHittargets.clear();
}

void DetectorNode::EnableDetector() {
    // The lists are emptied before the collider comes on, so a target struck during the last swing
    // can be struck again in this one.
    ResetDetector();
    if (eng::Collider* c = myCollider()) c->set_enabled(true);
    sword_trail::Swing(*gameObject());
}

void DetectorNode::DisableDetector() {
    ResetDetector();
    if (eng::Collider* c = myCollider()) c->set_enabled(false);
    sword_trail::Rest(*gameObject());
}

bool DetectorNode::HasTarget(const eng::Transform* target) const {
    return std::any_of(_targets.begin(), _targets.end(), [&](const DetectData& record) {
        return record.target && record.target->transform() == target;
    });
}

bool DetectorNode::IsOwnerObject(const eng::Collider* other) {
    DetectorHandler* unit = owner();
    return unit != nullptr && other->gameObject() == unit->gameObject();
}

eng::Vector3 DetectorNode::ClosestPoint(const eng::Collider& other) const {
    return other.ClosestPointOnBounds(transform()->position());
}

bool DetectorNode::Listed(const eng::Collider* other) const {
    return std::any_of(_ManyHittargets.begin(), _ManyHittargets.end(),
                       [&](const Inside& in) { return in.collider.get() == other; });
}

void DetectorNode::DamageGetHit(eng::GameObject* target, eng::Vector3 hitPosition) {
    DetectorHandler* unit = owner();
    if (unit == nullptr || target == nullptr) return;
    DetectData record;
    record.target = target;
    record.hitPosition = hitPosition;
    if (dmg > 0) {
        DamageInfo info;
        // The fraction is cut off, so a dmg of 7.9 deals 7.
        info.damage = static_cast<int>(dmg);
        info.type = dmgType;
        record.damageInfo = info;
    }
    unit->DamageAttach(record);
    _targets.push_back(record);
}

void DetectorNode::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr) return;
    const std::string& tag = other->gameObject()->tag();
    const bool owned = owner() != nullptr;
    if (!isManyHit) {
        if (!isMultipleSameTarget && HasTarget(other->transform())) return;
        if (!owned || IsOwnerObject(other)) return;
        if (OneOf(tag, {"Follower", "Player", "Enemy", "BreakableItem"}))
            DamageGetHit(other->gameObject(), ClosestPoint(*other));
        return;
    }
    // With an owner, anything but the owner itself gets in, whatever its tag; without one, only
    // Followers and Players do.
    if (owned ? IsOwnerObject(other) : !OneOf(tag, {"Follower", "Player"})) return;
    // A collider listed twice would be hit twice per period, so a repeated entry keeps its first
    // clock.
    if (Listed(other)) return;
    // Each entrant keeps its own clock, so a stream of newcomers never postpones the hits of
    // those already inside.
    const float next = eng::Time::time() + hitPerSec;
    _ManyHittargets.push_back({other, next});
    // The first entrant overwrites the time left from an earlier stay; later ones can only bring
    // it forward. With hitPerSec 0.5, entries at 10.0 and 10.3 are due at 10.5 and 10.8, and
    // CountTime stays 10.5.
    CountTime = _ManyHittargets.size() == 1 ? next : std::min(CountTime, next);
    // An ownerless node does not hit on entry; its first hit comes from Update, hitPerSec later.
    if (owned) DamageGetHit(other->gameObject(), ClosestPoint(*other));
}

void DetectorNode::OnTriggerExit(eng::Collider* other) {
    if (other == nullptr || IsOwnerObject(other)) return;
    // CountTime is left alone and may now be too early; Update then finds nothing due and moves it
    // on.
    std::erase_if(_ManyHittargets, [&](const Inside& in) { return in.collider.get() == other; });
}

void DetectorNode::PeriodicHit(eng::Collider& other) {
    if (owner() != nullptr) {
        if (!IsOwnerObject(&other)) DamageGetHit(other.gameObject(), ClosestPoint(other));
        return;
    }
    auto* unit = other.gameObject()->GetComponent<DetectorHandler>();
    if (unit == nullptr) return;
    DamageInfo info;
    // Five percent of max HP, fraction cut off: 1250 gives 62.
    info.damage = static_cast<int>(unit->MaxHp() * kOwnerlessShareOfMaxHp);
    info.type = DamageType::Normal;
    unit->GetHit(nullptr, transform()->position() + eng::Vector3::up(), info);
}

void DetectorNode::Update() {
    if (!isManyHit || _ManyHittargets.empty()) return;
    const float now = eng::Time::time();
    if (now < CountTime) return;
    // a hit may destroy or move units, so the due colliders are taken first
    std::vector<eng::Handle<eng::Collider>> due;
    for (Inside& in : _ManyHittargets) {
        if (!in.collider || now < in.nextHit) continue;
        // Counted from now and not from the time it was due, so a long frame causes one hit and no
        // burst to catch up.
        in.nextHit = now + hitPerSec;
        due.push_back(in.collider);
    }
    std::erase_if(_ManyHittargets, [](const Inside& in) { return !in.collider; });
    // No entry can be due later than this, so it is the upper bound from which the loop takes the
    // minimum.
    CountTime = now + hitPerSec;
    for (const Inside& in : _ManyHittargets) CountTime = std::min(CountTime, in.nextHit);
    for (auto& collider : due)
        if (collider) PeriodicHit(*collider);
}
