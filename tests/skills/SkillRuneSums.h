#pragma once
// Sets what the worn runes sum to, as the rune code hands it to the battle skills: percentage
// kinds as fractions. The one place the skill tests reach into the rune totals.
#include "skills/RuneHelper.h"

namespace skill_testing {

inline void SetRune(RuneAffectType kind, float value) { RuneHelper::runeAffectTotals[kind] = value; }

}  // namespace skill_testing
