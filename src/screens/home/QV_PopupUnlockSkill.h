#pragma once
// The popup that presents the battle skills a newly opened area adds to the pool: raised when
// an area clear opens an area that brings skills, shown when the home screen opens.
#include "platform/core/StaticReset.h"

class QV_PopupUnlockSkill {
public:
    static inline bool isUnlockNewSkill = false;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { isUnlockNewSkill = false; });
};
