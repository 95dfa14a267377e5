/*
 * Drives the tower climb one floor at a time. PrepareMission closes the doors and starts the
 * StartNextStage coroutine, which removes the last room, builds the next one and places its
 * enemies, or on floor 0 opens a skill choice instead. When the last enemy falls or the choice
 * closes, EndWave opens the exit and raises BattleManager::missionSessionId, the floor number that
 * the next PrepareMission reads. The ending flag holds EndWave to one run between two
 * PrepareMission calls. TowerModeRules, offered to the world from Awake until OnDestroy, carries
 * hit points between the battle code and the tower display.
 */
#include "screens/modes/QV_UnlimitedTowerMode.h"

#include <algorithm>

#include "battle/combat/CollectItemHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/MeshBatcher.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/ModeRules.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticWaveData.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "battle/session/ModeHandlers.h"

QV_UnlimitedTowerMode* QV_UnlimitedTowerMode::instance = nullptr;

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_UnlimitedTowerMode>();

// A static reset clears the pointer, so that it does not carry a mode over from before the reset.
const bool kReset = eng::StaticReset::Add([] { QV_UnlimitedTowerMode::instance = nullptr; });

// Both the boss arena's id and the base RoomId adds the draw to, so a draw of 0 on an ordinary
// floor also gives this room.
constexpr int kBossRoom = 99800;
constexpr float kSpawnGap = 0.05f;
constexpr float kSkillChoiceDelay = 1.0f;
// The longest wait, in seconds, for a room's mesh batching before the floor goes on without it.
constexpr float kBatchingWait = 1.0f;

// Null while there is no BattleManager or it holds no player, so StartNextStage tests the result
// before using it.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// An empty handle is skipped, so a map model that lacks one of the doors or areas does not stop
// the floor.
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Label(const eng::Handle<eng::TextMesh>& label, const std::string& text) {
    if (label) label->set_text(text);
}

}  // namespace

// The tower's answers to the fight: the other hero takes over a fallen body, a kill feeds the
// hero that waits, and the display's hit points go into and come back from the run's snapshot.
class TowerModeRules final : public ModeRules {
public:
    // The mode is kept as a handle, which Tower() tests before it reads the area from it.
    explicit TowerModeRules(QV_UnlimitedTowerMode& mode) : mode_(&mode) {}

    // The main hero is tried first, then the sub hero. Passing true lets the change through during
    // the cool-down, since a fallen body cannot wait for it. False means that neither hero has hit
    // points left, or that there is no tower display.
    bool TowerSwitchHero() override {
        QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance;
        if (!hud) return false;
        if (hud->mainCurrentHp > 0) {
            hud->OnClickMainHero(true);
            return true;
        }
        if (hud->subCurrentHp > 0) {
            hud->OnClickSubHero(true);
            return true;
        }
        return false;
    }
    void TowerRestoreOtherHero(int hp) override {
        QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance;
        if (!hud || hp <= 0) return;
        // The waiting hero is the one usingId does not name: the main hero while the sub hero
        // fights, otherwise the sub hero.
        int& waiting = hud->usingId == hud->SubHeroId() ? hud->mainCurrentHp : hud->subCurrentHp;
        // A hero at 0 stays down: the restore heals a waiting hero but does not revive one.
        if (waiting > 0) waiting += hp;
    }
    // Without a display the hit points and usingId keep TowerState's own defaults.
    TowerState Tower() const override {
        TowerState state;
        if (mode_) state.nextRandMap = mode_->nextRandMap;
        if (QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance) {
            state.mainCurrentHp = static_cast<float>(hud->mainCurrentHp);
            state.subCurrentHp = static_cast<float>(hud->subCurrentHp);
            state.usingId = hud->usingId;
        }
        return state;
    }
    void SetTowerHp(int mainHp, int subHp) override {
        QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance;
        if (!hud) return;
        // Both values are stored before the refresh, because it draws the dead marks and bars from
        // them and may switch heroes; a refresh in between would judge one hero by its old hit
        // points.
        hud->mainCurrentHp = mainHp;
        hud->subCurrentHp = subHp;
        hud->RefreshIconHp();
    }

private:
    eng::Handle<QV_UnlimitedTowerMode> mode_;
};

