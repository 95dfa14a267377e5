#pragma once
// The battle skills the hero has taken in the current run, and what taking each one does: it
// raises the hero's statistics, sets a value the hit, death, shooting and room-end rules read, or
// puts a satellite, a lasting element buff or a weapon glow on the hero. Skills are never removed
// during a run; the scene change clears them, and a resumed run puts its saved lists back and
// runs them all again on the freshly built hero.
#include <vector>

#include "data/types/BattleSkill.h"

class DetectorHandler;
enum class ElementType;

class BattleSkillManager {
public:
    // Parallel lists: entry i of listOfSkillInt is the skill of entry i of listOfSkill; a skill
    // taken twice is listed twice.
    static std::vector<BattleSkill> listOfSkill;
    static std::vector<int> listOfSkillInt;

    // The hero's shoot-attack multiplier adds this to its buff factor; 1 with no skill taken.
    static float shootDmgPercent;
    // Percentage points added to the hero's critical chance and damage.
    static float criticalChance;
    static float criticalDamage;
    // Enemy projectiles fly at their speed divided by 1 + this (and a rune bonus).
    static float slowProjectileRate;
    // Run-speed bonus as a fraction.
    static float runSpeedRate;
    // Fraction of each hit on the hero taken off.
    static float damageDefend;
    // Battle-experience pick-up bonus as a fraction.
    static float smartEXPRate;
    // The sword-wave strength of the hero's weapon; -1 when no sword-wind skill is taken.
    static int currentSwordWind;
    // Copies of the melee-reach skill taken, and the hero weapon's hit box as it was before the
    // first one (0 until then), so that the growth never compounds.
    static int attackPower;
    static float ori_ColiderSizeY;
    static float ori_ColiderCenterY;
    static bool CanJumpAttack;

    // The values the hit and death rules read: the head-shot chance and dodge chance in
    // percentage points, the extra lives left, and the switches of the kill, death and hit skills.
    static float headShot;
    static float extraLife;
    static float dodgeMaster;
    static bool bloodThirst;
    static bool deathBomb;
    static bool deathNova;
    static bool chillingBlast;
    static bool restoreMagicFast;
    static bool haveHp1Revive;
    static bool GetHitRestoreHp;
    static bool MeleeKillAddAttack;
    static bool MagicKillAddAttack;

    // The hero's maximum hit points, recorded by the map set-up; a new run does not clear it.
    static float staticMaxHp;
    // No-hit room bonuses earned in this run, kept by the room-end code and the resume data; a
    // new run does not clear them either.
    static int staticHpChallenge;
    static int staticAttackChallenge;
    static int staticAttackSpeedChallenge;
    static int staticCritChallenge;

    static bool HasSkill(int skill);

    // Takes a skill (0 is ignored) and applies its effect at once.
    static void AddSkill(int skillId);
    // Applies every taken skill not applied yet, in list order, then redraws the hero's hp bar.
    static void RefreshPassiveSkill();
    // Applies every taken skill again, for a hero rebuilt by a resume.
    static void RefreshResumePassiveSkill();
    // Marks the skill applied and applies its effect. A skill whose effect acts on the hero waits,
    // unmarked, while there is no hero, so that the next refresh applies it.
    static void RunPassiveSkill(BattleSkill& skill);

    // staticMaxHp x fraction, rounded half to even, joins the hero's extra hit points and is
    // healed with the heal effect.
    static void AddHp(DetectorHandler* hero, float fraction);
    // The fraction of the hero's base attacks, rounded, joins its extra attacks (a negative
    // fraction takes as much away); the shields then carry the new attack.
    static void AddAttack(DetectorHandler* hero, float fraction);
    static void AddMeleeAttack(DetectorHandler* hero, float fraction);
    static void AddShootAttack(DetectorHandler* hero, float fraction);
    static void AddAttackSpeed(DetectorHandler* hero, float value);
    static void AddCritical(float chance, float damage);
    // Every shield satellite takes the hero's current attack.
    static void RefreshAttackOnSatellite();
    // Adds a strike satellite of the element and spaces all strikes evenly around the hero.
    static void InitRotatingStrike(ElementType element);
    // A new run: no skill taken, every value back to its start (the recorded maximum hit points
    // and the challenge counts stay; the satellites belong to the scene).
    static void ClearBattleSkill();

    // The effect a buff skill puts on the hero: always applied and never running out.
    static constexpr float kLastingBuff = 2147483648.0f;
    // A strike hidden while it is placed shows again this much later.
    static constexpr float kStrikeShowDelay = 0.1f;

private:
    static DetectorHandler* Hero();
};
