#pragma once
// The draw-call reducer of a room. The renderer draws each mesh on its own, so there is nothing to
// combine: the room counts as combined (the map loader's flag) on its first frame.
#include "battle/session/MapManager.h"
#include "platform/Engine.h"

class MeshBatcher final : public eng::Behaviour {
protected:
    void OnEnable() override { MapManager::meshBatchingDone = false; }
    void Update() override { MapManager::meshBatchingDone = true; }
};