// The floor's share is added before the boss factor, so a boss multiplies it too. A unit of 1000
// hit points and 100 attack on floor 10 becomes 4500 and 250, and as a boss 18000 and 500.
QV_UnlimitedTowerMode::Scaled QV_UnlimitedTowerMode::ScaleEnemy(float hp, float attack, int floor, bool boss) {
    const float f = static_cast<float>(floor);
    Scaled out{hp + 350.0f * f, attack + 15.0f * f};
    if (boss) {
        out.hp *= 4.0f;
        out.attack *= 2.0f;
    }
    return out;
}

// Floor 7 with a draw of 12 gives 99812; floor 20 gives 99800 whatever was drawn.
int QV_UnlimitedTowerMode::RoomId(int floor, int randomRoom) {
    return IsBossFloor(floor) ? kBossRoom : kBossRoom + randomRoom;
}

std::string QV_UnlimitedTowerMode::RoomPath(int roomId) { return "Maps/800098/" + std::to_string(roomId); }

// Area 3, weather 2, room 7 looks up the row under 800003, 2 and 90307. Ids of 0 or below are
// dropped, so a row that holds nothing else counts as empty, just like a missing one.
std::vector<int> QV_UnlimitedTowerMode::WaveEnemies(int area, int weather, int room) {
    const WaveRow* row = StaticWaveData::FindWaveRow(800000 + area, weather, 90000 + area * 100 + room);
    std::vector<int> ids;
    if (row)
        for (int id : *row)
            if (id > 0) ids.push_back(id);
    return ids;
}

// Searches area 1 by weather first and then by room, 1 to 45, and ends on a single built-in id.
// The list is therefore never empty, which the boss branch of StartNextStage relies on when it
// takes the front entry.
std::vector<int> QV_UnlimitedTowerMode::FallbackEnemies() {
    for (int weather = 0; weather <= 3; ++weather)
        for (int room = 1; room < kRoomCount + 1; ++room)
            if (std::vector<int> ids = WaveEnemies(1, weather, room); !ids.empty()) return ids;
    return {BattleEnemySpawningHandler::kFallbackEnemyId};
}

// Constructor and destructor are defined here because rules_ is a unique_ptr to TowerModeRules,
// which the header only declares; destroying it needs the full type.
QV_UnlimitedTowerMode::QV_UnlimitedTowerMode() = default;
QV_UnlimitedTowerMode::~QV_UnlimitedTowerMode() = default;

void QV_UnlimitedTowerMode::Awake() {
    BattleBase::Awake();
    instance = this;
    questType_ = QuestType::Kill;
    rules_ = std::make_unique<TowerModeRules>(*this);
    eng::World::Get().Provide<ModeRules>(*rules_);
}

void QV_UnlimitedTowerMode::OnDestroy() {
    // The world was given a reference, so the rules are withdrawn while rules_ still owns them.
    if (rules_) eng::World::Get().Withdraw<ModeRules>(*rules_);
    // Cleared only if it still points here, so a mode that woke later keeps its place.
    if (instance == this) instance = nullptr;
    BattleBase::OnDestroy();
}

// The tower's own start: the run-start resets of other modes do not run here, so the hero keeps
// what the tower display lends it.
void QV_UnlimitedTowerMode::Start() {
    mapSkinNumber = kMapSkin;
    if (eng::Prefab model = eng::Resources::LoadTemplate(kMapModel)) {
        eng::GameObject* made = model.Instantiate();
        mapPrefab = made->GetComponent<MapPrefabRef>();
    } else {
        eng::Log::ErrorF("The tower has no map model {0}", kMapModel);
    }
    if (mapPrefab) {
        Show(mapPrefab->doorBig_Normal, false);
        Show(mapPrefab->doorBig_Boss, false);
        Show(mapPrefab->doorSmall_Normal, true);
        Show(mapPrefab->doorSmall_Boss, false);
    }
    if (eng::Prefab env = eng::Resources::LoadTemplate(kEnvironment)) environment = env.Instantiate();
    // BattleManager stores the callback, so it holds a handle and tests it, in case the call comes
    // after this mode is gone.
    eng::Handle<QV_UnlimitedTowerMode> self = this;
    if (BattleManager::instance)
        BattleManager::instance->onAllEnemyDeadHandler = [self] {
            if (self) self->EndWave();
        };
}

