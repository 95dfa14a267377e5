#pragma once
// The skill-tree upgrades the acquire popup announces.
#include <cstdint>

enum class QV_SkillTreeType : int32_t {
    Vitality = 1,
    Strength = 2,
    Recover = 3,
    Defense = 4,
    Accuracy = 5,
    Endurance = 6,
    Blacksmith = 7,
    Gold_Miner = 8,
    Agile = 9,
};
