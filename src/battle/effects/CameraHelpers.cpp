/*
 * Holds the runtime side of several independent camera components: field of view, following,
 * shaking, depth switching, a looping flight and a cut-scene fade. Those that others must reach
 * publish themselves in a static pointer on Awake and withdraw it on OnDestroy. Shake requests
 * either go to the engine's shake system through ShakeAll, go to the battle camera, or move an
 * object directly. Timed moves and fades are handed to tweens.
 */
#include "battle/effects/CameraHelpers.h"

#include "battle/effects/SuperQuality.h"

#include <algorithm>

#include "battle/session/v3rdPersonCamera.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShakeSystem.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "data/profile/QV_PlayerPref.h"

SmoothCamera* SmoothCamera::instance = nullptr;
eng::Camera* SmoothCamera::mainCamera = nullptr;
CameraShakeLoot* CameraShakeLoot::myCameraShake = nullptr;
DrinkMachineCamera* DrinkMachineCamera::instance = nullptr;
NPCLookPoint* NPCLookPoint::instance = nullptr;

namespace {
// Registers the callback during static initialisation. It clears the raw static pointers so that
// none outlives the objects it pointed to; a new static pointer here needs its own line in the
// list.
const bool kReset = eng::StaticReset::Add([] {
    SmoothCamera::instance = nullptr;
    SmoothCamera::mainCamera = nullptr;
    CameraShakeLoot::myCameraShake = nullptr;
    DrinkMachineCamera::instance = nullptr;
    NPCLookPoint::instance = nullptr;
    AnimationCameraHandler::instance = nullptr;
});

void ShakeAll(const eng::ShakeRequest& request) {
    eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Shake(request);
}
}  // namespace

// ---- MainCamera_IphoneOrIpad

int MainCamera_IphoneOrIpad::FovFor(float p) const {
    // The bands overlap between 0.6 and 0.7, and the later test decides: 0.65 passes the first two
    // and ends with ipadFov. Exactly 1.4 is still ipadFov, and exactly 2.0 is newIphoneFov.
    int fov = 0;
    if (p <= 0.7f) fov = landscapeFov;
    if (p > 0.6f && p <= 1.4f) fov = ipadFov;
    if (p > 1.4f && p < 2.0f) fov = iphoneFov;
    if (p >= 2.0f) fov = newIphoneFov;
    return fov;
}

void MainCamera_IphoneOrIpad::Apply() {
    auto* camera = gameObject()->GetComponent<eng::Camera>();
    if (camera == nullptr) return;
    // the screen's shape in the orientation chosen, as the resolution manager worked it out;
    // before there is one, the screen's own
    float proportion = 0.0f;
    if (const SuperQuality_Resolution* manager = SuperQuality_Resolution::instance) proportion = manager->proportion;
    if (proportion <= 0.0f) {
        // A screen without width would make the division below meaningless, so the camera keeps
        // the field of view it has.
        const float width = static_cast<float>(eng::Screen::width());
        if (width <= 0) return;
        proportion = static_cast<float>(eng::Screen::height()) / width;
    }
    camera->set_fieldOfView(static_cast<float>(FovFor(proportion)));
}

// ---- SmoothCamera

void SmoothCamera::Awake() {
    instance = this;
    mainCamera = gameObject()->GetComponent<eng::Camera>();
    // Kept as the rotation FixRotationButton returns to, so it has to be read before anything
    // turns the camera.
    startEuler_ = transform()->eulerAngles();
}

void SmoothCamera::OnDestroy() {
    // If a newer camera has already taken over the static pointers, the old one must not clear
    // them on its way out.
    if (instance != this) return;
    instance = nullptr;
    mainCamera = nullptr;
}

void SmoothCamera::FixRotationButton() { transform()->SetEulerAngles(startEuler_); }

void SmoothCamera::FixedUpdate() {
    if (!target) return;
    const eng::Vector3 here = transform()->position();
    const eng::Vector3 d = target->position() - here;
    // The step grows with the distance, so the camera slows as it gets near. At distance 2 with a
    // delta of 0.02 s and no offset, the velocity is 10, the step 0.2, and a speed of 0.25 moves
    // the camera 0.05.
    const float interpVelocity = d.magnitude() * 5.0f;
    const eng::Vector3 targetPos = here + d.normalized() * interpVelocity * eng::Time::deltaTime();
    transform()->SetPosition(here + (targetPos + offset - here) * std::clamp(speed, 0.0f, 1.0f));
}

// ---- CameraShakeLoot

void CameraShakeLoot::Awake() {
    myCameraShake = this;
    // The resting place is read once. Update puts the object back here on every idle frame, so
    // moving it from elsewhere does not last.
    origin_ = transform()->position();
}

void CameraShakeLoot::OnDestroy() {
    if (myCameraShake == this) myCameraShake = nullptr;
}

// A new call replaces the strength and time of a running shake; they are not added together.
void CameraShakeLoot::ShakeCamera(float power, float duration) {
    shakeAmount = power;
    shakeTimer = duration;
}

