#pragma once
// One row of the wave table as the map fillers write it: the room's enemy template ids in spawn
// order, then zeros up to ten places.
#include <array>

struct NormalWaveRow {
    int mapId;
    int weather;
    int roomId;
    std::array<int, 10> enemy;
};