// Range leaves out its upper bound: the area is 1 to 12 and the room 0 to 44. Both are first
// values only, since the floors draw their own.
void QV_UnlimitedTowerMode::AwakeMission() {
    nextRandMap = eng::Random::Range(1, kNormalAreas + 1);
    nextRandSession = eng::Random::Range(0, kRoomCount);
    if (QV_UnlimitedTowerBattleUI* hud = QV_UnlimitedTowerBattleUI::instance) hud->SetupIcon();
}

// There is nothing to load; the single co_await makes the function a coroutine, which ends on the
// next frame.
eng::Routine QV_UnlimitedTowerMode::InitMission() {
    co_await eng::NextFrame();
}

void QV_UnlimitedTowerMode::PrepareMission() {
    const std::string floor = std::to_string(BattleManager::missionSessionId);
    if (mapPrefab) {
        for (const auto* label : {&mapPrefab->door_small_number, &mapPrefab->door_Big_number,
                                  &mapPrefab->door_small_number_small, &mapPrefab->door_Big_number_small})
            Label(*label, floor);
        if (mapPrefab->teleportDoor) mapPrefab->teleportDoor->HideTeleport();
        if (mapPrefab->teleportDoor_small) mapPrefab->teleportDoor_small->HideTeleport();
        if (mapPrefab->door_big_animation) mapPrefab->door_big_animation->Play("CloseDoor");
        if (mapPrefab->door_big_animation_small) mapPrefab->door_big_animation_small->Play("CloseDoor");
    }
    // Lets EndWave run again; it must be down before the new floor can end.
    ending = false;
    // Stops a StartNextStage that is still placing enemies, so that two floors never fill at once.
    StopAllCoroutines();
    StartCoroutine(StartNextStage());
}

// Existence is asked through a callback, so the choice itself loads nothing. On a boss floor each
// draw leads to the same room id, and only `drawn` changes, which later picks the first wave row
// to try.
std::optional<int> QV_UnlimitedTowerMode::PickRoom(int floor, const std::function<bool(int)>& exists, int& drawn) {
    for (int draw = 0; draw < kRoomDraws; ++draw) {
        drawn = eng::Random::Range(0, kRoomCount);
        const int roomId = RoomId(floor, drawn);
        if (exists(roomId)) return roomId;
    }
    eng::Log::ErrorF("Tower floor {0}: no room answered {1} draws; the boss arena {2} stands in", floor, kRoomDraws,
                     kBossRoom);
    if (exists(kBossRoom)) return kBossRoom;
    eng::Log::ErrorF("Tower floor {0}: the tower has no rooms at all", floor);
    return std::nullopt;
}

// The first try keeps the caller's area and room and draws only the weather, 0 to 3; later tries
// redraw all three. A floor thus prefers the wave that belongs to its room number.
std::vector<int> QV_UnlimitedTowerMode::PickEnemies(
    int floor, int& area, int& room, const std::function<std::vector<int>(int, int, int)>& rows) {
    for (int draw = 0; draw < kEnemyDraws; ++draw) {
        if (draw > 0) {
            area = eng::Random::Range(1, kNormalAreas + 1);
            room = eng::Random::Range(0, kRoomCount);
        }
        const int weather = eng::Random::Range(0, 4);
        if (std::vector<int> ids = rows(area, weather, room); !ids.empty()) return ids;
    }
    eng::Log::ErrorF("Tower floor {0}: no wave row answered {1} draws; area 1's rows stand in", floor, kEnemyDraws);
    area = 1;
    return FallbackEnemies();
}

