#include "skills/QV_SpecialMagicSkill.h"

#include "platform/core/StaticReset.h"

std::map<int, int> QV_SpecialMagicSkill::skillCharge;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_SpecialMagicSkill::skillCharge.clear(); });
}  // namespace

void QV_SpecialMagicSkill::AddSkillData() {
    for (int id = 16001; id <= 16006; ++id) skillCharge.try_emplace(id, 600);
}
