#pragma once
// The rules a damageable unit applies to one hit: ignored or missed, raw damage and the
// critical roll, falling hit points, and the hero's death or revival. It keeps no state.
#include <vector>

#include "platform/core/Math.h"
#include "data/rules/CombatTypes.h"

class DetectorHandler;

class StaticGetHitHelper {
public:
    static bool InvincibleReturnChecking(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                         const DamageInfo& in_damageInfo, bool in_mustGetHit, SkillTreeType skilltree);
    // Only the hero dodges; buff invincibility, undeath and invincibility always miss.
    static bool MissDamageReturnChecking(DetectorHandler* in_detector, eng::Vector3 in_hitPosition);
    // Hands back a fresh, empty list of element damages.
    static void CalculateDamage(DamageInfo& in_PointerDamageInfo, std::vector<DamageInfo>& in_PointerElementDamages,
                                DetectorHandler* in_detector, DetectorHandler* in_attacker);
    static void ReducePlayerHP(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                               const DamageInfo& in_damageInfo, const std::vector<DamageInfo>& in_elementDamages,
                               eng::Vector3 in_hitPosition, bool in_isDead);
    // The damage number, the spark or blood, the hero's hit shake and the bar.
    static void GetHitTextAndPSEffect(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                      const DamageInfo& in_damageInfo, const std::vector<DamageInfo>& in_elementDamages,
                                      eng::Vector3 in_hitPosition, bool in_isDead, bool isGunFire);
    // The attacker's animator is in one of its fast attacks.
    static bool isPlayingFastAttack(DetectorHandler* in_detector);
    static void RefreshPlayerUIHpBarAndAddSP(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                             const DamageInfo& in_damageInfo);
    // An enemy's fall: its bar, the death animation, the hub told, the mission counted, the
    // unit out of the enemy list, its removal and sounds by role.
    static void SetupEnemyDead(DetectorHandler* in_detector, DetectorHandler* in_attacker);
    // The struck unit's reaction while it lives: a boss eases its hit layer, the hero's
    // restoring heal and on-hit runes; an enemy hit by the hero's melee is knocked back along
    // the hero's facing.
    static void GetHitAndKnockDownAnimation(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                            const DamageInfo& in_damageInfo);
    // The hero revives by the first way that applies (rune, extra life, half-life skill, the
    // tower's other hero); otherwise the game is over.
    static void SetupPlayerDead(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                const DamageInfo& in_damageInfo, bool& in_isDead);

    // The battle skill with that id is taken in this run.
    static bool SkillTaken(int mainSkillId);

    // Plays "GetHit" on that layer from a tenth in; a layer the animator lacks does nothing.
    static void PlayGetHit(DetectorHandler& unit, int layer);
    // A hit wakes the unit's enemy controller, if it has one: it detects from 1000 away and, for
    // a melee hit, counts as attacking.
    static void EnemyNoticesHit(DetectorHandler& unit, bool isAttacking);

private:
    static void BossHitLayer(DetectorHandler& boss);
    static void OtherRoleReaction(DetectorHandler& unit, DetectorHandler* attacker, const DamageInfo& info);
    // The hero's on-hit runes: attack speed, critical chance and damage and attack for 3 s.
    static void HeroOnHitRunes(DetectorHandler& hero);
    // A critical doubles the damage with no bonus; the multiplier is 2 + bonus percent / 100.
    static void CriticalRoll(DamageInfo& info, const DetectorHandler& attacker, float damageBonusPercent);
};
