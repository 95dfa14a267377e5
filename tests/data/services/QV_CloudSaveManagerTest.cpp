/*
 * Exercises the cloud save from set-up to restore, with the saved games kept in a folder inside
 * the test world's data directory. A save runs in two steps, CloudSave to open the overwrite check
 * and CloudSaveNow to write; a load does too, CloudLoad to fetch a copy and CoverSave to put it in
 * place of the profile. FakeDialogs takes the place of the page these steps report to, and its
 * lists show what was opened and in what order. A copy that fails the profile check must leave the
 * player's profile and the backups as they were.
 */
#include "data/services/QV_CloudSaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/TimeHelpers.h"
#include "platform/crypto/Crypto.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "data/services/CloudDialogs.h"
#include "data/services/RemoteProfileCopy.h"
#include "platform/render/Texture.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

// The records are held in one local, so begin and end belong to the same container. Counting lines
// lets a test tell one message from a repeated one, which Contains cannot.
int LinesContaining(const eng::CaptureSink& log, const std::string& text) {
    const auto records = log.Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const eng::LogRecord& r) {
        return r.message.find(text) != std::string::npos;
    }));
}

TEST(QVCloudSaveManager, SetupMakesTheSavedGamesFolderOnceAndSaysSo) {
    testing_support::TestWorld tw;
    // Before Setup there is no client, so callers of Services must expect null.
    EXPECT_EQ(QV_CloudSaveManager::Services(), nullptr);
    QV_CloudSaveManager::Setup();
    eng::GameServices* services = QV_CloudSaveManager::Services();
    ASSERT_NE(services, nullptr);
    const std::filesystem::path folder = tw.dataDir() / "SavedGames";
    EXPECT_EQ(QV_CloudSaveManager::Folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(tw.log().Contains("Game services set up: saved games on, kept in SavedGames", eng::LogLevel::Info));

    QV_CloudSaveManager::Setup();
    // The same pointer has to come back, since code that kept it from the first set-up would
    // otherwise hold a dead client.
    EXPECT_EQ(QV_CloudSaveManager::Services(), services) << "a second set-up keeps the client";
    EXPECT_EQ(LinesContaining(tw.log(), "Game services set up"), 1);
}

TEST(QVCloudSaveManager, TheSavedGameLandsInTheFolderDatedByTheGameClock) {
    testing_support::TestWorld tw;
    QV_CloudSaveManager::Setup();
    eng::GameServices& services = *QV_CloudSaveManager::Services();
    services.SignIn({});
    const std::string data = "profile";
    ASSERT_EQ(services.WriteSavedGame(QV_CloudSaveManager::kSavedGameName, eng::AsBytes(data), "save",
                                      std::chrono::milliseconds(0)),
              eng::GameServiceStatus::Ok);
    const eng::SavedGame read = services.ReadSavedGame(QV_CloudSaveManager::kSavedGameName);
    EXPECT_EQ(read.status, eng::GameServiceStatus::Ok);
    EXPECT_EQ(eng::BytesToString(read.data), data);
    // The comparison is exact to the millisecond, so the client has to date the save by the game's
    // clock and not by one of its own.
    EXPECT_EQ(read.info.modifiedUnixMillis, TimeConversion::ToMillis(QV_TimeUtils::GetTimeNow()));
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "SavedGames" / "saves" / "Brivane_Save01"));
}

}  // namespace

namespace cloud_copy {

// Stands in for the settings page: what the services opened, and the cover it gives.
struct FakeDialogs final : CloudDialogs {
    // The object registers itself for as long as it lives. The tests declare it after the world,
    // so it is destroyed and unregistered before the world goes.
    FakeDialogs() { CloudDialogs::Set(this); }
    ~FakeDialogs() override { CloudDialogs::Clear(this); }
    void OpenConfirmSave(std::shared_ptr<UserProfile> remote, bool fromServer) override {
        // Writes the call down as one string of action, source and whether a copy came, such as
        // "load cloud copy" or "overwrite cloud none". The null test must come before the move
        // below, which empties the pointer.
        opened.push_back(std::string("load") + (fromServer ? " server" : " cloud") + (remote ? " copy" : " none"));
        last = std::move(remote);
    }
    void OpenCheckOverwrite(std::shared_ptr<UserProfile> remote, bool fromServer) override {
        opened.push_back(std::string("overwrite") + (fromServer ? " server" : " cloud") + (remote ? " copy" : " none"));
        last = std::move(remote);
    }
    void CloseOverwrite() override { opened.push_back("close"); }
    eng::Bytes CoverPng() override { return cover; }
    void ShowNotice(int textId) override { notices.push_back(textId); }
    void OpenSocialLogIn() override { opened.push_back("login"); }

