// Control, lifetime and robustness of the tween scheduler.
#include "platform/tween/TweenScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"
#include "TweenFakes.h"

using namespace eng;
using testing_support::TestWorld;
using tween_test::FakeGroup;

namespace {

constexpr float kFrame = 0.1f;

// Counts matching records, where the log's Contains could not tell one warning from several.
int CountLogged(const CaptureSink& log, LogLevel level, const std::string& text) {
    int n = 0;
    for (const auto& r : log.Records())
        if (r.level == level && r.message.find(text) != std::string::npos) ++n;
    return n;
}

// Counts every callback of the tweens it is given.
struct Calls {
    // Watch raises the first three; actions is left to the tests, which raise it from their own
    // setters and delayed calls.
    int updates = 0, completes = 0, kills = 0, actions = 0;
    // The callbacks keep a pointer to this object, so it must outlive the tweens it watches. They
    // take the place of an update, complete or kill callback set earlier.
    TweenHandle& Watch(TweenHandle& h) {
        return h.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    }
    int total() const { return updates + completes + kills + actions; }
};

// One object with a component to act on, and a bystander whose tweens should go on undisturbed.
class TweenSchedulerTest : public testing::Test {
protected:
    Calls calls;  // outlives the world, whose teardown may still drop callbacks
    TestWorld tw{tween_test::Frames(kFrame)};
    GameObject* go = GameObject::Create("doomed");
    FakeGroup* group = go->AddComponent<FakeGroup>();
    Transform* other = GameObject::Create("bystander")->transform();
};

// ---- lifetime ----

TEST_F(TweenSchedulerTest, DestroyedObjectsTweensEndWithoutCallingIt) {
    // The five tweens are tied to the object in different ways: by the transform or component they
    // drive, by a link to the object, by a link to a component, and as a delayed call's owner.
    TweenHandle move = Tween::LocalMove(go->transform(), {5, 0, 0}, 1.0f);
    TweenHandle fade = Tween::Fade(group, 0.0f, 1.0f);
    TweenHandle linked = Tween::Value(0.0f, 1.0f, 1.0f, [this](float) { ++calls.actions; }).SetLink(go);
    // Getter and setter reach through the group pointer, so the link is what keeps them from
    // running once the group is gone.
    TweenHandle property =
        Tween::Value([this] { return group->alpha; }, [this](float a) { group->alpha = a; }, 0.5f, 1.0f).SetLink(group);
    TweenHandle delayed = Tween::DelayedCall(go, 0.5f, [this] { ++calls.actions; });
    for (TweenHandle* h : {&move, &fade, &linked, &property, &delayed}) calls.Watch(*h);
    TweenHandle survivor = Tween::LocalMove(other, {5, 0, 0}, 1.0f);

    tw.RunFrames(2);
    // Five tweens over two frames; the delayed call also reports updates while it waits.
    EXPECT_EQ(calls.updates, 10);
    Object::Destroy(go);
    tw.RunFrames(1);  // the tweens still move it in this frame; it is freed at the frame's end
    // The baseline is taken after the frame of the destruction, in which updates may still run.
    const int atDestroy = calls.total();
    EXPECT_EQ(Tween::ActiveCount(), 1);
    tw.RunFrames(20);
    EXPECT_EQ(calls.total(), atDestroy) << "nothing of a destroyed object's tweens runs";
    // Losing its object is neither a completion nor a cancel for a tween, so neither callback
    // runs.
    EXPECT_EQ(calls.completes + calls.kills, 0);
    for (TweenHandle* h : {&move, &fade, &linked, &property, &delayed}) EXPECT_FALSE(h->IsTweening());
    EXPECT_EQ(other->localPosition().x, 5.0f) << "other objects' tweens go on";
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSchedulerTest, ObjectDestroyedByItsOwnTweensCallbackStopsIt) {
    TweenHandle h = Tween::LocalMoveX(go->transform(), 10.0f, 1.0f);
    h.OnUpdate([this] {
        ++calls.updates;
        // DestroyImmediate takes the object away in the middle of the tween's own update, so the
        // scheduler has to notice it on return from the callback and not at the next frame.
        if (calls.updates == 2) Object::DestroyImmediate(go);
    });
    h.OnComplete([this] { ++calls.completes; });
    tw.RunFrames(20);
    // The second update is the one that destroys the object; a third would mean the tween had gone
    // on without its target.
    EXPECT_EQ(calls.updates, 2);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_FALSE(h.IsTweening());
}

TEST_F(TweenSchedulerTest, ComponentDestroyedAloneEndsOnlyItsTweens) {
    TweenHandle fade = Tween::Fade(group, 0.0f, 1.0f);
    calls.Watch(fade);
    TweenHandle move = Tween::LocalMoveX(go->transform(), 10.0f, 1.0f);
    tw.RunFrames(2);
    Object::Destroy(group);
    tw.RunFrames(1);
    const int atDestroy = calls.total();
    tw.RunFrames(1);
    EXPECT_FALSE(fade.IsTweening());
    EXPECT_EQ(calls.total(), atDestroy);
    EXPECT_EQ(calls.kills, 0);
    EXPECT_TRUE(move.IsTweening());
    // Four frames have passed, and the move did not lose one to the end of its neighbour on the
    // same object.
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-4f);
}

