#pragma once
// The in-battle pause menu: it freezes the battle and shows the hero's card, the battle skills
// taken in this run as a grid of icons, and the device settings (sound, music, joystick,
// rotation, quality, damage numbers, camera shake, the follow camera with its distance and
// angle). From it the player continues, replays the current stage from its start, or leaves
// the run for the home scene without its rewards. Every switch is written to the preference
// store at once; the two camera sliders are written when the menu goes.
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// One icon of the skill grid.
class QV_SkillBox final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> TheImage;
    eng::Handle<eng::Text> TheFont;
    eng::Handle<eng::Button> TheButton;
    std::function<void(int)> callBack;
    int tempId = -1;
    bool repeatable = false;

    // Shows the skill's icon and, when the box has a label, its name; the box does not answer
    // taps until it is given a response.
    void Setup(int skillId);
    void Setup_NoText(int skillId);
    void SetPressResopnse(std::function<void(int)> action, bool repeatable);
    void PressThis();
    void ShowDetail() {}
};

class QV_PauseGame final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PauseGame";
    // The battle HUD group the menu fades out while it is open, found by its name.
    static constexpr const char* kBattleUIGroupName = "battleUI_Group";
    static constexpr int kEmptyCells = 15;
    static constexpr float kDestroyDelay = 0.5f;
    // The follow camera's view while it does not follow: far and steep.
    static constexpr float kFixedDistance = 32.0f;
    static constexpr float kFixedAngle = 65.0f;
    // The quality names, by level 0 to 4.
    static constexpr int kQualityTexts[5] = {933115, 110030, 933110, 933109, 933116};

    // The live menu, or a new one made from its template (null, logged, when it cannot be made).
    // A menu that is closing counts as none.
    static QV_PauseGame* instance();
    // The live menu when there is one; never makes one.
    static QV_PauseGame* Live() { return _instance; }

    // Set when a stage replay starts; read and cleared by the stage change.
    static bool isReset;

    eng::Handle<eng::GameObject> blueBG, purpleBG;
    eng::Handle<eng::Image> Pf_HeroIcon;
    eng::Handle<eng::Text> Pf_HeroName, Pf_HeroLevel;
    eng::Handle<eng::Image> Pf_AtkBar;
    eng::Handle<eng::Text> Pf_AtkNum;
    eng::Handle<eng::Image> Pf_RangeBar;
    eng::Handle<eng::Text> Pf_RangeNum;
    eng::Handle<eng::Image> Pf_DefBar;
    eng::Handle<eng::Text> Pf_DefNum;
    eng::Handle<eng::GameObject> Pf_Scroll;
    eng::Handle<eng::GameObject> UnlockedScreen, LockedScreen;
    eng::Handle<eng::RectTransform> SkillBox_Prefab;
    eng::Handle<eng::RectTransform> Empty_Prefab;
    eng::Handle<eng::RectTransform> SkillBox_Holder;
    // How the copies of the two cells are made: scene objects are not copied, templates are.
    eng::Prefab skillBoxCopy;
    eng::Prefab emptyCellCopy;
    eng::Handle<eng::Animation> Home_Confirm;
    eng::Handle<eng::Animation> SkillDetail;
    eng::Handle<eng::Animation> Reset_Confirm;
    std::vector<eng::Handle<eng::RectTransform>> Desc_All;
    eng::Handle<eng::RectTransform> Desc_SuperCancel;
    eng::Handle<eng::CanvasGroup> resetButton;
    eng::Handle<eng::GameObject> homeButton, homeButtonFake;
    eng::Handle<eng::RectTransform> Btn_Sound_On, Btn_Sound_Off, Btn_Music_On, Btn_Music_Off, Btn_Joystick_On,
        Btn_Joystick_Off;
    eng::Handle<eng::Slider> distSlider, rotSlider;
    eng::Handle<eng::GameObject> shakeCamOn, shakeCamOff, followCamOn, followCamOff, DamageTextOn, DamageTextOff;
    eng::Handle<eng::GameObject> sliderBlock;
    eng::Handle<eng::CanvasGroup> sliderCanvasGroup;
    eng::Handle<eng::Animation> mainPageAnim, camSettingAnim;
    eng::Handle<eng::GameObject> mainPage, camSettingPage;
    eng::Handle<eng::GameObject> camshake;
    eng::Handle<eng::Text> graphicsQuality;
    eng::Handle<eng::GameObject> landscapeWarn;
    eng::Handle<eng::Animation> landscapeWarnAnimation;
    eng::Handle<eng::GameObject> landscapeWarnTextAndroid, landscapeWarnTextApple;
    std::vector<eng::Handle<QV_SkillBox>> skillBoxList;
    std::vector<eng::Handle<eng::RectTransform>> emptyList;
    std::vector<int> skillIdList;
    bool canExit = false;

    // Each press of the pause button: the hero card, the skill grid and the switches.
    void Setup();
    // Closes the menu once: it goes half a second later and the battle resumes.
    void Exit();
    static void ChangeQuality(int level);

    void PressContinue();
    void PressHome();
    void PressCancelExit();
    void PressConfirmExit();
    void PressResetPlayerPosition();
    void PressCancelConfirmResetPlayerPosition();
    void pressConfirmResetPlayerPosition();
    void PressSound();
    void PressSound_TurnOn() { SetSound(true); }
    void PressSound_TurnOff() { SetSound(false); }
    void PressMusic_TurnOn() { SetMusic(true); }
    void PressMusic_TurnOff() { SetMusic(false); }
    void PressJoystick_TurnOn() { SetJoystick(true); }
    void PressJoystick_TurnOff() { SetJoystick(false); }
    void OnClickDamgerText();
    void OnClickShakeCamera();
    void OnClickFollowCamera();
    void OnChangeDistSlider(float value);
    void OnChangeRotSlider(float value);
    void OpenCamSetting();
    void CloseCamSetting();
    void OnClickGraphics();
    void OnClickLandscapeWarning();
    void PressCamera();
    void OnCloseLandscapeWarning();
    void PressEmptyEquipPos(int index);
    void PressCancelDesc();
    void resetPlayerPosition();

    // Whether Exit has run: the menu is on its way out.
    bool closing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillHeroCard();
    void FillSkillGrid();
    void RefreshSoundButtons();
    void RefreshJoystickButtons();
    void RefreshFollowCamera(bool on);
    void RefreshSwitchMarks();
    void RefreshQualityText();
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetJoystick(bool on);
    static void FadeBattleUI(const char* clip);
    static void Toast(int textId);

    bool closing_ = false;
    static inline QV_PauseGame* _instance = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { _instance = nullptr; });
};

namespace pause_menu_template {
// Registers the menu's template at its path unless one is there; safe to call any number of
// times.
void Register();
}  // namespace pause_menu_template
