/*
 * Decides whether profile text from outside may be used and swaps it in for the local profile.
 * Read parses the text and refuses a profile that the limits would change. Replace takes an
 * accepted copy, calls KeepAside to store the current profile under a dated name, and installs the
 * copy only if that worked. BackupEntries finds those stored entries again by their name prefix.
 */
#include "data/services/RemoteProfileCopy.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/ProfileChecker.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/ProfileLimits.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

namespace remote_copy {

namespace {

constexpr const char* kBackupMark = ".backup-";

// Fixed-width, zero-padded parts from year to second make the names sort by time: 5 March 2031,
// 07:08:09 gives "20310305-070809".
std::string Stamp() {
    const DateTime now = QV_TimeUtils::GetTimeNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return text;
}

}  // namespace

Checked Read(std::string_view text, const char* source) {
    ProfileReadResult read = ProfileFromJsonText(text);
    if (!read.profile) {
        eng::Log::ErrorF("The {0} is refused: {1}", source, read.error);
        return {nullptr, read.error};
    }
    // The limits mend a loaded save in place; a copy from outside that needs any mending is not
    // one this game wrote, so it is refused whole instead of loaded half-mended.
    UserProfile probe = *read.profile;
    // Apply changes what it is given, so it runs on a copy; its list of fixes serves here only as
    // the verdict. With three fixes the reason quotes the first and adds "and 2 more".
    const std::vector<std::string> fixes = ProfileLimits::Apply(probe);
    if (!fixes.empty()) {
        const std::string reason = "it holds values this game never writes (" + fixes.front() +
                                   (fixes.size() > 1 ? ", and " + std::to_string(fixes.size() - 1) + " more" : "") + ")";
        eng::Log::ErrorF("The {0} is refused: {1}", source, reason);
        return {nullptr, reason};
    }
    return {std::move(read.profile), {}};
}

bool KeepAside(const char* why) {
    UserProfile* local = SaveDataManager::GetProfile();
    if (!local) {
        eng::Log::ErrorF("The profile cannot be kept aside before the {0}: there is none", why);
        return false;
    }
    const eng::StoreEntrySetting& entry = SaveDataManager::storeSettings().profile;
    std::string text;
    try {
        text = ProfileToJsonText(*local);
    } catch (const std::exception& error) {
        eng::Log::ErrorF("The profile cannot be kept aside before the {0}: {1}", why, error.what());
        return false;
    }
    const std::string stamp = Stamp();
    std::string name = entry.name + kBackupMark + stamp;
    // Two backups within one second would share a name, so "-1", "-2" and so on is added until the
    // name is free and no earlier backup is overwritten.
    for (int n = 1; SaveDataManager::Store().Exists(name); ++n) name = entry.name + kBackupMark + stamp + "-" + std::to_string(n);
    const eng::StoreStatus status = SaveDataManager::Store().SaveString(name, text, entry.password);
    if (status != eng::StoreStatus::Ok) {
        eng::Log::ErrorF("The profile cannot be kept aside before the {0} ({1})", why, eng::StoreStatusName(status));
        return false;
    }
    eng::Log::InfoF("The profile is kept as '{0}' before the {1}", name, why);
    return true;
}

bool Replace(const std::shared_ptr<UserProfile>& copy, const char* source) {
    if (!copy) {
        eng::Log::ErrorF("The {0} cannot replace the profile: there is no copy", source);
        return false;
    }
    // The backup has to come first: once UpdateUserProfile has run, the old profile is no longer
    // the one KeepAside would read.
    if (!KeepAside(source)) {
        eng::Log::ErrorF("The {0} is not loaded; the profile is unchanged", source);
        return false;
    }
    // Installs a new object, so the game's later changes do not reach the `copy` the caller still
    // holds. The check runs before the save, so the save follows any mending it does.
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>(*copy));
    ProfileChecker::CheckProfile();
    SaveDataManager::SaveUserProfile_Locally(false);
    eng::Log::InfoF("The {0} replaced the profile", source);
    return true;
}

std::vector<std::string> BackupEntries() {
    std::vector<std::string> names;
    const std::string head = SaveDataManager::storeSettings().profile.name + kBackupMark;
    std::error_code error;
    // With the error_code form, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(SaveDataManager::Store().Folder(), error)) {
        const std::string name = file.path().filename().string();
        if (name.starts_with(head)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace remote_copy
