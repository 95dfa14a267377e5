#pragma once
// The wave table and its neighbours: which enemies stand in each room of each map and weather
// variant, the bosses of each map and the enemies of each time-attack session. All three are
// built in code; the wave table fills one map at a time, on the first request for it.
//
// Keys: map id 800000 + area (800001..800014 normal, 800101..800110 dark); weather variant 0..3
// (stage / 10 in the main mode); room template id 90000 + area x 100 + room index, with room
// indices 01..20 and 26..45 and the empty boss room 00 (area 1's intro rooms are -10..-1).
#include <array>
#include <map>
#include <span>
#include <vector>

using WaveRow = std::vector<int>;
using WaveRoomTable = std::map<int, WaveRow>;           // room template id -> enemy ids
using WaveWeatherTable = std::map<int, WaveRoomTable>;  // weather variant -> rooms
using TimeAttackTable = std::map<int, std::map<int, std::vector<int>>>;  // area -> session -> ids

// The bosses of a map: entries 0..3 are the bosses of stages 10, 20, 30 and 40 (0: drawn from
// the pool), entries 4..7 the pool of candidates (0: no candidate).
struct bossWave {
    std::array<int, 8> randBoss{};
};

class StaticWaveData {
public:
    // The rooms of one map by weather variant, the map filled first when it is not yet. None,
    // logged, for an id without rows (only 800001..800014 and 800101..800110 have them); the
    // table is then unchanged.
    static const WaveWeatherTable* GetWaveData(int mapID);

    // One room's row, or none when the map, the variant or the room has no row (room indices
    // 21..25 and above 45, variants above 3). Quiet: the tower draws rooms at random and
    // tests them this way.
    static const WaveRow* FindWaveRow(int mapID, int weather, int roomId);

    // The enemies of a maze room: the row under map 800000 + floor, weather variant
    // min(room index / 10, 3) and room 90000 + floor x 100 + room index. A maze grid may be
    // larger than a map's rooms; a room outside the table gets no enemies, with a warning.
    static std::vector<int> MazeRoomEnemies(int mazeFloor, int mazeIndex);

    // Stores one row: the non-zero ids of `enemy` in order. A row already under the same keys
    // is replaced.
    static void AddData(int map, int weather, int roomId, std::span<const int> enemy);

    // The boss record of a map, filled on first request for the 24 maps that have one. None,
    // logged, for any other id; the table is then unchanged.
    static const bossWave* GetBossData(int mapId);
    static void AddBossData(int map, const std::array<int, 8>& boss);

    // The whole time-attack table, filled on first use.
    static const TimeAttackTable& GetTimeAttackWave();
    static void InitTimeAttack();
    // Appends the non-zero ids of `enemy` to the session's list.
    static void AddTimeAttackData(int area, int session, std::span<const int> enemy);

    // Nothing calls these two: Init does nothing, InitWaveData empties the wave table.
    static void Init() {}
    static void InitWaveData();

    static const std::map<int, WaveWeatherTable>& waveData();
    static const std::map<int, bossWave>& bossData();

private:
    static bool FillMap(int mapID);
    static void AddNormal(int area);
    static void AddDark(int area);
};
