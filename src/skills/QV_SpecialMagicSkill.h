#pragma once
// The charge each special magic skill needs before it can be cast.
#include <map>

class QV_SpecialMagicSkill {
public:
    // skill id -> charge needed
    static std::map<int, int> skillCharge;
    // Adds the six special magic skills 16001..16006, each needing a charge of 600. A skill
    // already present keeps its entry.
    static void AddSkillData();

    // The charge gathered towards the next cast, and the charge a cast needs (kMaxCharge unless
    // a mode changes it).
    static float currentValue;
    static constexpr float kMaxCharge = 600;
    static float maxValue;
    // Adds to the charge, capped at the maximum (and never below 0).
    static void SetValue(int value);
};