// Leaves without a room when none exists or its template does not load; roomId then stays 0, as
// StartNextStage set it.
void QV_UnlimitedTowerMode::LoadRoom() {
    const int floor = BattleManager::missionSessionId;
    // The area reads as the map skin while the room is built; StartNextStage draws a normal area,
    // 1 to 12, before it picks the enemies.
    nextRandMap = kMapSkin;
    std::optional<int> picked =
        PickRoom(floor, [](int id) { return eng::Resources::Exists(RoomPath(id)); }, nextRandSession);
    eng::Prefab room = picked ? eng::Resources::LoadTemplate(RoomPath(*picked)) : eng::Prefab();
    if (!room) return;
    roomId = *picked;
    lastprefab = room.Instantiate();
    if (!lastprefab->GetComponentInChildren<MeshBatcher>(true)) lastprefab->AddComponent<MeshBatcher>();
    // Found by name among the room's direct children, so the room builder must keep this exact
    // name.
    eng::Transform* spawner = lastprefab->transform()->Find("BattleEnemySpawningHandler");
    spawningHandler = spawner ? spawner->GetComponent<BattleEnemySpawningHandler>() : nullptr;
    // The static pointer follows the current room, and becomes null if the room has no spawner.
    BattleEnemySpawningHandler::instance = spawningHandler.get();
    // the room's own exit serves as the big area's portal while the room stands
    if (auto* door = lastprefab->GetComponentInChildren<QV_SmallMapRef>(true); door && mapPrefab) {
        // PrepareMission and EndWave reach the exit through these fields, so they act on the room
        // that stands now. PrepareMission ran before this room existed, which is why the portal is
        // hidden and the floor number written again here.
        mapPrefab->teleportDoor = door->teleportDoor_Small;
        mapPrefab->door_big_animation = door->door_small_animation;
        mapPrefab->door_Big_number = door->door_small_number;
        if (door->teleportDoor_Small) door->teleportDoor_Small->HideTeleport();
        Label(door->door_small_number, std::to_string(floor));
    }
}

// Returns null, and adds nothing to floorEnemies_, when there is no spawner, no spawning point, no
// BattleManager or no unit made.
DetectorHandler* QV_UnlimitedTowerMode::Spawn(int enemyId, size_t pointIndex, bool boss) {
    if (!spawningHandler || spawningHandler->spawningPoints.empty() || !BattleManager::instance) return nullptr;
    const auto& points = spawningHandler->spawningPoints;
    // With five points, indexes 0 to 4 take their own and any higher index takes the last. The
    // size is above zero here, so the subtraction cannot wrap.
    eng::Transform* point = points[std::min(pointIndex, points.size() - 1)].get();
    DetectorHandler* unit = spawningHandler->CreateEnemy(enemyId, point, nullptr, true, nullptr, true,
                                                         BattleManager::instance->enemys);
    if (!unit) return nullptr;
    const Scaled scaled =
        ScaleEnemy(unit->MaxHp(), unit->baseAttack(), BattleManager::missionSessionId, boss);
    unit->SetMaxHp(scaled.hp - static_cast<float>(unit->extraHp));
    // Read back after the maximum has changed; set earlier, it would leave the unit with its
    // unscaled hit points.
    unit->currentHp = unit->MaxHp();
    unit->setBaseAttack(scaled.attack);
    eng::Vector3 at = unit->transform()->position();
    // Drops the unit to ground height and keeps the point's x and z.
    unit->transform()->SetPosition({at.x, 0, at.z});
    floorEnemies_.emplace_back(unit);
    return unit;
}

