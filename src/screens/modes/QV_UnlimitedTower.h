#pragma once
// The tower page: which tower the run it starts plays, read by the tower's result.
#include "platform/core/StaticReset.h"

enum class EventMode { None = 0, UTTower = 1, XmasTower = 2 };

class QV_UnlimitedTower {
public:
    static inline EventMode mode = EventMode::None;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { mode = EventMode::None; });
};