TEST_F(TweenSchedulerTest, DelayedCallBoundToAnObjectDiesWithIt) {
    int bound = 0, free = 0, onComponent = 0;
    Tween::DelayedCall(go, 0.5f, [&] { ++bound; });
    Tween::DelayedCall(group, 0.5f, [&] { ++onComponent; });
    Tween::DelayedCall(0.5f, [&] { ++free; });
    tw.RunFrames(2);
    EXPECT_TRUE(Tween::IsTweening(go));
    // The component goes with its object, so the call bound to the group must be dropped as well.
    Object::Destroy(go);
    tw.RunFrames(10);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(onComponent, 0);
    EXPECT_EQ(free, 1);
}

// Makes a delayed call from its per-frame hook, as game code does.
class Scheduling final : public Behaviour {
public:
    // Points at a local of the test, which has to stay alive until the call has run.
    int* ranAt = nullptr;
    bool armed = false;

protected:
    void Update() override {
        if (!armed) return;
        // Disarmed before the call is made, so later frames do not schedule another.
        armed = false;
        // Captures a copy of the pointer and not the component, so the call does not depend on
        // this object.
        Tween::DelayedCall(0.3f, [r = ranAt] { *r = static_cast<int>(Time::frameCount()); });
    }
};

TEST_F(TweenSchedulerTest, DelayedCallRunsInTheFrameThatReachesItsTime) {
    int fromTest = -1, fromUpdate = -1;
    auto* scheduling = go->AddComponent<Scheduling>();
    scheduling->ranAt = &fromUpdate;
    tw.RunFrames(3);
    // Made between frames at game time 0.3, it is due at 0.6, which is frame 6. The one from
    // Update is made at 0.4 and due at 0.7, so it has to run one frame later.
    Tween::DelayedCall(0.3f, [&] { fromTest = static_cast<int>(Time::frameCount()); });
    scheduling->armed = true;  // makes its call during frame 4, at game time 0.4
    tw.RunFrames(2);
    EXPECT_EQ(fromTest, -1);
    tw.RunFrames(1);
    EXPECT_EQ(fromTest, 6);
    EXPECT_EQ(fromUpdate, -1);
    tw.RunFrames(1);
    EXPECT_EQ(fromUpdate, 7);
}

// ---- control ----

