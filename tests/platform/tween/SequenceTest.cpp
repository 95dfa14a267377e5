// Sequences: timelines of tweens and callbacks played as one tween.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"
#include "TweenFakes.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Ten frames make one second, so a linear one-second move to 10 gains 1 per frame.
constexpr float kFrame = 0.1f;

// Members are initialised in the order they are declared, so the world stands before the object is
// made in it. Keep tw above go and t.
class SequenceHandleTest : public testing::Test {
protected:
    int done = 0;
    TestWorld tw{tween_test::Frames(kFrame)};
    GameObject* go = GameObject::Create("panel");
    Transform* t = go->transform();
    int frame() const { return static_cast<int>(Time::frameCount()); }
};

TEST_F(SequenceHandleTest, PlaysItsTimeline) {
    int earlyAt = -1, lateAt = -1;
    float joined = -1.0f;
    TweenHandle x = Tween::LocalMoveX(t, 10.0f, 1.0f);
    TweenHandle y = Tween::LocalMoveY(t, 4.0f, 0.5f);
    SequenceHandle seq = Tween::Sequence();
    seq.Append(x)                                                  // 0 - 1
        .AppendInterval(0.5f)                                      // 1 - 1.5
        .AppendCallback([&] { lateAt = frame(); })                 // 1.5
        .Append(y)                                                 // 1.5 - 2
        .Join(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { joined = v; }))  // 1.5 - 2.5
        .InsertCallback(0.3f, [&] { earlyAt = frame(); });
    seq.OnComplete([&] { ++done; });
    // The joined value ends last, at 1.5 + 1.0, and so sets the length; y is over at 2.0 already.
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

    tw.RunFrames(3);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(earlyAt, 3);
    tw.RunFrames(7);
    EXPECT_EQ(t->localPosition().x, 10.0f);
    tw.RunFrames(5);
    EXPECT_EQ(lateAt, 15);
    // Frame 15 is the very start of y and of the joined value. The latter has left its initial -1,
    // so its setter has already been called with the start value.
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(joined, 0.0f, 1e-4f);
    tw.RunFrames(3);
    // At 1.8 s both are 0.3 s in: y has done 0.3 / 0.5 of its way to 4, which is 2.4, and the
    // joined value stands at 0.3.
    EXPECT_NEAR(t->localPosition().y, 2.4f, 1e-4f);
    EXPECT_NEAR(joined, 0.3f, 1e-4f);
    EXPECT_EQ(done, 0);
    tw.RunFrames(7);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->localPosition(), Vector3(10, 4, 0));
    EXPECT_EQ(joined, 1.0f);
    EXPECT_FALSE(seq.IsTweening());
    EXPECT_FALSE(x.IsTweening());
    EXPECT_FALSE(y.IsTweening());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// One row is a one-second move to 10 looped as given, then looked at after a number of frames:
// where x stands and how often the callback at time 0 has run.
struct SequenceLoop {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float x;
    int starts;  // runs of the callback at the timeline's start
    friend void PrintTo(const SequenceLoop& c, std::ostream* out) { *out << c.name; }
};

// A PingPong loop is the way there and back, two seconds; a Yoyo loop is a single pass, with every
// second one reversed. So PingPongSecondLoop at 2.3 s is 0.3 s into its second way out, at 3,
// while YoyoBack at 1.7 s has come back 7 of 10. PingPongEnd shows that arriving back at the start
// does not run the callback again.
const SequenceLoop kLoops[] = {
    {"RestartFirstPass", LoopType::Restart, 2, 5, 5.0f, 1},
    {"RestartSecondPass", LoopType::Restart, 2, 15, 5.0f, 2},
    {"RestartEnd", LoopType::Restart, 2, 25, 10.0f, 2},
    {"PingPongBack", LoopType::PingPong, 1, 15, 5.0f, 1},
    {"PingPongEnd", LoopType::PingPong, 1, 25, 0.0f, 1},
    {"PingPongSecondLoop", LoopType::PingPong, 2, 23, 3.0f, 2},
    {"YoyoBack", LoopType::Yoyo, 2, 17, 3.0f, 1},
};

class SequenceLoops : public testing::TestWithParam<SequenceLoop> {};

