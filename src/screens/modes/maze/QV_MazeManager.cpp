/*
 * Runs the maze as a battle mode, one room at a time on a single stage. AwakeMission loads the
 * floor and PrepareMission starts the first room; StartNextStage then builds the room, places the
 * hero and begins the fight or, in a quiet room, goes straight to EndWave. EndWave marks the room
 * clear, opens the doors and gives out boxes and keys, and a door's passage calls SetLastEnterDoor
 * to choose the next room. The floor's data is the lasting state; currentBattleSingleMazeData is a
 * copy that must be refreshed after each change to the room.
 */
#include "screens/modes/QV_MazeManager.h"

#include <algorithm>

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/QV_TreasureBox.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/enemies/StaticEnemyData.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/maps/MapRefs.h"
#include "data/maze/MazeMapRules.h"
#include "data/maze/MazeRun.h"
#include "data/maze/StaticMazeData.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticWaveData.h"
#include "data/text/GameLanguageManager.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/maze/QV_MazeDoor.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "battle/session/ModeHandlers.h"

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_MazeManager>();

// The longest time, in seconds, that a room's start waits for mesh batching.
constexpr float kBatchingWait = 1.0f;

}  // namespace

// Null when no battle mode is running or when it is a different one, so callers have to check.
QV_MazeManager* QV_MazeManager::Current() { return dynamic_cast<QV_MazeManager*>(BattleBase::instance); }

void QV_MazeManager::Start() {
    // the maze's own start replaces the base's: no boss list of an area, no start resets
    if (BattleManager::instance) {
        BattleManager::instance->CurrentGameMode = MultiPlayMode::Maze;
        // The last enemy's death ends the room through this handler. It captures this, so
        // OnDestroy has to clear it.
        BattleManager::instance->onAllEnemyDeadHandler = [this] { EndWave(); };
    }
    currentMazeFloor = StaticMazeData::kFirstFloor;
    eng::World::Get().Provide<ModeRules>(rules_);
}

void QV_MazeManager::OnDestroy() {
    eng::World::Get().Withdraw<ModeRules>(rules_);
    // Cleared only while the maze is still the current mode, so a handler set by the next mode is
    // not wiped.
    if (BattleManager::instance && BattleManager::instance->CurrentGameMode == MultiPlayMode::Maze)
        BattleManager::instance->onAllEnemyDeadHandler = nullptr;
    BattleBase::OnDestroy();
}

eng::Routine QV_MazeManager::InitMission() { co_await eng::NextFrame(); }

void QV_MazeManager::CheckMissionResult() {
    // the mode never sets the mission-running flag, so nothing asks
    eng::Log::Error("the maze has no mission result to check");
}

void QV_MazeManager::AwakeMission() {
    LoadStaticDataToCurrentData();
    // the enemy table has no rows of the maze's mission ids: the floor's enemies fight with the
    // statistics of the first stage of the area of the same number
    const int mission = currentMazeFloor + maze_run::kMissionBase;
    if (StaticEnemyData::enemyMapByMissionId().count(mission) == 0) {
        // For floor 1 the row copied is that of mission 1 * 1000 + 1 = 1001. If that row is absent
        // too, nothing is added.
        if (StaticEnemyData::Row base = StaticEnemyData::GetEnemyByMissionId(currentMazeFloor * 1000 + 1))
            StaticEnemyData::UpdateEnemyCurve(mission, base->level, base->maxHp, base->attack, 0);
    }
    currentMazeIndex = currentFloorMazeData.StartIndex;
    // No room has been left yet, so both indices start equal and the first map refresh touches one
    // cell.
    lastIndex = currentMazeIndex;
}

void QV_MazeManager::LoadStaticDataToCurrentData() {
    if (StaticMazeData::Floor(currentMazeFloor) == nullptr) StaticMazeData::Init();
    std::optional<BattleMazeFloorData> floor = maze_run::LoadFloor(StaticMazeData::AllSingleMazeData, currentMazeFloor);
    if (!floor) {
        floorMissing = true;
        eng::Log::ErrorF("the maze set holds no floor {0}; the maze cannot start and the hero goes home", currentMazeFloor);
        // Emptied so that no rooms of an earlier load remain; PrepareMission reads the flag and
        // sends the hero home.
        currentFloorMazeData = BattleMazeFloorData{};
        return;
    }
    floorMissing = false;
    currentFloorMazeData = std::move(*floor);
}