TEST_F(TweenSchedulerTest, CancelByObjectEndsEveryTweenOfItsObjectAndComponents) {
    TweenHandle move = Tween::LocalMove(go->transform(), {5, 0, 0}, 1.0f);
    TweenHandle fade = Tween::Fade(group, 0.0f, 1.0f);
    TweenHandle linked = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(go);
    TweenHandle delayed = Tween::DelayedCall(go, 0.5f, [this] { ++calls.actions; });
    for (TweenHandle* h : {&move, &fade, &linked, &delayed}) calls.Watch(*h);
    TweenHandle survivor = Tween::LocalMove(other, {5, 0, 0}, 1.0f);
    tw.RunFrames(2);

    Tween::Cancel(go->transform());  // a component stands for its object
    // The move, the fade, the linked value and the delayed call each report one kill; the
    // bystander's tween is not watched.
    EXPECT_EQ(calls.kills, 4);
    EXPECT_FALSE(Tween::IsTweening(go));
    const int updates = calls.updates;
    tw.RunFrames(20);
    EXPECT_EQ(calls.updates, updates);
    EXPECT_EQ(calls.completes + calls.actions, 0);
    // Two frames of a one-second move to 5 give 1.0, and a cancel neither finishes the move nor
    // takes it back.
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-4f) << "left where it was";
    EXPECT_EQ(other->localPosition().x, 5.0f);
}

// What an object's tweens are is kept as they are bound and rebound, and acting on them goes in
// the order they were made: not the order of their slots (a slot freed early is taken again by a
// later tween) nor the order they were bound in. A tween bound twice to the object ends once.
enum class ObjectAction { Cancel, Complete, Destroy };
// Supplies the suffix of each test name, so it may hold only letters, digits and underscores.
const char* ActionName(ObjectAction action) {
    switch (action) {
        case ObjectAction::Cancel: return "Cancel";
        case ObjectAction::Complete: return "Complete";
        case ObjectAction::Destroy: return "Destroy";
    }
    return "?";
}
// TestWithParam would bring in a second testing::Test base beside the fixture's own;
// WithParamInterface adds only the parameter.
class TweensOfAnObject : public TweenSchedulerTest, public testing::WithParamInterface<ObjectAction> {};

TEST_P(TweensOfAnObject, EndInTheOrderTheyWereMadeAndOnlyThoseBoundToIt) {
    std::string ended;
    // Each tween adds its letter to the string when it is killed, so the string records which
    // tweens ended and in what order.
    auto named = [&](TweenHandle h, char name) {
        h.OnKill([&ended, name] { ended += name; });
        return h;
    };
    TweenHandle early = Tween::DelayedCall(0.05f, [] {});  // ends first and frees its slot
    TweenHandle a = named(Tween::LocalMove(go->transform(), {5, 0, 0}, 1.0f), 'A');
    TweenHandle b = named(Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(other), 'B');
    TweenHandle g = named(Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(go), 'G');
    TweenHandle d = named(Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(other), 'D');
    tw.RunFrames(2);
    ASSERT_FALSE(early.IsTweening());
    // Bound to the object twice, through the group it fades and through the link, yet its letter
    // may appear only once.
    TweenHandle e = named(Tween::Fade(group, 0.0f, 1.0f).SetLink(go), 'E');  // its target and its link
    TweenHandle f = named(Tween::DelayedCall(go, 5.0f, [] {}), 'F');
    g.SetLink(other);  // bound away from the object
    // B was made second but is bound to the object last, which sets the order of making apart from
    // the order of binding.
    b.SetLink(go);     // bound to it after the later ones
    ASSERT_TRUE(Tween::IsTweening(go));

    switch (GetParam()) {
        case ObjectAction::Cancel: Tween::Cancel(go); break;
        // Given the component and not the object, to show that completing also reaches the tweens
        // of the whole object.
        case ObjectAction::Complete: Tween::Complete(group); break;
        // Destroy takes effect at the end of a frame, so one has to run before the result can be
        // checked.
        case ObjectAction::Destroy: Object::Destroy(go); tw.RunFrames(1); break;
    }
    // Completing runs OnKill as cancelling does, so both give the same letters. Going by binding
    // would put B last, and going by slots could bring E forward into the place of the early call.
    // Destruction runs no OnKill and leaves the string empty.
    EXPECT_EQ(ended, GetParam() == ObjectAction::Destroy ? "" : "ABEF");
    if (GetParam() != ObjectAction::Destroy) EXPECT_FALSE(Tween::IsTweening(go));
    for (TweenHandle* h : {&a, &b, &e, &f}) EXPECT_FALSE(h->IsTweening()) << h->id();
    for (TweenHandle* h : {&d, &g}) EXPECT_TRUE(h->IsTweening()) << h->id();
    EXPECT_TRUE(Tween::IsTweening(other));
    // The two left are D, linked to the bystander from the beginning, and G, which was moved
    // there.
    EXPECT_EQ(Tween::ActiveCount(), 2);
    Tween::Cancel(other);
    EXPECT_FALSE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TweenScheduler, TweensOfAnObject,
                         testing::Values(ObjectAction::Cancel, ObjectAction::Complete, ObjectAction::Destroy),
                         [](const auto& info) { return std::string(ActionName(info.param)); });

