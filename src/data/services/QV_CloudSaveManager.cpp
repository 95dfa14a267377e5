/*
 * Keeps the profile as a platform saved game and brings it back. CloudSave and CloudLoad only read
 * the slot and open a dialog with the result; CloudSaveNow then writes the slot, and CoverSave
 * replaces the local profile. The load path depends on order: CloudLoad leaves the copy it read in
 * a cache, and CoverSave takes it from there once. Both ways set up the game services first, which
 * happens once until a static reset.
 */
#include "data/services/QV_CloudSaveManager.h"

#include <functional>
#include <memory>
#include <system_error>

#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/CloudDialogs.h"
#include "data/services/RemoteProfileCopy.h"
#include "data/services/ServiceSettings.h"

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/TimeHelpers.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<eng::GameServices> gServices;
const bool kReset = eng::StaticReset::Add([] { gServices.reset(); });
}  // namespace

std::filesystem::path QV_CloudSaveManager::Folder() { return eng::Application::persistentDataPath() / kFolderName; }

void QV_CloudSaveManager::Setup() {
    // Repeated calls return here, which lets each entry point call Setup without replacing a
    // service that is already signed in.
    if (gServices) return;
    const std::filesystem::path folder = Folder();
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is no error. After a failure the services are still made, so Services() is not null
    // once Setup has returned.
    std::filesystem::create_directories(folder, error);
    // the log names files within the data folder, never the folder itself
    if (error) eng::Log::WarningF("The saved-games folder {0} cannot be made: {1}", kFolderName, error.message());
    // saved games are dated like the profile's own stamps, by the game clock
    gServices = std::make_unique<eng::GameServices>(
        folder, [] { return TimeConversion::ToMillis(QV_TimeUtils::GetTimeNow()); });
    // the slot's name is a setting and stays out of the log
    eng::Log::InfoF("Game services set up: saved games on, kept in {0} of the data folder", kFolderName);
}

eng::GameServices* QV_CloudSaveManager::Services() { return gServices.get(); }

// ---- the saved game ------------------------------------------------------------------------

namespace {

// The copy last read by CloudLoad, waiting for CoverSave. It is the same object the confirmation
// dialog receives, so a change made through one is seen by the other.
std::shared_ptr<UserProfile> gCachedCopy;
const bool kCopyReset = eng::StaticReset::Add([] { gCachedCopy.reset(); });

const std::string& Slot() { return ServiceSettings::Current().savedGameSlot; }

// Signs in (the desktop's sign-in answers at once) and reads the slot; the copy when it reads
// and passes as a profile, else null with the reason logged.
void ReadCopy(const std::function<void(std::shared_ptr<UserProfile>)>& done) {
    QV_CloudSaveManager::Setup();
    eng::GameServices* services = QV_CloudSaveManager::Services();
    // `services` is a plain pointer into gServices, so the callback must run before a static reset
    // destroys the service.
    services->SignIn([services, done](bool signedIn) {
        if (!signedIn) {
            eng::Log::Warning("The platform saved games need a signed-in player; the sign-in failed");
            if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->ShowNotice(QV_CloudSaveManager::kCannotLoadText);
            return;
        }
        const eng::SavedGame read = services->ReadSavedGame(Slot());
        if (read.status == eng::GameServiceStatus::NotFound) {
            done(nullptr);
            return;
        }
        if (read.status != eng::GameServiceStatus::Ok) {
            eng::Log::ErrorF("The cloud copy cannot be read ({0}); it shows as no copy",
                             eng::GameServiceStatusName(read.status));
            done(nullptr);
            return;
        }
        done(remote_copy::Read(eng::BytesToString(read.data), "cloud copy").profile);
    });
}

}  // namespace

std::shared_ptr<UserProfile> QV_CloudSaveManager::CachedCopy() { return gCachedCopy; }

