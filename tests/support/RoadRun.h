#pragma once
// Plays the main road headless: launch, the start-up chain, the home scene, the start of an area
// run, then the autopilot through the area's stages until the last stage is cleared, the hero is
// down with no revive, or the run stalls. What each stage saw is kept for the caller to check or
// print.
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "support/Autopilot.h"

namespace testing_support {

struct RoadStage {
    int stage = 0;
    int roomId = 0;            // the wave table's key of the stage's room; 0 for the start and rest areas
    std::vector<int> spawned;  // the enemy ids that entered the stage, in spawning order
    int killed = 0;
    float coins = 0;  // the run's coins when the stage ended
    float heroHp = 0;
    float heroMaxHp = 0;
};

enum class RoadEnd { Running, LastStage, HeroDown, Reached, Stalled, NoStart };

struct RoadSettings {
    int area = 1;
    bool dark = false;
    // A player past the intro (the profile's intro steps done), as the home scene's own checks
    // would otherwise hand a new player to the intro battles.
    bool pastIntro = true;
    // Stop once this stage is cleared (0: the area's last stage).
    int lastStage = 0;
    // Stop as soon as this stage's enemies are all in the room (0: play on).
    int untilSpawnedStage = 0;
    // Simulated seconds without a new stage after which the run counts as stalled.
    float stallSeconds = 180.0f;
    // Called as each stage ends.
    std::function<void(const RoadStage&)> onStage;
};

class RoadRun {
public:
    RoadRun(eng::World& world, eng::HeadlessHost& host, RoadSettings settings);

    // Runs the whole road; returns how it ended.
    RoadEnd Play();

    const std::vector<RoadStage>& stages() const { return stages_; }
    // Why the run stalled or could not start, with the place it was at.
    const std::string& problem() const { return problem_; }
    float simulatedSeconds() const { return simulated_; }
    static const char* EndName(RoadEnd end);

private:
    bool ReachHome();
    void Watch();
    void CloseStage();

    eng::World& world_;
    eng::HeadlessHost& host_;
    RoadSettings settings_;
    Autopilot pilot_;
    std::vector<RoadStage> stages_;
    RoadStage current_;
    bool inStage_ = false;
    std::vector<eng::Handle<eng::GameObject>> seen_;
    int killedAtStart_ = 0;
    float stageStartedAt_ = 0;
    float lastSpawnAt_ = 0;
    float simulated_ = 0;
    std::string problem_;
};

}  // namespace testing_support
