/*
 * Plays one area as a chain of rooms under a single countdown. PrepareMission shuts the doors and
 * starts StartNextStage, which removes the last room, loads the one for
 * BattleManager::missionSessionId and spawns its wave. When the enemies are dead, or the opening
 * skill choice closes, EndWave opens the portal and raises that session number, so the next
 * PrepareMission builds the next room. Update turns the deadline in _startTime into tsTime, the
 * figure that is shown and reported. EndWave and Update both finish the run through RequestResult,
 * where isEnd lets just the first of them through.
 */
#include "screens/modes/QV_TimeAttackMode.h"

#include <cstdio>

#include "battle/combat/CollectItemHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/MeshBatcher.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/stages/StaticWaveData.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/ui/QV_SuperMsg.h"
#include "battle/session/ModeHandlers.h"

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_TimeAttackMode>();

// Battle skills that pay when a room is cleared without a hit.
constexpr int kNoGetHitGoNextRound_Hp = 45;
constexpr int kNoGetHitGoNextRound_Attack = 46;
constexpr int kNoGetHitGoNextRound_AttackSpeed = 47;
constexpr int kNoGetHitGoNextRound_Critical = 48;
constexpr float kSpawnGap = 0.05f;
// Upper bound of the wait on meshBatchingDone: a room that never reports its meshes as done still
// starts after this time.
constexpr float kBatchingWait = 1.0f;
constexpr float kSkillChoiceDelay = 1.0f;
// Applied to each enemy created in rooms 5 and 10, not to a single one of them.
constexpr int kBossHpFactor = 3;

// Null while there is no BattleManager or it holds no player.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// An empty handle is skipped, so a map model may lack some of the doors and areas.
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Multiplies in double and drops the fraction of a tick. A negative time gives negative ticks,
// which ClockText shows as zero.
int64_t SecondsToTicks(double seconds) { return static_cast<int64_t>(seconds * static_cast<double>(eng::kTicksPerSecond)); }

}  // namespace

// Area 2, session 7 gives room 40207 and the path "TimeAttackMap/400002/40207". Sessions 5 and 10
// both give 40200, so an area needs nine room templates for its ten rooms.
std::string QV_TimeAttackMode::RoomPath(int area, int session) {
    const int room = 40000 + area * 100 + (session % 5 == 0 ? 0 : session);
    return "TimeAttackMap/" + std::to_string(400000 + area) + "/" + std::to_string(room);
}

// Works in whole hundredths of a second: 65.43 s is 6543, which splits into 6543 / 6000 = 1
// minute, 65 % 60 = 5 seconds and 43 hundredths, "01:05.43". Ticks below zero count as zero, and
// the minutes wrap at 60.
std::string QV_TimeAttackMode::ClockText(int64_t ticks, bool hundredths) {
    const int64_t all = std::max<int64_t>(0, ticks) / (eng::kTicksPerSecond / 100);
    const auto minutes = static_cast<long long>(all / 6000 % 60);
    const auto seconds = static_cast<long long>(all / 100 % 60);
    char buffer[32];
    if (hundredths)
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%02lld", minutes, seconds, static_cast<long long>(all % 100));
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
    return buffer;
}

// Without a meter the widgets go back as default-constructed.
ModeRules::TimerWidgets QV_TimeAttackMode::Rules::BattleTimerWidgets() const {
    TimerWidgets widgets;
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) {
        widgets.timerLabel = meter->timerLabel.get();
        widgets.timerIcon = meter->timerIconLabel.get();
        if (meter->enemyLabel) widgets.enemyLabel = meter->enemyLabel->gameObject();
    }
    return widgets;
}

// The clock is set to its full time here because SecondsLeft reads tsTime until the countdown
// starts. provided_ records that the rules were handed to the World, so OnDestroy withdraws them
// just when Awake has provided them.
void QV_TimeAttackMode::Awake() {
    BattleBase::Awake();
    questType_ = QuestType::Kill;
    eng::World::Get().Provide<ModeRules>(rules_);
    provided_ = true;
    tsTime = SecondsToTicks(BATTLESEC);
}

