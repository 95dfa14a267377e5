// The content of the wave table: the frame of every map, the rows that are known, how often each
// enemy stands in each weather variant, how the rooms of a block of five relate, and the dark
// maps' repetition of the normal ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/stages/StaticWaveData.h"
#include "support/TestWorld.h"

namespace {

using Ids = std::vector<int>;

// Lists the rooms that hold fights, 1 to 20 and 26 to 45, forty in all. Room 0 is left out because
// its row is empty, and 21 to 25 because the tables carry no rows for them, so asking for one
// would be reported as a failed lookup.
std::vector<int> CombatRooms() {
    std::vector<int> rooms;
    for (int n = 1; n <= 45; ++n) {
        if (n < 21 || n > 25) rooms.push_back(n);
    }
    return rooms;
}

// Both map families reduce to the same area number: 800007 and 800107 give 7. Normal maps end at
// 800014 and dark ones start at 800101, so one comparison tells them apart.
int AreaOf(int mapId) { return mapId > 800100 ? mapId - 800100 : mapId - 800000; }
// Room 17 of map 800107 becomes 90000 + 700 + 17 = 90717, which is also the id used for map
// 800007. A room id therefore never identifies a row alone; the map id has to go with it.
int RoomId(int mapId, int roomIndex) { return 90000 + AreaOf(mapId) * 100 + roomIndex; }

// number of ids by room index, the same in every weather variant; a dark map has the lengths of
// the normal map it repeats
int RowLength(int area, int n) {
    static const std::set<int> wide = {1, 2, 3, 4, 5, 9, 13, 14};
    if (n == 0) return 0;
    // Narrow maps have forty rooms of six ids, so a variant adds up to 240. Map 800006 variant 1
    // shows it in Counts(): 45 + 15 + 145 + 35.
    if (!wide.contains(area)) return 6;
    if (n == 6) return area <= 2 ? 7 : 6;
    // Only wide areas get this far. Their eight blocks of five rooms add up to 30 + 30 + 35 + 40 +
    // 30 + 30 + 40 + 45 = 280 ids, and the seventh id of room 6 makes that 281 in areas 1 and 2.
    if (n >= 11 && n <= 15) return 7;
    if ((n >= 16 && n <= 20) || (n >= 36 && n <= 40)) return 8;
    if (n >= 41) return 9;
    return 6;
}

// The expected tally of one map and weather, keyed by enemy id. The tally must add up to the
// lengths RowLength() gives for that map: 800003 variant 0 has 50 + 60 + 155 + 15 = 280. Raising
// one number therefore means lowering another.
struct VariantCounts {
    int mapId, weather;
    std::map<int, int> occurrences;
};

// Built on the first call and shared by reference after that. It holds one entry for each of the
// 56 pairs of normal map and weather, and the block totals further down depend on that number.
// Dark maps need no entries, since they are compared with the normal ones directly.
const std::vector<VariantCounts>& Counts() {
    static const std::vector<VariantCounts> counts = {
    {800001, 0, {{60001, 169}, {60006, 5}, {60008, 27}, {60009, 15}, {61078, 50}, {61086, 15}}},
    {800001, 1, {{60011, 102}, {60012, 78}, {60017, 15}, {60019, 15}, {61083, 71}}},
    {800001, 2, {{60005, 103}, {60008, 46}, {60009, 37}, {60016, 1}, {60019, 15}, {61086, 79}}},
    {800001, 3, {{60009, 12}, {60016, 49}, {60019, 69}, {61042, 101}, {61078, 15}, {61083, 35}}},
    {800002, 0, {{61086, 60}, {61088, 140}, {61089, 46}, {61093, 35}}},
    {800002, 1, {{60012, 52}, {61088, 119}, {61097, 95}, {61104, 15}}},
    {800002, 2, {{61021, 40}, {61086, 95}, {61089, 41}, {61102, 105}}},
    {800002, 3, {{60012, 40}, {61088, 99}, {61089, 10}, {61091, 42}, {61093, 85}, {61104, 5}}},
    {800003, 0, {{61040, 50}, {61044, 60}, {61164, 155}, {61166, 15}}},
    {800003, 1, {{61067, 140}, {61081, 50}, {61104, 10}, {61114, 40}, {61165, 40}}},
    {800003, 2, {{61040, 60}, {61044, 40}, {61164, 100}, {61165, 80}}},
    {800003, 3, {{61044, 10}, {61104, 5}, {61114, 40}, {61164, 90}, {61165, 45}, {61166, 90}}},
    {800004, 0, {{61022, 85}, {61055, 145}, {61073, 15}, {61143, 35}}},
    {800004, 1, {{60008, 50}, {61104, 10}, {61131, 115}, {61140, 90}, {61143, 15}}},
    {800004, 2, {{60009, 25}, {61055, 135}, {61140, 45}, {61143, 15}, {61165, 60}}},
    {800004, 3, {{61022, 10}, {61073, 45}, {61104, 5}, {61131, 80}, {61140, 20}, {61143, 75}, {61165, 45}}},
    {800005, 0, {{60004, 15}, {61065, 170}, {61120, 70}, {61181, 25}}},
    {800005, 1, {{61020, 35}, {61094, 60}, {61104, 15}, {61120, 25}, {61157, 145}}},
    {800005, 2, {{61065, 95}, {61074, 55}, {61120, 75}, {61157, 5}, {61181, 50}}},
    {800005, 3, {{60004, 20}, {61020, 40}, {61074, 55}, {61104, 5}, {61120, 45}, {61157, 115}}},
    {800006, 0, {{60009, 25}, {61174, 75}, {61175, 60}, {61177, 55}, {61197, 25}}},
    {800006, 1, {{61097, 45}, {61104, 15}, {61174, 145}, {61194, 35}}},
    {800006, 2, {{60009, 35}, {61097, 20}, {61174, 40}, {61175, 50}, {61177, 25}, {61197, 50}, {61199, 20}}},
    {800006, 3, {{61097, 37}, {61104, 5}, {61174, 100}, {61175, 20}, {61177, 20}, {61194, 40}, {61199, 18}}},
    {800007, 0, {{61022, 30}, {61108, 45}, {61187, 10}, {61189, 140}, {61191, 15}}},
    {800007, 1, {{61022, 5}, {61104, 15}, {61108, 10}, {61187, 115}, {61189, 50}, {61195, 45}}},
    {800007, 2, {{61022, 50}, {61108, 50}, {61140, 40}, {61187, 5}, {61189, 95}}},
    {800007, 3, {{61104, 5}, {61108, 15}, {61140, 60}, {61187, 100}, {61189, 40}, {61191, 20}}},
    {800008, 0, {{61198, 50}, {61201, 15}, {61205, 155}, {61206, 20}}},
    {800008, 1, {{61104, 15}, {61198, 65}, {61200, 74}, {61203, 35}, {61205, 46}, {61206, 5}}},
    {800008, 2, {{61198, 55}, {61200, 5}, {61203, 15}, {61205, 80}, {61206, 40}, {61209, 45}}},
    {800008, 3, {{61104, 5}, {61198, 20}, {61200, 80}, {61201, 35}, {61203, 10}, {61205, 35}, {61209, 55}}},
    {800009, 0, {{60017, 10}, {60019, 35}, {61231, 115}, {61234, 70}, {61243, 50}}},
    {800009, 1, {{61040, 61}, {61073, 40}, {61104, 15}, {61143, 10}, {61231, 70}, {61234, 84}}},
    {800009, 2, {{60017, 40}, {60019, 35}, {61143, 55}, {61189, 55}, {61231, 60}, {61234, 5}, {61243, 30}}},
    {800009, 3, {{61040, 20}, {61073, 10}, {61104, 5}, {61189, 65}, {61231, 25}, {61234, 85}, {61243, 70}}},
    {800010, 0, {{60016, 45}, {61042, 30}, {61055, 15}, {61065, 10}, {61067, 20}, {61081, 40}, {61083, 30}, {61094, 15}, {61097, 15}, {61102, 20}}},
    {800010, 1, {{61102, 15}, {61104, 30}, {61108, 55}, {61167, 5}, {61175, 10}, {61197, 35}, {61198, 15}, {61200, 10}, {61229, 40}, {61231, 15}, {61234, 10}}},
    {800010, 2, {{61055, 20}, {61065, 10}, {61081, 35}, {61108, 10}, {61197, 15}, {61198, 40}, {61233, 15}, {61234, 25}, {61235, 5}, {61236, 15}, {61248, 20}, {61251, 20}, {62016, 10}}},
    {800010, 3, {{60016, 20}, {61022, 15}, {61055, 10}, {61104, 10}, {61108, 15}, {61198, 40}, {61200, 5}, {61229, 40}, {61230, 15}, {61233, 20}, {61234, 30}, {61251, 10}, {62024, 10}}},
    {800011, 0, {{61020, 10}, {61021, 30}, {61094, 20}, {61191, 80}, {61207, 30}, {61234, 70}}},
    {800011, 1, {{60009, 5}, {61021, 15}, {61073, 30}, {61094, 30}, {61104, 15}, {61191, 15}, {61199, 10}, {61200, 45}, {61207, 30}, {61234, 45}}},
    {800011, 2, {{61021, 35}, {61077, 40}, {61104, 35}, {61182, 60}, {61191, 55}, {61234, 5}, {61235, 10}}},
    {800011, 3, {{61021, 75}, {61022, 10}, {61077, 90}, {61143, 10}, {61211, 55}}},
    {800012, 0, {{61020, 30}, {61021, 30}, {61022, 10}, {61077, 20}, {61078, 65}, {61140, 30}, {61181, 15}, {61243, 20}, {61244, 20}}},
    {800012, 1, {{61021, 40}, {61022, 20}, {61077, 50}, {61078, 50}, {61104, 1}, {61140, 10}, {61181, 5}, {61200, 9}, {61234, 5}, {61242, 5}, {61243, 10}, {61244, 35}}},
    {800012, 2, {{61020, 20}, {61077, 20}, {61104, 10}, {61114, 20}, {61140, 15}, {61165, 15}, {61181, 35}, {61199, 20}, {61200, 5}, {61234, 15}, {61243, 50}, {62002, 10}, {62009, 4}, {62010, 1}}},
    {800012, 3, {{61020, 30}, {61022, 10}, {61077, 35}, {61078, 25}, {61140, 15}, {61165, 45}, {61199, 5}, {61200, 20}, {61243, 10}, {62002, 15}, {62004, 5}, {62028, 10}, {62037, 15}}},
    {800013, 0, {{60019, 35}, {61074, 15}, {61094, 10}, {61108, 50}, {61120, 15}, {61166, 40}, {61181, 30}, {61187, 20}, {61231, 10}, {61243, 10}, {61249, 20}, {61250, 25}}},
    {800013, 1, {{60019, 40}, {61074, 10}, {61108, 40}, {61166, 20}, {61181, 30}, {61187, 30}, {61231, 10}, {61243, 20}, {61249, 35}, {61250, 45}}},
    {800013, 2, {{60019, 30}, {61074, 20}, {61094, 20}, {61108, 25}, {61120, 25}, {61166, 45}, {61181, 40}, {61187, 10}, {61231, 5}, {61243, 5}, {61249, 30}, {61250, 25}}},
    {800013, 3, {{60019, 30}, {61074, 20}, {61094, 15}, {61108, 35}, {61120, 20}, {61166, 40}, {61181, 25}, {61187, 20}, {61231, 5}, {61243, 15}, {61249, 25}, {61250, 30}}},
    {800014, 0, {{61252, 145}, {61255, 35}, {61256, 85}, {61257, 15}}},
    {800014, 1, {{61093, 50}, {61104, 10}, {61255, 105}, {61258, 115}}},
    {800014, 2, {{61104, 5}, {61165, 45}, {61255, 95}, {61256, 10}, {61257, 45}, {61258, 80}}},
    {800014, 3, {{61252, 145}, {61255, 35}, {61256, 85}, {61257, 15}}},
    };
    return counts;
}

// Both lookups turn an absent row into a recorded failure and an empty list. A test can thus go on
// to the remaining rooms and report every gap in one run instead of stopping at the first.
class WaveRows : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    static const Ids& Row(int mapId, int weather, int roomIndex) {
        // Static because the function returns a reference; a plain local would be gone by the time
        // the caller reads it.
        static const Ids missing;
        const auto* row = StaticWaveData::FindWaveRow(mapId, weather, RoomId(mapId, roomIndex));
        EXPECT_NE(row, nullptr) << mapId << " " << weather << " " << roomIndex;
        return row ? *row : missing;
    }
    // Takes the table key as it stands. The intro rooms need this, as their keys are negative:
    // RoomId(800001, -1) would give 90099, not -1.
    static const Ids& RowById(int mapId, int weather, int roomId) {
        static const Ids missing;
        const auto* row = StaticWaveData::FindWaveRow(mapId, weather, roomId);
        EXPECT_NE(row, nullptr) << mapId << " " << weather << " " << roomId;
        return row ? *row : missing;
    }
};