// An ended tween's slot is taken again by a later tween only as it was first made: not paused
// by a pause of every tween that came while the ended one still waited to be let go, whether a
// few ended (let go with the frame) or most of them (let go at once).
TEST_F(TweenSchedulerTest, ATweenInTheSlotOfAnEndedOneStartsAfresh) {
    // One of eight is the case of a few ended tweens, six of eight that of most of them.
    for (int cancelled : {1, 6}) {
        SCOPED_TRACE(cancelled);
        std::vector<TweenHandle> held;
        for (int i = 0; i < 8; ++i) held.push_back(Tween::Value(0.0f, 1.0f, 10.0f, [](float) {}));
        // No frame runs between these cancels and the pause of everything, so the pause meets
        // slots whose tweens have only just ended.
        for (int i = 0; i < cancelled; ++i) held[static_cast<size_t>(i)].Cancel();
        Tween::PauseAll();
        tw.RunFrames(1);
        float reached = 0.0f;
        std::vector<TweenHandle> fresh;
        for (int i = 0; i < cancelled; ++i)
            fresh.push_back(Tween::Value(0.0f, 1.0f, 1.0f, [&reached](float v) { reached = std::max(reached, v); }));
        // Enough for a one-second tween to finish; one that had inherited the pause would leave
        // the value at 0.
        tw.RunFrames(12);
        EXPECT_EQ(reached, 1.0f);
        for (const TweenHandle& h : fresh) EXPECT_FALSE(h.IsTweening());
        for (size_t i = static_cast<size_t>(cancelled); i < held.size(); ++i) EXPECT_TRUE(held[i].IsPaused());
        EXPECT_EQ(Tween::ActiveCount(), 8 - cancelled);
        // Clears the paused tweens and lets a frame pass, so the second round starts from an empty
        // scheduler.
        Tween::CancelAll();
        tw.RunFrames(1);
    }
}

TEST_F(TweenSchedulerTest, ACancelledDelayedCallNeverRuns) {
    // the delayed-save pattern: each request replaces the pending one
    int saves = 0;
    // Zero is no tween's id, so the first request can cancel it without effect.
    int pending = 0;
    auto request = [&] {
        Tween::Cancel(pending);
        pending = Tween::DelayedCall(1.0f, [&] { ++saves; }).id();
    };
    request();
    tw.RunFrames(5);
    request();
    // The first call was due at 1.0 s and the second, asked for at 0.5 s, is due at 1.5 s. These
    // frames end at 1.4 s, past the first and just short of the second.
    tw.RunFrames(9);
    EXPECT_EQ(saves, 0);
    tw.RunFrames(1);
    EXPECT_EQ(saves, 1);
    Tween::Cancel(pending);  // an id that has run: nothing happens
    Tween::Cancel(0);
    Tween::Cancel(999999999);
    tw.RunFrames(20);
    EXPECT_EQ(saves, 1);
}

TEST_F(TweenSchedulerTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    Transform* t = go->transform();
    int steps = 0;
    // OnStepComplete is set apart because the watcher counts other events; normally it would run
    // once for each of the three loops.
    TweenHandle move = Tween::LocalMoveX(t, 10.0f, 1.0f).SetLoops(3).OnStepComplete([&] { ++steps; });
    calls.Watch(move);
    tw.RunFrames(2);
    move.Complete();
    EXPECT_EQ(t->localPosition().x, 10.0f);
    EXPECT_EQ(calls.completes, 1);
    // OnKill also runs when a tween completes, not just when it is cancelled.
    EXPECT_EQ(calls.kills, 1);
    EXPECT_EQ(steps, 1) << "the skipped loops end once";
    EXPECT_FALSE(move.IsTweening());
    // Longer than the three seconds the loops would have taken, so a second completion would have
    // had time to happen.
    tw.RunFrames(40);
    EXPECT_EQ(calls.completes, 1);
}