void QV_TimeAttackMode::OnDestroy() {
    if (provided_) eng::World::Get().Withdraw<ModeRules>(rules_);
    provided_ = false;
    // The manager's callback is dropped together with the mode, so a later wave cannot call into
    // it.
    if (BattleManager::instance) BattleManager::instance->onAllEnemyDeadHandler = nullptr;
    BattleBase::OnDestroy();
}

void QV_TimeAttackMode::Start() {
    BattleBase::Start();
    // The area comes from the mission's floor number and is kept for the whole run: the map model,
    // the environment, the room paths, the wave lookup and the mission id are all built from it.
    mapSkinNumber = BattleManager::missionFloorNumber;
    eng::Prefab model = eng::Resources::LoadTemplate(MapModelPath(mapSkinNumber));
    if (!model) {
        // A missing model is logged but does not stop the mode. mapPrefab then stays empty, which
        // is why the later steps test ref before they touch doors or areas.
        eng::Log::ErrorF("Time attack area {0} has no map model {1}", mapSkinNumber, MapModelPath(mapSkinNumber));
    } else {
        eng::GameObject* made = model.Instantiate(transform()->parent());
        mapPrefab = made->GetComponentInChildren<MapPrefabRef>(true);
    }
    if (MapPrefabRef* ref = mapPrefab.get()) {
        Show(ref->doorBig_Normal, false);
        Show(ref->doorBig_Boss, false);
        Show(ref->doorSmall_Normal, true);
        Show(ref->doorSmall_Boss, false);
    }
    if (eng::Prefab environment = eng::Resources::LoadTemplate(EnvironmentPath(mapSkinNumber)))
        environment.Instantiate(transform()->parent());
    // The callback holds a handle, not a bare this, and tests it before calling EndWave, in case
    // it fires after the mode is gone.
    eng::Handle<QV_TimeAttackMode> self = this;
    if (BattleManager::instance)
        BattleManager::instance->onAllEnemyDeadHandler = [self] {
            if (self) self->EndWave();
        };
}

eng::Routine QV_TimeAttackMode::InitMission() { co_await eng::NextFrame(); }

// Labels and shuts both sets of doors, the big area's and the entry yard's, without asking which
// one the coming session uses. StartNextStage then shows the area that fits.
void QV_TimeAttackMode::PrepareMission() {
    const std::string session = std::to_string(BattleManager::missionSessionId);
    if (MapPrefabRef* ref = mapPrefab.get()) {
        for (auto* label : {ref->door_small_number.get(), ref->door_Big_number.get(), ref->door_small_number_small.get(),
                            ref->door_Big_number_small.get()})
            if (label) label->set_text(session);
        if (ref->teleportDoor) ref->teleportDoor->HideTeleport();
        if (ref->teleportDoor_small) ref->teleportDoor_small->HideTeleport();
        if (ref->door_big_animation) ref->door_big_animation->Play("CloseDoor");
        if (ref->door_big_animation_small) ref->door_big_animation_small->Play("CloseDoor");
    }
    // EndWave returns at once while ending is set. Clearing it here, before the stage starts, lets
    // each prepared room end exactly once.
    ending = false;
    StartCoroutine(StartNextStage());
}

void QV_TimeAttackMode::PlaceHero() {
    DetectorHandler* hero = Hero();
    if (!hero) return;
    hero->gameObject()->SetActive(true);
    hero->teamIndex = -1;
    if (playerStartPoint)
        hero->transform()->SetPositionAndRotation(playerStartPoint->position(), playerStartPoint->rotation());
    // Speed left over from the last room would otherwise carry the hero away from the start point.
    if (eng::Rigidbody* body = hero->rigidBody()) body->set_velocity(eng::Vector3::zero());
    if (AnimatorHandler* animator = hero->animatorHandler()) {
        animator->Play("Idle");
    }
}

