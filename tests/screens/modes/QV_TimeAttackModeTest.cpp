#include "screens/modes/QV_TimeAttackMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticWaveData.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "support/TestWorld.h"

namespace {

// The room of each session: the area's folder, the room number, and the boss room at 5 and 10.
TEST(QVTimeAttackMode, RoomPathsMissionIdsAndClockTexts) {
    struct Case {
        int area;
        int session;
        const char* path;
    };
    for (const Case& c : {Case{2, 3, "TimeAttackMap/400002/40203"}, Case{2, 5, "TimeAttackMap/400002/40200"},
                          Case{2, 10, "TimeAttackMap/400002/40200"}, Case{1, 1, "TimeAttackMap/400001/40101"},
                          Case{4, 9, "TimeAttackMap/400004/40409"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QV_TimeAttackMode::RoomPath(c.area, c.session), c.path);
    }
    EXPECT_EQ(QV_TimeAttackMode::MissionId(3, 7), 2003007);
    EXPECT_EQ(QV_TimeAttackMode::MapModelPath(4), "QVProject/MapModel/800004");
    EXPECT_EQ(QV_TimeAttackMode::ClockText(420 * eng::kTicksPerSecond, true), "07:00.00");
    EXPECT_EQ(QV_TimeAttackMode::ClockText(185 * eng::kTicksPerSecond + eng::kTicksPerSecond / 4, false), "03:05");
    EXPECT_EQ(QV_TimeAttackMode::ClockText(-5, true), "00:00.00");
}

// A mode whose clock has started now, in a world without a map.
struct ClockWorld {
    ClockWorld() : tw({.frameTime = 0.1f}) {
        time_attack_scene::Register();
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        mode = eng::GameObject::Create("Mode")->AddComponent<QV_TimeAttackMode>();
        tw.RunFrames(1);
        mode->startCountTime = true;
        mode->_startTime = eng::Time::time() + static_cast<float>(QV_TimeAttackMode::BATTLESEC);
        tw.RunFrames(1);
    }
    ~ClockWorld() { QV_RandomGameSkill::showing = false; }
    float Left() const { return mode->SecondsLeft(); }
    testing_support::TestWorld tw;
    QV_TimeAttackMode* mode = nullptr;
};

// Ten seconds of a skill choice cost nothing; ten seconds of anything else (the pause menu
// included) cost ten; a hit costs five and the room then counts as hit.
TEST(QVTimeAttackMode, TheClockStandsOnlyForTheSkillChoice) {
    ClockWorld w;
    const float start = w.Left();
    EXPECT_NEAR(start, 420.0f, 0.25f);

    QV_RandomGameSkill::showing = true;
    w.tw.RunSeconds(10);
    QV_RandomGameSkill::showing = false;
    w.tw.RunFrames(1);
    EXPECT_NEAR(w.Left(), start, 0.25f) << "the skill choice's ten seconds are not counted";

    if (BattleManager::instance) BattleManager::instance->PauseBattle(false);
    w.tw.RunSeconds(10);
    EXPECT_NEAR(w.Left(), start - 10.0f, 0.25f) << "a paused battle's ten seconds are";
    EXPECT_EQ(w.mode->tsTime / eng::kTicksPerSecond, static_cast<int64_t>(w.Left()));

    w.mode->isNoGetHit = true;
    ModeRules::Current().TimeAttackTakeTime(QV_TimeAttackMode::kHitPenaltySeconds);
    EXPECT_NEAR(w.Left(), start - 15.0f, 0.3f);
    EXPECT_FALSE(w.mode->isNoGetHit);
    EXPECT_FALSE(ModeRules::Current().TimeAttackEnded());
}

// The clock running out ends the run once, with no time left, and a hit afterwards costs nothing.
TEST(QVTimeAttackMode, TheClockRunningOutEndsTheRunWithNoTime) {
    ClockWorld w;
    w.mode->_startTime = eng::Time::time() + 1.0f;
    w.tw.RunSeconds(2);
    EXPECT_TRUE(w.mode->isEnd);
    EXPECT_FALSE(w.mode->startCountTime);
    EXPECT_EQ(w.mode->tsTime, 0);
    EXPECT_TRUE(ModeRules::Current().TimeAttackEnded());
    const float before = w.mode->_startTime;
    ModeRules::Current().TimeAttackTakeTime(5);
    EXPECT_EQ(w.mode->_startTime, before);
}

// The room-clear skills pay only for a room cleared without a hit; room 10 cleared ends the run
// with the time still on the clock.
TEST(QVTimeAttackMode, RoomClearSkillsPayOnlyWithoutAHitAndRoomTenEndsTheRun) {
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "Hit" : "Unhit");
        ClockWorld w;
        BattleSkillManager::listOfSkillInt = {48};
        const float chance = BattleSkillManager::criticalChance;
        w.mode->isNoGetHit = true;
        if (hit) ModeRules::Current().TimeAttackTakeTime(5);
        BattleManager::missionSessionId = 10;
        w.mode->ending = false;
        w.mode->EndWave();
        EXPECT_EQ(BattleManager::missionSessionId, 11);
        EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, chance + (hit ? 0.0f : 0.7f));
        EXPECT_TRUE(w.mode->isEnd);
        EXPECT_FALSE(w.mode->startCountTime);
        // a second end of the same room does nothing
        w.mode->EndWave();
        EXPECT_EQ(BattleManager::missionSessionId, 11);
        EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, chance + (hit ? 0.0f : 0.7f));
        BattleSkillManager::listOfSkillInt.clear();
    }
}

}  // namespace

