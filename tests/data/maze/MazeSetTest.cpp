/*
 * Checks the maze set on its way from text to play. The map rules turn a floor's map text into
 * cells, neighbours and door codes. The JSON functions write a whole set as text and read it back,
 * refusing damaged input with the place of the fault. StaticMazeData::Init then loads the stored
 * entry, or installs the shipped set when the entry is absent, unreadable or lacks a first floor.
 * The tests that use the store or the log create a ProfileWorld first.
 */
#include "data/maze/MazeSet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/maze/MazeMapRules.h"
#include "data/maze/MazeSetJson.h"
#include "data/maze/StaticMazeData.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Every cell ends with a comma and every row with a line break, so splitting leaves an empty part
// at each end that must not count as a cell.
const std::string kThreeByTwo = "5,0,7,\n3,3,0,\n";

// The map text of three columns and two rows: six cells in reading order, the trailing empty row
// and the part after each last comma skipped.
TEST(MazeMapRules, TheThreeByTwoMapReadsAsSixCells) {
    EXPECT_EQ(MazeMapRules::RowWidth(kThreeByTwo), 3);
    EXPECT_EQ(MazeMapRules::GetAllNumWithMapString(kThreeByTwo), (std::vector<int>{5, 0, 7, 3, 3, 0}));
    // Writing the cells back must give the very same text, trailing comma and line break included.
    EXPECT_EQ(MazeMapRules::CellsToMapText({5, 0, 7, 3, 3, 0}, 3), kThreeByTwo);
}

// The ids in the cells play no part: cell 1 is empty and is still the right neighbour of cell 0.
// Row ends matter, as index 3 has no left neighbour although index 2 exists, and 2 has none on the
// right. Down from 5 would be 8, past the last cell. An index of -1 and directions that name no
// side give -1 too.
TEST(MazeMapRules, NeighboursFollowThePositionsOnly) {
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(kThreeByTwo);
    struct Case {
        int index;
        DirectionType dir;
        int neighbour;
    };
    const Case cases[] = {
        {3, DirectionType::Up, 0},     {3, DirectionType::Left, -1}, {2, DirectionType::Right, -1},
        {5, DirectionType::Down, -1},  {0, DirectionType::Down, 3},  {0, DirectionType::Right, 1},
        {1, DirectionType::Left, 0},   {4, DirectionType::Right, 5}, {1, DirectionType::Up, -1},
        {-1, DirectionType::Down, -1}, {0, DirectionType::Must, -1}, {0, DirectionType::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << DirectionName(c.dir));
        EXPECT_EQ(MazeMapRules::FoundDirIndex(c.index, c.dir, cells, 3), c.neighbour);
    }
    // no width: no neighbour, rather than a division by zero
    EXPECT_EQ(MazeMapRules::FoundDirIndex(1, DirectionType::Left, cells, 0), -1);
}

// The first digit of a code is the number of doors and the second tells the arrangements apart, so
// left and right together give 26. The exception is a room without doors, which shares 41 with the
// room open on all four sides.
TEST(MazeMapRules, TheSixteenDoorCombinationsHaveTheirCodes) {
    using D = MazeDoorType;
    const D o = D::None, x = D::NoLock;
    struct Case {
        D up, down, left, right;
        int code;
    };
    const Case cases[] = {
        {x, o, o, o, 11}, {o, o, o, x, 12}, {o, x, o, o, 13}, {o, o, x, o, 14}, {x, o, o, x, 21}, {o, x, o, x, 22},
        {o, x, x, o, 23}, {x, o, x, o, 24}, {x, x, o, o, 25}, {o, o, x, x, 26}, {x, x, o, x, 31}, {o, x, x, x, 32},
        {x, x, x, o, 33}, {x, o, x, x, 34}, {x, x, x, x, 41}, {o, o, o, o, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MazeMapRules::ReturnIDByDoor(c.up, c.down, c.left, c.right), c.code);
    }
    // a locked side is a side like any other
    EXPECT_EQ(MazeMapRules::ReturnIDByDoor(D::BossDoorLocked, o, D::NormalDoorLocked, o), 24);
}

