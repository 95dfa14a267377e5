/*
 * Runs the settings page: it mirrors stored preferences in on/off objects, writes changes back and
 * applies them to sound, screen, quality and language. Setup loads the state and draws the page;
 * the click handlers then flip one value, redraw it and store it. Opening hides the missions page
 * and the intro, and closing brings them back. Small boxes on the page share OpenBox and CloseBox.
 * The restore state is static, so it is reset when a page wakes and when Setup runs.
 */
#include "screens/home/QV_SettingPage.h"

#include <algorithm>
#include <cctype>

#include "battle/effects/FollowCameraMode.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SoundHandler.h"
#include "battle/effects/SuperQuality.h"
#include "battle/session/BattleManager.h"
#include "data/profile/Debug.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/services/RemoteProfileCopy.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/net/HttpSystem.h"
#include "platform/core/StaticReset.h"
#include "screens/home/QV_CameraSetting.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/shop/QV_PurchaseCenter.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

bool StorePlatform() {
    const eng::RuntimePlatform platform = eng::Application::platform();
    return platform == eng::RuntimePlatform::Android || platform == eng::RuntimePlatform::IPhonePlayer;
}

// Accepts an empty or expired handle, so a layout that lacks an optional object can still be
// driven by the same code.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void OpenLink(const char* what, const std::string& address) {
    QV_SoundUtils::PlayClick();
    if (address.empty()) {
        eng::Log::InfoF("The {0} address is not set; nothing is opened", what);
        return;
    }
    eng::Application::OpenURL(address);
}

}  // namespace

SettingLinks& SettingLinks::Current() {
    static SettingLinks current;
    // A static initialiser runs once, so the reset is registered on the first call and not again.
    // The reset assigns to the same object, so references handed out earlier stay valid.
    static const bool registered = eng::StaticReset::Add([] { current = SettingLinks{}; });
    (void)registered;
    return current;
}

// ---- the statics ---------------------------------------------------------------------------

void QV_SettingPage::InitPrefSetting() {
    // Reads the stored preferences and not the page's own fields, so a handler has to store its
    // new value before calling this.
    SoundHandler::onSound = QV_PlayerPref::GetSoundOn();
    SoundHandler::onMusic = QV_PlayerPref::GetMusicOn();
    if (SoundHandler::onMusic)
        SoundHandler::ResumeBGM();
    else
        SoundHandler::StopBackgroundMusic(true);
}

void QV_SettingPage::ChangeCamera() { ApplyProfileCameraMode(); }

void QV_SettingPage::ChangeQuality(int level) {
    // Takes effect in memory and is stored under "Quality"; it neither redraws the label nor
    // rebuilds the scene, which OnClickGraphics does itself.
    GameSettings::QualitySettingNum = level;
    eng::PlayerPrefs::SetInt("Quality", level);
}

std::string QV_SettingPage::LanguageName(LanguageType language) {
    switch (language) {
        case LanguageType::English: return "English";
        case LanguageType::ChineseTraditional: return "繁體中文";
        case LanguageType::ChineseSimplified: return "简体中文";
        case LanguageType::Portuguese: return "Português";
        case LanguageType::Russian: return "Русский";
        case LanguageType::French: return "Français";
        case LanguageType::Spanish: return "Español";
        case LanguageType::Thai: return "ไทย";
        case LanguageType::Japanese: return "日本語";
        case LanguageType::Korean: return "한국어";
        case LanguageType::German: return "Deutsche";
        case LanguageType::Italian: return "Italiano";
        case LanguageType::Vietnamese: return "Tiếng Việt";
        default: break;
    }
    // A language without a case above falls back to its row's memberName, and without a row to its
    // number, so the label is never blank for lack of a case.
    if (const LanguageRow* row = FindLanguageRow(static_cast<int>(language))) return row->memberName;
    return std::to_string(static_cast<int>(language));
}

// True while a restore started on an open page is running, and on store platforms only.
bool QV_SettingPage::GetIsRestore() { return StorePlatform() && on_demand::Live<QV_SettingPage>() && isRestore; }

std::string QV_SettingPage::QualityText(int level) {
    // Guards the index into kQualityTexts; the empty result tells RefreshQualityText to leave the
    // label as it is.
    if (level < 0 || level > 4) return {};
    return Text(kQualityTexts[level]);
}

SettingPageApplier& SettingPageApplier::Shared() {
    static SettingPageApplier applier;
    return applier;
}

// ---- the page ------------------------------------------------------------------------------

QV_SettingPage* QV_SettingPage::instance() { return on_demand::Instance<QV_SettingPage>(); }