std::vector<int> AllMaps() {
    std::vector<int> maps;
    for (int a = 1; a <= 14; ++a) maps.push_back(800000 + a);
    for (int a = 1; a <= 10; ++a) maps.push_back(800100 + a);
    return maps;
}

// The row count and the single lookups together close the frame. If room 0 and the forty combat
// rooms are all found and the variant has 41 rows, no other key can be hiding in it.
TEST_F(WaveRows, EveryMapHasTheFrameOfRoomsAndLengths) {
    std::size_t normalRows = 0, darkRows = 0;
    for (int mapId : AllMaps()) {
        SCOPED_TRACE(mapId);
        const auto* map = StaticWaveData::GetWaveData(mapId);
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->size(), 4u);
        // Map 800110 repeats map 7, not map 10, so its lengths are taken from there.
        const int source = mapId == 800110 ? 7 : AreaOf(mapId);
        for (const auto& [weather, rooms] : *map) {
            // Only this variant has the ten extra rows with negative keys, -10 to -1, which lift
            // it from 41 rows to 51.
            const bool intro = mapId == 800001 && weather == 0;
            EXPECT_EQ(rooms.size(), intro ? 51u : 41u) << weather;
            EXPECT_TRUE(Row(mapId, weather, 0).empty());
            for (int n : CombatRooms()) {
                EXPECT_EQ(static_cast<int>(Row(mapId, weather, n).size()), RowLength(source, n)) << n;
            }
            for (const auto& [room, ids] : rooms) {
                // A zero would still count towards the length of its row, so the length check
                // alone would let it pass.
                EXPECT_TRUE(std::find(ids.begin(), ids.end(), 0) == ids.end());
                EXPECT_TRUE(room >= 0 || intro) << room;
            }
            (mapId > 800100 ? darkRows : normalRows) += rooms.size();
        }
    }
    // Fourteen maps of four variants with 41 rows make 2296, and the ten intro rows bring that to
    // 2306. The ten dark maps have no intro, which leaves 10 * 4 * 41 = 1640.
    EXPECT_EQ(normalRows, 2306u);
    EXPECT_EQ(darkRows, 1640u);
}

