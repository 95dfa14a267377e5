#pragma once
// What every scene of a special mode stands on: the map root the map loader waits for, with
// "Enemy_Group" and "Map_Group" (the floor model first), the hero's start point, the event system
// and the map's batching flag; and, for a scene opened on its own, the kept battle objects made
// first and the map initialisation run once the mode is in place.
#include "platform/Engine.h"

namespace mode_scene {

struct ModeMap {
    eng::GameObject* root = nullptr;
    eng::GameObject* mapGroup = nullptr;
    eng::Transform* start = nullptr;
};

// Makes the kept battle objects when no map loader exists yet; whether it did.
bool MakeBattleRootIfAlone();
ModeMap BuildModeMap(const char* name, eng::Vector3 floorAt, float floorScale, eng::Vector3 startAt);
// Adds the mode handler T (off while it is set up) under the map group, starting at the map's
// start point; `setUp` fills its fields before it wakes.
template <typename T, typename SetUp>
T* AddMode(const ModeMap& map, const char* name, SetUp setUp) {
    eng::GameObject* modeObject = eng::GameObject::Create(name, map.mapGroup->transform());
    modeObject->SetActive(false);
    T* mode = modeObject->template AddComponent<T>();
    mode->playerStartPoint = map.start;
    setUp(*mode);
    modeObject->SetActive(true);
    return mode;
}
// Runs the map initialisation of a scene opened on its own.
void InitIfAlone(bool openedAlone);

}  // namespace mode_scene
