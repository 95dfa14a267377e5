// The services' state files are JSON objects; a file that holds any other JSON (edited, or
// written by something else) must not stop a service from starting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/GameServices.h"
#include "platform/services/NotificationService.h"
#include "platform/storage/StoreTestSupport.h"

using namespace eng;

namespace {

class ServiceStateFiles : public storetest::FolderFixture {};

struct StateFile {
    const char* name;  // relative to the folder
    const char* what;  // as the service names it in the log
    // Starts the service over the folder and says whether it started empty.
    std::function<bool(const std::filesystem::path& folder)> startsEmpty;
};

}  // namespace

TEST_F(ServiceStateFiles, JsonOtherThanAnObjectIsKeptAsideAndTheServiceStartsEmpty) {
    const StateFile files[] = {
        {"ads.json", "Ads", [](const auto& folder) { return AdService(folder / "ads.json").Consent() == ConsentChoice::Unknown; }},
        {"notes.json", "Notifications",
         [](const auto& folder) {
             NotificationService notes(folder / "notes.json", [] { return std::int64_t{1'700'000'000}; });
             return notes.Channels().empty() && notes.Pending().empty();
         }},
        {"achievements.json", "Game services",
         [](const auto& folder) { return !GameServices(folder).AchievementState("first").unlocked; }},
        {"saves/slot/meta.json", "Game services",
         [](const auto& folder) {
             GameServices services(folder);
             services.SignIn({});
             if (services.ReadSavedGame("slot").status != GameServiceStatus::Damaged) return false;
             // and a new saved game replaces it whole
             return services.WriteSavedGame("slot", AsBytes("new"), "", std::chrono::milliseconds(0)) ==
                        GameServiceStatus::Ok &&
                    BytesToString(services.ReadSavedGame("slot").data) == "new";
         }},
    };
    const char* texts[] = {"\"granted\"", "[{\"id\": 3}]", "17", "true", "null"};
    for (const StateFile& file : files) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(file.name) + " holding " + text);
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directories((folder_ / file.name).parent_path());
            log_->Clear();
            storetest::WriteBytes(folder_ / file.name, AsBytes(text));
            EXPECT_TRUE(file.startsEmpty(folder_));
            const std::filesystem::path path = folder_ / file.name;
            EXPECT_EQ(storetest::FilesStartingWith(path.parent_path(), path.filename().string() + ".bad-").size(), 1u);
            EXPECT_TRUE(log_->Contains(std::string(file.what) + ": '" + path.filename().string() +
                                           "' is unreadable (it holds no JSON object); it is kept as",
                                       LogLevel::Warning));
        }
    }
}
