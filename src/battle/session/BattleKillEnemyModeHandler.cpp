/*
 * Runs the stage loop of a battle won by emptying rooms of enemies. PrepareMission resets the
 * progress and starts StartNextStage, which removes the old room, builds and fills the next one
 * and calls StartMission. Once the hub's enemy list is empty, CheckMissionResult leads to
 * FinishedMission, which opens the gate or places an encounter, and pays for a stage without a
 * hit. The stage number and the resume flag are statics shared with the spawner;
 * OpenGateToNextStage changes both, so code running after it already reads the next stage.
 */
#include "battle/session/BattleKillEnemyModeHandler.h"

#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/BattleNoEnemyArea.h"
#include "battle/session/MapManager.h"
#include "battle/session/StageRooms.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/MeshBatcher.h"
#include "battle/effects/SoundHandler.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/tween/Tween.h"
#include "battle/session/QV_TeleportMaster.h"
#include "data/rules/BattleRulesView.h"
#include "data/services/MyDataAnalytics.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/stages/AreaDesign.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"
#include "battle/session/ModeHandlers.h"

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<BattleKillEnemyModeHandler>();

// The dead of a room stay where they fell, and the next room is built in the same place: they go
// with their room, or the bodies of every stage so far would lie about the rooms that follow.
void RemoveFallenEnemies() {
    // StartNextStage has emptied the hub's list by the time this runs, so the dead are found by
    // the tag that the spawner gives its units. Objects already waiting to be destroyed are passed
    // over.
    for (eng::GameObject* object : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
        const DetectorHandler* unit = object->GetComponent<DetectorHandler>();
        if (unit && unit->IsDead() && !object->IsDestroyPending()) eng::Object::Destroy(object);
    }
}

// Battle skills whose rewards a stage cleared without a hit pays.
constexpr int kNoGetHitGoNextRound_Hp = 45;
constexpr int kNoGetHitGoNextRound_Attack = 46;
constexpr int kNoGetHitGoNextRound_AttackSpeed = 47;
constexpr int kNoGetHitGoNextRound_Critical = 48;
constexpr int kHealWhenFinish = 96;

UserProfile* Profile() { return SaveDataManager::GetProfile(); }
// Without a profile the step is 0: past the tutorial, yet below the 3 that ChooseEndBonus asks
// for, so no end bonus appears.
int IntroStep() { return Profile() ? Profile()->userIntroStep : 0; }

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

DetectorHandler* Hero() {
    return BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
}

}  // namespace

void BattleKillEnemyModeHandler::Awake() {
    BattleBase::Awake();
    // Set after the base's own Awake so that this value stands. RefreshMissionProgress counts
    // progress of this type alone.
    questType_ = QuestType::Kill;
}

void BattleKillEnemyModeHandler::PlaceHero(const eng::Transform* at) {
    DetectorHandler* hero = Hero();
    // A missing marker leaves the hero where it stands instead of moving it to the origin.
    if (!hero || !at) return;
    hero->transform()->SetPositionAndRotation(at->position(), at->rotation());
}

void BattleKillEnemyModeHandler::PrepareBigArea() {
    // OpenDoor reads this flag to choose between the big and the small door, so it must agree with
    // the arena shown here. PrepareSmallArea is the mirror image.
    isBigArena = true;
    Show(bigArena, true);
    Show(smallArena, false);
    if (teleportDoor_Small) teleportDoor_Small->gameObject()->SetActive(false);
    if (teleportDoor) teleportDoor->gameObject()->SetActive(true);
    Show(superEntryBlocker, true);
    PlaceHero(playerWalkInPoint.get());
    if (DetectorHandler* hero = Hero()) {
        if (HpBarHandler* bar = hero->hpBar()) bar->set_enabled(true);
        hero->gameObject()->SetActive(true);
    }
}

