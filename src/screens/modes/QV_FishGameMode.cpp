/*
 * Runs the fish game, from building its scenes and maps to the waves of each stage and the result.
 * StartNextStage is the main path: it replaces the map, puts the hero at the start and runs
 * Round1, or shows the result once the maps are used up. Round1 flies the camera from the treasure
 * to the hero while runners are sent to the treasure, then sends hunters after the hero.
 * QV_FishGameModeV2 holds the counters that the HUD reads each frame, reached through its static
 * instance. BuildScene wires one treasure and one set of camera points into both that component
 * and the mode.
 */
#include "screens/modes/QV_FishGameMode.h"

#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/StaticEnemyData.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "screens/modes/ModeScene.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "battle/session/ModeHandlers.h"

QV_FishGameModeV2* QV_FishGameModeV2::instance = nullptr;

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_FishGameMode>();

// The opening camera move: held for 2 s at distance 80, flown in over 3 s, then eased back to the
// player's own view in 1 s.
constexpr float kFlyInDistance = 80;
constexpr float kFlyInMouseY = -15;
constexpr float kFlyInHold = 2;
constexpr float kFlyInSeconds = 3;
constexpr float kFlyBackSeconds = 1;
// The longest time, in seconds, that a stage waits for the new map's mesh batching.
constexpr float kBatchingWait = 1;
// Half the side of the square field: it runs from -30 to 30 on x and z.
constexpr float kFieldHalf = 30;
constexpr int kSpawnPoints = 7;
// Start stores the units' statistics under this id and makes it the current mission id; the two
// must match for the units to find them.
constexpr int kMissionId = 1000001;
constexpr int kUnitLevel = 10;
constexpr int kUnitHp = 400;
constexpr int kUnitAttack = 90;

// Null without a battle manager or a player, so callers test the result.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

int RandomWalkSpeed() { return eng::Random::Range(2, 5); }

}  // namespace

void QV_FishGameModeV2::Awake() {
    instance = this;
    // provided_ pairs this with the withdrawal in OnDestroy, so rules are withdrawn just when this
    // component has provided them.
    eng::World::Get().Provide<ModeRules>(rules_);
    provided_ = true;
}

void QV_FishGameModeV2::OnDestroy() {
    if (provided_) eng::World::Get().Withdraw<ModeRules>(rules_);
    provided_ = false;
    // The test keeps a component destroyed late from clearing the instance of a newer one that has
    // already taken its place.
    if (instance == this) instance = nullptr;
}

void QV_FishGameBattleUI::Awake() {
    instance = this;
    // The Money slot decides for both labels: when it is empty, DistText is made too and replaces
    // whatever it held. On an object without a RectTransform neither is made, and Update then
    // leaves the text alone.
    if (!Money) {
        auto* rect = dynamic_cast<eng::RectTransform*>(transform());
        if (rect) {
            Money = popup_layout::CentredLabel(rect, "Money", {60, 0}, {240, 56}, 34);
            DistText = popup_layout::CentredLabel(rect, "DistText", {-120, 0}, {140, 56}, 28);
        }
    }
}

void QV_FishGameBattleUI::Update() {
    // The counters may not exist yet or may be gone with their scene, so they are looked up on
    // each frame and the last text stays when they are missing.
    if (QV_FishGameModeV2* counters = QV_FishGameModeV2::instance; counters && Money)
        Money->SetText(FallenText(counters->totalPlayer, counters->alivePlayer));
}

void QV_FishGameMode::Start() {
    // the field's units take the fish game's statistics, whichever door started the run
    BattleManager::missionId = kMissionId;
    // The table is static and outlasts the scene, so a later run finds the curve there and must
    // not add it again.
    if (!StaticEnemyData::enemyMapByMissionId().contains(kMissionId))
        StaticEnemyData::AddHumanEnemyCurve(kMissionId, kUnitLevel, kUnitHp, kUnitAttack, 0);
    // The numbers are kept twice: Round1 loops over the mode's own totalPlayer, while the HUD
    // shows those of the counters component. A change to one does not reach the other.
    totalPlayer = kRunners;
    alivePlayer = kRunners;
    if (QV_FishGameModeV2* counters = QV_FishGameModeV2::instance) {
        counters->totalPlayer = kRunners;
        counters->alivePlayer = kRunners;
    }
    // The path depends on currentMap at this moment. Register provides "Maps/70000/Env_Day", which
    // matches a currentMap of 0, so this has to run before StartNextStage raises the number.
    const std::string environment = "Maps/" + std::to_string(70000 + currentMap) + "/Env_Day";
    if (eng::Prefab made = eng::Resources::LoadTemplate(environment))
        made.Instantiate(transform()->parent());
    else
        eng::Log::ErrorF("The fish game has no environment {0}", environment);
}

