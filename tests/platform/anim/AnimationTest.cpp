/*
 * Checks the clip player Animation: queues, wrap modes, cross-fades, automatic play, speeds and
 * event delivery. Each test builds a Door, adds clips, starts one and then steps the world,
 * because clip time, blends and events advance with its frames. Frames last 1/16 s, so expected
 * times are frame counts divided by 16, such as 8 frames for 0.5 s. Events go from the clip to
 * components on the same object, where an EventReceiver records them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnimTestKit.h"

using namespace eng;
using namespace anim_test;
using testing_support::TestWorld;

namespace {

// A door with a clip player, in a world stepping 1/16 s frames.
struct Door {
    // Members are initialised in declaration order, so the world exists before the object and its
    // components are created.
    TestWorld tw{Frames(kFrame)};
    GameObject* go = GameObject::Create("Door");
    EventReceiver* receiver = go->AddComponent<EventReceiver>();
    Animation* anim = go->AddComponent<Animation>();

    // The caller gets the same clip the player was given, so events added afterwards still take
    // effect.
    std::shared_ptr<AnimationClipData> Add(const std::string& name, float length, bool loop) {
        auto clip = AnimationClipData::Make(name, length, loop);
        anim->AddClip(clip);
        return clip;
    }
};

}  // namespace

TEST(Animation, QueuedClipStartsWhenTheCurrentOneEndsWithTheRestOfTheFrame) {
    Door door;
    door.Add("Open", 0.45f, false);
    door.Add("Opened", 1.0f, true)->AddEvent(0.0f, "OpenedStarts");
    door.receiver->Listen("OpenedStarts");
    door.anim->set_playAutomatically(false);

    EXPECT_TRUE(door.anim->Play("Open"));
    AnimationState* opened = door.anim->PlayQueued("Opened");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(door.anim->queuedCount(), 1);
    // Seven frames are 0.4375 s, just short of Open's 0.45 s. The eighth reaches 0.5 s, and the
    // 0.05 s left over goes to Opened in that same frame.
    door.tw.RunFrames(7);
    EXPECT_TRUE(door.anim->IsPlaying("Open"));
    EXPECT_FALSE(door.anim->IsPlaying("Opened"));

    door.tw.RunFrames(1);  // Open ends 0.05 s into this frame
    EXPECT_FALSE(door.anim->IsPlaying("Open"));
    EXPECT_TRUE(door.anim->IsPlaying("Opened"));
    EXPECT_TRUE(door.anim->isPlaying());
    EXPECT_NEAR(opened->time(), 0.05f, 1e-5f);
    // The event at time 0 fires although Opened is first seen at 0.05 s, since its start lies
    // within the frame.
    EXPECT_EQ(door.receiver->Count("OpenedStarts"), 1);
    EXPECT_EQ(door.anim->queuedCount(), 0);

    // behind a loop, a queued clip waits until the loop is stopped
    door.Add("Close", 0.5f, false);
    door.anim->PlayQueued("Close");
    door.tw.RunSeconds(3.0f);
    EXPECT_TRUE(door.anim->IsPlaying("Opened"));
    EXPECT_FALSE(door.anim->IsPlaying("Close"));
    // Stop drops the queue too, so Close does not start when the loop ends.
    door.anim->Stop();
    EXPECT_EQ(door.anim->queuedCount(), 0);
    EXPECT_FALSE(door.anim->isPlaying());
}

TEST(Animation, QueueOfSeveralClipsPlaysThemInTurnAndPlayNowCutsIn) {
    Door door;
    door.Add("Close", 0.25f, false);
    door.Add("Closed", 0.25f, false);
    door.Add("Shut", 1.0f, true);
    door.anim->Play("Close");
    door.anim->PlayQueued("Closed");
    door.anim->PlayQueued("Shut");
    door.tw.RunFrames(5);  // 5/16 s: Close is over, Closed 1/16 s in
    EXPECT_TRUE(door.anim->IsPlaying("Closed"));
    EXPECT_NEAR(door.anim->GetState("Closed")->time(), kFrame, 1e-5f);
    // Nine frames make 0.5625 s, past the 0.5 s that Close and Closed take together.
    door.tw.RunFrames(4);
    EXPECT_TRUE(door.anim->IsPlaying("Shut"));

    door.anim->PlayQueued("Close", QueueMode::PlayNow);
    // PlayNow takes effect within the call, with no frame in between.
    EXPECT_TRUE(door.anim->IsPlaying("Close"));
    EXPECT_FALSE(door.anim->IsPlaying("Shut"));
}

TEST(Animation, PlayLetsAPlayingClipGoOnAndStopRewinds) {
    Door door;
    door.Add("Open", 1.0f, false);
    door.anim->Play("Open");
    door.tw.RunFrames(4);
    door.anim->Play("Open");
    door.tw.RunFrames(4);
    EXPECT_FLOAT_EQ((*door.anim)["Open"].time(), 0.5f);
    EXPECT_FLOAT_EQ((*door.anim)["Open"].normalizedTime(), 0.5f);

    (*door.anim)["Open"].set_speed(2.0f);
    // Two frames at double speed add 0.25 s to the 0.5 s already played.
    door.tw.RunFrames(2);
    EXPECT_FLOAT_EQ((*door.anim)["Open"].time(), 0.75f);
    (*door.anim)["Open"].set_normalizedTime(0.25f);
    EXPECT_FLOAT_EQ((*door.anim)["Open"].time(), 0.25f);

    door.anim->Stop();
    EXPECT_FALSE(door.anim->isPlaying());
    EXPECT_FLOAT_EQ((*door.anim)["Open"].time(), 0.0f);
    EXPECT_FLOAT_EQ((*door.anim)["Open"].speed(), 2.0f);  // speed is the state's, kept across plays
}

TEST(Animation, WrapModesDecideWhetherAClipEndsAndHowItsEventsRepeat) {
    struct Case {
        const char* name;
        WrapMode mode;
        bool playingAfter;  // after 2.5 passes
        int events;         // an event at 0.25 of a one-second clip
    };
    const Case cases[] = {
        {"once", WrapMode::Once, false, 1},
        {"clamp forever", WrapMode::ClampForever, true, 1},
        {"loop", WrapMode::Loop, true, 3},
        {"ping-pong", WrapMode::PingPong, true, 3},  // forth 0.25, back 1.75, forth 2.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door door;
        auto clip = door.Add("Swing", 1.0f, false);
        clip->AddEvent(0.25f, "Creak");
        door.receiver->Listen("Creak");
        (*door.anim)["Swing"].set_wrapMode(c.mode);
        door.anim->Play("Swing");
        // Forty frames are 2.5 s. A loop passes the event at 0.25, 1.25 and 2.25 s, hence three
        // calls, while ClampForever fires once and then still counts as playing.
        door.tw.RunFrames(40);
        EXPECT_EQ(door.anim->IsPlaying("Swing"), c.playingAfter);
        EXPECT_EQ(door.receiver->Count("Creak"), c.events);
    }
}

TEST(Animation, WrapModeDefaultsFromClipThenPlayerThenLoopFlag) {
    Door door;
    door.Add("Idle", 0.5f, true);
    door.Add("Once", 0.5f, false);
    door.anim->Play("Idle");
    door.tw.RunFrames(16);
    EXPECT_TRUE(door.anim->IsPlaying("Idle"));

    door.anim->set_wrapMode(WrapMode::Loop);
    door.anim->Play("Once");
    door.tw.RunFrames(16);
    EXPECT_TRUE(door.anim->IsPlaying("Once"));
    // Time runs on across passes: two passes of a half-second clip read 1.0, not 0.
    EXPECT_FLOAT_EQ((*door.anim)["Once"].time(), 1.0f);
}

TEST(Animation, CrossFadeBlendsWeightsAndStopsTheClipItFadesOut) {
    Door door;
    door.Add("A", 1.0f, true);
    door.Add("B", 1.0f, true);
    door.anim->Play("A");
    door.tw.RunFrames(1);
    door.anim->CrossFade("B", 0.25f);
    // Two of the fade's four frames put both weights at half. After the other two, A has no weight
    // left and is stopped.
    door.tw.RunFrames(2);
    EXPECT_FLOAT_EQ((*door.anim)["A"].weight(), 0.5f);
    EXPECT_FLOAT_EQ((*door.anim)["B"].weight(), 0.5f);
    EXPECT_TRUE(door.anim->IsPlaying("A"));
    door.tw.RunFrames(2);
    EXPECT_FALSE(door.anim->IsPlaying("A"));
    EXPECT_TRUE(door.anim->IsPlaying("B"));
    EXPECT_FLOAT_EQ((*door.anim)["B"].weight(), 1.0f);
}

TEST(Animation, DefaultClipPlaysByItselfUnlessToldOtherwise) {
    for (int mode = 0; mode < 3; ++mode) {
        const char* names[] = {"automatic", "not automatic", "played explicitly first"};
        SCOPED_TRACE(names[mode]);
        Door door;
        door.Add("Spin", 1.0f, true);
        door.Add("Drop", 1.0f, false);
        if (mode == 1) door.anim->set_playAutomatically(false);
        // An explicit Play before the first frame keeps the default clip from starting on top of
        // it.
        if (mode == 2) door.anim->Play("Drop");
        door.tw.RunFrames(1);
        EXPECT_EQ(door.anim->clip()->name, "Spin");  // the first clip added
        EXPECT_EQ(door.anim->IsPlaying("Spin"), mode == 0);
        EXPECT_EQ(door.anim->IsPlaying("Drop"), mode == 2);
    }
}

TEST(Animation, UnknownClipIsRefusedWithOneWarningAndHarmlessLookups) {
    Door door;
    door.Add("Open", 1.0f, false);
    EXPECT_FALSE(door.anim->Play("Nope"));
    EXPECT_FALSE(door.anim->Play("Nope"));
    EXPECT_EQ(door.anim->PlayQueued("Nope"), nullptr);
    (*door.anim)["Nope"].set_speed(3.0f);
    // Setting a speed through the failed lookup created no state, and the refusals above share one
    // warning.
    EXPECT_EQ(door.anim->GetState("Nope"), nullptr);
    EXPECT_EQ(door.tw.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(door.tw.log().Contains("'Nope'", LogLevel::Warning));
    EXPECT_EQ(door.anim->GetClipCount(), 1);
}

TEST(Animation, EventsMayRemoveTheClipOrDestroyTheObjectSafely) {
    Door door;
    auto clip = door.Add("Break", 0.1f, true);
    clip->AddEvent(0.05f, "Shatter");
    int shattered = 0;
    // The handler removes the clip and destroys its object while that clip's event is still being
    // delivered, so the player must stop there and fire no further pass.
    door.receiver->RegisterMessage("Shatter", [&](const MessageArg&) {
        ++shattered;
        door.anim->RemoveClip("Break");
        Object::Destroy(door.go);
    });
    Handle<GameObject> handle = door.go;
    door.anim->Play("Break");
    door.tw.RunFrames(3);  // several passes a frame, but the first event ends it all
    EXPECT_EQ(shattered, 1);
    EXPECT_FALSE(handle);
}

TEST(Animation, SpeedZeroForEveryClipHoldsThemAndTheirEventsUntilSpeedOne) {
    Door door;
    auto ring = door.Add("Ring", 1.0f, false);
    for (float at : {0.25f, 0.5f, 0.75f}) ring->AddEvent(at, "Tick");
    ring->AddEvent(1.0f, "Done");
    auto glow = door.Add("Glow", 2.0f, true);
    // Glow's own speed is 3, so the later check can tell a reset to 1 from a return to the clip's
    // speed.
    glow->speed = 3.0f;
    door.receiver->Listen("Tick");
    door.receiver->Listen("Done");
    door.anim->Play("Ring");
    door.tw.RunFrames(5);  // 0.3125 s
    ASSERT_EQ(door.receiver->Count("Tick"), 1);

    door.anim->SetSpeedOfAllStates(0.0f);
    for (AnimationState* state : door.anim->states()) {
        SCOPED_TRACE(state->name());
        EXPECT_FLOAT_EQ(state->speed(), 0.0f);
    }
    door.tw.RunFrames(64);  // four seconds held
    EXPECT_TRUE(door.anim->IsPlaying("Ring")) << "a held clip is still playing";
    EXPECT_FLOAT_EQ((*door.anim)["Ring"].time(), 5 * kFrame);
    EXPECT_EQ(door.receiver->Count("Tick"), 1) << "no event fires while held";
    EXPECT_EQ(door.receiver->Count("Done"), 0);

    door.anim->SetSpeedOfAllStates(1.0f);
    EXPECT_FLOAT_EQ((*door.anim)["Glow"].speed(), 1.0f) << "every clip, played or not, goes back to 1";
    // Five frames before the hold and eleven after make one second. Ticks at 0.5 and 0.75 s and
    // Done at the very end all fire once.
    door.tw.RunFrames(11);  // to 1 s
    EXPECT_EQ(door.receiver->Count("Tick"), 3);
    EXPECT_EQ(door.receiver->Count("Done"), 1);
    EXPECT_FALSE(door.anim->IsPlaying("Ring"));
}

TEST(Animation, EventsReachEveryEnabledComponentThatKnowsTheName) {
    Door door;
    auto* second = door.go->AddComponent<EventReceiver>();
    auto* asleep = door.go->AddComponent<EventReceiver>();
    auto* deaf = door.go->AddComponent<EventReceiver>();
    (void)deaf;  // knows no name: the event passes it by
    for (EventReceiver* r : {door.receiver, second, asleep}) r->Listen("Latch");
    // The name is registered first, so being disabled is the only thing that keeps the event out.
    asleep->set_enabled(false);
    auto clip = door.Add("Close", 0.5f, false);
    clip->AddEvent(0.5f, "Latch", 7);
    door.anim->Play("Close");
    // The event sits exactly at the clip's end and must fire as the clip finishes, not be lost
    // with it.
    door.tw.RunFrames(10);
    for (EventReceiver* r : {door.receiver, second}) {
        ASSERT_EQ(r->Count("Latch"), 1);
        EXPECT_EQ(std::get<int>(r->calls.front().second), 7) << "with the event's argument";
    }
    EXPECT_EQ(asleep->Count("Latch"), 0) << "a disabled component hears nothing";
}
