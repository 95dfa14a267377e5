/*
 * Runs the camera settings page, which poses a preview rig from the sliders and stores the
 * switches and slider values in the player preferences. init puts the home interface aside, loads
 * the stored values and picks one of two poses, ShowFollowView or ShowFixedView. The switch
 * handlers flip a stored preference and redraw its pair of pictures. Confirm stores the sliders,
 * brings back what init put aside and destroys the page after its closing clip.
 */
#include "screens/home/QV_CameraSetting.h"

#include "battle/effects/CameraHelpers.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "data/content/SkinNames.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Unset handles are skipped, so a template lacking one of the pictures still works.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetUiCamera(bool shown) {
    if (HomeTab* tab = HomeTab::Instance(); tab && tab->UICam) tab->UICam->gameObject()->SetActive(shown);
}

}  // namespace

QV_CameraSetting* QV_CameraSetting::instance() { return on_demand::Instance<QV_CameraSetting>(); }

bool QV_CameraSetting::IsOpen() { return on_demand::Live<QV_CameraSetting>() != nullptr; }

void QV_CameraSetting::OnDestroy() { on_demand::Forget(this); }

void QV_CameraSetting::init() {
    closing_ = false;
    if (landscapeImage1) {
        // Without a backdrop there is no current area to ask for, so the picture of area 1 is
        // used.
        const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
        landscapeImage1->SetSprite(QV_MapLandscape::LandscapePath(area, BattleManager::isDarkMode));
    }
    if (QV_CheckIntro* intro = QV_CheckIntro::Live()) intro->gameObject()->SetActive(false);
    const GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    // With no hero equipped the id is 0, and ShowCharBody decides whether a model exists for it.
    ShowCharBody(hero ? hero->itemId : 0);
    SetUiCamera(false);
    if (QV_SettingPage* page = on_demand::Live<QV_SettingPage>()) {
        page->TempOff();
        // The delayed call holds a handle and tests it, because the setting page may be destroyed
        // within the 0.25 seconds.
        eng::Handle<eng::GameObject> held = page->gameObject();
        Invoke([held] {
            if (held) held->SetActive(false);
        },
               kSetAsideSeconds);
    }
    // The sliders must have their stored values before the view is chosen, since ShowFollowView
    // reads the pose from them. Setting them without notice keeps the change handlers from running
    // early.
    if (distSlider) distSlider->SetValueWithoutNotify(QV_PlayerPref::GetCamDistOn());
    if (rotSlider) rotSlider->SetValueWithoutNotify(QV_PlayerPref::GetCamRotOn());
    if (QV_PlayerPref::GetFollowCamOn())
        ShowFollowView();
    else
        ShowFixedView();
    SetShown(shakeCamOn, QV_PlayerPref::GetShakeCamOn());
    SetShown(shakeCamOff, !QV_PlayerPref::GetShakeCamOn());
    SetShown(DamageTextOn, QV_PlayerPref::GetDamageTextOn());
    SetShown(DamageTextOff, !QV_PlayerPref::GetDamageTextOn());
    gameObject()->SetActive(true);
}

void QV_CameraSetting::ShowCharBody(int heroId) {
    // The old model goes first, so both early returns below leave the preview empty and not
    // showing the previous hero.
    if (model) eng::Object::Destroy(model.get());
    model = nullptr;
    const std::string name = skin_names::PreviewName(heroId);
    if (name.empty() || !CharBody) {
        eng::Log::WarningF("The camera page has no preview model for hero {0}; the preview stays empty", heroId);
        return;
    }
    // the skin models are registered with the battle's; the home screen may come first
    if (!eng::Resources::LoadTemplate(skin_names::TemplatePath(name))) hero_templates::RegisterSkinTemplates();
    eng::GameObject* body = eng::Resources::Instantiate(skin_names::TemplatePath(name), {}, eng::Quaternion::identity(),
                                                        CharBody.get());
    if (!body) {
        eng::Log::WarningF("The camera page's model of hero {0} is missing; the preview stays empty", heroId);
        return;
    }
    body->transform()->SetLocalPosition({});
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Inactive children are searched too, and skin 0 is used when there is no profile.
    if (auto* skin = body->GetComponentInChildren<SuperSkinGenerator>(true)) skin->GenSkinPart(profile ? profile->usingSkin : 0);
    if (auto* package = body->GetComponent<CharSkinPackage>()) {
        eng::Animator* animator = body->GetComponent<eng::Animator>();
        // An animator already on the model is given the package's controller; otherwise one is
        // added with it. Either way the pointer is set before the avatar is assigned.
        if (animator)
            animator->set_runtimeAnimatorController(package->animationController);
        else
            animator = body->AddComponent<eng::Animator>(package->animationController);
        animator->set_avatar(package->theAvatar);
    }
    model = body;
}

