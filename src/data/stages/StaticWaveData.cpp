/*
 * Builds the enemy lists of maps, bosses and time-attack sessions from constant rows when they are
 * first asked for. A wave or boss query fills only its own map, while the time-attack table is
 * filled whole. Wave queries pass through GetWaveData to FillMap, and from there to AddNormal or
 * AddDark, which both store through AddData. The returned pointers lead into shared static tables:
 * wave pointers last until InitWaveData or a reset, boss pointers until a reset.
 */
#include "data/stages/StaticWaveData.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "data/stages/BossAndTimeAttackRows.h"
#include "data/stages/NormalWaveRows.h"
#include "data/profile/LogOnce.h"

namespace {

constexpr int kNormalMapBase = 800000;
constexpr int kDarkMapBase = 800100;
constexpr int kNormalMaps = 14;
constexpr int kDarkMaps = 10;
constexpr int kRoomBase = 90000;
constexpr int kRowsPerMap = 164;
constexpr int kIntroRows = 10;
constexpr int kWeatherVariants = 4;
// dark area 10 takes its rooms from area 7
constexpr int kDarkAreaSource[kDarkMaps + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 7};

// The intro rows sit at the front of map 1, so area 1 starts at 0, area 2 at 10 + 164 = 174 and
// area 3 at 338. The start of the next area serves as the end of this one.
constexpr int FirstRowOfMap(int area) { return area == 1 ? 0 : kIntroRows + (area - 1) * kRowsPerMap; }

constexpr bool RowsRunMapByMap() {
    for (int area = 1; area <= kNormalMaps; ++area) {
        const int end = FirstRowOfMap(area + 1);
        for (int i = FirstRowOfMap(area); i < end; ++i) {
            const auto& row = kNormalWaveRows[i];
            const bool intro = area == 1 && i < kIntroRows;
            // Room ids are 90000 + area x 100 + index, so dividing by 100 leaves 903 for a room of
            // area 3. Intro rooms are known by their negative ids.
            if (row.mapId != kNormalMapBase + area || (intro && row.roomId >= 0) ||
                (!intro && row.roomId / 100 != kRoomBase / 100 + area) || row.weather < 0 ||
                row.weather >= kWeatherVariants) {
                return false;
            }
        }
    }
    return true;
}
// 14 x 164 + 10 = 2306 is also FirstRowOfMap(15), so the loop over the last map ends exactly at
// the end of the array.
static_assert(std::size(kNormalWaveRows) == kNormalMaps * kRowsPerMap + kIntroRows);
static_assert(RowsRunMapByMap(), "the fillers take each map's rows as one run");

struct Tables {
    std::map<int, WaveWeatherTable> waveData;
    std::set<int> filledMaps;
    std::map<int, bossWave> bossData;
    TimeAttackTable timeAttackWave;
    bool timeAttackFilled = false;
};

Tables& Data() {
    static Tables tables;
    static const bool registered = eng::StaticReset::Add([] { tables = {}; });
    (void)registered;
    return tables;
}

std::vector<int> NonZero(std::span<const int> ids) {
    std::vector<int> out;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(out), [](int id) { return id != 0; });
    return out;
}

}  // namespace

const WaveWeatherTable* StaticWaveData::GetWaveData(int mapID) {
    // a map counts as filled once its filler has run: a row stored under the map before that
    // must not keep the rest of it from being built
    auto& waves = Data().waveData;
    // FillMap runs only for a map not yet filled. When it refuses an id outside its ranges, rows
    // stored by hand under that id still count; only a map with neither is reported.
    if (!Data().filledMaps.contains(mapID) && !FillMap(mapID) && !waves.contains(mapID)) {
        LogOnce(eng::Format("wave-map-{0}", mapID), eng::LogLevel::Error,
                eng::Format("StaticWaveData: map {0} has no wave rows", mapID));
        return nullptr;
    }
    return &waves.at(mapID);
}

// Uses find at each level, so an unknown weather or room gives null without adding an empty entry;
// only a missing map is logged.
const WaveRow* StaticWaveData::FindWaveRow(int mapID, int weather, int roomId) {
    const auto* map = GetWaveData(mapID);
    if (map == nullptr) return nullptr;
    const auto variant = map->find(weather);
    if (variant == map->end()) return nullptr;
    const auto room = variant->second.find(roomId);
    return room == variant->second.end() ? nullptr : &room->second;
}

