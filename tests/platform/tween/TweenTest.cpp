// The kinds of tween and their timing options, checked at fixed frame times against the
// values worked out from the ease formulas.
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "TweenFakes.h"

using namespace eng;
using testing_support::TestWorld;
using tween_test::FakeGroup;
using tween_test::FakeImage;
using tween_test::FakeRect;

namespace {

// With frames of 0.1 s, a one-second tween at time scale 1 is n/10 of the way after n frames, so
// the expected values below can be worked out by hand. 0.1 has no exact binary form and the error
// adds up over the frames, hence the small tolerances.
constexpr float kFrame = 0.1f;
constexpr float kPi = 3.14159265358979323846f;

// One object carrying every kind of target, and the last values the free tweens reported.
struct Targets {
    GameObject* go = nullptr;
    Transform* t = nullptr;
    FakeGroup* group = nullptr;
    FakeImage* image = nullptr;
    FakeRect* rect = nullptr;
    // The callbacks of the free tweens hold a reference to this struct and write here, so it must
    // outlive the tweens made with it.
    float value = 0.0f;
    Vector2 value2;
    Vector3 value3;
    Color color = Color::clear();
    float property = 0.0f;

    // The scale and both alphas are put at 0 so that their kinds start from 0, as Kind demands.
    // The tint itself is not 0, but the fade and colour kinds read only the alpha.
    Targets() {
        go = GameObject::Create("target");
        t = go->transform();
        t->SetLocalScale(Vector3::zero());
        group = go->AddComponent<FakeGroup>();
        group->alpha = 0.0f;
        image = go->AddComponent<FakeImage>();
        image->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
        rect = go->AddComponent<FakeRect>();
    }
};

// A kind of tween that moves one observable value from 0 to `span` over `seconds`.
struct Kind {
    // Becomes the end of the test's name, so it has to be unique in the table and made of
    // characters googletest accepts there.
    const char* name;
    float span;
    // Starts the tween and hands back its handle, so that the test can still set ease and delay
    // before the first frame runs.
    std::function<TweenHandle(Targets&, float seconds)> make;
    std::function<float(const Targets&)> read;
    // googletest finds this overload by argument lookup and prints the name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }
};

// Each row's reader looks at a single component, the one that goes from 0 to span. The rotations
// stop at 80 degrees because Euler angles read back from a rotation become ambiguous once x
// reaches 90.
const Kind kKinds[] = {
    {"Move", 10.0f, [](Targets& x, float s) { return Tween::Move(x.t, {10, 0, 0}, s); },
     [](const Targets& x) { return x.t->position().x; }},
    {"MoveY", 10.0f, [](Targets& x, float s) { return Tween::MoveY(x.t, 10, s); },
     [](const Targets& x) { return x.t->position().y; }},
    {"LocalMove", 10.0f, [](Targets& x, float s) { return Tween::LocalMove(x.t, {0, 0, 10}, s); },
     [](const Targets& x) { return x.t->localPosition().z; }},
    {"LocalMoveX", 10.0f, [](Targets& x, float s) { return Tween::LocalMoveX(x.t, 10, s); },
     [](const Targets& x) { return x.t->localPosition().x; }},
    {"Scale", 10.0f, [](Targets& x, float s) { return Tween::Scale(x.t, {1, 10, 1}, s); },
     [](const Targets& x) { return x.t->localScale().y; }},
    {"ScaleUniform", 10.0f, [](Targets& x, float s) { return Tween::Scale(x.t, 10.0f, s); },
     [](const Targets& x) { return x.t->localScale().z; }},
    {"ScaleX", 10.0f, [](Targets& x, float s) { return Tween::ScaleX(x.t, 10, s); },
     [](const Targets& x) { return x.t->localScale().x; }},
    {"Rotate", 80.0f, [](Targets& x, float s) { return Tween::Rotate(x.t, {0, 80, 0}, s); },
     [](const Targets& x) { return x.t->eulerAngles().y; }},
    {"LocalRotate", 80.0f, [](Targets& x, float s) { return Tween::LocalRotate(x.t, {80, 0, 0}, s); },
     [](const Targets& x) { return x.t->localEulerAngles().x; }},
    {"AnchoredMove", 10.0f, [](Targets& x, float s) { return Tween::AnchoredMove(x.rect, {0, 10}, s); },
     [](const Targets& x) { return x.rect->position.y; }},
    {"FadeGroup", 1.0f, [](Targets& x, float s) { return Tween::Fade(x.group, 1.0f, s); },
     [](const Targets& x) { return x.group->alpha; }},
    {"FadeImage", 1.0f, [](Targets& x, float s) { return Tween::Fade(x.image, 1.0f, s); },
     [](const Targets& x) { return x.image->color.a; }},
    {"ColorTo", 1.0f, [](Targets& x, float s) { return Tween::ColorTo(x.image, Color(1, 1, 1, 1), s); },
     [](const Targets& x) { return x.image->color.a; }},
    {"ValueFloat", 10.0f,
     [](Targets& x, float s) { return Tween::Value(0.0f, 10.0f, s, [&x](float v) { x.value = v; }); },
     [](const Targets& x) { return x.value; }},
    {"ValueVector2", 10.0f,
     [](Targets& x, float s) { return Tween::Value(Vector2(), Vector2(0, 10), s, [&x](Vector2 v) { x.value2 = v; }); },
     [](const Targets& x) { return x.value2.y; }},
    {"ValueVector3", 10.0f,
     [](Targets& x, float s) {
         return Tween::Value(Vector3(), Vector3(0, 0, 10), s, [&x](Vector3 v) { x.value3 = v; });
     },
     [](const Targets& x) { return x.value3.z; }},
    {"ValueColor", 1.0f,
     [](Targets& x, float s) {
         return Tween::Value(Color::clear(), Color(0, 1, 0, 0), s, [&x](Color c) { x.color = c; });
     },
     [](const Targets& x) { return x.color.g; }},
    {"Property", 10.0f,
     [](Targets& x, float s) {
         // This form is given no start value: it reads one through the getter, here 0, and the 10
         // is the end.
         return Tween::Value([&x] { return x.property; }, [&x](float v) { x.property = v; }, 10.0f, s);
     },
     [](const Targets& x) { return x.property; }},
};

// Every kind, with an ease, a start delay and a time scale together: OutQuad over 1 s after
// 0.1 s, at half speed, read after 7 frames: 0.25 s of tween time, progress 1 - 0.75².
class TweenKinds : public testing::TestWithParam<Kind> {};

TEST_P(TweenKinds, FollowTheEaseAfterTheDelay) {
    const Kind& kind = GetParam();
    TestWorld tw(tween_test::Frames(kFrame));
    Targets x;
    // The scale slows the delay as well as the tween. A frame now counts 0.05 s, so the 0.1 s
    // delay takes two frames and the read after the first one falls inside it.
    Time::SetTimeScale(0.5f);
    TweenHandle h = kind.make(x, 1.0f);
    h.SetEase(Ease::OutQuad).SetDelay(0.1f);
    ASSERT_TRUE(h.valid());
    tw.RunFrames(1);
    EXPECT_NEAR(kind.read(x), 0.0f, 1e-4f) << "still in its delay";
    tw.RunFrames(6);
    // The progress is 0.4375, so 4.375 for a span of 10 and 35 for the rotations. The tolerance
    // grows with the span to keep the check equally strict for all kinds.
    EXPECT_NEAR(kind.read(x), kind.span * (1.0f - 0.75f * 0.75f), 1e-3f * kind.span);
    // 27 frames in all make 1.35 s of scaled time, past the 1.1 s that delay and tween need
    // together, so the end value must hold and the handle must report that the tween is over.
    tw.RunFrames(20);
    EXPECT_NEAR(kind.read(x), kind.span, 1e-4f * kind.span);
    EXPECT_FALSE(h.IsTweening());
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// The timing options, on a local move of x from 0 to 10.
struct Timing {
    const char* name;
    Ease ease;
    float seconds;
    // With Yoyo a loop is a single leg, so an even count ends at the start. With PingPong a loop
    // is out and back and takes twice `seconds`. -1 repeats without end.
    int loops;
    LoopType loopType;
    // Waited once, before the first loop: DelayBeforeLoops has 1.8 - 0.5 = 1.3 s behind it and so
    // is 0.3 into its second loop. The wait runs on the clock picked by `time`, which is why
    // UnscaledDelay gets through it with time frozen.
    float delay;
    float timeScale;
    UpdateTime time;
    int frames;
    // Can leave the range 0 to 1: OutBack is at about 1.08 after seven frames, and InElastic at
    // -1/64 after five.
    float progress;  // expected share of the way to 10
    friend void PrintTo(const Timing& c, std::ostream* out) { *out << c.name; }
};

// OutExpo at 0.4 is 1 - 2^-4 = 0.9375, and OutBack at 0.7 uses (-0.3)³ = -0.027 and (-0.3)² =
// 0.09. PingPongEndless has a period of 2 x 0.5 = 1 s, so 4.2 s leaves 0.2 s, or 0.4 of the way
// out. PingPongEasedBack runs the ease backwards on its return: at 1.8 s the ease sees 0.2 and
// gives 0.04, where easing the return afresh would give 1 - 0.64 = 0.36.
const Timing kTimings[] = {
    {"Linear", Ease::Linear, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 3, 0.3f},
    {"OutQuad", Ease::OutQuad, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 3, 1 - 0.7f * 0.7f},
    {"InCubic", Ease::InCubic, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 5, 0.125f},
    {"InOutSine", Ease::InOutSine, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 2,
     (1 - std::cos(0.2f * kPi)) / 2},
    {"OutExpo", Ease::OutExpo, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 4, 0.9375f},
    {"OutBackOvershoots", Ease::OutBack, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 7,
     1 + 2.70158f * -0.027f + 1.70158f * 0.09f},
    {"OutBounce", Ease::OutBounce, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 5, 0.765625f},
    {"InElasticDipsBelowTheStart", Ease::InElastic, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 5,
     -1.0f / 64},
    {"PunchEaseEndsAtTheStart", Ease::Punch, 1, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 10, 0},
    {"Delay", Ease::Linear, 1, 1, LoopType::Restart, 0.2f, 1, UpdateTime::Scaled, 5, 0.3f},
    {"DelayNotOver", Ease::Linear, 1, 1, LoopType::Restart, 0.5f, 1, UpdateTime::Scaled, 5, 0},
    {"HalfTimeScale", Ease::Linear, 1, 1, LoopType::Restart, 0, 0.5f, UpdateTime::Scaled, 4, 0.2f},
    {"FrozenTime", Ease::Linear, 1, 1, LoopType::Restart, 0, 0, UpdateTime::Scaled, 4, 0},
    {"UnscaledIgnoresFrozenTime", Ease::Linear, 1, 1, LoopType::Restart, 0, 0, UpdateTime::Unscaled, 4, 0.4f},
    {"UnscaledDelay", Ease::Linear, 1, 1, LoopType::Restart, 0.2f, 0, UpdateTime::Unscaled, 6, 0.4f},
    {"RestartLoops", Ease::Linear, 1, 3, LoopType::Restart, 0, 1, UpdateTime::Scaled, 13, 0.3f},
    {"RestartLoopsEased", Ease::OutQuad, 1, 2, LoopType::Restart, 0, 1, UpdateTime::Scaled, 15, 0.75f},
    {"RestartLoopsEnd", Ease::Linear, 1, 3, LoopType::Restart, 0, 1, UpdateTime::Scaled, 40, 1},
    {"PingPongOnTheWayBack", Ease::Linear, 1, 2, LoopType::PingPong, 0, 1, UpdateTime::Scaled, 13, 0.7f},
    {"PingPongSecondLoop", Ease::Linear, 1, 2, LoopType::PingPong, 0, 1, UpdateTime::Scaled, 23, 0.3f},
    {"PingPongEndsAtTheStart", Ease::Linear, 1, 1, LoopType::PingPong, 0, 1, UpdateTime::Scaled, 25, 0},
    {"PingPongEndless", Ease::Linear, 0.5f, -1, LoopType::PingPong, 0, 1, UpdateTime::Scaled, 42, 0.4f},
    {"PingPongEasedBack", Ease::InQuad, 1, 1, LoopType::PingPong, 0, 1, UpdateTime::Scaled, 18, 0.04f},
    {"YoyoSecondLoopGoesBack", Ease::Linear, 1, 2, LoopType::Yoyo, 0, 1, UpdateTime::Scaled, 17, 0.3f},
    {"YoyoTwoLoopsEndAtTheStart", Ease::Linear, 1, 2, LoopType::Yoyo, 0, 1, UpdateTime::Scaled, 30, 0},
    {"YoyoThreeLoopsEndAtTheEnd", Ease::Linear, 1, 3, LoopType::Yoyo, 0, 1, UpdateTime::Scaled, 40, 1},
    {"DelayBeforeLoops", Ease::Linear, 1, 2, LoopType::Restart, 0.5f, 1, UpdateTime::Scaled, 18, 0.3f},
    {"ZeroDuration", Ease::Linear, 0, 1, LoopType::Restart, 0, 1, UpdateTime::Scaled, 1, 1},
};

class TweenTimings : public testing::TestWithParam<Timing> {};

TEST_P(TweenTimings, PlaceTheValue) {
    const Timing& c = GetParam();
    TestWorld tw(tween_test::Frames(kFrame));
    Transform* t = GameObject::Create("mover")->transform();
    Time::SetTimeScale(c.timeScale);
    // The options are chained before a frame has run, so all of c.frames are played under them.
    Tween::LocalMoveX(t, 10.0f, c.seconds)
        .SetEase(c.ease)
        .SetLoops(c.loops, c.loopType)
        .SetDelay(c.delay)
        .SetUpdate(c.time);
    tw.RunFrames(c.frames);
    EXPECT_NEAR(t->localPosition().x, 10.0f * c.progress, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTimings, testing::ValuesIn(kTimings),
                         [](const testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

class TweenOnWorld : public testing::Test {
protected:
    // Members are built in the order they are declared, so the world is there before the object
    // below is created in it.
    TestWorld tw{tween_test::Frames(kFrame)};
    Transform* t = GameObject::Create("mover")->transform();
};

// After seven frames 0.7 - 0.2 = 0.5 s have been played, half way from 4 to 10, which is 7. A
// start read when the tween was made would be 0 and give 5.
TEST_F(TweenOnWorld, StartValueIsReadWhenTheDelayEnds) {
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetDelay(0.2f);
    tw.RunFrames(1);
    t->SetLocalPosition({4, 0, 0});  // moved by something else during the delay
    tw.RunFrames(6);                 // 0.5 s into the tween
    EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-4f);
}

// The end is the start plus the offset, 2 + 3 = 5, so half way is 3.5. Taken as an absolute end, 3
// would give 2.5 there.
TEST_F(TweenOnWorld, RelativeEndIsAnOffset) {
    t->SetLocalPosition({2, 0, 0});
    Tween::LocalMove(t, {3, 0, 0}, 1.0f).SetRelative();
    tw.RunFrames(5);
    EXPECT_NEAR(t->localPosition().x, 3.5f, 1e-4f);
    tw.RunFrames(5);
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
}

// From swaps the ends: the value given becomes the start and the current one, 2, the end. The
// first check comes before any frame, so the jump has to happen inside the call.
TEST_F(TweenOnWorld, FromJumpsToTheEndValueAndComesBack) {
    t->SetLocalPosition({2, 0, 0});
    Tween::LocalMove(t, {5, 0, 0}, 1.0f).From();
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f) << "jumps at once";
    tw.RunFrames(5);
    EXPECT_NEAR(t->localPosition().x, 3.5f, 1e-4f);
    tw.RunFrames(5);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenOnWorld, RelativeFromStartsAtTheOffset) {
    float v = 0.0f;
    // SetRelative comes first because From writes its value at once: 1 + 4 = 5. The getter keeps
    // answering 1, which is where the tween must end.
    Tween::Value([&] { return 1.0f; }, [&](float x) { v = x; }, 4.0f, 1.0f).SetRelative().From();
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    tw.RunFrames(10);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
}

TEST_F(TweenOnWorld, SingleAxisMoveKeepsWhatOthersDoToTheOtherAxes) {
    Tween::LocalMoveY(t, 10.0f, 1.0f);
    tw.RunFrames(2);
    // Changes x and z but hands y back as it is, so the tween's own progress is not disturbed. If
    // the tween wrote a whole stored vector, the 7 and the 1 would be lost on the next frame.
    t->SetLocalPosition({7, t->localPosition().y, 1});
    tw.RunFrames(3);
    EXPECT_EQ(t->localPosition(), Vector3(7, 5, 1));
}

TEST_F(TweenOnWorld, ImageFadeKeepsTheTint) {
    FakeImage* image = t->gameObject()->AddComponent<FakeImage>();
    image->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Tween::Fade(image, 0.0f, 1.0f);
    tw.RunFrames(4);
    // The fade has to start from the image's present colour on every step and replace just the
    // alpha. With a colour kept from the start, red would fall back to 0.2.
    image->color.r = 0.9f;  // retinted while it fades
    tw.RunFrames(1);
    EXPECT_EQ(image->color, Color(0.9f, 0.4f, 0.6f, 0.5f));
}

// Euler angles are blended as plain numbers, so a turn can exceed 180 degrees. A blend along the
// shortest arc would go from 0 to -90 instead of 270.
TEST_F(TweenOnWorld, RotationPlaysTheLongWayAndFullTurns) {
    Tween::LocalRotate(t, {0, 270, 0}, 1.0f);
    tw.RunFrames(5);
    EXPECT_NEAR(t->localEulerAngles().y, 135.0f, 1e-2f);  // not the short way through -45

    // one full turn per second, from 0, restarting each time: the spin of a rotating icon
    Transform* spinner = GameObject::Create("spinner")->transform();
    // The 40 must have no effect, since SetFrom replaces the start. After 1.2 s the second round
    // is 0.2 done, about 72 degrees; starting from 40 it would be about 104.
    spinner->SetLocalEulerAngles({0, 40, 0});
    Tween::LocalRotate(spinner, {0, 359.9f, 0}, 1.0f).SetFrom(Vector3::zero()).SetLoops(-1);
    tw.RunFrames(12);
    EXPECT_NEAR(spinner->localEulerAngles().y, 0.2f * 359.9f, 1e-2f);
}

TEST_F(TweenOnWorld, RotateAboutZByMoreThanATurn) {
    // a wheel spun by several turns: relative Euler angles, read modulo a turn
    Tween::LocalRotate(t, {0, 0, 1800 + 60}, 4.0f).SetRelative().SetEase(Ease::OutQuint);
    // 1860 is five full turns and 60 degrees. The 40 frames fill the 4 s, so the ease has no say
    // in the final angle, and the rotation reads back as 60.
    tw.RunFrames(40);
    EXPECT_NEAR(t->localEulerAngles().z, 60.0f, 1e-2f);
}

TEST_F(TweenOnWorld, PunchScaleOscillatesAndSettlesOnTheStart) {
    t->SetLocalScale(Vector3::one());
    // two swings a second over one second, half as far back past the start
    Tween::PunchScale(t, {1, 1, 0}, 1.0f, 2.0f, 0.5f);
    tw.RunFrames(1);
    // At 0.1 s two swings a second give a phase of 0.4π, and the swing has shrunk to 1 - 0.1 = 0.9
    // of its strength, so x is about 1.86. The z axis has strength 0 and must stay put.
    EXPECT_NEAR(t->localScale().x, 1.0f + std::sin(0.4f * kPi) * 0.9f, 1e-4f);
    EXPECT_NEAR(t->localScale().z, 1.0f, 1e-6f);
    tw.RunFrames(3);
    // At 0.4 s the sine of 1.6π is negative, so this is the backward half of a swing: it is cut by
    // the 0.5 and by the remaining 0.6, which leaves y at about 0.71.
    EXPECT_NEAR(t->localScale().y, 1.0f + 0.5f * std::sin(1.6f * kPi) * 0.6f, 1e-4f);
    tw.RunFrames(6);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenOnWorld, PunchEaseIsAPulseOfTheEndValue) {
    // a scale "from 1 to 1" with the punch ease swells by 1 and settles back
    t->SetLocalScale(Vector3::one());
    // An ordinary blend from 1 to 1 would stay at 1 under any ease. With Punch the end value times
    // the curve is added to the start instead, and the curve is back at 0 when the time is up.
    Tween::Scale(t, 1.0f, 1.0f).SetEase(Ease::Punch);
    tw.RunFrames(1);
    EXPECT_NEAR(t->localScale().x, 1.0f + EaseValue(Ease::Punch, 0.1f), 1e-4f);
    tw.RunFrames(9);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenOnWorld, ShakeStaysWithinItsStrengthAndEndsWhereItWas) {
    t->SetLocalPosition({1, 2, 3});
    Tween::ShakePosition(t, 1.0f, Vector3(0.5f, 0.25f, 0.0f), 10.0f, 90.0f, false);
    // Without this flag a shake that did nothing would pass the bounds below. The limit is on the
    // squared length, so 1e-4 asks for an offset of more than 0.01.
    bool moved = false;
    for (int i = 0; i < 9; ++i) {
        tw.RunFrames(1);
        Vector3 offset = t->localPosition() - Vector3(1, 2, 3);
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.25f + 1e-4f);
        EXPECT_EQ(offset.z, 0.0f) << "no strength on z";
        moved = moved || offset.sqrMagnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    tw.RunFrames(1);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST(Tween, ShakeRepeatsForTheSameSeed) {
    // Every call builds a world of its own and drops it on return, so the second run with seed 7
    // can match the first only if the random numbers start over with the world.
    auto path = [](uint32_t seed) {
        TestWorld tw(tween_test::Frames(kFrame, seed));
        Transform* t = GameObject::Create("shaken")->transform();
        Tween::ShakePosition(t, 1.0f, 1.0f);
        std::vector<Vector3> points;
        for (int i = 0; i < 10; ++i) {
            tw.RunFrames(1);
            points.push_back(t->localPosition());
        }
        return points;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

TEST(Tween, MissingTargetIsRefusedWithAWarning) {
    TestWorld tw(tween_test::Frames(kFrame));
    bool ran = false;
    // The refused tween still gives back a handle on which options can be set. They have no
    // effect, so the callback must not run however many frames pass.
    TweenHandle h = Tween::Move(nullptr, Vector3::one(), 1.0f);
    h.OnComplete([&] { ran = true; });
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(tw.log().Contains("without a target", LogLevel::Warning));
    EXPECT_FALSE(Tween::Fade(static_cast<Fadeable*>(nullptr), 0.0f, 1.0f).valid());
    tw.RunFrames(20);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Tween, BadTimesReadAsZeroWithAWarning) {
    TestWorld tw(tween_test::Frames(kFrame));
    float v = 0.0f;
    // NaN fails every ordered comparison, so a check for "less than 0" alone would let it through.
    // Both bad times count as 0, which puts the value at its end after a single frame.
    Tween::Value(0.0f, 1.0f, std::nanf(""), [&](float x) { v = x; }).SetDelay(-1.0f);
    EXPECT_TRUE(tw.log().Contains("duration", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("start delay", LogLevel::Warning));
    tw.RunFrames(1);
    EXPECT_EQ(v, 1.0f);
}

}  // namespace