void BattleKillEnemyModeHandler::PrepareSmallArea() {
    isBigArena = false;
    Show(bigArena, false);
    Show(smallArena, true);
    if (teleportDoor_Small) teleportDoor_Small->gameObject()->SetActive(true);
    if (teleportDoor) teleportDoor->gameObject()->SetActive(false);
    Show(door_small_boss, false);
    Show(door_small_normal, false);
    if (DetectorHandler* hero = Hero()) hero->gameObject()->SetActive(true);
    int stage = BattleManager::missionSessionId;
    // A run that has not passed its first stage begins at the small arena's start point with an
    // arrival effect and animation; later visits bring the hero in at the walk-in point.
    if (stage <= 0) {
        if (DetectorHandler* hero = Hero()) {
            if (eng::Prefab arrival = eng::Resources::LoadTemplate("Prefabs/Effect/TeleportFinish"))
                arrival.Instantiate(hero->transform()->position(), eng::Quaternion::identity());
        }
        PlaceHero(playerStartPoint_Small.get());
        if (DetectorHandler* hero = Hero())
            if (AnimatorHandler* animator = hero->animatorHandler()) animator->Play("StartMission");
    } else {
        PlaceHero(playerWalkInPoint.get());
    }
    // The signs follow the stage number: at 15 the two small ones show and the big one does not,
    // at 20 all three show, and at 12 none does.
    Show(door_big_boss, stage % 10 == 0);
    Show(door_small_boss, stage % 5 == 0);
    Show(door_small_normal, stage % 5 == 0);
}

int BattleKillEnemyModeHandler::RandomSessionNumber(int stage) {
    int variant = StageRooms::RoomVariant(stage);
    // The variant is stored as well as returned, because the spawner builds its wave key from
    // missionPrefabId.
    BattleManager::missionPrefabId = variant;
    return variant;
}

void BattleKillEnemyModeHandler::SetUpRoom(int areaId, int sessionId) {
    StageRoomChoice choice = StageRooms::Choose(areaId, sessionId, IntroStep(), BattleManager::isDarkMode);
    // Must be settled before the spawner runs, since InitEnemy turns this id into the room key of
    // the wave table.
    if (choice.setsPrefabId) BattleManager::missionPrefabId = choice.prefabId;
    if (!choice.environment.empty()) {
        if (eng::Prefab environment = eng::Resources::LoadTemplate(choice.environment))
            lastEnvironment = environment.Instantiate();
    }
    // An empty path skips the load and goes straight to the area's fall-back room, as does a path
    // without a template.
    eng::Prefab room = choice.room.empty() ? eng::Prefab() : eng::Resources::LoadTemplate(choice.room);
    if (!room) room = eng::Resources::LoadTemplate(StageRooms::FallbackRoom(areaId));
    if (!room) {
        eng::Log::ErrorF("no room for area {0} stage {1}, nor the area's fall-back room", areaId, sessionId);
        // With no spawner, HasHumanError stops InitMission before it tries to spawn.
        spawningHandler = nullptr;
        return;
    }
    lastprefab = room.Instantiate();
    // A room that brings no batcher, not even an inactive one, gets its own, because
    // StartNextStage waits for the batching to be reported done.
    if (!lastprefab->GetComponentInChildren<MeshBatcher>(true)) lastprefab->AddComponent<MeshBatcher>();
    eng::Transform* spawner = lastprefab->transform()->Find("BattleEnemySpawningHandler");
    spawningHandler = spawner ? spawner->GetComponent<BattleEnemySpawningHandler>() : nullptr;
    // Points the shared entry at the new room's spawner, or clears it when the room has no child
    // of that name.
    BattleEnemySpawningHandler::instance = spawningHandler.get();
}