TEST(MazeMapRules, ACellThatIsNoNumberReadsAsEmptyAndIsLogged) {
    ProfileWorld world;
    // The unreadable cell becomes 0 instead of being dropped. Dropping it would shift each later
    // cell by one place and break the positions that the neighbours are worked out from.
    EXPECT_EQ(MazeMapRules::GetAllNumWithMapString("1,x,2,\n"), (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(world.tw.log().Contains("is no template id", eng::LogLevel::Error));
}

// Two rooms side by side, joined by a boss lock entered on both sides. The set has floor 3 and no
// floor 1, which a later test relies on to have it replaced.
AllMazeData SmallSet() {
    AllMazeData set;
    set.AllSingleMazeData[0] = SingleMazeData{};
    set.AllSingleMazeData[12] = SingleMazeData{12, 0, {60001, 60002}};
    MazeFloorData floor;
    floor.floor = 3;
    floor.treasureBox = {{4, 1}};
    floor.bossId = {{1, 60001}};
    floor.StartIndex = 0;
    floor.ExitIndex = 1;
    floor.MapWithString = "12,12,\n";
    FloorSingleMazeData room;
    room.MazeId = 12;
    room.mapPrefabId = 2;
    room.RightDoor = MazeDoorType::BossDoorLocked;
    room.DifficultScaler = 1.5f;
    floor.singleMazeData[0] = room;
    // The same room object is stored twice by value, so its right door has to be cleared before
    // the second use, or room 1 would keep a door leading out of the grid. Id, prefab and scaler
    // carry over unchanged.
    room.RightDoor = MazeDoorType::None;
    room.LeftDoor = MazeDoorType::BossDoorLocked;
    floor.singleMazeData[1] = room;
    set.AllMazeFloorData[3] = floor;
    return set;
}

// Floats go out as their decimal text and int keys as member names; everything reads back.
TEST(MazeSetJson, ASetMakesTheRoundTripWithFloatsAsText) {
    const AllMazeData set = SmallSet();
    const eng::Json json = MazeSetToJson(set);
    // Refers into json, which has to stay alive and unchanged while the members below are read.
    const eng::Json& floor = json["AllMazeFloorData"]["3"];
    ASSERT_TRUE(floor.IsObject());
    // The index is spelled as std::size_t because a plain 0 can also be taken for a null pointer,
    // which would leave the choice between index and name unclear.
    EXPECT_EQ(floor["treasureBox"][std::size_t{0}]["x"], eng::Json("4"));
    EXPECT_EQ(floor["treasureBox"][std::size_t{0}]["y"], eng::Json("1"));
    EXPECT_EQ(floor["singleMazeData"]["0"]["DifficultScaler"], eng::Json("1.5"));
    // Door states go out as plain numbers, unlike floats, so renumbering MazeDoorType would change
    // the meaning of sets already stored.
    EXPECT_EQ(floor["singleMazeData"]["0"]["RightDoor"], eng::Json(3));
    EXPECT_TRUE(json["AllSingleMazeData"]["12"]["EnemyId"].IsArray());

    const MazeSetReadResult read = MazeSetFromText(json.Print());
    ASSERT_TRUE(read.set) << read.error;
    const MazeFloorData& back = read.set->AllMazeFloorData.at(3);
    ASSERT_EQ(back.treasureBox.size(), 1u);
    EXPECT_EQ(back.treasureBox[0].x, 4.0f);
    // Converting to int cuts off the fraction, so a value read back as 3.9999 would become 3 and
    // point at another room.
    EXPECT_EQ(static_cast<int>(back.treasureBox[0].x), 4);
    EXPECT_EQ(back.treasureBox[0].y, 1.0f);
    // Enemy ids travel as floats here. 60001 comes through exactly, as a float holds whole numbers
    // up to 16777216 without loss.
    EXPECT_EQ(back.bossId[0].y, 60001.0f);
    EXPECT_EQ(back.MapWithString, "12,12,\n");
    EXPECT_EQ(back.singleMazeData.at(0).DifficultScaler, 1.5f);
    EXPECT_EQ(back.singleMazeData.at(0).RightDoor, MazeDoorType::BossDoorLocked);
    EXPECT_EQ(back.singleMazeData.at(1).LeftDoor, MazeDoorType::BossDoorLocked);
    EXPECT_EQ(back.singleMazeData.at(0).mapPrefabId, 2);
    EXPECT_EQ(read.set->AllSingleMazeData.at(12).EnemyId, (std::vector<int>{60001, 60002}));
    // Writing the set that was read must give the first text again, which covers the members not
    // compared one by one above.
    EXPECT_EQ(MazeSetToText(*read.set), json.Print());
}

// Members are found by name in any order; absent ones keep their constructed values.
TEST(MazeSetJson, MembersAreFoundByNameAndAbsentOnesKeepTheirValues) {
    // UpDoor stands before MazeId and the whole AllSingleMazeData member is absent, so a reader
    // that relied on position or demanded every member would fail.
    const MazeSetReadResult read = MazeSetFromText(
        R"({"AllMazeFloorData":{"1":{"singleMazeData":{"2":{"UpDoor":1,"MazeId":4}},"ExitIndex":2}}})");
    ASSERT_TRUE(read.set) << read.error;
    EXPECT_TRUE(read.set->AllSingleMazeData.empty());
    const MazeFloorData& floor = read.set->AllMazeFloorData.at(1);
    EXPECT_EQ(floor.ExitIndex, 2);
    EXPECT_EQ(floor.StartIndex, 0);
    EXPECT_TRUE(floor.treasureBox.empty());
    EXPECT_EQ(floor.singleMazeData.at(2).MazeId, 4);
    EXPECT_EQ(floor.singleMazeData.at(2).UpDoor, MazeDoorType::NoLock);
    EXPECT_EQ(floor.singleMazeData.at(2).DifficultScaler, 0.0f);
}

// A refused text gives no set at all, never a half-filled one, and the error carries the path to
// the bad member so that it can be found in a large file. The cases cover a wrong top level, a key
// that is no number, wrong value types, a door state outside the enum, "nan" as a scaler, nesting
// that goes too deep and a text that breaks off.
TEST(MazeSetJson, DamagedTextsAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"([1,2])", "not an object"},
        {R"({"AllSingleMazeData":{"one":{}}})", "AllSingleMazeData.one"},
        {R"({"AllMazeFloorData":{"1":{"StartIndex":"x"}}})", "AllMazeFloorData.1.StartIndex"},
        {R"({"AllMazeFloorData":{"1":{"doorKey":[{"x":"four","y":"1"}]}}})", "doorKey.0.x"},
        {R"({"AllMazeFloorData":{"1":{"singleMazeData":{"0":{"UpDoor":9}}}}})", "no door state"},
        {R"({"AllMazeFloorData":{"1":{"singleMazeData":{"0":{"DifficultScaler":"nan"}}}}})", "DifficultScaler"},
        {R"({"AllMazeFloorData":{"1":{"MapWithString":7}}})", "MapWithString"},
        {R"({"a":[[[[[[[[[[1]]]]]]]]]]})", "nesting deeper"},
        {R"({"AllMazeFloorData":{"1":{)", "parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MazeSetReadResult read = MazeSetFromText(c.text);
        EXPECT_FALSE(read.set);
        // Only a part of the message is looked for, so the wording around the place can change
        // freely.
        EXPECT_NE(read.error.find(c.where), std::string::npos) << read.error;
    }
}

// No entry yet: the shipped set is installed as the entry and played.
TEST(StaticMazeData, AMissingEntryInstallsTheShippedSet) {
    ProfileWorld world;
    // Makes sure the store starts without the entry; otherwise Init would load that one and the
    // install path would go untested.
    ASSERT_FALSE(SaveDataManager::Store().Exists(SaveDataManager::storeSettings().maze.name));
    StaticMazeData::Init();
    ASSERT_NE(StaticMazeData::Floor(1), nullptr);
    EXPECT_EQ(StaticMazeData::AllSingleMazeData.AllSingleMazeData.count(0), 1u);
    EXPECT_TRUE(SaveDataManager::Store().Exists(SaveDataManager::storeSettings().maze.name));
    const AllMazeData stored = StaticMazeData::GetAllMazeData();
    // Both sets are turned into text and compared as a whole, which covers every member that is
    // written out.
    EXPECT_EQ(MazeSetToText(stored), MazeSetToText(*StaticMazeData::ShippedSet()));
    EXPECT_FALSE(world.tw.log().Contains("maze", eng::LogLevel::Error));
}

bool KeptAside(const std::string& name) {
    for (const auto& file : std::filesystem::directory_iterator(SaveDataManager::Store().Folder())) {
        // find() returning 0 means the name starts with this prefix. What follows ".bad-" is left
        // open.
        if (file.path().filename().string().find(name + ".bad-") == 0) return true;
    }
    return false;
}

// An entry that cannot be read is kept aside, logged, and the shipped set takes its place; the
// password is never logged.
TEST(StaticMazeData, ADamagedEntryIsKeptAsideAndReplaced) {
    ProfileWorld world;
    const eng::StoreEntrySetting& entry = SaveDataManager::storeSettings().maze;
    // The text breaks off inside a string, but it is saved with the entry's own password. Loading
    // the entry therefore works and the failure comes from reading the set.
    ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, R"({"AllMazeFloorData":{"1":{"floor":"x")", entry.password),
              eng::StoreStatus::Ok);
    StaticMazeData::Init();
    ASSERT_NE(StaticMazeData::Floor(1), nullptr);
    EXPECT_TRUE(world.tw.log().Contains("the maze set could not be read", eng::LogLevel::Error));
    EXPECT_TRUE(world.tw.log().Contains("kept aside", eng::LogLevel::Error));
    EXPECT_FALSE(world.tw.log().Contains(entry.password));
    EXPECT_TRUE(KeptAside(entry.name));
    // Clears the errors expected above, so that the last check sees only what the second read
    // logs. That read must find the replacement stored, not just held in memory.
    world.tw.log().Clear();
    EXPECT_EQ(StaticMazeData::GetAllMazeData().AllMazeFloorData.count(1), 1u);
    EXPECT_FALSE(world.tw.log().Contains("maze", eng::LogLevel::Error));
}

