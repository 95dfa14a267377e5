#pragma once
// The close-up camera of the zombie's bite: while a close-up runs it takes over from the battle
// camera and eases towards a point beside the held hero, turning towards the zombie's head. Made
// on first use from its template (a plain camera when there is none) and kept across scenes.
#include <functional>

#include "platform/Engine.h"

namespace eng {
class Camera;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

class MotionCameraHandler final : public eng::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/UIShare/MotionCamera";
    static constexpr const char* kObjectName = "singleton : MotionCameraHandler";
    static constexpr float kFieldOfView = 60;

    static MotionCameraHandler* instance();
    eng::Camera* myCamera();

    eng::Handle<eng::Transform> target;
    eng::Handle<eng::Transform> lookAtPoint;
    eng::Vector3 offset;
    // the smoothed point the camera looks at
    eng::Vector3 startPosition;
    // the share of the remaining distance covered each frame
    float speed = 0.1f;

    // The quick-time panel; it has no behaviour beyond being hidden when a close-up ends.
    eng::Handle<eng::GameObject> uiMotionQTE, qteButtonGroup, uiSuccess, uiFail;
    eng::Handle<eng::Image> qtePowerBar;
    eng::Handle<eng::Text> failText;
    eng::Handle<eng::CanvasGroup> successCanvasGroup, failCanvasGroup;
    int maxQTEValue = 10;
    int currentQTEValue = 0;
    std::function<void()> qteAction;
    float qteReduceTime = -1;
    bool onQTE = false;
    eng::Handle<eng::Transform> startPoint;

    bool onMotion() const { return onMotion_; }
    bool isRunning() const { return onMotion_; }
    // Both ignored while a close-up runs. The timed form keeps the field of view and, after
    // `closeSeconds`, ends the close-up and then runs `action`.
    void EnableMotion(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 in_offset,
                      float in_lerpSpeed);
    void EnableMotionAndTimeToClose(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 in_offset,
                                    float in_lerpSpeed, float closeSeconds, std::function<void()> action = {});
    // Ends the close-up (and a pending timed close); ignored when none runs.
    void DisableMotion();
    void StartMotionQTE(float in_holdTime, std::function<void()> action);
    void QTEButton() {}
    void SuccessEffect() {}
    void QTEFailEffect() {}

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Start(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 in_offset, float in_lerpSpeed);
    static eng::Handle<MotionCameraHandler> instance_;
    eng::Handle<eng::Camera> camera_;
    bool onMotion_ = false;
};
