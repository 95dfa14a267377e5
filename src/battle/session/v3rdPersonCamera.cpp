/*
 * Moves the battle camera in two stages per physics step: a hidden pivot is pulled toward the
 * hero, then the camera is placed behind and above that pivot and turned to look ahead of it. Init
 * must find a hero and build the look object first, because FixedUpdate returns while either is
 * absent. The pivot and the current camera sit in static handles, shared by all instances and
 * dropped together at a static reset. Locking, zoom and the hit bob only change fields that the
 * next step reads.
 */
#include "battle/session/v3rdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/MapManager.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/CameraShakeSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/tween/Tween.h"

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

eng::Handle<v3rdPersonCamera> v3rdPersonCamera::_instance;
eng::Handle<Transform> v3rdPersonCamera::_targetPoint;

namespace {
constexpr float kSnapDistance = 50.0f;
constexpr float kShortestShake = 0.1f;
constexpr float kHitBob = 0.1f;
constexpr float kHitBobSeconds = 0.025f;
constexpr float kLookAhead = 2.0f;
constexpr float kDepthLag = 1.1f;


}  // namespace

v3rdPersonCamera* v3rdPersonCamera::instance() {
    if (!_instance) _instance = eng::World::Get().FindObjectOfType<v3rdPersonCamera>();
    return _instance.get();
}

// Unlike instance(), this drops a camera that is still cached and searches again. Without a world
// the cache simply stays empty.
void v3rdPersonCamera::RefreshCameraOwnership() {
    _instance = nullptr;
    if (eng::World::Current()) _instance = eng::World::Get().FindObjectOfType<v3rdPersonCamera>();
}

// Only the handles are let go; the pivot object is not destroyed here, and the next targetPoint()
// call makes a new one.
void v3rdPersonCamera::ForgetStatics() {
    _instance = nullptr;
    _targetPoint = nullptr;
}

static bool cameraReset = eng::StaticReset::Add([] { v3rdPersonCamera::ForgetStatics(); });

// The first camera to attach claims the cache; a later one does not displace it.
void v3rdPersonCamera::OnAttached() {
    if (!_instance) _instance = this;
}

// The look object does not hang under the camera, so it has to be destroyed separately. The pivot
// stays, because it is shared.
void v3rdPersonCamera::OnDestroy() {
    if (targetLookAt) eng::Object::Destroy(targetLookAt->gameObject());
}

bool v3rdPersonCamera::GetFollowCamOn() { return eng::PlayerPrefs::GetInt("PP_FollowCam", 1) != 0; }
bool v3rdPersonCamera::GetShakeCamOn() { return eng::PlayerPrefs::GetInt("PP_ShakeCam", 1) != 0; }

Transform* v3rdPersonCamera::targetPoint() {
    if (!_targetPoint) {
        eng::GameObject* point = eng::GameObject::Create("TargetPoint");
        eng::Object::DontDestroyOnLoad(point);
        _targetPoint = point->transform();
    }
    return _targetPoint.get();
}

eng::Camera* v3rdPersonCamera::myCamera() {
    if (!_camera) _camera = gameObject()->GetComponent<eng::Camera>();
    return _camera.get();
}

void v3rdPersonCamera::Init() {
    // A target set earlier wins over the current hero. With neither, nothing is set up and Init
    // has to be called again later.
    if (!target) target = BattleContext::CurrentHeroTransform();
    if (!target) return;
    _camera = gameObject()->GetComponent<eng::Camera>();
    currentTarget = targetPoint();
    distance = defaultDistance;
    // the pivot starts on the hero: from where an earlier map left it, it would trail across
    // the new room for a second, the view sweeping over sky and floor
    targetPoint()->SetPosition(target->position());
    currentTargetPos = currentTarget->position() + Vector3(0.0f, 0.0f, offSetPlayerPivot);
    current_cPos = currentTargetPos + Vector3(0.0f, currentHeight, 0.0f);
    // Each run makes a fresh look object; the previous run's one would otherwise be left behind.
    if (targetLookAt) eng::Object::Destroy(targetLookAt->gameObject());
    // the look object lives under the loader, which outlives every scene
    eng::GameObject* look =
        eng::GameObject::Create("targetLookAt", MapManager::instance ? MapManager::instance->transform() : nullptr);
    look->transform()->SetPositionAndRotation(currentTarget->position(), currentTarget->rotation());
    targetLookAt = look->transform();
    mouseY = yMaxLimit;
    // _startHeight keeps the rest height that HitShakeCamera bobs from and returns to.
    currentHeight = _startHeight = height;
    minDistance = defaultDistance = myCameraDistance;
    _lerpTargetPosSpeed = lerpTargetPosSpeed;
    followCamOn = GetFollowCamOn();
}

