/*
 * Moves the view from the battle camera to a second camera and back. EnableMotion stores the
 * targets, copies the battle camera's pose and switches the cameras; LateUpdate then eases
 * position and look point until DisableMotion restores the battle camera. The running_ flag guards
 * all three, so a repeated start or stop does nothing.
 */
#include "effects/MotionCameraHandler.h"

#include <algorithm>

#include "battle/v3rdPersonCamera.h"
#include "platform/render/Camera.h"

eng::Handle<MotionCameraHandler> MotionCameraHandler::instance_;

namespace {

void BattleCameraOn(bool on) {
    if (v3rdPersonCamera* battle = v3rdPersonCamera::instance()) {
        if (eng::Camera* camera = battle->myCamera()) camera->set_enabled(on);
    }
}
}  // namespace

MotionCameraHandler* MotionCameraHandler::instance() {
    if (instance_) return instance_.get();
    eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplate);
    eng::GameObject* go = prefab ? prefab.Instantiate() : eng::GameObject::Create("MotionCamera");
    eng::Object::DontDestroyOnLoad(go);
    auto* handler = go->GetComponent<MotionCameraHandler>();
    if (handler == nullptr) handler = go->AddComponent<MotionCameraHandler>();
    instance_ = handler;
    // The new camera stays off until EnableMotion, so it does not draw beside the battle camera.
    if (eng::Camera* camera = handler->myCamera()) camera->set_enabled(false);
    return handler;
}

eng::Camera* MotionCameraHandler::myCamera() {
    if (!camera_) {
        camera_ = gameObject()->GetComponentInChildren<eng::Camera>(true);
        if (!camera_) camera_ = gameObject()->AddComponent<eng::Camera>();
    }
    return camera_.get();
}

void MotionCameraHandler::EnableMotion(eng::Transform* in_target, eng::Transform* in_lookAtPoint, eng::Vector3 offset,
                                       float in_lerpSpeed) {
    if (running_) return;
    running_ = true;
    target_ = in_target;
    lookAt_ = in_lookAtPoint;
    offset_ = offset;
    // Limits a step to between no movement and landing on the goal: 1.5 becomes 1, so the camera
    // cannot overshoot.
    lerp_ = std::clamp(in_lerpSpeed, 0.0f, 1.0f);
    eng::Camera* camera = myCamera();
    camera->set_fieldOfView(kFieldOfView);
    camera->set_enabled(true);
    if (v3rdPersonCamera* battle = v3rdPersonCamera::instance()) {
        if (eng::Camera* from = battle->myCamera()) {
            transform()->SetPositionAndRotation(from->transform()->position(), from->transform()->rotation());
        }
    }
    // The look point starts one unit ahead of the pose just copied, so the turn begins from the
    // current view direction. Taken before the copy, it would use the old pose.
    lookPoint_ = transform()->position() + transform()->forward();
    BattleCameraOn(false);
}

void MotionCameraHandler::DisableMotion() {
    if (!running_) return;
    running_ = false;
    if (eng::Camera* camera = myCamera()) camera->set_enabled(false);
    BattleCameraOn(true);
}

void MotionCameraHandler::StartMotionQTE(float, std::function<void()>) {}

void MotionCameraHandler::LateUpdate() {
    if (!running_) return;
    if (target_) {
        const eng::Vector3 goal = target_->position() + offset_;
        // Each call covers a share of the remaining gap: with lerp_ at 0.5, a gap of 4 shrinks to
        // 2, then 1.
        transform()->SetPosition(transform()->position() + (goal - transform()->position()) * lerp_);
    }
    if (lookAt_) {
        lookPoint_ = lookPoint_ + (lookAt_->position() - lookPoint_) * lerp_;
        transform()->LookAt(lookPoint_);
    }
}

void MotionCameraHandler::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}
