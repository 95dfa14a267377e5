/*
 * Converts points between world, viewport and screen, builds the matrices a camera draws with, and
 * tests boxes against its view. World conversions start from viewPosition() and viewRotation(),
 * which add the local offsets to the transform, so picking agrees with the drawn picture during a
 * shake. Screen conversions go through pixelRect(), the viewport in pixels. Enabling a camera
 * registers it with RenderSystem, which main() and allCameras() ask.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Camera* Camera::main() {
    auto* system = World::Get().FindSystem<RenderSystem>();
    if (!system) return nullptr;
    for (Camera* c : system->cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto* system = World::Get().FindSystem<RenderSystem>();
    return system ? system->CamerasInDrawOrder() : std::vector<Camera*>{};
}

void Camera::OnEnable() { World::Get().GetSystem<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() {
    if (auto* s = World::Get().FindSystem<RenderSystem>()) s->RemoveCamera(this);
}

// The limits keep the tangent of half the angle finite and above zero: WorldToViewportPoint
// divides by it, and at 180 degrees the half angle would be 90.
void Camera::set_fieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 0.01f, 179.0f); }

void Camera::set_nearClipPlane(float d) {
    if (d <= 0) {
        Log::WarningF("A near clip plane of {0} was refused; it must be above zero", d);
        return;
    }
    near_ = d;
}

void Camera::set_farClipPlane(float d) {
    // Checked against the near plane as it is now, so the order of calls matters: going from near
    // 0.3 to near 0.01 and far 0.2 needs the near plane set first, or 0.2 is refused.
    if (d <= near_) {
        Log::WarningF("A far clip plane of {0} was refused; it must lie beyond the near plane", d);
        return;
    }
    far_ = d;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a viewport hanging off the screen loses the hidden
    // part: x -0.5 with width 1 on an 800-pixel screen gives 0 to 400.
    float x0 = Mathf::Clamp01(rect_.xMin()), y0 = Mathf::Clamp01(rect_.yMin());
    float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::viewPosition() const {
    Transform* t = transform();
    // Turned by the transform's rotation alone, so localEulerOffset does not swing the position
    // offset.
    return t->position() + t->rotation() * localOffset;
}

Quaternion Camera::viewRotation() const {
    if (localEulerOffset == Vector3::zero()) return transform()->rotation();
    return transform()->rotation() * Quaternion::Euler(localEulerOffset);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip;
    // Forward is +z in the transform but -z for drawing: with an unturned camera at the origin, a
    // point at z 5 comes out at -5. The pose is built with scale one, so the object's own scale
    // does not affect the view.
    flip(2, 2) = -1.0f;
    return flip * Matrix4x4::TRS(viewPosition(), viewRotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::ViewportToLocal(Vector3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    if (orthographic_) {
        float h = orthographicSize_;
        return {nx * h * aspect(), ny * h, vp.z};
    }
    // Half the view's height at distance 1. With a 90 degree field it is 1, so viewport (0.5, 1)
    // at distance 10 gives local (0, 10, 10).
    float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {nx * vp.z * t * aspect(), ny * vp.z * t, vp.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(viewRotation()) * (world - viewPosition());
    float nx, ny;
    if (orthographic_) {
        float h = orthographicSize_;
        nx = local.x / (h * aspect());
        ny = local.y / h;
    } else {
        float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // a point behind the camera projects mirrored, as the engine's does; z tells it apart
        float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * t * aspect());
        ny = local.y / (z * t);
    }
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const { return viewPosition() + viewRotation() * ViewportToLocal(vp); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 nearPoint = ViewportToLocal({vp.x, vp.y, near_});
    // In camera space the eye is the origin, so the near point is also the direction of a
    // perspective ray; orthographic rays all run parallel to forward.
    Vector3 direction = orthographic_ ? Vector3::forward() : nearPoint;
    return Ray(viewPosition() + viewRotation() * nearPoint, viewRotation() * direction);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// Moves the box's corners into camera space and rejects the box only when all eight lie beyond one
// plane. False is therefore certain, while a box just off a corner of the view may pass every test
// without being visible.
bool Camera::SeesBounds(const Bounds& b) const {
    const Quaternion inv = Quaternion::Inverse(viewRotation());
    const Vector3 eye = viewPosition();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 c{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
        corners[i] = inv * (c - eye);
    }
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float a = aspect();
    // outside when every corner lies beyond the same side of the view volume
    auto allOutside = [&](auto&& beyond) {
        for (const auto& c : corners)
            if (!beyond(c)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < near_; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > far_; })) return false;
    if (orthographic_) {
        float h = orthographicSize_, w = h * a;
        if (allOutside([&](const Vector3& c) { return c.x > w; })) return false;
        if (allOutside([&](const Vector3& c) { return c.x < -w; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y > h; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y < -h; })) return false;
        return true;
    }
    // The sides widen with distance: at z 10 with a 90 degree field and aspect 1 the limit is 10,
    // so x 12 lies beyond it.
    if (allOutside([&](const Vector3& c) { return c.x > c.z * t * a; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x < -c.z * t * a; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * t; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -c.z * t; })) return false;
    return true;
}

}  // namespace eng
