/*
 * Deals contact and timed damage for things that circle a unit, lie on the ground or burn in
 * place. An orbiting pair hands its owner to two satellites, moves with that owner and sends hits
 * through the owner's DamageAttach, as the satellites do. Shields and strikes each keep a static
 * group that falls together when one member is destroyed. A sub-ball passes its owner to its
 * damaging parts at Start and removes itself after a set time. The fire wall instead remembers who
 * stands in it and hurts the hero directly on a timer.
 */
#include "battle/combat/ProjectileShield.h"

#include <algorithm>

#include "battle/session/BattleContext.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProtectedUnits.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/combat/WeaponLayers.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/rules/FormulaManager.h"

using eng::Vector3;

std::vector<eng::Handle<ProjectileShield>> ProjectileShield::existingShield;
std::vector<eng::Handle<ProjectileStrike>> ProjectileStrike::existingShield;

namespace {
constexpr int kChainMaxHits = 99;
constexpr float kFireWallShareOfMaxHp = 0.01f;
constexpr float kStrikeHeight = 0.5f;

const bool kReset = eng::StaticReset::Add([] {
    ProjectileShield::existingShield.clear();
    ProjectileStrike::existingShield.clear();
});

// Takes the info by value, so marking it as gunfire leaves the caller's copy alone. The hit point
// is the spot on the target's bounds nearest to the attacker's position.
DetectData ShotAt(eng::Collider& other, Vector3 from, DamageInfo info) {
    DetectData record;
    record.target = other.gameObject();
    record.hitPosition = other.ClosestPointOnBounds(from);
    info.skillType = SkillTreeType::isGunFire;
    record.damageInfo = info;
    return record;
}

// Destroys every member of a group and empties it; the members' own removal finds it empty.
template <class T>
void DestroyGroup(std::vector<eng::Handle<T>>& group) {
    std::vector<eng::Handle<T>> members;
    members.swap(group);
    for (auto& member : members)
        if (member) eng::Object::Destroy(member->gameObject());
}
}  // namespace

// The damage is a quarter of both attack values together: 100 and 60 give 40. Without an owner the
// old value stays.
void ProjectileSatellite::Init() {
    if (!owner) return;
    damageValue = static_cast<int>((owner->currentAttack() * 0.5f + owner->currentShootAttack() * 0.5f) * 0.5f);
}

void ProjectileSatellite::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || isShieldOnly || !owner || other->gameObject()->tag() != "Enemy") return;
    // Worked out again at each contact, so a change in the owner's attack since the last one
    // counts.
    Init();
    DamageInfo info;
    info.damage = damageValue;
    info.type = DamageType::Satellite;
    DetectorHandler* attacker = owner.get();
    attacker->DamageAttach(ShotAt(*other, transform()->position(), info));
    auto* unit = other->gameObject()->GetComponent<DetectorHandler>();
    // The owner is checked again because dealing the hit can run code that removes it, and the
    // attacker is used below.
    if (unit == nullptr || !owner) return;
    const float att = attacker->currentAttack();
    const float shoot = attacker->currentShootAttack();
    // A tenth of both attack values together: 100 and 60 give 16. Fire and lightning use it;
    // poison takes half as much, 8 here, and ice a fixed 0.35.
    const float strong = (att * 0.2f + shoot * 0.2f) * 0.5f;
    switch (elementType) {
        case ElementType::Fire: unit->buffDetector()->QV_AddBuff(BuffType::Burning, strong, attacker); break;
        case ElementType::Ice: unit->buffDetector()->QV_AddBuff(BuffType::Frostbite, 0.35f, attacker); break;
        case ElementType::Light: unit->Lightning(strong, kChainMaxHits, attacker); break;
        case ElementType::Poison:
            unit->buffDetector()->QV_AddBuff(BuffType::Poisoned, (att * 0.1f + shoot * 0.1f) * 0.5f, attacker);
            break;
        case ElementType::None: break;
    }
}

void OrbitingPair::InitSatellites() {
    for (auto* satellite : {shield_1.get(), shield_2.get()}) {
        if (satellite == nullptr) continue;
        // The owner must be set first, since Init returns early without one.
        satellite->owner = owner;
        satellite->Init();
    }
}

