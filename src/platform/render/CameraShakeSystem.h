#pragma once
// Applies the shake calculation to every camera as a decaying offset of its drawing pose, after
// the game has placed the cameras for the frame. Game time: a paused game stops shaking.
#include "platform/core/World.h"
#include "platform/services/CameraShake.h"

namespace eng {

class CameraShakeSystem final : public WorldSystem {
public:
    explicit CameraShakeSystem(World& world);
    // After the game's LateUpdate camera moves, before drawing (the renderer runs at 1000).
    int Order() const override { return 900; }
    void LateUpdate() override;

    CameraShake& shake() { return shake_; }
    // Shakes all cameras; the minimum duration of a request is 0.1 s, as the game's service has it.
    static int Shake(const ShakeRequest& request);
    static void StopAll(float fadeOut = 0.0f);

private:
    World& world_;
    CameraShake shake_;
    bool applied_ = false;
};

}  // namespace eng
