/*
 * Keeps the charge needed per special skill and one gathered charge shared by them all.
 */
#include "skills/QV_SpecialMagicSkill.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

std::map<int, int> QV_SpecialMagicSkill::skillCharge;
float QV_SpecialMagicSkill::currentValue = 0;
float QV_SpecialMagicSkill::maxValue = QV_SpecialMagicSkill::kMaxCharge;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_SpecialMagicSkill::skillCharge.clear();
    QV_SpecialMagicSkill::currentValue = 0;
    QV_SpecialMagicSkill::maxValue = QV_SpecialMagicSkill::kMaxCharge;
});
}  // namespace

void QV_SpecialMagicSkill::AddSkillData() {
    // try_emplace leaves existing entries alone, so repeated calls are harmless.
    for (int id = 16001; id <= 16006; ++id) skillCharge.try_emplace(id, 600);
}

void QV_SpecialMagicSkill::SetValue(int value) {
    // With a maximum of 600, 590 plus 20 stops at 600, and 5 minus 10 at 0.
    currentValue = std::clamp(currentValue + static_cast<float>(value), 0.0f, maxValue);
}
