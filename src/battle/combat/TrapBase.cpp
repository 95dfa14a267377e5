/*
 * Turns a collider entering a trap into damage or a lasting effect. A detector node forwards its
 * trigger events to its trap, which filters the visitor by collider shape, life and team and then
 * picks the damage by trap type. Amounts mostly start from a share of the victim's maximum hit
 * points, but some traps use their own unit's instead. The node's collider is the trap's switch:
 * while it is off the node springs nothing, and a timed pulse turns it on for a short while.
 */
#include "battle/combat/TrapBase.h"

#include <algorithm>
#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "data/content/ItemEnums.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SoundHandler.h"
#include "platform/tween/Tween.h"
#include "data/rules/FormulaManager.h"
#include "data/profile/UserWarrior.h"

namespace {

// Share of the victim's maximum used when no rule below sets another amount: 30 of 1000.
constexpr float kDefaultShare = 0.03f;
constexpr float kHitHeight = 1.2f;
constexpr float kSkillWaveSeconds = 0.4f;
constexpr const char* kHeroHitSound = "Attack/Sword_Hit5";

// The maximum hit points of the trap's own unit: its hero record's, or its own without one.
float TrapUnitMaxHp(const DetectorHandler& unit) {
    return unit.warrior != nullptr ? unit.warrior->warriorMaxHp : unit.MaxHp();
}

// Gate for the default branch of TriggerEnter: a type missing both here and from the switch does
// no harm.
bool IsSpikeRule(GameTrapType type) {
    return type == GameTrapType::SpikedItem || type == GameTrapType::Stone || type == GameTrapType::SkillWave ||
           type == GameTrapType::RandomSkill;
}

// Moves the object (and its children) to the named layer when the game defines it.
void PutOnLayer(eng::GameObject* object, const char* layer) {
    // An undefined layer name gives a negative index, and the object then stays where it is.
    if (object != nullptr && eng::LayerMask::NameToLayer(layer) >= 0) FormulaManager::SetLayer(object, layer);
}

}  // namespace

