/*
 * Runs small behaviours in a test world and checks which hooks reach them, in what order and how
 * often. Recorders append text to a vector owned by the test, and tests clear it between steps so
 * that a comparison covers just the latest one; counters keep plain integers instead. Waking,
 * enabling and disabling show up in the journal as soon as AddComponent, SetActive or set_enabled
 * returns, while Start and the frame hooks need RunFrames. The last test gives its behaviours
 * different sets of frame hooks and compares the order across them after some were re-enabled or
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Writes every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // While this is null, notes are dropped, so a recorder added without a journal misses its
    // Awake and OnEnable.
    std::vector<std::string>* journal = nullptr;
    std::string label = "R";

protected:
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// a recorder that is given its journal before it wakes
class PresetRecorder : public Recorder {
public:
    // Set in the constructor because AddComponent on an active object runs Awake and OnEnable
    // before it returns; assigning the pointer afterwards would lose both entries.
    explicit PresetRecorder(std::vector<std::string>* j) { journal = j; }
};

class Thrower : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the number tells how often Update was entered although it
        // never completes.
        ++updates;
        throw std::runtime_error("boom");
    }
};

// Counts frames and physics steps separately, so a test can compare a number tied to frames with
// one tied to game time.
class Counter : public Behaviour {
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

}  // namespace

TEST(Lifecycle, HooksRunInTheEngineOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    // One frame of 0.02 s is as long as one physics step, which is why exactly one FixedUpdate is
    // expected in the frame below.
    TestWorld tw({.frameTime = 0.02f});
    GameObject* go = GameObject::Create("probe");
    go->AddComponent<PresetRecorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));

    journal.clear();
    tw.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));

    journal.clear();
    // The frame run while inactive must add nothing. Start has already run, so switching the
    // object back on gives OnEnable without a second Start.
    go->SetActive(false);
    tw.RunFrames(1);
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.OnDisable", "R.OnEnable"}));

    journal.clear();
    Object::Destroy(go);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    tw.RunFrames(1);
    // Just the last two entries are compared, which leaves room for frame hooks the object may
    // still receive in its final frame.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "R.OnDisable");
    EXPECT_EQ(journal.back(), "R.OnDestroy");
}

TEST(Lifecycle, PhysicsStepsAtTheFixedRateWhateverTheFrameRate) {
    struct Case {
        float frameTime;
        int frames;
        int expectedSteps;
    };
    // Each case covers one second of game time: 100 x 0.01, 25 x 0.04 and 50 x 0.02. At 0.02 s a
    // step that is 50 steps, so a 0.04 s frame has to run two and a 0.01 s frame one every other
    // time.
    for (Case c : {Case{0.01f, 100, 50}, Case{0.04f, 25, 50}, Case{0.02f, 50, 50}}) {
        SCOPED_TRACE(c.frameTime);
        TestWorld tw({.frameTime = c.frameTime});
        auto* counter = GameObject::Create("c")->AddComponent<Counter>();
        tw.RunFrames(c.frames);
        // Summed float frame times can land just short of a step boundary, hence the tolerance of
        // one step; Update runs once a frame and is compared exactly.
        EXPECT_NEAR(counter->fixedSteps, c.expectedSteps, 1);
        EXPECT_EQ(counter->updates, c.frames);
    }
}

TEST(Lifecycle, TimeScaleZeroFreezesGameTimeAndPhysics) {
    TestWorld tw({.frameTime = 0.02f});
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    // Set before the first frame, so game time never leaves 0, while unscaled time still gains 10
    // x 0.02 = 0.2 s. Update keeps running at scale zero.
    Time::SetTimeScale(0.0f);
    tw.RunFrames(10);
    EXPECT_EQ(counter->fixedSteps, 0);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-4);
}

TEST(Lifecycle, ComponentsOfAnInactiveObjectWakeWhenItIsActivated) {
    std::vector<std::string> journal;
    TestWorld tw;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child's own switch stays on; it is inactive through its parent alone, so activating the
    // parent is enough to wake it.
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<PresetRecorder>(&journal);
    tw.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourWakesButDoesNotStartOrUpdate) {
    std::vector<std::string> journal;
    TestWorld tw;
    GameObject* go = GameObject::Create("g");
    go->SetActive(false);
    auto* r = go->AddComponent<PresetRecorder>(&journal);
    // Disabled while the object is still inactive, before anything woke. Activation then runs
    // Awake, which does not depend on the enabled flag, but skips OnEnable.
    r->set_enabled(false);
    go->SetActive(true);
    tw.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake"}));
    journal.clear();
    // Start is still owed after two frames of being disabled, so it comes in the next frame, ahead
    // of the first FixedUpdate.
    r->set_enabled(true);
    tw.RunFrames(1);
    std::vector<std::string> expected = {"R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedWithTheComponentNameAndTheLoopGoesOn) {
    TestWorld tw;
    GameObject* go = GameObject::Create("volatile");
    auto* thrower = go->AddComponent<Thrower>();
    // Enabled after the thrower, so its Update comes later in the same frame and would be missed
    // if the exception ended the pass.
    auto* counter = GameObject::Create("steady")->AddComponent<Counter>();
    tw.RunFrames(3);
    // Three calls in three frames also show that a behaviour is not switched off for having
    // thrown.
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_TRUE(tw.log().Contains("Thrower on 'volatile' failed in Update: boom", LogLevel::Error));
}

TEST(Lifecycle, ApplicationEventsReachActiveBehaviours) {
    struct Listener : Behaviour {
        std::vector<std::string> got;
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    TestWorld tw;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    tw.RunFrames(1);
    // The events are delivered inside these calls; no frame is run between sending them and
    // reading the list.
    tw.world().SendApplicationFocus(false);
    tw.world().SendApplicationPause(true);
    tw.host().Quit();
    EXPECT_EQ(l->got, (std::vector<std::string>{"blur", "pause", "quit"}));
    // The focus event also changes the state that Application reports, besides reaching the
    // listener.
    EXPECT_FALSE(Application::isFocused());
}

namespace {

// Behaviours with some of the frame hooks each, noting "<name>.<hook>".
class Noter : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    // Uses the object's name, so an UpdateOnly on object a writes "a.Update". The journal is not
    // checked for null: it must be set before the first frame runs.
    void Note(const char* hook) { journal->push_back(name() + "." + hook); }
};
class FixedOnly : public Noter {
protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
};
class UpdateOnly : public Noter {
protected:
    void Update() override { Note("Update"); }
};
// Declares no hook itself; the inherited Update must still be found.
class UpdateFromItsParent : public UpdateOnly {};
class LateOnly : public Noter {
public:
    void LateUpdate() override { Note("LateUpdate"); }
};
// Same override as in LateOnly but private, so access must not decide whether the hook is called.
class PrivateLate : public Noter {
private:
    void LateUpdate() override { Note("LateUpdate"); }
};
class AllThree : public Noter {
protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};
// Takes a place in the world's list without ever noting anything; the test destroys one to leave a
// gap between others.
class NoFrameHook : public Noter {};

}  // namespace

// Each frame hook reaches every behaviour that has it, however its class came to have it, in the
// order they were enabled, also once freed ones have left gaps in the world's list.
TEST(Lifecycle, EachFrameHookReachesTheBehavioursThatHaveItInTheOrderTheyWereEnabled) {
    std::vector<std::string> journal;
    TestWorld tw({.frameTime = 0.02f});
    // Assigning the journal after AddComponent is early enough here, because Noters write from
    // frame hooks and not from Awake or OnEnable. The argument's own type is returned, so a stays
    // an UpdateOnly pointer.
    auto add = [&](auto* behaviour) {
        behaviour->journal = &journal;
        return behaviour;
    };
    auto* a = add(GameObject::Create("a")->AddComponent<UpdateOnly>());
    GameObject* b = GameObject::Create("b");
    add(b->AddComponent<NoFrameHook>());
    add(GameObject::Create("c")->AddComponent<LateOnly>());
    add(GameObject::Create("d")->AddComponent<UpdateFromItsParent>());
    add(GameObject::Create("e")->AddComponent<FixedOnly>());
    add(GameObject::Create("f")->AddComponent<AllThree>());
    add(GameObject::Create("g")->AddComponent<PrivateLate>());
    GameObject* h = GameObject::Create("h");
    add(h->AddComponent<FixedOnly>());
    tw.RunFrames(1);

    a->set_enabled(false);
    a->set_enabled(true);  // now last in the order
    // One gap opens in the middle of the list and one at its end. Since h had a FixedUpdate, an
    // entry from it below would show that a destroyed behaviour is still called.
    Object::Destroy(b);
    Object::Destroy(h);
    tw.RunFrames(1);  // the gaps close at its end
    journal.clear();
    tw.RunFrames(1);
    // Grouped by phase, and by enabling order within a phase: a was made first, yet its Update
    // follows those of d and f because it was enabled again.
    EXPECT_EQ(journal, (std::vector<std::string>{"e.FixedUpdate", "f.FixedUpdate", "d.Update", "f.Update", "a.Update",
                                                 "c.LateUpdate", "f.LateUpdate", "g.LateUpdate"}));
}