TEST_P(SequenceLoops, ReplayTheTimeline) {
    const SequenceLoop& c = GetParam();
    int starts = 0;
    TestWorld tw(tween_test::Frames(kFrame));
    Transform* t = GameObject::Create("panel")->transform();
    SequenceHandle seq = Tween::Sequence();
    // InsertCallback takes a time on the timeline, so the callback lands at the start although it
    // is added after the move.
    seq.Append(Tween::LocalMoveX(t, 10.0f, 1.0f)).InsertCallback(0.0f, [&] { ++starts; });
    seq.SetLoops(c.loops, c.type);
    tw.RunFrames(c.frames);
    EXPECT_NEAR(t->localPosition().x, c.x, 1e-4f);
    EXPECT_EQ(starts, c.starts);
}

INSTANTIATE_TEST_SUITE_P(SequenceHandle, SequenceLoops, testing::ValuesIn(kLoops),
                         [](const testing::TestParamInfo<SequenceLoop>& info) { return std::string(info.param.name); });

TEST_F(SequenceHandleTest, ItsTweensWaitForIt) {
    TweenHandle x = Tween::LocalMoveX(t, 10.0f, 1.0f);
    SequenceHandle seq = Tween::Sequence();
    seq.Append(x);
    seq.SetDelay(0.5f);
    tw.RunFrames(3);
    EXPECT_EQ(t->localPosition().x, 0.0f) << "a tween in a sequence does not run on its own";
    tw.RunFrames(4);
    // Seven frames less the 0.5 s delay leave 0.2 s of play, hence 2.
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    seq.Pause();
    tw.RunFrames(3);
    // Pausing the sequence holds the tween inside it too, and the paused frames are not made up
    // for later.
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    seq.Play();
    tw.RunFrames(1);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
}

TEST_F(SequenceHandleTest, RefusesWhatItCannotPlay) {
    SequenceHandle seq = Tween::Sequence();
    // A tween that loops forever has no length, so nothing could be placed after it.
    TweenHandle endless = Tween::LocalMoveX(t, 1.0f, 1.0f).SetLoops(-1);
    seq.Append(endless);
    EXPECT_TRUE(tw.log().Contains("its loops are endless", LogLevel::Warning));
    TweenHandle once = Tween::LocalMoveY(t, 1.0f, 1.0f);
    seq.Append(once);
    seq.Append(once);
    EXPECT_TRUE(tw.log().Contains("in a sequence already", LogLevel::Warning));
    seq.Append(seq);
    EXPECT_TRUE(tw.log().Contains("cannot hold itself", LogLevel::Warning));
    // Only the first append of the finite tween counts; had the repeat been taken, this would be
    // 2.
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    // One frame of play closes the sequence to additions, which the next append shows.
    tw.RunFrames(1);
    seq.Append(Tween::LocalMoveZ(t, 1.0f, 1.0f));
    EXPECT_TRUE(tw.log().Contains("takes no more tweens", LogLevel::Warning));
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    // the refused ones run on their own
    tw.RunFrames(10);
    EXPECT_EQ(t->localPosition().z, 1.0f);
    EXPECT_TRUE(endless.IsTweening());
}