// Takes a copy, so the caller's string keeps its backslashes.
std::string SoundPath(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// ---- node ----

eng::Collider* TrapDetectorNode::nodeCollider() {
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

void TrapDetectorNode::OnTriggerEnter(eng::Collider* other) {
    if (trap) trap->TriggerEnter(other);
}

// ---- base ----

DetectorHandler* TrapBase::trapDetector() {
    if (!_trapDetector) _trapDetector = GetComponent<DetectorHandler>();
    return _trapDetector.get();
}

// Rounds to the nearest whole number with a floor of 1: 2.5 gives 3 and 0.2 gives 1. The floor
// also matters to CalculateDamage, which reads zero as an amount not yet set.
int TrapBase::RealDamage(float value) {
    const int rounded = static_cast<int>(std::lround(value));
    return rounded <= 1 ? 1 : rounded;
}

void TrapBase::SetUp() {
    // Bomb and wood boxes keep the layers they were given.
    if (trapType != GameTrapType::BombBox && trapType != GameTrapType::WoodBox) {
        PutOnLayer(gameObject(), "Enemy");
        if (trapNode) PutOnLayer(trapNode->gameObject(), "TransparentFX");
    }
}

void TrapBase::OnEnable() {
    // A skill wave is live for 0.4 seconds each time it is enabled.
    if (trapType != GameTrapType::SkillWave) return;
    eng::Tween::Cancel(gameObject());
    PulseNode(kSkillWaveSeconds);
}

void TrapBase::OnDestroy() {
    ownerDetector = nullptr;
    _trapDetector = nullptr;
}

void TrapBase::SetNodeColliderOn(bool on) {
    if (!trapNode) return;
    if (eng::Collider* c = trapNode->nodeCollider()) c->set_enabled(on);
}

void TrapBase::PulseNode(float seconds) {
    SetNodeColliderOn(true);
    // bound to the node, not to the trap: a later break of a broken crate cancels the trap's
    // tweens, and must not leave the node hurting for good
    eng::Object* bound = trapNode ? static_cast<eng::Object*>(trapNode->gameObject()) : gameObject();
    // A new pulse replaces the old timer: pulses at 0 and 0.3 seconds, each 0.4 long, switch off
    // at 0.7.
    eng::Tween::Cancel(bound);
    eng::Handle<TrapBase> self = this;
    eng::Tween::DelayedCall(bound, seconds, [self] {
        if (self) self->SetNodeColliderOn(false);
    });
}

void TrapBase::PlayAnimation(const std::string& first, const std::string& then) {
    if (!trapAnimation) return;
    trapAnimation->Play(first);
    if (!then.empty()) trapAnimation->PlayQueued(then);
}

// Without a unit of its own a trap has no team, so sameTeam is false and the team test excludes
// nobody. The Enemy target goes by role alone and ignores teams.
bool TrapBase::CanHit(DetectorHandler& victim) {
    const RoleType role = victim.roleType();
    DetectorHandler* own = trapDetector();
    const bool sameTeam = own != nullptr && own->teamIndex == victim.teamIndex;
    switch (targetType) {
        case AttackTargetType::Player:
            return role == RoleType::Player && !sameTeam;
        case AttackTargetType::Enemy:
            return role != RoleType::Player && role != RoleType::Pet;
        case AttackTargetType::Both:
            // a trap for both sides hurts hero, pets and enemies alike, except its own unit's team
            return !sameTeam;
    }
    return false;
}

void TrapBase::TriggerEnter(eng::Collider* other) {
    if (other == nullptr) return;
    auto* victim = other->gameObject()->GetComponent<DetectorHandler>();
    if (victim == nullptr || victim->IsDead()) return;
    // a unit's other colliders (weapons, sensors) do not spring the trap
    if (dynamic_cast<eng::CapsuleCollider*>(other) == nullptr) return;
    if (!CanHit(*victim)) return;
    const RoleType role = victim->roleType();
    // Counted before the type's rule runs, so a trap that only burns or poisons counts as well.
    if (role == RoleType::Player) BattleQuestCounterManager::Get().AddCounter(QuestCounterType::No_TriggerAnyTrap, 1);

    const float maxHp = victim->MaxHp();
    DamageInfo info;
    info.type = DamageType::Normal;
    info.damage = RealDamage(maxHp * kDefaultShare);
    const eng::Vector3 hitPosition = victim->transform()->position() + eng::Vector3::up() * kHitHeight;
    // fetched before the rules read it, so a trap's own unit always sets the damage
    DetectorHandler* own = trapDetector();
    DetectorHandler* owner = ownerDetector.get();

    switch (trapType) {
        case GameTrapType::Fire:
            // Burning and poison deal no direct hit; they hand the buff an amount taken from the
            // maximum: 10 and 5 of 1000.
            victim->buffDetector()->AddBuffByRealValue(BuffType::Burning, 1, 5, 100, RealDamage(maxHp * 0.01f));
            return;
        case GameTrapType::Poison:
            victim->buffDetector()->AddBuffByRealValue(BuffType::Poisoned, 1, 15, 100, RealDamage(maxHp * 0.005f));
            return;
        case GameTrapType::Steam:
            info.damage = RealDamage(maxHp * 0.01f);
            victim->GetHit(nullptr, hitPosition, info);
            return;
        case GameTrapType::BombBox:
            // With no owner, a blast takes 8 percent from the hero and half from others: 80 or 500
            // of 1000. With an owner, the default share stays and the owner is passed on as the
            // attacker.
            if (owner == nullptr) info.damage = RealDamage(maxHp * (role == RoleType::Player ? 0.08f : 0.5f));
            info.skillType = SkillTreeType::Skill_OilTank;
            victim->GetHit(owner, hitPosition, info);
            return;
        case GameTrapType::WoodBox:
            if (owner == nullptr) info.damage = RealDamage(maxHp * 0.5f);
            victim->GetHit(owner, hitPosition, info);
            return;
        case GameTrapType::BigSwingTrap:
            // The hero loses a tenth of the trap unit's maximum, others a flat 20.
            if (own != nullptr) info.damage = role == RoleType::Player ? RealDamage(0.1f * TrapUnitMaxHp(*own)) : 20;
            break;
        default:
            if (!IsSpikeRule(trapType)) return;
            info.type = DamageType::Trap;
            if (own != nullptr) info.damage = RealDamage(0.1f * TrapUnitMaxHp(*own));
            break;
    }
    // Only the swinging and spike types get here. The attacker is null, so CalculateDamage would
    // leave the amount as set.
    victim->GetHit(nullptr, hitPosition, info);
    PSEffectManager::Get().BloodEffect(static_cast<int>(WeaponType::DaggerWeapon), hitPosition, false, 0);
    if (trapType == GameTrapType::BigSwingTrap && role != RoleType::Enemy_Boss) {
        if (auto* animator = victim->GetComponent<AnimatorHandler>()) animator->Play("Knock_Down");
    }
    if (role == RoleType::Player) SoundHandler::Play3DSound(kHeroHitSound, 0.4f);
}

