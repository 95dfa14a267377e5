#include "data/services/RemoteProfileCopy.h"

#include <gtest/gtest.h>

#include "data/profile/ProfileChecker.h"
#include "data/profile/ProfileJson.h"
#include "data/content/GameItem.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserWarrior.h"
#include "support/ProfileWorld.h"

namespace {

// A player's profile as the game writes it, changed by `edit` before it is written.
std::string CopyText(const std::function<void(UserProfile&)>& edit = {}) {
    UserProfile copy = *SaveDataManager::GetProfile();
    copy.userCoin = 4321;
    copy.userLv = 7;
    if (edit) edit(copy);
    return ProfileToJsonText(copy);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A copy the game wrote passes; every kind of copy it could not have written is refused, with
// the reason logged.
TEST(RemoteProfileCopy, OnlyACopyThisGameCouldHaveWrittenPasses) {
    testing_support::ProfileWorld world;
    ProfileChecker::CheckProfile();
    const remote_copy::Checked good = remote_copy::Read(CopyText(), "cloud copy");
    ASSERT_TRUE(good.profile) << good.reason;
    EXPECT_EQ(good.profile->userCoin, 4321);
    EXPECT_EQ(world.tw.log().Count(eng::LogLevel::Error), 0);

    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"damaged", CopyText().substr(0, 200)},
        {"not a profile", "[1,2,3]"},
        {"oversized", "{\"userCoin\":1,\"pad\":\"" + std::string(kProfileJsonLimits.maxBytes, 'x') + "\"}"},
        {"negative coins", CopyText([](UserProfile& p) { p.userCoin = -50; })},
        {"negative energy", CopyText([](UserProfile& p) { p.playerEnergy = -1; })},
        {"level zero", CopyText([](UserProfile& p) { p.userLv = 0; })},
        {"an item the catalogue does not know", CopyText([](UserProfile& p) {
             auto item = std::make_shared<GameItem>();
             item->itemId = 999999;
             item->carryNumber = 1;
             p.userWarriorMap.at(1).warriorItemSlot[999999] = item;
         })},
        {"unknown record kind", Replace(CopyText(), "\"userCoin\":4321", "\"userCoin\":{\"a\":1}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.tw.log().Clear();
        const remote_copy::Checked refused = remote_copy::Read(c.text, "cloud copy");
        EXPECT_FALSE(refused.profile);
        EXPECT_FALSE(refused.reason.empty());
        EXPECT_TRUE(world.tw.log().Contains("The cloud copy is refused", eng::LogLevel::Error));
    }
}

// A good copy replaces the profile only after the old one is kept aside as a dated backup entry,
// which reads back as the old profile.
TEST(RemoteProfileCopy, ReplacingKeepsTheLocalProfileAsABackup) {
    testing_support::ProfileWorld world;
    ProfileChecker::CheckProfile();
    SaveDataManager::GetProfile()->userCoin = 11;
    const remote_copy::Checked copy = remote_copy::Read(CopyText(), "server copy");
    ASSERT_TRUE(copy.profile);
    EXPECT_TRUE(remote_copy::BackupEntries().empty());

    ASSERT_TRUE(remote_copy::Replace(copy.profile, "server copy"));
    EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, 4321);
    const std::vector<std::string> backups = remote_copy::BackupEntries();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0], "savedGames.backup-20250305-120000");
    const auto kept = SaveDataManager::Store().LoadString(backups[0], SaveDataManager::storeSettings().profile.password);
    ASSERT_TRUE(kept.Ok());
    EXPECT_EQ(ProfileFromJsonText(kept.value).profile->userCoin, 11);

    // a second load the same second keeps both backups
    ASSERT_TRUE(remote_copy::Replace(copy.profile, "server copy"));
    EXPECT_EQ(remote_copy::BackupEntries().size(), 2u);
    // and the saved profile is the copy
    SaveDataManager::LoadUserProfile_Locally();
    EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, 4321);
}

}  // namespace
