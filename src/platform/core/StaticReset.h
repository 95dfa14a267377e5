#pragma once
// Game code keeps singletons in statics; each registers how to clear them, so that a test
// (or a fresh world) starts from nothing.
#include <functional>

namespace eng {

class StaticReset {
public:
    // Returns true so that it can initialise a static: `static bool r = StaticReset::Add(...)`.
    static bool Add(std::function<void()> reset);
    static void RunAll();
};

}  // namespace eng
