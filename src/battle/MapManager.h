#pragma once
// The map loader's run flags that the stage flow reads: the battle map is set up, and the run
// was continued from a saved snapshot. The loader itself comes with scene and map loading.
#include <memory>

struct OffLineSaveResumeClass;

class MapManager {
public:
    static bool isMapInited;
    static bool isResumeMission;

    // The resume snapshot on start: read from its store entry (none when there is none or it
    // cannot be trusted), applied during the battle map's set-up, and thrown away.
    static std::shared_ptr<OffLineSaveResumeClass> LoadData();
    static void CheckResumeMissionData();
    static void DelResumeSave();
};
