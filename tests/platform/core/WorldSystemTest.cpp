#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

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