// Comparing whole tallies fails on an enemy too many as well as on one that is absent or
// miscounted. Intro rows are not counted. Ids swapped between rooms leave the tally unchanged, so
// placement is up to the tests on known rows and blocks.
TEST_F(WaveRows, EachVariantHoldsEveryEnemyAsOftenAsItShould) {
    for (const auto& v : Counts()) {
        SCOPED_TRACE(::testing::Message() << v.mapId << " variant " << v.weather);
        std::map<int, int> counted;
        for (int n : CombatRooms()) {
            for (int id : Row(v.mapId, v.weather, n)) ++counted[id];
        }
        EXPECT_EQ(counted, v.occurrences);
    }
}

TEST_F(WaveRows, IntroRoomsHoldTheirEnemiesInOrder) {
    const std::map<int, Ids> intro = {
        {-10, {60001, 60001, 60001}},
        {-9, {60001, 60001, 60001, 61086, 61086}},
        {-8, {60001, 60001, 60001, 61078, 61078, 61078}},
        {-7, {60001, 60019, 60001, 61078, 60019, 61078}},
        {-6, {60016, 60016}},
        {-5, {60016, 60016, 60001, 60001, 61078, 61078}},
        {-4, {60001, 60001, 60001, 61078, 61078, 61078}},
        {-3, {60001, 60001, 60001, 61086, 61086, 61086}},
        {-2, {60019, 60019, 61086, 61086, 61078, 61078}},
        {-1, {62040}},
    };
    for (const auto& [room, ids] : intro) EXPECT_EQ(RowById(800001, 0, room), ids) << room;
    // Asks the table directly, since null is the wanted answer here and RowById() would report it
    // as a failure. Trying -1 is enough: the frame test already rejects negative keys in the other
    // variants.
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(StaticWaveData::FindWaveRow(800001, w, -1), nullptr);
}

