/*
 * Lends the view to a single close-up camera and hands it back afterwards. Both enabling calls
 * meet in the private Start, which takes over the battle camera's pose, stores the goal and
 * switches the battle camera and interface off; LateUpdate then eases towards that goal frame by
 * frame. DisableMotion undoes the switch, whether called directly or by the timed close. The
 * onMotion_ flag guards both ends, so a second start or a second stop changes nothing.
 */
#include "battle/effects/MotionCameraHandler.h"

#include <algorithm>

#include "battle/session/BattleScreens.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

eng::Handle<MotionCameraHandler> MotionCameraHandler::instance_;

namespace {

// The battle interface fades out for the close-up and stops catching touches, then comes back.
void ShowMainInterface(bool shown) { BattleScreens::Get().ShowMainInterface(shown); }

void BattleCameraOn(bool on) {
    if (v3rdPersonCamera* battle = v3rdPersonCamera::instance()) {
        if (eng::Camera* camera = battle->myCamera()) camera->set_enabled(on);
    }
}

void Hide(const eng::Handle<eng::GameObject>& go) {
    if (go) go->SetActive(false);
}

}  // namespace

MotionCameraHandler* MotionCameraHandler::instance() {
    if (instance_) return instance_.get();
    eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplate);
    eng::GameObject* go = prefab ? prefab.Instantiate() : eng::GameObject::Create(kObjectName);
    go->set_name(kObjectName);
    eng::Object::DontDestroyOnLoad(go);
    auto* handler = go->GetComponent<MotionCameraHandler>();
    if (handler == nullptr) handler = go->AddComponent<MotionCameraHandler>();
    instance_ = handler;
    // The new camera starts switched off so that it does not draw over the battle before a
    // close-up begins.
    if (eng::Camera* camera = handler->myCamera()) camera->set_enabled(false);
    return handler;
}

eng::Camera* MotionCameraHandler::myCamera() {
    // Looked up once and then cached. A camera is added when the template brings none, so callers
    // get one to work with.
    if (!camera_) {
        camera_ = gameObject()->GetComponentInChildren<eng::Camera>(true);
        if (!camera_) camera_ = gameObject()->AddComponent<eng::Camera>();
    }
    return camera_.get();
}

void MotionCameraHandler::Start(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 in_offset,
                                float in_lerpSpeed) {
    onMotion_ = true;
    myCamera()->set_enabled(true);
    // the look starts from the target itself and swings over to the look point
    if (in_target != nullptr) startPosition = in_target->position();
    // Starting from the battle camera's pose makes the change of cameras seamless; the movement
    // only begins with the first LateUpdate.
    if (v3rdPersonCamera* battle = v3rdPersonCamera::instance()) {
        eng::Transform* from = battle->transform();
        transform()->SetPosition(from->position());
        transform()->SetEulerAngles(from->eulerAngles());
    }
    target = in_target;
    lookAtPoint = in_lookAtPoint;
    offset = in_offset;
    speed = in_lerpSpeed;
    BattleCameraOn(false);
    ShowMainInterface(false);
}

void MotionCameraHandler::EnableMotion(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 in_offset,
                                       float in_lerpSpeed) {
    if (onMotion_) return;
    myCamera()->set_fieldOfView(kFieldOfView);
    Start(in_target, in_lookAtPoint, in_offset, in_lerpSpeed);
}

void MotionCameraHandler::EnableMotionAndTimeToClose(eng::Transform* in_target, eng::Transform* in_lookAtPoint,
                                                     eng::Vector3 in_offset, float in_lerpSpeed, float closeSeconds,
                                                     std::function<void()> action) {
    if (onMotion_) return;
    Start(in_target, in_lookAtPoint, in_offset, in_lerpSpeed);
    // The delayed call holds a handle, not a bare pointer, so it can tell when the handler has
    // been destroyed before the time is up.
    eng::Handle<MotionCameraHandler> self = this;
    eng::Tween::DelayedCall(gameObject(), closeSeconds, [self, action = std::move(action)] {
        if (!self) return;
        // The close-up ends before the action runs, so an action that starts another close-up is
        // not turned away by the onMotion_ check.
        self->DisableMotion();
        if (action) action();
    });
}

void MotionCameraHandler::DisableMotion() {
    if (!onMotion_) return;
    onMotion_ = false;
    // Without a target LateUpdate returns at once, which stops the movement.
    target = nullptr;
    if (eng::Camera* camera = myCamera()) camera->set_enabled(false);
    BattleCameraOn(true);
    ShowMainInterface(true);
    Hide(uiMotionQTE);
    Hide(uiSuccess);
    Hide(uiFail);
    if (qteButtonGroup) eng::Tween::Cancel(qteButtonGroup.get());
    if (failCanvasGroup) eng::Tween::Cancel(failCanvasGroup->gameObject());
    if (successCanvasGroup) eng::Tween::Cancel(successCanvasGroup->gameObject());
    // Drops a timed close that is still waiting; otherwise it could cut a later close-up short.
    eng::Tween::Cancel(gameObject());
}

void MotionCameraHandler::StartMotionQTE(float, std::function<void()>) {}

void MotionCameraHandler::LateUpdate() {
    if (!target || !lookAtPoint || !myCamera()->enabled()) return;
    // a fixed share per frame, as the close-up has always moved
    const float s = std::clamp(speed, 0.0f, 1.0f);
    const eng::Vector3 goal = target->position() + offset;
    // With speed 0.1 a gap of 10 units shrinks to 9, then to 8.1, so the camera slows down as it
    // nears the goal. The look point below follows the same rule.
    transform()->SetPosition(transform()->position() + (goal - transform()->position()) * s);
    startPosition = startPosition + (lookAtPoint->position() - startPosition) * s;
    transform()->LookAt(startPosition);
}

void MotionCameraHandler::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}
