// The enemies the stage tables name, and the statistics every spawned stage needs.
#include "data/stages/StageEnemyIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/enemies/StaticEnemyData.h"
#include "data/stages/StaticWaveData.h"
#include "support/TestWorld.h"

namespace {

// Each test gets a new TestWorld, whose log the last test reads.
class StageEnemyIds : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
};

// Collects the ids from wave rows, boss lists and time attack sessions, then compares them with
// the constant list both ways: an unlisted id and a listed but unused one both fail. An enemy
// added to a table must therefore be added to the list too.
TEST_F(StageEnemyIds, ListHoldsExactlyTheIdsTheTablesHandOut) {
    std::set<int> used;
    for (int area = 1; area <= 14; ++area) {
        // Normal maps are 800000 + area and dark maps 800100 + area, so area 3 gives 800003 and
        // 800103.
        for (int mapId : {800000 + area, 800100 + area}) {
            // Dark maps end at area 10. Without this skip the loop would ask for 800111, get a
            // null pointer and dereference it.
            if (area > 10 && mapId > 800100) continue;
            for (const auto& [weather, rooms] : *StaticWaveData::GetWaveData(mapId)) {
                for (const auto& [room, ids] : rooms) used.insert(ids.begin(), ids.end());
            }
            for (int id : StaticWaveData::GetBossData(mapId)->randBoss) {
                // A 0 in a boss list is a place without an id, so it must not enter the set.
                if (id != 0) used.insert(id);
            }
        }
    }
    for (const auto& [area, sessions] : StaticWaveData::GetTimeAttackWave()) {
        for (const auto& [session, ids] : sessions) used.insert(ids.begin(), ids.end());
    }
    const std::set<int> listed(kEnemyIdsUsedByStages.begin(), kEnemyIdsUsedByStages.end());
    EXPECT_EQ(listed, used);
    EXPECT_TRUE(std::is_sorted(kEnemyIdsUsedByStages.begin(), kEnemyIdsUsedByStages.end()));
    // The set drops duplicates, so equal sizes prove that the constant list names no id twice; the
    // sort check alone would let neighbours repeat.
    EXPECT_EQ(listed.size(), kEnemyIdsUsedByStages.size());
    EXPECT_TRUE(listed.contains(60001)) << "the spawner's fallback template";
}

TEST_F(StageEnemyIds, BossCandidatesLieInTheBossRanges) {
    for (int mapId : {800001, 800002, 800003, 800004, 800005, 800006, 800007, 800008, 800009, 800010, 800011,
                      800012, 800013, 800014, 800101, 800102, 800103, 800104, 800105, 800106, 800107, 800108,
                      800109, 800110}) {
        SCOPED_TRACE(mapId);
        const auto& bosses = StaticWaveData::GetBossData(mapId)->randBoss;
        for (int id : bosses) {
            EXPECT_TRUE(id == 0 || (id >= 61202 && id <= 61248) || (id >= 62001 && id <= 62048) ||
                        (id >= 71202 && id <= 71242) || (id >= 72001 && id <= 72038))
                << id;
        }
        // every boss stage without a fixed boss takes one of its own from the pool
        const auto drawn = std::count(bosses.begin(), bosses.begin() + 4, 0);
        // The first four places hold fixed bosses or 0 for a draw, and the last four hold the
        // pool. Map 800101 has {0, 0, 72001, 72020, 72003, 72002, 0, 0}: two draws and two pool
        // bosses, just enough.
        const auto pool = std::count_if(bosses.begin() + 4, bosses.end(), [](int id) { return id > 0; });
        EXPECT_GE(pool, drawn);
    }
}

// Every enemy the spawner makes takes the statistics of its stage's mission id, whatever its
// template: each stage that spawns from a wave row or a boss list needs that row.
TEST_F(StageEnemyIds, EveryStageThatSpawnsHasItsStatistics) {
    // The statistics key is area * 1000 + stage, with 100000 more for dark areas: area 3 stage 12
    // is 3012, or 103012 when dark.
    for (int area = 1; area <= 14; ++area) {
        for (int stage = 1; stage <= 40; ++stage) {
            EXPECT_NE(StaticEnemyData::GetEnemyByMissionId(area * 1000 + stage), nullptr) << area << " " << stage;
            if (area <= 10) {
                EXPECT_NE(StaticEnemyData::GetEnemyByMissionId(100000 + area * 1000 + stage), nullptr)
                    << "dark " << area << " " << stage;
            }
        }
    }
    for (const auto& [area, sessions] : StaticWaveData::GetTimeAttackWave()) {
        for (const auto& [session, ids] : sessions) {
            // Time attack keys start at 2000000, so area 2 session 5 looks up 2002005.
            EXPECT_NE(StaticEnemyData::GetEnemyByMissionId(2000000 + area * 1000 + session), nullptr)
                << "time attack " << area << " " << session;
        }
    }
    EXPECT_NE(StaticEnemyData::GetEnemyByMissionId(1001), nullptr) << "every floor of the tower";
    // Has to follow all the lookups above, since it checks the log they leave behind.
    EXPECT_FALSE(tw.log().Contains("no enemy statistics", eng::LogLevel::Error));
}

}  // namespace
