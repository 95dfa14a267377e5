/*
 * Checks the lookup tables behind StaticWaveData: wave rows by map, weather and room, boss lists
 * by map, and time-attack lists by area and session. The getters fill their table on request, so
 * the tests ask twice and compare addresses and sizes to see that a second request builds nothing.
 * The Add calls write into the same static tables, before or after that fill, and differ in how
 * they treat zeros and existing entries. Several tests compare the size of a whole table, so they
 * need tables that are empty when the test starts.
 */
#include "data/stages/StaticWaveData.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using Ids = std::vector<int>;

class StaticWaveDataTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // Adds up the rooms of the weathers, because size() on the table itself gives just the number
    // of weathers. Map 800001 has 51 rooms in weather 0 and 41 in each of 1 to 3: 51 + 3 * 41 =
    // 174.
    static std::size_t RowCount(const WaveWeatherTable& map) {
        std::size_t n = 0;
        for (const auto& [weather, rooms] : map) n += rooms.size();
        return n;
    }
};

TEST_F(StaticWaveDataTest, FirstRequestBuildsTheMapOnce) {
    const auto* map = StaticWaveData::GetWaveData(800001);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(RowCount(*map), 174u);
    ASSERT_EQ(map->size(), 4u);
    EXPECT_EQ(map->at(0).size(), 51u);
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(map->at(w).size(), 41u) << w;

    // The same address and an unchanged row count together show that the second request neither
    // rebuilt the map nor added rows to it.
    EXPECT_EQ(StaticWaveData::GetWaveData(800001), map);
    EXPECT_EQ(RowCount(*map), 174u);
    EXPECT_EQ(StaticWaveData::waveData().size(), 1u);
}

TEST_F(StaticWaveDataTest, RowStoredBeforeTheFirstRequestDoesNotKeepTheMapEmpty) {
    const int ids[] = {61164};
    StaticWaveData::AddData(800003, 2, 90399, ids);
    const auto* map = StaticWaveData::GetWaveData(800003);
    ASSERT_NE(map, nullptr);
    // The count takes in the row stored by hand. A fill that ran only when the map had no entry
    // yet would leave a single row here.
    EXPECT_EQ(RowCount(*map), 165u);
    EXPECT_EQ(map->at(2).at(90399), (Ids{61164}));
}

TEST_F(StaticWaveDataTest, MapWithoutRowsGivesNoneAndLeavesTheTableAlone) {
    for (int id : {800100, 800111, 800015, 800000, 0}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(StaticWaveData::GetWaveData(id), nullptr);
        EXPECT_TRUE(tw.log().Contains(eng::Format("map {0} has no wave rows", id), eng::LogLevel::Error));
        EXPECT_EQ(StaticWaveData::FindWaveRow(id, 0, 90101), nullptr);
    }
    // The failed requests must not leave empty entries behind, as a lookup with operator[] would.
    EXPECT_TRUE(StaticWaveData::waveData().empty());
    EXPECT_NE(StaticWaveData::GetWaveData(800002), nullptr);
}

TEST_F(StaticWaveDataTest, RoomsAndVariantsOutsideTheFrameHaveNoRow) {
    // Rooms 90321 to 90325 are a gap inside the map's range, while 90346 lies just past its last
    // room, 90345. Weather 4 is one past the highest weather, 3.
    for (int n = 21; n <= 25; ++n) EXPECT_EQ(StaticWaveData::FindWaveRow(800003, 1, 90300 + n), nullptr) << n;
    EXPECT_EQ(StaticWaveData::FindWaveRow(800003, 1, 90346), nullptr);
    EXPECT_EQ(StaticWaveData::FindWaveRow(800003, 4, 90301), nullptr);
    EXPECT_EQ(StaticWaveData::FindWaveRow(800001, 0, -11), nullptr) << "the intro's first room has no enemies";
    EXPECT_NE(StaticWaveData::FindWaveRow(800003, 3, 90345), nullptr);
    EXPECT_FALSE(tw.log().Contains("StaticWaveData", eng::LogLevel::Warning)) << "the tower tests rooms quietly";
}