// The parentheses matter: Ids(n, id) is n copies of id, while braces would make a list of the two
// numbers n and id.
Ids Repeat(int id, int n) { return Ids(n, id); }
// The first list is taken by value, so appending to it never changes the caller's list.
Ids Join(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Here roomId is the full id and not an index. The same id can stand under two maps, as 90141 does
// under 800001 and 800101.
struct KnownRow {
    int mapId, weather, roomId;
    Ids ids;
};

// Rows are compared as sequences, so this pins the order of ids that the tallies cannot see. Id
// 91001 shows why the map matters: under 800010 it is six times 60016, while under 800110 it is
// the row that map 800007 has at 90701.
TEST_F(WaveRows, KnownRowsStandAsGiven) {
    std::vector<KnownRow> rows = {
        {800001, 0, 90101, Repeat(60001, 6)},
        {800001, 0, 90106, Join(Repeat(60001, 6), {60008})},
        {800001, 0, 90111, Join(Repeat(60001, 6), {61086})},
        {800001, 0, 90116, {60008, 60001, 60008, 60001, 60001, 60001, 61086, 61086}},
        {800001, 0, 90126, {60001, 60001, 60001, 61078, 60001, 61078}},
        {800001, 0, 90131, {60001, 60009, 60001, 60009, 60001, 60001}},
        {800001, 0, 90136, {60001, 60001, 60008, 60008, 61078, 60006, 61078, 61078}},
        {800001, 0, 90141, {60001, 61078, 60009, 61078, 60008, 60001, 61078, 61078, 61078}},
        {800002, 0, 90201, Repeat(61088, 6)},
        {800002, 0, 90241, {61088, 61086, 61088, 61093, 61086, 61093, 61086, 61086, 61086}},
        {800003, 0, 90301, Repeat(61164, 6)},
        {800003, 0, 90341, {61164, 61044, 61164, 61044, 61164, 61040, 61040, 61040, 61040}},
        {800004, 0, 90401, Repeat(61055, 6)},
        {800004, 0, 90441, {61055, 61022, 61143, 61022, 61143, 61143, 61022, 61022, 61022}},
        {800005, 0, 90501, Repeat(61065, 6)},
        {800005, 0, 90541, {61065, 61065, 61120, 61120, 61065, 61181, 61120, 61120, 61120}},
        {800006, 0, 90601, Join(Repeat(61174, 5), {60009})},
        {800006, 0, 90641, {61175, 61175, 61177, 61177, 61175, 61197}},
        {800007, 0, 90701, {61189, 61189, 61187, 61189, 61189, 61189}},
        {800007, 0, 90741, {61189, 61189, 61108, 61108, 61189, 61022}},
        {800008, 0, 90801, Repeat(61205, 6)},
        {800008, 0, 90841, {61205, 61205, 61198, 61198, 61205, 61206}},
        {800009, 0, 90901, Join(Repeat(61231, 3), Repeat(61234, 3))},
        {800009, 0, 90941, {61243, 61243, 61231, 61231, 61231, 61231, 61243, 61231, 61231}},
        {800010, 0, 91001, Repeat(60016, 6)},
        {800010, 0, 91041, {61094, 61102, 61102, 61102, 61102, 61097}},
        {800011, 0, 91101, Repeat(61234, 6)},
        {800011, 0, 91141, {61020, 61020, 61094, 61094, 61094, 61094}},
        {800012, 0, 91201, Join(Repeat(61020, 4), Repeat(61021, 2))},
        {800012, 0, 91241, {61077, 61077, 61243, 61077, 61077, 61243}},
        {800013, 0, 91301, Join(Repeat(60019, 4), Repeat(61074, 2))},
        {800013, 0, 91341, {61250, 61250, 61108, 61108, 61250, 61250, 61108, 61108, 61250}},
        {800014, 0, 91401, Repeat(61252, 6)},
        {800014, 0, 91441, {61252, 61256, 61255, 61256, 61255, 61255, 61256, 61256, 61256}},
        // the dark maps
        {800101, 0, 90106, Join(Repeat(60001, 6), {60008})},
        {800101, 0, 90116, {60008, 60001, 60008, 60001, 60001, 60001, 61086, 61086}},
        {800101, 0, 90126, {60001, 60001, 60001, 61078, 60001, 61078}},
        {800101, 0, 90141, {60001, 61078, 60009, 61078, 60008, 60001, 61078, 61078, 61078}},
        {800106, 1, 90616, {61174, 61194, 61174, 61194, 61174, 61104}},
        {800107, 0, 90701, {61189, 61189, 61187, 61189, 61189, 61189}},
        {800107, 0, 90706, {61189, 61108, 61189, 61189, 61189, 61108}},
        {800107, 1, 90716, {61108, 61189, 61187, 61189, 61187, 61104}},
        {800107, 1, 90717, {61108, 61104, 61187, 61189, 61187, 61189}},
        {800108, 0, 90801, Repeat(61205, 6)},
        {800108, 2, 90841, {61200, 61198, 61206, 61209, 61205, 61206}},
        {800109, 2, 90926, {60019, 60017, 61231, 60017, 61243, 61231}},
        {800109, 0, 90941, {61243, 61243, 61231, 61231, 61231, 61231, 61243, 61231, 61231}},
        {800109, 3, 90941, {61234, 61189, 61189, 61189, 61234, 61189, 61189, 61234, 61189}},
        {800110, 0, 91001, {61189, 61189, 61187, 61189, 61189, 61189}},
    };
    // Room 6 is skipped because it ends with an extra 60008 and is listed above with all seven
    // ids.
    for (int n : {2, 3, 4, 5, 7, 8, 9, 10}) rows.push_back({800101, 0, 90100 + n, Repeat(60001, 6)});
    for (int n = 12; n <= 15; ++n) rows.push_back({800101, 0, 90100 + n, Join(Repeat(60001, 6), {61086})});
    for (int n = 1; n <= 5; ++n) rows.push_back({800106, 1, 90600 + n, Repeat(61174, 6)});
    for (int n = 41; n <= 45; ++n) rows.push_back({800106, 1, 90600 + n, {61174, 61097, 61097, 61174, 61097, 61097}});
    for (const auto& r : rows) {
        EXPECT_EQ(RowById(r.mapId, r.weather, r.roomId), r.ids) << r.mapId << " " << r.weather << " " << r.roomId;
    }
}

// What a block of five rooms is: the same row five times, the same ids in other orders, or
// rows that differ by replaced ids (or by the extra id of room 06 in maps 800001 and 800002).
enum class BlockKind { Same, Reordered, Differs };

// Totals over all the blocks looked at. The last two fields break down the Differs blocks only,
// and one block may count in both.
struct BlockStats {
    std::map<BlockKind, int> kinds;
    int differsInMapOne = 0;
    int differByTwo = 0;
};

// Each block is put in the strictest kind that fits, and the totals of the kinds are then fixed.
// Changing a single id in one room can move its block to another kind, so such an edit usually
// shows up here as well as in the tallies.
TEST_F(WaveRows, BlocksOfFiveRoomsMostlyRepeatOneRow) {
    BlockStats stats;
    for (const auto& v : Counts()) {
        const int area = AreaOf(v.mapId);
        // Areas 1 and 2 are never in this group, so it cannot clash with the extra id of room 6,
        // which keeps a block from counting as Same.
        const bool mustRepeat = area == 10 || area == 11 || area == 13 || (v.weather == 0 && area >= 3);
        // The first room of each block. The step from 16 to 26 passes over rooms 21 to 25, which
        // have no rows.
        for (int first : {1, 6, 11, 16, 26, 31, 36, 41}) {
            SCOPED_TRACE(::testing::Message() << v.mapId << " variant " << v.weather << " block " << first);
            std::vector<Ids> rows;
            // The rows are copied, so the removal and sorting below leave the shared table as it
            // was.
            for (int n = first; n < first + 5; ++n) rows.push_back(Row(v.mapId, v.weather, n));
            const bool extraId = area <= 2 && first == 6;
            // Dropping the seventh id gives the five rows equal length. In map 800001 variant 0
            // the row of six 60001 and one 60008 becomes six 60001.
            if (extraId) rows[0].pop_back();
            // The sorted copies answer whether the ids match, while the untouched rows are still
            // needed to see whether the order matches too.
            auto sorted = rows;
            for (auto& r : sorted) std::sort(r.begin(), r.end());
            BlockKind kind = BlockKind::Differs;
            // This has to be asked first, because identical rows would pass the sorted comparison
            // as well. A block with the extra id stays Differs even if its rows match after the
            // removal, which accounts for eight of the Differs blocks.
            if (!extraId && std::all_of(rows.begin(), rows.end(), [&](const Ids& r) { return r == rows[0]; })) {
                kind = BlockKind::Same;
            } else if (!extraId &&
                       std::all_of(sorted.begin(), sorted.end(), [&](const Ids& r) { return r == sorted[0]; })) {
                kind = BlockKind::Reordered;
            }
            if (kind == BlockKind::Differs) {
                int most = 0;
                for (const auto& a : sorted) {
                    for (const auto& b : sorted) {
                        Ids onlyInA;
                        // Needs sorted input and respects duplicates: six 60001 against five 60001
                        // and one 60008 leaves one id. The largest such remainder over all pairs
                        // is the number of ids replaced between the two least alike rooms.
                        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyInA));
                        most = std::max(most, static_cast<int>(onlyInA.size()));
                    }
                }
                EXPECT_LE(most, extraId ? 1 : 2);
                stats.differByTwo += most == 2 ? 1 : 0;
                stats.differsInMapOne += area == 1 ? 1 : 0;
            }
            // Reads as an implication: variants outside the group may have blocks of any kind.
            EXPECT_TRUE(!mustRepeat || kind == BlockKind::Same);
            ++stats.kinds[kind];
        }
    }
    // The three kinds add up to 390 + 30 + 28 = 448, which is 56 variants of eight blocks.
    EXPECT_EQ(stats.kinds[BlockKind::Same], 390);
    EXPECT_EQ(stats.kinds[BlockKind::Reordered], 30);
    EXPECT_EQ(stats.kinds[BlockKind::Differs], 28);
    EXPECT_EQ(stats.differsInMapOne, 19);
    EXPECT_EQ(stats.differByTwo, 2);
}

