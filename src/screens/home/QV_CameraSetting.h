#pragma once
// The camera page: the battle camera previewed on the current hero's model. The distance and
// angle sliders move the preview only and are kept by Confirm (there is no cancel); the follow,
// shake and damage-number switches are kept at once. With the follow camera off, the battle uses
// a fixed top view, so the preview shows that view and the sliders are covered and dimmed.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

class QV_CameraSetting final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SettingCameraSetting";
    static constexpr const char* kCloseClip = "CameraSettingPage_Off";
    static constexpr float kCloseSeconds = 0.35f;
    static constexpr float kSetAsideSeconds = 0.25f;
    static constexpr float kShakeSeconds = 0.3f;
    // The fixed view of the follow camera off.
    static constexpr float kFixedDistance = 32.0f;
    static constexpr float kFixedAngle = 65.0f;
    static constexpr float kFixedLift = 1.5f;
    static constexpr float kDimmed = 0.15f;
    // Where the preview rig stands, far from the home scene's own objects.
    static constexpr float kRigX = 5000.0f;
    static constexpr int kSortingOrder = 31000;

    static void RegisterTemplate();
    static QV_CameraSetting* instance();
    static bool IsOpen();

    // ---- fields, set in the template ----
    eng::Handle<eng::Animation> animationhere;
    eng::Image* landscapeImage1 = nullptr;
    eng::Handle<eng::Transform> CharBody, dist, rot;
    eng::Slider* distSlider = nullptr;
    eng::Slider* rotSlider = nullptr;
    eng::Handle<eng::GameObject> shakeCamOn, shakeCamOff, followCamOn, followCamOff, DamageTextOn, DamageTextOff;
    eng::Handle<eng::GameObject> sliderBlock;
    eng::CanvasGroup* sliderCanvasGroup = nullptr;
    // The hero model on the preview, or null.
    eng::Handle<eng::GameObject> model;

    void init();
    // Places the hero's model; a hero without a model is logged and the page stays usable.
    void ShowCharBody(int heroId);
    void OnChangeDistSlider();
    void OnChangeRotSlider();
    void OnClickFollowCamera();
    void OnClickShakeCamera();
    void OnClickDamgerText();
    void Confirm();

protected:
    void OnDestroy() override;

private:
    void ShowFixedView();
    void ShowFollowView();
    bool closing_ = false;
};
