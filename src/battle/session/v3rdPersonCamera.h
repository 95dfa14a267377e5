#pragma once
// The battle camera: follows a hidden pivot that trails the hero and looks down on it from
// behind at a fixed pitch and heading, so joystick directions are screen directions. It moves
// once per physics step.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

#include "platform/physics/PhysicsTypes.h"

class DetectorHandler;
namespace eng {
class Collider;
class Image;
}

// The four corners of the camera's near clip plane, in world space.
struct ClipPlanePoints {
    eng::Vector3 UpperLeft, UpperRight, LowerLeft, LowerRight;
};

class v3rdPersonCamera : public eng::Behaviour {
public:
    static v3rdPersonCamera* instance();
    static void RefreshCameraOwnership();
    static void ForgetStatics();

    eng::Handle<eng::GameObject> bodylight;
    eng::Handle<eng::GameObject> fakeFog;
    eng::Handle<eng::Transform> target;
    float lerpTargetPosSpeed = 0.09f;
    float _lerpTargetPosSpeed = 1.0f;
    float smoothCameraRotation = 4.0f;
    bool assistRotate = false;
    bool lockCamera = false;
    float rightOffset = 0.0f;
    float defaultDistance = 2.5f;
    float height = 1.4f;
    float smoothFollow = 10.0f;
    float yMaxLimit = 27.0f;
    float offSetPlayerPivot = 0.0f;
    eng::Handle<eng::Transform> currentTarget;
    eng::Vector2 movementSpeed;
    eng::Handle<eng::Transform> targetLookAt;
    eng::Vector3 currentTargetPos;
    eng::Vector3 current_cPos;
    float distance = 6.0f;
    float mouseY = 0.0f;
    float mouseX = 0.0f;
    float _startHeight = 0.0f;
    float currentHeight = 0.0f;
    float cullingDistance = 0.0f;
    float forward = -1.0f;
    float minDistance = 6.0f;
    int rotateDirection = 1;
    eng::Handle<DetectorHandler> _preLockedTarget;
    bool _isClickTheOnLock = false;
    float myCameraDistance = 6.0f;
    bool followCamOn = true;

    eng::Transform* targetPoint();
    eng::Camera* myCamera();

    void Init();
    // Puts the pivot on the hero and the camera where its steps would settle, at once: the
    // first frame of a map already shows the room as it is played.
    void SnapToTarget();
    // The room's walls keep the camera in: its place is pulled in toward the hero while a wall
    // stands between them (seen from above), so the view never leaves the room.
    static constexpr const char* kWallPrefix = "Wall";
    static constexpr float kWallProbeHeight = 1.0f;
    static constexpr float kWallMargin = 0.3f;
    static constexpr float kLeastPull = 0.6f;
    static bool IsRoomWall(const eng::Collider& collider);
    // The camera's offset from its look pivot once the walls are kept.
    eng::Vector3 KeepInsideWalls(eng::Vector3 offset) const;
    void SetMainTarget(eng::Transform* newTarget);
    void SetTarget(eng::Transform* newTarget);
    void SetDistanceAway(float newDistance) { defaultDistance = newDistance; }
    void LookAtPlayerBehind() {}
    void LookAtPlayerBehind(float) { mouseY = yMaxLimit; }
    void SetFrontCamera() {}
    bool CanMoveCamera() { return true; }
    void SetMainCameraEnabled(bool on);
    void SetMainBodyLight(bool on);
    eng::Ray ScreenPointToRay(eng::Vector3 screenPoint);
    void LockCamera(bool on);
    // Flips the auto camera and shows the main-menu sprite of its new state on the button.
    void ChangeAutoCameraButton(eng::Image* image);
    static constexpr const char* kAutoCameraOnSprite = "CameraButton_On";
    static constexpr const char* kAutoCameraOffSprite = "CameraButton_Off";
    // The battle interface's sprite sheet of the main menu, where the two faces above are.
    static constexpr const char* kMainMenuSheet = "MainMenu/";
    // The sheet's sprite of that name as an asset path, or empty when the sheet has none.
    static std::string MainMenuSprite(const std::string& name);
    // A ray from `from` toward the clip plane's lower-left corner, `distance` long, against the
    // mask; a hit keeps its distance in `cullingDistance`. The colour is for debug drawing.
    bool CullingRayCast(eng::Vector3 from, const ClipPlanePoints& to, eng::RaycastHit& hitInfo, float distance,
                        int cullingLayer, eng::Color color);
    void RotateCamera(float x, float y);
    void ShakeCamera(float seconds);
    void ShakeCameraElastic(int kind, float seconds);
    void HitShakeCamera();

    // The hero's follow and shake switches as the settings keep them.
    static bool GetFollowCamOn();
    static bool GetShakeCamOn();

protected:
    void OnAttached() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void FollowTarget(float dt);
    void CameraMovement(float dt);
    bool LockedOn();
    // How far a ray from `from` goes before a room wall, at most `reach`.
    float WallFreeReach(eng::Vector3 from, eng::Vector3 direction, float reach) const;
    static bool HasLockTarget();

    static eng::Handle<v3rdPersonCamera> _instance;
    static eng::Handle<eng::Transform> _targetPoint;
    eng::Handle<eng::Camera> _camera;
};
