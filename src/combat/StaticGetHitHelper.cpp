/*
 * Holds the rules of a hit as static steps that pass a DamageInfo along: whether it lands, how
 * much it deals, what it takes from currentHp, how the target reacts and what follows a death.
 * Chances are percent points compared with a fresh draw each time, while most rune values arrive
 * as fractions and are scaled by 100 where they meet those points. The steps share the battle-wide
 * state in BattleSkillManager and CombatSeams::skills, so a hit on the hero can change later hits
 * and use up revives.
 */
#include "combat/StaticGetHitHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/CombatSeams.h"
#include "combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "rules/FormulaManager.h"
#include "rules/QV_EffectType.h"
#include "rules/QV_Formula.h"
#include "skills/BattleSkillManager.h"
#include "skills/MainSkillType.h"

namespace {
int Draw100() { return eng::Random::Range(0, 100); }

// battle skill ids (the skill table's MainSkillType numbers)
constexpr int kRageMissSkill = 40;
constexpr int kShadowCloningSkill = static_cast<int>(MainSkillType::ShadowCloning);


// Percent points of miss chance at 0 hit points; the chance grows in proportion to the hit points
// lost.
constexpr float kRageMissPerMissingHp = 40;
constexpr int kShadowCloningChance = 5;
}  // namespace

bool StaticGetHitHelper::SkillTaken(int mainSkillId) { return BattleSkillManager::HasSkill(mainSkillId); }

// A hit that must land skips the animation test altogether; the flags tested in
// MissDamageReturnChecking are not looked at here.
bool StaticGetHitHelper::InvincibleReturnChecking(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo&,
                                                  bool in_mustGetHit, SkillTreeType skilltree) {
    if (in_mustGetHit) return false;
    return in_detector->IsInvincibleAnimation(skilltree);
}

// True means the hit misses. The three flags protect any unit, but the rolls after them are for
// the hero only. Each roll uses its own draw, so the chances are tried one after another and are
// not added up.
bool StaticGetHitHelper::MissDamageReturnChecking(DetectorHandler* in_detector, eng::Vector3) {
    if (in_detector->isBuffInvincible || in_detector->isUndead || in_detector->isInvincible) return true;
    if (in_detector->roleType() != RoleType::Player) return false;
    if (CombatSeams::skills.dodgeMaster > static_cast<float>(Draw100())) return true;
    auto hero = AbilitiesData::BattleHeroItem();
    const int dodge = static_cast<int>(QV_Formula::Loop_HeroEquip(QV_EffectType::DodgeChance_P, hero.get()));
    if (Draw100() < dodge) return true;
    // The MaxHp test keeps the division from running on zero. At 25 of 100 hit points the rate
    // becomes (1 - 0.25) * 40 = 30. It is stored on the unit, and the roll below reads missRate
    // whether or not this skill is taken.
    if (SkillTaken(kRageMissSkill) && in_detector->MaxHp() > 0) {
        in_detector->buffData.missRate = (1 - in_detector->currentHp / in_detector->MaxHp()) * kRageMissPerMissingHp;
    }
    if (Draw100() < static_cast<int>(in_detector->buffData.missRate)) return true;
    if (SkillTaken(kShadowCloningSkill)) return Draw100() < kShadowCloningChance;
    return false;
}

// Doubles the damage at least, plus the bonus in percent points: a bonus of 50 gives a multiplier
// of 2.5, so 7 damage becomes 17 after the fraction is cut. The type changes to Critical only when
// the roll succeeds.
void StaticGetHitHelper::CriticalRoll(DamageInfo& info, const DetectorHandler& attacker, float damageBonusPercent) {
    const float chance = attacker.baseCriticalChangeRate() +
                         (BattleSkillManager::criticalChance +
                          100 * BattleRulesView::RuneValue(RuneAffectType::CriticalChance_Percent));
    if (!(chance > static_cast<float>(Draw100()))) return;
    const float multiplier = damageBonusPercent / 100 + 2;
    info.type = DamageType::Critical;
    info.damage = static_cast<int>(static_cast<float>(info.damage) * multiplier);
}