void QV_MazeManager::PrepareMission() {
    if (floorMissing) {
        ShowNotice(GameLanguageManager::GetStringById(253000));
        // The teleport in progress is finished before the move to the menu begins.
        if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
        if (MapManager::instance) MapManager::instance->TeleportFloor(std::string(MapManager::MenuUI));
        return;
    }
    StartCoroutine(StartNextStage());
}

BattleSingleMazeData* QV_MazeManager::Room(int index) {
    // Looked up with find, so an unknown index gives null and adds no room. The pointer leads into
    // the floor's own data, so changes made through it last.
    auto it = currentFloorMazeData.singleMazeData.find(index);
    return it == currentFloorMazeData.singleMazeData.end() ? nullptr : &it->second;
}

QV_MazeDoor* QV_MazeManager::DoorOnSide(DirectionType dir) const {
    for (int k = 0; k < 4; ++k)
        if (maze_run::DoorSide(k) == dir) return Doors[static_cast<std::size_t>(k)].get();
    return nullptr;
}

void QV_MazeManager::SetLastEnterDoor(DirectionType dir) {
    // What is left of the old room goes before the index changes, even when the door turns out to
    // lead nowhere.
    CollectItemHandler::ClearAllItem();
    if (BattleManager* hub = BattleManager::instance) {
        for (auto& enemy : hub->enemys)
            if (enemy) eng::Object::Destroy(enemy->gameObject());
        hub->enemys.clear();
        hub->breakableItems.clear();
    }
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(currentFloorMazeData.MapWithString);
    const int next = MazeMapRules::FoundDirIndex(currentMazeIndex, dir, cells, currentFloorMazeData.hor_Num);
    if (next < 0) {
        // the set's doors are checked when it is read; a door that still leads nowhere stays put
        eng::Log::ErrorF("maze room {0} has no room beyond its {1} door; the hero stays", currentMazeIndex, DirectionName(dir));
        // A real move stores dir itself. Here the opposite is stored, so a hero who tried Up
        // counts as having walked Down into this same room.
        lastEnterDoor = OppositeDirection(dir);
        lastIndex = currentMazeIndex;
        return;
    }
    lastEnterDoor = dir;
    lastIndex = currentMazeIndex;
    currentMazeIndex = next;
}

eng::Routine QV_MazeManager::StartNextStage() {
    StartMission();
    // MazeSetup comes before StartWave because it gives the doors their state for this room;
    // StartWave then closes them and places the hero.
    MazeSetup();
    StartWave(maze_run::EntryDoorIndex(lastEnterDoor));
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowExpMeter(true);
    screens.ShowBossHpBar(false);
    screens.HideExpMeterCounters();
    // The teleport is finished only after the meshes are batched, but a batching that never
    // reports done holds the hero up for about a second at most.
    const float deadline = eng::Time::time() + kBatchingWait;
    while (!MapManager::meshBatchingDone && eng::Time::time() <= deadline) co_await eng::NextFrame();
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleManager::missionId = currentMazeFloor + maze_run::kMissionBase;

    BattleSingleMazeData* room = Room(currentMazeIndex);
    // An index without a room counts as None, so room is not null in the other two cases or after
    // the switch.
    switch (room ? maze_run::FightOf(currentFloorMazeData, currentMazeIndex) : maze_run::RoomFight::None) {
        case maze_run::RoomFight::None:
            EndWave();
            co_return;
        case maze_run::RoomFight::Boss:
            break;  // the boss room keeps its template's list
        case maze_run::RoomFight::Wave:
            // Written into the floor's room, not the copy, which is taken just below and so
            // includes the list.
            room->EnemyId = StaticWaveData::MazeRoomEnemies(currentMazeFloor, currentMazeIndex);
            break;
    }
    currentBattleSingleMazeData = *room;
    StartCoroutine(SpawnRoom(room->EnemyId));
}