namespace {

// The scene opened on its own: the entry yard first with the clock at 7:00 and not running, and
// the skill choice; then each room loads its area's layout with its wave, room 1 starts the
// clock, rooms 5 and 10 share the boss room and triple their enemies' hit points.
TEST(QVTimeAttackMode, TheSceneLeadsFromTheYardThroughTheRooms) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.05f});
    time_attack_scene::Register();
    BattleManager::missionFloorNumber = 2;
    BattleManager::missionSessionId = 0;
    eng::SceneManager::LoadScene(time_attack_scene::kScene);
    auto mode = [] { return dynamic_cast<QV_TimeAttackMode*>(BattleBase::instance); };
    ASSERT_TRUE(tw.RunUntil([&] { return mode() && mode()->mapPrefab && BattleManager::missionId == 2002000; }, 400));
    QV_TimeAttackMode* m = mode();
    EXPECT_TRUE(m->mapPrefab->SmallArea->activeSelf());
    EXPECT_FALSE(m->mapPrefab->BigArea->activeSelf());
    EXPECT_FALSE(m->startCountTime);
    ASSERT_TRUE(tw.RunUntil([] { return QV_RandomGameSkill::showing; }, 100)) << "the first skill is offered";
    tw.RunSeconds(5);
    EXPECT_NEAR(m->SecondsLeft(), 420.0f, 0.01f);

    m->EndWave();
    EXPECT_EQ(BattleManager::missionSessionId, 1);
    ASSERT_TRUE(m->mapPrefab->teleportDoor_small);
    EXPECT_FALSE(m->mapPrefab->teleportDoor_small->locker) << "the yard's portal opens";

    struct Room {
        int session;
        const char* room;
    };
    for (const Room& r : {Room{1, "40201"}, Room{5, "40200"}}) {
        SCOPED_TRACE(r.session);
        BattleManager::missionSessionId = r.session;
        m->PrepareMission();
        ASSERT_TRUE(tw.RunUntil([&] { return BattleManager::missionId == 2002000 + r.session; }, 100));
        tw.RunSeconds(2);
        ASSERT_TRUE(m->lastprefab);
        EXPECT_NE(m->lastprefab->name().find(r.room), std::string::npos) << m->lastprefab->name();
        EXPECT_TRUE(m->mapPrefab->BigArea->activeSelf());
        EXPECT_TRUE(m->startCountTime);
        const auto& wave = StaticWaveData::GetTimeAttackWave().at(2).at(r.session);
        ASSERT_EQ(BattleManager::instance->enemys.size(), wave.size());
        EXPECT_EQ(m->mapPrefab->doorBig_Boss->activeSelf(), r.session == 5);
        EXPECT_TRUE(m->mapPrefab->teleportDoor->locker) << "the room's exit stays shut while it is fought";
    }
    // the same enemy made plainly in the same room has a third of the boss room's hit points
    DetectorHandler* boss = BattleManager::instance->enemys.front().get();
    ASSERT_TRUE(boss);
    std::vector<eng::Handle<DetectorHandler>> plain;
    BattleEnemySpawningHandler* spawner = m->spawningHandler.get();
    ASSERT_TRUE(spawner);
    DetectorHandler* made = spawner->CreateEnemy(StaticWaveData::GetTimeAttackWave().at(2).at(5).front(),
                                                 spawner->spawningPoints.front().get(), nullptr, false, nullptr, true, plain);
    ASSERT_TRUE(made);
    EXPECT_FLOAT_EQ(boss->MaxHp(), 3 * made->MaxHp());
    EXPECT_FLOAT_EQ(boss->currentHp, boss->MaxHp());
}

}  // namespace

namespace {

// A death in time attack ends the run on the time-attack result with no time left: no best time
// is kept and the main areas' progress is untouched.
TEST(QVTimeAttackMode, ADeathEndsOnTheTimeAttackResultWithNoTime) {
    testing_support::TestWorld tw({.seed = 5, .frameTime = 0.05f});
    eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    SaveDataManager::CreateNewProfile();
    ProfileChecker::CheckProfile();
    UserProfile& profile = *SaveDataManager::GetProfile();
    profile.userMissionData = {{1, 40}, {2, 12}};
    time_attack_scene::Register();
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 0;
    eng::SceneManager::LoadScene(time_attack_scene::kScene);
    auto mode = [] { return dynamic_cast<QV_TimeAttackMode*>(BattleBase::instance); };
    ASSERT_TRUE(tw.RunUntil([&] { return mode() && BattleManager::missionId == 2001000; }, 400));
    ASSERT_TRUE(tw.RunUntil([] { return QV_RandomGameSkill::showing; }, 100));
    QV_RandomGameSkill::showing = false;
    mode()->EndWave();
    mode()->PrepareMission();
    ASSERT_TRUE(tw.RunUntil([] { return BattleManager::missionId == 2001001; }, 100));
    tw.RunSeconds(1);
    BattleManager* hub = BattleManager::instance;
    ASSERT_TRUE(hub);
    tw.battleScreens().SetGameOverCount(1);  // the run's revive is spent
    hub->GameOver(0);
    tw.RunSeconds(3);
    EXPECT_EQ(hub->lastResultPage, BattleResultPage::TimeAttack);
    EXPECT_FALSE(profile.timeAttackBestMilliSec.contains(1));
    EXPECT_EQ(profile.userMissionData, (std::map<int, int>{{1, 40}, {2, 12}}));
}

}  // namespace
