#pragma once
// A stand-in player for headless runs: it looks at the room the way a player does (where the
// hero, the enemies, their moves, the bullets in flight, the pickups and an open portal are, the
// hero's hit points, which way the camera faces) and pushes the movement stick. It never calls
// into the game's rules and never changes the game's state.
//
// It plays hit and run: the hero's sword swings on its own at an enemy in reach while the hero
// stands, so the pilot walks up to an enemy at the edge of the group, stands while the swing
// lands, and steps out of reach of any enemy that winds up a blow or of a bullet coming at the
// hero. An enemy the room's rules spare for now is not fought, only kept clear of; units on
// no side of the fight (the fish game's runners) are kept clear of and never waited for. With
// the room clear it breaks the first of the skill boxes standing in the room (the box choice: the hero swings at a box it stands by), walks over what lies on the floor, into the
// character of an encounter standing there, then to the open portal. Where a choice popup waits it taps the first offer, as a finger would.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Engine.h"

namespace autoplay {

// What an enemy is visibly doing.
enum class EnemyMove {
    Other,    // standing, walking, roaring, summoning
    Reeling,  // reeling from a hit: it strikes no blow for a moment
    Blow,     // a melee swing, until its blow is over
    Shot,     // aiming or firing
    Charge,   // a jump at the hero: dangerous from further away
};

struct SeenEnemy {
    eng::Vector3 position;
    EnemyMove move = EnemyMove::Other;
    // The body's height against a soldier's: a larger enemy's swing sweeps further.
    float size = 1.0f;
    // Spared by the room's rules for now (a snowman risen from a knock-out, the boss snowman
    // before its bar shows): blows do nothing to it, so it is kept clear of, not fought.
    bool spared = false;
    // On no side of the fight at all (the fish game's runners and their treasure): kept clear
    // of like a spared enemy, but never waited for.
    bool bystander = false;
};

struct SeenProjectile {
    eng::Vector3 position;
    eng::Vector3 velocity;
    // It flies level with all of it above the hero's head: it passes over a standing hero.
    bool overhead = false;
    // How fast its flight visibly curves, degrees a second about the vertical (the way its
    // heading's angle grows); 0 for a bullet that flies straight.
    float turn = 0.0f;
};

// What the player can see this frame.
struct AutopilotView {
    // The game clock's seconds when the view was taken.
    float time = 0.0f;
    std::optional<eng::Vector3> hero;
    float heroHp = 0.0f;
    float heroMaxHp = 0.0f;
    // The hero is in the middle of its own swing (it cannot walk off until late in the swing).
    bool heroSwinging = false;
    // Where the living enemies stand (for callers that only place them), and what each of them
    // does, in the same order.
    std::vector<eng::Vector3> enemies;
    std::vector<SeenEnemy> foes;
    // Enemy bullets in flight.
    std::vector<SeenProjectile> projectiles;
    // Where fallen enemies lie whose bodies still bar the way.
    std::vector<eng::Vector3> bodies;
    // Coins and hearts lying on the floor.
    std::vector<eng::Vector3> pickups;
    std::optional<eng::Vector3> portal;
    // The character of an encounter standing in the cleared room, until the hero has walked in.
    std::optional<eng::Vector3> character;
    // The skill boxes of the box choice still whole, first box first.
    std::vector<eng::Vector3> skillBoxes;
    // The screen rectangle (pixels, origin bottom-left) of the first offer of the skill choice
    // popup while it is on the screen.
    std::optional<eng::Rect> firstChoice;
    // The camera's right and forward laid on the ground (forward shortened by the camera's tilt),
    // which is how the game turns the stick into a direction.
    eng::Vector3 cameraRight{1, 0, 0};
    eng::Vector3 cameraForward{0, 0, 1};
};

struct AutopilotSettings {
    // The hero stands to swing once the enemy it fights is this close (its sword reaches 3.8 m).
    float attackDistance = 3.2f;
    // How far a soldier's blow sweeps in front of it, the hero's body included, for a body of
    // size 1; an enemy winding up inside this (plus the margin) is stepped away from.
    float blowReach = 3.0f;
    float blowMargin = 0.6f;
    // How far a jump at the hero lands round where it stood.
    float chargeReach = 5.0f;
    // A body at least this big may fire its volleys in rings all round it, and from close by a
    // ring leaves too little time to step into one of its gaps: the hero keeps this far off
    // while a ring of its volley is due (a giant's, only once it has been seen firing rings). A
    // ring is due from the start of its aim until firstRingDue has gone by without one, and after
    // each ring until nextRingDue has gone by without another; a volley aimed straight after the
    // one before brings its ring when a next ring would come, so the opening after the ring
    // before is not given up to its aim.
    float volleySize = 1.5f;
    float volleyKeepOff = 5.0f;
    float firstRingDue = 0.9f;
    float nextRingDue = 0.55f;
    // A big enemy (volleySize and up) walks on into its blow while the hero is held in its own
    // swing, and its lunge carries the blow onto a hero standing where it struck from: once a
    // swing at one is over, the hero steps back to backOffDistance beyond where it strikes from,
    // for backOffSeconds at most, before it goes in again (0 s: it stands and swings on).
    float backOffSeconds = 0.6f;
    float backOffDistance = 2.0f;
    // A hero holding the hit points for this many of the hardest hits it has taken so far is
    // in no danger from a few more: it fights on through blows and bullets rather than give up
    // its swings to dodge them.
    float toughHits = 40.0f;
    // A bullet whose path passes closer than this to the hero's own (centre to centre) within
    // the look-ahead is got out of the way of; the hero's body and a bullet touch at 0.65 m.
    float bulletClearance = 1.0f;
    float bulletLookAhead = 1.0f;
    // The bullets' flights and the hero's walk are followed forward in steps this long.
    float lookStep = 0.05f;
    // How fast the hero runs at full tilt (metres a second).
    float heroSpeed = 4.0f;
    // Enemies within this of one another count as a group: the pilot fights the one at its edge.
    float groupRadius = 3.0f;
    // How far each escape direction is tried ahead.
    float escapeStep = 1.5f;
    // How much an escape prefers the way toward the enemy fought (a metre of reach counts 4).
    float goalPull = 0.5f;
    // Waypoints closer than this count as reached.
    float waypointRadius = 0.4f;
    // A body lying this far ahead at most, closer than the clearance to the way, is walked round.
    float bodyLookAhead = 2.5f;
    float bodyClearance = 1.0f;
    // A hero that walks but gains less than this in stuckSeconds is caught on something (a
    // body on the floor, a corner): it walks to one side for detourSeconds.
    float stuckDistance = 0.3f;
    float stuckSeconds = 0.8f;
    float detourSeconds = 0.6f;
    // The hero stands to swing at a skill box once this close to it (its sword must reach the
    // box, not only come near enough for the swing to start).
    float boxStrikeDistance = 1.6f;
    // A tap that leaves the popup up is tried again after this many seconds of the wall clock
    // the game keeps while paused.
    float retapSeconds = 1.0f;
    // The hero's sword turns to the enemy nearest it when it stops: a spared enemy closer than
    // the one fought by less than this takes the swings, so the hero stands on the fought one's
    // far side, this close to it.
    float sparedMargin = 0.5f;
    float farSideDistance = 1.5f;
};

class Autopilot {
public:
    explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

