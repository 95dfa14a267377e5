// Feeds arbitrary bytes to the readers of the platform game services' files: a saved game's
// metadata, or the achievements file (the first byte picks one). A saved game's data file
// holds "fuzz", whose digest the dictionary knows, so that metadata which names it can verify.
// Besides not crashing: a saved game reads as Ok only with the data its metadata vouches for,
// writing over any old metadata gives a saved game that reads back whole, and an achievement
// unlocked after loading any file is unlocked in the file written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "platform/services/GameServices.h"

namespace {

constexpr std::string_view kData = "fuzz";

eng::GameServices SignedIn(const std::filesystem::path& folder) {
    eng::GameServices services(folder, [] { return std::int64_t{1'800'000'000'000}; });
    services.SignIn({});
    return services;
}

void ReadSavedGame(const std::filesystem::path& folder, std::span<const uint8_t> meta) {
    fuzz::WriteFile(folder / "saves" / "slot" / "meta.json", meta);
    fuzz::WriteFile(folder / "saves" / "slot" / "data-1.bin", eng::AsBytes(kData));
    eng::GameServices services = SignedIn(folder);
    eng::SavedGame game = services.ReadSavedGame("slot");
    if (game.status == eng::GameServiceStatus::Ok && eng::BytesToString(game.data) != kData) fuzz::Fail();
    if (game.status != eng::GameServiceStatus::Ok && !game.data.empty()) fuzz::Fail();
    services.ListSavedGames();
    if (services.WriteSavedGame("slot", eng::AsBytes("new"), "after", std::chrono::milliseconds(5)) !=
        eng::GameServiceStatus::Ok) {
        fuzz::Fail();
    }
    eng::SavedGame written = services.ReadSavedGame("slot");
    if (written.status != eng::GameServiceStatus::Ok || eng::BytesToString(written.data) != "new" ||
        written.info.description != "after") {
        fuzz::Fail();
    }
}

void ReadAchievements(const std::filesystem::path& folder, std::span<const uint8_t> file) {
    fuzz::WriteFile(folder / "achievements.json", file);
    {
        eng::GameServices services = SignedIn(folder);
        if (services.UnlockAchievement("fuzz-achievement") != eng::GameServiceStatus::Ok) fuzz::Fail();
    }
    eng::GameServices again(folder);
    if (!again.AchievementState("fuzz-achievement").unlocked) fuzz::Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::ClearScratch();
    const auto folder = fuzz::ScratchFolder() / "services";
    std::span<const uint8_t> file(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        ReadSavedGame(folder, file);
    } else {
        ReadAchievements(folder, file);
    }
    return 0;
}
