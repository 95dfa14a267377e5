/*
 * Covers the packing of difficulty, floor and session into one mission number, and the text and
 * copy functions of two data objects. An id is difficulty times 100000 plus floor times 100 plus
 * session, and two different ways of getting the floor back are compared. The data objects print
 * their fields without separators and copy only from an object of their own type.
 */
#include "data/stages/MapMission.h"

#include <gtest/gtest.h>

namespace {

using DataObject::MapMission;

struct IdCase {
    const char* name;
    // For 200307 the first floor is (200307 - 100000) / 100 = 1003, because only one difficulty
    // step is taken off, while the second takes the remainder of 100000 first and gives 307 / 100
    // = 3. Division truncates towards zero, so 99950 has session -50 and floor 0.
    int missionId, session, floor, floorByMission;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

// This fixture hides the global helper of the same name, which is why the calls below start with a
// double colon.
class MapMissionHelper : public ::testing::TestWithParam<IdCase> {};

TEST_P(MapMissionHelper, TakesMissionIdsApart) {
    const auto& c = GetParam();
    EXPECT_EQ(::MapMissionHelper::ConvertMissionIdToSessionId(c.missionId), c.session);
    EXPECT_EQ(::MapMissionHelper::ConvertMissionIdToFloorId(c.missionId), c.floor);
    EXPECT_EQ(UIMissionSelector::ConvertToFloorIdByMissionId(c.missionId), c.floorByMission);
}

INSTANTIATE_TEST_SUITE_P(Ids, MapMissionHelper,
                         ::testing::ValuesIn(std::vector<IdCase>{
                             {"DifficultyOne", 100307, 7, 3, 3},
                             {"DifficultyTwoReadsAsThousands", 200307, 7, 1003, 3},
                             {"BelowTheBase", 99950, -50, 0, 999},
                             {"NegativeId", -100307, -7, -2003, -3},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIMissionSelector, MakesIdsWithDifficultyAtLeastOne) {
    EXPECT_EQ(UIMissionSelector::MakeMissionId(0, 3, 7), 100307);
    // A difficulty below 1 is raised to 1, so 0 and -4 make the same id.
    EXPECT_EQ(UIMissionSelector::MakeMissionId(-4, 3, 7), 100307);
    EXPECT_EQ(UIMissionSelector::MakeMissionId(2, 3, 7), 200307);
    EXPECT_EQ(UIMissionSelector::MakeMissionId(1, 12, 40), 101240);
    EXPECT_EQ(UIMissionSelector::MISSION_INIT_VAL, 100000);
    EXPECT_EQ(UIMissionSelector::MISSION_FLOOR_INIT_VAL, 100);
}

TEST(MapMission, NewMissionPrintsItsZeroFields) {
    const MapMission mission;
    EXPECT_EQ(mission.toString(), "00000KillEnemy_1KillEnemy_1000000") << "QuestType 0 has no name";
}

TEST(MapMission, PrintsFieldsInOrderWithEnumNames) {
    MapMission mission;
    mission.setMissionId(3012);
    mission.setMissionType(QuestType::Kill);
    mission.setReqNumber(5);
    mission.setObjective2(QuestCounterType::No_Dead);
    mission.setObjective3(QuestCounterType::None);
    mission.setBattleTimes(2);
    // The unset numbers print as 0, so a field added, dropped or moved shifts the text. None has a
    // name of its own and is not the zero value, which prints as KillEnemy_1.
    EXPECT_EQ(mission.toString(), "3012Kill050No_DeadNone000002");
}

TEST(MapMission, CopiesOnlyFromAMission) {
    MapMission source;
    source.setMissionId(4);
    source.setSuggestedLv(30);
    Guid sourceId;
    // Makes the source id differ from an empty one; otherwise the check that it is not copied
    // could not fail.
    sourceId.bytes[3] = 1;
    source.setUUID(sourceId);

    MapMission copy;
    copy.copyFrom(&source);
    EXPECT_EQ(copy.getMissionId(), 4);
    EXPECT_EQ(copy.getSuggestedLv(), 30);
    EXPECT_TRUE(copy.getUUID().IsEmpty());

    GameEnemySpot spot;
    spot.setItemId(9);
    // A source of another type and a null source both leave the target as it was, without an
    // error.
    copy.copyFrom(&spot);
    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.getMissionId(), 4);
}

TEST(GameEnemySpot, PrintsAndCopiesItsTwoFields) {
    GameEnemySpot spot;
    spot.setItemId(7);
    spot.setMaxEnemyNumber(12);
    // 7 and 12 run together as 712, so the text cannot be split back into its fields.
    EXPECT_EQ(spot.toString(), "712");

    GameEnemySpot copy;
    copy.copyFrom(&spot);
    EXPECT_EQ(copy.getMaxEnemyNumber(), 12);
    const MapMission mission;
    copy.copyFrom(&mission);
    EXPECT_EQ(copy.getItemId(), 7);
    EXPECT_EQ(GameEnemySpot{}.toString(), "00");
}

TEST(MapMissionHelperText, AsksForTheCounterText) {
    // Starts at 0 so that a callback that never ran would show in the check of the id.
    int asked = 0;
    const auto text = ::MapMissionHelper::CreateQuestCounterMission(QuestCounterType::TimeAttack_5Min, [&](int id) {
        asked = id;
        return std::string("Finish within 5 minutes");
    });
    EXPECT_EQ(asked, 300010);
    EXPECT_EQ(text, "Finish within 5 minutes");
}

}  // namespace