// A stored set without a first floor (as an empty one stored by an older build) is replaced by
// the shipped set; a stored set with one is played as it is.
TEST(StaticMazeData, ASetWithoutTheFirstFloorIsReplaced) {
    for (bool withFirstFloor : {false, true}) {
        SCOPED_TRACE(withFirstFloor);
        // Built anew in each pass, so the set stored in the first pass cannot be found by the
        // second.
        ProfileWorld world;
        AllMazeData mine = SmallSet();
        // The copy still says floor 3 inside, so it is the key 1 in the map that makes the set
        // acceptable.
        if (withFirstFloor) mine.AllMazeFloorData[1] = mine.AllMazeFloorData[3];
        ASSERT_TRUE(StaticMazeData::WriteAllMazeData(mine));
        StaticMazeData::Init();
        ASSERT_NE(StaticMazeData::Floor(1), nullptr);
        // Floor 3 tells the two sets apart: it is there when the stored set is played and gone
        // when the shipped one has replaced it.
        EXPECT_EQ(StaticMazeData::AllSingleMazeData.AllMazeFloorData.count(3), withFirstFloor ? 1u : 0u);
        EXPECT_EQ(world.tw.log().Contains("holds no floor 1", eng::LogLevel::Warning), !withFirstFloor);
    }
}