void v3rdPersonCamera::SnapToTarget() {
    if (!target || !targetLookAt) return;
    const float trailing = _lerpTargetPosSpeed;
    // A share of 1 brings the pivot to its goal in one call; the usual share is put back right
    // after, so later steps trail again.
    _lerpTargetPosSpeed = 1.0f;
    FollowTarget(0.0f);
    _lerpTargetPosSpeed = trailing;
    // With a zero time step CameraMovement smooths nothing, so distance and rotation get their end
    // values beforehand. CameraMovement places the camera from the rotation it finds on entry.
    distance = defaultDistance;
    targetLookAt->SetRotation(Quaternion::Euler(mouseY, mouseX, 0.0f));
    CameraMovement(0.0f);
}

// Once Init has a hero it points currentTarget at the trailing pivot instead. Passing null makes
// Init fall back to the current hero.
void v3rdPersonCamera::SetMainTarget(Transform* newTarget) {
    target = newTarget;
    currentTarget = newTarget;
    mouseY = yMaxLimit;
    Init();
}

// The camera then follows the given transform directly, without the pivot's trailing; null selects
// the main target itself, not the pivot.
void v3rdPersonCamera::SetTarget(Transform* newTarget) { currentTarget = newTarget ? newTarget : target.get(); }

void v3rdPersonCamera::SetMainCameraEnabled(bool on) {
    if (eng::Camera* camera = myCamera()) camera->set_enabled(on);
}

void v3rdPersonCamera::SetMainBodyLight(bool on) {
    if (bodylight) bodylight->SetActive(on);
}

eng::Ray v3rdPersonCamera::ScreenPointToRay(Vector3 screenPoint) {
    eng::Camera* camera = myCamera();
    return camera ? camera->ScreenPointToRay(screenPoint) : eng::Ray{};
}

void v3rdPersonCamera::FixedUpdate() {
    if (!target || !targetLookAt) return;
    float dt = eng::Time::deltaTime();
    // The pivot moves first, so that the camera is placed from this step's pivot and not the last
    // one's.
    FollowTarget(dt);
    CameraMovement(dt);
}

void v3rdPersonCamera::FollowTarget(float) {
    Transform* pivot = targetPoint();
    Vector3 p = pivot->position();
    Vector3 t = target->position();
    // A fixed share of the gap is closed per call, whatever the time step: at 0.09 a gap of 10
    // shrinks to 9.1, then to 8.28.
    float k = eng::Mathf::Clamp01(_lerpTargetPosSpeed);
    if (followCamOn) {
        Vector3 moved = p + (t - p) * k;
        // Tested after the move: at a share of 0.09 a gap of 55 still leaves 50.05, so the pivot
        // jumps straight to the hero.
        if (Vector3::Distance(moved, t) > kSnapDistance) moved = t;
        pivot->SetPosition(moved);
    } else {
        // With following off, the goal in depth is the hero's z divided by 1.1: for a hero at z =
        // 11 the pivot settles at 10.
        Vector3 moved(p.x + (t.x - p.x) * k, p.y + (t.y - p.y) * k, p.z + (t.z / kDepthLag - p.z) * k);
        // The blended x is discarded, so the pivot stays on the line x = 0 and does not swing
        // sideways with the hero.
        moved.x = 0.0f;
        pivot->SetPosition(moved);
    }
}

