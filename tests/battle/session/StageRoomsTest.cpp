/*
 * Checks how StageRooms turns an area, a stage, an intro step and the dark flag into a room path,
 * an environment path and a variant number. A table of rows feeds one parameterised test, and two
 * plain tests pin RoomVariant and FallbackRoom on their own.
 */
#include <gtest/gtest.h>

#include "battle/session/StageRooms.h"

namespace {

// prefabId counts only where setsPrefabId is true; the tutorial rows carry 0 just to fill the
// field.
struct RoomCase {
    const char* name;
    int area, stage, introStep;
    bool dark;
    const char* room;
    const char* environment;
    bool setsPrefabId;
    int prefabId;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

// In the fight rows the room number ends in the variant: area 3 at stage 2 has variant 6, so the
// path ends in 90306 and prefabId is 6.
const RoomCase kRoomCases[] = {
    {"FightArea3Stage2", 3, 2, 0, false, "Maps/800003/90306", "Maps/800003/Env_Day", true, 6},
    {"FightArea3Stage2Dark", 3, 2, 0, true, "Maps/800003/90306", "Maps/800003/Dark/Dark_Env_Day", true, 6},
    {"DawnStage11", 2, 11, 0, false, "Maps/800002/90217", "Maps/800002/Env_Dawn", true, 17},
    {"NightStage21Dark", 4, 21, 3, true, "Maps/800004/90426", "Maps/800004/Dark/Dark_Env_Night", true, 26},
    {"DayAgainStage31", 1, 31, 0, false, "Maps/800001/90126", "Maps/800001/Env_Day", true, 26},
    {"Stage41UsesVariantOne", 5, 41, 0, false, "Maps/800005/90501", "Maps/800005/Env_Dawn", true, 1},
    {"Stage59NightVariantOne", 5, 59, 0, false, "Maps/800005/90501", "Maps/800005/Env_Night", true, 1},
    {"Stage61FallsBack", 5, 61, 0, false, "", "", true, 1},
    {"BossStage10", 3, 10, 0, false, "Maps/800003/90300", "", true, 0},
    {"BossStage60", 3, 60, 0, true, "Maps/800003/90300", "", true, 0},
    {"BossStage70FallsBack", 3, 70, 0, false, "", "", true, 0},
    {"TutorialStepMinus11", 1, -11, -11, false, "Maps/800001/TUT1", "Maps/800001/TUT_Env_Day", false, 0},
    {"TutorialStepMinus10BeatsBoss", 1, -10, -10, false, "Maps/800001/TUT2", "Maps/800001/TUT_Env_Day", false, 0},
    {"TutorialStepMinus1", 1, -1, -1, false, "Maps/800001/TUT6", "Maps/800001/TUT_Env_Day", false, 0},
    {"TenDuringIntroIsAFightRoom", 1, 10, -2, false, "Maps/800001/90112", "Maps/800001/Env_Day", true, 12},
};

class StageRoomsChoose : public testing::TestWithParam<RoomCase> {};

TEST_P(StageRoomsChoose, PicksRoomEnvironmentAndVariant) {
    const RoomCase& c = GetParam();
    StageRoomChoice choice = StageRooms::Choose(c.area, c.stage, c.introStep, c.dark);
    EXPECT_EQ(choice.room, c.room);
    EXPECT_EQ(choice.environment, c.environment);
    EXPECT_EQ(choice.setsPrefabId, c.setsPrefabId);
    if (c.setsPrefabId) { EXPECT_EQ(choice.prefabId, c.prefabId); }
}

// The row's name becomes the end of the test's name, so it must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Table, StageRoomsChoose, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Stage 40 still has a variant of its own, 26; 41 and the negative -3 both come back as 1 instead
// of failing.
TEST(StageRooms, VariantTableEndsAndOutOfRange) {
    EXPECT_EQ(StageRooms::RoomVariant(1), 1);
    EXPECT_EQ(StageRooms::RoomVariant(2), 6);
    EXPECT_EQ(StageRooms::RoomVariant(17), 1);
    EXPECT_EQ(StageRooms::RoomVariant(26), 2);
    EXPECT_EQ(StageRooms::RoomVariant(40), 26);
    EXPECT_EQ(StageRooms::RoomVariant(41), 1);
    EXPECT_EQ(StageRooms::RoomVariant(-3), 1);
}

// Only the folder follows the area: 12 gives 800012 while the room stays 90100.
TEST(StageRooms, FallbackRoomIsTheSameNumberInEveryArea) {
    EXPECT_EQ(StageRooms::FallbackRoom(1), "Maps/800001/90100");
    EXPECT_EQ(StageRooms::FallbackRoom(12), "Maps/800012/90100");
}