// A door leading outside the grid is shut when the set is read, and logged.
TEST(StaticMazeData, DoorsLeadingOutsideTheGridAreShut) {
    ProfileWorld world;
    MazeFloorData floor = SmallSet().AllMazeFloorData.at(3);
    floor.singleMazeData[0].UpDoor = MazeDoorType::NoLock;
    floor.singleMazeData[1].RightDoor = MazeDoorType::NormalDoorLocked;
    floor.singleMazeData[1].DownDoor = MazeDoorType::NoLock;
    // The map is one row of two cells, so up from 0, and right and down from 1, have no cell
    // behind them. The function changes the floor in place and returns how many doors it shut.
    EXPECT_EQ(ShutDoorsLeadingOutside(floor), 3);
    EXPECT_EQ(floor.singleMazeData[0].UpDoor, MazeDoorType::None);
    EXPECT_EQ(floor.singleMazeData[1].RightDoor, MazeDoorType::None);
    EXPECT_EQ(floor.singleMazeData[1].DownDoor, MazeDoorType::None);
    // the passage between the two rooms stays
    EXPECT_EQ(floor.singleMazeData[0].RightDoor, MazeDoorType::BossDoorLocked);
    EXPECT_EQ(floor.singleMazeData[1].LeftDoor, MazeDoorType::BossDoorLocked);
    EXPECT_TRUE(world.tw.log().Contains("the up door of room 0 leads outside the grid", eng::LogLevel::Warning));
}

}  // namespace
