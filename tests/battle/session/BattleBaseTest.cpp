/*
 * Each test builds a fresh TestWorld and drives the battle mode base class through PlainMode:
 * stage progress, rewards, boss choice, the merchant stage, the limit on attacking enemies, taunts
 * and timed waves. The mission fields of BattleManager are static, so a test writes the ones it
 * depends on before it calls the mode. Some calls, such as GenThisRoundBoss, work right after the
 * component is added; others need a frame first so that the mode's start has run. Attackers
 * supplies a hub with enemies listed in it for the limiter, taunt and wave tests.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleContext.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/physics/Rigidbody.h"
#include "data/stages/StaticWaveData.h"
#include "support/ProfileWorld.h"
#include "support/PlainMode.h"
#include "support/TestWorld.h"

namespace {

using testing_support::PlainMode;

}  // namespace

TEST(BattleBase, BaseFinishAdvancesTheStageWithTheDarkMissionId) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 7;
    BattleManager::isDarkMode = true;
    mode->FinishedMission();
    EXPECT_EQ(BattleManager::missionSessionId, 8);
    // The id is built after the stage has advanced: 100000 for dark, 3 * 1000 for the area, plus
    // stage 8.
    EXPECT_EQ(BattleManager::missionId, 103008);

    BattleManager::isDarkMode = false;
    BattleManager::missionSessionId = 40;
    mode->FinishedMission();
    EXPECT_EQ(BattleManager::missionSessionId, 40) << "the last stage stays";
}

TEST(BattleBase, RewardSettersCallTheirCountersAndCreationKeepsExperience) {
    // Declared before the world so that they outlive it: the listeners below hold references to
    // both, and locals are destroyed in reverse order. The -1 start lets a later 0 prove that an
    // event really arrived.
    float gold = -1;
    int xp = -1;
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleBase::setCurrentBattleXP(12);
    BattleBase::setRewardGold(5);  // no counter: only stored
    EXPECT_EQ(BattleBase::RewardGold(), 5);
    BattleBase::AddReward(7);
    BattleBase::AddReward(7);
    EXPECT_EQ(BattleBase::rewardItems.at(7), 2);

    // Adding the component is enough to clear gold and items, with no frame run; the 12 experience
    // points set earlier survive it.
    eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    EXPECT_EQ(BattleBase::RewardGold(), 0);
    EXPECT_TRUE(BattleBase::rewardItems.empty());
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 12);

    // the counters hear through the running battle's events
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    hub->events().coinsCollected.AddListener([&](float v) { gold = v; });
    hub->events().experienceGained.AddListener([&](int v) { xp = v; });
    BattleBase::setRewardGold(9.5f);
    EXPECT_EQ(gold, 9.5f);
    // Unlike creation, InitValue also reports zero experience, and both zeros go out through the
    // hub's events.
    BattleBase::InitValue();
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(xp, 0);
}

TEST(BattleBase, FixedBossesUseNoCandidate) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    // The key is 800000 plus the area. The first four ids are the bosses of the run's four slots,
    // the last four the pool for slots left at 0; here no slot is open, so none of 21 to 24 may
    // appear.
    StaticWaveData::AddBossData(800003, {11, 12, 13, 14, 21, 22, 23, 24});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{11, 12, 13, 14}));
}

TEST(BattleBase, RandomBossesComeFromThePoolWithoutRepeats) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    // Slot 0 is fixed, the three zeros after it are drawn from 21, 22 and 23, and the 0 in the
    // pool does not count as a candidate.
    StaticWaveData::AddBossData(800003, {11, 0, 0, 0, 21, 22, 23, 0});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss[0], 11);
    // The order of the draw depends on the seed, so the three drawn slots are sorted before the
    // comparison.
    std::vector<int> drawn(mode->thisRoundBoss.begin() + 1, mode->thisRoundBoss.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{21, 22, 23}));
}

TEST(BattleBase, TooFewCandidatesAreReusedRatherThanReadPastThePool) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    // Three open slots share a single candidate, so 21 is used three times while slot 3 keeps its
    // fixed 14.
    StaticWaveData::AddBossData(800003, {0, 0, 0, 14, 21, 0, 0, 0});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{21, 21, 21, 14}));

    // The new row takes the place of the one above for the same key. With an empty pool the open
    // slots stay 0 and an error is logged.
    StaticWaveData::AddBossData(800003, {0, 12, 0, 0, 0, 0, 0, 0});
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{0, 12, 0, 0}));
    EXPECT_TRUE(tw.log().Contains("no candidate", eng::LogLevel::Error));
}

TEST(BattleBase, MerchantStageIsNeverARestOrBossStage) {
    testing_support::TestWorld tw({.seed = 5, .frameTime = 0.02f});
    for (int i = 0; i < 20; ++i) {
        auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
        // The merchant stage is drawn in the mode's start, which needs a frame to run.
        tw.RunFrames(1);
        EXPECT_NE(mode->shopingChickenArea % 5, 0);
        EXPECT_GE(mode->shopingChickenArea, 1);
        EXPECT_LE(mode->shopingChickenArea, 39);
        eng::Object::Destroy(mode->gameObject());
    }
}

namespace {

// The member initialisers create game objects, so an Attackers may be declared only after the
// TestWorld.
struct Attackers {
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    std::vector<EnemyAIController*> ais;

    // Creates an enemy chasing `target` and lists it twice: with the hub, as part of the battle,
    // and in `ais`, for counting.
    EnemyAIController* Add(RoleType role, DetectorHandler* target) {
        auto* object = eng::GameObject::Create("Enemy");
        auto* unit = object->AddComponent<DetectorHandler>();
        unit->roleType_ = role;
        auto* ai = object->AddComponent<EnemyAIController>();
        ai->Set_target(target);
        hub->enemys.push_back(unit);
        ais.push_back(ai);
        return ai;
    }
    // Counts the flags on the controllers, so units exempt from the limit are included; the mode's
    // _allowedAttackList holds just those that were given a turn.
    int Allowed() const {
        int n = 0;
        for (auto* ai : ais) n += ai->isAllowAttack ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(BattleBase, AttackLimiterLetsOneChaserAttackAtATime) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    Attackers room;
    room.hub->player = room.hero;
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    for (int i = 0; i < 3; ++i) room.Add(RoleType::Enemy_Normal, room.hero);
    EnemyAIController* boss = room.Add(RoleType::Enemy_Boss, room.hero);
    auto* stranger = eng::GameObject::Create("Stranger")->AddComponent<DetectorHandler>();
    stranger->roleType_ = RoleType::Pet;
    EnemyAIController* petChaser = room.Add(RoleType::Enemy_Normal, stranger);
    // Both flags start false, so finding them true later shows that the limiter set them.
    boss->isAllowAttack = false;
    petChaser->isAllowAttack = false;

    mode->IsAllowEnemyAIAttack();
    EXPECT_EQ(room.Allowed(), 3) << "one chaser, the boss and the pet's chaser";
    EXPECT_TRUE(boss->isAllowAttack);
    EXPECT_TRUE(petChaser->isAllowAttack);
    ASSERT_EQ(mode->_allowedAttackList.size(), 1u);
    auto* chosen = mode->_allowedAttackList[0]->GetComponent<EnemyAIController>();
    // allowAttackTime is a moment on the game clock, not a duration; subtracting the present time
    // gives the length of the turn.
    const float until = chosen->allowAttackTime - eng::Time::time();
    EXPECT_GE(until, 3.0f);
    EXPECT_LE(until, 5.0f);

    // No frame has passed, so the turn is still running and the second call must keep its holder
    // instead of drawing again.
    mode->IsAllowEnemyAIAttack();
    EXPECT_EQ(mode->_allowedAttackList[0].get(), chosen->detectorHandler()) << "the turn lasts its seconds";

    // Two of the three chasers now get a turn, and with the two exempt units that makes four.
    mode->limitedNumberOfEnemyAttack = 2;
    mode->IsAllowEnemyAIAttack();
    EXPECT_EQ(room.Allowed(), 4);
    EXPECT_EQ(mode->_allowedAttackList.size(), 2u);
}

TEST(BattleBase, ProtectingAnNpcAllowsASecondAttacker) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    Attackers room;
    room.hub->player = room.hero;
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    // Set before the first frame, so that the quest type is known when the mode starts.
    mode->SetQuestType(QuestType::ProtectNpc);
    tw.RunFrames(1);
    EXPECT_EQ(mode->limitedNumberOfEnemyAttack, 2);
}

TEST(BattleBase, TauntTurnsEnemiesAndBossesComeBack) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    Attackers room;
    room.hub->player = room.hero;
    auto* pet = eng::GameObject::Create("Pet")->AddComponent<DetectorHandler>();
    EnemyAIController* grunt = room.Add(RoleType::Enemy_Normal, room.hero);
    EnemyAIController* boss = room.Add(RoleType::Enemy_MiniBoss, room.hero);
    ASSERT_NE(BattleContext::Current(), nullptr);
    BattleContext::Current()->TauntEnemies(pet, 2.0f);
    EXPECT_EQ(grunt->targetDetector(), pet);
    EXPECT_EQ(boss->targetDetector(), pet);
    // Just past the two seconds of the taunt: the mini boss returns to the hero, the normal enemy
    // stays on the pet.
    tw.RunSeconds(2.1f);
    EXPECT_EQ(boss->targetDetector(), room.hero);
    EXPECT_EQ(grunt->targetDetector(), pet);
}

namespace {

void RegisterWaveEnemy(int id) {
    eng::Resources::RegisterTemplate(eng::Format("Prefabs/Enemy/{0}", id), [](eng::GameObject& root) {
        root.AddComponent<DetectorHandler>()->roleType_ = RoleType::Enemy_Normal;
        root.AddComponent<eng::Rigidbody>()->set_useGravity(false);
        root.AddComponent<EnemyAIController>();
    });
}

}  // namespace

TEST(BattleBase, WavesSpawnTheirUnitsOnTheSpawnersPointsAPause) {
    testing_support::ProfileWorld pw;
    pw.profile->userIntroStep = 10;
    RegisterWaveEnemy(701);
    // The fallback is needed twice: the first wave has two units but one id, and the second wave
    // has no ids at all.
    RegisterWaveEnemy(BattleEnemySpawningHandler::kFallbackEnemyId);
    Attackers room;
    room.hub->player = room.hero;
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 2;
    BattleManager::missionId = BattleManager::MainMissionId(3, 2, false);
    pw.tw.RunFrames(1);
    auto* spawner = eng::GameObject::Create("BattleEnemySpawningHandler")->AddComponent<BattleEnemySpawningHandler>();
    for (int i = 0; i < 2; ++i)
        spawner->spawningPoints.push_back(eng::GameObject::Create("Point")->transform());

    std::vector<WaveData> waves(2);
    waves[0].numberOfEnemies = 2;
    waves[0].enemyIds = {701};
    waves[1].numberOfEnemies = 1;
    bool done = false;
    // The lambda captures nothing on purpose. Parameters are kept in the coroutine's frame, while
    // captures would die with the temporary lambda at the end of this statement. `waves` and
    // `done` are references and stay valid because the test waits for the end.
    mode->StartCoroutine([](PlainMode* m, BattleEnemySpawningHandler* s, std::vector<WaveData>& w, DetectorHandler* t,
                            bool& finished) -> eng::Routine {
        co_await m->InitEnemy(s, w, t, 3);
        finished = true;
    }(mode, spawner, waves, room.hero, done));
    // The coroutine runs up to its first pause inside StartCoroutine, so the limit and the first
    // unit are there before another frame.
    EXPECT_EQ(BattleEnemySpawningHandler::limitGunManCount, 3);
    EXPECT_EQ(waves[0].enemys.size(), 1u) << "one unit, then a pause";
    ASSERT_TRUE(pw.tw.RunUntil([&] { return done; }, 50));
    ASSERT_EQ(waves[0].enemys.size(), 2u);
    ASSERT_EQ(waves[1].enemys.size(), 1u);
    EXPECT_EQ(waves[0].enemys[0]->enemyId, 701);
    EXPECT_EQ(waves[0].enemys[1]->enemyId, -1) << "a unit past the id list asks for the default enemy";
    EXPECT_EQ(waves[0].enemys[1]->gameObject()->name(), "60001(Clone)");
    auto* ai = waves[1].enemys[0]->GetComponent<EnemyAIController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->onAI);
    EXPECT_EQ(ai->targetDetector(), room.hero);
}
