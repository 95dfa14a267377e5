/*
 * Steps a World by hand: the frame, time and condition loops all go through RunFrame and test the
 * world's quit request before each step.
 */
#include "platform/core/HeadlessHost.h"

#include <cmath>

namespace eng {

void HeadlessHost::RunFrame() {
    world_.MakeCurrent();
    world_.input().BeginFrame();
    if (script_) script_(world_.input(), world_.time().frameCount + 1);
    world_.Step(frameTime_);
}

int HeadlessHost::RunFrames(int frames) {
    int run = 0;
    for (; run < frames && !world_.app().quitRequested; ++run) RunFrame();
    return run;
}

int HeadlessHost::RunSeconds(float seconds) {
    // The small subtraction keeps float rounding from adding a frame: 0.5 s at 1/60 s gives 30
    // frames, 0.51 s gives 31.
    return RunFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !world_.app().quitRequested; ++i) {
        RunFrame();
        if (condition()) return true;
    }
    return false;
}

void HeadlessHost::Quit() { world_.SendApplicationQuit(); }

}  // namespace eng
