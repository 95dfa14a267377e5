#pragma once
// The first-clear reward popup of an area: the area it pays for, set when the area is cleared
// for the first time, and read when the home screen opens.
#include "platform/core/StaticReset.h"

class QV_NewAreaReward {
public:
    static inline int area = 0;
    static inline bool isDark = false;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        area = 0;
        isDark = false;
    });
};
