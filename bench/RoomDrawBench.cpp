// The wall time of one drawn battle frame: area 1's first fight room at 1280x720 in a real window
// (OpenGL through whatever driver the display gives, Mesa's software rasteriser under Xvfb), the
// hero with a bow, a crowd of area 1's enemies with their hp bars and the battle's interface, 20
// of them burning and 60 of the hero's arrows in flight, topped up as they end, under the stage's
// environment at the game's highest quality (the sun's shadow map) and at its lowest (blobs). The window's
// frame statistics give the figure: the median and the 90th percentile of a frame's work
// (stepping, drawing, presenting) over 300 frames after 30 to settle, and the same world's frame
// stepped without drawing, so that the drawing's share shows; and the CPU time of all the
// process's threads per drawn frame, which a busy machine does not inflate, and of the game's own
// thread alone. Without a display the
// run is reported as an error rather than a figure.
//
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/RoomDrawBench
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/enemies/BossAIControllerMakers.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/ZombieTemplates.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/StageRooms.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/settings/GameSettings.h"
#include "data/stages/StaticWaveData.h"
#include "platform/Engine.h"
#include "platform/host/WindowHost.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/RenderSystem.h"
#include "screens/battle_ui/BattleHudTemplate.h"
#include "support/BowRoom.h"
#include "support/PlainMode.h"
#include "support/TestWorld.h"

using eng::Vector3;