TEST_F(TweenSchedulerTest, CompleteBeforeTheStartRunsTheWholeTween) {
    int started = 0, action = 0;
    Tween::LocalMoveX(go->transform(), 10.0f, 1.0f).SetDelay(5.0f).OnStart([&] { ++started; });
    Tween::DelayedCall(go, 3.0f, [&] { ++action; });
    // No frame has run and both delays are still open, so the start callback, the move and the
    // delayed action all have to happen inside this call.
    Tween::Complete(go);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(go->transform()->localPosition().x, 10.0f);
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenSchedulerTest, CompleteAllEndsEndlessLoopsWithTheirCurrentLoop) {
    Transform* t = go->transform();
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetLoops(-1, LoopType::PingPong).OnComplete([this] { ++calls.completes; });
    Tween::LocalMoveY(t, 4.0f, 1.0f).SetLoops(-1).OnComplete([this] { ++calls.completes; });
    Tween::DelayedCall(2.0f, [this] { ++calls.actions; });
    // At 1.3 s both loops are past their first second: x is on its way back, at 7, and y is in its
    // second run, at 1.2. The delayed call still has 0.7 s to wait.
    tw.RunFrames(13);
    Tween::CompleteAll();
    EXPECT_EQ(t->localPosition().x, 0.0f) << "a ping-pong loop ends where it began";
    EXPECT_EQ(t->localPosition().y, 4.0f);
    EXPECT_EQ(calls.completes, 2);
    EXPECT_EQ(calls.actions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSchedulerTest, PauseAllAndResumeAll) {
    Transform* t = go->transform();
    bool ran = false;
    TweenHandle move = Tween::LocalMoveX(t, 10.0f, 1.0f);
    TweenHandle own = Tween::LocalMoveZ(t, 10.0f, 1.0f);
    Tween::DelayedCall(0.5f, [&] { ran = true; });
    tw.RunFrames(2);
    own.Pause();
    Tween::PauseAll();
    EXPECT_TRUE(move.IsPaused());
    // made after the pause: an interface that pauses the game animates itself
    Tween::LocalMoveY(t, 10.0f, 1.0f);
    tw.RunFrames(10);
    // x and z stand where two frames had brought them, while y, made after the pause, had the full
    // second to reach 10.
    EXPECT_EQ(t->localPosition(), Vector3(2, 10, 2));
    EXPECT_FALSE(ran) << "delayed calls wait while tweens are paused";

    Tween::ResumeAll();
    EXPECT_FALSE(own.IsPaused()) << "resume-all resumes every tween, whoever paused it";
    // With the two frames before the pause this makes 0.5 s of play, exactly the time of the
    // delayed call.
    tw.RunFrames(3);
    EXPECT_TRUE(ran);
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().z, 5.0f, 1e-4f);
    own.Pause();
    tw.RunFrames(2);
    own.Play();
    tw.RunFrames(1);
    // The two paused frames added nothing: z goes on from 5 by a single frame.
    EXPECT_NEAR(t->localPosition().z, 6.0f, 1e-4f);
}

TEST_F(TweenSchedulerTest, QueriesByIdAndByObject) {
    TweenHandle h = Tween::DelayedCall(group, 0.2f, [] {});
    EXPECT_NE(h.id(), 0);
    // Asked by id, by object or by another component of that object, the answer is the same,
    // although the call was bound to the group.
    EXPECT_TRUE(Tween::IsTweening(h.id()));
    EXPECT_TRUE(Tween::IsTweening(go));
    EXPECT_TRUE(Tween::IsTweening(go->transform()));
    EXPECT_FALSE(Tween::IsTweening(other));
    EXPECT_FALSE(Tween::IsTweening(999999999));
    EXPECT_EQ(Tween::ActiveCount(), 1);
    tw.RunFrames(2);
    EXPECT_FALSE(Tween::IsTweening(h.id()));
    EXPECT_FALSE(Tween::IsTweening(go));
    // a new tween reuses the slot, never the id
    TweenHandle next = Tween::DelayedCall(0.2f, [] {});
    // If ids were reused along with slots, the old handle would start to speak for the new tween.
    EXPECT_NE(next.id(), h.id());
    EXPECT_FALSE(h.IsTweening());
}