// Rewrites info in place. A packet without damage gets it from the formulas; one with preset
// damage keeps it unless a case below changes it, so the hero's preset melee damage passes through
// with no critical roll.
void StaticGetHitHelper::CalculateDamage(DamageInfo& info, std::vector<DamageInfo>& elements, DetectorHandler* in_detector,
                                         DetectorHandler* in_attacker) {
    elements.clear();
    const bool gunFire = info.skillType == SkillTreeType::isGunFire;
    const bool heroAttacker = in_attacker != nullptr && in_attacker->roleType() == RoleType::Player;
    const float skillCritDamage = in_attacker ? in_attacker->baseCriticalDamageRate() + BattleSkillManager::criticalDamage : 0;
    // Zero or less means no preset damage. The early return matters: without it, a hero's gun shot
    // would go on to the next case and roll for a critical twice.
    if (info.damage <= 0) {
        info.damage = gunFire ? FormulaManager::CalculateRealDamageByValue_Shoot(in_attacker, in_detector)
                              : FormulaManager::CalculateRealDamageByValue(in_attacker, in_detector);
        if (heroAttacker && info.type != DamageType::Satellite) CriticalRoll(info, *in_attacker, skillCritDamage);
        return;
    }
    if (gunFire && heroAttacker && info.type != DamageType::Satellite) {
        // the rune is a fraction, so it joins the percent points scaled by 100
        CriticalRoll(info, *in_attacker,
                     skillCritDamage + 100 * BattleRulesView::RuneValue(RuneAffectType::CriticalDamage_Percent));
    }
    // For attackers other than the hero, the preset number is replaced by the formula's result;
    // only Enemy_Freeze keeps its own.
    if (in_attacker != nullptr && !heroAttacker && info.type != DamageType::Enemy_Freeze) {
        info.damage = FormulaManager::CalculateRealDamageByValue(in_attacker, in_detector);
    }
}

void StaticGetHitHelper::ReducePlayerHP(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo& in_damageInfo,
                                        const std::vector<DamageInfo>& in_elementDamages, eng::Vector3, bool) {
    // The floor at 0 is applied after each subtraction, so currentHp never goes negative, however
    // large the hit or the element damages that follow.
    in_detector->currentHp = std::max(0.0f, in_detector->currentHp - static_cast<float>(in_damageInfo.damage));
    for (const DamageInfo& element : in_elementDamages) {
        in_detector->currentHp = std::max(0.0f, in_detector->currentHp - static_cast<float>(element.damage));
    }
}

// Gives the hero short boosts from the runes that react to being hit. Each hit adds its own boost
// with its own timer, so hits in quick succession stack.
void StaticGetHitHelper::HeroOnHitRunes(DetectorHandler& hero) {
    // the critical runes are fractions and the skills' critical values percent points; the
    // attack-speed rune is stored as a percent number and the speed is a factor near 1
    const float speed = BattleRulesView::RuneValue(RuneAffectType::GetHitAddAttackSpeed_Percent) / 100;
    const float chance = BattleRulesView::RuneValue(RuneAffectType::GetHitAddCriticalChance_Percent) * 100;
    const float critDamage = BattleRulesView::RuneValue(RuneAffectType::GetHitAddCriticalDamage_Percent) * 100;
    const float attack = BattleRulesView::RuneValue(RuneAffectType::GetHitAddDamage_Percent);
    constexpr float kRuneBoostSeconds = 3;
    // One lambda both applies and undoes the boost, the sign choosing which, so the two cannot
    // drift apart.
    auto boost = [&hero](float sign, float speedBy, float chanceBy, float damageBy, float attackBy) {
        BattleSkillManager::AddAttackSpeed(&hero, sign * speedBy);
        BattleSkillManager::AddCritical(sign * chanceBy, sign * damageBy);
        BattleSkillManager::AddAttack(&hero, sign * attackBy);
    };
    // Negative rune values count as 0, and when nothing is left no timer is started.
    const float s = speed > 0 ? speed : 0, c = chance > 0 ? chance : 0, d = critDamage > 0 ? critDamage : 0,
                a = attack > 0 ? attack : 0;
    if (s == 0 && c == 0 && d == 0 && a == 0) return;
    boost(1, s, c, d, a);
    // The amounts are captured by value, so the undo takes back exactly what was added even if the
    // runes have changed meanwhile.
    hero.Invoke([boost, s, c, d, a] { boost(-1, s, c, d, a); }, kRuneBoostSeconds);
}

