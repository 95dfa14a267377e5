#include "screens/modes/QV_UnlimitedTowerMode.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

// Floor f adds 350 f hit points and 15 f attack; a boss has four times the hit points and twice
// the attack on top.
TEST(QVUnlimitedTowerMode, EnemiesGrowWithTheFloor) {
    struct Row {
        float hp, attack;
        int floor;
        bool boss;
        float wantHp, wantAttack;
    };
    for (const Row& row : {Row{1000, 50, 3, false, 2050, 95}, Row{5000, 200, 10, true, 34000, 700},
                           Row{1000, 50, 0, false, 1000, 50}, Row{800, 20, 20, true, 31200, 640}}) {
        SCOPED_TRACE(row.floor);
        const auto scaled = QV_UnlimitedTowerMode::ScaleEnemy(row.hp, row.attack, row.floor, row.boss);
        EXPECT_FLOAT_EQ(scaled.hp, row.wantHp);
        EXPECT_FLOAT_EQ(scaled.attack, row.wantAttack);
    }
}

// Every tenth floor is the boss arena 99800; the others take the drawn room.
TEST(QVUnlimitedTowerMode, BossFloorsAlwaysUseTheBossArena) {
    for (int floor : {10, 20, 30, 100}) EXPECT_EQ(QV_UnlimitedTowerMode::RoomId(floor, 17), 99800) << floor;
    for (int floor : {1, 9, 11, 29}) EXPECT_EQ(QV_UnlimitedTowerMode::RoomId(floor, 17), 99817) << floor;
}

// A room that is not there is drawn again a bounded number of times, then the boss arena stands
// in, with a log line; an enemy list that stays empty falls back to area 1's rows.
TEST(QVUnlimitedTowerMode, MissingRoomsAndEmptyRowsFallBackInsteadOfRetryingForever) {
    testing_support::TestWorld tw;
    int asked = 0;
    int drawn = -1;
    auto onlyArena = [&](int id) {
        ++asked;
        return id == 99800;
    };
    EXPECT_EQ(QV_UnlimitedTowerMode::PickRoom(7, onlyArena, drawn), 99800);
    EXPECT_EQ(asked, QV_UnlimitedTowerMode::kRoomDraws + 1);
    EXPECT_TRUE(tw.log().Contains("the boss arena 99800 stands in"));
    EXPECT_EQ(QV_UnlimitedTowerMode::PickRoom(7, [](int) { return false; }, drawn), std::nullopt);
    EXPECT_TRUE(tw.log().Contains("the tower has no rooms at all"));

    int rowsAsked = 0;
    int area = 5, room = 3;
    std::vector<int> ids = QV_UnlimitedTowerMode::PickEnemies(7, area, room, [&](int, int, int) {
        ++rowsAsked;
        return std::vector<int>{};
    });
    EXPECT_EQ(rowsAsked, QV_UnlimitedTowerMode::kEnemyDraws);
    EXPECT_EQ(area, 1);
    EXPECT_EQ(ids, QV_UnlimitedTowerMode::FallbackEnemies());
    EXPECT_FALSE(ids.empty());
    EXPECT_TRUE(tw.log().Contains("area 1's rows stand in"));

    // a row found on a later draw is taken as it is
    int calls = 0;
    ids = QV_UnlimitedTowerMode::PickEnemies(7, area, room, [&](int, int, int) {
        return ++calls == 3 ? std::vector<int>{11001, 11002} : std::vector<int>{};
    });
    EXPECT_EQ(ids, (std::vector<int>{11001, 11002}));
}

// Every tower room is registered with a spawner of four points or more.
TEST(QVUnlimitedTowerMode, EveryTowerRoomHasASpawnerOfFourPointsOrMore) {
    testing_support::TestWorld tw;
    tower_scene::Register();
    for (int id = 99800; id < 99800 + QV_UnlimitedTowerMode::kRoomCount; ++id) {
        SCOPED_TRACE(id);
        eng::Prefab room = eng::Resources::LoadTemplate(QV_UnlimitedTowerMode::RoomPath(id));
        ASSERT_TRUE(room);
        eng::GameObject* made = room.Instantiate();
        eng::Transform* spawner = made->transform()->Find("BattleEnemySpawningHandler");
        ASSERT_TRUE(spawner);
        EXPECT_GE(spawner->GetComponent<BattleEnemySpawningHandler>()->spawningPoints.size(), 4u);
        eng::Object::DestroyImmediate(made);
    }
    EXPECT_TRUE(eng::Resources::Exists(QV_UnlimitedTowerMode::kMapModel));
    EXPECT_TRUE(eng::Resources::Exists(QV_UnlimitedTowerMode::kEnvironment));
}