void CameraShakeLoot::Update() {
    // The timer starts at -1, so nothing shakes before the first call. Zero still counts as
    // running, which gives a duration of 0 one jolt before the object returns.
    if (shakeTimer >= 0) {
        const eng::Vector2 jolt = eng::Random::insideUnitCircle();
        // Sideways movement is held to 30 percent of the vertical: a jolt of (0.5, 0.5) at amount
        // 1 moves the object by 0.15 and 0.5.
        transform()->SetPosition(transform()->position() +
                                 eng::Vector3(jolt.x * shakeAmount * 0.3f, jolt.y * shakeAmount, 0));
        shakeTimer -= eng::Time::deltaTime();
    } else {
        transform()->SetPosition(origin_);
    }
}

// ---- shakes

void ShakeCameraElastic::OnEnable() {
    if (GameSettings::QualitySettingNum <= 1) return;
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance())
        camera->ShakeCameraElastic(static_cast<int>(easeTypeForShakeCamera), shakeTime);
}

void AD_SuperSimple_ShakeCameraElastic::Shake(float seconds) {
    if (!QV_PlayerPref::GetShakeCamOn()) return;
    eng::ShakeRequest request;
    // Very short requests are raised to kShortest, so 0.02 becomes 0.1 seconds.
    request.duration = std::max(kShortest, seconds);
    ShakeAll(request);
}

void SelfStartAndShakeCamera::OnEnable() {
    switch (shakeType) {
        case ShakeType::RoughShake: {
            eng::ShakeRequest request;
            request.magnitude = power;
            request.roughness = rough;
            request.fadeIn = fadeIn;
            request.fadeOut = fadeOut;
            // The shake lasts exactly as long as its two fades, 3.4 seconds with the default
            // values.
            request.duration = fadeIn + fadeOut;
            ShakeAll(request);
            break;
        }
        case ShakeType::YShake:
            if (target) {
                // the punch ease reads the end value as the size of the jolt
                eng::Transform* t = target->transform();
                // The vertical punch takes fadeOut as its whole length; power, rough and fadeIn
                // play no part in it.
                eng::Tween::LocalMoveY(t, t->localPosition().y, fadeOut).SetEase(eng::Ease::Punch);
            }
            break;
    }
}

// ---- DrinkMachineCamera

void DrinkMachineCamera::Awake() {
    // The pointer is set before the object switches itself off, so callers can still reach the
    // hidden camera to enable it.
    instance = this;
    gameObject()->SetActive(false);
}

void DrinkMachineCamera::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DrinkMachineCamera::EnableAndMoveFront() {
    // The depth is set before activation, so the camera is already in front when it appears.
    if (auto* camera = gameObject()->GetComponent<eng::Camera>()) camera->set_depth(kFrontDepth);
    gameObject()->SetActive(true);
}

void DrinkMachineCamera::DisableAndMoveBack() {
    if (auto* camera = gameObject()->GetComponent<eng::Camera>()) camera->set_depth(kBackDepth);
    gameObject()->SetActive(false);
}

// ---- UIThemeCam

void UIThemeCam::Start() { PlayLeg(0); }

// Leg n flies from point 2n to point 2n + 1: leg 3 uses points 6 and 7, and leg 5 wraps to leg 0.
// A missing camera or point ends the loop, since the next leg is started only by the completion of
// this one. Rotation is taken from the first point and does not change during the leg.
void UIThemeCam::PlayLeg(int leg) {
    leg_ = leg % kLegs;
    const size_t from = static_cast<size_t>(leg_) * 2;
    if (!targetCamera || positions.size() < from + 2 || !positions[from] || !positions[from + 1]) return;
    eng::Transform* camera = targetCamera->transform();
    camera->SetPositionAndRotation(positions[from]->position(), positions[from]->rotation());
    // The callback holds a handle instead of a bare this, and tests it before starting the next
    // leg.
    eng::Handle<UIThemeCam> self = this;
    eng::Tween::Move(camera, positions[from + 1]->position(), interval).SetLink(gameObject()).OnComplete([self] {
        if (self) self->PlayLeg(self->leg_ + 1);
    });
}

// ---- AnimationCameraHandler

AnimationCameraHandler* AnimationCameraHandler::instance = nullptr;

void AnimationCameraHandler::Reset() {
    for (auto* go : {aniGroup.get(), aniCamera.get(), aniCanvas.get(), lordGroup.get()})
        if (go != nullptr) go->SetActive(false);
    if (fadeInImage) {
        eng::Color c = fadeInImage->color();
        // Only the alpha is cleared, so the image keeps its tint for the next fade.
        c.a = 0.0f;
        fadeInImage->SetColor(c);
    }
}

void AnimationCameraHandler::EnableAnimationCamera() {
    // Clears what an earlier scene left on, including its fade, before the group is shown.
    Reset();
    if (aniGroup) aniGroup->SetActive(true);
}

void AnimationCameraHandler::FadeInOut(float from, float to, float seconds, float delay) {
    // Reset switches the canvas off, so each fade has to switch it on again.
    if (aniCanvas) aniCanvas->SetActive(true);
    if (!fadeInImage) return;
    eng::Color c = fadeInImage->color();
    // The starting alpha applies at once and holds through the delay. From 0 to 1 over 0.5 seconds
    // with a delay of 1, the image stays clear for a second and is full at 1.5.
    c.a = from;
    fadeInImage->SetColor(c);
    eng::Tween::Fade(static_cast<eng::Colorable*>(fadeInImage.get()), to, seconds).SetDelay(delay);
}