// A profile at level 12 with three mission entries gives "Lv 12, 3 areas".
std::string QV_CloudSaveManager::Description(const UserProfile& profile) {
    return "Lv " + std::to_string(profile.userLv) + ", " + std::to_string(profile.userMissionData.size()) + " areas";
}

void QV_CloudSaveManager::CloudSave() {
    ReadCopy([](std::shared_ptr<UserProfile> copy) {
        if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->OpenCheckOverwrite(std::move(copy), false);
    });
}

void QV_CloudSaveManager::CloudLoad() {
    // Dropped before the read because a failed sign-in never reaches the callback; an older copy
    // would otherwise stay ready for CoverSave.
    gCachedCopy.reset();
    ReadCopy([](std::shared_ptr<UserProfile> copy) {
        // The cache takes its share first, since the move on the next line leaves `copy` empty.
        gCachedCopy = copy;
        if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->OpenConfirmSave(std::move(copy), false);
    });
}

bool QV_CloudSaveManager::CloudSaveNow() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("CloudSaveNow: there is no profile to save");
        return false;
    }
    Setup();
    eng::GameServices* services = Services();
    bool signedIn = services->IsSignedIn();
    // The lambda writes to a local by reference and the result is tested right after, so this
    // relies on SignIn answering before it returns.
    if (!signedIn) services->SignIn([&signedIn](bool ok) { signedIn = ok; });
    if (!signedIn) {
        eng::Log::Warning("CloudSaveNow: the sign-in failed; nothing is written");
        return false;
    }
    // The count() test keeps the lookup from inserting an entry. A missing stamp is remembered as
    // 0, so a rollback writes 0 and does not remove the entry.
    const int64_t previous = profile->userCountDown.count(kSaveTimeCountDown) ? profile->userCountDown[kSaveTimeCountDown] : 0;
    // Stamped before the profile is turned into text, so the cloud copy carries the time of its
    // own writing. This value is in ticks, while the service's clock in Setup gives milliseconds.
    profile->userCountDown[kSaveTimeCountDown] = QV_TimeUtils::GetTimeNow().ticks;
    SaveDataManager::SaveUserProfile_Locally(false);
    std::string text;
    try {
        text = ProfileToJsonText(*profile);
    } catch (const std::exception& error) {
        eng::Log::ErrorF("CloudSaveNow: the profile has no saved form ({0}); nothing is written", error.what());
        return false;
    }
    CloudDialogs* dialogs = CloudDialogs::Current();
    // Without an open settings page there is no cover, and the game is saved with an empty
    // picture.
    const eng::Bytes cover = dialogs ? dialogs->CoverPng() : eng::Bytes{};
    // The play time is kept in seconds and passed in milliseconds: 90 seconds become 90000.
    const eng::GameServiceStatus status =
        services->WriteSavedGame(Slot(), eng::AsBytes(text), Description(*profile),
                                 std::chrono::milliseconds(static_cast<int64_t>(profile->totalNoOnlineTimeSec * 1000)), cover);
    if (status != eng::GameServiceStatus::Ok) {
        // the stamp says when a copy was last written: none was
        profile->userCountDown[kSaveTimeCountDown] = previous;
        SaveDataManager::SaveUserProfile_Locally(false);
        eng::Log::ErrorF("CloudSaveNow: the saved game was not written ({0})", eng::GameServiceStatusName(status));
        return false;
    }
    eng::Log::Info("The profile was written to the platform saved game");
    if (dialogs) dialogs->CloseOverwrite();
    return true;
}

bool QV_CloudSaveManager::CoverSave() {
    // Takes the copy out of the cache before trying it, so each CloudLoad allows one attempt.
    // After a failed Replace a second call finds nothing and changes nothing.
    std::shared_ptr<UserProfile> copy = std::move(gCachedCopy);
    gCachedCopy.reset();
    if (!copy) {
        eng::Log::Error("CoverSave: there is no checked cloud copy to load; nothing changed");
        return false;
    }
    if (!remote_copy::Replace(copy, "cloud copy")) return false;
    if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->ShowNotice(kLoadedText);
    return true;
}