// Builds one floor over several frames. Floor 0 leaves after arranging the skill choice, a boss
// floor after its single boss, and the other floors run to the end. PrepareMission stops a run in
// progress before it starts another, so the steps need no guard against a second copy.
eng::Routine QV_UnlimitedTowerMode::StartNextStage() {
    // 1: the last floor goes, the hero stands at the start
    if (lastprefab) {
        eng::Object::Destroy(lastprefab.get());
        lastprefab = nullptr;
    }
    floorEnemies_.clear();
    roomId = 0;
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowBossHpBar(false);
    StartMission();
    if (DetectorHandler* hero = Hero()) {
        hero->teamIndex = -1;
        InitPlayer();
        if (AnimatorHandler* animator = hero->animatorHandler()) animator->SetAnimatorParameter("Falling", false);
    }
    const int floor = BattleManager::missionSessionId;
    // Lowered before LoadRoom, so the wait below answers to the new room and not to a flag left up
    // by the last one.
    MapManager::meshBatchingDone = false;
    float deadline = 0;
    if (floor == 0) {
        // 2: the entry yard
        if (mapPrefab) {
            Show(mapPrefab->BigArea, false);
            Show(mapPrefab->SmallArea, true);
        }
        // The yard is already standing, so the wait below ends at once.
        MapManager::meshBatchingDone = true;
        deadline = eng::Time::time() + kBatchingWait;
    } else {
        if (mapPrefab) {
            Show(mapPrefab->BigArea, true);
            Show(mapPrefab->SmallArea, false);
        }
        BattleKillEnemyModeHandler::SaveResumeData();
        // the snapshot names the floor being played, which a resumed run starts on
        UserProfile* profile = SaveDataManager::GetProfile();
        // The snapshot is left alone on a resumed floor, after the run was left, or when it
        // belongs to another mode.
        if (profile && profile->saveResume && !MapManager::isResumeMission && !MapManager::runLeft &&
            profile->saveResume->CurrentGameMode == MultiPlayMode::UnlimitedTower) {
            profile->saveResume->SessionId = floor;
            BattleKillEnemyModeHandler::SaveData();
        }
        co_await eng::NextFrame();
        // 3, 4
        LoadRoom();
        // The wait ends on the flag or after one second, whichever comes first, so a room that
        // never reports its batching cannot hold up the floor.
        deadline = eng::Time::time() + kBatchingWait;
    }
    // 5, 6
    while (!MapManager::meshBatchingDone && eng::Time::time() <= deadline) co_await eng::NextFrame();
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleManager::missionId = kMissionId;

    if (floor == 0) {
        // 7: one skill choice, whose close ends the floor
        eng::Handle<QV_UnlimitedTowerMode> self = this;
        // Both outcomes reach EndWave: the choice calls it on closing, and a failed Open calls it
        // directly. Without that the yard's exit would stay shut.
        eng::Tween::DelayedCall(gameObject(), kSkillChoiceDelay, [self] {
            if (!self) return;
            if (!QV_RandomGameSkill::Open([self] {
                    if (self) self->EndWave();
                })) {
                eng::Log::Error("The tower's skill choice has no template; floor 0 ends without it");
                self->EndWave();
            }
        });
        co_return;
    }

    // 8, 9: the enemies of a random room of a random normal area
    std::vector<int> enemyList;
    nextRandMap = eng::Random::Range(1, kNormalAreas + 1);
    co_await eng::NextFrame();
    enemyList = PickEnemies(floor, nextRandMap, nextRandSession, &QV_UnlimitedTowerMode::WaveEnemies);

    if (IsBossFloor(floor)) {
        // 11: one boss of the drawn area
        if (mapPrefab) {
            Show(mapPrefab->doorBig_Normal, false);
            Show(mapPrefab->doorBig_Boss, true);
        }
        std::vector<int> candidates;
        if (const bossWave* bosses = StaticWaveData::GetBossData(800000 + nextRandMap))
            for (int id : bosses->randBoss)
                if (id > 0) candidates.push_back(id);
        // An area with no boss data, or with no positive id in it, makes its boss from the first
        // enemy of the drawn list.
        const int bossId = candidates.empty() ? enemyList.front()
                                              : candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
        // Spawned before the bar is set up, because the bar takes its length from the scaled
        // maximum.
        if (DetectorHandler* boss = Spawn(bossId, 0, true)) {
            if (HpBarHandler* bar = screens.BossHpBar()) {
                bar->InitBar(static_cast<int>(boss->MaxHp()), true);
                bar->AssignBossOwner(boss);
            }
            screens.ShowBossHpBar(true);
        }
        screens.ShowExpMeter(false);
        // Cleared only now, since the snapshot check above must still see it on the resumed floor.
        MapManager::isResumeMission = false;
        co_return;
    }

    // 10, 12: the room's list, the surplus on the last point
    if (mapPrefab) {
        Show(mapPrefab->doorBig_Normal, true);
        Show(mapPrefab->doorBig_Boss, false);
    }
    // The pause falls between units and not after the last: eight enemies take seven gaps, 0.35
    // seconds in all.
    for (size_t i = 0; i < enemyList.size(); ++i) {
        Spawn(enemyList[i], i, false);
        if (i + 1 < enemyList.size()) co_await eng::WaitForSeconds(kSpawnGap);
    }
    screens.ShowExpMeter(true);
    MapManager::isResumeMission = false;
}