    // Reads the scene: the object tagged "Player" and its animator, the live objects tagged
    // "Enemy" and their animators, enemy bullets, pickups on the floor, a portal whose lock is
    // off, and the main camera.
    static AutopilotView Look();

    // The stick for this moment, in the camera's frame ([-1, 1] each).
    eng::Vector2 Steer(const AutopilotView& view);

    // For HeadlessHost::SetInputScript: looks, steers, and writes the gamepad stick; with a
    // choice popup up, taps its first offer instead (a press frame, then a release frame).
    void Drive(eng::InputState& input);

    // The tap for this frame, if any, given the popup in the view and the unscaled clock:
    // returns whether the pointer goes down (true), up (false), or is left alone (nullopt).
    std::optional<bool> Tap(const AutopilotView& view, float unscaledTime);

    // Turns a direction on the ground into the full-tilt stick that moves the hero that way.
    static eng::Vector2 StickFor(eng::Vector3 direction, const AutopilotView& view);

    // What the pilot decided last (for tests and the road's reports).
    // Break: walking to or standing at a skill box; Choose: tapping a popup's offer; Meet: walking
    // into an encounter's character.
    enum class Intent { Wait, Escape, Approach, Strike, Break, Collect, Meet, Leave, Choose };
    Intent intent() const { return intent_; }
    // The pickups walked over that the pilot passes by from now on (for tests).
    std::size_t pickupsRemembered() const { return visited_.size(); }

