// The settings page's side of the cloud and server saves: the choice boxes, the two comparison
// dialogs and the saved game's cover.
#include <fstream>
#include <iterator>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/services/QV_CloudSaveManager.h"
#include "data/services/QV_FacebookSaveLoadManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/pages/QV_FacebookLogin.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

// Preference key for the count of loads whose video was watched to the end. PressConfirmLoadSave
// seeds it with 0 and raises it by one in the success callback.
constexpr const char* kLoadsToday = "CloudSave";

// Skips an empty handle, so the dialogs still open when the template leaves one of their parts
// unset.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A null label is skipped. The comparison columns rely on this: this device's column has no time
// label, and its pointer stays null.
void SetLabel(FontPro* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Puts the service's name on both choice boxes and both dialogs, and picks which of the two
// overlapping save and load buttons is visible. The buttons depend on the platform alone, while
// the name also depends on isFacebookSaveLoad, so that flag has to be set before this runs.
void QV_SettingPage::setOS() {
    std::string name = "Local";
    const eng::RuntimePlatform platform = eng::Application::platform();
    const bool android = platform == eng::RuntimePlatform::Android;
    const bool apple = platform == eng::RuntimePlatform::IPhonePlayer;
    if (android) name = "Google";
    if (apple) name = "iCloud";
    // the desktop's saved games stand where the phone's Google ones are
    SetShown(SaveGoogle, !apple);
    SetShown(LoadGoogle, !apple);
    SetShown(SaveApple, apple);
    SetShown(LoadApple, apple);
    // Tested last so that the server choice replaces the platform's name: on Android the name goes
    // from "Google" to "Facebook".
    if (isFacebookSaveLoad) name = "Facebook";
    for (FontPro* label : {CloudDis_SaveRef, CloudDis_LoadRef, CloudLoad_Ref, CloudSave_Ref}) SetLabel(label, name);
}

void QV_SettingPage::OpenSaveChoice() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    SetShown(Cloud_Ani6Save, true);
}

void QV_SettingPage::OpenLoadChoice() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    SetShown(Cloud_Ani6Load, true);
}

// The flag comes first because setOS and later PressConfirmOverWrite read it to tell the two
// services apart. The profile is saved on this device before the cloud save starts, and the choice
// box is closed at the end.
void QV_SettingPage::OnClickCloudSave() {
    isFacebookSaveLoad = false;
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_CloudSaveManager::CloudSave();
    QV_SoundUtils::PlayClick();
    setOS();
    PressCancelSelectSave();
}

// The same steps as OnClickCloudSave with the flag raised, so a later confirm in the overwrite
// dialog goes to the save server.
void QV_SettingPage::OnClickFacebookCloudSave() {
    isFacebookSaveLoad = true;
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_FacebookSaveLoadManager::instance().OnClickSave();
    QV_SoundUtils::PlayClick();
    setOS();
    PressCancelSelectSave();
}

// Unlike the save path, this writes nothing on this device first. The flag it clears is what
// PressConfirmLoadSave later uses to choose the source of the load.
void QV_SettingPage::OnClickCloudLoad() {
    isFacebookSaveLoad = false;
    QV_CloudSaveManager::CloudLoad();
    QV_SoundUtils::PlayClick();
    setOS();
    PressCancelSelectLoad();
}

void QV_SettingPage::OnClickFacebookCloudLoad() {
    isFacebookSaveLoad = true;
    QV_FacebookSaveLoadManager::instance().OnClickLoad();
    QV_SoundUtils::PlayClick();
    setOS();
    PressCancelSelectLoad();
}

// The choice boxes are built without a clip player, so null is passed here, while the two
// comparison dialogs below pass their own.
void QV_SettingPage::PressCancelSelectSave() { CloseBox(Cloud_Ani6Save, nullptr); }
void QV_SettingPage::PressCancelSelectLoad() { CloseBox(Cloud_Ani6Load, nullptr); }
void QV_SettingPage::PressCancelLoadSave() { CloseBox(Cloud_Rect, Cloud_Ani.get()); }
void QV_SettingPage::PressCancelOverWrite() { CloseBox(CloudDis_Rect, CloudDis_Ani.get()); }