// Changes rooms in strict order: old room out, one frame end, leftover enemies out, new room in,
// spawning, mission start, and finally the end of the teleport. Area and stage are read after the
// first wait.
eng::Routine BattleKillEnemyModeHandler::StartNextStage() {
    if (door_big_animation) door_big_animation->Play("CloseDoor");
    if (door_small_animation) door_small_animation->Play("CloseDoor");
    if (lastprefab) {
        if (HpBarHandler* bossBar = BattleScreens::Get().BossHpBar()) bossBar->ClearOwner();
        eng::Object::Destroy(lastprefab.get());
        lastprefab = nullptr;
    }
    if (lastEnvironment) {
        eng::Object::Destroy(lastEnvironment.get());
        lastEnvironment = nullptr;
    }
    // Destroyed objects go at a later point of the frame, so the new room is not built in the same
    // place until the old one has had time to leave.
    co_await eng::WaitForEndOfFrame();

    int areaId = BattleManager::missionFloorNumber;
    int sessionId = BattleManager::missionSessionId;
    if (auto* hub = BattleManager::instance) {
        for (auto& enemy : hub->enemys) {
            if (!enemy) continue;
            // Destruction is delayed by 0.1 s; switching the unit off at once keeps it from acting
            // in the new room meanwhile.
            enemy->gameObject()->SetActive(false);
            eng::Object::Destroy(enemy.get(), 0.1f);
        }
        hub->enemys.clear();
    }
    RemoveFallenEnemies();
    // While the intro lasts in area 1, its step replaces the stage number for building the room:
    // step -4 builds room -4. At step 0 the stored stage becomes 1 although this room is still
    // built as 0, and noDo keeps the branch from being taken again.
    if (!noDo && IntroStep() <= 0 && areaId == 1) {
        sessionId = IntroStep();
        if (sessionId == 0) {
            noDo = true;
            BattleManager::missionSessionId = 1;
        }
    }
    BattleScreens& screens = BattleScreens::Get();
    if (screens.LevelUpPending()) {
        screens.PauseTutorialArrow();
        // a level-up that waited for the skill choice is offered now, in the new room
        screens.OfferPendingLevelUp();
    }
    MyDataAnalytics::SendLevelPass();
    // Lowered before the room is built, so the wait at the end sees this room's batching and not
    // the previous one's.
    MapManager::meshBatchingDone = false;
    // The room builder is passed in as a callback, and the answer decides whether InitMission
    // fills the room with enemies.
    bool hasEnemies =
        BattleNoEnemyArea::RunStage(sessionId, [this, areaId, sessionId] { SetUpRoom(areaId, sessionId); });
    // Zero is excluded because 0 % 10 is 0 too. An intro step of -10 passes this test, but
    // InitEnemy drops the boss for steps below -3.
    isBossWave = sessionId % 10 == 0 && sessionId != 0;
    screens.HideExpMeterCounters();
    screens.ShowExpMeter(!isBossWave);
    screens.ShowBossHpBar(isBossWave);
    // The signs use the stored stage, which the intro branch above may have set to 1, and not the
    // local sessionId.
    Show(door_big_boss, BattleManager::missionSessionId % 10 == 0);
    Show(door_small_boss, BattleManager::missionSessionId % 5 == 0);
    if (hasEnemies) co_await InitMission();
    StartMission();
    // the stage change ends once the room's draw calls are combined, or after a second at most
    const float limit = eng::Time::time() + 1.0f;
    // At least one frame passes even if the flag is already up, and the time limit keeps a room
    // that never reports from holding the stage change.
    do {
        co_await eng::NextFrame();
    } while (!MapManager::meshBatchingDone && eng::Time::time() < limit);
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
}

eng::Routine BattleKillEnemyModeHandler::InitMission() {
    if (HasHumanError()) co_return;
    co_await spawningHandler->InitEnemy(isBossWave);
    // The spawner is checked again because the room can go while the first wave is being spawned.
    if (hasFinalBoss && spawningHandler) co_await InitEnemy(spawningHandler.get(), finalWave, Hero(), 3);
    // Raised only after the spawning is over. StartMission and CheckMissionResult both refuse to
    // act before that, so a list that is still being filled is not taken for a cleared room.
    hasInit_ = true;
}

bool BattleKillEnemyModeHandler::HasHumanError() {
    // InitMission uses the spawner without a check of its own and relies on this test having come
    // first.
    if (!spawningHandler) {
        ErrorText("Spawning Handler is null");
        return true;
    }
    if (!playerStartPoint) {
        ErrorText("playerStartPoint is null");
        return true;
    }
    return false;
}

