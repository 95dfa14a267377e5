#pragma once
// The home screen's area backdrop as the pages see it: the area it shows.
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"

class QV_MapLandscape final : public eng::Behaviour {
public:
    static inline QV_MapLandscape* instance = nullptr;
    // Takes "Fast" when a run starts and the pager's page triggers "1" to "5".
    eng::Handle<eng::Animator> AniController;
    int currentArea = 1;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
