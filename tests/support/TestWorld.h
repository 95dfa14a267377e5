#pragma once
// A fresh headless world per test: a temporary data folder, a fixed clock, a seeded (and
// scriptable) random source, a captured log, game statics cleared, and the battle screens
// provided as the program's start-up provides them.
#include <filesystem>
#include <memory>

#include "platform/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/StaticReset.h"

class BattleScreensProvider;

namespace testing_support {

struct TestWorldOptions {
    uint32_t seed = 12345;
    float frameTime = 1.0f / 60.0f;
    eng::RuntimePlatform platform = eng::RuntimePlatform::LinuxPlayer;
    eng::DeviceProfile device;
    bool costFrames = true;

    // A world on a screen of that size, the rest as by default.
    static TestWorldOptions OfScreen(int width, int height) {
        TestWorldOptions options;
        options.device.screenWidth = width;
        options.device.screenHeight = height;
        return options;
    }
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    eng::World& world() { return *world_; }
    eng::HeadlessHost& host() { return *host_; }
    eng::FixedClock& clock() { return *clock_; }
    eng::ScriptedRandom& random() { return *random_; }
    eng::CaptureSink& log() { return *log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The battle screens this world was given; a test withdraws them to run a battle without.
    BattleScreensProvider& battleScreens() { return *battleScreens_; }

    void RunFrames(int frames) { host_->RunFrames(frames); }
    void RunSeconds(float seconds) { host_->RunSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000) {
        return host_->RunUntil(condition, maxFrames);
    }

    // Quits and makes a new world over the same data folder, as a player restarting the game.
    void Restart();

private:
    void MakeWorld();

    TestWorldOptions options_;
    std::filesystem::path dataDir_;
    std::shared_ptr<eng::FixedClock> clock_;
    std::shared_ptr<eng::ScriptedRandom> random_;
    std::shared_ptr<eng::CaptureSink> log_;
    int sinkId_ = 0;
    std::unique_ptr<BattleScreensProvider> battleScreens_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::HeadlessHost> host_;
};

}  // namespace testing_support