// There is nothing to prepare here, so the routine just lets one frame pass.
eng::Routine QV_FishGameMode::InitMission() { co_await eng::NextFrame(); }

void QV_FishGameMode::PrepareMission() { StartCoroutine(StartNextStage()); }

// Moves the run on by one map at each call. The number is raised first, so a currentMap of 0 leads
// to map 1, and a call made on the last map takes the number past kLastMap, which loads no map and
// ends in the result.
eng::Routine QV_FishGameMode::StartNextStage() {
    currentMap += 1;
    BattleManager::missionSessionId = currentMap;
    // The old map goes first and a frame passes before the next is made, so the two do not stand
    // in the same place together. Clearing mapPrefab also keeps Round1 from using the old spawner
    // if the new map fails to load.
    if (mapPrefab) {
        eng::Object::Destroy(mapPrefab->gameObject());
        mapPrefab = nullptr;
    }
    co_await eng::NextFrame();

    if (currentMap <= kLastMap) {
        // Lowered before the map is made, since the wait below is for the new map's batching; a
        // value left from the previous map would end that wait at once.
        MapManager::meshBatchingDone = false;
        eng::Prefab map = eng::Resources::LoadTemplate(MapPath(currentMap));
        if (!map) {
            // The stage goes on without a map: the hero is still placed, and Round1 stops with an
            // error when it looks for a spawning point.
            eng::Log::ErrorF("The fish game has no map {0}", MapPath(currentMap));
        } else {
            eng::GameObject* made = map.Instantiate(transform()->parent());
            mapPrefab = made->GetComponent<QV_FishGameMap>();
            // the way on is open from the start: the hero may leave whenever it likes
            if (mapPrefab && mapPrefab->Teleport) mapPrefab->Teleport->ShowTeleport();
        }
        // The wait ends when batching reports done or after 1 s, so a map that never reports
        // cannot hold up the stage.
        const float limit = eng::Time::time() + kBatchingWait;
        while (!MapManager::meshBatchingDone && eng::Time::time() < limit) co_await eng::NextFrame();
    }

    // Called after the wait, so the teleport ends with the new map in place.
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowBossHpBar(false);
    screens.ShowExpMeter(false);
    // The hero is carried over from stage to stage: it is switched on, moved to the start point
    // and stopped, because leftover velocity would push it off that point. Without a start point
    // it stays where it is.
    if (DetectorHandler* hero = Hero()) {
        hero->gameObject()->SetActive(true);
        if (playerStartPoint)
            hero->transform()->SetPositionAndRotation(playerStartPoint->position(), playerStartPoint->rotation());
        if (eng::Rigidbody* body = hero->rigidBody()) body->set_velocity(eng::Vector3::zero());
        if (AnimatorHandler* animator = hero->animatorHandler()) {
                animator->Play("Idle");
        }
    }
    if (currentMap <= kLastMap) {
        co_await Round1();
    } else if (BattleManager::instance) {
        BattleManager::instance->ShowFishGameResult();
    }
}

