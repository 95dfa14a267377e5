#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

using Journal = std::vector<std::string>;

// Appends "label:Hook" to a shared journal for each hook it receives (all but FixedUpdate, whose
// count per frame depends on the frame time), then runs `then` with the hook's name.
class Recorder : public Behaviour {
public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::function<void(const std::string& hook)> then;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        journal_->push_back(label_ + ":" + hook);
        if (then) then(hook);
    }
    Journal* journal_;
    std::string label_;
};

// The entries of `journal` for one hook, in order.
Journal Only(const Journal& journal, const std::vector<std::string>& hooks) {
    Journal out;
    for (const std::string& entry : journal) {
        std::string hook = entry.substr(entry.find(':') + 1);
        for (const std::string& wanted : hooks)
            if (hook == wanted) out.push_back(entry);
    }
    return out;
}

// Every label of the tree that takes part, in the order the tree is walked.
const std::vector<std::string> kWalk = {"parent", "parent.second", "child", "grandchild", "sibling"};

Journal Each(const std::vector<std::string>& hooks) {
    Journal out;
    for (const std::string& hook : hooks)
        for (const std::string& label : kWalk) out.push_back(label + ":" + hook);
    return out;
}

// Fills an inactive `parent`: two recorders on it, then children child (with grandchild),
// sibling, and dormant, which stays inactive and so never wakes.
void BuildTree(GameObject& parent, Journal& journal) {
    parent.AddComponent<Recorder>(&journal, "parent");
    parent.AddComponent<Recorder>(&journal, "parent.second");
    GameObject* child = GameObject::Create("child", parent.transform());
    child->AddComponent<Recorder>(&journal, "child");
    GameObject::Create("grandchild", child->transform())->AddComponent<Recorder>(&journal, "grandchild");
    GameObject::Create("sibling", parent.transform())->AddComponent<Recorder>(&journal, "sibling");
    GameObject* dormant = GameObject::Create("dormant", parent.transform());
    dormant->SetActive(false);
    dormant->AddComponent<Recorder>(&journal, "dormant");
}

GameObject* ActivateBuiltTree(Journal& journal) {
    GameObject* root = GameObject::Create("parent");
    root->SetActive(false);
    BuildTree(*root, journal);
    root->SetActive(true);
    return root;
}

struct Activation {
    const char* name;
    std::function<GameObject*(Journal&)> make;  // returns the tree's root, active
};

const Activation kActivations[] = {
    {"TemplateInstantiated",
     [](Journal& journal) {
         return Prefab("LifecycleOrder/Tree", [&journal](GameObject& root) { BuildTree(root, journal); })
             .Instantiate();
     }},
    {"InactiveRootActivated", ActivateBuiltTree},
    {"MovedUnderAnActiveParent",
     [](Journal& journal) {
         GameObject* shelf = GameObject::Create("shelf");
         shelf->SetActive(false);
         GameObject* root = GameObject::Create("parent", shelf->transform());
         BuildTree(*root, journal);
         root->transform()->SetParent(GameObject::Create("stage")->transform(), false);
         return root;
     }},
};

void PrintTo(const Activation& c, std::ostream* os) { *os << c.name; }

class LifecycleOrderActivation : public testing::TestWithParam<Activation> {};

}  // namespace

TEST_P(LifecycleOrderActivation, ParentWakesStartsAndSleepsBeforeItsChildrenDepthFirst) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    TestWorld tw;
    GameObject* root = GetParam().make(journal);
    ASSERT_NE(root, nullptr);
    // each behaviour's OnEnable follows its own Awake before the next behaviour wakes
    const Journal wake = {"parent:Awake",     "parent:OnEnable",     "parent.second:Awake", "parent.second:OnEnable",
                          "child:Awake",      "child:OnEnable",      "grandchild:Awake",    "grandchild:OnEnable",
                          "sibling:Awake",    "sibling:OnEnable"};
    EXPECT_EQ(journal, wake);

    journal.clear();
    tw.RunFrames(1);
    EXPECT_EQ(Only(journal, {"Start"}), Each({"Start"}));

    journal.clear();
    root->SetActive(false);
    EXPECT_EQ(journal, Each({"OnDisable"}));
}

INSTANTIATE_TEST_SUITE_P(LifecycleOrder, LifecycleOrderActivation, testing::ValuesIn(kActivations),
                         [](const testing::TestParamInfo<Activation>& info) { return std::string(info.param.name); });

TEST(LifecycleOrder, StartFollowsTheOrderBehavioursWereEnabledNotMade) {
    Journal journal;
    TestWorld tw;
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    late->AddComponent<Recorder>(&journal, "late");
    GameObject::Create("late-child", late->transform())->AddComponent<Recorder>(&journal, "late.child");
    GameObject::Create("first")->AddComponent<Recorder>(&journal, "first");
    GameObject::Create("second")->AddComponent<Recorder>(&journal, "second");
    late->SetActive(true);
    tw.RunFrames(1);
    EXPECT_EQ(Only(journal, {"Start"}), (Journal{"first:Start", "second:Start", "late:Start", "late.child:Start"}));
}