bool QV_SettingPage::IsOpen() { return on_demand::Live<QV_SettingPage>() != nullptr; }

void QV_SettingPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
    isRestore = false;
    // Registers this page for the cloud dialogs; OnDestroy clears it again with the same pointer,
    // so the registration does not outlive the page.
    CloudDialogs::Set(this);
}

void QV_SettingPage::Start() {
    if (ver1) ver1->SetText(kBuildStamp);
    if (ver2) ver2->SetText(kBuildStamp);
    if (version) version->SetText(eng::Application::version());
    // The intro is switched off while the page is open, and OnClickExit switches it on again.
    if (QV_CheckIntro* intro = QV_CheckIntro::Live()) intro->gameObject()->SetActive(false);
    SetShown(developerButtons, Debug::isDebugBuild);
}

void QV_SettingPage::OnDestroy() {
    CloudDialogs::Clear(this);
    on_demand::Forget(this);
    // OnClickExit clears hidMissions_ once it has shown the missions page, so this covers a page
    // destroyed in another way and does not show it twice.
    if (hidMissions_ && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
    hidMissions_ = false;
    QV_PopBase::OnDestroy();
}

void QV_SettingPage::Setup() {
    isRestore = false;
    if (landscapeImage1) {
        // Area 1 stands in when no map exists.
        const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
        landscapeImage1->SetSprite(QV_MapLandscape::LandscapePath(area, BattleManager::isDarkMode));
    }
    // The flag keeps a second Setup from hiding the missions page again and records that this page
    // owes it a return.
    if (!hidMissions_ && QV_MissionPanel::instance) {
        QV_MissionPanel::instance->xx_HideUI_Only();
        hidMissions_ = true;
    }
    // Without a resolution object the Android warning text is used.
    const bool ios = SuperQuality_Resolution::instance && SuperQuality_Resolution::instance->IOS;
    SetShown(landscapeWarnTextApple, ios);
    SetShown(landscapeWarnTextAndroid, !ios);
    SetShown(Cloud_Rect, false);
    SetShown(CloudDis_Rect, false);
    isOnMusic = QV_PlayerPref::GetMusicOn();
    isOnSFX = QV_PlayerPref::GetSoundOn();
    isOnJoystick = QV_PlayerPref::GetJoystickOn();
    isOnRotate = QV_PlayerPref::GetScreenRotateOn();
    SetSwitch(musicObjectOn, musicObjectOff, isOnMusic);
    SetSwitch(SFXObjectOn, SFXObjectOff, isOnSFX);
    SetSwitch(JoystickObjectOn, JoystickObjectOff, isOnJoystick);
    SetSwitch(RotateObjectOn, RotateObjectOff, isOnRotate);
    RefreshQualityText();
    setRestore();
    setLanguage();
    setOS();
    SetLocalized();
    Show();
}

void QV_SettingPage::SetSwitch(const eng::Handle<eng::GameObject>& on, const eng::Handle<eng::GameObject>& off,
                               bool value) {
    SetShown(on, value);
    SetShown(off, !value);
}

void QV_SettingPage::RefreshQualityText() {
    const std::string text = QualityText(GameSettings::QualitySettingNum);
    // An unknown level keeps the text already there instead of blanking it.
    if (graphicsQuality && !text.empty()) graphicsQuality->SetText(text);
}

// _force shows the button away from the store platforms too, but isCHOS hides it in every case.
void QV_SettingPage::setRestore() { SetShown(RecstoreBtn, (StorePlatform() || _force) && !GameSettings::isCHOS); }

void QV_SettingPage::RefreshTexts() {
    for (auto& [label, id] : textLabels)
        if (label) label->SetText(Text(id));
}

// Redraws whatever depends on the language, including the missions page behind this one. The
// quality label is done separately because its text id follows the current level.
void QV_SettingPage::setLanguage() {
    if (language) language->SetText(LanguageName(GameLanguageManager::CurrentLanguage));
    RefreshTexts();
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->Refresh();
    RefreshQualityText();
}

void QV_SettingPage::SetLocalized() {
    const bool regional = GameSettings::isCHOS;
    // In the regional form the buttons at index 1 and 2 remain and the others are hidden;
    // otherwise all kLanguageCount buttons are shown.
    for (int i = 0; i < kLanguageCount; ++i) SetShown(Lang_Btn[i], !regional || i == 1 || i == 2);
    SetShown(Community_box, !regional);
    SetShown(Code_Button, !regional);
    SetShown(UserAgreement, regional);
}

// ---- switches ------------------------------------------------------------------------------

void QV_SettingPage::OnClickMusic() {
    QV_SoundUtils::PlayClick();
    isOnMusic = !isOnMusic;
    SetSwitch(musicObjectOn, musicObjectOff, isOnMusic);
    // Stored before InitPrefSetting, which reads the preference back to start or stop the music.
    QV_PlayerPref::SetMusicOn(isOnMusic);
    InitPrefSetting();
}

void QV_SettingPage::OnClickSFX() {
    isOnSFX = !isOnSFX;
    SetSwitch(SFXObjectOn, SFXObjectOff, isOnSFX);
    QV_PlayerPref::SetSoundOn(isOnSFX);
    // Goes through the shared method, so the music state is applied again along with the new sound
    // setting.
    InitPrefSetting();
}

void QV_SettingPage::OnClickJoystick() {
    isOnJoystick = !isOnJoystick;
    SetSwitch(JoystickObjectOn, JoystickObjectOff, isOnJoystick);
    QV_PlayerPref::SetJoystickOn(isOnJoystick);
}

void QV_SettingPage::OnClickScreenRotate() {
    isOnRotate = !isOnRotate;
    SetSwitch(RotateObjectOn, RotateObjectOff, isOnRotate);
    QV_PlayerPref::SetScreenRotateOn(isOnRotate);
    // The choice is stored even when there is no resolution object to turn the screen now.
    if (SuperQuality_Resolution* resolution = SuperQuality_Resolution::instance) {
        if (isOnRotate)
            resolution->Landscape();
        else
            resolution->Portrait();
    }
    // Turning rotation on answers the warning, so an open warning box is closed with it.
    if (isOnRotate && landscapeWarn && landscapeWarn->activeSelf()) OnCloseLandscapeWarning();
}

void QV_SettingPage::OnClickLandscapeWarning() {
    // Turning rotation off needs no warning and happens at once. Turning it on opens the warning
    // box first, and the setting stays unchanged until OnClickScreenRotate runs.
    if (isOnRotate) {
        QV_SoundUtils::PlayClick();
        OnClickScreenRotate();
        return;
    }
    QV_SoundUtils::PlayClickAndOpenMenu();
    OpenBox(landscapeWarn, landscapeWarnAnimation.get());
}

void QV_SettingPage::OnCloseLandscapeWarning() { CloseBox(landscapeWarn, landscapeWarnAnimation.get()); }

void QV_SettingPage::OpenBox(const eng::Handle<eng::GameObject>& box, eng::Animation* animation) {
    if (!box) return;
    // hidden and shown again, so that the opening clip starts over
    box->SetActive(false);
    box->SetActive(true);
    if (animation) animation->Play(kOpenClip);
}

void QV_SettingPage::CloseBox(const eng::Handle<eng::GameObject>& box, eng::Animation* animation) {
    if (animation) animation->Play(kBoxOffClip);
    QV_SoundUtils::PlayCloseMenu();
    // The callback runs after this method has returned, so it holds its own copy of the handle and
    // tests it, since the box may have been destroyed by then. The delay leaves time for the
    // closing clip to be seen.
    eng::Handle<eng::GameObject> held = box;
    Invoke([held] {
        if (held) held->SetActive(false);
    },
           kBoxCloseSeconds);
}

void QV_SettingPage::OnClickGraphics() {
    QV_SoundUtils::PlayClick();
    try {
        int level = GameSettings::QualitySettingNum + 1;
        // The levels go round: 3 leads to 4, and 4 leads back to 0.
        if (level > 4) level = 0;
        // Set before the calls that follow, so the label is drawn from the new level; if one of
        // them throws, the level stays changed and the failure is logged.
        GameSettings::QualitySettingNum = level;
        RefreshQualityText();
        ChangeQuality(level);
        if (SuperQuality_Resolution::instance) SuperQuality_Resolution::instance->checkResolution();
        if (QV_MapLandscape* backdrop = QV_MapLandscape::instance) {
            // hidden and shown again, so that it rebuilds at the new level
            backdrop->gameObject()->SetActive(false);
            backdrop->gameObject()->SetActive(true);
        }
    } catch (const std::exception& error) {
        eng::Log::WarningF("The quality change did not finish: {0}", error.what());
    }
}

// ---- language ------------------------------------------------------------------------------

void QV_SettingPage::OnClickLanguage() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    OpenBox(languageBox, animationhere2.get());
}

