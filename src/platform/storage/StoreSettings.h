#pragma once
// Names and passwords of the save store's entries, and the store's own settings. The defaults
// are the game's built-in values; a settings object may override any of them. Passwords are
// never logged: a bad override is reported by its key only.
#include <string>

#include "platform/json/Json.h"
#include "platform/storage/FileStore.h"

namespace eng {

struct StoreEntrySetting {
    std::string name;
    std::string password;
};

namespace store_defaults {
// 20 letters and digits, a three-digit number and 40 letters and digits, joined: the basic-data
// password is built from these pieces at run time.
inline constexpr const char* kBasicDataKeyHead = "aisJHWrDfyKfJkmlA2pW";
inline constexpr int kBasicDataKeyNumber = 253;
inline constexpr const char* kBasicDataKeyTail = "sB9UYf98Sf41mQnJbpCXA3iJpKHrxxlgKt7CjRYS";
inline constexpr const char* kProfilePassword = "FZuMO93w17iweUEIeqrxZ9rWIV6A9UOpl0Q93jIir3ig8B21f6hVWMN9BoUz";
inline constexpr const char* kSharedPassword = "KKKemit";
}  // namespace store_defaults

struct StoreSettings {
    StoreEntrySetting profile{"savedGames", store_defaults::kProfilePassword};
    StoreEntrySetting basicData{"UserBasic_Data", std::string(store_defaults::kBasicDataKeyHead) +
                                                      std::to_string(store_defaults::kBasicDataKeyNumber) +
                                                      store_defaults::kBasicDataKeyTail};
    // the run snapshot, the maze set and the simulated ranking share one password
    StoreEntrySetting resume{"ReseumeData", store_defaults::kSharedPassword};
    StoreEntrySetting maze{"AllMazeData", store_defaults::kSharedPassword};
    StoreEntrySetting ranking{"SimRealRanking", store_defaults::kSharedPassword};
    FileStoreSettings store;

    // Overrides from an object such as
    //   {"profile": {"name": "...", "password": "..."}, "resume": {...}, "pbkdf2Iterations": 4096}
    // Members of the wrong kind or unknown keys are logged by key and leave the default.
    void Apply(const Json& overrides);
};

}  // namespace eng