// ---- the pool ----

TEST_F(TweenSchedulerTest, AFullPoolGrowsWithOneWarning) {
    // Starts with three slots, so the fourth of the five calls below already needs the pool to
    // grow.
    Tween::Init(3);
    int ran = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Tween::DelayedCall(0.1f, [&] { ++ran; }).valid());
    EXPECT_EQ(CountLogged(tw.log(), LogLevel::Warning, "slots are all in use"), 1);
    EXPECT_FALSE(Tween::HasFreeSlot()) << "callers that skip cosmetic work still see a full pool";
    EXPECT_EQ(Tween::ActiveCount(), 5);
    tw.RunFrames(1);
    EXPECT_EQ(ran, 5) << "no call was lost";
    EXPECT_TRUE(Tween::HasFreeSlot());
    // Again more than the three slots asked for, but the warning count below must stay at one.
    for (int i = 0; i < 5; ++i) Tween::DelayedCall(0.1f, [&] { ++ran; });
    tw.RunFrames(1);
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(CountLogged(tw.log(), LogLevel::Warning, "slots are all in use"), 1);
}

TEST_F(TweenSchedulerTest, ARunawayFarBeyondThePoolIsRefused) {
    Tween::Init(2);
    // The pool may grow to this multiple of its first size: the loop fills it to the last slot,
    // and the next tween is the first to be refused.
    const int limit = 2 * TweenScheduler::kGrowthLimit;
    int ran = 0;
    for (int i = 0; i < limit; ++i) Tween::DelayedCall(0.1f, [&] { ++ran; });
    bool refusedRan = false;
    TweenHandle refused = Tween::DelayedCall(0.1f, [&] { refusedRan = true; });
    // Setting a callback on a refused handle must do nothing, which the flag checks together with
    // the action itself.
    refused.OnComplete([&] { refusedRan = true; });
    EXPECT_FALSE(refused.valid());
    EXPECT_TRUE(tw.log().Contains("A tween was refused", LogLevel::Error));
    tw.RunFrames(2);
    EXPECT_EQ(ran, limit);
    EXPECT_FALSE(refusedRan);
}

// ---- callbacks ----

