#pragma once
// A stand-in player for headless runs: it looks at the room the way a player does (where the
// hero, the enemies and an open portal are, the hero's hit points, which way the camera faces)
// and pushes the movement stick. It never calls into the game's rules.
#include <optional>
#include <vector>

#include "platform/Engine.h"

namespace testing_support {

// What the player can see this frame.
struct AutopilotView {
    std::optional<eng::Vector3> hero;
    float heroHp = 0.0f;
    float heroMaxHp = 0.0f;
    std::vector<eng::Vector3> enemies;
    std::optional<eng::Vector3> portal;
    // The camera's right and forward laid on the ground (forward shortened by the camera's tilt),
    // which is how the game turns the stick into a direction.
    eng::Vector3 cameraRight{1, 0, 0};
    eng::Vector3 cameraForward{0, 0, 1};
};

struct AutopilotSettings {
    // Walks up to this distance of the nearest enemy, then stands so the hero attacks.
    float attackDistance = 2.0f;
    // Seconds of standing still after each approach: how a player lets the auto-attack fire.
    float standSeconds = 0.6f;
    // Waypoints closer than this count as reached.
    float waypointRadius = 0.4f;
};

class Autopilot {
public:
    explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

    // Reads the scene: the object tagged "Player", the live objects tagged "Enemy", a portal
    // whose lock is off, and the main camera.
    static AutopilotView Look();

    // The stick for this moment, in the camera's frame ([-1, 1] each).
    eng::Vector2 Steer(const AutopilotView& view, float now);

    // For HeadlessHost::SetInputScript: looks, steers, and writes the gamepad stick.
    void Drive(eng::InputState& input);

    // Turns a direction on the ground into the full-tilt stick that moves the hero that way.
    static eng::Vector2 StickFor(eng::Vector3 direction, const AutopilotView& view);

private:
    eng::Vector3 NextWaypoint(eng::Vector3 from, eng::Vector3 to);

    AutopilotSettings settings_;
    float standUntil_ = -1.0f;
    bool wasApproaching_ = false;
};

}  // namespace testing_support
