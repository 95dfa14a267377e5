/*
 * Checks the built-in settings of the store entries and how a JSON object of overrides is laid
 * over them value by value. Each test starts from a default-constructed StoreSettings; the second
 * applies two JSON documents in turn to the same object, so its last check depends on the first
 * Apply. The fixture captures the log, where a rejected override must appear by its key and never
 * by its value.
 */
#include "platform/storage/StoreSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;

namespace {

// The lambda takes unsigned char because std::isalnum is undefined for negative values. An empty
// string passes, so the tests check the length too.
bool LettersAndDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

class StoreSettingsTest : public storetest::FolderFixture {};

}  // namespace

TEST_F(StoreSettingsTest, DefaultsAreTheGamesEntriesAndPasswords) {
    StoreSettings s;
    EXPECT_EQ(s.profile.name, "savedGames");
    EXPECT_EQ(s.profile.password.size(), 60u);
    EXPECT_TRUE(LettersAndDigits(s.profile.password));
    EXPECT_EQ(s.basicData.name, "UserBasic_Data");
    EXPECT_EQ(s.basicData.password.size(), 63u);
    EXPECT_TRUE(LettersAndDigits(s.basicData.password));
    EXPECT_EQ(s.basicData.password.substr(20, 3), "253");
    for (const StoreEntrySetting* shared : {&s.resume, &s.maze, &s.ranking}) {
        EXPECT_EQ(shared->password, "KKKemit");
    }
    EXPECT_EQ(s.resume.name, "ReseumeData");
    EXPECT_EQ(s.maze.name, "AllMazeData");
    EXPECT_EQ(s.ranking.name, "SimRealRanking");
}

TEST_F(StoreSettingsTest, OverridesApplyAndBadOnesAreLoggedByKeyOnly) {
    auto overrides = Json::Parse(R"({"profile":{"password":"OverriddenSecret1"},)"
                                 R"("resume":{"name":"Resume2","password":42},)"
                                 R"("pbkdf2Iterations":20000,"colour":"SecretValue9"})");
    ASSERT_TRUE(overrides.Ok());
    StoreSettings s;
    s.Apply(*overrides.value);
    EXPECT_EQ(s.profile.password, "OverriddenSecret1");
    EXPECT_EQ(s.profile.name, "savedGames");
    EXPECT_EQ(s.resume.name, "Resume2");
    EXPECT_EQ(s.resume.password, "KKKemit");
    EXPECT_EQ(s.store.pbkdf2Iterations, 20000);
    EXPECT_TRUE(log_->Contains("'resume.password' must be a non-empty string", LogLevel::Warning));
    EXPECT_TRUE(log_->Contains("unknown key 'colour'", LogLevel::Warning));
    ExpectLogFreeOf({"OverriddenSecret1", "SecretValue9", "KKKemit", "42"});

    auto tooFew = Json::Parse(R"({"pbkdf2Iterations":10})");
    // A rejected number leaves the current value alone, so the 20000 from the first Apply stays.
    s.Apply(*tooFew.value);
    EXPECT_EQ(s.store.pbkdf2Iterations, 20000);
}
