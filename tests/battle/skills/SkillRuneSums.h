#pragma once
// Sets what the worn runes sum to, as the rune code hands it to the battle skills: percentage
// kinds as fractions. The one place the skill tests reach into the rune totals.
#include <gtest/gtest.h>

#include "data/rules/RuneHelper.h"

namespace skill_testing {

inline void SetRune(RuneAffectType kind, float value) {
    float* field = RuneHelper::PlayerRuneClass.Field(static_cast<int>(kind));
    ASSERT_NE(field, nullptr) << static_cast<int>(kind);
    // the sums hold percentage kinds in percent points and flat kinds as they are: find which
    // this kind is from the read-out of a known sum
    *field = 100;
    const bool percentage = RuneHelper::GetRuneAffectValue(kind) == 1.0f;
    *field = percentage ? value * 100 : value;
}

}  // namespace skill_testing
