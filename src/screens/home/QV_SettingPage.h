#pragma once
// The settings page over the home screen: the music, sound, joystick and landscape switches, the
// quality level, the language box, the camera page, restore purchases, the promo-code box, the
// community and agreement links, the version, and the cloud save and load dialogs that compare
// this device's profile with the copy in the platform saved games or on the save server.
//
// It also owns three statics used far beyond it: the quality level, the sound preferences put
// into effect, and the profile's camera mode applied to the battle camera.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/services/CloudDialogs.h"
#include "data/settings/GameSettings.h"
#include "data/text/FontPro.h"
#include "data/text/FontUI.h"
#include "data/text/LanguageType.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"
#include "screens/ui/QV_PopBase.h"

class UserProfile;

// The page's link addresses: settings of the build, empty by default (an empty one only logs).
struct SettingLinks {
    std::string videoChannel;
    std::string supportPage;
    std::string communityInvite;
    std::string userAgreement;
    std::string terms;
    std::string privacy;
    // Answers "no" (in any case) when the promo-code button is to be hidden.
    std::string promoButtonSwitch;

    static SettingLinks& Current();
};

class QV_SettingPage final : public QV_PopBase, public CloudDialogs {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SettingPage";
    static constexpr const char* kOpenClip = "BuyEnergy_On";
    static constexpr const char* kBoxOffClip = "PopupItem_Off";
    static constexpr const char* kPageOffClip = "SettingPage_Off";
    static constexpr const char* kTempOnClip = "SettingPage_TempOn";
    static constexpr const char* kTempOffClip = "SettingPage_TempOff";
    static constexpr float kBoxCloseSeconds = 0.18f;
    static constexpr float kPageCloseSeconds = 0.35f;
    static constexpr float kRestoreSeconds = 0.5f;
    // The build stamp shown on the page.
    static constexpr const char* kBuildStamp = "2023-10-27  583";
    // "Restoring purchases…"
    static constexpr int kRestoringText = 3313;
    // "Settings".
    static constexpr int kTitleText = 240013;
    // The area column: "Area" and the number of areas reached.
    static constexpr int kAreaText = 2101;
    static constexpr int kQualityTexts[5] = {933115, 110030, 933110, 933109, 933116};
    // The language buttons, in language-id order.
    static constexpr int kLanguageCount = 13;
    // The cover of a saved game.
    static constexpr int kCoverWidth = 1024;
    static constexpr int kCoverHeight = 700;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_SettingPage* instance();
    static bool IsOpen();

    // ---- the statics ----
    // Loads the sound and music preferences into the sound manager and resumes or stops the
    // music to match.
    static void InitPrefSetting();
    // Applies the profile's camera mode to the follow camera: the play view sits closer and
    // lower than the top-down one; any other mode changes nothing.
    static void ChangeCamera();
    // Stores the level as the current one and in the preference "Quality".
    static void ChangeQuality(int level);
    static int QualitySettingNum() { return GameSettings::QualitySettingNum; }
    // The name of a language as the list shows it; a number outside the list gives its member
    // name, or the number itself.
    static std::string LanguageName(LanguageType language);
    // A restore of purchases is running (the page open, on a platform with a store).
    static bool GetIsRestore();

    // ---- fields, set in the template ----
    FontUI* ver1 = nullptr;
    FontUI* ver2 = nullptr;
    eng::Handle<eng::Animation> animationhere;
    eng::Handle<eng::Animation> animationhere2;
    eng::Handle<eng::Animation> animationhere4;
    eng::Image* landscapeImage1 = nullptr;
    FontPro* language = nullptr;
    FontPro* graphicsQuality = nullptr;
    bool isOnMusic = true, isOnSFX = true, isOnRotate = false, isOnJoystick = true;
    eng::Handle<eng::GameObject> musicObjectOn, musicObjectOff, SFXObjectOn, SFXObjectOff;
    eng::Handle<eng::GameObject> RotateObjectOn, RotateObjectOff, JoystickObjectOn, JoystickObjectOff;
    FontPro* version = nullptr;
    eng::Handle<eng::GameObject> RecstoreBtn, UserAgreement;
    static inline bool isRestore = false;
    eng::Handle<eng::GameObject> Community_box, Code_Button;
    eng::Handle<eng::GameObject> landscapeWarn;
    eng::Handle<eng::Animation> landscapeWarnAnimation;
    eng::Handle<eng::GameObject> landscapeWarnTextAndroid, landscapeWarnTextApple;
    // The language box and the promo-code box.
    eng::Handle<eng::GameObject> languageBox, promoBox;
    // The developer buttons, shown only with the debug setting.
    eng::Handle<eng::GameObject> developerButtons;