// Writes the four values both copies have. The area is the number of entries in userMissionData
// after the translated word, so five entries read as the word followed by "5". The time is left to
// FillRemote, as it exists for the saved copy alone.
void QV_SettingPage::FillColumn(const Column& column, const UserProfile& profile) {
    SetLabel(column.area, GameLanguageManager::GetStringById(kAreaText) + " " +
                              std::to_string(profile.userMissionData.size()));
    SetLabel(column.lv, std::to_string(profile.userLv));
    SetLabel(column.coin, std::to_string(profile.userCoin));
    SetLabel(column.gem, std::to_string(profile.userGem));
}

// `stamp` is the userCountDown key of the service the copy came from. Passing null clears the
// column, so values from an earlier opening cannot linger.
void QV_SettingPage::FillRemote(const Column& column, const UserProfile* remote, int stamp) {
    if (!remote) {
        for (FontPro* label : {column.area, column.lv, column.coin, column.gem, column.time}) SetLabel(label, "");
        return;
    }
    FillColumn(column, *remote);
    // `at` throws when the key is missing. Both callers pass a profile only after HasCopy has
    // found the stamp, and pass null otherwise; a new caller has to do the same.
    SetLabel(column.time, GetTextUtils::ToDateForm(DateTime::FromTicks(remote->userCountDown.at(stamp))));
}

namespace {

// The copy counts only when it carries the stamp of the service it came from.
bool HasCopy(const std::shared_ptr<UserProfile>& remote, bool fromServer) {
    const int stamp = fromServer ? QV_FacebookSaveLoadManager::kSaveTimeCountDown : QV_CloudSaveManager::kSaveTimeCountDown;
    // a profile carries both stamps from its start, at 0 until a copy is written there
    if (!remote) return false;
    const auto it = remote->userCountDown.find(stamp);
    // A profile whose stamp is still 0 counts as no copy, even though the profile itself arrived.
    return it != remote->userCountDown.end() && it->second > 0;
}

}  // namespace

// Despite its name this opens the load dialog: it fills this device's column and the saved copy's,
// then shows the box and plays its opening clip. Confirming leads to PressConfirmLoadSave.
void QV_SettingPage::OpenConfirmSave(std::shared_ptr<UserProfile> remote, bool fromServer) {
    // Shown again at each opening, because an earlier one without a copy may have left it hidden.
    SetShown(Cloud_Btn, true);
    if (UserProfile* local = SaveDataManager::GetProfile()) FillColumn(CloudLoad_Local, *local);
    const bool have = HasCopy(remote, fromServer);
    const int stamp = fromServer ? QV_FacebookSaveLoadManager::kSaveTimeCountDown : QV_CloudSaveManager::kSaveTimeCountDown;
    SetShown(CloudLoad_HaveCloud, have);
    SetShown(CloudLoad_Arrow, have);
    SetShown(CloudLoad_NoCloud, !have);
    // nothing to load: no confirm button
    if (!have) SetShown(Cloud_Btn, false);
    FillRemote(CloudLoad_Cloud, have ? remote.get() : nullptr, stamp);
    SetShown(Cloud_Rect, true);
    if (Cloud_Ani) Cloud_Ani->Play(kOpenClip);
    QV_SoundUtils::PlayOpenMenu();
}

// The save-side counterpart of OpenConfirmSave. The confirm button is left alone when there is no
// copy, since a first save is still possible then.
void QV_SettingPage::OpenCheckOverwrite(std::shared_ptr<UserProfile> remote, bool fromServer) {
    if (UserProfile* local = SaveDataManager::GetProfile()) FillColumn(CloudSave_Local, *local);
    const bool have = HasCopy(remote, fromServer);
    const int stamp = fromServer ? QV_FacebookSaveLoadManager::kSaveTimeCountDown : QV_CloudSaveManager::kSaveTimeCountDown;
    SetShown(CloudSave_HaveCloud, have);
    SetShown(CloudSave_NoCloud, !have);
    FillRemote(CloudSave_Cloud, have ? remote.get() : nullptr, stamp);
    SetShown(CloudDis_Rect, true);
    if (CloudDis_Ani) CloudDis_Ani->Play(kOpenClip);
    QV_SoundUtils::PlayOpenMenu();
}

// Starts the save and leaves the dialog open. CloseOverwrite, the CloudDialogs call, is what
// closes it from the service's side.
void QV_SettingPage::PressConfirmOverWrite() {
    if (isFacebookSaveLoad)
        QV_FacebookSaveLoadManager::instance().OnClickSaveNow();
    else
        QV_CloudSaveManager::CloudSaveNow();
}