// Floor 0 holds no enemy and offers one skill choice; its end leads to the page's start floor.
// A second end of the same floor does nothing.
TEST(QVUnlimitedTowerMode, FloorZeroEndsOnTheStartFloor) {
    for (int startFloor : {0, 12}) {
        SCOPED_TRACE(startFloor);
        TowerWorld w;
        QV_UnlimitedTower::canStartFloor = startFloor;
        w.Enter(0);
        ASSERT_TRUE(w.mode());
        EXPECT_TRUE(QV_RandomGameSkill::showing);
        EXPECT_TRUE(w.hub().enemys.empty());
        EXPECT_TRUE(w.mode()->mapPrefab->SmallArea->activeSelf());
        EXPECT_FALSE(w.mode()->mapPrefab->BigArea->activeSelf());
        w.mode()->EndWave();
        const int next = std::max(1, startFloor);
        EXPECT_EQ(BattleManager::missionSessionId, next);
        w.mode()->EndWave();
        EXPECT_EQ(BattleManager::missionSessionId, next) << "a second end is ignored";
        EXPECT_TRUE(w.mode()->mapPrefab->teleportDoor_small->triggerBox->enabled());
    }
}

// Boss floors stand in the boss arena with exactly one boss, grown by the floor and bound to the
// boss bar; other floors fill the drawn room with the drawn row's enemies, grown by the floor.
TEST(QVUnlimitedTowerMode, BossFloorsHoldOneBossAndOtherFloorsTheirRow) {
    TowerWorld w;
    w.Enter(9);
    ASSERT_TRUE(w.mode());
    EXPECT_EQ(BattleManager::missionId, QV_UnlimitedTowerMode::kMissionId);
    for (int floor : {9, 10, 11, 20}) {
        SCOPED_TRACE(floor);
        if (floor != 9) {
            BattleManager::missionSessionId = floor;
            w.NextFloor();
        }
        const bool boss = floor % 10 == 0;
        EXPECT_EQ(w.mode()->roomId == 99800, boss || w.mode()->nextRandSession == 0);
        ASSERT_FALSE(w.mode()->floorEnemies().empty());
        if (boss) {
            EXPECT_EQ(w.mode()->floorEnemies().size(), 1u);
            DetectorHandler* unit = w.mode()->floorEnemies().front().get();
            EXPECT_GE(unit->MaxHp(), 4 * 350.0f * floor);
            EXPECT_FLOAT_EQ(unit->currentHp, unit->MaxHp());
            EXPECT_TRUE(w.mode()->mapPrefab->doorBig_Boss->activeSelf());
        } else {
            for (const auto& unit : w.mode()->floorEnemies()) {
                ASSERT_TRUE(unit);
                EXPECT_GE(unit->MaxHp(), 350.0f * floor);
                EXPECT_GE(unit->baseAttack(), 15.0f * floor);
            }
            EXPECT_FALSE(w.mode()->mapPrefab->doorBig_Boss->activeSelf());
        }
    }
}

// A floor cleared without a hit pays each owned no-hit skill once, with one notice; a hit
// floor pays nothing.
TEST(QVUnlimitedTowerMode, ANoHitFloorPaysTheNoHitSkillsOnce) {
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "Hit" : "NoHit");
        TowerWorld w;
        GameLanguageManager::languageMap[QV_UnlimitedTowerMode::kNoHitText] = "Reward collected";
        w.Enter(3);
        for (int skill : {45, 46, 47, 48}) BattleSkillManager::AddSkill(skill);
        w.mode()->isNoGetHit = !hit;
        w.mode()->EndWave();
        w.mode()->EndWave();
        const int paid = hit ? 0 : 1;
        EXPECT_EQ(BattleSkillManager::staticHpChallenge, paid);
        EXPECT_EQ(BattleSkillManager::staticAttackChallenge, paid);
        EXPECT_EQ(BattleSkillManager::staticAttackSpeedChallenge, paid);
        EXPECT_EQ(BattleSkillManager::staticCritChallenge, paid);
        QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
        EXPECT_EQ(notice != nullptr && notice->TheMsg && notice->TheMsg->text() == "Reward collected", !hit);
        EXPECT_TRUE(w.mode()->isNoGetHit) << "the next floor starts unhit";
        EXPECT_EQ(BattleManager::missionSessionId, 4);
    }
}

// From floor 1 on each floor writes the run's snapshot on its own floor; a resumed snapshot
// continues on that floor with both heroes' hit points.
TEST(QVUnlimitedTowerMode, ATowerSnapshotResumesOnItsFloorWithBothHeroes) {
    OffLineSaveResumeClass kept;
    {
        TowerWorld w;
        w.Enter(6);
        ASSERT_TRUE(w.profile.saveResume);
        EXPECT_EQ(w.profile.saveResume->CurrentGameMode, MultiPlayMode::UnlimitedTower);
        EXPECT_EQ(w.profile.saveResume->SessionId, 6);
        kept = *w.profile.saveResume;
    }
    TowerWorld w;
    kept.currentHp = 300;
    kept.subCurrentHp = 200;
    w.profile.saveResume = std::make_shared<OffLineSaveResumeClass>(kept);
    MapManager::isResumeMission = true;
    w.Enter(kept.SessionId);
    EXPECT_EQ(BattleManager::missionSessionId, 6);
    EXPECT_FALSE(MapManager::isResumeMission);
    EXPECT_EQ(w.hud->subCurrentHp, 200);
    EXPECT_EQ(w.hud->mainCurrentHp, static_cast<int>(w.hero()->currentHp));
    EXPECT_LE(w.hud->mainCurrentHp, 300);
    EXPECT_GT(w.hud->mainCurrentHp, 0);
}

}  // namespace