void StaticGetHitHelper::GetHitAndKnockDownAnimation(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                                     const DamageInfo& in_damageInfo) {
    if (in_detector->roleType() == RoleType::Enemy_Boss) return;
    if (in_detector->roleType() == RoleType::Player) {
        HeroOnHitRunes(*in_detector);
        if (!CombatSeams::skills.GetHitRestoreHp) return;
        // One percent of the damage, rounded up so that a small hit still heals 1, then raised by
        // the heal rune and cut to a whole number. For 250 damage and a rune of 0.5: 3, then 4.5,
        // then 4 on each of ten seconds, 40 in total.
        int heal = static_cast<int>(std::ceil(static_cast<float>(in_damageInfo.damage) * 0.01f));
        heal = static_cast<int>((1 + BattleRulesView::RuneValue(RuneAffectType::Heal)) * static_cast<float>(heal));
        for (int second = 1; second <= 10; ++second) {
            in_detector->Invoke([in_detector, heal] { in_detector->RegenHp(static_cast<float>(heal), true); },
                                static_cast<float>(second));
        }
        return;
    }
    if (in_damageInfo.type == DamageType::Satellite || in_damageInfo.skillType == SkillTreeType::isGunFire) return;
    if (in_attacker == nullptr || in_attacker->roleType() != RoleType::Player) return;
    if (auto* body = in_detector->gameObject()->GetComponent<eng::Rigidbody>()) {
        const float strength = (in_attacker->isSprintAttack ? 15.0f : 4.0f) *
                               (1 + BattleRulesView::RuneValue(RuneAffectType::KnockBack_Percent));
        // The push follows the attacker's facing, not the line between the two units, and adds to
        // the velocity the body already has. With a rune of 0.5 a normal hit pushes with 6 and a
        // sprint attack with 22.5.
        body->set_velocity(body->velocity() + in_attacker->transform()->forward() * strength);
    }
}

// Tries the hero's ways back in a fixed order and stops at the first that applies, so a lucky rune
// roll spares the extra life and the one-time revive. Only a successful tower switch sets
// in_isDead back to false; the revive calls leave it true.
void StaticGetHitHelper::SetupPlayerDead(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo&,
                                         bool& in_isDead) {
    in_isDead = true;
    if (in_detector->roleType() != RoleType::Player) return;
    CombatSkillState& skills = CombatSeams::skills;
    const float revive = BattleRulesView::RuneValue(RuneAffectType::Revive_Percent);
    // The test for a positive value is needed because a draw of 0 would satisfy the comparison
    // even without the rune.
    if (revive > 0 && revive * 100 >= static_cast<float>(Draw100())) {
        CombatSeams::revive(static_cast<int>(in_detector->MaxHp() * 0.1f), false);
    } else if (skills.extraLife > 0) {
        skills.extraLife -= 1;
        CombatSeams::revive(-1, true);
    } else if (skills.haveHp1Revive) {
        // Cleared before the call, so this revive works once until something sets the flag again.
        // With 500 maximum hit points it asks for 250.
        skills.haveHp1Revive = false;
        CombatSeams::revive(static_cast<int>(in_detector->MaxHp() * 0.5f), true);
    } else if (BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower && CombatSeams::towerSwitchHero()) {
        in_isDead = false;
    } else {
        CombatSeams::gameOver();
    }
}
