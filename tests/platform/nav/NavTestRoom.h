#pragma once
// Rooms for the navigation tests: a 20 x 20 m floor at y = 0, optionally split by a wall.
#include <cmath>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

namespace navtest {

// Across the middle of the room along x, with 6 m of floor free at each end.
inline constexpr eng::Vector3 kWallCenter{0.0f, 1.0f, 0.0f};
inline constexpr eng::Vector3 kWallHalf{4.0f, 1.0f, 0.25f};

inline eng::NavGeometry EmptyRoom() {
    eng::NavGeometry g;
    g.AddFloorBox({0, -0.25f, 0}, {10, 0.25f, 10});
    return g;
}

inline eng::NavGeometry RoomWithWall() {
    eng::NavGeometry g = EmptyRoom();
    g.AddObstacle(kWallCenter, kWallHalf);
    return g;
}

// True when `p` lies inside the axis-aligned box grown by `margin` (height ignored).
inline bool InsideFootprint(eng::Vector3 p, eng::Vector3 center, eng::Vector3 half, float margin = 0.0f) {
    return std::fabs(p.x - center.x) < half.x + margin && std::fabs(p.z - center.z) < half.z + margin;
}

inline float Flat(eng::Vector3 a, eng::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace navtest
