/*
 * Follows the snapshot of an interrupted run from writing to resuming: SaveResumeData writes a
 * store entry, LoadData reads and checks it, and CheckResumeMissionData puts it into a battle.
 * RunWorld supplies save manager, profile and a data folder that outlives Restart, so a test can
 * save, quit and be offered the run again. One test goes through the map loader, while others set
 * a battle up by hand with EnterBattle. The later tests edit or damage the entry and expect a
 * refusal with the file kept aside, or a fall back to the snapshot before it. Mission numbers,
 * loot and skills are static, so they are set before the call that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/SaveResumeData.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/UILoadingManager.h"
#include "platform/physics/Rigidbody.h"
#include "data/profile/ProfileChecker.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/stages/StaticWaveData.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/SaveDataManager.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

namespace {

// The area of the long run and of ValidSnapshot. It leads to scene 800003 and to the boss record
// of the same number.
constexpr int kArea = 3;

// A battle of the main mode in a world with a save manager and a profile; `Restart` quits the
// game and starts it again over the same data folder, as a player would.
class RunWorld {
public:
    RunWorld() { Start(); }

    // The old world's objects are gone afterwards. Start renews the profile pointer, but hub,
    // mode, hero, meter and emblem stay stale until EnterBattle is called again.
    void Restart() {
        tw.Restart();
        Start();
    }

    // The battle scene as the map set-up leaves it: hub, mode handler and a hero at full hit
    // points whose passives have given it `extraHp`.
    void EnterBattle(int extraHp = 0) {
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
        hero->_baseHp = 500;
        hero->extraHp = extraHp;
        // Set after extraHp, because the maximum includes it: 500 + 40 gives a hero at 540, not
        // one that is 40 short.
        hero->currentHp = hero->MaxHp();
        hero->_baseAttack = 400;
        hero->_baseShootAttack = 200;
        hub->player = hero;
        mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
        meter = eng::GameObject::Create("ExpMeter")->AddComponent<QV_BattleExpMeter>();
        emblem = eng::GameObject::Create("Emblem")->AddComponent<QV_SpecialMagicSkill>();
        tw.RunFrames(1);  // the mode draws this run's bosses when it starts
    }

    std::filesystem::path EntryFile() const { return tw.dataDir() / "ReseumeData"; }
    // Asks the store and not the file system, so it answers whether the entry counts as present
    // for the game.
    bool EntryExists() { return SaveDataManager::Store().Exists("ReseumeData"); }
    // Counts the files whose name begins with the entry's name and .bad, which is where a refused
    // or damaged snapshot is moved. rfind with position 0 matches at the start of the name and
    // nowhere else.
    int KeptAside() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(tw.dataDir()))
            if (e.path().filename().string().rfind("ReseumeData.bad", 0) == 0) ++n;
        return n;
    }
    // Writes a snapshot straight into the entry, as an edited file would hold it.
    void WriteEntry(const OffLineSaveResumeClass& snapshot) { WriteText(MyJsonConverter::ClassToJson(snapshot).Print()); }
    // Goes through the store with the entry's own password, so the file is sealed as a real save
    // is and a refusal can come only from its content.
    void WriteText(const std::string& text) {
        const auto& entry = SaveDataManager::storeSettings().resume;
        // ASSERT returns from this helper alone and needs a void function; the calling test would
        // carry on after a failure.
        ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, text, entry.password), eng::StoreStatus::Ok);
    }

    // Initialised before the constructor's body runs, which matters because Start makes game
    // objects in this world.
    testing_support::TestWorld tw{{.seed = 3, .frameTime = 0.02f}};
    UserProfile* profile = nullptr;
    BattleManager* hub = nullptr;
    BattleKillEnemyModeHandler* mode = nullptr;
    DetectorHandler* hero = nullptr;
    QV_BattleExpMeter* meter = nullptr;
    QV_SpecialMagicSkill* emblem = nullptr;

private:
    // The store settings come first, since the manager and the profile load that follow use the
    // store.
    void Start() {
        eng::StoreSettings settings;
        // The cost of PBKDF2 grows with this count, and the store is set up again for each world
        // and each restart.
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        auto* manager = eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        // The loader tests change scenes several times, and a scene change would otherwise take
        // the save manager with it.
        eng::Object::DontDestroyOnLoad(manager->gameObject());
        SaveDataManager::LoadUserProfile_Locally();
        // A new data folder has no profile, so one is made. After a restart a stored profile is
        // loaded and must not be replaced.
        if (!SaveDataManager::GetProfile()) SaveDataManager::CreateNewProfile();
        profile = SaveDataManager::GetProfile();
        profile->userIntroStep = 10;
    }
};

// The enemy of every wave id in the loader's run: a stand-in that stands where it is put.
void RegisterStandInEnemies() {
    for (int id : {60001, 60008, 61086, 61078}) {
        // The template path is built from the wave's enemy id, so the loader's spawner finds these
        // enemies in place of full prefabs. Without gravity they keep the position they are given.
        eng::Resources::RegisterTemplate(eng::Format("Prefabs/Enemy/{0}", id), [](eng::GameObject& root) {
            root.AddComponent<DetectorHandler>()->roleType_ = RoleType::Enemy_Normal;
            root.AddComponent<eng::Rigidbody>()->set_useGravity(false);
        });
    }
}

// The loader's scenes in a fresh world, entered from home as the start page does.
void OpenHome(RunWorld& w) {
    // Scenes have to be registered before the first LoadScene below asks for them by name.
    map_content::RegisterMapScenes();
    eng::SceneManager::Register(MapManager::MenuUI, [] { eng::GameObject::Create("Home"); });
    RegisterStandInEnemies();
    ProfileChecker::CheckProfile();
    eng::SceneManager::LoadScene(map_content::kBattleScene);
    // A frame after each load lets that scene be entered before the next one replaces it.
    w.tw.RunFrames(1);
    eng::SceneManager::LoadScene(MapManager::MenuUI);
    w.tw.RunFrames(1);
}

// Returns null when the loaded battle is not run by a BattleKillEnemyModeHandler, so callers
// assert on the result. The wait uses EXPECT because ASSERT cannot be used in a function that
// returns a value.
BattleKillEnemyModeHandler* LoadMap(RunWorld& w, const std::string& scene) {
    MapManager::instance->TeleportFloor(scene);
    EXPECT_TRUE(w.tw.RunUntil([] { return MapManager::instance->mapReady(); }, 600));
    return dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
}

// Plays one room through the loader, quits at its open door, and resumes by the same steps as the
// start page. No test line saves the run: opening the door has to do it.
TEST(MapManager, RunInterruptedAtTheDoorContinuesThroughTheLoader) {
    RunWorld w;
    OpenHome(w);
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 1;
    BattleManager::isDarkMode = false;
    BattleManager::missionId = BattleManager::MainMissionId(1, 1, false);
    BattleKillEnemyModeHandler* mode = LoadMap(w, "800001");
    ASSERT_NE(mode, nullptr);
    BattleManager* hub = BattleManager::instance;
    ASSERT_TRUE(w.tw.RunUntil([&] { return mode->onMission(); }, 300));
    ASSERT_FALSE(hub->enemys.empty()) << "the first room's wave is spawned";
    // A copy, since the handler is gone after the restart and the resumed run must have the same
    // bosses instead of a new draw.
    const std::array<int, 4> bosses = mode->thisRoundBoss;
    DetectorHandler* hero = hub->player.get();
    const float maxHp = hero->MaxHp();
    // Below the maximum, so a resumed hero can be told from a fresh one, which starts with full
    // hit points.
    hero->currentHp = 77;
    BattleBase::setRewardGold(321);
    BattleSkillManager::listOfSkillInt = {19};
    // Marks the wave dead and empties the list, which clears the room without a fight.
    for (auto& enemy : hub->enemys) enemy->isDead = true;
    hub->enemys.clear();
    ASSERT_TRUE(w.tw.RunUntil([] { return BattleBase::isOpenedDoor; }, 600)) << "the cleared room opens its door";
    // Opening the door has already counted the stage up to 2, while the snapshot taken there names
    // stage 1, the finished one.
    ASSERT_EQ(BattleManager::missionSessionId, 2);

    // the app is closed at the door and opened again
    w.Restart();
    OpenHome(w);
    w.profile->saveResume = MapManager::LoadData();
    ASSERT_TRUE(w.profile->saveResume);
    const OffLineSaveResumeClass s = *w.profile->saveResume;
    // Must be set before the map is loaded: it tells the set-up to apply the profile's snapshot
    // instead of beginning a new run.
    MapManager::isResumeMission = true;
    BattleManager::missionFloorNumber = s.Area;
    BattleManager::missionSessionId = s.SessionId;
    BattleManager::isDarkMode = s.isDarkMode;
    // The scene name comes from the snapshot's area, here 1 giving 800001, and is empty when the
    // snapshot fails its check.
    std::optional<std::string> scene = ResumeSnapshotCheck::SceneName(s);
    ASSERT_EQ(scene, std::optional<std::string>("800001"));
    mode = LoadMap(w, *scene);
    ASSERT_NE(mode, nullptr);
    // Taken again from the static instance, because the earlier pointers belong to the world
    // before the restart.
    hub = BattleManager::instance;
    hero = hub->player.get();

    EXPECT_EQ(BattleManager::missionSessionId, 1) << "the stage whose door was reached";
    EXPECT_FLOAT_EQ(hero->MaxHp(), maxHp);
    EXPECT_FLOAT_EQ(hero->currentHp, 77);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 321);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{19});
    EXPECT_EQ(mode->thisRoundBoss, bosses);
    ASSERT_TRUE(w.tw.RunUntil([&] { return mode->onMission(); }, 300));
    EXPECT_TRUE(hub->enemys.empty()) << "the fought stage is not fought again";
    ASSERT_TRUE(w.tw.RunUntil([] { return BattleBase::isOpenedDoor; }, 600)) << "its empty room opens the door";
    EXPECT_EQ(BattleManager::missionSessionId, 2);
    // The first door opened after resuming ends the resume state, and from then on snapshots are
    // written again.
    EXPECT_FALSE(MapManager::isResumeMission);
}

// A run in stage 7 of area 3, well into it: skills, loot, deaths and challenges.
void PlayIntoTheRun(RunWorld& w) {
    BattleManager::missionFloorNumber = kArea;
    BattleManager::missionSessionId = 7;
    BattleManager::missionId = BattleManager::MainMissionId(kArea, 7, false);
    w.hero->extraHp = 40;  // two hit-point challenges paid
    // Has a fraction and lies below the maximum of 540, so neither a rounded value nor a full hero
    // would pass for it.
    w.hero->currentHp = 321.5f;
    BattleSkill skill;
    skill.Id = 45;
    skill.mainEffectValue = 0.0125f;
    // The same skill twice: a run may hold duplicates, and the lists must come back with their
    // length and order.
    BattleSkillManager::listOfSkill = {skill, skill};
    BattleSkillManager::listOfSkillInt = {45, 45, 19};
    // The maximum without the 40 from challenges. The two are kept apart so that resuming does not
    // add the 40 again.
    BattleSkillManager::staticMaxHp = 500;
    BattleSkillManager::staticHpChallenge = 2;
    BattleSkillManager::staticAttackChallenge = 2;
    BattleSkillManager::staticAttackSpeedChallenge = 1;
    BattleSkillManager::staticCritChallenge = 1;
    BattleBase::killedEnemyInThisMission = 17;
    BattleBase::rewardItems = {{11001, 2}};
    BattleBase::setRewardGold(1234.5f);
    BattleBase::setCurrentBattleXP(88);
    BattleSkillManager::extraLife = 1;
    BattleSkillManager::haveHp1Revive = true;
    QV_GameOver::countDead = 1;
    // The half shows that the charge loses its fraction on the way through the snapshot.
    w.emblem->_currentValue = 250.5f;
    ASSERT_NE(QV_BattleExpMeter::instance, nullptr);
    QV_BattleExpMeter::instance->currentBattleLv = 6;
}

TEST(MapManager, ResumedRunContinuesWithTheSavedStageHitPointsGoldSkillsAndBosses) {
    RunWorld w;
    // Set before EnterBattle, because the mode handler draws the bosses when it starts and they
    // depend on the area.
    BattleManager::missionFloorNumber = kArea;
    w.EnterBattle();
    PlayIntoTheRun(w);
    const std::array<int, 4> bosses = w.mode->thisRoundBoss;
    ASSERT_NE(bosses[0], 0);
    // the stage is cleared and its gate opened: the snapshot is taken at the door
    w.mode->OpenGateToNextStage();
    // The gate has moved the stage on to 8 by now, and the snapshot stores the stage before it, 7.
    BattleKillEnemyModeHandler::SaveResumeData();
    ASSERT_TRUE(w.EntryExists());
    // a scene change clears the battle's lists in place; the snapshot keeps its own copies
    BattleSkillManager::listOfSkill.clear();
    BattleSkillManager::listOfSkillInt.clear();
    BattleBase::rewardItems.clear();
    // Still three ids after the static list was emptied, so the snapshot does not share its
    // storage.
    ASSERT_EQ(w.profile->saveResume->listOfSkillInt.size(), 3u);
    // Writes the profile too, as quitting the game would, before the world is thrown away.
    SaveDataManager::SaveUserProfile_Locally(false);

    w.Restart();
    // the start page
    w.profile->saveResume = MapManager::LoadData();
    ASSERT_TRUE(w.profile->saveResume);
    const OffLineSaveResumeClass& s = *w.profile->saveResume;
    EXPECT_EQ(s.Area, kArea);
    EXPECT_EQ(s.SessionId, 7);
    EXPECT_EQ(ResumeSnapshotCheck::SceneName(s), std::optional<std::string>("800003"));
    MapManager::isResumeMission = true;
    BattleManager::missionFloorNumber = s.Area;
    BattleManager::missionSessionId = s.SessionId;
    BattleManager::isDarkMode = s.isDarkMode;
    // the map set-up: a fresh hero whose re-run passives give back the skills' 40 hit points
    w.EnterBattle(40);
    // Values the run cannot produce, so an event that is not raised differs from one that reports
    // 0.
    float goldSeen = -1;
    int xpSeen = -1;
    w.hub->events().coinsCollected.AddListener([&](float v) { goldSeen = v; });
    w.hub->events().experienceGained.AddListener([&](int v) { xpSeen = v; });
    // The listeners have to be in place by now: the events are raised inside this call, and no
    // frame is run before the checks.
    MapManager::CheckResumeMissionData();

    // 500 base and 40 from the passives make 540. Adding the snapshot's share again would give
    // 580.
    EXPECT_FLOAT_EQ(w.hero->MaxHp(), 540) << "the skills' hit points count once";
    EXPECT_FLOAT_EQ(w.hero->currentHp, 321.5f);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 1234.5f);
    EXPECT_FLOAT_EQ(goldSeen, 1234.5f);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 88);
    EXPECT_EQ(xpSeen, 88);
    EXPECT_EQ(w.meter->currentBattleLv, 6);
    EXPECT_EQ(BattleBase::killedEnemyInThisMission, 17);
    EXPECT_EQ(BattleBase::rewardItems, (std::map<int, int>{{11001, 2}}));
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, (std::vector<int>{45, 45, 19}));
    ASSERT_EQ(BattleSkillManager::listOfSkill.size(), 2u);
    EXPECT_EQ(BattleSkillManager::listOfSkill[0].Id, 45);
    EXPECT_EQ(w.mode->thisRoundBoss, bosses);
    EXPECT_FLOAT_EQ(BattleSkillManager::extraLife, 1);
    EXPECT_TRUE(BattleSkillManager::haveHp1Revive);
    EXPECT_EQ(QV_GameOver::countDead, 1);
    EXPECT_FLOAT_EQ(w.emblem->_currentValue, 250) << "the charge is cut to its whole part";
    EXPECT_FLOAT_EQ(BattleSkillManager::staticMaxHp, 500);
    EXPECT_EQ(BattleSkillManager::staticAttackChallenge, 2);
    // the challenge bonuses: attack 2 x 0.0125, attack speed 0.0035, crit 0.7 and 3
    EXPECT_FLOAT_EQ(w.hero->extraAtk, 10);
    // The same share of both bases: 200 x 2 x 0.0125 = 5 here, and 400 x 2 x 0.0125 = 10 for the
    // attack above.
    EXPECT_FLOAT_EQ(w.hero->extraShootAtk, 5);
    EXPECT_FLOAT_EQ(w.hero->_baseAttackSpeed, 1.0035f);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0.7f);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalDamage, 3);

    // until the resumed run opens its first door nothing is saved, so the snapshot stays: a
    // crash now still offers the run again
    BattleKillEnemyModeHandler::SaveResumeData();
    w.Restart();
    std::shared_ptr<OffLineSaveResumeClass> again = MapManager::LoadData();
    ASSERT_TRUE(again);
    // The save call before the restart wrote nothing, as isResumeMission was still set, so the
    // stored stage and hit points are those of the first run.
    EXPECT_EQ(again->SessionId, 7);
    EXPECT_FLOAT_EQ(again->currentHp, 321.5f);
}

TEST(MapManager, ResumeWithoutChallengesPaysNoBonusAndADeadPetStaysDown) {
    RunWorld w;
    w.EnterBattle();
    auto* pet = eng::GameObject::Create("Pet")->AddComponent<QV_PetHandler>();
    pet->currentHp = 80;
    w.hub->pets.push_back(pet);
    // Goes straight into the profile without passing through the store. The challenge counts keep
    // their defaults, and no bonus may come from them.
    OffLineSaveResumeClass s;
    s.Area = 1;
    s.SessionId = 3;
    s.MaxHp = 500;
    s.currentHp = 200;
    s.staticMaxHp = 500;
    // The pet in the field has 80, so a stored 0 must overwrite it; treating 0 as nothing stored
    // would bring a dead pet back.
    s.petHp = 0;
    w.profile->saveResume = std::make_shared<OffLineSaveResumeClass>(s);
    MapManager::CheckResumeMissionData();
    EXPECT_FLOAT_EQ(w.hero->extraAtk, 0);
    EXPECT_FLOAT_EQ(w.hero->_baseAttackSpeed, 1);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0);
    EXPECT_FLOAT_EQ(pet->currentHp, 0);
    EXPECT_TRUE(pet->IsDead());
}

// Hit points of the main and the second hero in the snapshot, and whether a run with them may go
// on.
struct ValidityCase {
    const char* name;
    MultiPlayMode mode;
    float currentHp, subCurrentHp;
    bool applied;
};

void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.name; }

// The main mode looks at the main hero alone, so a second hero with 80 does not save the run. In
// the tower one living hero of the two is enough.
const ValidityCase kValidityCases[] = {
    {"MainHeroAlive", MultiPlayMode::None, 50, 0, true},
    {"MainHeroDead", MultiPlayMode::None, 0, 80, false},
    {"TowerMainDeadSubAlive", MultiPlayMode::UnlimitedTower, 0, 80, true},
    {"TowerMainAliveSubDead", MultiPlayMode::UnlimitedTower, 30, 0, true},
    {"TowerBothDead", MultiPlayMode::UnlimitedTower, 0, 0, false},
};

class MapManagerValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(MapManagerValidity, OnlyASnapshotWithALivingHeroIsApplied) {
    const ValidityCase& c = GetParam();
    RunWorld w;
    w.EnterBattle();
    testing_support::FakeModeRules tower;
    // A reference, so it shows the pairs that are added when the snapshot is applied further down.
    const std::vector<std::pair<int, int>>& towerHp = tower.towerHpSet;
    OffLineSaveResumeClass s;
    s.CurrentGameMode = c.mode;
    s.Area = 2;
    s.MaxHp = 500;
    s.currentHp = c.currentHp;
    s.subCurrentHp = c.subCurrentHp;
    // A marker that a fresh battle does not have: gold of 77 means that the snapshot was applied.
    s.RewardGold = 77;
    w.WriteEntry(s);
    w.profile->saveResume = MapManager::LoadData();
    ASSERT_TRUE(w.profile->saveResume);
    MapManager::CheckResumeMissionData();
    EXPECT_EQ(BattleBase::RewardGold() == 77, c.applied);
    EXPECT_EQ(w.EntryExists(), c.applied) << "a dead run's snapshot is deleted";
    // The copy in the profile has to go together with the stored entry, or the dead run would be
    // offered from there.
    EXPECT_EQ(w.profile->saveResume != nullptr, c.applied);
    if (c.applied && c.mode == MultiPlayMode::UnlimitedTower) {
        ASSERT_EQ(towerHp.size(), 1u);
        // The tower receives whole numbers, main hero first, so the floats are cut before
        // comparing.
        EXPECT_EQ(towerHp[0], std::make_pair(static_cast<int>(c.currentHp), static_cast<int>(c.subCurrentHp)));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MapManagerValidity, testing::ValuesIn(kValidityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The snapshot lives in the profile and in the store, and both must be emptied for the run to be
// forgotten.
TEST(MapManager, DelResumeSaveForgetsTheSnapshotEverywhere) {
    RunWorld w;
    BattleManager::missionFloorNumber = 1;
    w.EnterBattle();
    BattleManager::missionSessionId = 4;
    BattleKillEnemyModeHandler::SaveResumeData();
    ASSERT_TRUE(w.EntryExists());
    MapManager::DelResumeSave();
    EXPECT_FALSE(w.profile->saveResume);
    EXPECT_FALSE(w.EntryExists());
    EXPECT_FALSE(MapManager::LoadData());
    // The profile has changed but is not yet written, so the deletion must leave a save pending.
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
}

// A call to SaveResumeData in a given mode and stage, with or without an earlier snapshot, and the
// stage number it must store.
struct SessionCase {
    const char* name;
    MultiPlayMode mode;
    bool resuming;
    int stage;
    int stored;  // the SessionId already in the profile's snapshot, -1: none
    int expected;  // -1: nothing written
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// The stored number is the last finished stage, one less than the current one: 8 gives 7 and 12
// gives 11. A higher number already held wins, so 11 against 14 stays 14.
const SessionCase kSessionCases[] = {
    {"GateOfStage7Opened", MultiPlayMode::None, false, 8, -1, 7},
    {"DeathInStage12", MultiPlayMode::None, false, 12, -1, 11},
    {"DeathInStage12AfterAHigherSave", MultiPlayMode::None, false, 12, 14, 14},
    {"TowerFloor", MultiPlayMode::UnlimitedTower, false, 5, -1, 4},
    {"MazeWritesNothing", MultiPlayMode::Maze, false, 5, -1, -1},
    {"TimeAttackWritesNothing", MultiPlayMode::TimeAttack, false, 5, -1, -1},
    {"ResumingWritesNothing", MultiPlayMode::None, true, 5, -1, -1},
};

class BattleKillEnemyModeHandlerSnapshot : public testing::TestWithParam<SessionCase> {};

TEST_P(BattleKillEnemyModeHandlerSnapshot, WritesOnlyForItsModesWithTheHighestFinishedStage) {
    const SessionCase& c = GetParam();
    RunWorld w;
    BattleManager::missionFloorNumber = 2;
    w.EnterBattle();
    w.hub->CurrentGameMode = c.mode;
    MapManager::isResumeMission = c.resuming;
    BattleManager::missionSessionId = c.stage;
    testing_support::FakeModeRules tower;
    // In the tower, area and both hit points come from these rules: 9, 120 and 60 are written
    // instead of floor 2 and the hero's 500.
    tower.tower = {9, 120, 60};
    if (c.stored >= 0) {
        w.profile->saveResume = std::make_shared<OffLineSaveResumeClass>();
        w.profile->saveResume->SessionId = c.stored;
        // The battle has no pet, so this earlier value must survive the new snapshot; with no
        // earlier snapshot the field is 0.
        w.profile->saveResume->petHp = 33;
    }
    BattleKillEnemyModeHandler::SaveResumeData();
    if (c.expected < 0) {
        EXPECT_FALSE(w.EntryExists());
        // Nothing was written, so there is no snapshot for the checks below to read.
        return;
    }
    // Read back through LoadData, so the written snapshot also has to pass the check made on
    // loading.
    std::shared_ptr<OffLineSaveResumeClass> written = MapManager::LoadData();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->SessionId, c.expected);
    EXPECT_EQ(written->camMode, CamMode::topdown);
    EXPECT_EQ(written->petHp, c.stored >= 0 ? 33 : 0) << "no pet leaves the field as it was";
    if (c.mode == MultiPlayMode::UnlimitedTower) {
        EXPECT_EQ(written->Area, 9);
        EXPECT_FLOAT_EQ(written->currentHp, 120);
        EXPECT_FLOAT_EQ(written->subCurrentHp, 60);
    } else {
        EXPECT_EQ(written->Area, 2);
        EXPECT_FLOAT_EQ(written->currentHp, 500);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BattleKillEnemyModeHandlerSnapshot, testing::ValuesIn(kSessionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the entry's text, since a renamed or moved field would change the format of runs already
// saved.
TEST(BattleKillEnemyModeHandler, SnapshotEntryNamesEveryFieldInDeclarationOrder) {
    RunWorld w;
    BattleManager::missionFloorNumber = 1;
    w.EnterBattle();
    BattleManager::missionSessionId = 2;
    BattleKillEnemyModeHandler::SaveResumeData();
    const auto& entry = SaveDataManager::storeSettings().resume;
    EXPECT_EQ(entry.name, "ReseumeData");
    // The store returns the opened text; the bytes of the file itself could not be searched for
    // names.
    auto text = SaveDataManager::Store().LoadString(entry.name, entry.password);
    ASSERT_TRUE(text.Ok());
    const std::vector<std::string> names = {
        "Area", "SessionId", "lv", "currentHp", "subCurrentHp", "MaxHp", "staticMaxHp", "killedEnemy",
        "listOfSkill", "listOfSkillInt", "rewardItems", "RewardGold", "CurrentBattleXP", "thisRoundBoss",
        "extraLife", "countDead", "Hp1Revive", "_currentValue", "camMode", "isDarkMode", "CurrentGameMode",
        "hpChallengeTimes", "atkChallengeTimes", "asChallengeTimes", "critChallengeTimes", "petHp"};
    size_t at = 0;
    for (const std::string& name : names) {
        // The search starts at the previous match, so a field standing earlier than the list says
        // is not found. The quotes and colon keep MaxHp from matching inside staticMaxHp.
        size_t found = text.value.find("\"" + name + "\":", at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
        at = found;
    }
    EXPECT_NE(text.value.find("\"camMode\":0"), std::string::npos) << "the camera mode is never written";
}

// A valid snapshot of stage 5 of area 3, changed by one field the way an edited file would be.
struct TamperCase {
    const char* name;
    std::function<void(OffLineSaveResumeClass&)> change;
};

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

// Has to pass ResumeSnapshotCheck as it stands, because the tests change one thing and put the
// refusal down to that change.
OffLineSaveResumeClass ValidSnapshot() {
    OffLineSaveResumeClass s;
    s.Area = kArea;
    s.SessionId = 5;
    s.MaxHp = 500;
    s.currentHp = 300;
    s.staticMaxHp = 500;
    s.rewardItems = {{11001, 1}};
    s.listOfSkillInt = {45};
    // Takes the boss from area 3's own record, 800000 + 3, so the snapshot stays valid when the
    // wave data changes. Unused boss slots hold 0.
    const bossWave* record = StaticWaveData::GetBossData(800000 + kArea);
    s.thisRoundBoss = {record->randBoss[0], 0, 0, 0};
    return s;
}

// Each row breaks one rule on otherwise valid data: ranges, known ids, signs, list length or mode.
// Dark maps end earlier than normal ones, hence the flag set beside area 11. An unchecked area is
// added to the scene number, so 100001 would lead to 900001.
const TamperCase kTamperCases[] = {
    {"AreaPastTheLastMap", [](auto& s) { s.Area = 15; }},
    {"AreaPastTheLastDarkMap", [](auto& s) { s.isDarkMode = true; s.Area = 11; }},
    {"AreaZero", [](auto& s) { s.Area = 0; }},
    {"AreaThatWouldNameAnotherScene", [](auto& s) { s.Area = 100001; }},
    {"StagePastTheArea", [](auto& s) { s.SessionId = 99; }},
    {"UnknownRewardItem", [](auto& s) { s.rewardItems[999999] = 1; }},
    {"NegativeRewardAmount", [](auto& s) { s.rewardItems[11001] = -5; }},
    {"NegativeHitPoints", [](auto& s) { s.currentHp = -50; }},
    {"MoreHitPointsThanTheMaximum", [](auto& s) { s.currentHp = 9000; }},
    {"NegativeGold", [](auto& s) { s.RewardGold = -1; }},
    {"BossOfAnotherArea", [](auto& s) { s.thisRoundBoss[1] = 60001; }},
    {"FiveBosses", [](auto& s) { s.thisRoundBoss.push_back(0); }},
    {"ModeWithoutSnapshots", [](auto& s) { s.CurrentGameMode = MultiPlayMode::Maze; }},
    {"SkillIdZero", [](auto& s) { s.listOfSkillInt.push_back(0); }},
    {"NegativePetHp", [](auto& s) { s.petHp = -3; }},
    {"HugeChallengeCount", [](auto& s) { s.atkChallengeTimes = 1000000; }},
};

class MapManagerTampered : public testing::TestWithParam<TamperCase> {};

TEST_P(MapManagerTampered, EditedSnapshotIsRefusedLoggedAndKeptAside) {
    RunWorld w;
    // Differs from the 10 that Start sets, so the check further down shows that refusing a
    // snapshot leaves the profile alone.
    w.profile->userIntroStep = 17;
    OffLineSaveResumeClass s = ValidSnapshot();
    // Proves the starting point valid first; otherwise the refusal could have another cause. The
    // message is evaluated on failure only, so the missing problem is not dereferenced when the
    // check passes.
    ASSERT_FALSE(ResumeSnapshotCheck::Problem(s)) << *ResumeSnapshotCheck::Problem(s);
    GetParam().change(s);
    EXPECT_FALSE(ResumeSnapshotCheck::SceneName(s));
    w.WriteEntry(s);

    EXPECT_FALSE(MapManager::LoadData());
    EXPECT_TRUE(w.tw.log().Contains("the run's snapshot cannot be resumed", eng::LogLevel::Error));
    EXPECT_EQ(w.KeptAside(), 1) << "the edited file is kept, not lost";
    EXPECT_FALSE(w.EntryExists()) << "and not offered again";
    EXPECT_EQ(w.profile->userIntroStep, 17);

    // the same edit in the profile's own copy is not applied either
    w.EnterBattle();
    // Puts the edited snapshot past LoadData, so CheckResumeMissionData has to refuse it by
    // itself.
    w.profile->saveResume = std::make_shared<OffLineSaveResumeClass>(s);
    MapManager::CheckResumeMissionData();
    // Still the full 500 of EnterBattle and not the 300 of the snapshot: a refused one must not be
    // applied in part.
    EXPECT_FLOAT_EQ(w.hero->currentHp, 500);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 0);
    EXPECT_TRUE(BattleBase::rewardItems.empty());
    EXPECT_FALSE(w.profile->saveResume);
}

INSTANTIATE_TEST_SUITE_P(Table, MapManagerTampered, testing::ValuesIn(kTamperCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No case has an earlier good snapshot to fall back on, so each ends with no resume, an error in
// the log and one file kept.
TEST(MapManager, UnreadableSnapshotOffersNoResumeAndIsKept) {
    struct Case {
        const char* name;
        std::function<void(RunWorld&)> damage;
    };
    // The first three are sealed correctly and fail as text, as an object or by their member
    // kinds. The last is a good snapshot whose file is cut to half.
    const Case cases[] = {
        {"NotJson", [](RunWorld& w) { w.WriteText("{\"Area\": 3, "); }},
        {"NotAnObject", [](RunWorld& w) { w.WriteText("[1, 2, 3]"); }},
        {"WrongKinds", [](RunWorld& w) { w.WriteText("{\"Area\": \"three\", \"listOfSkillInt\": 5}"); }},
        {"DamagedFile",
         [](RunWorld& w) {
             w.WriteEntry(ValidSnapshot());
             std::filesystem::resize_file(w.EntryFile(), std::filesystem::file_size(w.EntryFile()) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case brings its own data folder, so the count of kept files starts
        // from none.
        RunWorld w;
        c.damage(w);
        EXPECT_FALSE(MapManager::LoadData());
        EXPECT_TRUE(w.tw.log().Contains("the run's snapshot cannot be", eng::LogLevel::Error));
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(w.tw.dataDir()))
            if (e.path().filename().string().find(".bad") != std::string::npos) ++kept;
        EXPECT_EQ(kept, 1);
    }
}

TEST(MapManager, SpoiledSnapshotResumesTheOneBeforeItAndTellsThePlayer) {
    struct Case {
        const char* name;
        std::function<void(RunWorld&)> spoil;
        // Tells the snapshots apart: 5 is the first written and 6 the second.
        int killed;  // the kills of the snapshot that is resumed
    };
    // Damage to the file spoils the newest snapshot, the one with 6 kills, so 5 is resumed. A
    // third, refused snapshot moves 6 into the previous place, so 6 is resumed.
    const Case cases[] = {
        {"Truncated",
         [](RunWorld& w) {
             std::filesystem::resize_file(w.EntryFile(), std::filesystem::file_size(w.EntryFile()) - 7);
         },
         5},
        {"ByteFlipped",
         [](RunWorld& w) {
             // The inner block closes the input stream before the same file is opened for writing
             // and emptied.
             std::string bytes;
             {
                 std::ifstream in(w.EntryFile(), std::ios::binary);
                 bytes.assign(std::istreambuf_iterator<char>(in), {});
             }
             // Flips a single bit and leaves the length as it was, so the damage cannot be noticed
             // by size.
             bytes[bytes.size() / 3] ^= 0x10;
             std::ofstream(w.EntryFile(), std::ios::binary | std::ios::trunc) << bytes;
         },
         5},
        // sealed and whole, but refused by the snapshot's own check: the one with 6 kills was
        // kept as the previous one
        {"RefusedByItsCheck",
         [](RunWorld& w) {
             OffLineSaveResumeClass s = ValidSnapshot();
             s.killedEnemy = -4;
             w.WriteEntry(s);
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        // Two writes are needed: the second moves the first to the previous place, which is what
        // the fall back reads.
        for (int killed : {5, 6}) {
            OffLineSaveResumeClass s = ValidSnapshot();
            s.killedEnemy = killed;
            w.WriteEntry(s);
        }
        c.spoil(w);
        // Empties the list of notices, so the comparison below sees only what LoadData adds.
        PlayerNotices::TakeAll();
        std::shared_ptr<OffLineSaveResumeClass> resumed = MapManager::LoadData();
        ASSERT_TRUE(resumed);
        EXPECT_EQ(resumed->killedEnemy, c.killed);
        EXPECT_EQ(PlayerNotices::TakeAll(), std::vector<int>{PlayerNotices::kLastSaveRestored});
        EXPECT_EQ(w.KeptAside(), 1) << "the spoiled snapshot is kept";
        EXPECT_TRUE(w.tw.log().Contains("the one before it is resumed", eng::LogLevel::Warning));
        // A successful fall back is logged as a warning; the error is for runs that cannot be
        // offered at all.
        EXPECT_FALSE(w.tw.log().Contains("the run's snapshot cannot be", eng::LogLevel::Error));

        // a finished run forgets both, so neither comes back
        MapManager::DelResumeSave();
        EXPECT_FALSE(MapManager::LoadData());
        // Looks at the file as well: a previous snapshot left behind could bring a finished run
        // back.
        EXPECT_FALSE(std::filesystem::exists(w.tw.dataDir() / "ReseumeData-previous"));
    }
}

}  // namespace

namespace {

// A valid snapshot whose one member holds a value of the wrong kind: the reader alone would
// take each as 0 or false and offer the run again.
TEST(MapManager, SnapshotOfTheWrongShapeIsRefusedLoggedAndKept) {
    struct Case {
        const char* name;
        const char* member;
        const char* value;
    };
    // The kinds differ from row to row: words for numbers or flags, an object or array for a
    // single value, and a wrong member inside a list entry. The last is a number, but 0.5 is not
    // whole and so is no boss id.
    const Case cases[] = {
        {"HitPointsAsWords", "currentHp", R"("lots")"},
        {"LevelAsObject", "lv", "{}"},
        {"FlagAsWord", "Hp1Revive", R"("maybe")"},
        {"CameraAsArray", "camMode", "[1]"},
        {"SkillIdAsWord", "listOfSkill", R"([{"Id":"first"}])"},
        {"BossAsFraction", "thisRoundBoss", "[0.5]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        // Starts from the writer's own output and replaces one member, so that member alone can
        // cause the refusal.
        eng::Json json = MyJsonConverter::ClassToJson(ValidSnapshot());
        eng::JsonParseResult value = eng::Json::Parse(c.value);
        ASSERT_TRUE(value.Ok());
        json.Set(c.member, *value.value);
        w.WriteText(json.Print());

        EXPECT_FALSE(MapManager::LoadData());
        EXPECT_TRUE(w.tw.log().Contains("it is not shaped as a snapshot", eng::LogLevel::Error));
        // The log has to name the outer member, so for the bad skill id it is listOfSkill that
        // must appear.
        EXPECT_TRUE(w.tw.log().Contains(c.member, eng::LogLevel::Error));
        EXPECT_EQ(w.KeptAside(), 1);
        EXPECT_FALSE(w.EntryExists());
    }
    // The counterpart of the loop: the same snapshot without a change must load, or a check that
    // refused everything would pass as well.
    RunWorld w;
    w.WriteEntry(ValidSnapshot());
    EXPECT_TRUE(MapManager::LoadData()) << "what the writer writes still loads";
}

}  // namespace