    std::vector<std::string> opened;
    std::shared_ptr<UserProfile> last;
    std::vector<int> notices;
    eng::Bytes cover;
};

// A saved game written and read back: the profile's JSON with its metadata, the page's cover and
// the save's stamp; then the load replaces the profile, keeping the old one aside.
TEST(QVCloudSaveManager, ASaveThenALoadGoesThroughTheSavedGamesFolder) {
    testing_support::ProfileWorld world;
    ProfileChecker::CheckProfile();
    FakeDialogs dialogs;
    // Four bytes for each pixel: 1024 * 700 * 4 makes 2,867,200 bytes.
    const std::vector<uint8_t> pixels(static_cast<size_t>(1024) * 700 * 4, 200);
    const std::filesystem::path coverFile = world.tw.dataDir() / "cover.png";
    ASSERT_TRUE(eng::SavePng(coverFile, 1024, 700, pixels));
    std::ifstream in(coverFile, std::ios::binary);
    // The page hands over an encoded PNG, so the file's bytes are read back instead of passing the
    // raw pixels.
    dialogs.cover.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    QV_CloudSaveManager::CloudSave();
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"overwrite cloud none"})) << "nothing saved yet";
    // Takes the current profile again, so the edits below reach the one that CloudSaveNow writes.
    world.profile = SaveDataManager::GetProfile();
    world.profile->userCoin = 900;
    world.profile->userLv = 6;
    ASSERT_TRUE(QV_CloudSaveManager::CloudSaveNow());
    EXPECT_EQ(dialogs.opened.back(), "close");
    // Compared tick for tick, so the game clock must not move between the save and this line.
    const int64_t stamp = QV_TimeUtils::GetTimeNow().ticks;
    EXPECT_EQ(world.profile->userCountDown.at(QV_CloudSaveManager::kSaveTimeCountDown), stamp);

    const eng::SavedGame saved = QV_CloudSaveManager::Services()->ReadSavedGame(QV_CloudSaveManager::kSavedGameName);
    ASSERT_EQ(saved.status, eng::GameServiceStatus::Ok);
    // The 6 comes from userLv set above, which shows that the description is built from the
    // profile at save time.
    EXPECT_EQ(saved.info.description, "Lv 6, 1 areas");
    EXPECT_TRUE(saved.info.hasCover);
    EXPECT_EQ(saved.coverPng, dialogs.cover);
    const std::filesystem::path readBack = world.tw.dataDir() / "read-back.png";
    std::ofstream(readBack, std::ios::binary).write(reinterpret_cast<const char*>(saved.coverPng.data()),
                                                    static_cast<std::streamsize>(saved.coverPng.size()));
    // Equal bytes show that the cover was carried over unchanged; decoding it shows that it is
    // still an image of the right size.
    auto png = eng::LoadImageFile(readBack);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 1024);
    EXPECT_EQ(png->height(), 700);

    // the player spends on this device, then loads the saved game back
    world.profile->userCoin = 5;
    // Coins are now 5 here and 900 in the saved game, so each later check can tell which profile
    // is in use. CloudLoad only fetches and shows the copy; the swap waits for CoverSave.
    QV_CloudSaveManager::CloudLoad();
    EXPECT_EQ(dialogs.opened.back(), "load cloud copy");
    ASSERT_TRUE(dialogs.last);
    EXPECT_EQ(dialogs.last->userCoin, 900);
    EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, 5) << "reading the copy replaces nothing";
    ASSERT_TRUE(QV_CloudSaveManager::CoverSave());
    EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, 900);
    EXPECT_EQ(dialogs.notices, (std::vector<int>{QV_CloudSaveManager::kLoadedText}));
    // The replaced profile is kept as one backup entry. CoverSave also uses up the fetched copy,
    // so a second call has nothing to load and returns false.
    EXPECT_EQ(remote_copy::BackupEntries().size(), 1u);
    EXPECT_FALSE(QV_CloudSaveManager::CoverSave()) << "a copy loads once";
}

// A saved game that does not pass as a profile shows as no copy and can never be loaded.
TEST(QVCloudSaveManager, AnUnreadableSavedGameShowsAsNoCopyAndChangesNothing) {
    testing_support::ProfileWorld world;
    ProfileChecker::CheckProfile();
    FakeDialogs dialogs;
    QV_CloudSaveManager::Setup();
    eng::GameServices& services = *QV_CloudSaveManager::Services();
    services.SignIn({});
    // A copy by value, so the edits below do not touch the profile in play.
    UserProfile edited = *SaveDataManager::GetProfile();
    edited.userGem = -100;
    // The copy gets a save stamp too, so a missing stamp cannot be the reason it is refused.
    edited.userCountDown[QV_CloudSaveManager::kSaveTimeCountDown] = 1;
    const std::string text = ProfileToJsonText(edited);
    ASSERT_EQ(services.WriteSavedGame(QV_CloudSaveManager::kSavedGameName, eng::AsBytes(text), "x", {}),
              eng::GameServiceStatus::Ok);
    const int gems = SaveDataManager::GetProfile()->userGem;
    QV_CloudSaveManager::CloudLoad();
    // The dialog shows a refused copy just like a missing one; the error in the log is what tells
    // them apart.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"load cloud none"}));
    EXPECT_TRUE(world.tw.log().Contains("The cloud copy is refused", eng::LogLevel::Error));
    EXPECT_FALSE(QV_CloudSaveManager::CoverSave());
    EXPECT_EQ(SaveDataManager::GetProfile()->userGem, gems);
    // A refused load must stop before the backup step, or it would leave an entry for a swap that
    // did not happen.
    EXPECT_TRUE(remote_copy::BackupEntries().empty());
}

}  // namespace cloud_copy
