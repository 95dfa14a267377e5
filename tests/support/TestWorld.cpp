/*
 * Builds a headless engine world over a new temporary folder, and can replace it with another over
 * the same folder. The constructor makes what outlives a restart (folder, log sink, battle
 * screens, clock, random source), then calls MakeWorld, which Restart calls again. The host goes
 * before the world in both teardowns, because it was built on a reference to that world, and
 * statics are reset before the next one is made.
 */
#include "support/TestWorld.h"

#include <cstdlib>
#include <string>

#include "screens/roots/ScreenServices.h"
#include "screens/battle_ui/BattleScreensProvider.h"

namespace testing_support {

TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brivane-test-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in the string's own buffer, so pattern
    // names the new folder afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dataDir_ = pattern;
    log_ = std::make_shared<eng::CaptureSink>();
    sinkId_ = eng::Log::AddSink(log_);
    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    battleScreens_ = std::make_unique<BattleScreensProvider>();
    clock_ = std::make_shared<eng::FixedClock>();
    random_ = std::make_shared<eng::ScriptedRandom>(options_.seed);
    eng::StaticReset::RunAll();
    MakeWorld();
}

TestWorld::~TestWorld() {
    host_.reset();
    world_.reset();
    eng::StaticReset::RunAll();
    eng::Log::RemoveSink(sinkId_);
    std::error_code ec;
    // Through ec a failed removal is ignored instead of throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::MakeWorld() {
    eng::WorldConfig config;
    config.dataPath = dataDir_;
    config.seed = options_.seed;
    config.clock = clock_;
    config.random = random_;
    config.device = options_.device;
    config.platform = options_.platform;
    config.logFile = false;
    config.costFrames = options_.costFrames;
    world_ = std::make_unique<eng::World>(config);
    world_->Provide<BattleScreens>(*battleScreens_);
    host_ = std::make_unique<eng::HeadlessHost>(*world_, options_.frameTime);
    // as the game's start-up does, so that the records reach the screens in every test
    ProvideScreenServices(*world_);
}

void TestWorld::Restart() {
    host_->Quit();
    host_.reset();
    world_.reset();
    eng::StaticReset::RunAll();
    MakeWorld();
}

}  // namespace testing_support