// Plays one stage's opening and waves. The camera tweens are started and not awaited, so the first
// runners appear while the camera is still flying.
eng::Routine QV_FishGameMode::Round1() {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    DetectorHandler* hero = Hero();
    if (camera && tempTarget) {
        camera->SetMainTarget(tempTarget.get());
        // The player's view is saved before the values are overwritten below; the last tweens
        // return to these numbers.
        oriDist = camera->defaultDistance;
        oriMouseY = camera->mouseY;
    }
    co_await eng::NextFrame();
    if (camera && tempTarget) {
        // The camera now follows tempTarget, so placing it on the money ball makes the shot open
        // on the treasure.
        if (MoneyBall) tempTarget->SetPosition(MoneyBall->position());
        camera->defaultDistance = kFlyInDistance;
        camera->mouseY = kFlyInMouseY;
    }
    co_await eng::WaitForSeconds(kFlyInHold);
    // The camera is fetched again because it may have gone during the 2 s hold. The tweens outlive
    // this block, so they keep handles and test them at each step.
    if ((camera = v3rdPersonCamera::instance()) && tempTarget && hero) {
        eng::Handle<v3rdPersonCamera> view = camera;
        eng::Handle<DetectorHandler> followed = hero;
        // Copied into locals so that the completion callback does not reach back into the mode,
        // which may be gone by then.
        const float dist = oriDist, mouseY = oriMouseY;
        // Distance goes from 80 to 0 and mouseY from -15 to 0 in the same 3 s in which tempTarget
        // travels, so all three arrive together.
        eng::Tween::Value(camera->defaultDistance, 0.0f, kFlyInSeconds, [view](float v) {
            if (view) view->defaultDistance = v;
        });
        eng::Tween::Value(camera->mouseY, 0.0f, kFlyInSeconds, [view](float v) {
            if (view) view->mouseY = v;
        });
        // The goal is one unit above where the hero stands now; it does not follow a moving hero.
        // On arrival the camera is handed to the hero's own transform, and distance and mouseY
        // ease back to the saved values.
        eng::Tween::Move(tempTarget.get(), hero->transform()->position() + eng::Vector3{0, 1, 0}, kFlyInSeconds)
            .OnComplete([view, followed, dist, mouseY] {
                if (!view) return;
                if (followed) view->SetMainTarget(followed->transform());
                eng::Tween::Value(view->defaultDistance, dist, kFlyBackSeconds, [view](float v) {
                    if (view) view->defaultDistance = v;
                });
                eng::Tween::Value(view->mouseY, mouseY, kFlyBackSeconds, [view](float v) {
                    if (view) view->mouseY = v;
                });
            });
    }

    // the runners, one every 0.2 s, for the treasure
    for (int i = 0; i < totalPlayer; ++i) {
        co_await eng::WaitForSeconds(kRunnerGap);
        // The spawner and hub are read again after each wait, since the map can be replaced or the
        // battle can end in between. Leaving here also skips the hunters.
        BattleEnemySpawningHandler* spawner = mapPrefab ? mapPrefab->spawningHandler.get() : nullptr;
        auto* hub = BattleManager::instance;
        if (!spawner || spawner->spawningPoints.empty() || !hub) {
            eng::Log::Error("The fish game's map has no spawning point; no runner comes");
            co_return;
        }
        eng::Transform* point =
            spawner->spawningPoints[static_cast<std::size_t>(PointOf(i, static_cast<int>(spawner->spawningPoints.size())))].get();
        // Runners join protectedObjects, the list that also holds the treasure, and share its team
        // index 0.
        DetectorHandler* runner = spawner->CreateEnemy(kRunnerId, point, point ? point->GetComponent<BattleEnemySpawningPoint>() : nullptr,
                                                       true, nullptr, true, hub->protectedObjects);
        // A runner that could not be made is skipped, but the counters set in Start still include
        // it.
        if (!runner) continue;
        if (auto* ai = runner->GetComponent<EnemyAIController>()) {
            ai->Set_target(targetObj.get());
            ai->walkSpeed = static_cast<float>(RandomWalkSpeed());
        }
        runner->teamIndex = 0;
        runner->gameObject()->set_layer(kRunnerLayer);
    }

    // the hunters, all at once, for the hero
    BattleEnemySpawningHandler* spawner = mapPrefab ? mapPrefab->spawningHandler.get() : nullptr;
    // The spawner is fetched anew because the runner loop has waited many times since the last
    // look.
    if (auto* hub = BattleManager::instance; spawner && !spawner->spawningPoints.empty() && hub) {
        for (int j = 0; j < kHunters; ++j) {
            eng::Transform* point =
                spawner->spawningPoints[static_cast<std::size_t>(PointOf(j, static_cast<int>(spawner->spawningPoints.size())))].get();
            // Hunters go into the hub's enemys list and get team index 1, which sets them against
            // the runners' side.
            DetectorHandler* hunter = spawner->CreateEnemy(kHunterId, point, point ? point->GetComponent<BattleEnemySpawningPoint>() : nullptr,
                                                           true, nullptr, true, hub->enemys);
            if (!hunter) continue;
            if (auto* ai = hunter->GetComponent<EnemyAIController>()) {
                // The hero is looked up for each hunter, not taken from the pointer read at the
                // start of the round.
                ai->Set_target(Hero());
                ai->walkSpeed = static_cast<float>(RandomWalkSpeed());
            }
            hunter->teamIndex = 1;
            // Replaces the base attack that the hunter was created with.
            hunter->setBaseAttack(kHunterAttack);
        }
    }
    co_await eng::NextFrame();
}

