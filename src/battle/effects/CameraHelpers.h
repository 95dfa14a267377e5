#pragma once
// Small camera components placed on scene objects: field of view by screen shape, a smooth
// follow camera, a fly-through, shakes and depth helpers.
#include "platform/Engine.h"
#include <vector>

#include "platform/tween/Ease.h"

namespace eng {
class Camera;
}

// Fits its camera's field of view to the screen's shape (height / width).
class MainCamera_IphoneOrIpad final : public eng::Behaviour {
public:
    int landscapeFov = 40;
    int ipadFov = 60;
    int iphoneFov = 60;
    int newIphoneFov = 66;

    // The bands are tried in order and a later match wins, so the landscape one ends at 0.6.
    int FovFor(float proportion) const;
    // Also called when the resolution is laid out again.
    void Apply();

protected:
    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }
};

// Eases toward its target on each physics step.
class SmoothCamera final : public eng::Behaviour {
public:
    static SmoothCamera* instance;
    static eng::Camera* mainCamera;

    eng::Handle<eng::Transform> target;
    eng::Vector3 offset;
    float speed = 0.25f;

    void SetFocusOffset(float x, float y, float z) { offset = {x, y, z}; }
    void FixRotationButton();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    eng::Vector3 startEuler_;
};

// Jitters its object while the timer runs (the jolts add up), then holds it at its first place.
class CameraShakeLoot final : public eng::Behaviour {
public:
    static CameraShakeLoot* myCameraShake;
    float shakeTimer = -1.0f;
    float shakeAmount = 0.0f;

    void ShakeCamera(float power, float duration);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Vector3 origin_;
};

// An elastic shake of the battle camera whenever enabled, above quality level 1.
class ShakeCameraElastic final : public eng::Behaviour {
public:
    eng::Ease easeTypeForShakeCamera = eng::Ease::InExpo;
    float shakeTime = 0.3f;

protected:
    void OnEnable() override;
};

// Shakes every camera whenever enabled, when the player allows camera shakes.
class AD_SuperSimple_ShakeCameraElastic final : public eng::Behaviour {
public:
    static constexpr float kShortest = 0.1f;
    float shakeTime = 0.3f;
    // Also the sample the shake option plays when it is turned on.
    static void Shake(float seconds);

protected:
    void OnEnable() override { Shake(shakeTime); }
};

enum class ShakeType { RoughShake = 1, YShake = 2 };

// One shake whenever enabled: a rough shake of the cameras, or a vertical punch of its target.
class SelfStartAndShakeCamera final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> target;
    ShakeType shakeType = ShakeType::RoughShake;
    float power = 3.0f;
    float rough = 4.0f;
    float fadeIn = 0.4f;
    float fadeOut = 3.0f;

protected:
    void OnEnable() override;
};

// The drink machine's close camera: hidden until brought to the front.
class DrinkMachineCamera final : public eng::Behaviour {
public:
    static DrinkMachineCamera* instance;
    static constexpr float kFrontDepth = 70;
    static constexpr float kBackDepth = -100;
    void EnableAndMoveFront();
    void DisableAndMoveBack();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A marker other scene objects may look at.
class NPCLookPoint final : public eng::Behaviour {
public:
    static NPCLookPoint* instance;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

// A looping fly-through: five legs between pairs of points, each `interval` seconds long.
class UIThemeCam final : public eng::Behaviour {
public:
    static constexpr int kLegs = 5;
    eng::Handle<eng::Camera> targetCamera;
    std::vector<eng::Handle<eng::Transform>> positions;  // ten points, two per leg
    float interval = 5.0f;
    int currentLeg() const { return leg_; }

protected:
    void Start() override;

private:
    void PlayLeg(int leg);
    int leg_ = 0;
};

// The animation camera of cut-scenes, with a fade image and the lord's banner.
class AnimationCameraHandler final : public eng::Behaviour {
public:
    static AnimationCameraHandler* instance;
    eng::Handle<eng::GameObject> aniGroup, aniCamera, aniCanvas, lordGroup;
    eng::Handle<eng::Image> fadeInImage, lordFrame;
    eng::Handle<eng::GameObject> aniAnimation;
    eng::Handle<eng::CanvasGroup> lordCanvasGroup;
    eng::Handle<eng::Transform> lordScalePoint;
    eng::Handle<eng::Text> lordNameText, lordFloorText;

    void Reset();
    void EnableAnimationCamera();
    void DisableAnimationCamera() { Reset(); }
    void FadeInOut(float from, float to, float seconds, float delay = 0.0f);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

// Left Alt frees the cursor: it locks and at once unlocks it, so it always ends free. The
// window host never captures the cursor, so there is nothing to undo.
class cameraRotationControll final : public eng::Behaviour {};
