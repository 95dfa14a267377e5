/*
 * Checks when routines started on a Behaviour resume and what ends them, and does the same for
 * Invoke calls. Runner offers one routine for each kind of wait, and these note what they did
 * together with the frame number. A test starts some of them, steps a TestWorld with RunFrames and
 * compares the log. StartCoroutine runs a routine up to its first wait at once, so entries such as
 * "begin@0" appear before any frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Seconds(float s) {
        Note("begin");
        co_await WaitForSeconds(s);
        Note("end");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    Routine Frames() {
        Note("f0");
        co_await NextFrame();
        Note("f1");
        co_await NextFrame();
        Note("f2");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        // Copies the flag at the moment of resuming. Reading lateRan after the frame would prove
        // nothing, as LateUpdate has set it by then in either order.
        endOfFrameAfterLate = lateRan;
        Note("eof");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        Note("fixed");
    }
    // The lambda copies the pointer, not the bool, so it sees later changes. The bool must outlive
    // the waiting routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Note("until");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await WaitForSeconds(0.1f);
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Inner();
        Note("outer-end");
    }
    // Counts before it waits, so the start itself adds one tick and each frame after it one more.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Fails() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine StopsItself() {
        co_await NextFrame();
        StopAllCoroutines();
        Note("after-stop");  // still runs: the stop takes effect when the routine next waits
        co_await NextFrame();
        Note("never");
    }

    int ticks = 0;
    bool lateRan = false;
    bool endOfFrameAfterLate = false;

protected:
    void LateUpdate() override { lateRan = true; }
};

}  // namespace

TEST(Routine, WaitForSecondsFollowsScaledTime) {
    TestWorld tw({.frameTime = 0.1f});
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Seconds(0.5f));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0"})) << "a routine runs to its first wait at once";
    // Four frames of 0.1 s make 0.4 s, still short of the 0.5 s wait. The fifth frame reaches it.
    tw.RunFrames(4);
    EXPECT_EQ(r->log.size(), 1u);
    tw.RunFrames(1);
    EXPECT_EQ(r->log.back(), "end@5");
}

TEST(Routine, RealtimeWaitIgnoresTimeScale) {
    TestWorld tw({.frameTime = 0.1f});
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    // Scaled time now stands still, so the 0.1 s wait started below never ends and no "end" shows
    // up in the log. The realtime wait of 0.3 s is over after three frames.
    Time::SetTimeScale(0.0f);
    r->StartCoroutine(r->Realtime(0.3f));
    r->StartCoroutine(r->Seconds(0.1f));
    tw.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "real@3"}));
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    // One frame passes first, so the routine starts at frame 1 and the log shows that numbers come
    // from the world's count, not from the start.
    tw.RunFrames(1);
    r->StartCoroutine(r->Frames());
    tw.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0@1", "f1@2", "f2@3"}));
}

TEST(Routine, EndOfFrameRunsAfterLateUpdate) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->EndOfFrame());
    tw.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"eof@1"}));
    EXPECT_TRUE(r->endOfFrameAfterLate);
}

TEST(Routine, FixedWaitResumesInThePhysicsStep) {
    TestWorld tw({.frameTime = 0.005f});
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Fixed());
    tw.RunFrames(3);
    EXPECT_TRUE(r->log.empty()) << "no physics step in the first 15 ms";
    // The fourth frame brings the time to 20 ms, when the first physics step falls due.
    tw.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"fixed@4"}));
}

TEST(Routine, WaitUntilChecksEachFrame) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    bool flag = false;
    r->StartCoroutine(r->Until(&flag));
    tw.RunFrames(3);
    EXPECT_TRUE(r->log.empty());
    // Set between frames, so the condition is noticed in the next frame, the fourth.
    flag = true;
    tw.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"until@4"}));
}

TEST(Routine, NestedRoutineIsAwaited) {
    // The inner wait of 0.1 s takes two frames of 0.05 s. The outer routine goes on only in the
    // frame after the inner one ended, so the third frame is needed.
    TestWorld tw({.frameTime = 0.05f});
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    tw.RunFrames(2);
    ASSERT_EQ(r->log.size(), 3u);
    EXPECT_EQ(r->log[2], "inner-end@2");
    tw.RunFrames(1);
    EXPECT_EQ(r->log.back(), "outer-end@3");
}

// Unlike an awaited nested routine, a routine waiting on a handle goes on in the same frame in
// which the other ends: both notes carry frame 2.
TEST(Routine, AwaitingAHandleWaitsForThatRoutine) {
    struct Waiter : Runner {
        Routine WaitFor(RoutineHandle other) {
            co_await other;
            Note("other-done");
        }
    };
    TestWorld tw({.frameTime = 0.1f});
    auto* r = GameObject::Create("r")->AddComponent<Waiter>();
    RoutineHandle seconds = r->StartCoroutine(r->Seconds(0.2f));
    r->StartCoroutine(r->WaitFor(seconds));
    tw.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "end@2", "other-done@2"}));
}

TEST(Routine, StopOneStopAllAndEndWithTheOwner) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle a = r->StartCoroutine(r->Forever());
    tw.RunFrames(2);
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(r->ticks, 3);
    r->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    tw.RunFrames(2);
    EXPECT_EQ(r->ticks, 3);

    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Forever());
    r->StopAllCoroutines();
    tw.RunFrames(1);
    // The two starts raised the count from 3 to 5. Had either routine survived the stop, this
    // frame would have added to it.
    EXPECT_EQ(r->ticks, 5);

    RoutineHandle c = r->StartCoroutine(r->Forever());
    Object::Destroy(r->gameObject());
    tw.RunFrames(1);
    EXPECT_FALSE(c.IsRunning());
    // Counts over the whole world, so it also shows that the stopped routines above were removed
    // and not merely left idle.
    EXPECT_EQ(tw.world().routineCount(), 0);
}

TEST(Routine, DeactivatingTheObjectEndsItsRoutines) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle h = r->StartCoroutine(r->Forever());
    r->gameObject()->SetActive(false);
    // No frame runs in between: deactivating ends the routines at once.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(r->StartCoroutine(r->Forever())) << "an inactive object cannot start routines";
    EXPECT_TRUE(tw.log().Contains("was not started", LogLevel::Warning));
}

TEST(Routine, RoutineThatStopsItselfEndsAtItsNextWait) {
    TestWorld tw;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    // The routine is stopped in frame 1 while it is running. It finishes that stretch, and the
    // wait that follows is its end, so "never" is not noted in the frames after.
    r->StartCoroutine(r->StopsItself());
    tw.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"after-stop@1"}));
}

TEST(Routine, ExceptionEndsTheRoutineAndIsLogged) {
    TestWorld tw;
    auto* r = GameObject::Create("broken")->AddComponent<Runner>();
    // The routine waits a frame before it throws, so the exception arises while the world steps
    // its routines and not inside this call.
    RoutineHandle h = r->StartCoroutine(r->Fails());
    tw.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(tw.log().Contains("on 'broken' failed in a routine: routine broke", LogLevel::Error));
}

TEST(Invoke, DelayedAndRepeatingCallsEndWithTheirOwner) {
    TestWorld tw({.frameTime = 0.1f});
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    int once = 0, repeated = 0;
    r->Invoke([&] { ++once; }, 0.25f);
    r->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f, "tick");
    // The call due at 0.25 s falls in the third frame, at 0.3 s.
    tw.RunFrames(3);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(r->IsInvoking("tick"));
    tw.RunFrames(4);
    EXPECT_EQ(repeated, 4);  // at 0.1, 0.3, 0.5, 0.7
    Object::Destroy(r->gameObject());
    // The next repeat would be due at 0.9 s, well inside these five frames, so an unchanged count
    // shows that it ended with its owner.
    tw.RunFrames(5);
    EXPECT_EQ(repeated, 4);
}
