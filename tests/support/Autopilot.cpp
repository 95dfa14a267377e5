/*
 * Plays the hero by writing the movement stick. Drive takes a fresh view of the scene, and Steer
 * turns it into a stick: towards the nearest enemy, or towards the open portal once no enemy is
 * left. Between calls it remembers only whether the hero was approaching and until when it stands,
 * so one Autopilot should follow one run with time moving forward.
 */
#include "support/Autopilot.h"

#include <cmath>
#include <limits>

#include "battle/QV_TeleportMaster.h"
#include "combat/DetectorHandler.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/Camera.h"

namespace testing_support {

namespace {
eng::Vector3 Flat(eng::Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

AutopilotView Autopilot::Look() {
    AutopilotView view;
    if (auto* hero = eng::GameObject::FindWithTag("Player")) {
        view.hero = hero->transform()->position();
        // Without this component heroMaxHp stays 0, which Steer reads as hit points unknown rather
        // than as dead.
        if (auto* unit = hero->GetComponent<DetectorHandler>()) {
            view.heroHp = unit->currentHp;
            view.heroMaxHp = unit->MaxHp();
        }
    }
    for (auto* enemy : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!enemy->activeInHierarchy() || enemy->IsDestroyPending()) continue;
        auto* unit = enemy->GetComponent<DetectorHandler>();
        // An enemy object with no unit still counts as a target; only a unit known to be dead is
        // dropped.
        if (unit && unit->IsDead()) continue;
        view.enemies.push_back(enemy->transform()->position());
    }
    for (auto* teleport : eng::World::Get().FindObjectsOfType<QV_Teleport>()) {
        if (!teleport->isActiveAndEnabled() || teleport->locker) continue;
        view.portal = teleport->transform()->position();
        break;
    }
    if (auto* camera = eng::Camera::main()) {
        const eng::Vector3 right = Flat(camera->transform()->right());
        const eng::Vector3 forward = Flat(camera->transform()->forward());
        // Looking straight down leaves no forward on the ground: keep the defaults then.
        if (right.sqrMagnitude() > 1e-6f && forward.sqrMagnitude() > 1e-6f) {
            view.cameraRight = right;
            view.cameraForward = forward;
        }
    }
    return view;
}

// The axes keep their shortened length, so dividing by the squared length undoes the tilt. With
// right (1,0,0) and forward (0,0,0.5), direction (3,0,4) gives (3, 2/0.25) = (3, 8), scaled to
// about (0.35, 0.94); the game then moves along (0.35, 0.47), which is again 3 to 4.
eng::Vector2 Autopilot::StickFor(eng::Vector3 direction, const AutopilotView& view) {
    const eng::Vector3 flat = Flat(direction);
    if (flat.magnitude() < 1e-4f) return {0, 0};
    // The game moves along stick.x * right + stick.y * forward; right and forward are at right
    // angles, so each stick part is the direction's share along that axis.
    const eng::Vector2 stick(eng::Vector3::Dot(flat, view.cameraRight) / view.cameraRight.sqrMagnitude(),
                             eng::Vector3::Dot(flat, view.cameraForward) / view.cameraForward.sqrMagnitude());
    const float length = stick.magnitude();
    return length < 1e-6f ? eng::Vector2(0, 0) : stick / length;
}

// Returns the first path corner outside the waypoint radius, measured on the ground, so corners
// the hero already stands on cannot stall it. With no mesh, or no corner far enough, it heads
// straight for the target.
eng::Vector3 Autopilot::NextWaypoint(eng::Vector3 from, eng::Vector3 to) {
    auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>();
    if (!nav || !nav->hasMesh()) return to;
    const eng::NavPath path = nav->FindPath(from, to);
    for (const auto& corner : path.corners) {
        if (eng::Vector3::Distance(Flat(corner), Flat(from)) > settings_.waypointRadius) return corner;
    }
    return to;
}

eng::Vector2 Autopilot::Steer(const AutopilotView& view, float now) {
    if (!view.hero) return {0, 0};
    if (view.heroMaxHp > 0.0f && view.heroHp <= 0.0f) return {0, 0};  // dead: wait for the revive page
    const eng::Vector3 hero = *view.hero;

    if (!view.enemies.empty()) {
        const eng::Vector3* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& enemy : view.enemies) {
            const float d = eng::Vector3::Distance(Flat(enemy), Flat(hero));
            if (d < best) {
                best = d;
                nearest = &enemy;
            }
        }
        // Tested before the distance, so the hero finishes its stand even if the enemy steps out
        // of reach meanwhile.
        if (now < standUntil_) return {0, 0};
        if (best <= settings_.attackDistance) {
            // Only an arrival starts the timer: arriving at 10.0 with the default 0.6 holds until
            // 10.6. Later calls within reach also stand still but do not extend it, so the hero
            // follows as soon as the enemy leaves.
            if (wasApproaching_) standUntil_ = now + settings_.standSeconds;
            wasApproaching_ = false;
            return {0, 0};
        }
        wasApproaching_ = true;
        return StickFor(NextWaypoint(hero, *nearest) - hero, view);
    }
    wasApproaching_ = false;
    if (view.portal) return StickFor(NextWaypoint(hero, *view.portal) - hero, view);
    return {0, 0};
}

void Autopilot::Drive(eng::InputState& input) {
    input.gamepadLeftStick = Steer(Look(), eng::Time::time());
}

}  // namespace testing_support
