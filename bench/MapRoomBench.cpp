// Building one room of the main mode, as a stage change does: the room from its layout row and
// the nav mesh over its floor and obstacles. The biggest row is measured.
#include <benchmark/benchmark.h>

#include "battle/session/maps/RoomBuilder.h"
#include "platform/nav/NavFromColliders.h"
#include "support/TestWorld.h"

namespace {

void BM_BuildRoomWithNavMesh(benchmark::State& state) {
    testing_support::TestWorld tw;
    const room_rows::RoomRow& row = *room_rows::FindRoomRow(state.range(0));
    const int ground = 1 << map_content::GroundLayer();
    for (auto _ : state) {
        eng::GameObject* room = eng::GameObject::Create("Room");
        map_content::BuildRoom(*room, row, 1);
        benchmark::DoNotOptimize(eng::BuildNavMeshFromColliders({.floorLayers = ground, .obstacleLayers = ~ground},
                                                                 RoomNavMesh::Settings()));
        eng::Object::DestroyImmediate(room);
    }
}
void BM_BuildRoomOnly(benchmark::State& state) {
    testing_support::TestWorld tw;
    const room_rows::RoomRow& row = *room_rows::FindRoomRow(state.range(0));
    for (auto _ : state) {
        eng::GameObject* room = eng::GameObject::Create("Room");
        map_content::BuildRoom(*room, row, 1);
        eng::Object::DestroyImmediate(room);
    }
}
BENCHMARK(BM_BuildRoomOnly)->Arg(42)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BuildRoomWithNavMesh)->Arg(41)->Arg(42)->Arg(room_rows::kBossVariant)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
