/*
 * Advances one shared shake each frame while it runs and writes its offset to every enabled
 * camera, overwriting localOffset and localEulerOffset there.
 */
#include "platform/render/CameraShakeSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace eng {

CameraShakeSystem::CameraShakeSystem(World& world) : world_(world), shake_(world.config().seed ? world.config().seed : 1) {}

void CameraShakeSystem::LateUpdate() {
    // applied_ allows one more pass after the shaking stops, even through StopAll between frames;
    // without it the cameras would keep their last offset.
    if (!shake_.IsShaking() && !applied_) return;
    const ShakeOffset& offset = shake_.Update(world_.time().deltaTime);
    Vector3 position(offset.position.x, offset.position.y, offset.position.z);
    Vector3 rotation(offset.rotation.x, offset.rotation.y, offset.rotation.z);
    for (Camera* camera : Camera::allCameras()) {
        camera->localOffset = position;
        camera->localEulerOffset = rotation;
    }
    // once the last shake has ended the cameras were set back to rest just above
    applied_ = shake_.IsShaking();
}

int CameraShakeSystem::Shake(const ShakeRequest& request) {
    ShakeRequest r = request;
    // Raises 0.05 to 0.1, say, but leaves zero and negative durations as they are.
    if (r.duration > 0.0f) r.duration = std::max(r.duration, 0.1f);
    return World::Get().GetSystem<CameraShakeSystem>().shake_.Shake(r);
}

void CameraShakeSystem::StopAll(float fadeOut) {
    if (auto* system = World::Get().FindSystem<CameraShakeSystem>()) system->shake_.StopAll(fadeOut);
}

}  // namespace eng