void OrbitingPair::HitOnContact(eng::Collider* other, bool playersToo) {
    if (other == nullptr) return;
    // Any collider stops the pair's own speed, even one that takes no damage.
    speed = 0;
    const std::string& tag = other->gameObject()->tag();
    if (!(tag == "Enemy" || (playersToo && tag == "Player")) || !owner) return;
    DamageInfo info;
    info.damage = carryDamage;
    owner->DamageAttach(ShotAt(*other, transform()->position(), info));
}

// The satellites get their local offsets even without an owner; the pair then simply stays where
// it is.
void OrbitingPair::FollowOwner(Vector3 local1, Vector3 local2) {
    if (shield_1) shield_1->transform()->SetLocalPosition(local1);
    if (shield_2) shield_2->transform()->SetLocalPosition(local2);
    if (owner) transform()->SetPosition(owner->transform()->position());
}

void ProjectileShield::Init() {
    InitSatellites();
    // The layer is assigned by name on the next line, so the layers are ensured first.
    WeaponLayers::Ensure();
    FormulaManager::SetLayer(gameObject(), WeaponLayers::kPlayerShieldName);
}

// The two satellites sit at equal distances on opposite sides, and the offsets are set again each
// frame.
void ProjectileShield::Update() { FollowOwner({0, 0, default_distance}, {0, 0, -default_distance}); }

void ProjectileShield::OnDestroy() {
    // Losing one shield removes the whole group. The list is emptied before its members are
    // destroyed, so their own OnDestroy doesn't start the round again.
    DestroyGroup(existingShield);
    owner = nullptr;
}

void ProjectileStrike::Update() {
    if (BattleContext::CurrentIsPauseBattle()) return;
    // With a default distance of 2 and a floating distance of 0.5 the strikes sit 2.5 units out on
    // either side. During a pause they are not moved at all.
    const float reach = default_distance + floatingDistance;
    FollowOwner({0, kStrikeHeight, reach}, {0, kStrikeHeight, -reach});
}

void ProjectileStrike::OnDestroy() {
    DestroyGroup(existingShield);
    owner = nullptr;
}

// The owner is copied once here, so it must be set before Start runs; a later change doesn't reach
// the parts.
void SubBallDetector::Start() {
    if (detectNode) detectNode->detectorHandler = owner;
    if (projectile) projectile->owner = owner;
    if (dropExtra)
        if (DetectorNode* node = dropExtra->detectorNode()) node->detectorHandler = owner;
    eng::Handle<SubBallDetector> self = this;
    eng::Tween::DelayedCall(gameObject(), destroyTime, [self] {
        if (self) Destroy(self->gameObject());
    });
}

void SubBallDetector::OnDestroy() { eng::Tween::Cancel(gameObject()); }

void SubBallDetector::EnableDetector() {
    if (detectNode) detectNode->EnableDetector();
}

void SubBallDetector::EnableExtraDetector() {
    if (dropExtra)
        if (DetectorNode* node = dropExtra->detectorNode()) node->EnableDetector();
}

void FireWallScript::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || other->gameObject()->tag() != "Player") return;
    // A collider is listed once, since a second entry would double its damage on each tick.
    if (std::any_of(_ManyHittargets.begin(), _ManyHittargets.end(), [&](auto& c) { return c.get() == other; }))
        return;
    _ManyHittargets.push_back(other);
}

void FireWallScript::OnTriggerExit(eng::Collider* other) {
    // Handles whose collider has been destroyed are cleared here as well.
    std::erase_if(_ManyHittargets, [&](auto& c) { return !c || c.get() == other; });
}

void FireWallScript::Update() {
    const float now = eng::Time::time();
    if (now < CountTime) return;
    // The next tick counts from now, so a slow frame delays the burning instead of causing several
    // hits at once. The timer also runs with nobody inside, so someone stepping in may wait up to
    // one interval.
    CountTime = now + kTickSeconds;
    DetectorHandler* hero = BattleContext::CurrentHero();
    if (hero == nullptr) return;
    // A hit may lead to a collider leaving the wall, which changes the list, so the loop runs over
    // a copy.
    std::vector<eng::Handle<eng::Collider>> inside = _ManyHittargets;
    for (auto& collider : inside) {
        if (!collider || !hero) continue;
        DamageInfo info;
        // One percent of the hero's maximum health per tick: 2000 gives 20. There is no attacker
        // to credit, hence the null.
        info.damage = static_cast<int>(hero->MaxHp() * kFireWallShareOfMaxHp);
        info.type = DamageType::Trap;
        hero->GetHit(nullptr, collider->ClosestPointOnBounds(transform()->position()), info, false);
    }
}
