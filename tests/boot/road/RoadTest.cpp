// The main road played headless from launch by the stand-in player: every stage's enemies come
// from the wave table and die (or the run is lost), the first room's skill box is broken for its
// skill, nothing logs an error, and the run is counted in the saved profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "data/progress/DailyMissionType.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill3D.h"
#include "data/stages/StaticWaveData.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "boot/autoplay/RoadRun.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "support/TestWorld.h"

using autoplay::RoadEnd;
using autoplay::RoadRun;
using autoplay::RoadStage;

namespace {

struct RoadCase {
    const char* name;
    int area;
    bool dark;
    DailyMissionType modeMission;
    int untilStage;  // the run reaches at least this stage
    int lastStage;   // the run stops once this stage is cleared (0: plays on)
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

// Area 1 is played through its first boss, at stage 10, and stopped there, which keeps the
// test short. A new player's hero is weak for a dark area, and falls there in the first fight
// room.
const RoadCase kCases[] = {
    {"Area1", 1, false, DailyMissionType::PlayNormalMode_1, 10, 10},
    {"DarkArea1", 1, true, DailyMissionType::PlayHardMode_1, 1, 0},
};

constexpr int kBossEvery = 10;

bool IsBoss(int mapId, int id) {
    const bossWave* bosses = StaticWaveData::GetBossData(mapId);
    return bosses && std::find(bosses->randBoss.begin(), bosses->randBoss.end(), id) != bosses->randBoss.end();
}

class Road : public testing::TestWithParam<RoadCase> {};

int DailyCount(const UserProfile& profile, DailyMissionType type) {
    auto it = profile.DailyMission.find(static_cast<int>(type));
    return it == profile.DailyMission.end() ? 0 : it->second.getIntValue();
}

TEST_P(Road, PlaysFromLaunchToTheLastStageOrTheHerosFallAndSavesTheRun) {
    const RoadCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    // the skills the hero holds as the first stage ends: the first room is a part of it
    std::optional<std::vector<int>> firstRoomSkills;
    RoadRun run(tw.world(), tw.host(),
                {.area = c.area, .dark = c.dark, .lastStage = c.lastStage, .onStage = [&](const RoadStage&) {
                     if (!firstRoomSkills) firstRoomSkills = BattleSkillManager::listOfSkillInt;
                 }});
    const RoadEnd end = run.Play();
    ASSERT_TRUE(end == RoadEnd::LastStage || end == RoadEnd::HeroDown) << RoadRun::EndName(end) << ": " << run.problem();
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        // every encounter between rooms is a character with its popup now
        EXPECT_EQ(record.message.find("not built yet"), std::string::npos) << record.message;
        // every sound the road plays and every picture it draws is in the assets
        EXPECT_EQ(record.message.find("No sound clip"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("is not in the assets; a placeholder is drawn"), std::string::npos) << record.message;
    }
    // area 1 through its first boss meets the healer of the rest room and the boss's wheel
    if (c.lastStage >= 10) {
        EXPECT_GE(run.encounters().size(), 1u);
        for (const autoplay::RoadEncounter& met : run.encounters()) {
            SCOPED_TRACE(met.kind);
            EXPECT_NE(met.taken, "nothing");
            EXPECT_GT(met.heroHp, 0);
        }
    }

    int fights = 0;
    for (const RoadStage& stage : run.stages()) {
        SCOPED_TRACE(eng::Format("stage {0}, room {1}", stage.stage, stage.roomId));
        if (stage.spawned.empty()) continue;
        const int mapId = BattleEnemySpawningHandler::MapId(c.area);
        if (stage.stage % kBossEvery == 0) {
            // the boss comes first; what follows it is what the boss summons
            EXPECT_TRUE(IsBoss(mapId, stage.spawned.front())) << "enemy " << stage.spawned.front() << " is no boss";
            ++fights;
        } else if (const WaveRow* row = StaticWaveData::FindWaveRow(
                       mapId, BattleEnemySpawningHandler::StageLevel(stage.stage), stage.roomId)) {
            ++fights;
            for (int id : stage.spawned)
                EXPECT_NE(std::find(row->begin(), row->end(), id), row->end()) << "enemy " << id << " is not in the wave";
        }
        // every stage left behind was cleared; in the last one the run was won or lost
        if (&stage != &run.stages().back() || end == RoadEnd::LastStage) {
            EXPECT_EQ(stage.killed, static_cast<int>(stage.spawned.size()));
        }
    }
    EXPECT_GT(fights, 0);
    ASSERT_TRUE(firstRoomSkills.has_value());
    // the hero may come in with skills of its gear; the box's is the one taken last
    EXPECT_NE(QV_RandomGameSkill3D::introSelect, MainSkillType::None) << "no skill box broken in the first room";
    ASSERT_FALSE(firstRoomSkills->empty());
    EXPECT_EQ(firstRoomSkills->back(), static_cast<int>(QV_RandomGameSkill3D::introSelect));
    EXPECT_GE(run.stages().back().stage, c.untilStage);
    // the coins picked up fill the battle meter, whose level-ups bring the three-skill choice
    // after the first room; the level the meter shows is the one it holds
    if (c.lastStage >= 10) {
        int choices = 0;
        for (const RoadStage& stage : run.stages())
            if (stage.stage > 1 && !stage.skillsTaken.empty()) ++choices;
        EXPECT_GE(choices, 1);
        ASSERT_NE(QV_BattleExpMeter::instance, nullptr);
        EXPECT_GT(QV_BattleExpMeter::instance->currentBattleLv, 1);
        EXPECT_EQ(run.stages().back().battleLevel, QV_BattleExpMeter::instance->currentBattleLv);
        ASSERT_TRUE(QV_BattleExpMeter::instance->lvLabel);
        // a level-up the run ended on still waits for its choice, and says so
        const QV_BattleExpMeter& meter = *QV_BattleExpMeter::instance;
        EXPECT_EQ(meter.lvLabel->text(),
                  meter.needLevelUp ? GameLanguageManager::GetStringById(QV_BattleExpMeter::kLevelUpTextId)
                                    : QV_BattleExpMeter::LevelText(meter.currentBattleLv,
                                                                   meter.currentBattleLv >= QV_BattleExpMeter::LevelCap()));
    }
    if (end == RoadEnd::HeroDown) {
        EXPECT_LE(run.stages().back().heroHp, 0.0f);
    }

    // what the disk holds, not only the profile in memory
    tw.RunSeconds(1.5f);
    SaveDataManager::LoadUserProfile_Locally();
    const UserProfile* saved = SaveDataManager::GetProfile();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->runCount, 1);
    EXPECT_EQ(DailyCount(*saved, c.modeMission), 1);
    EXPECT_EQ(DailyCount(*saved, DailyMissionType::DailyBattleTimes), 1);
    EXPECT_EQ(saved->saveResume, nullptr);
}

// A run left in the middle is offered when the game comes back: the pilot presses continue on
// the resume page and the run goes on at the stage it had reached, in the same area.
TEST(RoadResume, ARunLeftInTheMiddleGoesOnAtItsStageAfterARelaunch) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    int leftAt = 0;
    {
        RoadRun first(tw.world(), tw.host(), {.area = 1, .lastStage = 2});
        ASSERT_EQ(first.Play(), RoadEnd::LastStage) << first.problem();
        ASSERT_FALSE(first.home().resumed);
        // the stage the snapshot was written at, as the battle saves it when a stage begins
        const UserProfile* profile = SaveDataManager::GetProfile();
        ASSERT_TRUE(profile && profile->saveResume);
        leftAt = profile->saveResume->SessionId;
    }
    ASSERT_GT(leftAt, 0);
    tw.Restart();
    std::vector<int> stages;
    RoadRun again(tw.world(), tw.host(), {.area = 1, .lastStage = leftAt, .onStage = [&](const RoadStage& s) {
                                              stages.push_back(s.stage);
                                          }});
    const RoadEnd end = again.Play();
    ASSERT_TRUE(end == RoadEnd::LastStage || end == RoadEnd::HeroDown) << RoadRun::EndName(end) << ": " << again.problem();
    EXPECT_TRUE(again.home().resumed);
    EXPECT_EQ(again.home().area, 1);
    EXPECT_EQ(again.home().resumedStage, leftAt);
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), leftAt);
    EXPECT_EQ(BattleManager::missionFloorNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, Road, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RoadCase>& info) { return info.param.name; });

}  // namespace
