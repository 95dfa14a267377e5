#pragma once
// The run's battle skills as the hero's movement reads them. Run-wide static state, cleared
// between tests.
#include "platform/core/StaticReset.h"

class BattleSkillManager {
public:
    static inline float runSpeedRate = 0.0f;  // run-speed bonus of the skills taken
    static inline bool CanJumpAttack = false;

private:
    static inline bool reset_ = eng::StaticReset::Add([] {
        runSpeedRate = 0.0f;
        CanJumpAttack = false;
    });
};
