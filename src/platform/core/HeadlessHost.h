#pragma once
// Steps a world without a window: a fixed frame time, optional scripted input.
#include <functional>

#include "platform/core/World.h"

namespace eng {

class HeadlessHost {
public:
    // Nothing shows the frames of a world stepped here, so it builds none.
    explicit HeadlessHost(World& world, float frameTime = 1.0f / 60.0f) : world_(world), frameTime_(frameTime) {
        world_.set_drawsIntoNothing(true);
    }

    // Called at the start of each frame, after the input edges were cleared: feed input here.
    void SetInputScript(std::function<void(InputState&, long long frame)> script) { script_ = std::move(script); }

    void RunFrame();
    // Stops early when the game asks to quit. Returns the frames run.
    int RunFrames(int frames);
    int RunSeconds(float seconds);
    // Runs until `condition` holds (checked after each frame) or `maxFrames` pass; true if it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    // Sends the quit event (OnApplicationQuit, then preferences saved).
    void Quit();

    float frameTime() const { return frameTime_; }

private:
    World& world_;
    float frameTime_;
    std::function<void(InputState&, long long)> script_;
};

}  // namespace eng