void BattleKillEnemyModeHandler::PrepareMission() {
    // Lowered first, so that CheckMissionResult ignores the empty enemy list while the rooms are
    // being changed.
    onMission_ = false;
    _progressValue = 0;
    int stage = BattleManager::missionSessionId;
    for (auto* label : {door_small_number.get(), door_big_number.get(), door_small_number_boss.get(),
                        door_big_number_boss.get()})
        if (label) label->set_text(std::to_string(stage));
    Show(door_big_boss, stage % 10 == 0);
    Show(door_small_boss, stage % 5 == 0);
    if (teleportDoor) teleportDoor->HideTeleport();
    if (teleportDoor_Small) teleportDoor_Small->HideTeleport();
    StartCoroutine(StartNextStage());
}

void BattleKillEnemyModeHandler::StartMission() {
    BattleBase::StartMission();
    // Lets a stage start once: a second call does nothing until onMission_ is lowered again, and a
    // call before the first spawning is finished does nothing either.
    if (onMission_ || !hasInit_) return;
    onMission_ = true;
    // Each stage starts as unhit; FinishedMission reads this flag to decide on the rewards.
    isNoGetHit = true;
    Show(disableObj, true);
    Show(enableAnimation, false);
    // The rest raises the boss's hit points and sets up its bar, so ordinary stages end here, as
    // do intro steps below -7.
    if (BattleManager::missionSessionId % 10 != 0 || IntroStep() < -7) return;
    auto* hub = BattleManager::instance;
    DetectorHandler* boss = hub && !hub->enemys.empty() ? hub->enemys.front().get() : nullptr;
    if (boss) {
        // With 500 hit points and an extraHp of 100 the new maximum is set to 500 * 20 - 100 =
        // 9900. This must come before InitBar, which takes its full length from the maximum.
        boss->SetMaxHp(boss->MaxHp() * 20 - static_cast<float>(boss->extraHp));
        boss->currentHp = boss->MaxHp();
    }
    HpBarHandler* bar = BattleScreens::Get().BossHpBar();
    if (!bar) return;
    if (boss) {
        bar->InitBar(static_cast<int>(boss->MaxHp()), true);
        bar->AssignBossOwner(boss);
    }
    // Without a living boss the bar is hidden, so it does not show the values of an earlier one.
    bar->gameObject()->SetActive(boss != nullptr);
}

void BattleKillEnemyModeHandler::CheckMissionResult() {
    auto* hub = BattleManager::instance;
    if (!hub || hub->isSmallArea || !onMission_ || !hasInit_) return;
    if (!hub->enemys.empty()) return;
    // Lowered for the delay, so that further checks during those 0.3 s do not schedule a second
    // finish.
    onMission_ = false;
    eng::Tween::DelayedCall(gameObject(), 0.3f, [this] {
        auto* hub = BattleManager::instance;
        // The list is looked at again because units can join during the delay. If any did, the
        // mission goes back on and a later check has to finish it.
        if (hub && hub->enemys.empty())
            FinishedMission();
        else
            onMission_ = true;
    });
}

EndOfStage BattleKillEnemyModeHandler::DecideEndOfStage(int stage, int lastStage, int introStep, bool resuming,
                                                         const std::function<bool()>& checkEndBonus) {
    // Examples with a last stage of 40: 40 opens the gate, 7 asks for an end bonus, 15 does
    // nothing, and 20 gives the lucky wheel, or the open gate when resuming.
    if (stage >= lastStage || introStep < -3) return EndOfStage::OpenGate;
    if (stage % 10 != 0) {
        if (stage % 5 == 0) return EndOfStage::Nothing;
        // Asking is more than a test: CheckIfHasEndBonus also places the encounter. That is why it
        // is called just once, and why FinishedMission has nothing left to do for EndBonus.
        return checkEndBonus() ? EndOfStage::EndBonus : EndOfStage::OpenGate;
    }
    return resuming ? EndOfStage::OpenGate : EndOfStage::LuckyWheel;
}

