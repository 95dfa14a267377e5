// The cost of one frame of the busiest mode: the fish game's first field with its 50 runners
// heading for the treasure and its 10 hunters chasing the hero, stepped headless 2,000 frames of
// 1/60 s once the crowd is complete. The counters give the mean and the 99th percentile of one
// step and what the field held, so that a field that fell quiet is seen as such.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "battle/session/BattleManager.h"
#include "screens/modes/QV_FishGameMode.h"
#include "support/TestWorld.h"

namespace {

constexpr int kFrames = 2000;

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
    return values[at];
}

void FishGameFrame(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TestWorld tw({.seed = 3, .frameTime = 1.0f / 60.0f});
        fish_game_scene::Register();
        eng::SceneManager::LoadScene(fish_game_scene::kSceneV2);
        const bool full = tw.RunUntil(
            [] {
                auto* hub = BattleManager::instance;
                return hub && hub->enemys.size() >= static_cast<size_t>(QV_FishGameMode::kHunters) &&
                       hub->protectedObjects.size() > static_cast<size_t>(QV_FishGameMode::kRunners);
            },
            60 * 60);
        if (!full) {
            state.SkipWithError("the fish game's crowd never came");
            return;
        }
        std::vector<double> frameMs;
        frameMs.reserve(kFrames);
        double total = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            tw.RunFrames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            frameMs.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
        state.counters["mean_ms"] = total / kFrames;
        state.counters["p99_ms"] = Percentile(frameMs, 0.99);
        state.counters["runners"] = static_cast<double>(BattleManager::instance->protectedObjects.size() - 1);
        state.counters["hunters"] = static_cast<double>(BattleManager::instance->enemys.size());
    }
}

BENCHMARK(FishGameFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
