// The cost of one battle frame in a busy fight room: area 1's first fight room of map 800001 with
// its nav mesh, the hero with a bow and two pets, a crowd of area 1's enemies (spawned as the
// stage spawns them, with the stage's statistics) chasing and attacking the hero on the nav mesh,
// 100 projectiles in flight and 20 burns ticking, both topped up between frames as they end. The
// world is stepped headless 2,000 frames of 1/60 s; the counters give the mean and the 99th
// percentile of one step, the cost of the wave's first steps on their own, and what the room
// really held, so that a figure from a room that fell quiet (enemies stuck or dead, bullets gone)
// does not pass unnoticed: such a run is reported as an error instead.
//
// The enemies carry the families' own deciding controllers, installed on the templates as the
// battle root does; the hero they are given at spawn is their target from the start. The hero
// walks to another corner of the room every five seconds, so the crowd keeps chasing rather than
// settling around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "battle/session/AnimatorHandler.h"
#include "screens/battle_ui/BattleHudTemplate.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/effects/PSEffectManager.h"
#include "data/content/StaticPetInfoData.h"
#include "battle/enemies/BossAIControllerMakers.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/ZombieTemplates.h"
#include "platform/Engine.h"
#include "platform/nav/NavigationSystem.h"
#include "data/stages/StaticWaveData.h"
#include "support/BowRoom.h"
#include "support/PlainMode.h"
#include "support/TestWorld.h"

using eng::Vector3;