std::vector<int> StaticWaveData::MazeRoomEnemies(int mazeFloor, int mazeIndex) {
    // Ten rooms share a weather and the last one takes the rest: index 14 on floor 2 reads weather
    // 1, room 90214, and any index from 30 up reads weather 3.
    const int weather = std::min(mazeIndex / 10, kWeatherVariants - 1);
    const int room = kRoomBase + mazeFloor * 100 + mazeIndex;
    if (const auto* row = FindWaveRow(kNormalMapBase + mazeFloor, weather, room)) return NonZero(*row);
    LogOnce(eng::Format("maze-room-{0}-{1}", mazeFloor, mazeIndex), eng::LogLevel::Warning,
            eng::Format("StaticWaveData: maze floor {0} room {1} lies outside the wave table; it gets no enemies",
                        mazeFloor, mazeIndex));
    return {};
}

// A row is written as its ids followed by zeros: the stored row is its leading part, as long as
// the row has ids (a zero inside a row would stay, and an id after the last counted place drop,
// but every row of the tables lists its ids first).
void StaticWaveData::AddData(int map, int weather, int roomId, std::span<const int> enemy) {
    const auto ids = static_cast<size_t>(std::count_if(enemy.begin(), enemy.end(), [](int id) { return id != 0; }));
    // Assigned, not appended, so storing a room again replaces its row.
    Data().waveData[map][weather][roomId] = std::vector<int>(enemy.begin(), enemy.begin() + static_cast<std::ptrdiff_t>(ids));
}

const bossWave* StaticWaveData::GetBossData(int mapId) {
    auto& bosses = Data().bossData;
    // A list set earlier through AddBossData is kept, and the constant rows are then not
    // consulted.
    if (!bosses.contains(mapId)) {
        const auto* row = std::find_if(std::begin(kBossRows), std::end(kBossRows),
                                       [mapId](const BossRow& r) { return r.mapId == mapId; });
        if (row == std::end(kBossRows)) {
            LogOnce(eng::Format("boss-map-{0}", mapId), eng::LogLevel::Error,
                    eng::Format("StaticWaveData: map {0} has no boss list", mapId));
            return nullptr;
        }
        AddBossData(mapId, row->randBoss);
    }
    return &bosses.at(mapId);
}

void StaticWaveData::AddBossData(int map, const std::array<int, 8>& boss) { Data().bossData[map].randBoss = boss; }

const TimeAttackTable& StaticWaveData::GetTimeAttackWave() {
    // a session added before the first read must not stand in for the whole table
    if (!Data().timeAttackFilled) InitTimeAttack();
    return Data().timeAttackWave;
}

void StaticWaveData::InitTimeAttack() {
    for (const auto& row : kTimeAttackRows) AddTimeAttackData(row.area, row.session, row.enemy);
    Data().timeAttackFilled = true;
}

// Ids join the end of the session's list, so the constant rows must go in once only; the filled
// flag sees to that when the table is read.
void StaticWaveData::AddTimeAttackData(int area, int session, std::span<const int> enemy) {
    auto& list = Data().timeAttackWave[area][session];
    const auto ids = NonZero(enemy);
    list.insert(list.end(), ids.begin(), ids.end());
}

void StaticWaveData::InitWaveData() {
    // Both go together: with filledMaps left standing, GetWaveData would take an emptied map for
    // filled and its at() would throw.
    Data().waveData.clear();
    Data().filledMaps.clear();
}

// Holds only the maps filled so far; reading it builds none.
const std::map<int, WaveWeatherTable>& StaticWaveData::waveData() { return Data().waveData; }

const std::map<int, bossWave>& StaticWaveData::bossData() { return Data().bossData; }

// Accepts 800001..800014 as normal and 800101..800110 as dark maps; the bases themselves are
// refused.
bool StaticWaveData::FillMap(int mapID) {
    if (mapID > kNormalMapBase && mapID <= kNormalMapBase + kNormalMaps) {
        AddNormal(mapID - kNormalMapBase);
    } else if (mapID > kDarkMapBase && mapID <= kDarkMapBase + kDarkMaps) {
        AddDark(mapID - kDarkMapBase);
    } else {
        return false;
    }
    Data().filledMaps.insert(mapID);
    return true;
}

void StaticWaveData::AddNormal(int area) {
    for (int i = FirstRowOfMap(area); i < FirstRowOfMap(area + 1); ++i) {
        const auto& row = kNormalWaveRows[i];
        AddData(row.mapId, row.weather, row.roomId, row.enemy);
    }
}

// A dark map repeats the rooms of a normal map under its own area's room ids; it has no intro
// rooms.
void StaticWaveData::AddDark(int area) {
    const int source = kDarkAreaSource[area];
    for (int i = FirstRowOfMap(source); i < FirstRowOfMap(source + 1); ++i) {
        const auto& row = kNormalWaveRows[i];
        if (row.roomId < 0) continue;
        // The shift moves a room into the dark area's own number range. Dark area 10 reads area 7,
        // so room 90712 becomes 90712 + 3 x 100 = 91012; for the other areas the shift is 0.
        AddData(kDarkMapBase + area, row.weather, row.roomId + (area - source) * 100, row.enemy);
    }
}