// Holds three rules for this enemy: at most four in a row, none in variant 0, and a fixed set of
// maps where it appears at all.
TEST_F(WaveRows, TowerEnemyStandsSparselyInLaterVariants) {
    constexpr int kTowerEnemy = 61104;
    for (int area = 1; area <= 14; ++area) {
        int rowsWithIt = 0;
        for (int w = 0; w < 4; ++w) {
            for (int n : CombatRooms()) {
                const auto& row = Row(800000 + area, w, n);
                const auto count = std::count(row.begin(), row.end(), kTowerEnemy);
                EXPECT_LE(count, 4) << area << " " << w << " " << n;
                EXPECT_TRUE(w > 0 || count == 0) << area << " " << n;
                // Counts rows and not enemies; the check below only asks whether there was one.
                rowsWithIt += count > 0 ? 1 : 0;
            }
        }
        // Areas 1 and 13 must have none, in line with Counts(), where no entry of theirs has
        // 61104.
        EXPECT_EQ(rowsWithIt > 0, area >= 2 && area != 13) << area;
    }
}

// Walks the tables themselves instead of a list of rooms, so the intro rows and the dark maps are
// covered too.
TEST_F(WaveRows, EnemyIdsLieInTheirRangesAndBossesOnlyWhereAllowed) {
    for (int mapId : AllMaps()) {
        for (const auto& [weather, rooms] : *StaticWaveData::GetWaveData(mapId)) {
            for (const auto& [room, ids] : rooms) {
                for (int id : ids) {
                    SCOPED_TRACE(::testing::Message() << mapId << " " << weather << " " << room << " id " << id);
                    // The ranges leave gaps between them, so 60020 or 61019 would fail.
                    const bool inRange = (id >= 60001 && id <= 60019) || (id >= 61020 && id <= 61258) ||
                                         (id >= 62002 && id <= 62040);
                    EXPECT_TRUE(inRange);
                    if (id >= 62000) {
                        // Map 800110 counts as area 7 here. Taken as area 10 it would be allowed
                        // ids from 62000 up in variants 2 and 3, which the map it repeats may not
                        // have.
                        const int area = mapId == 800110 ? 7 : AreaOf(mapId);
                        // Room -1 is the last intro room and may hold such an id in any variant
                        // that has the room. Elsewhere the area and the weather must both fit.
                        EXPECT_TRUE(room == -1 || ((area == 10 || area == 12) && weather >= 2));
                    }
                }
            }
        }
    }
}