namespace {

constexpr int kFrames = 2000;
// BATTLE_FRAME_FRAMES=N measures N frames instead, to look at the wave's first frames alone
int MeasuredFrames() {
    const char* text = std::getenv("BATTLE_FRAME_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : kFrames;
}
constexpr int kProjectiles = 100;
constexpr int kBuffs = 20;
constexpr int kFightRoom = 1;
constexpr float kUnitHp = 1e6f;  // nobody dies: the crowd stays the size it says
constexpr float kHeroMoveSeconds = 5.0f;

using testing_support::PlainMode;

// The enemy ids of map 800001's fight rooms, every weather, that have a template row.
std::vector<int> AreaOneKinds() {
    std::set<int> ids;
    if (const WaveWeatherTable* map = StaticWaveData::GetWaveData(BattleEnemySpawningHandler::MapId(1)))
        for (const auto& [weather, rooms] : *map)
            for (const auto& [room, row] : rooms)
                if (room > 0)
                    for (int id : row)
                        if (enemy_templates::Row(id)) ids.insert(id);
    return {ids.begin(), ids.end()};
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
    return values[at];
}

// With BATTLE_FRAME_TRACE=FILE, one line a measured frame goes to FILE.<enemies>[.hud].tsv: the
// frame, its time, the bullets made before it and each phase's ms, so that a slow stretch shows
// which phase grew. A module made during the run gets its column from then on.
class FrameTrace {
public:
    FrameTrace(int enemies, bool hud) {
        if (const char* path = std::getenv("BATTLE_FRAME_TRACE"); path && *path)
            path_ = std::string(path) + "." + std::to_string(enemies) + (hud ? ".hud" : "") + ".tsv";
    }
    ~FrameTrace() {
        if (path_.empty()) return;
        std::ofstream out(path_);
        out << "frame\tms\tmade\tbehaviours\tcleanup";
        for (const auto& name : names_) out << '\t' << name;
        out << '\n';
        for (const auto& row : rows_) {
            for (size_t i = 0; i < row.size(); ++i) out << (i ? "\t" : "") << row[i];
            for (size_t i = row.size(); i < names_.size() + 5; ++i) out << "\t0";
            out << '\n';
        }
    }
    void Add(int frame, double ms, int made, const eng::FrameCosts& costs) {
        if (path_.empty()) return;
        std::vector<double> row{static_cast<double>(frame), ms, static_cast<double>(made),
                                (costs.behaviours - last_.behaviours) * 1000.0, (costs.cleanup - last_.cleanup) * 1000.0};
        row.resize(names_.size() + 5, 0.0);
        for (const auto& [module, seconds] : costs.modules) {
            size_t at = std::find(names_.begin(), names_.end(), module) - names_.begin();
            if (at == names_.size()) {
                names_.push_back(module);
                row.push_back(0.0);
            }
            row[at + 5] = (seconds - Seconds(last_, module)) * 1000.0;
        }
        rows_.push_back(std::move(row));
        last_ = costs;
    }

private:
    static double Seconds(const eng::FrameCosts& costs, const std::string& module) {
        for (const auto& [name, seconds] : costs.modules)
            if (name == module) return seconds;
        return 0.0;
    }
    std::string path_;
    std::vector<std::string> names_;
    std::vector<std::vector<double>> rows_;
    eng::FrameCosts last_;
};

double TimedStep(testing_support::TestWorld& tw) {
    const auto start = std::chrono::steady_clock::now();
    tw.RunFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BattleFrame(benchmark::State& state, bool spreadStart) {
    const int enemyCount = static_cast<int>(state.range(0));
    const int frames = MeasuredFrames();
    for (auto _ : state) {
        testing_support::TestWorld tw({.seed = 11, .frameTime = 1.0f / 60.0f});
        map_content::DefineBattleLayers();
        enemy_templates::RegisterTemplates();
        StaticPetInfoData::InitData();

        // the room, its nav mesh built on its first frame as on a stage change
        eng::GameObject* room = eng::GameObject::Create("Room");
        map_content::BuildRoom(*room, *room_rows::FindRoomRow(kFightRoom), 1);
        eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
        // the battle scene's quest counters, which every hit reports to
        eng::GameObject::Create("BattleQuestCounterManager")->AddComponent<BattleQuestCounterManager>();
        testing_support::BowRoom battle(map_content::HeroStart(), 20, kUnitHp);
        DetectorHandler* hero = battle.hero;
        hero->GetComponent<BodyNode>()->Setup();
        // the effect manager, there from the game's start, and what the room's load builds ahead
        PSEffectManager::Get();
        MapManager::BuildAheadForFirstHits(hero);
        // the battle's interface over the fight, as a run shows it: meters, coins, the pause
        // button, the joystick and the emblem, with every fighter's bar over it
        const bool hud = state.range(1) != 0;
        if (hud) {
            battle_hud::RegisterTemplate();
            eng::Resources::LoadTemplate(battle_hud::kTemplatePath).Instantiate();
        }
        tw.RunFrames(1);
        if (hud) battle.hub->events().battleUIGroupShown.Invoke(true);
        auto& nav = eng::World::Get().GetSystem<eng::NavigationSystem>();

        std::vector<QV_PetHandler*> pets;
        for (int petId : {1, 4}) {
            eng::GameObject* pet = eng::Resources::Instantiate(hero_templates::PetTemplate(petId),
                                                               hero->transform()->position() + Vector3(2, 0, 0),
                                                               eng::Quaternion::identity());
            auto* handler = pet->GetComponent<QV_PetHandler>();
            handler->SetData(petId);
            handler->SetMaxHp(kUnitHp);
            handler->currentHp = kUnitHp;
            handler->TeleportToPlayer();
            pets.push_back(handler);
        }

        // the crowd, spread over the far part of the room, spawned as a stage spawns its wave
        const std::vector<int> kinds = AreaOneKinds();
        boss_controller_makers::Install();
        enemy_templates::RegisterTemplates();
        zombie_templates::Install();
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        BattleManager::missionId = BattleManager::MainMissionId(1, 1, false);
        auto* spawner = room->GetComponentInChildren<BattleEnemySpawningHandler>();
        eng::GameObject* point = eng::GameObject::Create("SpawnPoint");
        std::vector<EnemyAIController*> controllers;
        const int columns = 10;
        for (int n = 0; n < enemyCount; ++n) {
            const float x = -9.0f + 2.0f * static_cast<float>(n % columns);
            const float z = -4.0f + 1.5f * static_cast<float>(n / columns);
            point->transform()->SetPosition(nav.NearestPoint({x, 0, z}));
            DetectorHandler* unit = spawner->CreateEnemy(kinds[static_cast<size_t>(n) % kinds.size()], point->transform(),
                                                         nullptr, true, hero, true, battle.hub->enemys);
            if (!unit) continue;
            unit->_baseHp = kUnitHp;
            unit->currentHp = kUnitHp;
            if (hud) unit->RefreshHpBar();
            controllers.push_back(unit->GetComponent<EnemyAIController>());
        }
        // the wave's first step: the crowd starts, joins the nav mesh and finds its first paths
        const double spawnFrameMs = TimedStep(tw);
        tw.world().ResetFrameCosts();

        // the burns: one on the hero and on each of the first enemies, renewed once spent
        std::vector<DetectorHandler*> burned{hero};
        for (auto& unit : battle.hub->enemys)
            if (unit && burned.size() < static_cast<size_t>(kBuffs)) burned.push_back(unit.get());
        auto topUpBurns = [&] {
            int ticking = 0;
            for (DetectorHandler* unit : burned) {
                if (!unit->buffDetector()->Find(BuffType::Burning)) unit->buffDetector()->QV_AddBuff(BuffType::Burning, 5, nullptr);
                if (unit->buffDetector()->Find(BuffType::Burning)) ++ticking;
            }
            return ticking;
        };
        // a new bullet joins the list of live bullets on its first step, so the ones made since are
        // counted beside it
        int made = 0, ownerless = 0;
        std::vector<eng::Handle<ProjectileMover>> ours;
        auto inFlight = [&] {
            std::set<ProjectileMover*> live;
            for (auto* list : {&ProjectileMover::allbullet, &ours})
                for (auto& b : *list)
                    if (b && !b->gameObject()->IsDestroyPending()) live.insert(b.get());
            std::erase_if(ours, [](const eng::Handle<ProjectileMover>& b) { return !b; });
            return static_cast<int>(live.size());
        };
        // The first hundred stand for bullets already in flight when the measure starts, spread
        // over the room as the peer's room starts; later ones leave the hero, a few a frame, as
        // those end. Made all at the hero's spot in one frame, they would pile 200 colliders on one
        // point, which no fight does: a volley is a few bullets.
        auto topUpBullets = [&](bool spread) {
            const Vector3 hand = hero->transform()->position() + Vector3(0, 1, 0);
            for (int i = inFlight(); i < kProjectiles; ++i) {
                Vector3 from = hand;
                if (spread) {
                    const float across = static_cast<float>(i) * 0.618034f;
                    from = nav.NearestPoint({-9.0f + 18.0f * (across - std::floor(across)), 0,
                                             -10.0f + 18.0f * (static_cast<float>(i) + 0.5f) / kProjectiles}) +
                           Vector3(0, 1, 0);
                }
                ProjectileMover* bullet = battle.bow->GetProjectile(from);
                if (!bullet) break;
                bullet->AssignAngle(static_cast<float>((made * 37) % 360), 0);
                // an ownerless bullet stands still on the default layer: a pile of them costs a
                // contact per pair and measures nothing a player sees
                if (bullet->gameObject()->layer() != WeaponLayers::kPlayerBullet) ++ownerless;
                ours.emplace_back(bullet);
                ++made;
            }
            return inFlight();
        };
        const Vector3 kCorners[] = {{-6, 0, -10}, {6, 0, -10}, {6, 0, 4}, {-6, 0, 4}};

        std::vector<Vector3> last;
        for (auto& unit : battle.hub->enemys) last.push_back(unit->transform()->position());
        std::vector<float> travelled(last.size(), 0.0f);
        std::vector<bool> struck(controllers.size(), false);
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<size_t>(frames));
        long long bulletsAfterStep = 0, buffsAfterStep = 0;
        int fewestBullets = kProjectiles, fewestBuffs = kBuffs;
        const float burnedHpBefore = burned.back()->currentHp;
        const float heroHpBefore = hero->currentHp;
        int corner = 0;
        float nextHeroMove = 0;
        FrameTrace trace(enemyCount, hud);
        for (int frame = 0; frame < frames; ++frame) {
            if (eng::Time::time() >= nextHeroMove) {
                hero->transform()->SetPosition(nav.NearestPoint(kCorners[corner++ % 4]));
                nextHeroMove = eng::Time::time() + kHeroMoveSeconds;
            }
            fewestBullets = std::min(fewestBullets, topUpBullets(spreadStart && frame == 0));
            fewestBuffs = std::min(fewestBuffs, topUpBurns());
            frameMs.push_back(TimedStep(tw));
            trace.Add(frame, frameMs.back(), made, tw.world().frameCosts());
            bulletsAfterStep += inFlight();
            for (DetectorHandler* unit : burned) buffsAfterStep += unit->buffDetector()->Find(BuffType::Burning) ? 1 : 0;
            for (size_t i = 0; i < last.size(); ++i) {
                const Vector3 now = battle.hub->enemys[i] ? battle.hub->enemys[i]->transform()->position() : last[i];
                travelled[i] += Vector3::Distance(now, last[i]);
                last[i] = now;
            }
            for (size_t i = 0; i < controllers.size(); ++i)
                if (controllers[i] && (controllers[i]->isAttacking || controllers[i]->status() == AIStatus::Attack ||
                                       controllers[i]->status() == AIStatus::Shooting))
                    struck[i] = true;
        }

        int alive = 0, moved = 0, attacked = 0;
        for (auto& unit : battle.hub->enemys)
            if (unit && !unit->IsDead()) ++alive;
        for (float metres : travelled)
            if (metres > 2.0f) ++moved;
        for (bool hit : struck)
            if (hit) ++attacked;
        double total = 0;
        for (double ms : frameMs) total += ms;
        state.SetIterationTime(total / 1000.0);
        state.counters["mean_ms"] = total / frames;
        state.counters["p99_ms"] = Percentile(frameMs, 0.99);
        // the hitch a player feels as a wave comes in: its first step, and the first one with
        // the bullets and burns
        state.counters["spawn_frame_ms"] = spawnFrameMs;
        state.counters["first_frame_ms"] = frameMs.front();
        const auto slowest = std::max_element(frameMs.begin(), frameMs.end());
        state.counters["max_ms"] = *slowest;
        state.counters["slowest_frame"] = static_cast<double>(slowest - frameMs.begin());
        state.counters["enemies"] = static_cast<double>(battle.hub->enemys.size());
        state.counters["alive"] = alive;
        state.counters["moved_2m"] = moved;
        state.counters["attacked"] = attacked;
        state.counters["bullets_min"] = fewestBullets;
        state.counters["bullets_after_step"] = static_cast<double>(bulletsAfterStep) / frames;
        state.counters["bullets_made"] = made;
        state.counters["burns_min"] = fewestBuffs;
        state.counters["burns_after_step"] = static_cast<double>(buffsAfterStep) / frames;
        // where the measured frames' time went, per phase, in ms a frame
        const eng::FrameCosts costs = tw.world().frameCosts();
        const double perFrameMs = costs.frames > 0 ? 1000.0 / static_cast<double>(costs.frames) : 0.0;
        state.counters["phase_behaviours_ms"] = costs.behaviours * perFrameMs;
        state.counters["phase_cleanup_ms"] = costs.cleanup * perFrameMs;
        for (const auto& [module, seconds] : costs.modules) {
            std::string name = module.substr(module.rfind(':') == std::string::npos ? 0 : module.rfind(':') + 1);
            state.counters["phase_" + name + "_ms"] = seconds * perFrameMs;
        }
        state.counters["pets"] = static_cast<double>(std::count_if(pets.begin(), pets.end(), [](auto* p) { return !p->IsDead(); }));

        const char* fault = nullptr;
        if (static_cast<int>(battle.hub->enemys.size()) != enemyCount || alive != enemyCount)
            fault = "the crowd is not the size it says";
        else if (moved < enemyCount * 3 / 4)
            fault = "enemies stood still instead of chasing";
        else if (attacked < enemyCount / 2)
            fault = "the enemies hardly attacked";
        else if (hero->currentHp >= heroHpBefore)
            fault = "no attack reached the hero";
        else if (fewestBullets < kProjectiles || fewestBuffs < kBuffs)
            fault = "the bullets or the burns were not kept up";
        else if (ownerless > 0)
            fault = "bullets came out without the hero as their owner";
        else if (burned.back()->currentHp >= burnedHpBefore)
            fault = "the burns never ticked";
        else if (pets.size() != 2)
            fault = "the pets are missing";
        if (fault) {
            for (const auto& [name, counter] : state.counters) std::fprintf(stderr, "%s=%g ", name.c_str(), counter.value);
            std::fprintf(stderr, "\n");
            state.SkipWithError(fault);
        }
    }
}
// enemies, then 1 with the battle's interface shown
void BM_BattleFrame(benchmark::State& state) { BattleFrame(state, true); }
// The same room with its first hundred bullets all leaving the hero in the first frame: the
// worst first frame, kept in sight.
void BM_BattleFrameOneSpotStart(benchmark::State& state) { BattleFrame(state, false); }

BENCHMARK(BM_BattleFrame)
    ->Args({30, 0})
    ->Args({120, 0})
    ->Args({30, 1})
    ->Args({120, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameOneSpotStart)
    ->Args({30, 0})
    ->Args({120, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
