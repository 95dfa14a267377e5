// The stand-in player's choices from what is on screen: it steps out of a wind-up's reach and
// out of the way of a bullet (on its straight or curling path), keeps off a boss while a ring of
// its volley is due, stands to let the hero's swing land, fights the enemy at the edge of a
// group, breaks the first skill box of the room, walks over pickups once the room is clear, then
// to the portal, walks round fallen bodies, and steps aside when something holds the hero back;
// a choice popup on the screen gets one tap on its first offer; asked to, it lets the enemies hit
// the hero down to a share of its hit points before it dodges. Also what it reads from an
// enemy's animator.
#include <gtest/gtest.h>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/WeaponTemplates.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/anim/Animator.h"
#include "boot/autoplay/Autopilot.h"
#include "support/TestWorld.h"

using eng::Vector2;
using eng::Vector3;
using autoplay::Autopilot;
using autoplay::AutopilotView;
using autoplay::EnemyMove;
using autoplay::SeenEnemy;
using autoplay::SeenProjectile;
using Intent = autoplay::Autopilot::Intent;

namespace {

struct DecisionCase {
    const char* name;
    std::vector<SeenEnemy> foes;
    std::vector<SeenProjectile> projectiles;
    std::vector<Vector3> pickups;
    std::optional<Vector3> portal;
    bool heroSwinging;
    Intent intent;
    // The way the hero should go (ground x, z); zero: the stick stays at rest.
    Vector3 toward;
    // How closely the stick must follow `toward` (the cosine of the angle between them).
    float agreement;
    std::vector<Vector3> bodies = {};
    std::vector<Vector3> skillBoxes = {};
    std::optional<eng::Rect> firstChoice = {};
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

const SeenEnemy Soldier(Vector3 at, EnemyMove move = EnemyMove::Other) { return {.position = at, .move = move}; }
const SeenEnemy Boss(Vector3 at, EnemyMove move) { return {.position = at, .move = move, .size = 2.3f}; }

// A ring of ten bullets just leaving a gun at `centre`, 11 m/s each, 36 degrees apart, the first
// heading `offset` degrees off straight at the hero (at the origin): it flies 0.6 m wide of the
// hero's middle, and the widest gap opens on the other side of it.
std::vector<SeenProjectile> Ring(Vector3 centre, float offset) {
    std::vector<SeenProjectile> ring;
    for (int i = 0; i < 10; ++i) {
        const float heading = (180.0f + offset + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const Vector3 way(std::sin(heading), 0, std::cos(heading));
        ring.push_back({centre + way * 0.5f, way * 11.0f});
    }
    return ring;
}

// The hero stands at the origin; the camera looks along +z, so stick x is ground x and stick y
// ground z.
const DecisionCase kCases[] = {
    {"WindUpInReachIsSteppedAwayFrom", {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, {}, {}, false, Intent::Escape,
     {0, 0, -1}, 0.7f},
    {"WindUpBeyondReachIsWalkedUpTo", {Soldier({0, 0, 5}, EnemyMove::Blow)}, {}, {}, {}, false, Intent::Approach,
     {0, 0, 1}, 0.99f},
    {"StandingEnemyInReachIsStruckStandingStill", {Soldier({0, 0, 2})}, {}, {}, {}, false, Intent::Strike, {}, 0},
    {"FarEnemyIsWalkedUpTo", {Soldier({6, 0, 0})}, {}, {}, {}, false, Intent::Approach, {1, 0, 0}, 0.99f},
    {"AStartedSwingIsLetLand", {Soldier({0, 0, 5})}, {}, {}, {}, true, Intent::Strike, {}, 0},
    {"AWindUpBreaksOffTheSwing", {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, {}, {}, true, Intent::Escape,
     {0, 0, -1}, 0.7f},
    {"ABigMoveIsKeptFurtherOff", {Soldier({0, 0, 4}, EnemyMove::Charge)}, {}, {}, {}, false, Intent::Escape,
     {0, 0, -1}, 0.7f},
    // a bullet down the hero's line: a step to either side gets out of it, a step back does not
    {"BulletComingAtTheHeroIsSidestepped", {}, {{{0, 0, 6}, {0, 0, -15}}}, {}, {}, false, Intent::Escape,
     {}, 0},
    {"BulletFlyingAwayIsIgnored", {}, {{{0, 0, 1}, {0, 0, 15}}}, {}, Vector3(0, 0, 8), false, Intent::Leave,
     {0, 0, 1}, 0.99f},
    {"BulletPassingOverheadIsIgnored", {}, {{{0, 2.9f, 6}, {0, 0, -15}, true}}, {}, Vector3(0, 0, 8), false,
     Intent::Leave, {0, 0, 1}, 0.99f},
    {"BulletPassingWideIsIgnored", {}, {{{4, 0, 6}, {0, 0, -15}}}, {}, Vector3(0, 0, 8), false, Intent::Leave,
     {0, 0, 1}, 0.99f},
    // a ring closing on the hero: stepping back is caught up with, the gap beside the nearest
    // bullet is where the hero is safe
    {"ARingClosingInIsLeftThroughItsGap", {}, Ring({0, 0, 6}, 6), {}, {}, false, Intent::Escape, {1, 0, 0}, 0.7f},
    // 2 m wide on its straight line, but curling onto the hero within the second
    {"ACurlingBulletWhoseCurveMeetsTheHeroIsSidestepped", {}, {{{2, 0, 6}, {0, 0, -8}, false, 45.8f}}, {}, {}, false,
     Intent::Escape, {}, 0},
    {"ACurlingBulletCurvingAwayIsIgnored", {}, {{{2, 0, 6}, {0, 0, -8}, false, -45.8f}}, {}, Vector3(0, 0, 8), false,
     Intent::Leave, {0, 0, 1}, 0.99f},
    // a boss's volley goes all round it: the hero keeps off while it aims; a giant body not seen
    // firing rings, and a soldier, are fought as they aim
    {"ABossAimingItsVolleyIsKeptOffFrom", {Boss({0, 0, 4}, EnemyMove::Shot)}, {}, {}, {}, false, Intent::Escape,
     {0, 0, -1}, 0.7f},
    {"AGiantAimingIsWalkedUpTo", {{.position = {0, 0, 4.5f}, .move = EnemyMove::Shot, .size = 3.1f}}, {}, {}, {}, false,
     Intent::Approach, {0, 0, 1}, 0.99f},
    {"ASoldierAimingIsWalkedUpTo", {Soldier({0, 0, 4}, EnemyMove::Shot)}, {}, {}, {}, false, Intent::Approach,
     {0, 0, 1}, 0.99f},
    // the group's front man is nearest, but the lone soldier at its side is fought first
    {"TheEnemyAtTheEdgeOfAGroupIsFoughtFirst",
     {Soldier({0, 0, 5}), Soldier({0.8f, 0, 6}), Soldier({-0.8f, 0, 6}), Soldier({5, 0, 4})}, {}, {}, {}, false,
     Intent::Approach, {5, 0, 4}, 0.99f},
    {"PickupsAreWalkedOverBeforeThePortal", {}, {}, {{3, 0, 0}, {-6, 0, 0}}, Vector3(0, 0, -8), false,
     Intent::Collect, {1, 0, 0}, 0.99f},
    {"PickupsWaitWhileEnemiesStand", {Soldier({0, 0, 6})}, {}, {{3, 0, 0}}, {}, false, Intent::Approach,
     {0, 0, 1}, 0.99f},
    {"ClearRoomLeadsToTheOpenPortal", {}, {}, {}, Vector3(0, 0, -8), false, Intent::Leave, {0, 0, -1}, 0.99f},
    {"ClearRoomWithTheExitShutWaits", {}, {}, {}, {}, false, Intent::Wait, {}, 0},
    // a fallen body on the way to the portal is passed a body's clearance to its side
    {"ABodyOnTheWayIsWalkedRound", {}, {}, {}, Vector3(0, 0, 8), false, Intent::Leave, {1, 0, 1.5f}, 0.99f,
     {{0, 0, 1.5f}}},
    {"ABodyBesideTheWayIsWalkedPast", {}, {}, {}, Vector3(0, 0, 8), false, Intent::Leave, {0, 0, 1}, 0.99f,
     {{2, 0, 1.5f}}},
    {"ABodyBehindIsLeftBehind", {}, {}, {}, Vector3(0, 0, 8), false, Intent::Leave, {0, 0, 1}, 0.99f,
     {{0, 0, -0.5f}}},
    {"ABodyNextToTheFirstSendsTheHeroRoundTheOtherSide", {}, {}, {}, Vector3(0, 0, 8), false, Intent::Leave,
     {-1, 0, 1.5f}, 0.99f, {{0, 0, 1.5f}, {1.2f, 0, 1.5f}}},
    // the first box, though another stands nearer, and before the pickups and the open portal
    {"TheFirstSkillBoxIsWalkedToBeforePickupsAndThePortal", {}, {}, {{0, 0, 2}}, Vector3(0, 0, -8), false,
     Intent::Break, {-1, 0, 0}, 0.99f, {}, {{-6, 0, 0}, {3, 0, 0}}},
    {"BesideTheSkillBoxTheHeroStandsForItsSwing", {}, {}, {}, Vector3(0, 0, -8), false, Intent::Break, {}, 0, {},
     {{0, 0, 1.2f}, {3, 0, 1.2f}}},
    {"EnemiesAreFoughtBeforeTheSkillBoxes", {Soldier({0, 0, 6})}, {}, {}, {}, false, Intent::Approach, {0, 0, 1},
     0.99f, {}, {{-6, 0, 0}}},
    // under the popup the battle waits: the stick rests whatever else is on the screen
    {"AChoicePopupHoldsTheStick", {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, {}, Vector3(0, 0, -8), false,
     Intent::Choose, {}, 0, {}, {{-6, 0, 0}}, eng::Rect(100, 100, 300, 440)},
};

class AutopilotDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(AutopilotDecision, SteersByWhatIsOnScreen) {
    const DecisionCase& c = GetParam();
    testing_support::TestWorld tw;  // no walkable mesh: the ground is open everywhere
    AutopilotView view;
    view.hero = Vector3(0, 0, 0);
    view.heroHp = view.heroMaxHp = 500;
    view.heroSwinging = c.heroSwinging;
    view.foes = c.foes;
    view.projectiles = c.projectiles;
    view.pickups = c.pickups;
    view.portal = c.portal;
    view.bodies = c.bodies;
    view.skillBoxes = c.skillBoxes;
    view.firstChoice = c.firstChoice;
    Autopilot pilot;
    const Vector2 stick = pilot.Steer(view);
    EXPECT_EQ(pilot.intent(), c.intent);
    const Vector3 moved(stick.x, 0, stick.y);
    if (c.intent == Intent::Escape) {
        ASSERT_GT(moved.magnitude(), 0.9f) << "an escape runs at full tilt";
        // wherever it goes, a step that way takes the hero well away from every foe and out of
        // every bullet's way
        const Vector3 step = moved.normalized() * 1.5f;
        for (const SeenEnemy& foe : c.foes)
            EXPECT_GT((foe.position - step).magnitude(), foe.position.magnitude() + 1.0f);
        if (c.foes.empty()) {
            Autopilot after;
            AutopilotView there = view;
            there.hero = step;
            after.Steer(there);
            EXPECT_NE(after.intent(), Intent::Escape) << "still in a bullet's way after the step to " << step.x << ", " << step.z;
        }
    }
    if (c.toward.sqrMagnitude() == 0) {
        if (c.intent != Intent::Escape) {
            EXPECT_EQ(stick, Vector2(0, 0));
        }
        return;
    }
    ASSERT_GT(moved.magnitude(), 0.9f);
    EXPECT_GT(Vector3::Dot(moved.normalized(), c.toward.normalized()), c.agreement)
        << "stick " << stick.x << ", " << stick.y;
}

INSTANTIATE_TEST_SUITE_P(Views, AutopilotDecision, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

// A tap is a press frame then a release frame; a popup still up a while later (the tap missed)
// is tapped again, and once it is gone the pointer is left alone.
TEST(AutopilotDecision, TapsAChoicePopupOnceAndAgainOnlyWhenItStaysUp) {
    Autopilot pilot({.retapSeconds = 1.0f});
    AutopilotView up;
    up.firstChoice = eng::Rect(100, 100, 300, 440);
    const AutopilotView gone;
    struct Frame {
        const AutopilotView* view;
        float at;
        std::optional<bool> down;
    };
    const Frame frames[] = {
        {&gone, 0.0f, std::nullopt}, {&up, 0.1f, true},  {&up, 0.12f, false}, {&up, 0.5f, std::nullopt},
        {&up, 1.05f, std::nullopt},  {&up, 1.1f, true},  {&gone, 1.12f, false}, {&gone, 5.0f, std::nullopt},
        // a later popup is tapped at once
        {&up, 5.1f, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        EXPECT_EQ(pilot.Tap(*f.view, f.at), f.down);
    }
}

TEST(AutopilotDecision, ADownedHeroLeavesTheStickAlone) {
    testing_support::TestWorld tw;
    AutopilotView view;
    view.hero = Vector3(0, 0, 0);
    view.heroMaxHp = 500;
    view.heroHp = 0;
    view.foes = {Soldier({0, 0, 2}, EnemyMove::Blow)};
    Autopilot pilot;
    EXPECT_EQ(pilot.Steer(view), Vector2(0, 0));
}

// A pilot letting hits in stands in a wind-up's reach or a bullet's way while the hero holds more
// than its share of hit points, and dodges again once the hero is under it; one that never lets
// hits in dodges at any hit points.
TEST(AutopilotDecision, LetsHitsInOnlyAboveItsShareOfHitPoints) {
    struct Case {
        float letHitsInAbove;
        float heroHp;
        std::vector<SeenEnemy> foes;
        std::vector<SeenProjectile> projectiles;
        Intent intent;
    };
    const Case cases[] = {
        {0.4f, 500, {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, Intent::Strike},
        {0.4f, 201, {Soldier({0, 0, 2}, EnemyMove::Charge)}, {}, Intent::Strike},
        {0.4f, 500, {Soldier({0, 0, 5}, EnemyMove::Blow)}, {}, Intent::Approach},
        {0.4f, 500, {Soldier({6, 0, 0})}, {{{0, 0, 6}, {0, 0, -15}}}, Intent::Approach},
        {0.4f, 199, {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, Intent::Escape},
        {0.4f, 199, {Soldier({6, 0, 0})}, {{{0, 0, 6}, {0, 0, -15}}}, Intent::Escape},
        {0.0f, 500, {Soldier({0, 0, 2}, EnemyMove::Blow)}, {}, Intent::Escape},
    };
    testing_support::TestWorld tw;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.letHitsInAbove << ", " << c.heroHp << " hp");
        AutopilotView view;
        view.hero = Vector3(0, 0, 0);
        view.heroMaxHp = 500;
        view.heroHp = c.heroHp;
        view.foes = c.foes;
        view.projectiles = c.projectiles;
        Autopilot pilot;
        pilot.LetHitsInAbove(c.letHitsInAbove);
        const Vector2 stick = pilot.Steer(view);
        EXPECT_EQ(pilot.intent(), c.intent);
        if (c.intent == Intent::Strike) {
            EXPECT_EQ(stick, Vector2(0, 0)) << "the hero stands where the blow lands";
        }
    }
}

// A bullet crossing the way ahead meets a hero that walks straight on to where it goes: the pilot
// goes round it or waits, and a hero moved by its stick at full speed, look after look, keeps
// clear of the bullet, whichever way the bullet crosses.
TEST(AutopilotDecision, TheWayOnIsNotWalkedIntoACrossingBullet) {
    testing_support::TestWorld tw;
    const autoplay::AutopilotSettings settings;
    constexpr float kLook = 0.02f;
    for (const SeenProjectile& bullet : {SeenProjectile{{-4, 0, 2}, {8, 0, 0}}, SeenProjectile{{4, 0, 2}, {-8, 0, 0}},
                                         SeenProjectile{{-2, 0, 1}, {4, 0, 0}}}) {
        for (bool enemy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bullet from " << bullet.position.x << ", " << bullet.position.z
                                            << (enemy ? ", to an enemy" : ", to the portal"));
            AutopilotView view;
            view.hero = Vector3(0, 0, 0);
            view.heroHp = view.heroMaxHp = 500;
            if (enemy) view.foes = {Soldier({0, 0, 8})};
            else view.portal = Vector3(0, 0, 8);
            view.projectiles = {bullet};
            Autopilot pilot;
            for (int look = 0; look * kLook <= 1.5f; ++look) {
                view.time = look * kLook;
                const Vector2 stick = pilot.Steer(view);
                if (look == 0) EXPECT_NE(pilot.intent(), enemy ? Intent::Approach : Intent::Leave) << "walked on regardless";
                view.hero = *view.hero + Vector3(stick.x, 0, stick.y) * (settings.heroSpeed * kLook);
                view.projectiles.front().position = view.projectiles.front().position + bullet.velocity * kLook;
                ASSERT_GT((*view.hero - view.projectiles.front().position).magnitude(), 0.65f) << "met at " << view.time << " s";
            }
        }
    }
}

// A hero that has been hit holds the hit points for many more such hits: it fights on where a
// weaker one steps out of the blow.
TEST(AutopilotDecision, AHeroWithHitPointsForManyHitsFightsOnThroughThem) {
    struct Case {
        float hp;
        Intent intent;
    };
    testing_support::TestWorld tw;
    for (const Case& c : {Case{200000, Intent::Strike}, Case{500, Intent::Escape}}) {
        SCOPED_TRACE(c.hp);
        AutopilotView view;
        view.hero = Vector3(0, 0, 0);
        view.heroMaxHp = c.hp;
        view.heroHp = c.hp;
        view.foes = {Soldier({0, 0, 2})};
        Autopilot pilot;
        pilot.Steer(view);
        // a blow of 300 lands, and the enemy winds up the next
        view.time = 1.0f;
        view.heroHp = c.hp - 300;
        view.foes = {Soldier({0, 0, 2}, EnemyMove::Blow)};
        pilot.Steer(view);
        EXPECT_EQ(pilot.intent(), c.intent);
    }
}

// A boss is kept off as it aims, until its first ring has gone out, and after each ring while the
// next may follow; a volley that leaves no ring for a while, or a wait for the next ring that has
// run out, lets the hero back to the boss. A giant is kept off only once seen firing rings.
TEST(AutopilotDecision, KeepsOffABossOnlyWhileARingOfItsVolleyIsDue) {
    testing_support::TestWorld tw;
    struct Frame {
        float at;
        bool ringLeaves;
        Intent intent;
        EnemyMove move = EnemyMove::Shot;
        float size = 2.3f;
    };
    // an earlier volley with its ring, over a while before the next
    const std::vector<Frame> earlier = {{-3.0f, true, Intent::Escape}, {-2.0f, false, Intent::Strike, EnemyMove::Other}};
    const std::vector<std::vector<Frame>> volleys = {
        // a giant not seen firing rings is fought as it aims; once seen, it is kept off
        {{0.0f, false, Intent::Strike, EnemyMove::Shot, 3.1f},
         {0.5f, false, Intent::Strike, EnemyMove::Shot, 3.1f},
         {1.0f, false, Intent::Strike, EnemyMove::Other, 3.1f},
         {2.0f, true, Intent::Escape, EnemyMove::Shot, 3.1f},
         {2.2f, false, Intent::Escape, EnemyMove::Shot, 3.1f}},
        // no ring comes
        {{0.0f, false, Intent::Escape}, {0.5f, false, Intent::Escape}, {1.0f, false, Intent::Strike}},
        // a ring at 0.6 s, the next due for a while, none after it
        {{0.0f, false, Intent::Escape},
         {0.6f, true, Intent::Escape},
         {1.0f, false, Intent::Escape},
         {1.3f, false, Intent::Strike}},
        // the next volley aimed at once after the one ring of the last: the opening after that
        // ring is taken; after a pause, a new volley is kept off from its aim on
        {{0.0f, false, Intent::Escape},
         {0.6f, true, Intent::Escape},
         {1.0f, false, Intent::Strike, EnemyMove::Other},
         {1.1f, false, Intent::Escape},
         {1.3f, false, Intent::Strike},
         {1.5f, false, Intent::Strike, EnemyMove::Other},
         {2.5f, false, Intent::Strike, EnemyMove::Other},
         {2.6f, false, Intent::Escape}},
    };
    for (std::size_t n = 0; n < volleys.size(); ++n) {
        std::vector<Frame> frames = volleys[n];
        if (n > 0) frames.insert(frames.begin(), earlier.begin(), earlier.end());
        Autopilot pilot({.firstRingDue = 0.9f, .nextRingDue = 0.55f});
        for (const Frame& f : frames) {
            SCOPED_TRACE(testing::Message() << frames.size() << " looks, at " << f.at << " s");
            AutopilotView view;
            view.time = f.at;
            view.hero = Vector3(0, 0, 0);
            view.heroHp = view.heroMaxHp = 500;
            view.foes = {{.position = {0, 0, 3}, .move = f.move, .size = f.size}};
            // a ring just out of the gun
            if (f.ringLeaves) view.projectiles = Ring({0, 0, 3}, 0);
            pilot.Steer(view);
            EXPECT_EQ(pilot.intent(), f.intent);
        }
    }
}

// Once its swing at a boss is over, the hero steps back out of the boss's lunge before it goes in
// again: until it is far enough off, or the step back has lasted its time. A swing at a soldier,
// or one still going, leaves the hero standing.
TEST(AutopilotDecision, StepsBackFromABossOnceItsSwingAtItIsOver) {
    testing_support::TestWorld tw;
    const autoplay::AutopilotSettings settings{.backOffSeconds = 0.8f, .backOffDistance = 2.0f};
    struct Look {
        float at;
        float heroZ;  // the hero's place on the line to the enemy (at z = 3)
        bool swinging;
        Intent intent;
    };
    struct Case {
        const char* name;
        float size;
        std::vector<Look> looks;
    };
    // the boss's strike distance is 3.2 + 0.36 * 1.3 = 3.67 m: the step back ends 5.67 m off
    const Case cases[] = {
        {"a boss: back until far enough off, then in again",
         2.3f,
         {{0.0f, 0.0f, true, Intent::Strike},
          {0.3f, 0.0f, false, Intent::Escape},
          {0.5f, -1.0f, false, Intent::Escape},
          {0.7f, -2.5f, false, Intent::Escape},
          {0.8f, -2.8f, false, Intent::Approach},
          {0.9f, -2.4f, false, Intent::Approach}}},
        {"a boss: back while the time lasts, then it strikes where it stands",
         2.3f,
         {{0.0f, 0.0f, true, Intent::Strike},
          {0.3f, 0.0f, false, Intent::Escape},
          {1.0f, 0.0f, false, Intent::Escape},
          {1.2f, 0.0f, false, Intent::Strike}}},
        {"a boss: the swing still going is let land",
         2.3f,
         {{0.0f, 0.0f, true, Intent::Strike}, {0.3f, 0.0f, true, Intent::Strike}}},
        {"a soldier: it stands and swings on",
         1.0f,
         {{0.0f, 1.0f, true, Intent::Strike}, {0.3f, 1.0f, false, Intent::Strike}}},
    };
    for (const Case& c : cases) {
        Autopilot pilot(settings);
        for (const Look& look : c.looks) {
            SCOPED_TRACE(testing::Message() << c.name << ", at " << look.at << " s");
            AutopilotView view;
            view.time = look.at;
            view.hero = Vector3(0, 0, look.heroZ);
            view.heroHp = view.heroMaxHp = 500;
            view.heroSwinging = look.swinging;
            view.foes = {{.position = {0, 0, 3}, .size = c.size}};
            const Vector2 stick = pilot.Steer(view);
            EXPECT_EQ(pilot.intent(), look.intent);
            if (look.intent == Intent::Escape) {
                const Vector3 step = *view.hero + Vector3(stick.x, 0, stick.y) * 1.5f;
                EXPECT_GT((step - view.foes[0].position).magnitude(), 3.0f - look.heroZ + 0.1f) << "steps away from the boss";
            }
        }
    }
}

// A body on the floor the hero cannot pass: the hero walks, gains nothing, steps aside (the other
// side the next time), and walks on toward the portal.
TEST(AutopilotDecision, AHeroHeldBackStepsAsideThenWalksOn) {
    testing_support::TestWorld tw;
    autoplay::AutopilotSettings settings{.stuckSeconds = 0.8f, .detourSeconds = 0.6f};
    Autopilot pilot(settings);
    AutopilotView view;
    view.hero = Vector3(0, 0, 0);
    view.heroHp = view.heroMaxHp = 500;
    view.portal = Vector3(0, 0, 10);
    std::vector<float> sideways;  // the stick's x at each tenth of a second
    for (int tenth = 0; tenth <= 40; ++tenth) {
        view.time = 0.1f * static_cast<float>(tenth);
        sideways.push_back(pilot.Steer(view).x);
    }
    EXPECT_NEAR(sideways[5], 0.0f, 1e-4f) << "walks straight while the wait is short";
    EXPECT_NEAR(std::fabs(sideways[10]), 1.0f, 1e-4f) << "caught for longer than the wait: a step aside";
    EXPECT_NEAR(sideways[20], 0.0f, 1e-4f) << "after the step, straight on again for as long as the wait";
    // caught again: the other side this time
    int firstSide = 0, secondSide = 0;
    for (float x : sideways) {
        if (std::fabs(x) < 0.5f) continue;
        const int side = x > 0 ? 1 : -1;
        if (firstSide == 0) firstSide = side;
        else if (side != firstSide) secondSide = side;
    }
    EXPECT_EQ(secondSide, -firstSide);

    // headway clears the count: a hero that moves is never sent aside
    Autopilot walking(settings);
    for (int tenth = 0; tenth <= 40; ++tenth) {
        view.time = 0.1f * static_cast<float>(tenth);
        view.hero = Vector3(0, 0, 0.4f * static_cast<float>(tenth));
        EXPECT_NEAR(walking.Steer(view).x, 0.0f, 1e-4f) << "at " << view.time << " s";
    }
}

// A pickup that stays on the floor is walked over once and passed by afterwards; the pilot keeps
// one note of it however many frames the hero stands on it, so a long session of runs does not
// pile up a note per frame (and a look through all of them for every pickup seen).
TEST(AutopilotDecision, APickupStoodOnIsRememberedOnceAndPassedBy) {
    testing_support::TestWorld tw;
    Autopilot pilot;
    AutopilotView view;
    view.heroHp = view.heroMaxHp = 500;
    const Vector3 still(0, 0, 0), other(0, 0, -6);
    view.pickups = {still, other};
    view.portal = Vector3(6, 0, 0);
    view.hero = Vector3(0.1f, 0, 0);
    for (int frame = 0; frame < 500; ++frame) {
        view.time = 0.02f * static_cast<float>(frame);
        pilot.Steer(view);
    }
    EXPECT_EQ(pilot.pickupsRemembered(), 1u);
    // a step off it: the pilot walks to the other pickup, not back to the one it stood on
    view.hero = Vector3(0, 0, 2);
    const Vector2 stick = pilot.Steer(view);
    EXPECT_EQ(pilot.intent(), Intent::Collect);
    EXPECT_LT(stick.y, -0.9f) << "toward the other pickup, past the one walked over";
    view.pickups = {still};
    pilot.Steer(view);
    EXPECT_NE(pilot.intent(), Intent::Collect) << "the pickup walked over is not gone back for";
}

// What the pilot reads off an enemy's animator: a swing is a threat until its blow is over,
// a shot is a shot, and a standing enemy is none.
TEST(AutopilotDecision, LooksAtTheEnemysMoveOnItsAnimator) {
    testing_support::TestWorld tw;
    eng::GameObject* enemy = eng::GameObject::Create("Soldier");
    enemy->set_tag("Enemy");
    enemy->transform()->SetPosition({0, 0, 2});
    auto* animator = enemy->AddComponent<eng::Animator>(enemy_animators::Controller(EnemyAnimFamily::Melee));
    auto* unit = enemy->AddComponent<DetectorHandler>();
    tw.RunFrames(2);

    auto Move = [] {
        const AutopilotView view = Autopilot::Look();
        EXPECT_EQ(view.foes.size(), 1u);
        return view.foes.empty() ? EnemyMove::Other : view.foes.front().move;
    };
    EXPECT_EQ(Move(), EnemyMove::Other);

    animator->SetBool("Attack", true);
    tw.RunFrames(1);
    EXPECT_EQ(Move(), EnemyMove::Blow) << "the blend into the swing already shows it";
    tw.RunSeconds(0.4f);
    EXPECT_EQ(Move(), EnemyMove::Blow) << "the blow falls between a third and a half of the clip";
    tw.RunSeconds(0.4f);
    EXPECT_EQ(Move(), EnemyMove::Other) << "the blow is over";

    tw.RunSeconds(1.0f);
    animator->SetBool("Shooting", true);
    tw.RunFrames(3);
    EXPECT_EQ(Move(), EnemyMove::Shot);

    unit->isDead = true;
    EXPECT_TRUE(Autopilot::Look().foes.empty()) << "a dead enemy is no foe";
}

// A level bullet all above the hero's head passes over it; one at the hero's height, one that
// grazes its head or one falling from above does not.
struct HeightCase {
    const char* name;
    float height;
    bool falling;
    bool overhead;
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class AutopilotBulletHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(AutopilotBulletHeight, LooksAtWhetherABulletPassesOverTheHero) {
    const HeightCase& c = GetParam();
    testing_support::TestWorld tw;
    weapon_templates::RegisterTemplates();
    eng::GameObject* hero = eng::GameObject::Create("Hero");
    hero->set_tag("Player");
    auto* capsule = hero->AddComponent<eng::CapsuleCollider>();
    capsule->set_center({0, 1.0f, 0});
    capsule->set_height(2.0f);
    hero->AddComponent<DetectorHandler>()->teamIndex = -1;
    eng::GameObject* bullet = eng::Resources::Instantiate(weapon_templates::kEnemyBullet, {0, c.height, 6},
                                                          eng::Quaternion::Euler(0, 180, 0));
    ASSERT_NE(bullet, nullptr);
    auto* body = bullet->GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->set_velocity({0, 0, -5});
    if (c.falling) {
        body->set_useGravity(true);
        body->set_velocity({0, -2, -5});
    }
    tw.RunFrames(1);
    const AutopilotView view = Autopilot::Look();
    ASSERT_EQ(view.projectiles.size(), 1u);
    EXPECT_EQ(view.projectiles.front().overhead, c.overhead);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutopilotBulletHeight,
                         testing::ValuesIn(std::vector<HeightCase>{
                             {"AboveTheHead", 2.86f, false, true},
                             {"AtChestHeight", 1.2f, false, false},
                             {"GrazingTheHead", 2.2f, false, false},
                             {"FallingFromAbove", 2.86f, true, false},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
