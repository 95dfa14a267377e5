#include "data/services/QV_CloudSaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/TimeHelpers.h"
#include "platform/crypto/Crypto.h"
#include "support/TestWorld.h"

namespace {

int LinesContaining(const eng::CaptureSink& log, const std::string& text) {
    const auto records = log.Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const eng::LogRecord& r) {
        return r.message.find(text) != std::string::npos;
    }));
}

TEST(QVCloudSaveManager, SetupMakesTheSavedGamesFolderOnceAndSaysSo) {
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_CloudSaveManager::Services(), nullptr);
    QV_CloudSaveManager::Setup();
    eng::GameServices* services = QV_CloudSaveManager::Services();
    ASSERT_NE(services, nullptr);
    const std::filesystem::path folder = tw.dataDir() / "SavedGames";
    EXPECT_EQ(QV_CloudSaveManager::Folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(tw.log().Contains("Game services set up: saved games on, slot \"Brivane_Save01\"", eng::LogLevel::Info));

    QV_CloudSaveManager::Setup();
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
    EXPECT_EQ(read.info.modifiedUnixMillis, TimeConversion::ToMillis(QV_TimeUtils::GetTimeNow()));
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "SavedGames" / "saves" / "Brivane_Save01"));
}

}  // namespace