EndBonus BattleKillEnemyModeHandler::ChooseEndBonus(const EndBonusInput& in) {
    // The offers are tried in a fixed order and the first match wins, so a later one is drawn only
    // when those before it failed.
    if (in.introStep < 3 || in.resuming) return EndBonus::None;
    int r1 = eng::Random::Range(0, 100);
    // Offered one stage before the area's last to a hero below 45% of its maximum, such as 440 of
    // 1000. Up to area 7 the draw does not matter; in area 10 it must exceed 50, which 49 of the
    // 100 values do.
    if ((r1 > 5 * in.area || in.area <= 7) && in.areaLastStage - in.stage == 1 && in.heroHp < in.heroMaxHp * 0.45f)
        return EndBonus::MasterHeal;
    // The merchant's stage is fixed beforehand and needs no draw.
    if (in.stage == in.shopingChickenArea) return EndBonus::Merchant;
    int r2 = eng::Random::Range(0, 100);
    // With no rune bonus the draw must exceed 95, which 4 of 100 values do; a bonus of 0.25 lowers
    // the bar to 70, which 29 values pass. The hero's maximum must also be above 30% of the static
    // one.
    if (static_cast<float>(r2) > 95.0f - 100.0f * in.devilAppear && in.heroMaxHp > in.staticMaxHp * 0.3f)
        return EndBonus::Devil;
    int r3 = eng::Random::Range(0, 100);
    // Same draw as for the devil with its own rune, but made only after the devil was refused, and
    // not in the first area.
    if (static_cast<float>(r3) > 95.0f - 100.0f * in.masterAppear && in.area >= 2) return EndBonus::Master;
    return EndBonus::None;
}

const char* BattleKillEnemyModeHandler::EndBonusTemplate(EndBonus bonus) {
    switch (bonus) {
        case EndBonus::MasterHeal: return "QVProject/Battle/BattleBonus_MasterHeal";
        case EndBonus::Merchant: return "QVProject/Battle/BattleBonus_Merchant";
        case EndBonus::Devil: return "QVProject/Battle/BattleBonus_Devil";
        case EndBonus::Master: return "QVProject/Battle/BattleBonus_Master";
        case EndBonus::None: break;
    }
    return nullptr;
}

namespace {

// How far before the room's closed gate, on the hero's side, an encounter's character stands: in
// the way out, so that the player meets it.
constexpr float kEncounterBeforeGate = 4.0f;

// Where the character of an encounter stands in the cleared room: before the gate, on the
// walkable floor; by the hero when the room has no gate.
eng::Vector3 EncounterPlace() {
    DetectorHandler* hero = Hero();
    const eng::Vector3 heroAt = hero ? hero->transform()->position() : eng::Vector3{};
    std::optional<eng::Vector3> gate;
    for (QV_Teleport* teleport : eng::World::Get().FindObjectsOfType<QV_Teleport>())
        if (teleport->isActiveAndEnabled()) {
            gate = teleport->transform()->position();
            break;
        }
    eng::Vector3 place = heroAt;
    if (gate) {
        eng::Vector3 toHero = heroAt - *gate;
        // Height is left out so that a gate above or below the hero does not shorten the
        // horizontal distance.
        toHero.y = 0;
        const float length = toHero.magnitude();
        // With the gate at z = 20 and the hero at z = 10, the length is 10 and the factor 4 / 10,
        // which gives z = 16. A hero within 4 units gets the character at its own place, and that
        // branch also avoids dividing by a zero length.
        place = length > kEncounterBeforeGate ? *gate + toHero * (kEncounterBeforeGate / length) : heroAt;
    } else if (hero) {
        place = heroAt + hero->transform()->forward() * kEncounterBeforeGate;
    }
    // Moves the place onto walkable floor found within 4 units; when none is found, the computed
    // place is kept.
    if (auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>())
        if (std::optional<eng::Vector3> floor = nav->SamplePosition(place, kEncounterBeforeGate)) place = *floor;
    return place;
}

}  // namespace

void BattleKillEnemyModeHandler::ShowEncounterOrOpenGate(const char* path) {
    eng::Prefab encounter = eng::Resources::LoadTemplate(path);
    if (encounter) {
        encounter.Instantiate(EncounterPlace(), eng::Quaternion::identity());
        // The gate stays shut here: with an encounter in the room, opening it is not this method's
        // task.
        return;
    }
    eng::Log::ErrorF("encounter {0} is missing; the exit opens without it", path);
    // Without the character nothing in the room would lead on, so the gate opens at once and the
    // progress is saved.
    if (BattleBase::instance) BattleBase::instance->OpenGateToNextStage();
    SaveResumeData();
}

