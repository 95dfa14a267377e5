#pragma once
// What the numeric rules read of the running battle and of the battle services: the game mode,
// the tower hero in use, the summed rune effects, the learnt tower skills, the battle skills'
// damage defence and the colours of damage texts, and of one fighting unit its role, dark buff
// and current attacks. The battle installs its view when it starts and the combat units
// implement the unit view; with no battle view installed the rules read a main-mode battle in
// which no rune is worn, no tower skill learnt and no battle skill taken.
#include <memory>

#include "data/types/MultiPlayMode.h"
#include "platform/core/Math.h"
#include "data/rules/CombatTypes.h"

// The colours of damage numbers that the effect manager's scene object sets.
struct DamageTextColors {
    eng::Color normalDamageColor = eng::Color::white();
    eng::Color enemyAttackDamageColor = {1.0f, 66.0f / 255.0f, 66.0f / 255.0f, 1.0f};
    eng::Color criticalDamageColor = eng::Color::white();
    eng::Color skillDamageColor = eng::Color::white();
    eng::Color missDamageColor = eng::Color::white();
    eng::Color defenseDamageColor = eng::Color::white();
    eng::Color BurningDamageColor = eng::Color::white();
    eng::Color FristbiteDamageColor = eng::Color::white();
    eng::Color ElectrifiedDamageColor = eng::Color::white();
    eng::Color PoisonedDamageColor = eng::Color::white();
    eng::Color BurningBlueDamageColor = eng::Color::white();
};

// One damageable unit as the damage rules see it.
class CombatUnitView {
public:
    virtual ~CombatUnitView() = default;
    virtual RoleType roleType() const = 0;
    // The unit's enemy controller exists and carries a dark-mode buff.
    virtual bool HasDarkBuff() const = 0;
    // Melee and shooting attack now, with tower, rune and buff bonuses.
    virtual float currentAttack() const = 0;
    virtual float currentShootAttack() const = 0;
    // The damage multiplier of the unit's current hit.
    virtual float damagePower() const = 0;
};

class BattleRulesView {
public:
    virtual ~BattleRulesView() = default;

    virtual MultiPlayMode CurrentGameMode() const = 0;
    // The id of the hero fighting on the unlimited-tower screen.
    virtual int UnlimitedTowerUsingId() const = 0;
    // Percent kinds as fractions, flat kinds as stored; 0 for a kind no rune gives.
    virtual float GetRuneAffectValue(RuneAffectType kind) const = 0;
    // 0 while the skill is not learnt.
    virtual float GetUnlimitedSkillValue(UnlimitedTowerSkill skill) const = 0;
    // The fraction of each hit on the hero that the battle skills take off.
    virtual float damageDefend() const = 0;
    virtual DamageTextColors DamageColors() const = 0;

    static const BattleRulesView* Current();
    static void SetCurrent(std::shared_ptr<const BattleRulesView> view);

    // The reads the rules make, answered by the installed view or as for no battle.
    static MultiPlayMode GameMode();
    static int TowerUsingId();
    static float RuneValue(RuneAffectType kind);
    static float TowerSkillValue(UnlimitedTowerSkill skill);
    static float SkillDamageDefend();
    static DamageTextColors Colors();
};
