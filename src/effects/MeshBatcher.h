#pragma once
// The draw-call reducer of a room. The renderer draws each mesh on its own, so there is nothing to
// combine: the room counts as combined on its first frame. The stage change waits on the flag.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class MeshBatcher final : public eng::Behaviour {
public:
    static inline bool meshBatchingDone = false;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { meshBatchingDone = false; });

protected:
    void OnEnable() override { meshBatchingDone = false; }
    void Update() override { meshBatchingDone = true; }
};
