// The boss controller: the action pick when facing the hero, the facing test, the slowed chase,
// the direction moves, and the whole cycle in a room.
#include <gtest/gtest.h>

#include "MiniBossRoom.h"
#include <cmath>
#include <set>

#include "platform/core/Time.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

// A room with the hero and a boss at the origin. One frame is run in the constructor, so the tests
// set the boss's fields after its first frame and not before.
struct BossRoom : MiniBossRoom {
    BossAIController* boss = nullptr;
    explicit BossRoom(Vector3 heroAt = {0, 0, 3}) {
        Hero(heroAt);
        boss = Boss({0, 0, 0});
        tw.RunFrames(1);
    }
    // Gives the boss its target both as detector and as transform, then turns it straight at the
    // hero. The height difference is dropped so that the boss turns about the vertical axis
    // without tilting.
    void Face() {
        boss->_target = hero;
        boss->target = hero->transform();
        Vector3 to = hero->transform()->position() - boss->transform()->position();
        to.y = 0;
        boss->transform()->SetRotation(eng::Quaternion::LookRotation(to));
    }
};

// ---------------------------------------------------------------- the pick

struct PickCase {
    const char* name;
    int maxAttack, maxShooting;
    AIStatus pre;            // the status before thinking
    std::vector<double> u;   // the draws: the pick, then the variant or the roar's chance
    AIStatus expected;
    int variant;             // the chosen variant; -1 when none is chosen
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class ThinkingPick : public testing::TestWithParam<PickCase> {};

// ShotPicksAVariant traced: floor(3 * 0.9) = 2 chooses a shot, and floor(3 * 0.7) = 2 chooses
// among its three variants. A kind whose maximum is 0 cannot be chosen, so the boss stays in
// ThinkingAction.
TEST_P(ThinkingPick, PicksAShotAnAttackOrARoarWhenFacing) {
    const PickCase& c = GetParam();
    BossRoom room;
    room.boss->maxAttackIndex = c.maxAttack;
    room.boss->maxShootingIndex = c.maxShooting;
    room.Face();
    // The status is set twice so that c.pre becomes the one before the thinking. The roar rows
    // depend on it: the same draws give Anger after Chase but not after Anger, unless a roar is
    // all the boss has.
    room.boss->set_status(c.pre);
    room.boss->set_status(AIStatus::ThinkingAction);
    // No variant has the index -1, so a chosen variant 0 can be told from a field that was not
    // written.
    room.boss->_selectedAttackIndex = -1;
    room.boss->onAI = true;
    // The draws are queued last, right before the single frame, so that the pick is the first to
    // take them.
    for (double u : c.u) room.tw.random().Push(u);
    room.tw.RunFrames(1);
    EXPECT_EQ(room.boss->status(), c.expected);
    if (c.variant >= 0) { EXPECT_EQ(room.boss->_selectedAttackIndex, c.variant); }
    bool acting = c.expected != AIStatus::ThinkingAction;
    // A pick that led to no action must leave _isDone true; one that started an action must leave
    // it false.
    EXPECT_EQ(room.boss->_isDone, !acting);
}

// r = floor(3u): 0 roar (with a further 1 in 4), 1 attack, 2 shot.
INSTANTIATE_TEST_SUITE_P(
    BossAIController, ThinkingPick,
    testing::ValuesIn(std::vector<PickCase>{
        {"DefaultsAttackWithVariantZero", 1, 0, AIStatus::Chase, {0.5, 0.9}, AIStatus::Attack, 0},
        {"DefaultsHaveNoShot", 1, 0, AIStatus::Chase, {0.9}, AIStatus::ThinkingAction, -1},
        {"ShotPicksAVariant", 1, 3, AIStatus::Chase, {0.9, 0.7}, AIStatus::Shooting, 2},
        {"RoarOnOneInFour", 1, 0, AIStatus::Chase, {0.1, 0.1}, AIStatus::Anger, -1},
        {"NoRoarOnTheOtherThree", 1, 0, AIStatus::Chase, {0.1, 0.5}, AIStatus::ThinkingAction, -1},
        {"NoRoarStraightAfterARoar", 1, 0, AIStatus::Anger, {0.1, 0.1}, AIStatus::ThinkingAction, -1},
        // a boss that can only roar roars again rather than thinking for good
        {"OnlyRoarRoarsAgain", 0, 0, AIStatus::Anger, {0.1, 0.1}, AIStatus::Anger, -1},
        {"NoAttackNoShotNeverStrikes", 0, 0, AIStatus::Chase, {0.5}, AIStatus::ThinkingAction, -1},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The yaws are compared as plain numbers. 30 and 31.5 differ by 1.5 and count as facing, while 359
// and 1 lie two degrees apart on the circle but differ by 358 and do not.
TEST(BossAIController, FacingWithinTwoDegreesOnlyOnTheSameSideOfNorth) {
    struct Case {
        float bossYaw, heroYaw;
        bool facing;
    };
    for (const Case& c : {Case{30, 31.5f, true}, Case{30, 33, false}, Case{359, 1, false}, Case{1, 359, false}}) {
        SCOPED_TRACE(c.bossYaw);
        BossRoom room;
        float rad = c.heroYaw * static_cast<float>(M_PI) / 180.0f;
        // Puts the hero ten units away on the wanted bearing, with yaw 0 along +z and growing
        // towards +x: 33 degrees gives about (5.45, 0, 8.39).
        room.hero->transform()->SetPosition({10 * std::sin(rad), 0, 10 * std::cos(rad)});
        room.boss->_target = room.hero;
        room.boss->target = room.hero->transform();
        room.boss->transform()->SetRotation(eng::Quaternion::Euler(0, c.bossYaw, 0));
        room.boss->set_status(AIStatus::ThinkingAction);
        room.tw.random().Push(0.9);  // a shot, which the boss lacks: it only looks
        // Calling AI() directly makes a single decision without running a frame, so the yaw set
        // above is the one being judged.
        room.boss->AI();
        EXPECT_EQ(room.boss->_isRotated, c.facing);
    }
}

TEST(BossAIController, TurnsOverNorthUntilItFaces) {
    BossRoom room({std::sin(0.0175f) * 10, 0, std::cos(0.0175f) * 10});  // at yaw about 1
    room.boss->_target = room.hero;
    room.boss->target = room.hero->transform();
    // From 340 the boss has about 21 degrees to turn, and its yaw wraps from 360 to 0 on the way.
    room.boss->transform()->SetRotation(eng::Quaternion::Euler(0, 340, 0));
    room.boss->set_status(AIStatus::ThinkingAction);
    room.boss->onAI = true;
    // The boss picks an action once it faces the hero, so leaving ThinkingAction marks the end of
    // the turn.
    bool picked = room.tw.RunUntil([&] { return room.boss->status() != AIStatus::ThinkingAction; }, 400);
    ASSERT_TRUE(picked);
    // Repeat brings the angle into 0 to 360, so a boss stopped short of north reads as 359 rather
    // than -1 and fails the check. The limit is the hero's yaw of 1 plus the two degrees of
    // facing, with a little slack.
    float yaw = eng::Mathf::Repeat(room.boss->transform()->eulerAngles().y, 360);
    EXPECT_LT(yaw, 3.1f) << "came round over 0 to the hero's side";
}

// ---------------------------------------------------------------- moves

TEST(BossAIController, ChasesAtItsRunningSpeedSlowedByFrost) {
    BossRoom room({0, 0, 20});
    room.boss->_target = room.hero;
    room.boss->target = room.hero->transform();
    // The slow comes before the chase sets a speed, so the factor has to be remembered: a chase
    // speed of 4 halved gives the 2 expected below.
    room.boss->Slow(0.5f);
    room.boss->set_status(AIStatus::Chase);
    room.boss->onAI = true;
    room.tw.RunFrames(1);
    EXPECT_FLOAT_EQ(room.boss->maxSpeed, 2.0f);
    EXPECT_TRUE(EnemyRoom::AnimatorOf(*room.boss).GetBool("Run"));
}

TEST(BossAIController, DirectionMoveRunsAtTheTargetAndStopTakesItBackNextFrame) {
    BossRoom room({0, 0, 20});
    // Just the detector is handed over here; the move is expected to leave target on that
    // detector's transform.
    room.boss->_target = room.hero;
    room.boss->gameObject()->SendMessage("DirectionMove", eng::MessageArg{});
    EXPECT_FLOAT_EQ(room.boss->maxSpeed, 8.0f);
    EXPECT_EQ(room.boss->target.get(), room.hero->transform());
    room.boss->gameObject()->SendMessage("StopDirectionMove", eng::MessageArg{});
    EXPECT_EQ(room.boss->target.get(), nullptr);
    EXPECT_EQ(room.boss->maxSpeed, 0);
    // The AI stays off until the emptied target has been checked, because the next deciding frame
    // fills it again from _target.
    room.boss->onAI = true;
    room.tw.RunFrames(1);
    EXPECT_EQ(room.boss->target.get(), room.hero->transform()) << "the hero is handed back";
}

TEST(BossAIController, DeadTargetSendsItToIdleAndADeadBossDecidesNothing) {
    BossRoom room;
    room.Face();
    room.boss->set_status(AIStatus::Attack);
    room.boss->onAI = true;
    // The flag is set without touching the hero's health, so isDead alone must be enough to end
    // the attack.
    room.hero->isDead = true;
    room.tw.RunFrames(1);
    EXPECT_EQ(room.boss->status(), AIStatus::Idle);

    BossRoom other;
    other.Face();
    other.boss->set_status(AIStatus::ThinkingAction);
    EnemyRoom::UnitOf(*other.boss).isDead = true;
    other.boss->AI();
    EXPECT_EQ(other.boss->status(), AIStatus::ThinkingAction);
}

// ---------------------------------------------------------------- the cycle

TEST(BossAIController, RunsItsCycleWalkChaseFaceActAndPickAgain) {
    BossRoom room({0, 0, 14});
    room.BuildNav();
    DetectorHandler* hero = room.hero;
    room.hub->player = nullptr;  // no hero yet: the boss walks about
    // The constructor has already run a frame with the hero in the room, so both target fields are
    // cleared along with the hub's player.
    room.boss->_target = nullptr;
    room.boss->target = nullptr;
    // With the default of 0 the boss would have no shot to pick.
    room.boss->maxShootingIndex = 1;
    room.boss->walkSpeed = 2;
    room.boss->onAI = true;
    std::vector<AIStatus> seen;
    // Stores a status only when it differs from the last one stored, so seen holds the order of
    // changes and not one entry per frame.
    auto record = [&] {
        if (seen.empty() || seen.back() != room.boss->status()) seen.push_back(room.boss->status());
    };
    auto saw = [&](AIStatus s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    ASSERT_TRUE(room.tw.RunUntil([&] { record(); return saw(AIStatus::Walk); }, 200));

    room.hub->player = hero;
    // Yaw 180 looks along -z while the hero stands at z = 14, so the boss has to turn round before
    // it can act.
    room.boss->transform()->SetRotation(eng::Quaternion::Euler(0, 180, 0));  // facing away
    // each play of an action's state, and each new pick after an action
    int plays = 0, picks = 0;
    bool wasPlaying = false;
    AIStatus last = room.boss->status();
    bool cycled = room.tw.RunUntil(
        [&] {
            record();
            bool playing = false;
            for (const char* s : {"Attack", "Shooting", "Anger"})
                playing = playing || EnemyRoom::HandlerOf(*room.boss).IsPlaying(s);
            // Counts the frame in which an action state begins, so an animation that plays for
            // many frames adds one.
            if (playing && !wasPlaying) ++plays;
            wasPlaying = playing;
            AIStatus now = room.boss->status();
            bool wasAction = last == AIStatus::Attack || last == AIStatus::Shooting || last == AIStatus::Anger;
            // Counts the step out of an action: Attack followed by Chase adds one, Attack followed
            // by Attack adds none.
            if (wasAction && (now == AIStatus::Chase || now == AIStatus::ThinkingAction)) ++picks;
            last = now;
            // Both counts are needed. A boss stuck in one action would raise no picks, and one
            // that changed status without animating would raise no plays.
            return plays >= 3 && picks >= 3;
        },
        3000);
    ASSERT_TRUE(cycled) << "three actions played, each followed by a new pick; plays " << plays << " picks " << picks;
    EXPECT_TRUE(saw(AIStatus::Chase));
    EXPECT_TRUE(saw(AIStatus::ThinkingAction));
    // The two start 14 units apart, so ending within the stop distance, with half a unit of slack,
    // shows that the chase closed the gap.
    EXPECT_LE(Vector3::Distance(room.boss->transform()->position(), hero->transform()->position()),
              room.boss->stopDistance + 0.5f);
}

}  // namespace