void QV_SettingPage::PressConfirmLoadSave() {
    if (!eng::PlayerPrefs::HasKey(kLoadsToday)) eng::PlayerPrefs::SetInt(kLoadsToday, 0);
    // Read before the video starts and captured by value: with 2 stored, a finished video writes
    // 3. The callbacks capture no page pointer, so they do not depend on the page or on a later
    // change of its flag.
    const int loads = eng::PlayerPrefs::GetInt(kLoadsToday);
    const bool fromServer = isFacebookSaveLoad;
    OneAdsManager::PlayRewardVideo(
        [loads, fromServer] {
            eng::PlayerPrefs::SetInt(kLoadsToday, loads + 1);
            // The new count is flushed before CoverSave begins replacing the profile.
            eng::PlayerPrefs::Save();
            if (fromServer)
                QV_FacebookSaveLoadManager::instance().CoverSave();
            else
                QV_CloudSaveManager::CoverSave();
        },
        [] { eng::Log::Info("The video was not watched to the end; the saved game is not loaded"); },
        QV_AdsType::ReloadSave);
    // the dialog closes at once, whatever the video does
    PressCancelLoadSave();
}

void QV_SettingPage::ShowNotice(int textId) { QV_MiddleJumpNotice::instance()->ShowMsg(textId); }

void QV_SettingPage::OpenSocialLogIn() { QV_FacebookLogin::instance()->SetupData(); }

// The result has the full cover size whatever the input. For a 2048 x 1024 frame the ratios are
// 0.5 and about 0.68, so the scale is 0.5, the picture is 1024 x 512, and it starts at left 0, top
// 94.
std::vector<uint8_t> QV_SettingPage::FitCover(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> cover(static_cast<size_t>(kCoverWidth) * kCoverHeight * 4, 0);
    // Every fourth byte is alpha. Setting it makes the background opaque black instead of
    // transparent.
    for (size_t i = 3; i < cover.size(); i += 4) cover[i] = 255;
    // A missing frame, or a buffer shorter than its stated size, gives the plain black cover; the
    // size test is what keeps the reads below inside `rgba`.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return cover;
    // the whole frame, scaled by the smaller ratio and centred: bars on the long sides
    const double scale = std::min(static_cast<double>(kCoverWidth) / width, static_cast<double>(kCoverHeight) / height);
    // At least one pixel is drawn for very thin frames: 1 x 2000 scales by 0.35, and the width of
    // 0.35 would otherwise truncate to 0.
    const int drawnW = std::max(1, static_cast<int>(width * scale));
    const int drawnH = std::max(1, static_cast<int>(height * scale));
    const int left = (kCoverWidth - drawnW) / 2;
    const int top = (kCoverHeight - drawnH) / 2;
    for (int y = 0; y < drawnH; ++y) {
        // each cover pixel takes the frame pixel under its centre
        const int sy = std::min(height - 1, static_cast<int>((y + 0.5) / scale));
        for (int x = 0; x < drawnW; ++x) {
            // The clamp matters for such thin frames: at x = 0 and scale 0.35 the result is 1,
            // past the only column, 0.
            const int sx = std::min(width - 1, static_cast<int>((x + 0.5) / scale));
            const uint8_t* from = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
            uint8_t* to = &cover[(static_cast<size_t>(top + y) * kCoverWidth + left + x) * 4];
            std::copy(from, from + 4, to);
        }
    }
    return cover;
}

std::vector<uint8_t> QV_SettingPage::GetScreenshot() {
    std::vector<uint8_t> frame;
    int width = 0, height = 0;
    if (auto* render = eng::World::Get().FindSystem<eng::RenderSystem>()) {
        // A failed read, like an absent render system, leaves the size at 0, which FitCover turns
        // into a black cover.
        if (!render->backend().ReadPixels(frame, width, height)) width = height = 0;
    }
    return FitCover(frame, width, height);
}

// SavePng writes to a file, so the bytes take a detour through a temporary one in the data folder.
// An empty result means that the picture could not be written.
eng::Bytes QV_SettingPage::CoverPng() {
    const std::vector<uint8_t> cover = GetScreenshot();
    const std::filesystem::path file = eng::Application::persistentDataPath() / "cover.tmp.png";
    if (!eng::SavePng(file, kCoverWidth, kCoverHeight, cover)) return {};
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    eng::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the removal, since Windows refuses to delete an open file.
    in.close();
    std::error_code error;
    // The error_code overload does not throw on a failed removal, so the bytes already read are
    // still returned.
    std::filesystem::remove(file, error);
    return png;
}
