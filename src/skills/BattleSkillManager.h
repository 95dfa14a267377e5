#pragma once
// The run's battle-skill state that the stage flow and the hero's steering read. The skills
// themselves come with the battle skills; until then no skill is taken.
#include <vector>

#include "skills/BattleSkill.h"

class BattleSkillManager {
public:
    static std::vector<int> listOfSkillInt;
    // The hero's maximum hit points at the start of the run.
    static float staticMaxHp;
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
};
