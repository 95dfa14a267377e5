/*
 * Drives the step from one battle stage to the next: a collider entering an open portal either
 * brings up a result page or starts the stage change, and FinishTeleport ends that change.
 * Finishing resumes the battle after a short delay, pays the no-hit bonuses, moves camera and pet
 * to the hero and removes bullets. Each test makes a TestWorld first, builds its objects in it,
 * and then moves time on with RunFrames or RunSeconds, so delayed effects are checked by running
 * past their delay. Stage, teleport flag, open-screen flags and critical values are static, so the
 * tests set or lower them by hand where a leftover would matter.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/v3rdPersonCamera.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "screens/home/TUT6.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/BattleSkillManager.h"
#include "support/RuneValuesView.h"
#include "support/TestWorld.h"

namespace {

// Raw pointers that own nothing. They refer to objects made in the test's current world, so a
// Portal is used only while that TestWorld exists.
struct Portal {
    BattleManager* hub;
    QV_TeleportMaster* master;
    QV_Teleport* portal;
    eng::Collider* hero;
};

// Needs a live TestWorld. The portal is left closed and hub->player unset: a test that expects an
// entry to count calls ShowTeleport first, and one that needs hero stats adds a DetectorHandler to
// the hero's object itself.
Portal MakePortal() {
    Portal p;
    p.hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    p.master = eng::GameObject::Create("TeleportMaster")->AddComponent<QV_TeleportMaster>();
    auto* portalObject = eng::GameObject::Create("Portal");
    p.portal = portalObject->AddComponent<QV_Teleport>();
    auto* heroObject = eng::GameObject::Create("Hero");
    heroObject->set_tag("Player");
    p.hero = heroObject->AddComponent<eng::BoxCollider>();
    // Fixes the floor alone; each test that depends on the stage sets missionSessionId itself.
    BattleManager::missionFloorNumber = 3;
    return p;
}

// Delivers the trigger event straight to the portal's object, so no collider has to move or
// overlap and positions play no part in these tests.
void Enter(const Portal& p, eng::Collider* who) { eng::World::Get().SendTriggerEnter(*p.portal->gameObject(), who); }

// One entry of the hero into an open portal. The stage is the one the portal leads to, as the
// stage number has already been counted up when a door opens.
struct PortalCase {
    const char* name;
    MultiPlayMode mode;
    int stage;
    BattleResultPage page;  // None: the stage change starts
    // The master's progress text after the entry. It is empty in the rows that end with a page,
    // because no stage change has started there.
    const char* progress;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const PortalCase& c, std::ostream* os) { *os << c.name; }

// The main-mode rows sit on both sides of the limit: going to stage 40 of 40 still starts a
// change, 41 shows the result. Fish game has the same limit but its own page and no total in its
// text, time attack counts to 10, and the tower goes on even at 99.
const PortalCase kPortalCases[] = {
    {"MainLastStageGoesOn", MultiPlayMode::None, 40, BattleResultPage::None, "<Er:2105>: 40/40"},
    {"MainPastLastStageEnds", MultiPlayMode::None, 41, BattleResultPage::Result, ""},
    {"MazePastLastStageEnds", MultiPlayMode::Maze, 41, BattleResultPage::Result, ""},
    {"TimeAttackGoesOn", MultiPlayMode::TimeAttack, 4, BattleResultPage::None, "<Er:2105>: 4/10"},
    {"TimeAttackPastLastStageEnds", MultiPlayMode::TimeAttack, 41, BattleResultPage::Result, ""},
    {"FishGameGoesOn", MultiPlayMode::FishGame, 40, BattleResultPage::None, "<Er:2105>: 40"},
    {"FishGameEndsWithItsResult", MultiPlayMode::FishGame, 41, BattleResultPage::FishGame, ""},
    {"TowerNeverEnds", MultiPlayMode::UnlimitedTower, 99, BattleResultPage::None, "<Er:2105>: 99"},
};

class QVTeleportEnter : public testing::TestWithParam<PortalCase> {};

TEST_P(QVTeleportEnter, ShowsTheResultOrStartsTheStageChange) {
    const PortalCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    Portal p = MakePortal();
    p.hub->CurrentGameMode = c.mode;
    BattleManager::missionSessionId = c.stage;
    p.portal->ShowTeleport();
    Enter(p, p.hero);
    EXPECT_TRUE(p.portal->locker);
    EXPECT_EQ(p.hub->lastResultPage, c.page);
    // One column decides three expectations. With page None the master must be teleporting and the
    // battle paused; with a result page both must be false. The portal locks itself in either
    // case.
    bool changes = c.page == BattleResultPage::None;
    EXPECT_EQ(QV_TeleportMaster::isTeleporting, changes);
    EXPECT_EQ(p.hub->isPauseBattle(), changes);
    EXPECT_EQ(p.master->stageProgress, c.progress);
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Table, QVTeleportEnter, testing::ValuesIn(kPortalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Walks one portal through its states in order: closed, open to a stranger, open to the hero,
// already fired, hidden. Each step relies on the state the one before it left.
TEST(QVTeleport, FiresOnceAndOnlyForTheOpenPortalAndTheHero) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    Portal p = MakePortal();
    // Stage 41 is past the last one, so a portal that fires leaves Result on the hub, where a
    // wrong firing is easy to see.
    BattleManager::missionSessionId = 41;
    Enter(p, p.hero);
    EXPECT_EQ(p.hub->lastResultPage, BattleResultPage::None) << "a closed portal ignores the hero";

    p.portal->ShowTeleport();
    auto* stranger = eng::GameObject::Create("Enemy")->AddComponent<eng::BoxCollider>();
    Enter(p, stranger);
    EXPECT_FALSE(p.portal->locker) << "only the hero counts";

    Enter(p, p.hero);
    EXPECT_EQ(p.hub->lastResultPage, BattleResultPage::Result);
    // Cleared by hand so that a second firing would show up as Result again.
    p.hub->lastResultPage = BattleResultPage::None;
    Enter(p, p.hero);
    EXPECT_EQ(p.hub->lastResultPage, BattleResultPage::None) << "a fired portal stays closed";

    p.portal->HideTeleport();
    // MakePortal assigns no blocker, so a null one is accepted; if there is one, hiding the portal
    // must leave it active.
    EXPECT_TRUE(p.portal->blocker.get() == nullptr || p.portal->blocker->activeSelf());
}

TEST(QVTeleportMaster, PopupOpenAtTheResumeKeepsTheBattlePaused) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    Portal p = MakePortal();
    p.master->StartTeleportStage();
    tw.RunSeconds(0.5f);
    p.master->FinishTeleport();
    // The teleport flag falls at once, while the battle itself resumes only after the delay.
    EXPECT_FALSE(QV_TeleportMaster::isTeleporting);
    p.hub->PauseBattle(true);  // a popup opens within 0.4 s: the pending resume is cancelled
    // Running 0.6 s goes past the 0.4 s delay, so a resume that was still pending would have ended
    // the pause by now.
    tw.RunSeconds(0.6f);
    EXPECT_TRUE(p.hub->isPauseBattle());
    // An ordinary resume still works, which shows that cancelling the pending one did not leave
    // the pause stuck.
    p.hub->ResumeBattle();
    EXPECT_FALSE(p.hub->isPauseBattle());
}

namespace {

// Rune values are shares of a stat: 0.1 of a base attack of 200 is 20, 0.05 lifts an attack speed
// of 1 to 1.05, and 0.2 adds 20 to the critical damage.
const std::map<RuneAffectType, float> kNoHitRunes = {
    {RuneAffectType::NoGetHitAddAttackInStart3Sec, 0.1f},
    {RuneAffectType::NoGetHitAddAttackSpeedInStart3Sec, 0.05f},
    {RuneAffectType::NoGetHitAddCriticalDamageInStart3Sec, 0.2f},
};

struct NoHitScene {
    Portal portal;
    DetectorHandler* hero;
    BattleKillEnemyModeHandler* mode;
};

NoHitScene MakeNoHitScene() {
    // The hero's handler goes on the object that already carries the tag and the collider, so the
    // portal has to be made before the other two members can be filled.
    NoHitScene s{MakePortal(), nullptr, nullptr};
    s.hero = s.portal.hero->gameObject()->AddComponent<DetectorHandler>();
    s.hero->_baseAttack = 200;
    s.hero->_baseShootAttack = 50;
    s.portal.hub->player = s.hero;
    s.mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    // These flags mark the stage as passed without a hit, one for each bonus. FinishTeleport pays
    // from them, so they are set before it is called.
    s.mode->isNoGetHitAttack = true;
    s.mode->isNoGetHitAttackSpeed = true;
    s.mode->isNoGetHitCriticalDamage = true;
    return s;
}

}  // namespace

TEST(QVTeleportMaster, NoHitBonusesRaiseTheirOwnStatsForFiveSeconds) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes(kNoHitRunes);
    NoHitScene s = MakeNoHitScene();
    // One frame lets the new components start before the bonuses are paid.
    tw.RunFrames(1);
    s.portal.master->FinishTeleport();
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 20);
    EXPECT_FLOAT_EQ(s.hero->extraShootAtk, 5);
    EXPECT_FLOAT_EQ(s.hero->_baseAttackSpeed, 1.05f);
    // The critical chance stays at 0, so the rune raises the critical damage and nothing beside
    // it.
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalDamage, 20);
    // Just past the five seconds, by which time each bonus must have been taken back to its
    // starting value.
    tw.RunSeconds(5.1f);
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 0);
    EXPECT_FLOAT_EQ(s.hero->extraShootAtk, 0);
    EXPECT_FLOAT_EQ(s.hero->_baseAttackSpeed, 1.0f);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalDamage, 0);
}

TEST(QVTeleportMaster, NoHitUndoEndsWithItsBattle) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes(kNoHitRunes);
    NoHitScene s = MakeNoHitScene();
    tw.RunFrames(1);
    s.portal.master->FinishTeleport();
    // The destruction is carried out during the following frame, so a frame is run before the next
    // mode handler is made.
    eng::Object::Destroy(s.mode->gameObject());  // the battle scene goes
    tw.RunFrames(1);
    eng::GameObject::Create("NextMode")->AddComponent<BattleKillEnemyModeHandler>();
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 0) << "the next battle starts from no extra attack";
    // Any non-zero number would serve. An undo that still ran and took back its 20 would leave 7 -
    // 20 = -13.
    s.hero->extraAtk = 7;  // a bonus the next battle earned
    tw.RunSeconds(5.1f);
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 7) << "the old battle's undo never runs";
}

TEST(QVTeleportMaster, PositionResetSkipsTheBonusesOnce) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes(kNoHitRunes);
    NoHitScene s = MakeNoHitScene();
    tw.RunFrames(1);
    // A one-shot flag: FinishTeleport reads it, pays no bonus and lowers it, so the next finish
    // pays again.
    QV_PauseGame::isReset = true;
    s.portal.master->FinishTeleport();
    EXPECT_FLOAT_EQ(s.hero->extraAtk, 0);
    EXPECT_FALSE(QV_PauseGame::isReset);
}

namespace {

// Points at the static flag of the screen under test, so one test body can raise and lower it
// without knowing the screen.
struct HoldCase {
    const char* name;
    bool* flag;  // null: nothing open
    bool resumes;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// The meter's paused is a member of an object that does not exist when the table is built. The row
// points here instead, and the test copies the value into the meter.
bool gMeterPaused = false;

// Each row after the first raises a single flag, which shows that this flag holds the battle
// without help from another.
const HoldCase kHoldCases[] = {
    {"NothingOpenResumes", nullptr, true},
    {"GameOver", &QV_GameOver::showing, false},
    {"SkillChoice", &QV_RandomGameSkill::showing, false},
    {"HealOrPower", &QV_HealOrPower::showing, false},
    {"StartReward", &QV_StartReward::showing, false},
    {"LuckyWheel", &QV_LuckyWheel::showing, false},
    {"LifeForPower", &QV_LifeForPower::showing, false},
    {"MasterSeeAds", &QV_MasterSeeAds::showing, false},
    {"Merchant", &QV_Merchant::showing, false},
    {"MasterHeal", &QV_MasterHeal::showing, false},
    {"LastTutorialStep", &TUT6::showing, false},
    {"InGameMenu", &SuperInGameUI::showing, false},
    {"MeterPausedForALevelUp", &gMeterPaused, false},
};

class QVTeleportMasterHold : public testing::TestWithParam<HoldCase> {};

TEST_P(QVTeleportMasterHold, FinishResumesOnlyWithNothingOpen) {
    const HoldCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    Portal p = MakePortal();
    auto* meter = eng::GameObject::Create("Meter")->AddComponent<QV_BattleExpMeter>();
    gMeterPaused = false;
    p.master->StartTeleportStage();
    tw.RunSeconds(0.5f);
    // Raised in the middle of the stage change and before FinishTeleport, which has to see it to
    // leave the battle paused.
    if (c.flag) *c.flag = true;
    meter->paused = gMeterPaused;
    p.master->FinishTeleport();
    // Longer than the 0.4 s delay, so the resume has happened if it was going to.
    tw.RunSeconds(0.5f);
    EXPECT_EQ(p.hub->isPauseBattle(), !c.resumes);
    // The flags are static and would hold the battle in later rows. The check above is an EXPECT,
    // which does not return, so this line is reached even when it fails.
    if (c.flag) *c.flag = false;
}

INSTANTIATE_TEST_SUITE_P(Table, QVTeleportMasterHold, testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(QVTeleportMaster, FinishBringsTheCameraAndThePetToTheHeroAndClearsTheBullets) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    Portal p = MakePortal();
    auto* hero = p.hero->gameObject()->AddComponent<DetectorHandler>();
    hero->transform()->SetPosition({5, 0, 7});
    p.hub->player = hero;
    eng::GameObject::Create("Camera")->AddComponent<v3rdPersonCamera>();
    auto* pet = eng::GameObject::Create("Pet")->AddComponent<QV_PetHandler>();
    p.hub->pets.push_back(pet);
    auto* bulletObject = eng::GameObject::Create("Bullet");
    ProjectileMover::allbullet.push_back(bulletObject->AddComponent<ProjectileMover>());
    // A handle turns false once its object is destroyed, where a plain pointer would dangle and
    // could not be tested.
    eng::Handle<eng::GameObject> bullet = bulletObject;
    tw.RunFrames(1);
    p.master->FinishTeleport();
    // Lets the destruction asked for by FinishTeleport take effect before the handle is read.
    tw.RunFrames(1);
    EXPECT_FALSE(bullet) << "no bullet flies into the next stage";
    ASSERT_NE(v3rdPersonCamera::instance(), nullptr);
    EXPECT_EQ(v3rdPersonCamera::instance()->targetPoint()->position(), (eng::Vector3{5, 0, 7}));
    // The pet is put two units from the hero; the test leaves the direction open.
    EXPECT_FLOAT_EQ(eng::Vector3::Distance(pet->transform()->position(), {5, 0, 7}), 2.0f);
}

// The enabled portals are those active, enabled and not being destroyed, in the order their
// objects were made, whatever order they were enabled in.
TEST(QVTeleport, EnabledPortalsAreTheLiveOnesInTheOrderTheyWereMade) {
    testing_support::TestWorld tw;
    // The object is switched off before the component is added, so a portal made with false has
    // not been enabled even for a moment.
    auto portal = [](const char* name, bool active) {
        auto* object = eng::GameObject::Create(name);
        object->SetActive(active);
        return object->AddComponent<QV_Teleport>();
    };
    QV_Teleport* first = portal("first", false);
    QV_Teleport* second = portal("second", true);
    QV_Teleport* switchedOff = portal("switchedOff", true);
    QV_Teleport* doomed = portal("doomed", true);
    // The pointer is dropped on purpose: an inactive portal must not appear in the list at all.
    portal("hidden", false);
    first->gameObject()->SetActive(true);  // enabled after the later ones
    switchedOff->set_enabled(false);
    // Destroys the component and not its object. The first check runs in the same frame, so a
    // portal has to leave the list as soon as it is marked; the second check repeats this after
    // the destruction is done.
    eng::Object::Destroy(doomed);
    EXPECT_EQ(QV_Teleport::Enabled(), (std::vector<QV_Teleport*>{first, second}));
    tw.RunFrames(1);
    EXPECT_EQ(QV_Teleport::Enabled(), (std::vector<QV_Teleport*>{first, second}));
}
