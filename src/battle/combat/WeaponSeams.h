#pragma once
// What the weapons ask of the screens above them. The invasion's popup draws the invading
// copy-hero's battle skills; the copy-hero's volleys read them here. Unset, a copy-hero that was
// given no skills of its own shoots with none.
#include <functional>
#include <vector>

#include "data/types/MainSkillType.h"
#include "platform/core/StaticReset.h"

struct WeaponSeams {
    static inline std::function<std::vector<MainSkillType>()> copyManSkills;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { copyManSkills = nullptr; });
};