eng::Routine QV_TimeAttackMode::StartNextStage() {
    // 1: the last room goes with its fallen, the hero stands at the start
    if (lastprefab) {
        eng::Object::Destroy(lastprefab.get());
        lastprefab = nullptr;
    }
    if (auto* hub = BattleManager::instance) {
        // The objects are destroyed before the list is emptied, since the list is what leads to
        // them. The new wave is then added to an empty hub->enemys.
        for (auto& enemy : hub->enemys)
            if (enemy) eng::Object::Destroy(enemy->gameObject());
        hub->enemys.clear();
    }
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowBossHpBar(false);
    StartMission();
    // Each room is judged on its own: a hit taken in an earlier room does not cost this one its
    // room-clear pay.
    isNoGetHit = true;
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance; meter && meter->timerLabel) {
        meter->timerLabel->SetMustTrue(true);
        meter->timerLabel->gameObject()->SetActive(true);
    }
    PlaceHero();
    co_await eng::NextFrame();

    const int area = mapSkinNumber;
    const int session = BattleManager::missionSessionId;
    MapPrefabRef* ref = mapPrefab.get();
    // Lowered before the room is loaded, so that the wait in step 4 is for this room's meshes and
    // not for the last one's. The yard loads no room and raises it again at once.
    MapManager::meshBatchingDone = false;
    if (session == 0) {
        // 2: the entry yard, the full time shown and not running
        if (ref) {
            Show(ref->BigArea, false);
            Show(ref->SmallArea, true);
        }
        tsTime = SecondsToTicks(BATTLESEC);
        WriteClock();
        MapManager::meshBatchingDone = true;
    } else {
        // 3: the clock starts with room 1; the room of this session is loaded
        if (session == 1) {
            startCountTime = true;
            // Despite its name, _startTime holds the moment the clock runs out: started at 30 s of
            // game time it is 450. Being set afresh here, it also discards whatever TakeTime took
            // off in the yard.
            _startTime = eng::Time::time() + static_cast<float>(BATTLESEC);
        }
        if (ref) {
            Show(ref->BigArea, true);
            Show(ref->SmallArea, false);
        }
        const std::string path = RoomPath(area, session);
        eng::Prefab room = eng::Resources::LoadTemplate(path);
        if (!room) {
            eng::Log::ErrorF("Time attack has no room {0}", path);
        } else {
            lastprefab = room.Instantiate(ref && ref->BigArea ? ref->BigArea->transform() : nullptr);
            if (!lastprefab->GetComponentInChildren<MeshBatcher>(true)) lastprefab->AddComponent<MeshBatcher>();
            eng::Transform* spawner = lastprefab->transform()->Find("BattleEnemySpawningHandler");
            // A room without this child leaves the spawner empty. The spawning loop then logs the
            // lack and stops instead of crashing.
            spawningHandler = spawner ? spawner->GetComponent<BattleEnemySpawningHandler>() : nullptr;
            BattleEnemySpawningHandler::instance = spawningHandler.get();
            // the room's own exit serves as the big area's portal while it stands
            if (ref) {
                if (auto* exit = lastprefab->GetComponentInChildren<QV_SmallMapRef>(true)) {
                    // EndWave and PrepareMission open and shut doors through ref alone, so the
                    // room's exit has to take the big area's place there. A room without a
                    // QV_SmallMapRef leaves the previous entries as they are.
                    ref->teleportDoor = exit->teleportDoor_Small;
                    ref->door_big_animation = exit->door_small_animation;
                    if (exit->door_small_number) exit->door_small_number->set_text(std::to_string(session));
                }
                if (ref->teleportDoor) ref->teleportDoor->HideTeleport();
            }
        }
    }

    // 4: the room's meshes combined, or a second at most
    const float limit = eng::Time::time() + kBatchingWait;
    while (!MapManager::meshBatchingDone && eng::Time::time() < limit) co_await eng::NextFrame();

    // 5
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    // Area 2, session 7 gives 2002007.
    BattleManager::missionId = MissionId(area, session);

    if (session == 0) {
        // 6: one skill to start with; its close opens the way and names the goal
        eng::Handle<QV_TimeAttackMode> self = this;
        // This is how room 0 ends, as it has no wave. EndWave then sees session 0, opens the small
        // door and pays no room-clear skills.
        eng::Tween::DelayedCall(gameObject(), kSkillChoiceDelay, [self] {
            QV_RandomGameSkill::Open([self] {
                if (self) self->EndWave();
                QV_SuperMsg::instance()->ShowMsg(kGoalText);
            });
        });
        co_return;
    }

    // 7
    const TimeAttackTable& table = StaticWaveData::GetTimeAttackWave();
    // An area or session missing from the table leaves the list empty. The error is logged, the
    // loop below does nothing, and no enemy is left to die and end the room.
    std::vector<int> enemyList;
    if (auto byArea = table.find(area); byArea != table.end())
        if (auto bySession = byArea->second.find(session); bySession != byArea->second.end()) enemyList = bySession->second;
    if (enemyList.empty()) eng::Log::ErrorF("Time attack area {0} room {1} has no wave", area, session);
    const bool boss = IsBossRoom(session);
    if (ref) {
        Show(ref->doorBig_Normal, !boss);
        Show(ref->doorBig_Boss, boss);
    }

    // 8: one enemy every 0.05 s, each on the next point (the last point takes the rest)
    DetectorHandler* last = nullptr;
    for (std::size_t i = 0; i < enemyList.size(); ++i) {
        co_await eng::WaitForSeconds(kSpawnGap);
        // Read again after each wait, because the room or the manager may have gone while the
        // coroutine was suspended.
        BattleEnemySpawningHandler* spawner = spawningHandler.get();
        auto* hub = BattleManager::instance;
        if (!spawner || spawner->spawningPoints.empty() || !hub) {
            eng::Log::ErrorF("Time attack room {0} has no spawning point", session);
            break;
        }
        // With three points, five enemies go to points 0, 1, 2, 2 and 2.
        const std::size_t at = std::min(i, spawner->spawningPoints.size() - 1);
        eng::Transform* point = spawner->spawningPoints[at].get();
        if (!point) continue;
        DetectorHandler* enemy = spawner->CreateEnemy(enemyList[i], point, point->GetComponent<BattleEnemySpawningPoint>(),
                                                      true, nullptr, true, hub->enemys);
        if (enemy && boss) {
            // Maximum and current HP are both multiplied, so that the boss does not start with a
            // partly empty bar.
            enemy->SetMaxHp(static_cast<float>(kBossHpFactor) * enemy->MaxHp());
            enemy->currentHp *= static_cast<float>(kBossHpFactor);
        }
        if (enemy) last = enemy;
    }
    // 9
    if (last) {
        eng::Vector3 at = last->transform()->position();
        // Just the last enemy created is put at height zero; the others stay at the height they
        // were spawned with.
        last->transform()->SetPosition({at.x, 0, at.z});
    }
}

