// The maze played in its stage: the start room, a door passed, a room's fight, its keys.
#include "screens/modes/QV_MazeManager.h"

#include <gtest/gtest.h>

#include "battle/combat/CollectItemHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/maps/MapScenes.h"
#include "data/maze/MazeRun.h"
#include "data/maze/StaticMazeData.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/stages/StaticWaveData.h"
#include "platform/ui/EventSystem.h"
#include "screens/modes/maze/MazeScene.h"
#include "screens/modes/maze/QV_MazeDoor.h"
#include "support/ProfileWorld.h"

namespace {

struct MazeRoom {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    QV_MazeManager* mode = nullptr;

    MazeRoom() {
        map_content::RegisterMapScenes();
        maze_scene::RegisterMazeScene();
        eng::SceneManager::Register(MapManager::MenuUI, [] {
            eng::GameObject::Create("Home");
            eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        });
        pw.profile->userIntroStep = 10;
        ProfileChecker::CheckProfile();
        eng::Object::DontDestroyOnLoad(eng::World::Get().FindObjectOfType<SaveDataManager>()->gameObject());
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        eng::SceneManager::LoadScene(MapManager::MenuUI);
        tw.RunFrames(1);
    }

    void Enter() {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        BattleManager::instance->CurrentGameMode = MultiPlayMode::Maze;
        MapManager::instance->TeleportFloor(std::string(maze_scene::kSceneName));
        ASSERT_TRUE(tw.RunUntil([&] { return MapManager::instance->mapReady(); }, 900));
        tw.RunSeconds(1.0f);
        mode = QV_MazeManager::Current();
        ASSERT_NE(mode, nullptr);
        hero()->isInvincible = true;
    }

    DetectorHandler* hero() { return BattleManager::instance->player.get(); }
    QV_MazeDoor& door(DirectionType side) { return *mode->DoorOnSide(side); }

    // Passes the open door of that side and waits for the next room to stand.
    void Pass(DirectionType side) {
        const int from = mode->currentMazeIndex;
        door(side).teleport->Pass();
        ASSERT_TRUE(tw.RunUntil([&] { return mode->currentMazeIndex != from && !QV_TeleportMaster::isTeleporting; }, 600));
        tw.RunSeconds(0.6f);
    }

    void KillAll() {
        for (auto& enemy : BattleManager::instance->enemys) {
            if (!enemy || enemy->IsDead()) continue;
            DamageInfo blow;
            blow.damage = 100000000;
            enemy->GetHit(hero(), enemy->transform()->position(), blow);
        }
    }
};

TEST(QVMazeManager, TheRunStartsInTheQuietStartRoomWithItsDoorsOpen) {
    MazeRoom r;
    r.Enter();
    QV_MazeManager& mode = *r.mode;
    EXPECT_EQ(BattleManager::instance->CurrentGameMode, MultiPlayMode::Maze);
    EXPECT_EQ(mode.currentMazeIndex, 0);
    EXPECT_EQ(BattleManager::missionId, 1000001);
    EXPECT_TRUE(mode.currentFloorMazeData.singleMazeData.at(0).isClear) << "no fight in the start room";
    EXPECT_TRUE(BattleManager::instance->enemys.empty());
    ASSERT_TRUE(mode.mazeMap);
    EXPECT_GE(mode.mazeMap->spawningHandler->spawningPoints.size(), 4u);
    EXPECT_TRUE(mode.environment);
    // the start room opens right and down; up and left hold no door
    EXPECT_TRUE(r.door(DirectionType::Right).teleport->openedDoor);
    EXPECT_TRUE(r.door(DirectionType::Down).teleport->openedDoor);
    EXPECT_FALSE(r.door(DirectionType::Up).gameObject()->activeSelf());
    EXPECT_FALSE(r.door(DirectionType::Left).gameObject()->activeSelf());
    EXPECT_EQ(r.pw.profile->mazeFloorData.at(1).openedIndex, (std::vector<int>{0}));
}

// Through the right door into room 1: the hero stands at its left door, the doors stay shut
// while the room's wave fights, and clearing it opens them and drops its key, counted once.
TEST(QVMazeManager, ARoomFightsItsWaveAndItsKeyDropsOnce) {
    MazeRoom r;
    r.Enter();
    QV_MazeManager& mode = *r.mode;
    r.door(DirectionType::Right).teleport->Pass();
    r.door(DirectionType::Right).teleport->Pass();  // the passage fires once
    const std::vector<int> wave = StaticWaveData::MazeRoomEnemies(1, 1);
    ASSERT_FALSE(wave.empty());
    // every enemy of the room's wave comes in, in order
    ASSERT_TRUE(r.tw.RunUntil([&] { return BattleManager::instance->enemys.size() == wave.size(); }, 600));
    for (std::size_t i = 0; i < wave.size(); ++i) EXPECT_EQ(BattleManager::instance->enemys[i]->enemyId, wave[i]);
    EXPECT_EQ(mode.currentMazeIndex, 1);
    EXPECT_EQ(mode.lastIndex, 0);
    const eng::Vector3 start = r.door(DirectionType::Left).PlayerStartPos->position();
    EXPECT_LT(eng::Vector3::Distance(r.hero()->transform()->position(), start), 1.5f);
    for (DirectionType side : kMazeSides) EXPECT_TRUE(r.door(side).teleport->locker) << DirectionName(side);

    r.KillAll();
    ASSERT_TRUE(r.tw.RunUntil([&] { return mode.currentFloorMazeData.singleMazeData.at(1).isClear; }, 600));
    EXPECT_TRUE(r.door(DirectionType::Right).teleport->openedDoor);
    ASSERT_TRUE(r.tw.RunUntil([&] { return mode.NormalKeys() == 1; }, 900)) << "the room's key reaches the hero";
    r.tw.RunSeconds(1.0f);
    EXPECT_EQ(mode.NormalKeys(), 1);
    EXPECT_EQ(maze_run::ValuesForRoom(mode.currentFloorMazeData.doorKey, 1), (std::vector<int>{0}));

    // back into the start room and again into room 1: quiet, and no second key
    r.Pass(DirectionType::Left);
    EXPECT_EQ(mode.currentMazeIndex, 0);
    r.Pass(DirectionType::Right);
    EXPECT_TRUE(BattleManager::instance->enemys.empty());
    r.tw.RunSeconds(2.0f);
    EXPECT_EQ(mode.NormalKeys(), 1);
    EXPECT_EQ(r.pw.profile->mazeFloorData.at(1).openedIndex, (std::vector<int>{0, 1}));
}

// A floor the set lacks ends the start with the way home, never a crash.
TEST(QVMazeManager, AFloorMissingFromTheSetIsReported) {
    testing_support::ProfileWorld pw;
    eng::GameObject* object = eng::GameObject::Create("QV_MazeManager");
    auto* mode = object->AddComponent<QV_MazeManager>();
    mode->currentMazeFloor = 99;
    mode->LoadStaticDataToCurrentData();
    EXPECT_TRUE(mode->floorMissing);
    EXPECT_TRUE(pw.tw.log().Contains("holds no floor 99", eng::LogLevel::Error));
}

}  // namespace
