#pragma once
// The rule table of the unlimited tower's skills: what learning and raising each costs, its
// highest level and its value at a level; and the totals of everything the player has learnt.
// The learnt levels live in the profile and are handed in.
#include <cstdint>
#include <map>
#include <optional>

#include "data/stages/UTSkillData.h"
#include "data/stages/UnlimitedTowerSkill.h"

class StaticUnlimitedTowerData {
public:
    // The 19 rows, filled before the first read.
    static const std::map<UnlimitedTowerSkill, UTSkillData>& skillRequire();
    // The totals of the last InstallUnlimitedSkill; all 0 before it.
    static const PlayerUTSkillData& PlayerUnlimitedSkillClass();

    static void Init();
    // Adds a skill's row unless it has one already: the first row of a skill wins.
    static void AddData(UnlimitedTowerSkill skill, int unlockReq, int upgradeReq, int maxLv, float baseEffect,
                        float upgradeEffect);

    // baseEffect + upgradeEffect x the learnt level, in single precision; 0 while not learnt
    // (level below 1). A level above the highest is used as it stands.
    static float GetUnlimitedSkillValue(UnlimitedTowerSkill skill, const TowerSkillLevels& learnt);
    // Rebuilds the totals from every learnt skill; numbers outside 1..19 are ignored.
    static void InstallUnlimitedSkill(const TowerSkillLevels& learnt);

    // Tower coins: to raise a skill from `level` to the next (learning it at level 0); none at
    // the highest level.
    static std::optional<int> NextLevelCost(UnlimitedTowerSkill skill, int level);
    // Everything paid for a skill at `level`, which a reset of the tower skills gives back.
    static int64_t CoinsSpent(UnlimitedTowerSkill skill, int level);
};
