#pragma once
// The run's battle-skill state that the stage flow and the hero's steering read, and the stat
// changes it makes. The skills themselves come with the battle skills; until then no skill is taken.
#include <vector>

#include "skills/BattleSkill.h"

class DetectorHandler;

class BattleSkillManager {
public:
    static std::vector<int> listOfSkillInt;
    // The hero's maximum hit points at the start of the run.
    static float staticMaxHp;
    // Percent points added by the skills.
    static float criticalChance;
    static float criticalDamage;
    // Stage challenges won in this run.
    static int staticHpChallenge;
    static int staticAttackChallenge;
    static int staticAttackSpeedChallenge;
    static int staticCritChallenge;

    static bool HasSkill(int skill);
    // Adds staticMaxHp x fraction (rounded) to the hero's maximum and heals it by as much.
    static void AddHp(DetectorHandler* hero, float fraction);

    // Adds the fraction of the hero's base attacks (rounded) to its extra attacks; a negative
    // fraction takes the same amount back.
    static void AddAttack(DetectorHandler* hero, float fraction);
    static void AddAttackSpeed(DetectorHandler* hero, float value);
    static void AddCritical(float chance, float damage);
    // The run-speed bonus of the skills taken.
    static float runSpeedRate;
    // The jump attack skill is taken.
    static bool CanJumpAttack;
    // The skills taken; one taken twice is listed twice.
    static std::vector<BattleSkill> listOfSkill;
    // The sword-wave kind a skill grants; -1 when none.
    static int currentSwordWind;
    // The level of the melee-range skill: 0 at the start of a run.
    static int attackPower;
    // The extra battle experience the skills give per coin, as a fraction.
    static float smartEXPRate;

    // After a resume: marks every taken skill as not yet run and runs its passive effect again.
    // The passive effects come with the battle skills; until then only the marks change.
    static void RefreshResumePassiveSkill();
    // Re-initialises every orbiting shield; the shields come with the weapons.
    static void RefreshAttackOnSatellite() {}
    // Takes a battle skill for the run; until the skills' effects exist only its number is listed.
    static void AddSkill(int skillId);
    // Forgets the skills taken in the run.
    static void ClearBattleSkill();
};
