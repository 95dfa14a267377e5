/*
 * Runs eng::Animator through simulated frames and checks the states, times, events and callbacks
 * that come out. A typical test fills a controller in code, attaches it to a fresh object through
 * Rig, steps the world and reads the result back from the animator, a journal of state callbacks,
 * an event receiver or the log. Play and CrossFade only leave a request that the next step carries
 * out, so a frame or an Evaluate has to come between such a call and the check of its effect.
 * Frames last 1/16 s unless a test picks another length, which lets most expected times be written
 * as exact fractions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestKit.h"

using namespace eng;
using namespace anim_test;
using testing_support::TestWorld;

namespace {

// One animated unit in a fresh world stepping 1/16 s frames.
struct Rig {
    Journal journal;  // before the world: its teardown may still write
    // Members are built in the order they are declared, so the world already exists when the
    // object below is created in it, and it is destroyed after the controller pointer is released.
    TestWorld tw{Frames(kFrame)};
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
    GameObject* go = GameObject::Create("Unit");
    Animator* animator = nullptr;

    // Adds the base layer on first use and returns layer 0 from then on, so a test may call it
    // repeatedly. A test that adds other layers calls this first, since the layer added first gets
    // index 0.
    AnimatorControllerLayer& Base() {
        return controller->layers().empty() ? controller->AddLayer("Base Layer") : *controller->GetLayer(0);
    }
    // Called once the test has filled the controller. Until then animator is null, and Current,
    // Next and Time all go through it.
    Animator* Attach() {
        animator = go->AddComponent<Animator>(controller);
        return animator;
    }
    // The short name of layer's current state, from the controller's own state list.
    std::string Current(int layer = 0) const { return NameOf(animator->GetCurrentAnimatorStateInfo(layer), layer); }
    // Gives an empty string when no transition is running, because the info then matches none of
    // the layer's states.
    std::string Next(int layer = 0) const { return NameOf(animator->GetNextAnimatorStateInfo(layer), layer); }
    // The info is asked about one name after another rather than for its name, so a state missing
    // from the layer's list comes back as an empty string.
    std::string NameOf(const AnimatorStateInfo& info, int layer) const {
        for (const auto& s : controller->layers()[layer].states)
            if (info.IsName(s.name)) return s.name;
        return "";
    }
    // Counted in passes of the clip, not in seconds: 0.25 is a quarter of the way through, and the
    // value runs on past 1 for a one-shot.
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
};

std::shared_ptr<AnimationClipData> Clip(const std::string& name, float length, bool loop) {
    return AnimationClipData::Make(name, length, loop);
}

}  // namespace

TEST(Animator, StartsInTheDefaultStateAndAnswersByNameFullPathAndTag) {
    Rig rig;
    rig.controller->AddLayer("Base Layer");
    rig.Base().AddState("Spawn", Clip("spawn", 1, false));
    rig.Base().AddState("Idle", Clip("idle", 2, true)).tag = "Calm";
    // Without this the animator would start in Spawn, the state added first. The checks below read
    // the state before any frame has run.
    rig.Base().defaultState = "Idle";
    Animator* a = rig.Attach();

    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Spawn"));
    EXPECT_TRUE(info.IsTag("Calm"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    rig.tw.RunFrames(8);
    EXPECT_FLOAT_EQ(rig.Time(), 0.25f);  // half a second into a two-second clip
    auto clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name, "idle");
    EXPECT_FLOAT_EQ(clips[0].clip->length, 2.0f);
    // Lists the clips of the whole controller in the order their states were added, whether or not
    // they are playing.
    auto all = rig.controller->animationClips();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "spawn");
}

TEST(Animator, TriggerIsConsumedOnceByTheTransitionItFires) {
    Rig rig;
    rig.controller->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("Attack", Clip("attack", 0.25f, false));
    rig.Base().states[0].AddTransition("Attack").If("Attack");
    // The attack clip lasts 0.25 s, four frames, so the twelve frames run further down are enough
    // to play it and return to Idle, with time left for a second shot to show if one were still
    // pending.
    rig.Base().states[1].AddTransition("Idle").ExitTime(1.0f);
    Record(rig.Base().states[1], &rig.journal);
    Animator* a = rig.Attach();
    rig.tw.RunFrames(1);

    a->SetTrigger("Attack");
    a->SetTrigger("Attack");  // set twice, still one shot
    // A pending trigger reads as true, and the transition that uses it sets it back to false.
    EXPECT_TRUE(a->GetBool("Attack"));
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(), "Attack");
    EXPECT_FALSE(a->GetBool("Attack"));

    rig.tw.RunFrames(12);
    EXPECT_EQ(rig.Current(), "Idle");
    int enters = 0;
    // Counting the entries catches a second attack that started and ended between two checks; the
    // current state alone would not show it.
    for (const auto& line : rig.journal) enters += line == "enter Attack";
    EXPECT_EQ(enters, 1);

    a->SetTrigger("Attack");
    // Takes the trigger back before any step has seen it, so no transition fires.
    a->ResetTrigger("Attack");
    rig.tw.RunFrames(2);
    EXPECT_EQ(rig.Current(), "Idle");
}

struct ExitTimeCase {
    const char* name;
    bool loop;
    float exitTime;
    bool gated;         // a bool "Go" must hold too; it is set after the first pass
    int expectedFrame;  // the frame (1/16 s, one-second clip) that leaves the state
};

inline void PrintTo(const ExitTimeCase& c, std::ostream* os) { *os << c.name; }

class AnimatorExitTime : public ::testing::TestWithParam<ExitTimeCase> {};

TEST_P(AnimatorExitTime, TransitionFiresAsTheStatePassesItsExitTime) {
    const ExitTimeCase& c = GetParam();
    Rig rig;
    rig.controller->AddParameter("Go", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("A", Clip("a", 1, c.loop));
    rig.Base().AddState("B", Clip("b", 1, true));
    // The reference is kept so that the gated cases can add a condition to this same transition;
    // exit time and condition must then hold together.
    auto& t = rig.Base().states[0].AddTransition("B").ExitTime(c.exitTime);
    if (c.gated) t.If("Go");
    Animator* a = rig.Attach();

    int left = 0;
    // Stops at the first frame that finds B. The limit of 64 frames is four passes of the clip,
    // and left stays 0 if the state is never left.
    for (int frame = 1; frame <= 64 && !left; ++frame) {
        // Sixteen frames, one whole pass, are over by now. A gated exit at 0.5 was missed at frame
        // 8 and comes round again at 1.5, which is frame 24.
        if (frame == 17) a->SetBool("Go", true);
        rig.tw.RunFrames(1);
        if (rig.Current() == "B") left = frame;
    }
    EXPECT_EQ(left, c.expectedFrame);
}

// The expected frame is the exit time multiplied by 16, as the clip lasts one second: 0.5 gives 8,
// 1.0 gives 16 and 1.75 gives 28. An exit time above 1 therefore counts whole passes and is not
// wrapped into the first one.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorExitTime,
                         ::testing::Values(ExitTimeCase{"HalfOfALoop", true, 0.5f, false, 8},
                                           ExitTimeCase{"EndOfAOneShot", false, 1.0f, false, 16},
                                           ExitTimeCase{"SecondPassOfALoop", true, 1.75f, false, 28},
                                           // missed on the first pass, taken on the next one
                                           ExitTimeCase{"GatedLoopWaitsAPass", true, 0.5f, true, 24},
                                           // a one-shot that runs on past its end tests its exit
                                           // time once, like a loop would, each whole pass
                                           ExitTimeCase{"GatedOneShotWaitsAPass", false, 0.5f, true, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, StateBlendedInForLongerThanItsClipStillLeavesByItsExitTime) {
    Rig rig;
    rig.controller->AddParameter("Reset", AnimatorControllerParameterType::Trigger);
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("Reset", Clip("reset", 0.05f, false));
    rig.Base().AddState("Walk", Clip("walk", 1, true));
    rig.Base().states[0].AddTransition("Reset").If("Reset").FixedDuration(0.25f);
    // An exit time of 1.0 falls at 0.05 s, within the first 0.0625 s frame of the blend, when Idle
    // is still the current state. If it were tested only at the moment of passing, Reset would
    // have no way out afterwards.
    rig.Base().states[1].AddTransition("Walk").ExitTime(1.0f);
    Animator* a = rig.Attach();
    rig.tw.RunFrames(1);

    a->SetTrigger("Reset");
    // the quarter-second blend is five times the clip: the exit time passes inside it
    rig.tw.RunFrames(6);
    EXPECT_EQ(rig.Current(), "Walk");
}

TEST(Animator, CrossFadeBlendsForItsDurationWithBothStatesReported) {
    Rig rig;
    rig.Base().AddState("A", Clip("a", 1, true));
    rig.Base().AddState("B", Clip("b", 2, true));
    Animator* a = rig.Attach();
    rig.tw.RunFrames(1);

    a->CrossFade("B", 0.5f);  // half a pass of A: 0.5 s
    EXPECT_FALSE(a->IsInTransition(0));  // takes effect at the next step
    rig.tw.RunFrames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(rig.Current(), "A");
    EXPECT_EQ(rig.Next(), "B");
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);

    rig.tw.RunFrames(6);  // 7/16 s into the blend
    EXPECT_TRUE(a->IsInTransition(0));
    // Seven frames of the eight-frame blend are done. B has played the same 7/16 s, but its clip
    // is two seconds long, so its own time is 7/32.
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 7.0f / 32.0f);
    auto clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    // The current clip is still A's, and it fades out as B fades in: 1 - 7/8 leaves 1/8.
    EXPECT_FLOAT_EQ(clips[0].weight, 1.0f / 8.0f);

    rig.tw.RunFrames(1);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(rig.Current(), "B");
    EXPECT_FLOAT_EQ(rig.Time(), 0.25f);  // B ran through the whole blend
    EXPECT_EQ(rig.Next(), "");

    // The blend takes four frames, so three leave it running and the fourth ends it. A starts at
    // 0.5 and plays along for 0.25 s, which puts it at 0.75.
    a->CrossFadeInFixedTime("A", 0.25f, 0, 0.5f);  // a quarter second, into A's second half
    rig.tw.RunFrames(3);
    EXPECT_TRUE(a->IsInTransition(0));
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(), "A");
    EXPECT_FLOAT_EQ(rig.Time(), 0.75f);
}

TEST(Animator, StateBehavioursEnterUpdateAndExitInTheEngineOrderAcrossATransition) {
    Rig rig;
    rig.controller->AddParameter("Go", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("A", Clip("a", 1, true));
    rig.Base().AddState("B", Clip("b", 1, true));
    // A blend of two frames makes the four frames below show one stage each: its start, its
    // middle, its end and the first frame after it.
    rig.Base().states[0].AddTransition("B").If("Go").FixedDuration(2 * kFrame);
    Record(rig.Base().states[0], &rig.journal);
    Record(rig.Base().states[1], &rig.journal);
    Animator* a = rig.Attach();
    EXPECT_TRUE(rig.journal.empty());  // nothing runs before the first step

    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.journal, (Journal{"enter A", "update A"}));

    rig.journal.clear();
    a->SetBool("Go", true);
    rig.tw.RunFrames(4);
    EXPECT_EQ(rig.journal, (Journal{"update A", "enter B",                // the transition begins
                                    "update A", "update B",               // both play during it
                                    "update A", "update B", "exit A",     // it ends
                                    "update B"}));

    // a jump enters the new state before the old one leaves, as a transition does
    rig.journal.clear();
    // Cleared before the jump, because A's transition to B would otherwise find its condition met
    // again as soon as A is back.
    a->SetBool("Go", false);
    a->Play("A");
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.journal, (Journal{"enter A", "exit B", "update A"}));

    // replaying the state itself leaves it first, so its behaviours end up entered
    rig.journal.clear();
    // The explicit time makes this a restart. Without it, Play on a state that is already playing
    // just lets it go on, and there would be no exit or enter to record.
    a->Play("A", 0, 0.0f);
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.journal, (Journal{"exit A", "enter A", "update A"}));
}

namespace {
class ThrowingBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("bad enter"); }
};
}  // namespace

TEST(Animator, ExceptionInAStateBehaviourIsLoggedAndTheAnimatorGoesOn) {
    Rig rig;
    // The throwing behaviour is added before the recording one, so an entry in the journal shows
    // that the exception did not stop the behaviours after it.
    rig.Base().AddState("A", Clip("a", 1, true)).AddBehaviour<ThrowingBehaviour>();
    Record(rig.Base().states[0], &rig.journal);
    rig.Attach();
    rig.tw.RunFrames(4);

    EXPECT_TRUE(rig.tw.log().Contains("ThrowingBehaviour in state 'A'", LogLevel::Error));
    EXPECT_TRUE(rig.tw.log().Contains("OnStateEnter: bad enter", LogLevel::Error));
    ASSERT_FALSE(rig.journal.empty());
    EXPECT_EQ(rig.journal.front(), "enter A");  // the next behaviour of the state still ran
    // Four frames of a one-second clip: the state's time advanced in the frame of the exception as
    // well.
    EXPECT_FLOAT_EQ(rig.Time(), 0.25f);
}

struct EventCase {
    const char* name;
    float frameTime;  // of the world; 0: one Evaluate of `seconds`
    float seconds;
    int steps;  // the event at 0.125 s of the 0.25 s loop
    int loops;  // the event at its start
};

inline void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEvents, EventAtHalfALoopFiresOncePerPass) {
    const EventCase& c = GetParam();
    // The case without a frame time still gets a world with ordinary frames, but never runs one;
    // it moves the animator by a single Evaluate.
    TestWorld tw(Frames(c.frameTime > 0 ? c.frameTime : kFrame));
    auto clip = Clip("run", 0.25f, true);
    // Step carries the number 7 and Loop carries no argument, which is why the check at the end
    // reads an int from the Step calls only.
    clip->AddEvent(0.125f, "Step", 7).AddEvent(0.0f, "Loop");
    auto controller = std::make_shared<AnimatorController>("Runner");
    controller->AddLayer("Base Layer").AddState("Run", clip);
    GameObject* go = GameObject::Create("Runner");
    auto* receiver = go->AddComponent<EventReceiver>();
    receiver->Listen("Step");
    receiver->Listen("Loop");
    Animator* a = go->AddComponent<Animator>(controller);

    if (c.frameTime > 0) {
        tw.RunSeconds(c.seconds);
    } else {
        // 2.2 s of a 0.25 s loop is 8.8 passes in one step. The starts of passes 0 to 8 give nine
        // Loop events, and the middles from 0.5 to 8.5 give nine Step events.
        a->Evaluate(c.seconds);
    }
    EXPECT_EQ(receiver->Count("Step"), c.steps);
    EXPECT_EQ(receiver->Count("Loop"), c.loops);  // the start of every pass, the first included
    for (const auto& call : receiver->calls) {
        if (call.first == "Step") {
            EXPECT_EQ(std::get<int>(call.second), 7);
        }
    }
}

// In small frames 3.1 s comes to 12.4 passes: twelve middles, and thirteen starts with the first.
// Frames of 0.3 s overshoot to 3.3 s, or 13.2 passes, which gives thirteen and fourteen. A frame
// longer than the clip can cross the same event twice and has to report both.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorEvents,
                         // 3.1 s: 12 passes and 0.1 s; 11 frames of 0.3 s: 13 passes and 0.05 s;
                         // 2.2 s: 8 passes and 0.2 s
                         ::testing::Values(EventCase{"SmallFrames", 1.0f / 60.0f, 3.1f, 12, 13},
                                           EventCase{"FramesLongerThanTheClip", 0.3f, 3.1f, 13, 14},
                                           EventCase{"OneLongStep", 0.0f, 2.2f, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, EventOfAOneShotFiresOnceAndAMissingReceiverIsSkippedSilently) {
    Rig rig;
    auto clip = Clip("die", 0.5f, false);
    // The second event sits exactly at the clip's end and has no listener, so the warning count
    // below covers it too. Three seconds are six clip lengths; a loop would drop the item six
    // times.
    clip->AddEvent(0.25f, "DropItem", std::string("coin")).AddEvent(0.5f, "NobodyListens", 1.5f);
    rig.Base().AddState("Die", clip);
    auto* receiver = rig.go->AddComponent<EventReceiver>();
    receiver->Listen("DropItem");
    rig.Attach();
    rig.tw.RunSeconds(3.0f);

    EXPECT_GT(rig.Time(), 1.0f);  // a one-shot's normalised time runs on past 1
    ASSERT_EQ(receiver->Count("DropItem"), 1);
    EXPECT_EQ(std::get<std::string>(receiver->calls[0].second), "coin");
    EXPECT_EQ(rig.tw.log().Count(LogLevel::Warning), 0);
}

namespace {
// Adds up the motion it is offered and answers through takes whether it has dealt with it. The
// animator moves the transform itself when the answer is false.
class BodyStandIn final : public Behaviour, public RootMotionReceiver {
public:
    bool takes = true;
    Vector3 moved;
    bool ApplyRootMotion(Animator&, Vector3 delta, Quaternion) override {
        moved += delta;
        return takes;
    }
};
}  // namespace

TEST(Animator, RootMotionMovesTheObjectByVelocityTimesTimeInItsOwnFrame) {
    Rig rig;
    auto run = Clip("run", 1, true);
    run->rootVelocity = {0, 0, 2};
    run->rootAngularVelocity = 0;
    auto turn = Clip("turn", 1, true);
    turn->rootAngularVelocity = 45;
    rig.Base().AddState("Run", run);
    rig.Base().AddState("Turn", turn);
    rig.go->transform()->SetPosition({1, 0, 1});
    // A turn of 90 degrees about y points the object's forward along world +x. Motion applied in
    // world axes instead would change z and fail the checks below.
    rig.go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Animator* a = rig.Attach();
    a->set_speed(1.5f);

    rig.tw.RunFrames(16);  // off: the object stays, the delta is still reported
    EXPECT_EQ(rig.go->transform()->position(), Vector3(1, 0, 1));
    EXPECT_NEAR(a->velocity().magnitude(), 3.0f, 1e-4f);

    a->set_applyRootMotion(true);
    rig.tw.RunFrames(16);  // 1 s at speed 1.5: 3 m along the object's forward, world +x
    Vector3 p = rig.go->transform()->position();
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.z, 1.0f, 1e-3f);

    a->Play("Turn");
    rig.tw.RunFrames(16);  // 1.5 s of clip at 45 degrees a second
    // DeltaAngle compares the angles modulo 360, so it does not matter in which range eulerAngles
    // reports them.
    EXPECT_NEAR(Mathf::DeltaAngle(rig.go->transform()->eulerAngles().y, 90.0f + 67.5f), 0.0f, 0.05f);

    // a body that takes the motion moves itself; one that declines leaves it to the transform
    a->Play("Run");
    // Added long after the animator, and still offered the motion from the next frame on.
    auto* body = rig.go->AddComponent<BodyStandIn>();
    rig.tw.RunFrames(2);
    Vector3 before = rig.go->transform()->position();
    rig.tw.RunFrames(8);
    EXPECT_EQ(rig.go->transform()->position(), before);
    // The body was offered ten frames of motion at 3 m/s: two before the position was noted, 0.375
    // m, and eight after it, 1.5 m.
    EXPECT_NEAR(body->moved.magnitude(), 2 * 3.0f * kFrame + 1.5f, 1e-3f);
    body->takes = false;
    rig.tw.RunFrames(8);
    EXPECT_NEAR((rig.go->transform()->position() - before).magnitude(), 1.5f, 1e-3f);
}

TEST(Animator, RootMotionOfAOneShotStopsAtItsEnd) {
    Rig rig;
    auto lunge = Clip("lunge", 0.5f, false);
    lunge->rootVelocity = {0, 0, 4};
    rig.Base().AddState("Lunge", lunge);
    Animator* a = rig.Attach();
    a->set_applyRootMotion(true);
    // Two seconds run, but the clip has 0.5 s of motion at 4 m/s, which is 2 m. The state's time
    // goes on past the end without moving the object further.
    rig.tw.RunSeconds(2.0f);
    EXPECT_NEAR(rig.go->transform()->position().z, 2.0f, 1e-3f);
}

TEST(Animator, MissingParameterIsIgnoredWithASingleWarning) {
    Rig rig;
    rig.controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("Idle");
    Animator* a = rig.Attach();
    Animator* other = GameObject::Create("Other")->AddComponent<Animator>(rig.controller);

    // Two animators share the controller and make 150 calls with an unknown parameter between
    // them. The name and its hash are reported separately, once each, whichever animator asks.
    for (int i = 0; i < 50; ++i) {
        a->SetFloat("RunMultiplier", 2.0f);
        other->SetFloat("RunMultiplier", 2.0f);
        other->SetFloat(Animator::StringToHash("RunMultiplier"), 2.0f);
    }
    EXPECT_FLOAT_EQ(a->GetFloat("RunMultiplier"), 0.0f);
    // Has to be checked before the call with the wrong type below, which logs a warning of its
    // own.
    EXPECT_EQ(rig.tw.log().Count(LogLevel::Warning), 2);  // by name and by id; one each for all units
    EXPECT_EQ(rig.tw.log().Count(LogLevel::Error), 0);

    a->SetFloat("Run", 1.0f);  // a bool is no float
    EXPECT_FALSE(a->GetBool("Run"));
    EXPECT_TRUE(rig.tw.log().Contains("'Run'", LogLevel::Warning));

    a->SetBool(Animator::StringToHash("Run"), true);
    EXPECT_TRUE(a->GetBool("Run"));
    // Setting an unknown parameter does not create it: the controller's single parameter is still
    // the only one.
    ASSERT_EQ(a->parameterCount(), 1);
    EXPECT_EQ(a->parameters()[0].name, "Run");
    EXPECT_EQ(a->parameters()[0].nameHash(), Animator::StringToHash("Run"));
}

TEST(Animator, AnyStateTransitionLeavesEveryStateAndMayRefuseItself) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "can transition to self" : "cannot transition to self");
        Rig rig;
        rig.controller->AddParameter("Dead", AnimatorControllerParameterType::Bool);
        rig.controller->AddParameter("Mode", AnimatorControllerParameterType::Int);
        rig.Base().AddState("Idle", Clip("idle", 1, true));
        rig.Base().AddState("Run", Clip("run", 1, true));
        rig.Base().AddState("Dead", Clip("dead", 1, false));
        rig.Base().states[0].AddTransition("Run").Equals("Mode", 2);
        // The blend lasts one frame, so in the self case there is time within twelve frames for
        // several entries into Dead.
        rig.Base().AddAnyStateTransition("Dead").If("Dead").FixedDuration(kFrame).CanTransitionToSelf(toSelf);
        Record(rig.Base().states[2], &rig.journal);
        Animator* a = rig.Attach();

        a->SetInteger("Mode", 2);
        rig.tw.RunFrames(2);
        EXPECT_EQ(rig.Current(), "Run");
        a->SetBool("Dead", true);
        rig.tw.RunFrames(12);
        // With self transitions the animator may be caught in the middle of a blend from Dead into
        // Dead, so the state being entered is the one to check then.
        EXPECT_EQ(rig.animator->IsInTransition(0) ? rig.Next() : rig.Current(), "Dead");
        int enters = 0;
        for (const auto& line : rig.journal) enters += line == "enter Dead";
        if (toSelf) {
            EXPECT_GT(enters, 1);  // a condition that holds fires again at every end of the blend
        } else {
            // Dead is stored as a bool and stays true, so only the refusal to enter the current
            // state again keeps this at one.
            EXPECT_EQ(enters, 1);
        }
    }
}

TEST(Animator, LayerWeightsStartFromTheControllerAndSilenceAMutedLayer) {
    Rig rig;
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    auto hit = Clip("hit", 0.5f, true);
    hit->AddEvent(0.25f, "HitFrame");
    auto& upper = rig.controller->AddLayer("Upper", 0.0f);
    upper.AddState("Empty");
    upper.AddState("GetHit", hit);
    Record(upper.states[1], &rig.journal);
    auto* receiver = rig.go->AddComponent<EventReceiver>();
    receiver->Listen("HitFrame");
    Animator* a = rig.Attach();

    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(a->GetLayerIndex("Lower"), -1);
    EXPECT_EQ(a->GetLayerName(1), "Upper");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);

    // Eight frames are one full pass of the 0.5 s clip. The event at 0.25 s is crossed once, and
    // only the layer's zero weight keeps it from being heard.
    a->Play("GetHit", 1, 0.0f);
    rig.tw.RunFrames(8);
    EXPECT_EQ(rig.Current(1), "GetHit");
    EXPECT_EQ(rig.journal.front(), "enter GetHit@1");  // state behaviours run whatever the weight
    EXPECT_EQ(receiver->Count("HitFrame"), 0);          // but a muted layer fires no events

    // Weights are limited to 1. The next eight frames are the clip's second pass, so the event is
    // heard once; the one passed while muted is not made up for.
    a->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
    rig.tw.RunFrames(8);
    EXPECT_EQ(receiver->Count("HitFrame"), 1);

    a->Play("GetHit", 2, 0.1f);  // no third layer: nothing happens
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(0), "Idle");
    EXPECT_TRUE(rig.tw.log().Contains("layer 2", LogLevel::Warning));
}

TEST(Animator, PlayGoesOnWithAPlayingStateUnlessGivenATime) {
    Rig rig;
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("GetHit", Clip("hit", 1, false));
    Animator* a = rig.Attach();
    rig.tw.RunFrames(4);

    // Four frames have run and this call gives no time, so Idle continues and the next frame
    // brings it to 5/16 instead of starting over.
    a->Play("Idle");
    rig.tw.RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Time(), 5.0f / 16.0f);

    a->Play("GetHit", 0, 0.1f);
    EXPECT_EQ(rig.Current(), "Idle");  // until the next step
    // A step of zero seconds carries out the request without moving time, so the state shows
    // exactly the 0.1 it was given.
    a->Evaluate(0.0f);
    EXPECT_EQ(rig.Current(), "GetHit");
    EXPECT_FLOAT_EQ(rig.Time(), 0.1f);

    a->Play("Base Layer.Idle");
    // GetHit is already playing at 0.1, but the given time moves it to 0.5, and the frame adds
    // 1/16. The state is named by its hash, and with layer -1 it is still found in the base layer.
    a->Play(Animator::StringToHash("GetHit"), -1, 0.5f);  // the last call of the frame wins
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(), "GetHit");
    EXPECT_FLOAT_EQ(rig.Time(), 0.5f + 1.0f / 16.0f);

    // An unknown state is reported by the call itself; no frame has to run first.
    a->Play("Jump");
    EXPECT_TRUE(rig.tw.log().Contains("'Jump'", LogLevel::Warning));
}

TEST(Animator, TimeFollowsTimeScaleUpdateModeAndSpeed) {
    struct Case {
        const char* name;
        float timeScale;
        AnimatorUpdateMode mode;
        float speed;
        // The state's own speed of 0.5 and the 2.0 of its parameter cancel out, so a plain second
        // plays one of the clip's four seconds, 0.25. The animator's speed and, unless the mode is
        // unscaled, the time scale multiply that: double speed gives 0.5, half time 0.125.
        float statePerSecond;  // normalised time after one real second
    };
    const Case cases[] = {
        {"plain", 1.0f, AnimatorUpdateMode::Normal, 1.0f, 0.25f},
        {"slow motion", 0.5f, AnimatorUpdateMode::Normal, 1.0f, 0.125f},
        {"unscaled in slow motion", 0.5f, AnimatorUpdateMode::UnscaledTime, 1.0f, 0.25f},
        {"paused game", 0.0f, AnimatorUpdateMode::Normal, 1.0f, 0.0f},
        {"double speed", 1.0f, AnimatorUpdateMode::Normal, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto& s = rig.Base().AddState("Walk", Clip("walk", 4, true));
        s.speed = 0.5f;
        s.speedParameter = "WalkSpeed";
        rig.controller->AddParameter("WalkSpeed", AnimatorControllerParameterType::Float).defaultFloat = 2.0f;
        Animator* a = rig.Attach();
        a->set_updateMode(c.mode);
        a->set_speed(c.speed);
        // Set in each round, even when the value is 1, so no case depends on the time scale of the
        // one before.
        Time::SetTimeScale(c.timeScale);
        rig.tw.RunFrames(16);
        EXPECT_FLOAT_EQ(rig.Time(), c.statePerSecond);
        // Reports the parameter's factor alone, without the state's own speed or the animator's.
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    }
}

TEST(Animator, DisabledAnimatorPausesAndADeactivatedObjectComesBackReset) {
    Rig rig;
    rig.controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("Run", Clip("run", 1, true));
    Animator* a = rig.Attach();
    a->Play("Run");
    rig.tw.RunFrames(4);

    a->set_enabled(false);
    rig.tw.RunFrames(4);
    a->set_enabled(true);
    EXPECT_EQ(rig.Current(), "Run");
    // Only the four frames before the pause count. Disabling the component keeps state and time,
    // while deactivating the object, as below, resets them.
    EXPECT_FLOAT_EQ(rig.Time(), 0.25f);

    a->SetBool("Run", true);
    rig.go->SetActive(false);
    rig.go->SetActive(true);
    EXPECT_EQ(rig.Current(), "Idle");
    // The reset covers the parameters as well as the state: Run was true just before the object
    // was switched off.
    EXPECT_FALSE(a->GetBool("Run"));

    a->set_keepAnimatorStateOnDisable(true);
    a->Play("Run");
    // Play needs a step to take effect. Without this frame the animator would still be in Idle
    // when it is switched off, and there would be no Run to keep.
    rig.tw.RunFrames(1);
    rig.go->SetActive(false);
    rig.go->SetActive(true);
    EXPECT_EQ(rig.Current(), "Run");
}

TEST(Animator, RebindAfterAControllerSwapStartsOverInTheNewDefaults) {
    Rig rig;
    rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 1.0f;
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("Run", Clip("run", 1, true));
    rig.controller->AddLayer("Arms", 0.5f).AddState("Hold");
    Animator* a = rig.Attach();
    a->SetFloat("Speed", 3.0f);
    a->SetLayerWeight(1, 1.0f);
    a->Play("Run");
    rig.tw.RunFrames(4);

    auto skin = std::make_shared<AnimatorController>("Skin");
    skin->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 0.5f;
    skin->AddParameter("Shoot", AnimatorControllerParameterType::Trigger);
    auto& base = skin->AddLayer("Base Layer");
    base.AddState("Stand", Clip("stand", 1, true));
    base.AddState("Idle", Clip("idle2", 1, true));
    // Idle is the second state here, so the swap has to go by the new controller's own default,
    // neither by the first state nor by the Run that was playing.
    base.defaultState = "Idle";
    skin->AddLayer("Arms", 0.25f).AddState("Aim");
    Record(base.states[1], &rig.journal);

    a->set_runtimeAnimatorController(skin);
    EXPECT_EQ(a->runtimeAnimatorController(), skin);
    // No frame has run since the swap, so state, parameters and weights change within the call.
    // Speed drops from 3.0 to the new default of 0.5, although both controllers have a parameter
    // of that name, and the weight from 1.0 to 0.25.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(a->parameterCount(), 2);
    rig.tw.RunFrames(1);
    // The swap itself runs no state callbacks; the new state is entered on the first step after
    // it.
    EXPECT_EQ(rig.journal, (Journal{"enter Idle", "update Idle"}));
    EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clip->name, "idle2");

    a->SetFloat("Speed", 9.0f);
    // Rebinding to the same controller puts parameters back to their defaults and the state's time
    // back to 0 at once, without a step.
    a->Rebind();
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

namespace {
// Swaps its animator's controller from inside its own callback.
class SwappingBehaviour : public StateMachineBehaviour {
public:
    std::shared_ptr<AnimatorController> replacement;
    // Runs while the animator is still updating the state this behaviour belongs to, so the
    // controller is replaced in the middle of the step that uses it.
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override {
        if (replacement) animator.set_runtimeAnimatorController(std::move(replacement));
    }
};
}  // namespace

TEST(Animator, ControllerSwapOrDestroyFromItsOwnCallbacksIsSafe) {
    Rig rig;
    auto other = std::make_shared<AnimatorController>("Other");
    other->AddLayer("Base Layer").AddState("Calm", Clip("calm", 1, true));
    auto clip = Clip("a", 0.25f, true);
    clip->AddEvent(0.1f, "Vanish");
    rig.Base().AddState("A", clip).AddBehaviour<SwappingBehaviour>([other](SwappingBehaviour& b) { b.replacement = other; });
    Animator* a = rig.Attach();
    rig.tw.RunFrames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Calm"));

    GameObject* doomed = GameObject::Create("Doomed");
    auto* receiver = doomed->AddComponent<EventReceiver>();
    // The handler destroys the object that holds both the receiver and the animator sending the
    // event, while Evaluate is still on the stack.
    receiver->RegisterMessage("Vanish", [doomed](const MessageArg&) { Object::DestroyImmediate(doomed); });
    auto ctl = std::make_shared<AnimatorController>("Doomed");
    ctl->AddLayer("Base Layer").AddState("A", clip);
    // Turns false once the object is gone. The raw pointer would keep its old value and could not
    // tell.
    Handle<GameObject> handle = doomed;
    doomed->AddComponent<Animator>(ctl)->Evaluate(1.0f);  // four passes, but the first one ends it
    rig.tw.RunFrames(1);
    EXPECT_FALSE(handle);
}

namespace {
// Notes the layers it is called for and sets its goals from inside the pass. The animator is
// looked up on each call, which lets this component be added before it.
class HandGrip final : public Behaviour, public AnimatorIKReceiver {
public:
    std::vector<int> layers;
    void OnAnimatorIK(int layerIndex) override {
        layers.push_back(layerIndex);
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
        // Beyond the valid range on purpose: the test expects it to be stored as 1.
        a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 7.0f);
    }
};
}  // namespace

TEST(Animator, IKPassCallsTheObjectsReceiversPerLayerAndKeepsTheGoals) {
    Rig rig;
    rig.Base().AddState("Idle");
    rig.Base().ikPass = true;
    rig.controller->AddLayer("Legs").AddState("Stand");
    rig.controller->AddLayer("Arms").AddState("Aim");
    rig.controller->GetLayer(2)->ikPass = true;
    auto* grip = rig.go->AddComponent<HandGrip>();
    Animator* a = rig.Attach();
    rig.tw.RunFrames(2);

    // Layers 0 and 2 have the pass switched on and Legs between them does not. Two frames give two
    // rounds, in layer order within each.
    EXPECT_EQ(grip->layers, (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_FLOAT_EQ(a->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
}

TEST(Animator, BadControllerDataIsReportedAndTheRestStillPlays) {
    Rig rig;
    rig.controller->AddParameter("Go", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("A", Clip("a", 1, true));
    rig.Base().AddState("B", Clip("b", 1, true));
    // The four unusable transitions come before the good one and most lead to the same states'
    // names or share its condition, so each has to be dropped by itself: a target that does not
    // exist, an unknown parameter, a number comparison on a bool, and one with nothing to wait
    // for.
    rig.Base().states[0].AddTransition("Nowhere").If("Go");
    rig.Base().states[0].AddTransition("B").If("Missing");
    rig.Base().states[0].AddTransition("B").Greater("Go", 0.5f);
    rig.Base().states[0].AddTransition("B");  // neither condition nor exit time
    rig.Base().states[0].AddTransition("B").If("Go");
    Animator* a = rig.Attach();

    // The errors are in the log before the first frame, so the transitions are checked when the
    // controller is attached.
    EXPECT_TRUE(rig.tw.log().Contains("'Nowhere'", LogLevel::Error));
    EXPECT_TRUE(rig.tw.log().Contains("'Missing'", LogLevel::Error));
    EXPECT_TRUE(rig.tw.log().Contains("neither conditions nor an exit time", LogLevel::Error));
    rig.tw.RunFrames(3);
    // The transition without condition or exit time would have left A during these frames if it
    // had been kept as one that always holds.
    EXPECT_EQ(rig.Current(), "A");
    a->SetBool("Go", true);
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(), "B");
}

TEST(Animator, EntryTransitionPicksTheFirstStateFromParametersSetBeforeTheFirstStep) {
    Rig rig;
    rig.controller->AddParameter("Spawn", AnimatorControllerParameterType::Bool);
    rig.Base().AddState("Idle");
    rig.Base().AddState("Spawn", Clip("spawn", 1, false));
    rig.Base().AddEntryTransition("Spawn").If("Spawn");
    Animator* a = rig.Attach();
    // Set after attaching and before any step. The entry transition is decided on the first step,
    // so it still sees the value; decided while attaching, it would have started in Idle.
    a->SetBool("Spawn", true);
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Current(), "Spawn");
}

TEST(Animator, BonesAreFoundThroughTheAvatarAndWithoutOneThereAreNone) {
    Rig rig;
    rig.Base().AddState("Idle");
    GameObject* rootBone = GameObject::Create("Root", rig.go->transform());
    GameObject* hips = GameObject::Create("Hips", rootBone->transform());
    GameObject* head = GameObject::Create("Head", hips->transform());
    Animator* a = rig.Attach();
    EXPECT_FALSE(a->isHuman());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), nullptr);

    auto avatar = std::make_shared<Avatar>("Hero");
    // Hips is given as a path from the animated object and Head by its bare name, which is found
    // although the bone lies two levels further down.
    avatar->SetBone(HumanBodyBones::Hips, "Root/Hips").SetBone(HumanBodyBones::Head, "Head");
    a->set_avatar(avatar);
    EXPECT_TRUE(a->isHuman());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Hips), hips->transform());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), head->transform());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftShoulder), nullptr);
    // Ties the enumerator to its number, so a bone inserted ahead of it would show up here.
    EXPECT_EQ(static_cast<int>(HumanBodyBones::RightShoulder), 12);
}

// The quick question behaviours ask every frame gives the answer of the whole info: for each
// layer, through a blend (the state being left is still the current one), and for what is absent.
TEST(Animator, IsCurrentStateAnswersAsTheCurrentStatesInfoDoes) {
    Rig rig;
    rig.Base().AddState("Idle", Clip("idle", 1, true));
    rig.Base().AddState("Run", Clip("run", 1, true));
    auto& upper = rig.controller->AddLayer("Upper");
    upper.AddState("Empty");
    upper.AddState("Idle", Clip("wave", 1, true));  // a name the base layer has too
    Animator* a = rig.Attach();
    // Short names, full paths, a layer name alone, an empty name and an unknown one. Idle exists
    // in both layers, so the full paths show which layer answered.
    const std::vector<std::string> names = {"Idle", "Run", "Empty", "Base Layer.Idle", "Base Layer.Run",
                                            "Upper.Idle", "Upper.Empty", "Upper", "", "Walk"};
    struct Moment { const char* name; int layer; std::vector<std::string> yes; };
    // Asks both functions about every name in the list, not only those expected to match, so a
    // wrong yes is caught as well as a wrong no.
    auto check = [&](const Moment& m) {
        SCOPED_TRACE(m.name);
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(m.layer);
        for (const std::string& n : names) {
            SCOPED_TRACE(n);
            const bool expected = std::find(m.yes.begin(), m.yes.end(), n) != m.yes.end();
            EXPECT_EQ(a->IsCurrentState(m.layer, n), expected);
            EXPECT_EQ(info.IsName(n), expected);
        }
    };
    rig.tw.RunFrames(1);
    check({"base at rest", 0, {"Idle", "Base Layer.Idle"}});
    check({"upper at rest", 1, {"Empty", "Upper.Empty"}});
    // Half a pass of the one-second Idle is eight frames. The two frames run next leave the blend
    // under way, and the eight after that finish it.
    a->CrossFade("Run", 0.5f);
    a->Play("Idle", 1, 0.0f);
    rig.tw.RunFrames(2);
    ASSERT_TRUE(a->IsInTransition(0));
    check({"base blending into Run", 0, {"Idle", "Base Layer.Idle"}});
    check({"upper played", 1, {"Idle", "Upper.Idle"}});
    rig.tw.RunFrames(8);
    check({"base arrived", 0, {"Run", "Base Layer.Run"}});

    // a layer the controller lacks is warned about as the info is, once, and holds no state
    const int warnings = rig.tw.log().Count(LogLevel::Warning);
    check({"missing layer", 2, {}});
    EXPECT_FALSE(a->IsCurrentState(2, "Idle"));
    // The check asked for the info once and put ten names to IsCurrentState, and the line above
    // asked once more, yet a single warning was added.
    EXPECT_EQ(rig.tw.log().Count(LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(rig.tw.log().Contains("GetCurrentAnimatorStateInfo asked for layer 2", LogLevel::Warning));

    Rig bare;  // a controller with a layer but no states
    bare.Base();
    Animator* empty = bare.Attach();
    bare.tw.RunFrames(1);
    EXPECT_FALSE(empty->IsCurrentState(0, "Idle"));
    EXPECT_FALSE(empty->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}
