/*
 * Runs BattleManager in a simulated world and checks the delayed room-cleared callback, pause and
 * resume, the end of a run, the timed invincibility rune and the one-time preparation of the hero.
 * Each test builds its TestWorld first, because the helpers create game objects, then sets fields,
 * calls the manager and steps time in frames of 0.02 s. Delays are checked by bracketing them: one
 * expectation shortly before the due time, another shortly after. The two parameterised suites
 * take their inputs and expected results from rows of case structs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/BuffDetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "platform/anim/Anim.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "support/RuneValuesView.h"
#include "support/TestWorld.h"

namespace {

// Returned by value so that a test can unpack it with auto [hub, hero]; the binding goes by
// position, so the two fields must keep their order.
struct Hub {
    BattleManager* hub;
    DetectorHandler* hero;
};

Hub MakeHub() {
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    auto* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    hub->player = hero;
    return {hub, hero};
}

// Puts the enemy at the end of enemys, so the first one added is at begin(). Killing it is left to
// the test, which sets isDead, calls NotifyEnemyDead and edits the list itself.
DetectorHandler* AddEnemy(BattleManager& hub) {
    auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
    hub.enemys.push_back(enemy);
    return enemy;
}

}  // namespace

TEST(BattleManager, TwoCloseDeathsFireTheRoomEndOnce) {
    // Declared before the world, so it is destroyed after it and the callback's reference stays
    // valid throughout.
    int fired = 0;
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    hub->onAllEnemyDeadHandler = [&] { ++fired; };
    DetectorHandler* a = AddEnemy(*hub);
    DetectorHandler* b = AddEnemy(*hub);

    a->isDead = true;
    hub->NotifyEnemyDead(a);
    hub->enemys.erase(hub->enemys.begin());
    // The first death's check would be due at 0.5 s; the second death comes at 0.2 s and moves it
    // to 0.7 s.
    tw.RunSeconds(0.2f);
    b->isDead = true;
    hub->NotifyEnemyDead(b);
    hub->enemys.clear();
    // This is 0.6 s after the first death but only 0.4 s after the second, with the list already
    // empty. A wait that did not start over would have fired at 0.5 s.
    tw.RunSeconds(0.4f);
    EXPECT_EQ(fired, 0) << "the check waits half a second after the last death";
    tw.RunSeconds(0.2f);
    EXPECT_EQ(fired, 1);
    // One more second shows that the first death left no check of its own behind.
    tw.RunSeconds(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST(BattleManager, DeathCheckWaitsWhileAnEnemyLives) {
    int fired = 0;
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    hub->onAllEnemyDeadHandler = [&] { ++fired; };
    DetectorHandler* a = AddEnemy(*hub);
    AddEnemy(*hub);
    a->isDead = true;
    hub->NotifyEnemyDead(a);
    // Well past the half second, with the dead enemy and the living one both still in the list.
    tw.RunSeconds(0.7f);
    EXPECT_EQ(fired, 0);

    hub->enemys.clear();
    // The same enemy is reported again to start a new check, this time against the emptied list.
    hub->NotifyEnemyDead(a);
    tw.RunSeconds(0.7f);
    EXPECT_EQ(fired, 1) << "an empty room counts as cleared";
}

TEST(BattleManager, PauseFreezesEnemiesAndResumeFreesThem) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    DetectorHandler* enemy = AddEnemy(*hub);
    // Both components must be on the enemy before the pause, which disables the one and freezes
    // the other.
    auto* animator = enemy->gameObject()->AddComponent<eng::Animator>(std::make_shared<eng::AnimatorController>());
    auto* body = enemy->gameObject()->AddComponent<eng::Rigidbody>();

    hub->PauseBattle(false);
    EXPECT_TRUE(hub->isPauseBattle());
    EXPECT_TRUE(hero->isInvincible);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(body->constraints(), eng::RigidbodyConstraints::FreezeAll);

    hub->ResumeBattle();
    EXPECT_FALSE(hub->isPauseBattle());
    EXPECT_FALSE(hero->isInvincible);
    EXPECT_TRUE(animator->enabled());
    // The position is free again but the rotation stays frozen, so a resumed body can move without
    // tipping over.
    EXPECT_EQ(body->constraints(), eng::RigidbodyConstraints::FreezeRotation);
}

TEST(BattleManager, ResumeGivesBackOnlyWhatThePauseTook) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    // Paused before the battle is, so the battle's pause finds it already stopped. The resume has
    // to tell it apart from the tween below, which the battle's own pause stops.
    int othersPaused = eng::Tween::DelayedCall(1.0f, [] {}).id();
    eng::Tween::Pause(othersPaused);
    int running = eng::Tween::DelayedCall(1.0f, [] {}).id();
    hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 5, 2, 100, 0);  // running for 10 s
    hero->isBuffInvincible = true;  // as the game sets it beside the buff

    hub->PauseBattle(true);
    EXPECT_TRUE(eng::Tween::Scheduler().IsPaused(running));
    hub->ResumeBattle();
    EXPECT_FALSE(eng::Tween::Scheduler().IsPaused(running));
    EXPECT_TRUE(eng::Tween::Scheduler().IsPaused(othersPaused)) << "someone else's pause stands";
    EXPECT_TRUE(hero->isBuffInvincible) << "the running buff keeps the hero invincible";

    hub->ResumeBattle();  // resuming a running battle changes nothing
    EXPECT_TRUE(eng::Tween::Scheduler().IsPaused(othersPaused));
    EXPECT_TRUE(hero->isBuffInvincible);
}

// What a resume gives back of the hero's invincibility: only what still holds it. A buff that
// ended while the battle stood paused cleared the flag then, and nothing would clear it again.
struct ResumeInvincibilityCase {
    const char* name;
    bool buff;           // an invincibility buff of about 2 s at the pause
    float pausedFor;     // seconds the battle stands paused
    bool usingSkill;     // a skill holds the hero invincible
    bool invincibleAfter;
};

// GoogleTest finds this by the argument's type and prints the case's name on a failure instead of
// the struct's raw bytes.
inline void PrintTo(const ResumeInvincibilityCase& c, std::ostream* os) { *os << c.name; }

class BattleManagerResume : public testing::TestWithParam<ResumeInvincibilityCase> {};

TEST_P(BattleManagerResume, GivesBackTheInvincibilityOnlyWhileSomethingHoldsIt) {
    const ResumeInvincibilityCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    if (c.buff) {
        hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 1, 1, 100, 0);
        hero->isBuffInvincible = true;  // as the game sets it beside the buff
    }
    // A skill sets both flags: isUsingSkill is the reason that still stands at the resume,
    // isBuffInvincible the effect being checked. The row with a skill has no buff, so only the
    // skill can justify keeping the flag.
    if (c.usingSkill) {
        hero->isUsingSkill = true;
        hero->isBuffInvincible = true;
    }
    hub->PauseBattle(false);
    // The buff's time runs on during the pause: of about 2 s, a pause of 0.3 s leaves some over,
    // while 4 s outlasts it.
    tw.RunSeconds(c.pausedFor);
    hub->ResumeBattle();
    EXPECT_EQ(hero->isBuffInvincible, c.invincibleAfter);
}

// The last row guards against a resume that switches the flag on for a hero who did not have it
// before.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleManagerResume,
    testing::Values(ResumeInvincibilityCase{"BuffStillRunning", true, 0.3f, false, true},
                    ResumeInvincibilityCase{"BuffEndedDuringThePause", true, 4.0f, false, false},
                    ResumeInvincibilityCase{"SkillHoldsIt", false, 2.0f, true, true},
                    ResumeInvincibilityCase{"NothingBefore", false, 0.3f, false, false}),
    [](const testing::TestParamInfo<ResumeInvincibilityCase>& info) { return std::string(info.param.name); });

namespace {

// One death of the hero: countDead is the count before GameOver, page the result page expected,
// None when a revive is offered instead. dropsLoot does not depend on the death; it is the
// expected IsDropItemMissionMode for the same mode.
struct DeathCase {
    const char* name;
    MultiPlayMode mode;
    int countDead;
    bool revive;
    BattleResultPage page;
    bool dropsLoot;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

// The first two rows share a mode and differ in the count alone, 0 against 1, so it is the earlier
// death that turns the revive offer into a result page.
const DeathCase kDeathCases[] = {
    {"FirstDeathOffersRevive", MultiPlayMode::None, 0, true, BattleResultPage::None, true},
    {"MainModeResult", MultiPlayMode::None, 1, false, BattleResultPage::Result, true},
    {"CutGrassResult", MultiPlayMode::CutGrass, 1, false, BattleResultPage::Result, true},
    {"MazeResult", MultiPlayMode::Maze, 2, false, BattleResultPage::Maze, true},
    // a death in time attack ends on its own result, not on the main mode's
    {"TimeAttackResult", MultiPlayMode::TimeAttack, 1, false, BattleResultPage::TimeAttack, false},
    {"HitBoxResult", MultiPlayMode::HitBox, 1, false, BattleResultPage::Result, false},
    {"MerryXMasResult", MultiPlayMode::MerryXMas, 1, false, BattleResultPage::Result, true},
    {"TowerResult", MultiPlayMode::UnlimitedTower, 1, false, BattleResultPage::UnlimitedTower, false},
    {"FishGameResult", MultiPlayMode::FishGame, 1, false, BattleResultPage::FishGame, false},
};

class BattleManagerGameOver : public testing::TestWithParam<DeathCase> {};

TEST_P(BattleManagerGameOver, RevivesOnceThenShowsTheModesResult) {
    const DeathCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    hub->CurrentGameMode = c.mode;
    EXPECT_EQ(hub->IsDropItemMissionMode(), c.dropsLoot);
    // The count is static and outlives a test, so each case sets it before the call.
    QV_GameOver::countDead = c.countDead;
    std::vector<BattleResultPage> ended;
    hub->events().runEnded.AddListener([&](BattleResultPage page) { ended.push_back(page); });
    hub->GameOver(0);
    // GameOver takes effect after about 2 s: at 1.9 s the count is untouched, at 2.1 s it has gone
    // from 0 to 1 if a revive was offered and is unchanged otherwise.
    tw.RunSeconds(1.9f);
    EXPECT_EQ(QV_GameOver::countDead, c.countDead);
    tw.RunSeconds(0.2f);
    EXPECT_EQ(QV_GameOver::showing, c.revive);
    EXPECT_EQ(QV_GameOver::countDead, c.countDead + (c.revive ? 1 : 0));
    EXPECT_EQ(hub->lastResultPage, c.page);
    // the screens hear of the run's end only when a result page opens
    EXPECT_EQ(ended, c.revive ? std::vector<BattleResultPage>{} : std::vector<BattleResultPage>{c.page});
}

INSTANTIATE_TEST_SUITE_P(Table, BattleManagerGameOver, testing::ValuesIn(kDeathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(BattleManager, InvincibilityRuneStartsOnFiveDrawsInAHundred) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes({{RuneAffectType::Invincible_Percent, 0.05f}});
    auto [hub, hero] = MakeHub();
    for (int draw = 0; draw < 100; ++draw) {
        SCOPED_TRACE(draw);
        // A hit leaves the flag set; without this reset draw 5 would still read true from draw 4.
        hero->isBuffInvincible = false;
        // The value is the middle of one of a hundred equal steps: draw 4 gives 0.045, below the
        // rune's 0.05, and draw 5 gives 0.055, above it. None falls on the limit, where rounding
        // could decide the result.
        tw.random().Push((draw + 0.5) / 100.0);
        hub->CheckBattlingInvincible();
        EXPECT_EQ(hero->isBuffInvincible, draw < 5);
    }
}

TEST(BattleManager, InvincibilityCheckRunsEveryThreeSecondsOnlyWithTheRune) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    tw.RunSeconds(4.0f);
    EXPECT_EQ(hub->_countTime, 0) << "no rune: never checked";

    // Installed only now, so that the four seconds above ran without the rune.
    testing_support::RuneValuesView::Installed runes({{RuneAffectType::Invincible_Percent, 0.05f}});
    tw.RunFrames(1);
    float first = hub->_countTime;
    // _countTime holds the time of the next check; the tolerance is a little more than one frame.
    EXPECT_NEAR(first, eng::Time::time() + 3.0f, 0.03f);
    tw.RunSeconds(2.9f);
    EXPECT_EQ(hub->_countTime, first);
    // At 3.1 s the check has run and the time has moved on by one period; the wider tolerance
    // allows for it landing a frame or two late.
    tw.RunSeconds(0.2f);
    EXPECT_NEAR(hub->_countTime, first + 3.0f, 0.05f);
}

TEST(BattleManager, KickStartPreparesTheHeroOnlyOnce) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto [hub, hero] = MakeHub();
    hero->currentHp = 1;
    hero->_baseHp = 1;
    hub->KickStart();
    EXPECT_TRUE(hub->kicked);
    EXPECT_FLOAT_EQ(hero->currentHp, hero->MaxHp()) << "a new battle starts at full hit points";
    // Read after the first call, so half of it is a wounded hero, and a second preparation would
    // show as a refill.
    const float prepared = hero->MaxHp();
    hero->currentHp = prepared / 2;
    hub->KickStart();
    EXPECT_FLOAT_EQ(hero->currentHp, prepared / 2) << "later battles are not prepared here";
}