// Compares the six pairs of variants in each map. Area 14 must have variants 0 and 3 equal, and
// every other pair must differ somewhere, so copying a variant as a placeholder fails here.
TEST_F(WaveRows, OnlyMapFourteenRepeatsAVariant) {
    for (int area = 1; area <= 14; ++area) {
        const auto& map = *StaticWaveData::GetWaveData(800000 + area);
        std::vector<WaveRoomTable> variants;
        for (const auto& [weather, rooms] : map) {
            WaveRoomTable combat;
            for (const auto& [room, ids] : rooms) {
                // Intro rows are dropped because they alone would make variant 0 of map 800001
                // differ from the rest, even if its combat rooms were the same.
                if (room >= 0) combat[room] = ids;
            }
            // Variants are stored in the order the table yields them, and the index is read as the
            // weather below, so the check relies on ascending order.
            variants.push_back(combat);
        }
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                EXPECT_EQ(variants[a] == variants[b], area == 14 && a == 0 && b == 3) << area << " " << a << " " << b;
            }
        }
    }
}

// Every row of the normal map must be found in the dark one with the same ids in the same order. A
// change to a normal map from 800001 to 800009 therefore has to be made in its dark map too, and
// one to 800007 also in 800110.
TEST_F(WaveRows, DarkMapsRepeatTheirNormalMaps) {
    for (int area = 1; area <= 10; ++area) {
        SCOPED_TRACE(area);
        const int source = area == 10 ? 7 : area;
        const auto& dark = *StaticWaveData::GetWaveData(800100 + area);
        const auto& normal = *StaticWaveData::GetWaveData(800000 + source);
        for (int w = 0; w < 4; ++w) {
            std::size_t compared = 0;
            for (const auto& [room, ids] : normal.at(w)) {
                if (room < 0) continue;
                // Moves the id into the span of the dark map. Only area 10 needs it: 90717 + (10 -
                // 7) * 100 = 91017. For the others the shift is zero.
                const int darkRoom = room + (area - source) * 100;
                // Fatal, so that the at() below is never asked for a key that is not there.
                ASSERT_TRUE(dark.at(w).contains(darkRoom)) << darkRoom;
                EXPECT_EQ(dark.at(w).at(darkRoom), ids) << room;
                ++compared;
            }
            // The loop only proves that nothing is lacking; equal counts prove that the dark map
            // has no rows of its own.
            EXPECT_EQ(compared, dark.at(w).size());
        }
    }
    EXPECT_EQ(RowById(800110, 1, 91017), RowById(800007, 1, 90717));
    EXPECT_EQ(StaticWaveData::GetWaveData(800103)->at(2), StaticWaveData::GetWaveData(800003)->at(2));
}

TEST_F(WaveRows, MainModeFindsEnemiesInEveryRoomItPlays) {
    // The first index is the weather, the second the position in the run. No list may name room 0
    // or rooms 21 to 25, as these have no enemies to find.
    const int roomsRead[4][8] = {
        {1, 6, 11, 16, 26, 31, 36, 41},
        {17, 26, 27, 32, 42, 1, 7, 11},
        {26, 27, 31, 37, 2, 6, 12, 16},
        {26, 32, 36, 42, 6, 11, 16, 27},
    };
    for (int area = 1; area <= 14; ++area) {
        for (int w = 0; w < 4; ++w) {
            // An absent row fails twice, once in Row() and once here, because the fallback list is
            // empty.
            for (int n : roomsRead[w]) EXPECT_FALSE(Row(800000 + area, w, n).empty()) << area << " " << w << " " << n;
        }
    }
}

}  // namespace
