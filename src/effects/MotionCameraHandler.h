#pragma once
// The close-up camera of the zombie's bite: while a close-up runs it takes over from the battle
// camera and eases towards a point beside the held hero, looking at the zombie's head. Made on
// first use from its template (a plain camera when there is none) and kept across scenes.
#include <functional>

#include "platform/Engine.h"

namespace eng {
class Camera;
}

class MotionCameraHandler final : public eng::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/UIShare/MotionCamera";
    static constexpr float kFieldOfView = 60;

    static MotionCameraHandler* instance();
    eng::Camera* myCamera();

    bool isRunning() const { return running_; }
    // Ignored while a close-up runs.
    void EnableMotion(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 offset, float in_lerpSpeed);
    void DisableMotion();
    // The quick-time step takes the hold time and completion action and shows nothing.
    void StartMotionQTE(float in_holdTime, std::function<void()> action);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static eng::Handle<MotionCameraHandler> instance_;
    eng::Handle<eng::Camera> camera_;
    eng::Handle<eng::Transform> target_, lookAt_;
    eng::Vector3 offset_;
    eng::Vector3 lookPoint_;
    float lerp_ = 0;
    bool running_ = false;
};