namespace fish_game_scene {
namespace {

// Makes a coloured cube, with a collider just when it is solid; without one it is mere decoration.
eng::GameObject* Block(const char* name, eng::Transform* parent, eng::Vector3 at, eng::Vector3 size, eng::Color color,
                       bool solid) {
    eng::GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Cube, name, parent, at, size, color);
    if (solid) go->AddComponent<eng::BoxCollider>();
    return go;
}

// An open field: a floor, low edges, seven spawning points along the far side and the portal
// beyond the treasure.
void BuildField(eng::GameObject& root, int map) {
    auto* field = root.AddComponent<QV_FishGameMap>();
    eng::Transform* t = root.transform();
    const eng::Color grass = map == 1 ? eng::Color(0.35f, 0.6f, 0.35f) : eng::Color(0.45f, 0.55f, 0.3f);
    // Half a unit thick and centred at -0.25, so its top lies at height 0, where the edges,
    // spawning points and portal stand. The ground layer marks it as floor.
    Block("Floor", t, {0, -0.25f, 0}, {kFieldHalf * 2, 0.5f, kFieldHalf * 2}, grass, true)->set_layer(map_content::GroundLayer());
    const eng::Color edge(0.5f, 0.42f, 0.3f);
    Block("EdgeSouth", t, {0, 0.6f, -kFieldHalf}, {kFieldHalf * 2, 1.2f, 0.6f}, edge, true);
    Block("EdgeNorth", t, {0, 0.6f, kFieldHalf}, {kFieldHalf * 2, 1.2f, 0.6f}, edge, true);
    Block("EdgeWest", t, {-kFieldHalf, 0.6f, 0}, {0.6f, 1.2f, kFieldHalf * 2}, edge, true);
    Block("EdgeEast", t, {kFieldHalf, 0.6f, 0}, {0.6f, 1.2f, kFieldHalf * 2}, edge, true);
    eng::GameObject* spawnerObject = eng::GameObject::Create("BattleEnemySpawningHandler", t);
    auto* spawner = spawnerObject->AddComponent<BattleEnemySpawningHandler>();
    for (int i = 0; i < kSpawnPoints; ++i) {
        eng::GameObject* point = eng::GameObject::Create(eng::Format("SpawnPoint_{0}", i), spawnerObject->transform());
        // Points 0 to 6 lie 6 units apart on a line at z -20: point 0 at x -18, point 3 at 0 and
        // point 6 at 18.
        point->transform()->SetLocalPosition({-18.0f + 6.0f * static_cast<float>(i), 0, -20});
        point->AddComponent<BattleEnemySpawningPoint>();
        spawner->spawningPoints.emplace_back(point->transform());
    }
    field->spawningHandler = spawner;
    eng::GameObject* portal = eng::GameObject::Create("Portal", t);
    // At z 27, three units inside the north edge and across the field from the spawning points.
    portal->transform()->SetLocalPosition({0, 0, kFieldHalf - 3});
    auto* trigger = portal->AddComponent<eng::BoxCollider>();
    // A trigger reports the hero without stopping it. Its height of 2.5 centred at 1.25 makes it
    // start at the floor.
    trigger->set_isTrigger(true);
    trigger->set_size({4, 2.5f, 1.6f});
    trigger->set_center({0, 1.25f, 0});
    // The blocker fills depths 0.45 to 0.75 of a trigger that reaches from -0.8 to 0.8, so a hero
    // coming from the field touches the trigger first.
    eng::GameObject* blocker = Block("Blocker", portal->transform(), {0, 1.3f, 0.6f}, {4, 2.6f, 0.3f},
                                     eng::Color(0.3f, 0.5f, 0.9f), true);
    field->Teleport = portal->AddComponent<QV_Teleport>();
    field->Teleport->blocker = blocker;
    field->Teleport->triggerBox = trigger;
    Block("PortalFrame", portal->transform(), {0, 3.0f, 0.6f}, {4.6f, 0.4f, 0.4f}, eng::Color(0.9f, 0.75f, 0.3f), false);
    eng::GameObject::Create("AStar", t)->AddComponent<RoomNavMesh>();
}

void BuildScene(bool second) {
    // When the scene is opened on its own, no start callback has set the battle globals, so the
    // block below sets them. Otherwise the values of the caller are left alone.
    const bool openedAlone = mode_scene::MakeBattleRootIfAlone();
    if (openedAlone) {
        BattleManager::missionFloorNumber = second ? 97 : 1;
        BattleManager::missionSessionId = 0;
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::FishGame;
    }
    const mode_scene::ModeMap map =
        mode_scene::BuildModeMap(second ? "Map_FishGameV2" : "Map_FishGame", {0, -0.35f, 0}, 12, {0, 0, -24});

    // the treasure the runners make for: a unit of its own that nothing steers
    eng::GameObject* treasure = eng::Resources::Instantiate(enemy_templates::TemplatePath(enemy_templates::kFallbackEnemyId),
                                                            {0, 0, 16}, eng::Quaternion::identity());
    DetectorHandler* target = treasure ? treasure->GetComponent<DetectorHandler>() : nullptr;
    if (treasure) {
        treasure->set_name("Treasure");
        if (auto* ai = treasure->GetComponent<EnemyAIController>()) ai->onAI = false;
        if (target) target->teamIndex = 0;
        // Puts the treasure in the list that the runners are later added to.
        if (BattleManager::instance && target) BattleManager::instance->protectedObjects.emplace_back(target);
    }
    eng::GameObject* ball = eng::GameObject::Create("MoneyBall", map.root->transform());
    // Two units above the treasure's spot; Round1 opens its camera shot here.
    ball->transform()->SetLocalPosition({0, 2, 16});
    eng::GameObject* temp = eng::GameObject::Create("tempTarget", map.root->transform());
    // Fills the fields that both components inherit from FishGameFields, so the counters and the
    // mode point at the same treasure and camera points.
    auto wire = [&](FishGameFields& fields) {
        fields.targetObj = target;
        fields.MoneyBall = ball->transform();
        fields.tempTarget = temp->transform();
    };
    // Added before the mode, whose Start writes the runner counts through this component's static
    // instance.
    wire(*map.mapGroup->AddComponent<QV_FishGameModeV2>());
    mode_scene::AddMode<QV_FishGameMode>(map, "QV_FishGameMode", wire);
    // Comes last, when the map, the treasure and the mode are all in place.
    mode_scene::InitIfAlone(openedAlone);
}

}  // namespace

void Register() {
    // One scene's registration stands for the whole set, since both scenes and their templates are
    // registered together.
    if (eng::SceneManager::IsRegistered(kScene)) return;
    map_content::RegisterMapScenes();
    // Covers maps 1 to kLastMap, the same range StartNextStage loads through MapPath. The number
    // is captured by value, as the builder runs long after the loop has ended.
    for (int map = 1; map <= QV_FishGameMode::kLastMap; ++map)
        eng::Resources::RegisterTemplate(QV_FishGameMode::MapPath(map), [map](eng::GameObject& root) { BuildField(root, map); });
    // The path must stay equal to the one QV_FishGameMode::Start puts together from 70000 and
    // currentMap.
    eng::Resources::RegisterTemplate("Maps/70000/Env_Day",
                                     [](eng::GameObject& root) { map_content::BuildEnvironment(root, "Day", false); });
    eng::SceneManager::Register(kScene, [] { BuildScene(false); });
    eng::SceneManager::Register(kSceneV2, [] { BuildScene(true); });
}

}  // namespace fish_game_scene
