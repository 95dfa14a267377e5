/*
 * Keeps static pointers to the map root and the loader that woke last, and creates map pieces in
 * sequence.
 */
#include "battle/session/maps/MapRefs.h"

#include "platform/core/StaticReset.h"

MapGroupRef* MapGroupRef::instance = nullptr;
MapLoader* MapLoader::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    MapGroupRef::instance = nullptr;
    MapLoader::instance = nullptr;
});
}

void MapGroupRef::Awake() { instance = this; }

void MapGroupRef::OnDestroy() {
    // An older root may go after a newer one has registered.
    if (instance == this) instance = nullptr;
}

void MapLoader::Awake() { instance = this; }

void MapLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Progress lives in NowCreateCount, not in i, so a second run goes on where the last one stopped.
eng::Routine MapLoader::LoadPrefabs_Count() {
    for (size_t i = 0; i < prefabString.size(); ++i) {
        co_await eng::WaitForSeconds(0.1f);
        if (NowCreateCount < 0 || NowCreateCount >= static_cast<int>(prefabString.size())) co_return;
        const std::string path = "Prefabs/Map/" + myMapID + "_Prefab/" + prefabString[NowCreateCount];
        // A missing template is logged and still counted, so the next piece follows.
        if (eng::Prefab piece = eng::Resources::LoadTemplate(path))
            tempObj = piece.Instantiate(transform());
        else
            eng::Log::ErrorF("Map piece {0} has no template", path);
        ++NowCreateCount;
    }
}
