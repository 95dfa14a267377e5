#pragma once
// The maze scene's environment: the water and grass switches and the decoration pools that the
// maze rooms dress themselves from. It holds the switches and pools only; the look is the rooms'.
#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class MAZEMap_SuperChangeEnvironment final : public eng::Behaviour {
public:
    static inline MAZEMap_SuperChangeEnvironment* instance = nullptr;

    bool grass = false;
    bool grassDecals = false;
    bool seaCaustic = false;
    bool flowingWater = false;
    float xRange = 0, yRange = 0, xTime = 0, yTime = 0;
    float xRange2 = 0, yRange2 = 0, xTime2 = 0, yTime2 = 0;
    eng::Vector2 uvAnimationRate;
    // decor1 to decor5
    std::array<std::vector<eng::Prefab>, 5> decor;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