    // The cloud dialogs.
    eng::Handle<eng::GameObject> Cloud_Rect;
    eng::Handle<eng::Animation> Cloud_Ani;
    eng::Handle<eng::GameObject> Cloud_Ani6Save, Cloud_Ani6Load;
    eng::Handle<eng::GameObject> Cloud_Btn;
    FontPro* CloudDis_SaveRef = nullptr;
    FontPro* CloudDis_LoadRef = nullptr;
    eng::Handle<eng::GameObject> CloudDis_Rect;
    eng::Handle<eng::Animation> CloudDis_Ani;
    // A comparison column of one copy: area, level, coins, gems (and, for the remote one, time).
    struct Column {
        FontPro* area = nullptr;
        FontPro* lv = nullptr;
        FontPro* coin = nullptr;
        FontPro* gem = nullptr;
        FontPro* time = nullptr;
    };
    FontPro* CloudLoad_Ref = nullptr;
    Column CloudLoad_Cloud, CloudLoad_Local;
    eng::Handle<eng::GameObject> CloudLoad_HaveCloud, CloudLoad_NoCloud, CloudLoad_Arrow;
    FontPro* CloudSave_Ref = nullptr;
    Column CloudSave_Cloud, CloudSave_Local;
    eng::Handle<eng::GameObject> CloudSave_HaveCloud, CloudSave_NoCloud;
    eng::Handle<eng::GameObject> SaveGoogle, SaveApple, LoadGoogle, LoadApple;
    bool isFacebookSaveLoad = false;
    std::array<eng::Handle<eng::GameObject>, kLanguageCount> Lang_Btn;
    // Show the restore button on every platform.
    bool _force = false;
    // Labels that read a text of the language tables, refreshed when the language changes.
    std::vector<std::pair<FontPro*, int>> textLabels;

    // Fills the page; called at each opening.
    void Setup();

    // ---- switches ----
    void OnClickMusic();
    void OnClickSFX();
    void OnClickJoystick();
    void OnClickScreenRotate();
    void OnClickLandscapeWarning();
    void OnCloseLandscapeWarning();
    void OnClickGraphics();
    // ---- language ----
    void OnClickLanguage();
    void OnClickExitLanguage();
    void PressLanguage(int languageId);
    // ---- the rest ----
    void OnClickCameraSetting();
    void OnClickPromoCode();
    void OnClickExitPromoCode();
    void OnClickYoutube();
    void OnClickSupport();
    void OnClickDiscord();
    void OnClickUserAgreement();
    void OnClickTerms();
    void PressRestore();
    void OnClickExit();
    // The camera page puts the page aside and back.
    void TempOff();
    void TempOn();
    // Developer buttons.
    void PressDelFile();
    void testOpenP();
    // Shows the promo-code button unless the switch at `address` answers "no".
    void GetRequest(const std::string& address);

    // ---- cloud ----
    void setOS();
    void OpenSaveChoice();
    void OpenLoadChoice();
    void OnClickCloudSave();
    void OnClickFacebookCloudSave();
    void PressCancelSelectSave();
    void OnClickCloudLoad();
    void OnClickFacebookCloudLoad();
    void PressCancelSelectLoad();
    void PressConfirmLoadSave();
    void PressCancelLoadSave();
    void PressConfirmOverWrite();
    void PressCancelOverWrite();
    void OpenConfirmSave(std::shared_ptr<UserProfile> remote, bool fromServer) override;
    void OpenCheckOverwrite(std::shared_ptr<UserProfile> remote, bool fromServer) override;
    void CloseOverwrite() override { PressCancelOverWrite(); }
    eng::Bytes CoverPng() override;
    void ShowNotice(int textId) override;
    void OpenSocialLogIn() override;
    // The current frame fitted into the cover: 1024 x 700 RGBA, rows from the top.
    static std::vector<uint8_t> GetScreenshot();
    // `rgba` (rows from the top) scaled whole into 1024 x 700, letterboxed in black; nothing is
    // read outside the frame.
    static std::vector<uint8_t> FitCover(const std::vector<uint8_t>& rgba, int width, int height);

    // The quality label's text for a level; empty for a level outside 0..4.
    static std::string QualityText(int level);
    void RefreshQualityText();
    void setLanguage();
    void setRestore();
    void SetLocalized();
    void RefreshTexts();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetSwitch(const eng::Handle<eng::GameObject>& on, const eng::Handle<eng::GameObject>& off, bool value);
    void OpenBox(const eng::Handle<eng::GameObject>& box, eng::Animation* animation);
    void CloseBox(const eng::Handle<eng::GameObject>& box, eng::Animation* animation);
    void FillColumn(const Column& column, const UserProfile& profile);
    void FillRemote(const Column& column, const UserProfile* remote, int stamp);
    bool hidMissions_ = false;
    bool closing_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { isRestore = false; });
};

// The page's way of putting the saved preferences into effect, for the save manager's start.
class SettingPageApplier final : public SettingsApplier {
public:
    void InitPrefSetting() override { QV_SettingPage::InitPrefSetting(); }
    // One for the whole program: it holds nothing, so every world may be given the same.
    static SettingPageApplier& Shared();
};