void QV_SettingPage::OnClickExitLanguage() { CloseBox(languageBox, animationhere2.get()); }

void QV_SettingPage::PressLanguage(int languageId) {
    // The language has to change first, because setLanguage reads the current one for each text it
    // redraws.
    GameData::set_localGameLanguage(languageId);
    setLanguage();
}

// ---- the rest ------------------------------------------------------------------------------

void QV_SettingPage::OnClickCameraSetting() { QV_CameraSetting::instance()->init(); }

void QV_SettingPage::OnClickPromoCode() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    OpenBox(promoBox, animationhere4.get());
}

void QV_SettingPage::OnClickExitPromoCode() { CloseBox(promoBox, animationhere4.get()); }

void QV_SettingPage::OnClickYoutube() { OpenLink("video channel", SettingLinks::Current().videoChannel); }
void QV_SettingPage::OnClickSupport() { OpenLink("support page", SettingLinks::Current().supportPage); }
void QV_SettingPage::OnClickDiscord() { OpenLink("community invite", SettingLinks::Current().communityInvite); }
void QV_SettingPage::OnClickUserAgreement() { OpenLink("user agreement", SettingLinks::Current().userAgreement); }

void QV_SettingPage::OnClickTerms() {
    // One button serves both forms of the page: the regional one leads to the terms, the other to
    // the privacy page.
    if (GameSettings::isCHOS)
        OpenLink("terms page", SettingLinks::Current().terms);
    else
        OpenLink("privacy page", SettingLinks::Current().privacy);
}

