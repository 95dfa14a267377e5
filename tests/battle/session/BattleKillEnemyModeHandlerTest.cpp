/*
 * Checks how a stage of the main battle mode is finished and how the next one begins. Two
 * table-driven suites call static decision functions directly, one for the step after a cleared
 * stage and one for the encounter that may follow it. The other tests build a small scene inside a
 * TestWorld and drive a handler through PrepareMission, InitMission, StartMission or
 * FinishedMission. Stage, area and resume state sit in static fields, which the tests set before
 * calling the handler. Rooms and enemies come from templates registered under the paths the
 * handler loads, so registration has to come before the call that loads them.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/effects/SoundHandler.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/SaveDataManager.h"
#include "platform/physics/Collider.h"
#include "support/RuneValuesView.h"
#include "support/TestWorld.h"

namespace {

struct FinishCase {
    const char* name;
    int stage, lastStage, introStep;
    bool resuming, hasBonus;
    EndOfStage expected;
    // Whether the decision has to run the bonus callback. False rows are settled by an earlier
    // rule, so a callback run there counts as a failure even if the step is right.
    bool bonusAsked;
};

// GoogleTest finds this overload through the argument's namespace and prints the row name on
// failure in place of the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

// The rows fix the order of the rules. Stages 40 and 41 of 40 both open, so the last-stage test is
// "at or past", and it comes before the boss rule, since 40 is also a multiple of ten. Stage 10
// opens at intro step -4 but shows the wheel at step 5, so the tutorial rule comes before the boss
// rule too; step -3 already follows the normal rules. Stage 15 yields Nothing without asking for a
// bonus, and stage 20 of a resumed run opens where a fresh run would show the wheel.
const FinishCase kFinishCases[] = {
    {"LastStageOpensAtOnce", 40, 40, 5, false, true, EndOfStage::OpenGate, false},
    {"PastLastStageOpensAtOnce", 41, 40, 5, false, true, EndOfStage::OpenGate, false},
    {"TutorialOpensAtOnce", 10, 40, -4, false, true, EndOfStage::OpenGate, false},
    {"LateTutorialStepGoesOn", 3, 40, -3, false, false, EndOfStage::OpenGate, true},
    {"FightWithoutBonusOpens", 7, 40, 5, false, false, EndOfStage::OpenGate, true},
    {"FightWithBonusWaits", 7, 40, 5, false, true, EndOfStage::EndBonus, true},
    {"MultipleOfFiveOpensNothing", 15, 40, 5, false, true, EndOfStage::Nothing, false},
    {"BossShowsLuckyWheel", 10, 40, 5, false, true, EndOfStage::LuckyWheel, false},
    {"BossOfResumedRunOpens", 20, 40, 5, true, true, EndOfStage::OpenGate, false},
    {"LastBossStageOpens", 40, 40, 5, false, false, EndOfStage::OpenGate, false},
};

class BattleKillEnemyModeHandlerFinish : public testing::TestWithParam<FinishCase> {};

TEST_P(BattleKillEnemyModeHandlerFinish, DecidesTheStepAfterAClearedStage) {
    const FinishCase& c = GetParam();
    bool asked = false;
    // The flag is set inside the callback, so one call yields both the step and the proof of
    // whether the bonus was asked for.
    EndOfStage step = BattleKillEnemyModeHandler::DecideEndOfStage(c.stage, c.lastStage, c.introStep, c.resuming, [&] {
        asked = true;
        return c.hasBonus;
    });
    EXPECT_EQ(step, c.expected);
    EXPECT_EQ(asked, c.bonusAsked);
}

// Row names become part of the test names, so they must be unique within a table and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, BattleKillEnemyModeHandlerFinish, testing::ValuesIn(kFinishCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BonusCase {
    const char* name;
    EndBonusInput input;
    // Queued up front and used in the order the function asks for them. The first goes to the
    // master's heal, the second to the devil and the third to the master. {0, 96} meets the devil
    // only because the 0 has been used up before the devil's turn.
    std::vector<int> draws;  // the draws from 0..99, in order
    EndBonus expected;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

// Baseline of an ordinary fight in an area of 40 stages, past the tutorial and not resumed. The
// maximum of 100 hit points makes hpShare the share of health directly: 0.4 gives 40 of 100.
EndBonusInput Input(int area, int stage, float hpShare) {
    EndBonusInput in;
    in.introStep = 5;
    in.area = area;
    in.stage = stage;
    in.areaLastStage = 40;
    in.heroMaxHp = 100;
    in.heroHp = 100 * hpShare;
    in.staticMaxHp = 100;
    // Compared with the stage, not with the area: the merchant row stands on stage 13 of area 3.
    in.shopingChickenArea = 13;
    return in;
}

// Works on a copy and returns it, so a table row can override one field without touching the
// baseline. A plain function pointer is enough because the lambdas in the table capture nothing;
// one with a capture would not compile here.
EndBonusInput With(EndBonusInput in, void (*change)(EndBonusInput&)) {
    change(in);
    return in;
}

// The limits are strict. On stage 39 of 40 the master heals at 0.4 of the hit points but not at
// 0.5, and in area 9 the draw must also exceed 45, so 45 fails and 46 passes. Devil and master
// each need a draw above 95; a devilAppear of 0.1 lets 86 pass for the devil. A maximum of 30 hit
// points rules the devil out, and area 1 rules out the master. Where two encounters fit, heal
// beats merchant and devil beats master.
const BonusCase kBonusCases[] = {
    {"TutorialNone", With(Input(3, 39, 0.1f), [](EndBonusInput& in) { in.introStep = 2; }), {}, EndBonus::None},
    {"ResumedNone", With(Input(3, 39, 0.1f), [](EndBonusInput& in) { in.resuming = true; }), {}, EndBonus::None},
    {"MasterHealBeforeLastStageWhenLow", Input(3, 39, 0.4f), {0}, EndBonus::MasterHeal},
    {"MasterHealBeatsMerchant", With(Input(3, 39, 0.4f), [](EndBonusInput& in) { in.shopingChickenArea = 39; }),
     {0}, EndBonus::MasterHeal},
    {"NoHealAtHalfHp", Input(3, 39, 0.5f), {0, 0, 0}, EndBonus::None},
    {"HighAreaHealNeedsTheDraw", Input(9, 39, 0.1f), {45, 0, 0}, EndBonus::None},
    {"HighAreaHealPassesTheDraw", Input(9, 39, 0.1f), {46}, EndBonus::MasterHeal},
    {"MerchantOnItsStage", Input(3, 13, 1.0f), {0}, EndBonus::Merchant},
    {"DevilOnHighDraw", Input(3, 12, 1.0f), {0, 96}, EndBonus::Devil},
    {"DevilNotAtDraw95", Input(3, 12, 1.0f), {0, 95, 0}, EndBonus::None},
    {"DevilBeatsMaster", Input(3, 12, 1.0f), {0, 99, 99}, EndBonus::Devil},
    {"DevilNeedsHitPoints", With(Input(3, 12, 1.0f), [](EndBonusInput& in) { in.heroMaxHp = 30; }),
     {0, 99, 0}, EndBonus::None},
    {"DevilRuneWidensTheDraw", With(Input(3, 12, 1.0f), [](EndBonusInput& in) { in.devilAppear = 0.1f; }),
     {0, 86}, EndBonus::Devil},
    {"MasterOnHighDraw", Input(3, 12, 1.0f), {0, 95, 96}, EndBonus::Master},
    {"MasterNotInAreaOne", Input(1, 12, 1.0f), {0, 0, 99}, EndBonus::None},
};

class BattleKillEnemyModeHandlerBonus : public testing::TestWithParam<BonusCase> {};

TEST_P(BattleKillEnemyModeHandlerBonus, FirstMatchingEncounterWins) {
    const BonusCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    // Aims at the middle of the slot so that rounding can't slip into the neighbour: 45 is queued
    // as 0.455, which scales to 45.5 and is cut to 45.
    for (int d : c.draws) tw.random().Push((d + 0.5) / 100.0);
    EXPECT_EQ(BattleKillEnemyModeHandler::ChooseEndBonus(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BattleKillEnemyModeHandlerBonus, testing::ValuesIn(kBonusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A battle scene of the main mode with one big arena, its portal and a hero.
struct StageScene {
    // These are plain pointers to objects created in the engine's world; the struct frees nothing
    // and is only usable while that world stands.
    BattleManager* hub = nullptr;
    DetectorHandler* hero = nullptr;
    eng::Collider* heroBody = nullptr;
    BattleKillEnemyModeHandler* mode = nullptr;
    QV_Teleport* portal = nullptr;
    QV_TeleportMaster* master = nullptr;
};

// Needs a live TestWorld. It wires by hand the references between hub, hero, arenas and portal,
// but loads no room. The callers then set the static mission fields and run one frame before they
// call PrepareMission.
StageScene BuildScene() {
    StageScene s;
    s.hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    auto* heroObject = eng::GameObject::Create("Hero");
    heroObject->set_tag("Player");
    s.hero = heroObject->AddComponent<DetectorHandler>();
    // Gives the hero a body that the flow test can hand to the portal as the collider that touched
    // it.
    s.heroBody = heroObject->AddComponent<eng::BoxCollider>();
    s.hub->player = s.hero;
    s.master = eng::GameObject::Create("TeleportMaster")->AddComponent<QV_TeleportMaster>();

    auto* modeObject = eng::GameObject::Create("Mode");
    s.mode = modeObject->AddComponent<BattleKillEnemyModeHandler>();
    s.mode->playerStartPoint = eng::GameObject::Create("Start", modeObject->transform())->transform();
    s.mode->playerWalkInPoint = eng::GameObject::Create("WalkIn", modeObject->transform())->transform();
    s.mode->bigArena = eng::GameObject::Create("BigArena", modeObject->transform());
    s.mode->smallArena = eng::GameObject::Create("SmallArena", modeObject->transform());
    auto* portalObject = eng::GameObject::Create("Portal", s.mode->bigArena->transform());
    s.portal = portalObject->AddComponent<QV_Teleport>();
    auto* trigger = portalObject->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    s.portal->triggerBox = trigger;
    s.portal->blocker = eng::GameObject::Create("Blocker", portalObject->transform());
    s.mode->teleportDoor = s.portal;
    return s;
}

// Rooms whose spawner has one spawning point, the fall-back enemy every wave id turns into;
// environments that count their instances.
int gEnvironments = 0;

// The builder runs when an instance is made, not here, so registering alone puts no enemy into the
// world.
void RegisterStandInEnemy() {
    eng::Resources::RegisterTemplate("Prefabs/Enemy/60001", [](eng::GameObject& root) {
        root.AddComponent<DetectorHandler>()->roleType_ = RoleType::Enemy_Normal;
    });
}

void RegisterRoom(const std::string& path) {
    RegisterStandInEnemy();
    eng::Resources::RegisterTemplate(path, [](eng::GameObject& root) {
        auto* spawner = eng::GameObject::Create("BattleEnemySpawningHandler", root.transform())
                            ->AddComponent<BattleEnemySpawningHandler>();
        spawner->spawningPoints.push_back(eng::GameObject::Create("Point", root.transform())->transform());
    });
}

// Counts up on creation and down on destruction, so gEnvironments holds the number alive now, not
// the number ever made. After a change of room it reads 1 only if the old environment was
// destroyed; a leaked one would make it 2.
class EnvironmentCounter final : public eng::Behaviour {
protected:
    void Awake() override { ++gEnvironments; }
    void OnDestroy() override { --gEnvironments; }
};

void RegisterEnvironment(const std::string& path) {
    eng::Resources::RegisterTemplate(path, [](eng::GameObject& root) { root.AddComponent<EnvironmentCounter>(); });
}

struct FlowCase {
    const char* name;
    bool dark;
    int firstMissionId;
    int nextMissionId;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

// Area 3 and stage 2 make mission 3002, and the dark run adds 100000. Opening the gate moves the
// id on by one together with the stage.
const FlowCase kFlowCases[] = {
    {"NormalArea", false, 3002, 3003},
    {"DarkArea", true, 103002, 103003},
};

class BattleKillEnemyModeHandlerFlow : public testing::TestWithParam<FlowCase> {};

// Walks one full cycle: load stage 2, clear it by hand, wait for the gate, touch the portal, then
// check that stage 3 is running and that nothing of the old room is left.
TEST_P(BattleKillEnemyModeHandlerFlow, ClearedRoomOpensThePortalThatLeadsToTheNextRoom) {
    const FlowCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RegisterRoom("Maps/800003/90306");  // stage 2
    RegisterRoom("Maps/800003/90311");  // stage 3
    RegisterEnvironment(c.dark ? "Maps/800003/Dark/Dark_Env_Day" : "Maps/800003/Env_Day");
    // A plain global outlives the test world, so a count left by an earlier row has to be wiped
    // before the scene is built.
    gEnvironments = 0;
    StageScene s = BuildScene();
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 2;
    BattleManager::isDarkMode = c.dark;
    BattleManager::missionId = c.firstMissionId;
    tw.RunFrames(1);

    s.mode->PrepareMission();
    ASSERT_TRUE(tw.RunUntil([&] { return s.mode->onMission(); }, 20));
    ASSERT_EQ(s.hub->enemys.size(), 1u);
    // The id is the room number less 90300: room 90306 gives 6 here and room 90311 gives 11 after
    // the trip.
    EXPECT_EQ(BattleManager::missionPrefabId, 6);
    EXPECT_EQ(gEnvironments, 1);
    EXPECT_TRUE(s.portal->locker);
    float fightStart = eng::Time::time();

    // the stand-in death: the unit dies and leaves the room's list
    DetectorHandler* enemy = s.hub->enemys.front().get();
    // Taken while the enemy is still listed. Unlike the raw pointer, the handle can still be
    // tested once the object is destroyed, which the check after the trip relies on.
    eng::Handle<eng::GameObject> fallen = enemy->gameObject();
    enemy->isDead = true;
    s.hub->NotifyEnemyDead(enemy);
    // The empty list is what lets the stage count as cleared; the tutorial test does no more than
    // this and its gate opens as well.
    s.hub->enemys.clear();

    ASSERT_TRUE(tw.RunUntil([&] { return !s.portal->locker; }, 400));
    // Game time, not wall time. The expected 3.3 s is 3 s of grace plus one re-check of 0.3 s, and
    // the tolerance of 0.06 is three frames of 0.02 s.
    float opened = eng::Time::time() - fightStart;
    EXPECT_NEAR(opened, 3.3f, 0.06f) << "the first fight's grace, then the 0.3 s re-check";
    // The stage number moves on when the gate opens, not when the hero walks through. It already
    // reads 3 here and has to read 3 still at the end of the test.
    EXPECT_EQ(BattleManager::missionSessionId, 3);
    EXPECT_EQ(BattleManager::missionId, c.nextMissionId);
    EXPECT_TRUE(BattleBase::isOpenedDoor);

    eng::World::Get().SendTriggerEnter(*s.portal->gameObject(), s.heroBody);
    // The repeat has to change nothing: the checks below still want one enemy, one environment and
    // stage 3.
    eng::World::Get().SendTriggerEnter(*s.portal->gameObject(), s.heroBody);  // a second contact
    EXPECT_TRUE(QV_TeleportMaster::isTeleporting);
    EXPECT_TRUE(s.hub->isPauseBattle());

    ASSERT_TRUE(tw.RunUntil([&] { return !QV_TeleportMaster::isTeleporting; }, 60));
    ASSERT_TRUE(s.mode->lastprefab);
    EXPECT_EQ(s.mode->lastprefab->name(), "90311(Clone)");
    EXPECT_EQ(BattleManager::missionPrefabId, 11);
    EXPECT_EQ(s.hub->enemys.size(), 1u);
    EXPECT_EQ(gEnvironments, 1) << "the old environment went with the old room";
    EXPECT_FALSE(fallen) << "the body of the old room's enemy went with its room";
    ASSERT_TRUE(s.hub->enemys.front());
    EXPECT_FALSE(s.hub->enemys.front()->IsDead());
    EXPECT_FALSE(BattleBase::isOpenedDoor);
    EXPECT_EQ(s.hub->lastResultPage, BattleResultPage::None);
    // The contact paused the battle; the new room gets 0.45 s of game time to release it.
    tw.RunSeconds(0.45f);
    EXPECT_FALSE(s.hub->isPauseBattle());
    EXPECT_TRUE(s.mode->onMission());
    EXPECT_EQ(BattleManager::missionSessionId, 3);
}

INSTANTIATE_TEST_SUITE_P(Table, BattleKillEnemyModeHandlerFlow, testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// With a maximum of 200 hit points the first two heal 5 and 0.1 * 200 = 20. The third heals
// nothing and is checked through the isNoGetHitAttack flag.
const std::map<RuneAffectType, float> kNoHitHealRunes = {
    {RuneAffectType::NoGetHitAddHp, 5},
    {RuneAffectType::NoGetHitAddHp_Percent, 0.1f},
    {RuneAffectType::NoGetHitAddAttackInStart3Sec, 0.1f},
};

// The smaller scene, without arenas, portal or room, for tests that call FinishedMission directly.
// GiveBossRoom adds what spawning needs.
struct RewardScene {
    BattleManager* hub;
    DetectorHandler* hero;
    BattleKillEnemyModeHandler* mode;
};

RewardScene MakeRewardScene() {
    RewardScene s;
    s.hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    s.hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    s.hero->_baseAttack = 400;
    s.hero->SetMaxHp(200);
    // Half health leaves room for 35 points of healing; near the maximum of 200 a cap could hide
    // part of it.
    s.hero->currentHp = 100;
    s.hub->player = s.hero;
    s.mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 40;  // the gate opens at once
    // Kept equal to the hero's own maximum, so a percentage heal comes to the same amount
    // whichever of the two it is taken from.
    BattleSkillManager::staticMaxHp = 200;
    BattleSkillManager::listOfSkillInt = {46, 47, 96};
    return s;
}

}  // namespace

TEST(BattleKillEnemyModeHandler, StageWithoutAHitPaysItsRewards) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes(kNoHitHealRunes);
    RewardScene s = MakeRewardScene();
    s.mode->isNoGetHit = true;
    s.mode->FinishedMission();
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 5);
    EXPECT_FLOAT_EQ(s.hero->_baseAttackSpeed, 1.0035f);
    EXPECT_EQ(BattleSkillManager::staticAttackChallenge, 1);
    EXPECT_EQ(BattleSkillManager::staticAttackSpeedChallenge, 1);
    EXPECT_EQ(BattleSkillManager::staticHpChallenge, 0);
    EXPECT_TRUE(s.mode->isNoGetHitAttack);
    EXPECT_FALSE(s.mode->isNoGetHitCriticalChance);
    EXPECT_FLOAT_EQ(s.hero->currentHp, 100 + 5 + 20 + 10) << "rune heal, then the finishing heal";
    // FinishedMission opened the gate within the same call, which raised the stage from 40 to 41.
    EXPECT_EQ(BattleManager::missionSessionId, 41);
}

TEST(BattleKillEnemyModeHandler, HitDuringTheStagePaysNothing) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes(kNoHitHealRunes);
    RewardScene s = MakeRewardScene();
    s.mode->isNoGetHitAttack = true;  // left from the stage before
    s.mode->isNoGetHit = false;
    s.mode->FinishedMission();
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 0);
    // Exactly the starting value, so neither the rune heals nor the finishing heal of 10 is paid
    // after a hit.
    EXPECT_FLOAT_EQ(s.hero->currentHp, 100);
    // The flag was up before the call, so FinishedMission has to take it down actively; leaving it
    // alone would carry the last stage's reward into the next one.
    EXPECT_FALSE(s.mode->isNoGetHitAttack);
    EXPECT_EQ(BattleSkillManager::staticAttackChallenge, 0);
}

TEST(BattleKillEnemyModeHandler, BossStageShowsTheWheelUnlessResumedOrMissing) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RewardScene s = MakeRewardScene();
    int wheels = 0;
    // The builder only counts showings and adds no behaviour, so nothing closes this wheel and the
    // stage stays at 10 after the first call.
    eng::Resources::RegisterTemplate("QVProject/Battle/Battle_LuckyWheelCoinSkill",
                                     [&wheels](eng::GameObject&) { ++wheels; });
    BattleManager::missionSessionId = 10;
    s.mode->FinishedMission();
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(BattleManager::missionSessionId, 10) << "the wheel opens the gate when it closes";

    // The stage is still 10, so the second call differs from the first only in this flag: the
    // wheel is skipped and the gate opens at once, raising the stage to 11.
    MapManager::isResumeMission = true;
    s.mode->FinishedMission();
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(BattleManager::missionSessionId, 11);
    EXPECT_FALSE(MapManager::isResumeMission) << "the first opened door ends the resume";
}

// A boss stage's room with one spawning point and the stand-in enemy.
void GiveBossRoom(RewardScene& s) {
    RegisterStandInEnemy();
    auto* room = eng::GameObject::Create("Room");
    auto* spawner = eng::GameObject::Create("BattleEnemySpawningHandler", room->transform());
    s.mode->spawningHandler = spawner->AddComponent<BattleEnemySpawningHandler>();
    s.mode->spawningHandler->spawningPoints.push_back(eng::GameObject::Create("Point", room->transform())->transform());
    s.mode->playerStartPoint = eng::GameObject::Create("Start")->transform();
    // Replaces the 40 from MakeRewardScene with a boss stage that is not the area's last.
    BattleManager::missionSessionId = 20;
    // Set by hand because the tests using this room start at InitMission and skip PrepareMission.
    s.mode->isBossWave = true;
}

TEST(BattleKillEnemyModeHandler, BossOfABossStageGetsTwentyTimesItsHitPoints) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RewardScene s = MakeRewardScene();
    GiveBossRoom(s);
    // Started as a coroutine because spawning spreads over several frames; hasInit turns true only
    // when it is through.
    s.mode->StartCoroutine(s.mode->InitMission());
    tw.RunSeconds(0.2f);
    ASSERT_TRUE(s.mode->hasInit());
    ASSERT_EQ(s.hub->enemys.size(), 1u);
    DetectorHandler* boss = s.hub->enemys.front().get();
    // Changed after spawning and before StartMission, so the expected value is plain: 300 * 20 =
    // 6000. The current 10 shows that the boss is refilled, since merely scaling it would give
    // 200.
    boss->SetMaxHp(300);
    boss->currentHp = 10;
    s.mode->StartMission();
    EXPECT_TRUE(s.mode->onMission());
    // StartMission raises the flag that FinishedMission later reads to pay or withhold the no-hit
    // reward.
    EXPECT_TRUE(s.mode->isNoGetHit);
    EXPECT_FLOAT_EQ(boss->MaxHp(), 6000);
    EXPECT_FLOAT_EQ(boss->currentHp, 6000);
}

TEST(BattleKillEnemyModeHandler, FinalWaveFollowsTheMainSpawnBeforeTheFightStarts) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RewardScene s = MakeRewardScene();
    GiveBossRoom(s);
    s.mode->hasFinalBoss = true;
    s.mode->finalWave.resize(1);
    s.mode->finalWave[0].numberOfEnemies = 2;
    s.mode->StartCoroutine(s.mode->InitMission());
    // Little more than two frames, which is too short for the final wave. If hasInit were already
    // true here, the fight could start before its last enemies exist.
    tw.RunSeconds(0.05f);
    EXPECT_FALSE(s.mode->hasInit()) << "the final wave is still coming";
    tw.RunSeconds(0.3f);
    ASSERT_TRUE(s.mode->hasInit());
    EXPECT_EQ(s.mode->finalWave[0].enemys.size(), 2u);
    for (auto& unit : s.mode->finalWave[0].enemys) {
        ASSERT_TRUE(unit);
        EXPECT_FALSE(unit->IsDead());
    }
}

namespace {

// A current profile at the given tutorial step, never saved.
UserProfile* UseProfile(int introStep) {
    eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    auto profile = std::make_shared<UserProfile>();
    profile->userIntroStep = introStep;
    SaveDataManager::UpdateUserProfile(profile);
    // Returned from the manager instead of the local pointer, so the test watches the profile the
    // game works on and sees its step go from -10 to -9.
    return SaveDataManager::GetProfile();
}

}  // namespace

// The room follows the profile's intro step, not the stage number: step -10 loads TUT2 although
// the stage is 1. Only that room is registered.
TEST(BattleKillEnemyModeHandler, TutorialRoomsFollowTheIntroStepAndEachGateRaisesIt) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RegisterRoom("Maps/800001/TUT2");
    UserProfile* profile = UseProfile(-10);
    ASSERT_NE(profile, nullptr);
    StageScene s = BuildScene();
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 1;
    tw.RunFrames(1);

    s.mode->PrepareMission();
    ASSERT_TRUE(tw.RunUntil([&] { return s.mode->onMission(); }, 20));
    EXPECT_EQ(s.mode->lastprefab->name(), "TUT2(Clone)");
    s.hub->enemys.clear();
    ASSERT_TRUE(tw.RunUntil([&] { return !s.portal->locker; }, 400));
    EXPECT_EQ(profile->userIntroStep, -9);
    EXPECT_EQ(BattleManager::missionSessionId, 2);

    s.portal->ShowTeleport();
    // A stage far past the end shows that the two numbers are independent: 41 is the stage as set,
    // 10 the tutorial's fixed total.
    BattleManager::missionSessionId = 41;
    s.master->StartTeleportStage();
    EXPECT_EQ(s.master->stageProgress, "<Er:2105>: 41/10") << "the tutorial counts ten stages";
}

TEST(BattleKillEnemyModeHandler, HandOverFromTheTutorialStartsAtTheStartAreaOnce) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    UseProfile(0);
    StageScene s = BuildScene();
    BattleManager::missionFloorNumber = 1;
    // Starts at 7 to make the reset visible: the stage is put back to 1 and the gate raises it to
    // 2, whereas without the reset it would end at 8.
    BattleManager::missionSessionId = 7;
    tw.RunFrames(1);
    s.mode->PrepareMission();
    // The extra frames would let a repeated hand-over show itself, because a second gate would
    // push the stage past 2.
    tw.RunFrames(3);
    EXPECT_TRUE(s.mode->noDo);
    EXPECT_FALSE(s.mode->isBigArena) << "the start area is laid out";
    EXPECT_EQ(BattleManager::missionSessionId, 2) << "set to 1, then the start area's gate";
}

namespace {

// The battle screen's meter and boss bar, and the doors' number labels.
struct Screens {
    QV_BattleExpMeter* meter = eng::GameObject::Create("ExpMeter")->AddComponent<QV_BattleExpMeter>();
    QV_BossHpBar* bossBar = eng::GameObject::Create("BossBar")->AddComponent<QV_BossHpBar>();
    std::vector<eng::TextMesh*> labels;

    // Has to run before PrepareMission, which writes the door labels at once; the dress test reads
    // them right after that call.
    explicit Screens(BattleKillEnemyModeHandler& mode) {
        meter->display = eng::GameObject::Create("MeterDisplay");
        meter->enemyLabel = eng::GameObject::Create("EnemyLabel")->AddComponent<FontPro>();
        meter->timerLabel = eng::GameObject::Create("TimerLabel")->AddComponent<FontPro>();
        meter->block = eng::GameObject::Create("Block");
        bossBar->display = eng::GameObject::Create("BossDisplay");
        // Goes over the addresses of the four fields, so each door slot gets a label of its own
        // while labels keeps all of them for the checks.
        for (auto* slot : {&mode.door_small_number, &mode.door_big_number, &mode.door_small_number_boss,
                           &mode.door_big_number_boss}) {
            auto* label = eng::GameObject::Create("Label")->AddComponent<eng::TextMesh>();
            *slot = label;
            labels.push_back(label);
        }
    }
};

struct DressCase {
    const char* name;
    int stage;
    const char* room;
    bool boss;
};

void PrintTo(const DressCase& c, std::ostream* os) { *os << c.name; }

const DressCase kDressCases[] = {
    {"FightStage", 2, "Maps/800003/90306", false},
    {"BossStage", 10, "Maps/800003/90300", true},
};

class BattleKillEnemyModeHandlerDress : public testing::TestWithParam<DressCase> {};

TEST_P(BattleKillEnemyModeHandlerDress, StageStartLabelsTheDoorsAndSwitchesTheScreens) {
    const DressCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RegisterRoom(c.room);
    StageScene s = BuildScene();
    Screens screens(*s.mode);
    bool levelUpShown = false;
    // A level-up left waiting from the room before. The stub calls done straight away, like a
    // player who chooses instantly, and the action must be empty afterwards so that it is offered
    // once.
    screens.meter->levelUpAction = [&](std::function<void()> done) {
        levelUpShown = true;
        done();
    };
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = c.stage;
    tw.RunFrames(1);

    s.mode->PrepareMission();
    for (eng::TextMesh* label : screens.labels) EXPECT_EQ(label->text(), std::to_string(c.stage));
    ASSERT_TRUE(tw.RunUntil([&] { return s.mode->onMission(); }, 20));
    EXPECT_TRUE(levelUpShown) << "the level-up that waited is offered in the new room";
    EXPECT_FALSE(screens.meter->levelUpAction);
    EXPECT_FALSE(screens.meter->block->activeSelf());
    EXPECT_FALSE(screens.meter->enemyLabel->gameObject()->activeSelf());
    EXPECT_FALSE(screens.meter->timerLabel->gameObject()->activeSelf());
    // Meter and boss bar exclude each other: a fight stage shows the meter, a boss stage the bar.
    EXPECT_EQ(screens.meter->display->activeSelf(), !c.boss);
    EXPECT_EQ(screens.bossBar->display->activeSelf(), c.boss);
    EXPECT_EQ(s.mode->isBossWave, c.boss);
    ASSERT_EQ(s.hub->enemys.size(), 1u);
    DetectorHandler* first = s.hub->enemys.front().get();
    // Compares two truth values, so a fight stage also fails if the bar has taken the ordinary
    // enemy as its owner.
    EXPECT_EQ(screens.bossBar->owner.get() == first, c.boss) << "the boss bar follows the boss";
}

INSTANTIATE_TEST_SUITE_P(Table, BattleKillEnemyModeHandlerDress, testing::ValuesIn(kDressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(BattleKillEnemyModeHandler, ClearedStageCollectsThePickupsAndTheGateCallsThem) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RewardScene s = MakeRewardScene();
    auto drop = [] {
        auto* pickup = eng::GameObject::Create("Coin")->AddComponent<CollectItemHandler>();
        pickup->PlayDropAnimation(0);
        return pickup;
    };
    CollectItemHandler* first = drop();
    BattleManager::missionSessionId = 7;
    s.mode->FinishedMission();  // no end bonus drawn: the gate opens
    EXPECT_TRUE(first->_hasCollect) << "the end of the stage releases what lies on the ground";
    // Dropped after FinishedMission, so only the explicit gate call below can have sent it to the
    // hero.
    CollectItemHandler* late = drop();
    s.mode->OpenGateToNextStage();
    EXPECT_TRUE(late->_startGoToCharacter) << "an open gate calls every pickup to the hero";
    const auto& played = SoundHandler::Get().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "DoorOpenSound"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "DoorFireOpen"), played.end());
}

TEST(BattleKillEnemyModeHandler, NoHitRewardIsAnnouncedOnce) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RewardScene s = MakeRewardScene();
    s.mode->isNoGetHit = true;
    s.mode->FinishedMission();
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::Find();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->TheMsg->text(), "<Er:210020>");
    // Ends the first notice; otherwise the last check would find the old one and could not tell
    // whether a new one was shown.
    toast->MsgEnd();

    s.mode->isNoGetHit = false;
    s.mode->FinishedMission();
    EXPECT_EQ(QV_MiddleJumpNotice::Find(), nullptr);
}
