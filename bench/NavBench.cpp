// Path agents chasing a moving target in one room with obstacles, and the room's mesh build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/nav/AIPath.h"
#include "platform/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

// A 30 x 30 m room with eight crates and two walls.
eng::NavGeometry Arena() {
    eng::NavGeometry g;
    // The boxes are given as a centre and half extents: a centre at y -0.25 with half height 0.25
    // puts the floor's top at y 0, where the agents and the target are placed.
    g.AddFloorBox({0, -0.25f, 0}, {15, 0.25f, 15});
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about a quarter of pi, so the eight crates ring the centre at 9 m, 45 degrees
        // apart; i = 2 lands near (0, 9).
        float a = i * 0.785f;
        g.AddObstacle({9 * std::cos(a), 0.5f, 9 * std::sin(a)}, {0.75f, 0.5f, 0.75f},
                      eng::Quaternion::Euler(0, i * 20.0f, 0));
    }
    g.AddObstacle({0, 1, 4}, {5, 1, 0.3f});
    g.AddObstacle({0, 1, -4}, {5, 1, 0.3f});
    return g;
}

void BM_NavChase(benchmark::State& state) {
    testing_support::TestWorld tw;
    auto& nav = eng::World::Get().GetSystem<eng::NavigationSystem>();
    if (!nav.Build(Arena())) {
        state.SkipWithError("the arena's mesh did not build");
        return;
    }
    eng::GameObject* target = eng::GameObject::Create("target");
    const int count = static_cast<int>(state.range(0));
    std::vector<eng::AIPath*> agents;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* go = eng::GameObject::Create("enemy");
        go->transform()->SetPosition({-13.0f + (i % 10) * 2.8f, 0, -13.0f + (i / 10) * 1.3f});
        auto* agent = go->AddComponent<eng::AIPath>();
        agent->target = target->transform();
        agent->maxSpeed = 4.0f;
        agent->repathRate = 0.5f;
        agents.push_back(agent);
    }
    // One frame runs before the timed loop, so the agents' first step is not measured.
    tw.RunFrames(1);
    long long frame = 0;
    for (auto _ : state) {
        // Time comes from the frame count, not a clock, so the target takes the same path in every
        // run. At 0.5 rad/s on a 7 m circle it moves at 3.5 m/s, just under the agents' 4, and
        // passes between the walls' ends and the crates.
        float t = static_cast<float>(frame++) / 60.0f;
        target->transform()->SetPosition({7 * std::cos(t * 0.5f), 0, 7 * std::sin(t * 0.5f)});
        tw.world().Step(1.0f / 60.0f);
    }
    state.counters["agents"] = static_cast<double>(nav.crowdAgentCount());
    // how close the pack keeps to the target: a stuck agent shows up here
    double gap = 0;
    for (eng::AIPath* a : agents) gap += Vector3::Distance(a->transform()->position(), target->transform()->position());
    state.counters["meanGap"] = gap / count;
    // An item is one agent for one frame: 60 agents over 1,000 frames make 60,000.
    state.SetItemsProcessed(state.iterations() * count);
}
// one iteration is one frame: 1,000 frames of the chase
BENCHMARK(BM_NavChase)->Arg(60)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_NavBuildArena(benchmark::State& state) {
    testing_support::TestWorld tw;
    auto& nav = eng::World::Get().GetSystem<eng::NavigationSystem>();
    eng::NavGeometry arena = Arena();
    // The geometry is made once outside the loop, so only the mesh build is timed.
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build(arena));
}
BENCHMARK(BM_NavBuildArena)->Unit(benchmark::kMillisecond);

void BM_NavFindPath(benchmark::State& state) {
    testing_support::TestWorld tw;
    auto& nav = eng::World::Get().GetSystem<eng::NavigationSystem>();
    nav.Build(Arena());
    // The straight line between these corners crosses both walls and two crates, so the path has
    // to bend round them.
    for (auto _ : state) benchmark::DoNotOptimize(nav.FindPath({-12, 0, -12}, {12, 0, 12}));
}
BENCHMARK(BM_NavFindPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
