#pragma once
// A camera: what part of the world it shows and where on the screen. Screen points are pixels
// with the origin at the bottom-left and y up; a screen point's z is the distance in front of
// the camera, in world units. The camera looks along its transform's forward (+z).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace eng {

class Camera final : public Behaviour {
public:
    // The enabled camera tagged "MainCamera" that was enabled first, or null.
    static Camera* main();
    // Every enabled camera, in drawing order (depth, then the order they were enabled).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void set_fieldOfView(float degrees);
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }  // half the view's height
    void set_orthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float d);
    // Lower depths draw first; a higher one draws over them.
    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; }
    // Layers it draws, one bit per layer.
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int mask) { cullingMask_ = mask; }
    // The viewport, as fractions of the screen (0..1, origin bottom-left).
    const Rect& rect() const { return rect_; }
    void set_rect(const Rect& r) { rect_ = r; }
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Added to the camera's position in its own axes when it draws and projects: camera shake
    // writes here so that whatever moves the camera stays in charge of its transform.
    Vector3 localOffset;
    // Euler degrees turned on top of the transform's rotation when drawing (camera shake).
    Vector3 localEulerOffset;

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The pose it draws from (the transform plus localOffset).
    Vector3 viewPosition() const;
    Quaternion viewRotation() const;
    // World to the camera's space, which looks along -z as the drawing conventions expect.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Whether any part of a world box lies inside what the camera sees.
    bool SeesBounds(const Bounds& worldBounds) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // viewport point (0..1, 0..1, distance) to the camera's own space (z forward)
    Vector3 ViewportToLocal(Vector3 viewport) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace eng