bool v3rdPersonCamera::HasLockTarget() {
    return EnemyTargetHandler::instance && EnemyTargetHandler::instance->target;
}

bool v3rdPersonCamera::LockedOn() {
    if (!lockCamera || !HasLockTarget()) return false;
    Transform* hero = BattleContext::CurrentHeroTransform();
    DetectorHandler* unit = hero ? hero->gameObject()->GetComponent<DetectorHandler>() : nullptr;
    // A dead hero ends the lock for the camera even while lockCamera and the enemy target are
    // still set.
    return !(unit && unit->IsDead());
}

void v3rdPersonCamera::CameraMovement(float dt) {
    if (!currentTarget) return;
    // At a step of 0.02 s the factor is 10 × 0.02 = 0.2, so a zoom from 6 to 7 stands at 6.2 after
    // one step.
    distance = eng::Mathf::Lerp(distance, defaultDistance, smoothFollow * dt);
    // The camera's place below is worked out from this earlier rotation, so a turn made in this
    // step moves the camera in the next one.
    Quaternion before = targetLookAt->rotation();
    Vector3 lookForward = before * Vector3::forward();
    Vector3 lookRight = before * Vector3::right();
    Vector3 dir = (lookForward * forward + lookRight * rightOffset).normalized();
    currentTargetPos = currentTarget->position() + Vector3(0.0f, 0.0f, offSetPlayerPivot);
    current_cPos = currentTargetPos + Vector3(0.0f, currentHeight, 0.0f);
    targetLookAt->SetPosition(current_cPos);
    Quaternion q = Quaternion::Euler(mouseY, mouseX, 0.0f);
    if (LockedOn())
        targetLookAt->SetRotation(Quaternion::Slerp(before, q, smoothCameraRotation * dt));
    else
        targetLookAt->SetRotation(q);
    Vector3 lookPoint = current_cPos + lookForward * kLookAhead + lookRight * (distance * Vector3::Dot(dir, lookRight));
    transform()->SetPosition(current_cPos + KeepInsideWalls(dir * distance));
    transform()->LookAt(lookPoint);
    movementSpeed = {};
}

bool v3rdPersonCamera::IsRoomWall(const eng::Collider& collider) {
    return !collider.isTrigger() && collider.gameObject()->name().starts_with(kWallPrefix);
}

float v3rdPersonCamera::WallFreeReach(Vector3 from, Vector3 direction, float reach) const {
    // All hits are examined, because something other than a wall may be hit first and must not
    // shorten the reach.
    float nearest = reach;
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, direction, reach))
        if (hit.collider != nullptr && IsRoomWall(*hit.collider)) nearest = std::min(nearest, hit.distance);
    return nearest;
}

Vector3 v3rdPersonCamera::KeepInsideWalls(Vector3 offset) const {
    // the walls are looked along at their middle height, as if they went up without end: a
    // camera over a wall still shows what lies beyond it
    Vector3 across(offset.x, 0.0f, offset.z);
    const float wanted = across.magnitude();
    // An offset straight up or down has no direction across the floor, and the division below
    // would be by almost zero.
    if (wanted < 1e-3f) return offset;
    across = across / wanted;
    const Vector3 from(current_cPos.x, currentTargetPos.y + kWallProbeHeight, current_cPos.z);
    // The ray runs past the wanted place by the margin, which is then taken off again, so a wall
    // just behind the camera counts too.
    const float free = std::max(0.0f, WallFreeReach(from, across, wanted + kWallMargin) - kWallMargin);
    if (free >= wanted) return offset;
    // pulled in along the view line, down to a share of the distance, so the hero never fills
    // the screen; the camera then rises over the hero for what is still beyond the wall
    const float pull = std::max(free / wanted, kLeastPull);
    // An offset 5.35 across and 2.72 up is 6 long. With 4 free the pull is 0.75 and moving in is
    // enough; with 2 free it stops at 0.6, which leaves 3.21 across, still too far.
    Vector3 pulled = offset * pull;
    const float stillAcross = wanted * pull;
    if (free >= stillAcross) return pulled;
    const float length = pulled.magnitude();
    // Keeps the pulled length while the part across is cut to what is free: 3.6 long with 2 free
    // gives √(12.96 − 4) ≈ 2.99 of height.
    const float up = std::sqrt(std::max(0.0f, length * length - free * free));
    return across * free + Vector3(0.0f, offset.y >= 0.0f ? up : -up, 0.0f);
}

