#include "screens/home/QV_CameraSetting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/session/HeroTemplates.h"
#include "data/content/SkinNames.h"
#include "data/profile/QV_PlayerPref.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

using testing_support::MissionPageWorld;

// The camera page opened from the settings page.
struct CameraOpen {
    CameraOpen() : home(true) {
        hero_templates::RegisterSkinTemplates();
        QV_SettingPage::instance()->Setup();
        home.tw().RunFrames(2);
        QV_SettingPage::instance()->OnClickCameraSetting();
        page = on_demand::Live<QV_CameraSetting>();
        home.tw().RunFrames(2);
    }
    MissionPageWorld home;
    QV_CameraSetting* page = nullptr;
};

float Angle(const eng::Transform& t) {
    float x = t.localEulerAngles().x;
    return x > 180 ? x - 360 : x;
}

// The sliders move the preview only; Confirm stores them, brings the settings page back and
// closes the camera page.
TEST(QVCameraSetting, TheSlidersAreStoredOnlyByConfirm) {
    CameraOpen open;
    ASSERT_TRUE(open.page);
    open.home.tw().RunSeconds(0.3f);
    EXPECT_FALSE(QV_SettingPage::instance()->gameObject()->activeSelf()) << "the settings page is set aside";
    const float distance = QV_PlayerPref::GetCamDistOn(), angle = QV_PlayerPref::GetCamRotOn();
    EXPECT_EQ(open.page->distSlider->value(), distance);
    open.page->distSlider->SetValue(distance + 3);
    open.page->rotSlider->SetValue(angle - 10);
    EXPECT_FLOAT_EQ(open.page->dist->localPosition().z, -(distance + 3));
    EXPECT_NEAR(Angle(*open.page->rot), angle - 10, 0.01f);
    EXPECT_EQ(QV_PlayerPref::GetCamDistOn(), distance) << "nothing is stored before Confirm";
    EXPECT_EQ(QV_PlayerPref::GetCamRotOn(), angle);
    open.page->Confirm();
    EXPECT_EQ(QV_PlayerPref::GetCamDistOn(), distance + 3);
    EXPECT_EQ(QV_PlayerPref::GetCamRotOn(), angle - 10);
    EXPECT_TRUE(QV_SettingPage::instance()->gameObject()->activeSelf());
    open.home.tw().RunSeconds(0.5f);
    EXPECT_FALSE(QV_CameraSetting::IsOpen());
}

// With the follow camera off the preview keeps the fixed view, the sliders covered and dimmed,
// whatever they show; the switches are stored at once.
TEST(QVCameraSetting, FollowOffShowsTheFixedViewAndTheSwitchesAreStoredAtOnce) {
    CameraOpen open;
    ASSERT_TRUE(QV_PlayerPref::GetFollowCamOn());
    open.page->OnClickFollowCamera();
    EXPECT_FALSE(QV_PlayerPref::GetFollowCamOn());
    EXPECT_TRUE(open.page->sliderBlock->activeSelf());
    EXPECT_FLOAT_EQ(open.page->sliderCanvasGroup->alpha(), 0.15f);
    EXPECT_FLOAT_EQ(open.page->dist->localPosition().z, -32.0f);
    EXPECT_NEAR(Angle(*open.page->rot), 65.0f, 0.01f);
    EXPECT_FLOAT_EQ(open.page->rot->localPosition().z, 1.5f);
    open.page->OnClickFollowCamera();
    EXPECT_TRUE(QV_PlayerPref::GetFollowCamOn());
    EXPECT_FALSE(open.page->sliderBlock->activeSelf());
    EXPECT_FLOAT_EQ(open.page->dist->localPosition().z, -open.page->distSlider->value());

    const bool shake = QV_PlayerPref::GetShakeCamOn(), numbers = QV_PlayerPref::GetDamageTextOn();
    open.page->OnClickShakeCamera();
    open.page->OnClickDamgerText();
    EXPECT_EQ(QV_PlayerPref::GetShakeCamOn(), !shake);
    EXPECT_EQ(QV_PlayerPref::GetDamageTextOn(), !numbers);
    EXPECT_EQ(open.page->DamageTextOn->activeSelf(), !numbers);
}

// Each of the eleven heroes has a preview model; the tenth's two names lead to one skin; an id
// without a model is logged and leaves the page usable.
TEST(QVCameraSetting, EachHeroHasAPreviewModel) {
    CameraOpen open;
    for (int hero = 15001; hero <= 15011; ++hero) {
        SCOPED_TRACE(hero);
        open.page->ShowCharBody(hero);
        ASSERT_TRUE(open.page->model);
        EXPECT_EQ(open.page->model->transform()->parent(), open.page->CharBody.get());
        EXPECT_NE(open.page->model->name().find(skin_names::PreviewName(hero)), std::string::npos);
    }
    EXPECT_EQ(skin_names::TemplatePath("NoName_3"), skin_names::TemplatePath("Girl_6"));
    EXPECT_TRUE(eng::Resources::LoadTemplate(skin_names::TemplatePath("NoName_3")));
    open.page->ShowCharBody(15099);
    EXPECT_FALSE(open.page->model);
    EXPECT_TRUE(open.home.tw().log().Contains("no preview model for hero 15099", eng::LogLevel::Warning));
    open.page->distSlider->SetValue(25);
    open.page->Confirm();
    EXPECT_EQ(QV_PlayerPref::GetCamDistOn(), 25);
}

}  // namespace