    // While the hero holds more than this share of its hit points, the pilot does not step out of
    // blows or bullets: it fights standing among the enemies and lets them hit, as a player who
    // wants the hero hurt would; below it, it dodges as usual. 0 (the default) never lets hits in.
    void LetHitsInAbove(float share) { letHitsInAbove_ = share; }

private:
    // Where each bullet that can reach the hero will be at each look step from now on.
    struct Flights {
        int points = 0;                // look steps followed, now included
        std::vector<eng::Vector3> at;  // `points` ground points a bullet, bullet after bullet
        // A circle round each stretch of kStretchSteps steps of a bullet's flight, stretch after
        // stretch, bullet after bullet: a walk that keeps clear of the circle is clear of the
        // stretch, so its steps need no closer look.
        struct Circle {
            eng::Vector3 centre;
            float radius = 0;
        };
        std::vector<Circle> stretches;
    };
    Flights Predict(const AutopilotView& view) const;
    // How badly the bullets meet a hero that walks from `from` along `direction` (zero: stands)
    // at full tilt until it has gone `reach`: 0 when every one passes clear.
    float BulletDanger(const Flights& flights, eng::Vector3 from, eng::Vector3 direction, float reach) const;
    // How far the hero gets walking from `from` along `direction` before a wall stops it,
    // `length` at most.
    float Headroom(eng::Vector3 from, eng::Vector3 direction, float length) const;
    // A threat the hero must get out of: a winding-up enemy in reach, or a bullet that meets
    // the hero if it stands.
    bool Threatened(const AutopilotView& view, const Flights& flights, eng::Vector3 at) const;
    // How safe a point is from blows: higher is further from wind-ups, jumps and crowds.
    float Safety(const AutopilotView& view, eng::Vector3 at) const;
    // The safest way to go (zero: standing still), and of those as safe, the one toward `goal`.
    eng::Vector3 Escape(const AutopilotView& view, const Flights& flights, std::optional<eng::Vector3> goal) const;
    // The enemy to fight: the nearest of those not spared with the fewest others around them;
    // none when every enemy in sight is spared.
    const SeenEnemy* Target(const AutopilotView& view) const;
    // The nearest spared enemy that would take the swings meant for `target` from where the
    // hero stands, or none.
    const SeenEnemy* SparedInTheWay(const AutopilotView& view, const SeenEnemy& target) const;
    eng::Vector3 NextWaypoint(eng::Vector3 from, eng::Vector3 to) const;
    // The point beside the nearest body lying on the way to `waypoint`, or `waypoint`.
    eng::Vector3 RoundBodies(const AutopilotView& view, eng::Vector3 waypoint) const;
    // The stick toward `to`, or a step aside while the hero is caught on the way there.
    eng::Vector2 WalkTo(const AutopilotView& view, eng::Vector3 to);
    // WalkTo with `intent`, unless (while `dodging`) the way there, up to `stopShort` before
    // `to`, runs into a bullet: then round it, or standing while it passes.
    eng::Vector2 WalkClear(const AutopilotView& view, const Flights& flights, eng::Vector3 to, Intent intent,
                           bool dodging, float stopShort = 0.0f);

    // Follows each big enemy's volley from what is seen (its aim, the rings leaving it) and marks
    // in volleyDue_, foe by foe, whether a ring is still to come.
    void FollowVolleys(const AutopilotView& view);
    bool VolleyDue(const AutopilotView& view, const SeenEnemy& foe) const;
    // Whether the hero is stepping back from `foe` after a swing at it, and how far it goes.
    bool BackingOff(const AutopilotView& view, const SeenEnemy& foe) const;
    float BackOffReach(const SeenEnemy& foe) const;
    // How close the hero comes to `foe` to swing at it.
    float StrikeDistance(const SeenEnemy& foe) const;

    AutopilotSettings settings_;
    // the big enemies in sight: where each stands, whether it has been seen firing rings,
    // whether it aims and since when, when a ring of this volley last left it, when its last
    // aim ended
    struct Volley {
        eng::Vector3 at;
        bool rings = false;
        bool aiming = false;
        float since = 0.0f;
        std::optional<float> lastRing;
        float endedAt = 0.0f;
    };
    std::vector<Volley> volleys_;
    // the hero's hit points at the last look, and the most it lost from one look to the next
    float lastHp_ = -1.0f;
    float lastMaxHp_ = 0.0f;
    float hardestHit_ = 0.0f;
    std::vector<bool> volleyDue_;
    // the hero was in its swing at the last look; until backOffUntil_ it steps back from the big
    // enemies near it
    bool wasSwinging_ = false;
    std::optional<float> backOffUntil_;
    float letHitsInAbove_ = 0.0f;
    // Pickups already walked over that stay on the floor (they wait for the room to open).
    std::vector<eng::Vector3> visited_;
    Intent intent_ = Intent::Wait;
    // where and when the hero last made headway while walking
    eng::Vector3 headwayAt_;
    float headwayTime_ = -1.0f;
    float detourUntil_ = -1.0f;
    eng::Vector3 detour_;
    bool detourLeft_ = false;
    // steps aside taken since the hero was caught at caughtAt_
    int detours_ = 0;
    eng::Vector3 caughtAt_;
    // the pointer is down from this pilot's own press
    bool pressing_ = false;
    float lastTapAt_ = -1.0f;
};

}  // namespace autoplay