namespace {

constexpr int kSettleFrames = 30;
constexpr int kFrames = 300;
constexpr int kArrows = 60;
constexpr int kBurns = 20;
constexpr float kUnitHp = 1e6f;

// CPU time of every thread of the process (the rasteriser's own included), in milliseconds: the
// work a frame takes whatever else the machine is doing, which wall time on a busy machine is not.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread alone: the game's own thread, which sets every draw up for the
// rasteriser's threads; on an idle machine a frame cannot take less wall time than this.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

void BM_RoomDraw(benchmark::State& state) {
    const int enemyCount = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    for (auto _ : state) {
        testing_support::TestWorld tw({.seed = 7, .frameTime = 1.0f / 60.0f});
        eng::WindowHost window(tw.world(), {.width = 1280, .height = 720, .vsync = false, .sound = false});
        std::string error;
        if (!window.Open(&error)) {
            state.SkipWithError(("no window: " + error).c_str());
            break;
        }
        window.set_fixedStep(1.0f / 60.0f);
        map_content::DefineBattleLayers();
        boss_controller_makers::Install();
        enemy_templates::RegisterTemplates();
        zombie_templates::Install();

        // the stage's environment as a run has it: its sun casts shadows above the middle quality
        if (quality >= 0) {
            GameSettings::QualitySettingNum = quality;
            eng::QualitySettings::SetQualityLevel(quality > 2 ? 2 : 0);
            map_content::RegisterRoomTemplates();
            eng::Resources::Instantiate(StageRooms::EnvironmentOf(1, 2, false), {}, eng::Quaternion::identity());
        }
        eng::GameObject* room = eng::GameObject::Create("Room");
        map_content::BuildRoom(*room, *room_rows::FindRoomRow(1), 1);
        eng::GameObject::Create("Mode")->AddComponent<testing_support::PlainMode>();
        testing_support::BowRoom battle(map_content::HeroStart(), 20, kUnitHp);
        battle.hero->GetComponent<BodyNode>()->Setup();
        battle_hud::RegisterTemplate();
        eng::Resources::LoadTemplate(battle_hud::kTemplatePath).Instantiate();
        window.RunFrames(1);
        battle.hub->events().battleUIGroupShown.Invoke(true);

        std::set<int> kinds;
        if (const WaveWeatherTable* map = StaticWaveData::GetWaveData(BattleEnemySpawningHandler::MapId(1)))
            for (const auto& [weather, rooms] : *map)
                for (const auto& [number, row] : rooms)
                    for (int id : row)
                        if (number > 0 && enemy_templates::Row(id)) kinds.insert(id);
        const std::vector<int> ids(kinds.begin(), kinds.end());
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        BattleManager::missionId = BattleManager::MainMissionId(1, 1, false);
        auto& nav = eng::World::Get().GetSystem<eng::NavigationSystem>();
        auto* spawner = room->GetComponentInChildren<BattleEnemySpawningHandler>();
        eng::GameObject* point = eng::GameObject::Create("SpawnPoint");
        for (int n = 0; n < enemyCount && !ids.empty(); ++n) {
            point->transform()->SetPosition(nav.NearestPoint({-9.0f + 2.0f * (n % 10), 0, -4.0f + 1.5f * (n / 10)}));
            DetectorHandler* unit = spawner->CreateEnemy(ids[static_cast<size_t>(n) % ids.size()], point->transform(),
                                                         nullptr, true, battle.hero, true, battle.hub->enemys);
            if (!unit) continue;
            unit->_baseHp = kUnitHp;
            unit->currentHp = kUnitHp;
            unit->RefreshHpBar();
        }
        int made = 0;
        auto topUp = [&] {
            int burning = 0;
            for (auto& unit : battle.hub->enemys) {
                if (!unit || burning >= kBurns) continue;
                if (!unit->buffDetector()->Find(BuffType::Burning)) unit->buffDetector()->QV_AddBuff(BuffType::Burning, 5, nullptr);
                ++burning;
            }
            int flying = 0;
            for (auto& b : ProjectileMover::allbullet)
                if (b && !b->gameObject()->IsDestroyPending()) ++flying;
            for (; flying < kArrows; ++flying)
                if (ProjectileMover* arrow = battle.bow->GetProjectile(battle.hero->transform()->position() + Vector3(0, 1, 0)))
                    arrow->AssignAngle(static_cast<float>((made++ * 37) % 360), 0);
        };
        for (int i = 0; i < kSettleFrames; ++i) {
            topUp();
            window.RunFrame();
        }
        const size_t first = window.stats().samplesMs.size();
        const double cpuBefore = ProcessCpuMs();
        const double mainBefore = ThreadCpuMs();
        for (int i = 0; i < kFrames; ++i) {
            topUp();
            window.RunFrame();
        }
        const double cpuPerFrame = (ProcessCpuMs() - cpuBefore) / kFrames;
        const double mainCpuPerFrame = (ThreadCpuMs() - mainBefore) / kFrames;
        const std::vector<double> drawn(window.stats().samplesMs.begin() + static_cast<long>(first),
                                        window.stats().samplesMs.end());
        // the same world stepped with its drawing switched off: what the frame costs without it
        auto& render = tw.world().GetSystem<eng::RenderSystem>();
        render.set_drawing(false);
        const size_t second = window.stats().samplesMs.size();
        for (int i = 0; i < kFrames / 3; ++i) {
            topUp();
            window.RunFrame();
        }
        const std::vector<double> stepped(window.stats().samplesMs.begin() + static_cast<long>(second),
                                          window.stats().samplesMs.end());
        render.set_drawing(true);
        window.RunFrame();
        const eng::FrameStats frame = render.lastFrame();
        double total = 0;
        for (double ms : drawn) total += ms;
        state.SetIterationTime(total / 1000.0);
        state.counters["median_ms"] = Percentile(drawn, 0.5);
        state.counters["p90_ms"] = Percentile(drawn, 0.9);
        state.counters["cpu_ms_per_frame"] = cpuPerFrame;
        state.counters["main_cpu_ms_per_frame"] = mainCpuPerFrame;
        state.counters["undrawn_median_ms"] = Percentile(stepped, 0.5);
        state.counters["enemies"] = static_cast<double>(battle.hub->enemys.size());
        state.counters["draws"] = frame.meshDraws;
        state.counters["shadow_casters"] = frame.shadowCasters;
        state.counters["triangles"] = frame.triangles;
        state.counters["world_triangles"] = frame.worldTriangles;
        window.Quit();
        if (static_cast<int>(battle.hub->enemys.size()) != enemyCount) state.SkipWithError("the crowd is not the size it says");
    }
}
// 30 enemies, at the game's highest quality (the sun's shadow map), at the quality a new player
// starts with, at its lowest (blobs, and fewer effects), and without the stage's environment (no
// fog, no sun that casts shadows)
BENCHMARK(BM_RoomDraw)->Args({30, 4})->Args({30, 2})->Args({30, 0})->Args({30, -1})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