eng::Routine QV_MazeManager::SpawnRoom(std::vector<int> ids) {
    BattleManager* hub = BattleManager::instance;
    // Without a room model there is no spawner, the point list stays empty and the room is treated
    // as quiet.
    BattleEnemySpawningHandler* spawner = mazeMap ? mazeMap->spawningHandler.get() : nullptr;
    std::vector<eng::Transform*> points;
    if (spawner)
        for (auto& point : spawner->spawningPoints)
            if (point) points.push_back(point.get());
    if (ids.empty() || hub == nullptr || points.empty()) {
        // a quiet room: nobody to wait for
        if (!ids.empty()) eng::Log::ErrorF("maze room {0} has no spawning point; its fight is skipped", currentMazeIndex);
        EndWave();
        co_return;
    }
    // From here the shared instance is this room's spawner, replacing that of the room before.
    BattleEnemySpawningHandler::instance = spawner;
    const int room = currentMazeIndex;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Checked after each wait, because MazeSetup destroys the old room and the raw point
        // pointers with it.
        if (currentMazeIndex != room) co_return;  // the hero left (a death, the result)
        // Enemies beyond the number of points share the last one: with 4 points and 6 ids, the
        // fourth, fifth and sixth all appear at points[3].
        eng::Transform* at = points[std::min(i, points.size() - 1)];
        spawner->CreateEnemy(ids[i], at, at->GetComponent<BattleEnemySpawningPoint>(), true, nullptr, true, hub->enemys);
        // No wait follows the last enemy. The room's end is left to the handler set in Start,
        // which calls EndWave.
        if (i + 1 < ids.size()) co_await eng::WaitForSeconds(kSpawnInterval);
    }
}