bool BattleKillEnemyModeHandler::CheckIfHasEndBonus() {
    EndBonusInput in;
    in.introStep = IntroStep();
    in.resuming = MapManager::isResumeMission;
    in.area = BattleManager::missionFloorNumber;
    in.stage = BattleManager::missionSessionId;
    auto it = QV_AreaDesign::areaMaxStage().find(in.area);
    // An area missing from the table counts as 40 stages long.
    in.areaLastStage = it == QV_AreaDesign::areaMaxStage().end() ? 40 : it->second;
    if (DetectorHandler* hero = Hero()) {
        in.heroHp = hero->currentHp;
        in.heroMaxHp = hero->MaxHp();
    }
    in.staticMaxHp = BattleSkillManager::staticMaxHp;
    in.shopingChickenArea = shopingChickenArea;
    in.devilAppear = BattleRulesView::RuneValue(RuneAffectType::DevilAppear_Percent);
    in.masterAppear = BattleRulesView::RuneValue(RuneAffectType::MasterAppear_Percent);
    EndBonus bonus = ChooseEndBonus(in);
    // False lets DecideEndOfStage choose the open gate. True is also returned when the encounter's
    // template is missing, because the call below has then opened the gate itself.
    if (bonus == EndBonus::None) return false;
    ShowEncounterOrOpenGate(EndBonusTemplate(bonus));
    return true;
}

void BattleKillEnemyModeHandler::FinishedMission() {
    // Read before the switch, since opening the gate raises the stored number.
    int stage = BattleManager::missionSessionId;
    int last = AreaMaxStage();
    onMission_ = false;
    CollectItemHandler::CollectAllItem();
    auto endBonus = [this] { return CheckIfHasEndBonus(); };
    switch (DecideEndOfStage(stage, last, IntroStep(), MapManager::isResumeMission, endBonus)) {
        case EndOfStage::OpenGate: OpenGateToNextStage(); break;
        case EndOfStage::LuckyWheel: ShowEncounterOrOpenGate("QVProject/Battle/Battle_LuckyWheelCoinSkill"); break;
        case EndOfStage::EndBonus:
        case EndOfStage::Nothing: break;
    }
    // Comes after the switch, when an opened gate has already moved the stored stage on by one.
    SaveResumeData();
    // The four bonuses last for one stage: they are lowered here at each finish and raised again
    // only by PayNoGetHitRewards, so a stage with a hit leaves them off.
    isNoGetHitAttack = false;
    isNoGetHitAttackSpeed = false;
    isNoGetHitCriticalChance = false;
    isNoGetHitCriticalDamage = false;
    if (!isNoGetHit || MapManager::isResumeMission) return;
    PayNoGetHitRewards();
}

void BattleKillEnemyModeHandler::PayNoGetHitRewards() {
    DetectorHandler* hero = Hero();
    bool paid = false;
    // Pays one skill's reward if the hero's side owns that skill and counts it as a met challenge.
    // The shared paid flag leads to a single notice, however many skills paid.
    auto reward = [&](int skill, int& challenge, const std::function<void()>& pay) {
        if (!BattleSkillManager::HasSkill(skill)) return;
        pay();
        ++challenge;
        paid = true;
    };
    reward(kNoGetHitGoNextRound_Hp, BattleSkillManager::staticHpChallenge,
           [&] { BattleSkillManager::AddHp(hero, 0.0125f); });
    reward(kNoGetHitGoNextRound_Attack, BattleSkillManager::staticAttackChallenge,
           [&] { BattleSkillManager::AddAttack(hero, 0.0125f); });
    reward(kNoGetHitGoNextRound_AttackSpeed, BattleSkillManager::staticAttackSpeedChallenge,
           [&] { BattleSkillManager::AddAttackSpeed(hero, 0.0035f); });
    reward(kNoGetHitGoNextRound_Critical, BattleSkillManager::staticCritChallenge,
           [&] { BattleSkillManager::AddCritical(0.7f, 3.0f); });
    if (paid) BattleScreens::Get().ShowNotice(GameLanguageManager::GetStringById(210020));
    // These flags depend on the runes alone, so they are set even when none of the skills above
    // paid.
    isNoGetHitAttack = BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddAttackInStart3Sec) > 0;
    isNoGetHitAttackSpeed = BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddAttackSpeedInStart3Sec) > 0;
    isNoGetHitCriticalChance = BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddCriticalChanceInStart3Sec) > 0;
    isNoGetHitCriticalDamage = BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddCriticalDamageInStart3Sec) > 0;
    if (!hero) return;
    // A flat rune of 50 and a percentage rune of 0.02 heal a hero of 1000 by 50 + 20 = 70.
    float heal = BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddHp) +
                 hero->MaxHp() * BattleRulesView::RuneValue(RuneAffectType::NoGetHitAddHp_Percent);
    if (heal > 0) hero->RegenHp(heal, true);
    // This heal comes on top of the rune's: 5% of the maximum, so 50 for a hero of 1000.
    if (BattleSkillManager::HasSkill(kHealWhenFinish)) hero->RegenHp(hero->MaxHp() * 0.05f, true);
}