void QV_SettingPage::PressRestore() {
    // Ignores further presses until the delayed callback lowers the flag, so the waiting products
    // are not completed twice in one restore.
    if (isRestore) return;
    isRestore = true;
    QV_MiddleJumpNotice::instance()->ShowMsg(kRestoringText);
    if (!QV_NiceRestore::WaitRestore.empty()) QV_NiceRestore::canRestoreNow = false;
    // The loop runs over a copy, so a purchase that changes WaitRestore while it completes cannot
    // invalidate the iteration.
    const std::vector<std::string> waiting = QV_NiceRestore::WaitRestore;
    for (const std::string& product : waiting)
        if (product == IAPProduct::BATTLE_PASS) QV_PurchaseCenter::instance().PurchaseComplete(product);
    // The list is cleared and the missions page's battle pass redrawn after kRestoreSeconds, which
    // is also how long GetIsRestore can report a restore in progress.
    Invoke([] {
        isRestore = false;
        QV_NiceRestore::ClearList();
        if (QV_MissionPanel::instance) QV_MissionPanel::instance->SetBP();
    },
           kRestoreSeconds);
}

void QV_SettingPage::OnClickExit() {
    // The page lives on for kPageCloseSeconds while its clip plays; the flag stops a second press
    // from repeating the steps below.
    if (closing_) return;
    closing_ = true;
    if (QV_CheckIntro* intro = QV_CheckIntro::Live()) intro->gameObject()->SetActive(true);
    if (animationhere) animationhere->Play(kPageOffClip);
    if (hidMissions_ && QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
    // Cleared so that OnDestroy, which runs later, does not show the missions page a second time.
    hidMissions_ = false;
    eng::Object::Destroy(gameObject(), kPageCloseSeconds);
    QV_SoundUtils::PlayCloseMenu();
    OneAdsManager::HideBanner();
}

void QV_SettingPage::TempOff() {
    if (animationhere) animationhere->Play(kTempOffClip);
}

void QV_SettingPage::TempOn() {
    if (animationhere) animationhere->Play(kTempOnClip);
}

void QV_SettingPage::PressDelFile() {
    if (!Debug::isDebugBuild) return;
    // the deleted profile is kept aside first, so one tap loses nothing
    if (!remote_copy::KeepAside("deleted profile")) return;
    SaveDataManager::DelProfile();
    QV_MiddleJumpNotice::instance()->ShowMsg(Text(250002));
}

void QV_SettingPage::testOpenP() {
    if (!Debug::isDebugBuild) return;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // Hands over a copy, so the dialog holds its own object and not the live profile.
    OpenConfirmSave(std::make_shared<UserProfile>(*profile), isFacebookSaveLoad);
}

void QV_SettingPage::GetRequest(const std::string& address) {
    // The answer can arrive after the page is gone; the handle then tests false, where a captured
    // this would dangle.
    eng::Handle<QV_SettingPage> page = this;
    // With no address there is nothing to ask, and the button is simply shown.
    if (address.empty()) {
        SetShown(Code_Button, true);
        return;
    }
    eng::HttpSystem::Client().Get(address, std::chrono::seconds(10), [page](const eng::HttpResponse& answer) {
        if (!page) return;
        std::string body = answer.body;
        std::transform(body.begin(), body.end(), body.begin(), [](unsigned char c) { return std::tolower(c); });
        // an address that cannot be reached only shows a button, which then says what it can
        SetShown(page->Code_Button, !answer.Ok() || body.find("no") == std::string::npos);
    });
}
