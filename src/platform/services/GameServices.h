#pragma once
// Platform game services on a desktop: a local sign-in (it succeeds unless set to fail), saved
// games in a folder with their metadata and cover image, and achievements kept in a file.
//
// A saved game is written as new data and cover files first and a metadata file last; the
// metadata names the files and carries their digests, so a crash mid-write leaves the previous
// saved game whole, and a damaged file is reported, never returned as data.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace eng {

enum class GameServiceStatus { Ok, NotSignedIn, NotFound, Damaged, InvalidArgument, IoError };
const char* GameServiceStatusName(GameServiceStatus status);

struct SavedGameInfo {
    std::string name;
    std::string description;
    std::chrono::milliseconds playedTime{0};
    std::int64_t modifiedUnixMillis = 0;
    std::size_t size = 0;
    bool hasCover = false;
};

struct SavedGame {
    GameServiceStatus status = GameServiceStatus::NotFound;
    SavedGameInfo info;
    Bytes data;
    Bytes coverPng;  // empty when the saved game has no cover
};

struct Achievement {
    bool unlocked = false;
    int steps = 0;
};

class GameServices {
public:
    using Clock = std::function<std::int64_t()>;  // Unix time in milliseconds

    explicit GameServices(std::filesystem::path folder, Clock clock = {});

    void SetSignInFails(bool fails) { signInFails_ = fails; }
    // Answers at once.
    void SignIn(const std::function<void(bool signedIn)>& done);
    void SignOut();
    bool IsSignedIn() const { return signedIn_; }

    // `coverPng` is a PNG image (checked by its signature) or empty for none.
    GameServiceStatus WriteSavedGame(std::string_view name, ByteView data, std::string_view description,
                                     std::chrono::milliseconds playedTime, ByteView coverPng = {});
    SavedGame ReadSavedGame(std::string_view name);
    std::vector<SavedGameInfo> ListSavedGames();
    GameServiceStatus DeleteSavedGame(std::string_view name);

    // Achievements need a signed-in player, as on the platforms; otherwise NotSignedIn.
    GameServiceStatus UnlockAchievement(std::string_view id);
    // Adds steps; `stepsToUnlock` > 0 unlocks it when reached.
    GameServiceStatus IncrementAchievement(std::string_view id, int steps, int stepsToUnlock = 0);
    Achievement AchievementState(std::string_view id) const;

    // "signin ok", "write Brivane_Save01", "unlock 7": what was asked, in order.
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    std::filesystem::path SlotFolder(std::string_view name) const;
    bool SaveAchievements();

    std::filesystem::path folder_;
    Clock clock_;
    bool signInFails_ = false;
    bool signedIn_ = false;
    std::map<std::string, Achievement, std::less<>> achievements_;
    std::vector<std::string> calls_;
};

}  // namespace eng