// Each owned skill of the table pays its bonus and adds one to its own counter, while the notice
// appears once for all. A hero with 45 and 48 gains hit points and critical, two counters rise,
// and one message is shown.
void QV_UnlimitedTowerMode::PayNoHitSkills() {
    DetectorHandler* hero = Hero();
    struct Row {
        int skill;
        int* counter;
        std::function<void()> pay;
    };
    const Row rows[] = {
        {45, &BattleSkillManager::staticHpChallenge, [hero] { BattleSkillManager::AddHp(hero, 0.0125f); }},
        {46, &BattleSkillManager::staticAttackChallenge, [hero] { BattleSkillManager::AddAttack(hero, 0.0125f); }},
        {47, &BattleSkillManager::staticAttackSpeedChallenge,
         [hero] { BattleSkillManager::AddAttackSpeed(hero, 0.0035f); }},
        {48, &BattleSkillManager::staticCritChallenge, [] { BattleSkillManager::AddCritical(0.7f, 3.0f); }},
    };
    bool paid = false;
    for (const Row& row : rows) {
        if (!BattleSkillManager::HasSkill(row.skill)) continue;
        row.pay();
        *row.counter += 1;
        paid = true;
    }
    if (paid) BattleScreens::Get().ShowNotice(GameLanguageManager::GetStringById(kNoHitText));
}

// Later calls on the same floor return at once; a second pass would raise the floor number twice
// and pay the bonus again.
void QV_UnlimitedTowerMode::EndWave() {
    if (ending) return;
    ending = true;
    // Taken before the counter rises, so the door choice goes by the floor just played.
    const int floor = BattleManager::missionSessionId;
    if (mapPrefab) {
        if (floor != 0) {
            if (mapPrefab->teleportDoor) mapPrefab->teleportDoor->ShowTeleport();
            if (mapPrefab->door_big_animation) mapPrefab->door_big_animation->Play("OpenDoor");
        } else {
            if (mapPrefab->teleportDoor_small) mapPrefab->teleportDoor_small->ShowTeleport();
            if (mapPrefab->door_big_animation_small) mapPrefab->door_big_animation_small->Play("OpenDoor");
        }
    }
    SoundHandler::Play("DoorOpenSound", false, 1);
    SoundHandler::Play("DoorFireOpen", false, 1);
    // canStartFloor acts as a lower bound: at 20, floor 0 leads to floor 20 and floor 20 to 21; at
    // 0, the climb goes one by one.
    BattleManager::missionSessionId = std::max(floor + 1, QV_UnlimitedTower::canStartFloor);
    CollectItemHandler::CollectAllItem();
    if (isNoGetHit && !MapManager::isResumeMission) PayNoHitSkills();
    // Raised again for the next floor, and only after the bonus check has read this floor's value.
    isNoGetHit = true;
}
