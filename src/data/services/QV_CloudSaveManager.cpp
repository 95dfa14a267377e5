#include "data/services/QV_CloudSaveManager.h"

#include <memory>
#include <system_error>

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
    if (gServices) return;
    const std::filesystem::path folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // the log names files within the data folder, never the folder itself
    if (error) eng::Log::WarningF("The saved-games folder {0} cannot be made: {1}", kFolderName, error.message());
    // saved games are dated like the profile's own stamps, by the game clock
    gServices = std::make_unique<eng::GameServices>(
        folder, [] { return TimeConversion::ToMillis(QV_TimeUtils::GetTimeNow()); });
    eng::Log::InfoF("Game services set up: saved games on, slot \"{0}\" kept in {1} of the data folder", kSavedGameName,
                    kFolderName);
}

eng::GameServices* QV_CloudSaveManager::Services() { return gServices.get(); }