void QV_TimeAttackMode::EndWave() {
    // A second call for the same room would raise the session number again and skip a room.
    if (ending) return;
    ending = true;
    // Kept before the number goes up, because the door choice and the room-clear pay below concern
    // the room just finished.
    const int session = BattleManager::missionSessionId;
    if (MapPrefabRef* ref = mapPrefab.get()) {
        if (session != 0) {
            if (ref->teleportDoor) ref->teleportDoor->ShowTeleport();
            if (ref->door_big_animation) ref->door_big_animation->Play("OpenDoor");
        } else {
            if (ref->teleportDoor_small) ref->teleportDoor_small->ShowTeleport();
            if (ref->door_big_animation_small) ref->door_big_animation_small->Play("OpenDoor");
        }
    }
    SoundHandler::Play("DoorOpenSound", 1.0f);
    SoundHandler::Play("DoorFireOpen", 1.0f);
    BattleManager::missionSessionId += 1;
    CollectItemHandler::CollectAllItem();
    if (session != 0 && isNoGetHit) PayRoomClearSkills();
    // Clearing room 10 raises the number to 11, which ends the run. tsTime is the time left as of
    // the last Update that counted.
    if (BattleManager::missionSessionId > kLastRoom) {
        RequestResult(tsTime);
        startCountTime = false;
    }
}

