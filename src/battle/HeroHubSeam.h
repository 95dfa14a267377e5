#pragma once
// What the hero's side reads of the battle hub and its neighbours until those land: whether the
// battle is paused, which transform is the hero, whether the lock-on targeting holds a target,
// and the map manager's object that owns the camera's look object. Each is a settable hook with
// the answer of a running, unpaused battle without a hero.
#include <functional>

#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"

class HeroHubSeam {
public:
    static inline std::function<bool()> isPauseBattle;
    static inline std::function<eng::Transform*()> player;
    static inline std::function<bool()> hasLockTarget;
    static inline std::function<void()> clearLockTarget;
    static inline std::function<eng::Transform*()> mapManagerTransform;

    static bool IsPauseBattle() { return isPauseBattle && isPauseBattle(); }
    static eng::Transform* Player() { return player ? player() : nullptr; }
    static bool HasLockTarget() { return hasLockTarget && hasLockTarget(); }
    static void ClearLockTarget() {
        if (clearLockTarget) clearLockTarget();
    }
    static eng::Transform* MapManagerTransform() { return mapManagerTransform ? mapManagerTransform() : nullptr; }

private:
    static inline bool reset_ = eng::StaticReset::Add([] {
        isPauseBattle = nullptr;
        player = nullptr;
        hasLockTarget = nullptr;
        clearLockTarget = nullptr;
        mapManagerTransform = nullptr;
    });
};