void v3rdPersonCamera::LockCamera(bool on) {
    lockCamera = on;
    _isClickTheOnLock = true;
    assistRotate = !on;
    EnemyTargetHandler* targeting = EnemyTargetHandler::instance;
    if (on) {
        if (targeting) targeting->EnableLockTarget();
        return;
    }
    if (targeting) {
        targeting->DisableLockTarget();
        targeting->target = nullptr;
    }
    _preLockedTarget = nullptr;
}

std::string v3rdPersonCamera::MainMenuSprite(const std::string& name) {
    std::string path = kMainMenuSheet + name;
    return eng::Sprites::Load(path) ? path : std::string();
}

void v3rdPersonCamera::ChangeAutoCameraButton(eng::Image* image) {
    assistRotate = !assistRotate;
    if (image) image->SetSprite(MainMenuSprite(assistRotate ? kAutoCameraOnSprite : kAutoCameraOffSprite));
}

bool v3rdPersonCamera::CullingRayCast(Vector3 from, const ClipPlanePoints& to, eng::RaycastHit& hitInfo,
                                      float maxDistance, int cullingLayer, eng::Color) {
    if (!eng::Physics::Raycast(from, to.LowerLeft - from, hitInfo, maxDistance, cullingLayer)) return false;
    // Written on a hit only; after a miss the field still holds the distance of an earlier hit.
    cullingDistance = hitInfo.distance;
    return true;
}

void v3rdPersonCamera::RotateCamera(float x, float y) {
    mouseY = yMaxLimit;
    if (lockCamera && HasLockTarget()) return;
    movementSpeed = eng::Vector2(rotateDirection * x, -rotateDirection * y);
    float angle = yMaxLimit * 0.2f;
    while (angle < -360.0f) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    // With the header's defaults 27 × 0.2 = 5.4, which is raised to the minimum of 6. The inner
    // max keeps the upper bound from falling below the lower one, as std::clamp requires.
    defaultDistance = std::clamp(angle, minDistance, std::max(minDistance, 7.5f));
}

void v3rdPersonCamera::ShakeCamera(float seconds) {
    if (!GetShakeCamOn()) return;
    eng::ShakeRequest request;
    request.duration = std::max(kShortestShake, seconds);
    eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Shake(request);
}

void v3rdPersonCamera::ShakeCameraElastic(int, float seconds) { ShakeCamera(seconds); }

void v3rdPersonCamera::HitShakeCamera() {
    if (!targetLookAt) return;
    // A new hit ends a bob still in progress; the height then returns to rest, so bobs do not
    // build on each other.
    eng::Tween::Cancel(targetLookAt.get());
    height = currentHeight = _startHeight;
    // The bob drives the height the step places the pivot with, so that it is seen.
    eng::Handle<v3rdPersonCamera> self = this;
    // Two loops of 0.025 s go 0.1 up and back, 0.05 s in all. The callbacks test a handle because
    // the camera may be gone when they run.
    eng::Tween::Value(_startHeight, _startHeight + kHitBob, kHitBobSeconds,
                      [self](float value) {
                          if (!self) return;
                          self->height = value;
                          self->currentHeight = value;
                      })
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetLink(targetLookAt.get())
        .OnComplete([self] {
            if (!self) return;
            self->height = self->_startHeight;
            self->currentHeight = self->_startHeight;
        });
}