TEST_F(SequenceHandleTest, CancelEndsItsTweensCompleteFinishesThem) {
    int kills = 0, callbackRuns = 0;
    TweenHandle x = Tween::LocalMoveX(t, 10.0f, 1.0f);
    x.OnKill([&] { ++kills; });
    SequenceHandle cancelled = Tween::Sequence();
    cancelled.Append(x).AppendCallback([&] { ++callbackRuns; });
    cancelled.OnKill([&] { ++kills; });

    Transform* other = GameObject::Create("other")->transform();
    SequenceHandle completed = Tween::Sequence();
    completed.Append(Tween::LocalMoveX(other, 10.0f, 1.0f))
        .Append(Tween::LocalMoveY(other, 4.0f, 1.0f))
        .AppendCallback([&] { ++callbackRuns; });
    completed.OnComplete([&] { ++done; });

    tw.RunFrames(3);
    cancelled.Cancel();
    // One kill comes from the tween inside and one from the sequence itself.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(x.IsTweening());
    // Completing at 0.3 s has to carry both moves to their ends, including the second, which has
    // not begun, and run the callback behind them.
    completed.Complete();
    EXPECT_EQ(other->localPosition(), Vector3(10, 4, 0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(callbackRuns, 1) << "only the completed sequence's callback";
    // Far longer than either timeline, so anything still alive after the cancel or the completion
    // would show.
    tw.RunFrames(30);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceHandleTest, PlaysSequencesInsideIt) {
    int innerStarts = 0;
    SequenceHandle inner = Tween::Sequence();
    inner.Append(Tween::LocalMoveX(t, 10.0f, 1.0f)).Append(Tween::LocalMoveY(t, 10.0f, 1.0f));
    inner.OnStart([&] { ++innerStarts; });
    SequenceHandle outer = Tween::Sequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Tween::DelayedCall(0.5f, [&] { ++done; }));
    outer.SetLoops(2);
    // The parts are 0.5 s of waiting, 2 s of the inner sequence and 0.5 s of the delayed call; two
    // loops take 6 s.
    EXPECT_FLOAT_EQ(outer.duration(), 3.0f);
    tw.RunFrames(20);
    // At 2.0 s the inner sequence is 1.5 s in, halfway through its second move.
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-4f);
    EXPECT_EQ(innerStarts, 1);
    tw.RunFrames(10);
    EXPECT_EQ(done, 1);
    tw.RunFrames(10);
    EXPECT_EQ(innerStarts, 2);
    // At 4.0 s the outer sequence is 1.0 s into its second loop, so the inner one is 0.5 s in and
    // its x move has been replayed from the start.
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
    tw.RunFrames(20);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceHandleTest, CancellingItFromItsOwnTweensOnKillIsSafe) {
    SequenceHandle seq = Tween::Sequence();
    TweenHandle x = Tween::LocalMoveX(t, 10.0f, 1.0f);
    seq.Append(x).Append(Tween::LocalMoveY(t, 10.0f, 1.0f));
    x.OnKill([&] { seq.Cancel(); });
    tw.RunFrames(2);
    // Cancelling ends x, whose OnKill cancels the same sequence again while the first call is
    // still under way.
    seq.Cancel();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // the slots were freed once each: new tweens all run
    for (int i = 0; i < 4; ++i) Tween::DelayedCall(0.1f, [&] { ++done; });
    // A slot freed twice could be handed to two of these calls, and the count would fall short of
    // four.
    EXPECT_EQ(Tween::ActiveCount(), 4);
    tw.RunFrames(1);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceHandleTest, GoesOnWithoutATweenWhoseObjectIsGone) {
    int goneCalls = 0;
    GameObject* doomed = GameObject::Create("doomed");
    auto* group = go->AddComponent<tween_test::FakeGroup>();
    SequenceHandle seq = Tween::Sequence();
    seq.Append(Tween::LocalMoveX(doomed->transform(), 10.0f, 1.0f).OnUpdate([&] { ++goneCalls; }))
        .Join(Tween::Fade(group, 0.0f, 1.0f).OnUpdate([&] { ++goneCalls; }))
        .Join(Tween::LocalMoveX(t, 10.0f, 1.0f))
        .Append(Tween::LocalMoveY(t, 10.0f, 1.0f));
    seq.OnComplete([&] { ++done; });
    tw.RunFrames(2);
    Object::Destroy(doomed);
    Object::Destroy(group);  // a component alone
    tw.RunFrames(1);
    // Counted only after the frame of the destruction, because updates may still run during it.
    const int calls = goneCalls;
    tw.RunFrames(20);
    EXPECT_EQ(goneCalls, calls);
    // The y move was placed behind the joined group and still runs at its time, since the last
    // live member of that group keeps the timeline going.
    EXPECT_EQ(t->localPosition(), Vector3(10, 10, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceHandleTest, AThrowingCallbackStopsTheSequence) {
    SequenceHandle seq = Tween::Sequence();
    seq.Append(Tween::LocalMoveX(t, 10.0f, 1.0f))
        .AppendCallback([] { throw std::runtime_error("broken step"); })
        .Append(Tween::LocalMoveY(t, 10.0f, 1.0f));
    seq.OnComplete([&] { ++done; });
    tw.RunFrames(30);
    EXPECT_TRUE(tw.log().Contains("broken step", LogLevel::Error));
    // The move before the callback has finished and the one behind it has not moved. Thirty frames
    // would have been enough for both.
    EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