namespace {

struct MadeInFrame {
    const char* name;
    std::string hook;  // the spawner's hook that makes the objects, in the first frame
    Journal expected;  // after the spawner's own Awake and OnEnable
};

const Journal kMadeWake = {"made:Awake", "made:OnEnable", "made.child:Awake", "made.child:OnEnable"};

Journal Join(std::initializer_list<Journal> parts) {
    Journal out;
    for (const Journal& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The frame after the one that made them: started first, then in every phase after the spawner.
const Journal kFrameAfterMaking = {"frame 2",        "made:Start",     "made.child:Start",      "spawner:Update",
                                   "made:Update",    "made.child:Update", "spawner:LateUpdate", "made:LateUpdate",
                                   "made.child:LateUpdate"};

const MadeInFrame kMadeInFrame[] = {
    // made while behaviours start: started in the same pass, in time for the frame's Update
    {"MadeInStart", "Start",
     Join({{"frame 1", "spawner:Start"}, kMadeWake,
           {"made:Start", "made.child:Start", "spawner:Update", "made:Update", "made.child:Update",
            "spawner:LateUpdate", "made:LateUpdate", "made.child:LateUpdate"},
           {"frame 2", "spawner:Update", "made:Update", "made.child:Update", "spawner:LateUpdate", "made:LateUpdate",
            "made.child:LateUpdate"}})},
    // made later in the frame: no hook of that frame reaches them before their Start
    {"MadeInUpdate", "Update",
     Join({{"frame 1", "spawner:Start", "spawner:Update"}, kMadeWake, {"spawner:LateUpdate"}, kFrameAfterMaking})},
    {"MadeInLateUpdate", "LateUpdate",
     Join({{"frame 1", "spawner:Start", "spawner:Update", "spawner:LateUpdate"}, kMadeWake, kFrameAfterMaking})},
};

void PrintTo(const MadeInFrame& c, std::ostream* os) { *os << c.name; }

class LifecycleOrderMadeInFrame : public testing::TestWithParam<MadeInFrame> {};

}  // namespace

TEST_P(LifecycleOrderMadeInFrame, StartComesBeforeTheFirstFrameHookInTheOrderMade) {
    const MadeInFrame& c = GetParam();
    Journal journal;
    // the spawner's hook reads it while the world ends, so it outlives the world
    bool made = false;
    TestWorld tw;
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>(&journal, "spawner");
    spawner->then = [&](const std::string& hook) {
        if (made || hook != c.hook) return;
        made = true;
        GameObject* root = GameObject::Create("made");
        root->AddComponent<Recorder>(&journal, "made");
        GameObject::Create("made-child", root->transform())->AddComponent<Recorder>(&journal, "made.child");
    };
    for (int frame = 1; frame <= 2; ++frame) {
        journal.push_back("frame " + std::to_string(frame));
        tw.RunFrames(1);
    }
    EXPECT_EQ(journal, Join({{"spawner:Awake", "spawner:OnEnable"}, c.expected}));
}

INSTANTIATE_TEST_SUITE_P(LifecycleOrder, LifecycleOrderMadeInFrame, testing::ValuesIn(kMadeInFrame),
                         [](const testing::TestParamInfo<MadeInFrame>& info) { return std::string(info.param.name); });

namespace {

struct Ending {
    const char* name;
    std::function<void(std::unique_ptr<TestWorld>& world, GameObject* root)> end;
};

const Ending kEndings[] = {
    {"DestroyedAtTheEndOfTheFrame",
     [](std::unique_ptr<TestWorld>& world, GameObject* root) {
         Object::Destroy(root);
         world->RunFrames(1);
     }},
    {"DestroyedImmediately", [](std::unique_ptr<TestWorld>&, GameObject* root) { Object::DestroyImmediate(root); }},
    {"WorldEnds", [](std::unique_ptr<TestWorld>& world, GameObject*) { world.reset(); }},
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class LifecycleOrderDestroy : public testing::TestWithParam<Ending> {};

}  // namespace

TEST_P(LifecycleOrderDestroy, WholeTreeIsDisabledThenDestroyedParentFirst) {
    Journal journal;
    auto world = std::make_unique<TestWorld>();
    GameObject* root = ActivateBuiltTree(journal);
    world->RunFrames(1);
    journal.clear();
    GetParam().end(world, root);
    // dormant never woke, so it is neither disabled nor destroyed
    EXPECT_EQ(Only(journal, {"OnDisable", "OnDestroy", "Awake"}), Each({"OnDisable", "OnDestroy"}));
}

INSTANTIATE_TEST_SUITE_P(LifecycleOrder, LifecycleOrderDestroy, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });
