#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {
std::vector<std::string>* gJournal = nullptr;

struct Late final : WorldSystem {
    explicit Late(World&) {}
    int Order() const override { return 5; }
    void Update() override { gJournal->push_back("late"); }
};

// Makes another system from inside its own phase, as a callback that creates the first
// animator of a world would.
struct Early final : WorldSystem {
    World& world;
    explicit Early(World& w) : world(w) {}
    int Order() const override { return -5; }
    void Update() override {
        gJournal->push_back("early");
        for (int i = 0; i < 20; ++i) world.GetSystem<Late>();
    }
};
}  // namespace

TEST(WorldSystem, SystemCreatedDuringAPhaseJoinsFromTheNextFrame) {
    std::vector<std::string> journal;
    gJournal = &journal;
    TestWorld tw;
    tw.world().GetSystem<Early>();
    tw.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"early"}));
    tw.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "early", "late"}));
    gJournal = nullptr;
}

// The frames' cost is kept per module, named by its class, and starts again from nothing on a reset.
TEST(WorldSystem, FrameCostsCountFramesAndNameEachModule) {
    std::vector<std::string> journal;
    gJournal = &journal;
    TestWorld tw;
    tw.world().GetSystem<Late>();
    tw.world().ResetFrameCosts();
    tw.RunFrames(3);
    FrameCosts costs = tw.world().frameCosts();
    EXPECT_EQ(costs.frames, 3);
    bool named = false;
    for (const auto& [module, seconds] : costs.modules) {
        if (module.find("Late") != std::string::npos) named = true;
        EXPECT_GE(seconds, 0.0) << module;
    }
    EXPECT_TRUE(named);
    tw.world().ResetFrameCosts();
    costs = tw.world().frameCosts();
    EXPECT_EQ(costs.frames, 0);
    EXPECT_EQ(costs.behaviours + costs.cleanup, 0.0);
    for (const auto& [module, seconds] : costs.modules) EXPECT_EQ(seconds, 0.0) << module;
}

namespace {
struct Hooks final : Behaviour {
    void FixedUpdate() override { gJournal->push_back("fixed"); }
    void Update() override { gJournal->push_back("update"); }
    void LateUpdate() override { gJournal->push_back("lateUpdate"); }
};
}  // namespace

// A world that does not cost its frames runs every phase of its modules and behaviours as one
// that does, in the same order, and only reports no time spent.
TEST(WorldSystem, AWorldThatDoesNotCostItsFramesRunsTheSamePhases) {
    std::vector<std::string> journals[2];
    for (bool costing : {true, false}) {
        std::vector<std::string>& journal = journals[costing ? 0 : 1];
        gJournal = &journal;
        TestWorldOptions options;
        options.costFrames = costing;
        TestWorld tw(options);
        tw.world().GetSystem<Early>();
        GameObject* object = GameObject::Create("hooks");
        object->AddComponent<Hooks>();
        tw.world().ResetFrameCosts();
        tw.RunFrames(6);
        const FrameCosts costs = tw.world().frameCosts();
        EXPECT_EQ(costs.frames, 6);
        double spent = costs.behaviours + costs.cleanup;
        for (const auto& [module, seconds] : costs.modules) spent += seconds;
        if (costing)
            EXPECT_GT(spent, 0.0);
        else
            EXPECT_EQ(spent, 0.0);
        gJournal = nullptr;
    }
    EXPECT_FALSE(journals[0].empty());
    EXPECT_EQ(journals[0], journals[1]);
}
