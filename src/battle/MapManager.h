#pragma once
// The map loader's run flags that the stage flow reads: the battle map is set up, and the run
// was continued from a saved snapshot. The loader itself comes with scene and map loading.
class MapManager {
public:
    static bool isMapInited;
    static bool isResumeMission;
};
