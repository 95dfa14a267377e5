/*
 * Checks when destroyed objects and components really go away: handles, callbacks, object counts
 * and update order are read before and after frames are run. Each test builds its own TestWorld
 * first, then makes objects in it. Object::Destroy marks its target and a later RunFrames frees
 * it, while DestroyImmediate does both before it returns. Handles are what the tests keep across
 * that point, since a plain pointer to a freed object must not be used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// On each frame, spawns a child object and destroys the one it made the frame before.
class Spawner : public Behaviour {
public:
    // Empties by itself once the object is freed, so Update can test it without knowing whether
    // something else destroyed the child.
    Handle<GameObject> last;
    int spawned = 0;

protected:
    void Update() override {
        // Empty on the first frame, so nothing is destroyed then; from the second frame on, one
        // child goes for each one made and a single child remains after the frame.
        if (last) Object::Destroy(last.get());
        last = GameObject::Create("spawn");
        ++spawned;
    }
};

// Destroys another object and makes a new one from its OnDestroy.
class Chain : public Behaviour {
public:
    GameObject* victim = nullptr;
    // Static because the component is already freed when the test reads the count; a test using it
    // has to reset it first.
    static int made;

protected:
    void OnDestroy() override {
        // The victim is held as a plain pointer, so it must still be alive when this callback
        // runs.
        Object::Destroy(victim);
        GameObject::Create("made-in-destroy");
        ++made;
    }
};
int Chain::made = 0;

struct Flag : Behaviour {
    bool* destroyed = nullptr;
    void OnDestroy() override {
        // Tests that add a Flag just to watch its handle leave the pointer null, hence the check.
        if (destroyed) *destroyed = true;
    }
};

}  // namespace

TEST(Destroy, HandleReadsPresentUntilTheEndOfTheFrameThenAbsent) {
    TestWorld tw;
    GameObject* go = GameObject::Create("target");
    auto* flag = go->AddComponent<Flag>();
    Handle<GameObject> h = go;
    Handle<Flag> hc = flag;
    Object::Destroy(go);
    EXPECT_TRUE(h) << "the engine frees destroyed objects at the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    tw.RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_EQ(h.get(), nullptr);
}

TEST(Destroy, ImmediateDestroyRunsCallbacksAndClearsHandlesAtOnce) {
    TestWorld tw;
    bool destroyed = false;
    GameObject* go = GameObject::Create("target");
    go->AddComponent<Flag>()->destroyed = &destroyed;
    Handle<GameObject> h = go;
    Object::DestroyImmediate(go);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(h);
    // No expectation follows: the frame is run to show that the world still updates after an
    // object left outside the usual end of frame.
    tw.RunFrames(1);
}

TEST(Destroy, DestroyingAParentTakesItsChildren) {
    TestWorld tw;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    GameObject* grandchild = GameObject::Create("g", child->transform());
    Handle<GameObject> hg = grandchild;
    Object::Destroy(parent);
    tw.RunFrames(1);
    EXPECT_FALSE(hg);
    // Zero also shows that the middle object went, not just the grandchild whose handle is
    // watched.
    EXPECT_EQ(tw.world().objectCount(), 0);
}

TEST(Destroy, DelayedDestroyWaitsGameTime) {
    // With steps of 0.1 s, four frames reach 0.4 s, short of the 0.5 s delay, and six reach 0.6 s.
    // The fifth frame is not checked, because summed float steps may land on either side of 0.5.
    TestWorld tw({.frameTime = 0.1f});
    Handle<GameObject> h = GameObject::Create("late");
    Object::Destroy(h.get(), 0.5f);
    tw.RunFrames(4);
    EXPECT_TRUE(h);
    tw.RunFrames(2);
    EXPECT_FALSE(h);
}

TEST(Destroy, CallbacksMayCreateAndDestroyObjectsMidFrame) {
    TestWorld tw;
    Chain::made = 0;
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    GameObject* victim = GameObject::Create("victim");
    Handle<GameObject> hv = victim;
    GameObject* chained = GameObject::Create("chained");
    chained->AddComponent<Chain>()->victim = victim;
    tw.RunFrames(5);
    // Five frames make five children and destroy four, so the fifth is alive when the chained
    // object is destroyed.
    EXPECT_EQ(spawner->spawned, 5);
    // The sixth frame sets off the chain: the OnDestroy of this object destroys the victim and
    // creates a new object while the world is already freeing things.
    Object::Destroy(chained);
    tw.RunFrames(1);
    EXPECT_FALSE(hv) << "an object destroyed from OnDestroy is freed in the same frame";
    EXPECT_EQ(Chain::made, 1);
    EXPECT_NE(GameObject::Find("made-in-destroy"), nullptr);
    // spawner + its newest spawn + made-in-destroy
    EXPECT_EQ(tw.world().objectCount(), 3);
}

TEST(Destroy, DestroyedComponentLeavesItsObject) {
    TestWorld tw;
    GameObject* go = GameObject::Create("g");
    auto* flag = go->AddComponent<Flag>();
    Object::Destroy(flag);
    EXPECT_EQ(go->GetComponent<Flag>(), nullptr) << "a component being destroyed is no longer found";
    tw.RunFrames(1);
    // The component left is the Transform, which stays as long as its object does.
    EXPECT_EQ(go->components().size(), 1u);
}

TEST(Destroy, TransformCannotBeDestroyedAlone) {
    TestWorld tw;
    GameObject* go = GameObject::Create("g");
    Object::Destroy(go->transform());
    tw.RunFrames(1);
    EXPECT_TRUE(tw.log().Contains("cannot be destroyed on its own", LogLevel::Error));
    // The request is refused as a whole: the object keeps its transform and stays in the world.
    EXPECT_EQ(tw.world().objectCount(), 1);
}

namespace {

// Notes its number on every Update.
struct Ticker : Behaviour {
    // Update uses this without a null check, so it has to be set before the first frame runs.
    std::vector<int>* ticks = nullptr;
    int number = 0;
    void Update() override { ticks->push_back(number); }
};

}  // namespace

// The world closes the gaps freed objects leave in its lists: whatever the gaps, the rest keep
// their order, and each one can still be found and freed by its place in a later round.
TEST(Destroy, GapsAnywhereInTheListsKeepTheOrderOfTheRestRoundAfterRound) {
    struct Round {
        const char* name;
        std::vector<int> freed;  // numbers of the objects destroyed in this round
    };
    // Numbers are those given at creation, not current positions, and no number may appear twice,
    // since its object is gone after the first time. Together the rounds free nine of the ten,
    // leaving number 8.
    const std::vector<Round> rounds = {
        {"none", {}},           {"the last", {9}},       {"the first", {0}},      {"one in the middle", {4}},
        {"two apart", {2, 7}},  {"two together", {5, 6}}, {"all but one", {1, 3}},
    };
    TestWorld tw;
    std::vector<int> ticks;
    // Indexed by creation number and never shortened, so a number finds its object however many
    // others have gone.
    std::vector<Handle<GameObject>> objects;
    // The expected order: numbers are erased in place, so the rest stay ascending. After "two
    // apart" it holds 1, 3, 5, 6, 8.
    std::vector<int> live;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("ticker");
        auto* t = go->AddComponent<Ticker>();
        t->ticks = &ticks;
        t->number = i;
        objects.push_back(go);
        live.push_back(i);
    }
    tw.RunFrames(1);
    // Whatever the world holds besides the tickers is counted once here, so the later counts
    // depend on the tickers alone.
    const int others = tw.world().objectCount() - static_cast<int>(live.size());
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        for (int n : round.freed) {
            Object::Destroy(objects[static_cast<size_t>(n)].get());
            live.erase(std::find(live.begin(), live.end(), n));
        }
        tw.RunFrames(1);  // freed at its end
        for (int n : round.freed) EXPECT_FALSE(objects[static_cast<size_t>(n)]) << n << " is freed";
        EXPECT_EQ(tw.world().objectCount(), others + static_cast<int>(live.size()));
        // Ticks of the frame that did the freeing are thrown away; the order is judged on one full
        // frame run after the gaps were closed.
        ticks.clear();
        tw.RunFrames(1);
        EXPECT_EQ(ticks, live);
        std::vector<int> listed;
        // The search by kind is checked apart from the updates, as either could lose the order
        // without the other.
        for (Ticker* t : tw.world().FindObjectsOfType<Ticker>()) listed.push_back(t->number);
        EXPECT_EQ(listed, live);
    }
}