TEST_F(TweenSchedulerTest, AThrowingCallbackIsLoggedAndStopsOnlyItsTween) {
    Transform* t = go->transform();
    float setterValue = 0.0f;
    bool setterCompleted = false, callbackCompleted = false, actionAfter = false;
    int updates = 0;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) {
        // Values rise by 0.1 a frame, so the third one, 0.3, throws and 0.2 is the last to be
        // stored.
        if (v > 0.25f) throw std::runtime_error("broken setter");
        setterValue = v;
    }).OnComplete([&] { setterCompleted = true; });
    TweenHandle failing = Tween::LocalMoveX(t, 10.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) throw std::runtime_error("broken callback");
    });
    failing.OnComplete([&] { callbackCompleted = true; });
    // An int is not a std::exception and has no message to log, hence the text about an unknown
    // exception. The completion callback must not follow a failed action.
    Tween::DelayedCall(0.1f, [] { throw 42; }).OnComplete([&] { actionAfter = true; });
    TweenHandle healthy = Tween::LocalMoveY(t, 10.0f, 1.0f);

    tw.RunFrames(12);
    EXPECT_NEAR(setterValue, 0.2f, 1e-4f);
    EXPECT_FALSE(setterCompleted);
    EXPECT_EQ(updates, 2);
    // The value is written before OnUpdate runs, so the second step has taken effect although its
    // callback throws.
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    EXPECT_FALSE(callbackCompleted);
    EXPECT_FALSE(actionAfter);
    EXPECT_EQ(t->localPosition().y, 10.0f) << "the other tweens go on";
    EXPECT_TRUE(tw.log().Contains("broken setter", LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("broken callback", LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("delayed call failed: unknown exception", LogLevel::Error));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSchedulerTest, ATweenMayEndItselfFromItsOwnCallbacks) {
    Transform* t = go->transform();
    int updates = 0, kills = 0, completes = 0;
    TweenHandle cancelled = Tween::LocalMoveX(t, 10.0f, 1.0f);
    cancelled.OnUpdate([&] {
        // Cancels on the third update, after that frame's value has been written; x therefore
        // rests at 3.
        if (++updates == 3) cancelled.Cancel();
    });
    cancelled.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    TweenHandle completed = Tween::LocalMoveY(t, 10.0f, 1.0f);
    // Completes on its first update, which finishes the move and runs OnComplete once. That is the
    // single completion counted below, as the cancelled tween adds none.
    completed.OnUpdate([&] { completed.Complete(); }).OnComplete([&] { ++completes; });
    // replacing its own callback while it runs
    int first = 0, second = 0;
    TweenHandle swapping = Tween::LocalMoveZ(t, 10.0f, 1.0f);
    swapping.OnUpdate([&] {
        ++first;
        // Replaces the very function that is running, so the scheduler must keep the old one alive
        // until it returns.
        swapping.OnUpdate([&] { ++second; });
    });

    tw.RunFrames(12);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(t->localPosition().y, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(first, 1);
    // The first callback saw frame 1, and its replacement sees frames 2 to 10, the last of them
    // ending the tween.
    EXPECT_EQ(second, 9);
}

TEST_F(TweenSchedulerTest, TweensMadeInCallbacksRunFromTheNextFrame) {
    Tween::Init(4);
    Transform* t = go->transform();
    int chained = 0;
    // A std::function, because a lambda cannot refer to itself by name. It is captured by
    // reference and so has to outlive the chain.
    std::function<void()> again = [&] {
        if (++chained < 3) Tween::DelayedCall(0.2f, again);
    };
    Tween::DelayedCall(0.2f, again);
    // Ends in frame 5 and makes its successors from the callback, while the scheduler is still
    // busy with that frame's tweens.
    Tween::LocalMoveX(t, 10.0f, 0.5f).OnComplete([&] {
        Tween::LocalMoveY(t, 10.0f, 0.5f);
        // enough to grow the pool while the scheduler walks it
        for (int i = 0; i < 40; ++i) Tween::Value(0.0f, 1.0f, 0.3f, [](float) {});
    });
    tw.RunFrames(5);
    // Checked at the end of the frame that made the y move; it has not advanced yet.
    EXPECT_EQ(t->localPosition().y, 0.0f);
    tw.RunFrames(2);
    // Two frames of a half-second move to 10 give 4, so it counts from the frame after its making.
    EXPECT_NEAR(t->localPosition().y, 4.0f, 1e-4f);
    tw.RunFrames(10);
    // The links of the chain ran at about 0.2, 0.4 and 0.6 s, and the third made no further call.
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(t->localPosition().y, 10.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(TweenScheduler, AHandleKeptPastItsWorldDoesNothing) {
    // Declared outside the inner block, so the handle remains when the world is torn down at the
    // block's end.
    TweenHandle kept;
    {
        TestWorld tw(tween_test::Frames(kFrame));
        kept = Tween::LocalMoveX(GameObject::Create("x")->transform(), 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsTweening());
    }
    // Each setter has to hand back a usable handle even though the tween is gone, or the chain
    // would break off.
    kept.SetEase(Ease::OutQuad).SetDelay(1.0f).OnComplete([] {});
    kept.Complete();
    kept.Cancel();
    EXPECT_FALSE(kept.IsTweening());
    // valid() tells only that the handle was once given a tween, unlike that of a refused one;
    // IsTweening tells whether it still runs.
    EXPECT_TRUE(kept.valid());
}

}  // namespace