void QV_CameraSetting::ShowFixedView() {
    SetShown(followCamOn, false);
    SetShown(followCamOff, true);
    SetShown(sliderBlock, true);
    if (sliderCanvasGroup) sliderCanvasGroup->SetAlpha(kDimmed);
    // The camera hangs under dist, which hangs under rot. At distance 32 and angle 65 it stands
    // about 29 above the pivot and 13.5 behind it, and the lift then shifts the pivot by 1.5 along
    // z.
    if (dist) dist->SetLocalPosition({0, 0, -kFixedDistance});
    if (rot) {
        rot->SetLocalEulerAngles({kFixedAngle, 0, 0});
        rot->SetLocalPosition({0, 0, kFixedLift});
    }
}

void QV_CameraSetting::ShowFollowView() {
    SetShown(followCamOn, true);
    SetShown(followCamOff, false);
    SetShown(sliderBlock, false);
    if (sliderCanvasGroup) sliderCanvasGroup->SetAlpha(1.0f);
    // The slider handlers do the posing, so the view equals what dragging to the same values would
    // give.
    OnChangeDistSlider();
    OnChangeRotSlider();
    // Clears the lift that ShowFixedView puts on the pivot; without this the follow view would
    // stay shifted by 1.5.
    if (rot) rot->SetLocalPosition({});
}

void QV_CameraSetting::OnChangeDistSlider() {
    // The value is negated to put the camera behind the pivot: 20 on the slider becomes z = -20.
    // As this is local to rot, the distance changes without altering the angle.
    if (dist && distSlider) dist->SetLocalPosition({0, 0, -distSlider->value()});
}

void QV_CameraSetting::OnChangeRotSlider() {
    if (rot && rotSlider) rot->SetLocalEulerAngles({rotSlider->value(), 0, 0});
}

void QV_CameraSetting::OnClickFollowCamera() {
    QV_SoundUtils::PlayClick();
    // The stored preference is what gets flipped. The sliders keep their values while the fixed
    // view is shown, so switching back restores the earlier pose.
    const bool on = !QV_PlayerPref::GetFollowCamOn();
    QV_PlayerPref::SetFollowCamOn(on);
    if (on)
        ShowFollowView();
    else
        ShowFixedView();
}

void QV_CameraSetting::OnClickShakeCamera() {
    QV_SoundUtils::PlayClick();
    const bool on = !QV_PlayerPref::GetShakeCamOn();
    QV_PlayerPref::SetShakeCamOn(on);
    // the sample shake, played only now that shakes are allowed
    if (on) AD_SuperSimple_ShakeCameraElastic::Shake(kShakeSeconds);
    SetShown(shakeCamOn, on);
    SetShown(shakeCamOff, !on);
}

void QV_CameraSetting::OnClickDamgerText() {
    QV_SoundUtils::PlayClick();
    const bool on = !QV_PlayerPref::GetDamageTextOn();
    QV_PlayerPref::SetDamageTextOn(on);
    SetShown(DamageTextOn, on);
    SetShown(DamageTextOff, !on);
}

void QV_CameraSetting::Confirm() {
    // The page lives on for 0.35 seconds after the first press, and a second press in that time
    // must not store and close again.
    if (closing_) return;
    closing_ = true;
    // Both values are stored even when the follow camera is off and the sliders are covered.
    if (distSlider) QV_PlayerPref::SetCamDistOn(distSlider->value());
    if (rotSlider) QV_PlayerPref::SetCamRotOn(rotSlider->value());
    SetUiCamera(true);
    if (QV_SettingPage* page = on_demand::Live<QV_SettingPage>()) {
        // The page is activated before TempOn, mirroring init, where TempOff comes first and the
        // deactivation later.
        page->gameObject()->SetActive(true);
        page->TempOn();
    }
    if (animationhere) animationhere->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
    QV_SoundUtils::PlayCloseMenu();
    if (QV_MapLandscape* backdrop = QV_MapLandscape::instance) {
        // Off and on again leaves the backdrop active, whatever state it was in before.
        backdrop->gameObject()->SetActive(false);
        backdrop->gameObject()->SetActive(true);
    }
}