void BattleKillEnemyModeHandler::OpenGateToNextStage() {
    isOpenedDoor = true;
    CollectItemHandler::AllItemGoPlayer();
    // The stage number moves on when the gate opens, not when the hero walks through, so
    // PrepareMission later finds the new number in place. The mission id is derived from it and
    // must be rebuilt afterwards.
    BattleManager::missionSessionId += 1;
    int stage = BattleManager::missionSessionId;
    BattleManager::missionId =
        BattleManager::MainMissionId(BattleManager::missionFloorNumber, stage, BattleManager::isDarkMode);
    OpenDoor();
    UserProfile* profile = Profile();
    if (profile && profile->userIntroStep < 0) {
        // Tutorial levels are reported under area 0 and numbered from the step: -10 gives 1 and -1
        // gives 10. The step is raised only after the report.
        MyDataAnalytics::SendLevelComplete(0, profile->userIntroStep + 11, BattleManager::isDarkMode);
        profile->userIntroStep += 1;
    } else {
        // One is taken off because the number was already raised above, and the report is about
        // the stage just cleared.
        MyDataAnalytics::SendLevelComplete(BattleManager::missionFloorNumber, stage - 1, BattleManager::isDarkMode);
    }
}

void BattleKillEnemyModeHandler::OpenDoor() {
    if (isBigArena) {
        if (teleportDoor) teleportDoor->ShowTeleport();
        if (door_big_animation) door_big_animation->Play("OpenDoor");
    } else {
        if (door_small_animation) door_small_animation->Play("OpenDoor");
        if (teleportDoor_Small) teleportDoor_Small->ShowTeleport();
    }
    SoundHandler::Play("DoorOpenSound", false, 1);
    SoundHandler::Play("DoorFireOpen", false, 1);
    // Resuming ends with the first opened door; the room behind it is fought as usual.
    MapManager::isResumeMission = false;
}

void BattleKillEnemyModeHandler::RefreshMissionProgress(QuestType type, int value) {
    if (type == questType_) _progressValue += value;
}

eng::Vector3 BattleKillEnemyModeHandler::getNearPlayerSpawningPointPosition() {
    // The start point takes part in the comparison, so it is the answer when no spawning point
    // lies nearer. It is also the answer without a hero or a spawner.
    eng::Vector3 candidate = playerStartPoint ? playerStartPoint->position() : eng::Vector3{};
    DetectorHandler* hero = Hero();
    if (!hero || !spawningHandler) return candidate;
    eng::Vector3 at = hero->transform()->position();
    for (auto& point : spawningHandler->spawningPoints) {
        if (!point) continue;
        eng::Vector3 p = point->position();
        // A candidate exactly at the hero's position gives way to the next point, whatever its
        // distance. With hero and start point both at 0 and spawning points at 8 and 5, the first
        // gives 8 and the second then replaces it with 5.
        if (candidate == at || eng::Vector3::Distance(p, at) < eng::Vector3::Distance(candidate, at)) candidate = p;
    }
    return candidate;
}