// The skills are independent, so a hero holding several of them is paid for each one, while the
// notice appears once at most.
void QV_TimeAttackMode::PayRoomClearSkills() {
    DetectorHandler* hero = Hero();
    bool paid = false;
    auto pay = [&](int skill, const std::function<void()>& add) {
        if (!BattleSkillManager::HasSkill(skill)) return;
        add();
        paid = true;
    };
    pay(kNoGetHitGoNextRound_Hp, [&] { BattleSkillManager::AddHp(hero, 0.0125f); });
    pay(kNoGetHitGoNextRound_Attack, [&] { BattleSkillManager::AddAttack(hero, 0.0125f); });
    pay(kNoGetHitGoNextRound_AttackSpeed, [&] { BattleSkillManager::AddAttackSpeed(hero, 0.0035f); });
    pay(kNoGetHitGoNextRound_Critical, [&] { BattleSkillManager::AddCritical(0.7f, 3.0f); });
    if (paid) BattleScreens::Get().ShowNotice(GameLanguageManager::GetStringById(kRoomClearBonusText));
}

void QV_TimeAttackMode::TakeTime(float seconds) {
    if (isEnd) return;
    // Bringing the deadline forward shortens the time left: 450 less a 5 s penalty is 445. The end
    // of the run is not decided here but by the next counting Update.
    _startTime -= seconds;
    isNoGetHit = false;
}

// With a deadline of 450, a time of 100, 12 s of finished pauses and 3 s of the current one, 450 -
// 100 + 12 + 3 = 365 s are left. While the clock is not running, tsTime is the answer.
float QV_TimeAttackMode::SecondsLeft() const {
    if (!startCountTime) return static_cast<float>(tsTime) / static_cast<float>(eng::kTicksPerSecond);
    return _startTime - eng::Time::time() + totalPauseTime + pauseTime;
}

void QV_TimeAttackMode::Update() {
    if (!startCountTime) return;
    const float now = eng::Time::time();
    if (QV_RandomGameSkill::showing) {
        // the clock stands while a skill is being chosen
        if (startPauseTime <= 0) startPauseTime = now;
        pauseTime = now - startPauseTime;
        return;
    }
    // The finished pause is added to the total once. pauseTime is then zeroed, so later frames add
    // nothing.
    totalPauseTime += pauseTime;
    startPauseTime = 0;
    pauseTime = 0;
    const float left = _startTime - now + totalPauseTime;
    tsTime = SecondsToTicks(left);
    if (left < 0) {
        startCountTime = false;
        // Keeps the slightly negative remainder of the last frame out of the clock.
        tsTime = 0;
        RequestResult(0);
    }
    WriteClock();
}

// The meter shows hundredths and the hero's own bar whole seconds. Either may be missing.
void QV_TimeAttackMode::WriteClock() {
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance; meter && meter->timerLabel)
        meter->timerLabel->SetText(ClockText(tsTime, true));
    if (DetectorHandler* hero = Hero())
        if (HpBarHandler* bar = hero->hpBar(); bar && bar->timerValue) bar->timerValue->SetText(ClockText(tsTime, false));
}

void QV_TimeAttackMode::RequestResult(int64_t ticksLeft) {
    // The first outcome stands: once room 10 has been cleared, a clock that runs out cannot
    // replace the result, nor the other way round. AwakeMission clears isEnd again.
    if (isEnd) return;
    isEnd = true;
    if (BattleManager::instance) BattleManager::instance->ShoTimeAttackResult(ticksLeft);
}
