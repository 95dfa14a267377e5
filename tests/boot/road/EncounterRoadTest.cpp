// The encounters between rooms met by the stand-in player: it walks into the character standing
// in the cleared room, takes the first offer, and goes on through the gate the encounter opened;
// the snapshot written as the encounter closes brings a relaunched game back to the state after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "boot/autoplay/RoadRun.h"
#include "data/types/MainSkillType.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "support/TestWorld.h"

using autoplay::RoadEncounter;
using autoplay::RoadEnd;
using autoplay::RoadRun;

namespace {

constexpr int kHealSkill = static_cast<int>(MainSkillType::Heal);

bool Holds(const std::vector<int>& skills, int id) { return std::find(skills.begin(), skills.end(), id) != skills.end(); }

// Area 1's fifth stage is a rest room whose healer offers a heal or a power skill; the pilot
// takes the heal. Left there and relaunched, the run goes on after the encounter: the heal is
// kept and the healer does not come again.
TEST(EncounterRoad, TheHealersOfferIsTakenAndTheSnapshotAfterItResumesPastIt) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    std::shared_ptr<OffLineSaveResumeClass> snapshot;
    {
        RoadRun first(tw.world(), tw.host(), {.area = 1, .lastStage = 5});
        ASSERT_EQ(first.Play(), RoadEnd::LastStage) << first.problem();
        for (const auto& record : tw.log().Records()) {
            EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
            EXPECT_EQ(record.message.find("not built yet"), std::string::npos) << record.message;
        }
        ASSERT_EQ(first.encounters().size(), 1u);
        const RoadEncounter& met = first.encounters().front();
        EXPECT_EQ(met.kind, "healer");
        EXPECT_EQ(met.stage, 5);
        EXPECT_EQ(met.taken, "heal");
        EXPECT_GT(met.heroHp, 0);
        EXPECT_TRUE(Holds(BattleSkillManager::listOfSkillInt, kHealSkill));
        snapshot = MapManager::LoadData();
    }
    // written as the encounter closed, before the hero went through the gate it opened
    ASSERT_NE(snapshot, nullptr);
    EXPECT_GE(snapshot->SessionId, 5);
    EXPECT_TRUE(Holds(snapshot->listOfSkillInt, kHealSkill));

    tw.Restart();
    std::vector<RoadEncounter> again;
    std::vector<int> stages;
    RoadRun resumed(tw.world(), tw.host(),
                    {.area = 1,
                     .lastStage = snapshot->SessionId + 1,
                     .onStage = [&](const autoplay::RoadStage& s) { stages.push_back(s.stage); },
                     .onEncounter = [&](const RoadEncounter& e) { again.push_back(e); }});
    const RoadEnd end = resumed.Play();
    ASSERT_EQ(end, RoadEnd::LastStage) << RoadRun::EndName(end) << ": " << resumed.problem();
    EXPECT_TRUE(resumed.home().resumed);
    ASSERT_FALSE(stages.empty());
    // the run goes on past the rest room: at it with its gate open, or in the room after it
    EXPECT_GE(stages.front(), snapshot->SessionId);
    EXPECT_LE(stages.front(), snapshot->SessionId + 1);
    EXPECT_TRUE(again.empty()) << again.front().kind << " came again at stage " << again.front().stage;
    EXPECT_TRUE(Holds(BattleSkillManager::listOfSkillInt, kHealSkill));
}

}  // namespace