void QV_MazeManager::MazeSetup() {
    if (mazeMap) eng::Object::Destroy(mazeMap->gameObject());
    mazeMap = nullptr;
    for (auto it = treasureBoxList.rbegin(); it != treasureBoxList.rend(); ++it)
        if (*it) eng::Object::Destroy((*it)->gameObject());
    treasureBoxList.clear();
    BattleSingleMazeData* room = Room(currentMazeIndex);
    // An unknown index gives an empty room, so the steps below still have data to work on.
    currentBattleSingleMazeData = room ? *room : BattleSingleMazeData{};

    teleportCount += 1;
    const std::string time = maze_run::NextEnvironment(dayTime);
    if (environment) eng::Object::Destroy(environment.get());
    environment = eng::Resources::Instantiate(maze_run::EnvironmentPath(currentMazeFloor, time), {}, eng::Quaternion::identity());

    const std::string model = maze_run::RoomModelPath(currentBattleSingleMazeData);
    // The template is looked up first, so an unknown path leads to the plain room below.
    eng::GameObject* made = eng::Resources::LoadTemplate(model) ? eng::Resources::Instantiate(model, {}, eng::Quaternion::identity())
                                                                : nullptr;
    if (made == nullptr) {
        eng::Log::WarningF("maze room model {0} is missing; the plain room stands in", model);
        made = eng::Resources::Instantiate(maze_run::kFallbackRoomModel, {}, eng::Quaternion::identity());
    }
    if (made) {
        if (MapGroupRef::instance) made->transform()->SetParent(MapGroupRef::instance->transform(), false);
        made->transform()->SetLocalPosition({});
        made->transform()->SetLocalScale(eng::Vector3::one());
        mazeMap = made->GetComponent<QV_MazeMap>();
    }

    // Both the room entered and the one just left are redrawn on the map.
    RefreshMiniMapCell(currentMazeIndex);
    RefreshMiniMapCell(lastIndex);
    for (int k = 0; k < 4; ++k) {
        QV_MazeDoor* door = Doors[static_cast<std::size_t>(k)].get();
        if (door == nullptr) continue;
        BattleSingleMazeData copy = currentBattleSingleMazeData;
        // The result is used without a check, so DoorSide must name a real side for each k from 0
        // to 3.
        door->SetupDoor(*DoorOf(copy, maze_run::DoorSide(k)));
    }
    UserProfile* profile = SaveDataManager::GetProfile();
    // Recorded before the map writes its explored figure, which is read from the same profile
    // data, and before the save at the end.
    if (profile) maze_run::RecordEntered(profile->mazeFloorData, currentMazeFloor, currentMazeIndex);
    if (QV_MazeMiniMapManager* map = QV_MazeMiniMapManager::instance) {
        map->MoveShowMiniMapToMiddle();
        map->Uncover(currentMazeIndex);
        if (profile) map->WriteExplored(profile->mazeFloorData[currentMazeFloor]);
    }
    if (profile) SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_MazeManager::StartWave(int doorIndex) {
    for (auto& door : Doors)
        if (door) door->CloseDoor();
    QV_MazeDoor* entry = doorIndex >= 0 && doorIndex < 4 ? Doors[static_cast<std::size_t>(doorIndex)].get() : nullptr;
    // An index outside 0 to 3 keeps the former start point. It must be settled before InitPlayer,
    // which follows.
    if (entry && entry->PlayerStartPos) playerStartPoint = entry->PlayerStartPos;
    InitPlayer();
}

void QV_MazeManager::EndWave() {
    BattleSingleMazeData* room = Room(currentMazeIndex);
    if (room == nullptr) return;
    // Set on the floor's own room, so it still counts as clear when the hero returns; the copy is
    // refreshed right after.
    room->isClear = true;
    currentBattleSingleMazeData = *room;
    for (auto& door : Doors)
        if (door) door->OpenDoor();
    RefreshMiniMapCell(currentMazeIndex);
    BattleManager* hub = BattleManager::instance;
    // Each positive entry makes one box, whatever its size: values 2 and 0 give a single box. The
    // entries stay in the list here.
    for (int boxes : maze_run::ValuesForRoom(currentFloorMazeData.treasureBox, currentMazeIndex)) {
        if (boxes <= 0) continue;
        if (eng::GameObject* box = eng::Resources::Instantiate(trap_templates::kTreasureBox, {}, eng::Quaternion::identity())) {
            if (mazeMap) box->transform()->SetParent(mazeMap->transform(), true);
            treasureBoxList.push_back(box->GetComponent<QV_TreasureBox>());
        }
    }
    if (hub) {
        // Unlike the boxes, a key entry passes its value on to the drop. Zero and negative entries
        // are skipped.
        for (int keys : maze_run::ValuesForRoom(currentFloorMazeData.doorKey, currentMazeIndex))
            if (keys > 0) hub->DropMazeNormalDoorKey({}, 1, keys);
        for (int keys : maze_run::ValuesForRoom(currentFloorMazeData.bossKey, currentMazeIndex))
            if (keys > 0) hub->DropMazeBossDoorKey({}, 1, keys);
    }
    // Called after the drops, so the keys just given out are among the items to collect.
    CollectItemHandler::CollectAllItem();
    // The result comes last, once the exit room has opened its doors and handed out what it holds.
    if (currentMazeIndex == currentFloorMazeData.ExitIndex && hub) hub->ShowMazeResult(true);
}

int QV_MazeManager::NormalKeys() const {
    // The mini-map's counter is the one that counts while it exists; the member serves when there
    // is no mini-map.
    return QV_MazeMiniMapManager::instance ? QV_MazeMiniMapManager::instance->NormalDoorKeyValue() : normalKeys_;
}
int QV_MazeManager::BossKeys() const {
    return QV_MazeMiniMapManager::instance ? QV_MazeMiniMapManager::instance->BossDoorKeyValue() : bossKeys_;
}
void QV_MazeManager::SetNormalKeys(int value) {
    // Both places are written, so the count is still right if the mini-map goes away.
    normalKeys_ = value;
    if (QV_MazeMiniMapManager::instance) QV_MazeMiniMapManager::instance->SetNormalDoorKeyValue(value);
}
void QV_MazeManager::SetBossKeys(int value) {
    bossKeys_ = value;
    if (QV_MazeMiniMapManager::instance) QV_MazeMiniMapManager::instance->SetBossDoorKeyValue(value);
}

void QV_MazeManager::ShowNotice(const std::string& text) {
    // Kept even when there is no notice on screen to show it.
    notices_.push_back(text);
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(text);
}

void QV_MazeManager::RefreshMiniMapCell(int room) {
    if (QV_MazeMiniMapManager::instance) QV_MazeMiniMapManager::instance->RefreshArea(room);
}

std::vector<eng::Vector2>* QV_MazeManager::Rules::MazeList(MazeFloorList which) {
    // Hands out the floor's own lists, so a change made through the pointer alters what EndWave
    // gives out later. A value outside the three gives null.
    switch (which) {
        case MazeFloorList::DoorKey: return &mode_.currentFloorMazeData.doorKey;
        case MazeFloorList::BossKey: return &mode_.currentFloorMazeData.bossKey;
        case MazeFloorList::TreasureBox: return &mode_.currentFloorMazeData.treasureBox;
    }
    return nullptr;
}

void QV_MazeManager::Rules::RefreshRoom(int room) { mode_.RefreshMiniMapCell(room); }

void QV_MazeManager::Rules::KeyFound(bool boss) {
    // The count is read and written through the mode, so a key found also reaches the mini-map's
    // counter.
    if (boss)
        mode_.SetBossKeys(mode_.BossKeys() + 1);
    else
        mode_.SetNormalKeys(mode_.NormalKeys() + 1);
}