TEST_F(StaticWaveDataTest, AddDataKeepsTheLeadingPartAsLongAsTheCountOfIds) {
    // The places not written out are zero, so this is two ids and eight zeros, and the next array
    // is ten zeros.
    const int trailing[10] = {60016, 60016};
    const int none[10] = {};
    const int inner[10] = {61189, 0, 61108, 0, 0, 61104};
    const int shortRow[] = {61189, 61108};
    StaticWaveData::AddData(1, 0, 5, trailing);
    StaticWaveData::AddData(1, 0, 6, none);
    StaticWaveData::AddData(1, 2, 7, inner);
    StaticWaveData::AddData(1, 3, 8, shortRow);
    const auto& map = StaticWaveData::waveData().at(1);
    EXPECT_EQ(map.at(0).at(5), (Ids{60016, 60016}));
    // A row without ids is still stored, as an empty list; at(6) would throw if it had been left
    // out.
    EXPECT_TRUE(map.at(0).at(6).empty());
    // three ids: the first three places, the zero among them included and the last id left out
    EXPECT_EQ(map.at(2).at(7), (Ids{61189, 0, 61108}));
    EXPECT_EQ(map.at(3).at(8), (Ids{61189, 61108})) << "a row without trailing zeros is kept whole";
}

TEST_F(StaticWaveDataTest, AddDataReplacesARowOfTheSameKeys) {
    const int first[] = {61189, 61108, 0};
    const int second[] = {60001};
    StaticWaveData::AddData(2, 1, 90716, first);
    // Map, weather and room together are the key. The second row takes the place of the first
    // instead of being appended to it.
    StaticWaveData::AddData(2, 1, 90716, second);
    EXPECT_EQ(StaticWaveData::waveData().at(2).at(1).at(90716), (Ids{60001}));
    EXPECT_EQ(StaticWaveData::waveData().at(2).at(1).size(), 1u);
}

TEST_F(StaticWaveDataTest, BossListIsFilledOnFirstRequest) {
    const auto* bosses = StaticWaveData::GetBossData(800109);
    ASSERT_NE(bosses, nullptr);
    // Zeros keep their places in a boss list; they are not cut off or closed up as in the other
    // tables.
    EXPECT_EQ(bosses->randBoss, (std::array<int, 8>{0, 0, 0, 0, 71233, 71235, 71242, 71241}));
    EXPECT_EQ(StaticWaveData::GetBossData(800109), bosses);
    EXPECT_EQ(StaticWaveData::bossData().size(), 1u);
    EXPECT_EQ(StaticWaveData::GetBossData(800001)->randBoss,
              (std::array<int, 8>{62003, 62002, 62001, 62020, 0, 0, 0, 0}));
    EXPECT_EQ(StaticWaveData::GetBossData(800101)->randBoss,
              (std::array<int, 8>{0, 0, 72001, 72020, 72003, 72002, 0, 0}));
}

TEST_F(StaticWaveDataTest, BossListOfAMapWithoutOneIsNone) {
    for (int id : {800100, 800015, 800111, 0}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(StaticWaveData::GetBossData(id), nullptr);
        EXPECT_TRUE(tw.log().Contains(eng::Format("map {0} has no boss list", id), eng::LogLevel::Error));
    }
    EXPECT_TRUE(StaticWaveData::bossData().empty());
}

TEST_F(StaticWaveDataTest, AddBossDataReplacesTheList) {
    StaticWaveData::AddBossData(800002, {1, 2, 3, 4, 5, 6, 7, 8});
    // The list was stored before the first request, and the request returns it as it is, so the
    // fill does not write over it.
    EXPECT_EQ(StaticWaveData::GetBossData(800002)->randBoss, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(StaticWaveDataTest, TimeAttackTableFillsOnceWithFortyLists) {
    const auto& table = StaticWaveData::GetTimeAttackWave();
    ASSERT_EQ(table.size(), 4u);
    for (const auto& [area, sessions] : table) {
        ASSERT_EQ(sessions.size(), 10u) << area;
        for (const auto& [session, ids] : sessions) {
            // Sessions 5 and 10 hold one id and the other eight hold six. Four areas of ten
            // sessions make the forty lists.
            EXPECT_EQ(ids.size(), session % 5 == 0 ? 1u : 6u) << area << " session " << session;
        }
    }
    EXPECT_EQ(table.at(1).at(5), (Ids{62020}));
    EXPECT_EQ(table.at(4).at(9), (Ids{61166, 61131, 61131, 61131, 61131, 61131}));
    EXPECT_EQ(table.at(1).at(8), (Ids{60001, 60011, 60012, 60012, 60019, 60019}));
    EXPECT_EQ(table.at(3).at(10), (Ids{62010}));

    EXPECT_EQ(&StaticWaveData::GetTimeAttackWave(), &table);
    EXPECT_EQ(table.at(1).at(5), (Ids{62020})) << "a second request appends nothing";
}

TEST_F(StaticWaveDataTest, AddTimeAttackDataAppends) {
    ASSERT_EQ(StaticWaveData::GetTimeAttackWave().size(), 4u);
    // The zero between the ids is skipped here. AddData, which keeps as many leading places as
    // there are ids, would store 61088 and 0 from the same array.
    const int ids[8] = {61088, 0, 61089};
    StaticWaveData::AddTimeAttackData(7, 3, ids);
    EXPECT_EQ(StaticWaveData::GetTimeAttackWave().at(7).at(3), (Ids{61088, 61089}));
    StaticWaveData::AddTimeAttackData(7, 3, ids);
    EXPECT_EQ(StaticWaveData::GetTimeAttackWave().at(7).at(3), (Ids{61088, 61089, 61088, 61089}));
}

TEST_F(StaticWaveDataTest, SessionAddedBeforeTheFirstReadDoesNotHideTheTable) {
    const int ids[8] = {60001};
    StaticWaveData::AddTimeAttackData(1, 1, ids);
    const auto& table = StaticWaveData::GetTimeAttackWave();
    EXPECT_EQ(table.size(), 4u);
    // One id stored by hand and the six of the built session: the fill appends to what it finds.
    EXPECT_EQ(table.at(1).at(1).size(), 7u);
    EXPECT_EQ(table.at(2).at(5), (Ids{62005}));
}

TEST_F(StaticWaveDataTest, InitWaveDataEmptiesOnlyTheWaveTable) {
    ASSERT_NE(StaticWaveData::GetWaveData(800004), nullptr);
    ASSERT_NE(StaticWaveData::GetBossData(800004), nullptr);
    StaticWaveData::Init();
    // Init leaves the rows built so far in place; it takes InitWaveData to drop them.
    EXPECT_EQ(StaticWaveData::waveData().size(), 1u);
    StaticWaveData::InitWaveData();
    EXPECT_TRUE(StaticWaveData::waveData().empty());
    EXPECT_EQ(StaticWaveData::bossData().size(), 1u);
    EXPECT_NE(StaticWaveData::FindWaveRow(800004, 0, 90401), nullptr) << "the map is built again on request";
}

// Both keys follow from floor and index: floor 3, index 16 gives map 800003 and room 90316. The
// weather is part of the expectation, since MazeRoomEnemies is given only floor and index.
struct MazeCase {
    const char* name;
    int floor, index, weather, room;
};

void PrintTo(const MazeCase& c, std::ostream* os) { *os << c.name; }

class StaticWaveDataMaze : public StaticWaveDataTest, public ::testing::WithParamInterface<MazeCase> {};

TEST_P(StaticWaveDataMaze, RoomTakesItsRowByIndex) {
    const auto& c = GetParam();
    EXPECT_EQ(StaticWaveData::MazeRoomEnemies(c.floor, c.index),
              *StaticWaveData::FindWaveRow(800000 + c.floor, c.weather, c.room));
}

INSTANTIATE_TEST_SUITE_P(Rooms, StaticWaveDataMaze,
                         ::testing::ValuesIn(std::vector<MazeCase>{
                             {"Room27", 1, 27, 2, 90127},
                             {"Room5", 1, 5, 0, 90105},
                             {"Room45", 1, 45, 3, 90145},
                             {"StartRoom", 1, 0, 0, 90100},
                             {"FloorThree", 3, 16, 1, 90316},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticWaveDataTest, MazeRoomOutsideTheTableGetsNoEnemies) {
    // Unlike FindWaveRow, which returns null without a warning, this call returns an empty list
    // and logs one.
    EXPECT_TRUE(StaticWaveData::MazeRoomEnemies(1, 23).empty());
    EXPECT_TRUE(tw.log().Contains("maze floor 1 room 23 lies outside the wave table", eng::LogLevel::Warning));
    EXPECT_TRUE(StaticWaveData::MazeRoomEnemies(1, 52).empty());
    EXPECT_TRUE(StaticWaveData::MazeRoomEnemies(15, 3).empty());
    EXPECT_TRUE(StaticWaveData::MazeRoomEnemies(1, -1).empty());
}

}  // namespace
