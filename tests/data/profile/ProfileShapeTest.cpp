/*
 * Runs one table of wrongly shaped profiles through two fixtures, first straight through the shape
 * check and the text reader, then through the save entry that the manager loads. Each text in the
 * table is valid JSON, so a refusal comes from its shape and not from the parser. A third test
 * sends acceptable texts through the same check and reader, so that strictness cannot grow until
 * it refuses real saves. The expected text of a case ties the two fixtures together: it must turn
 * up in the verdict's reason and again in the error log after a load.
 */
#include "data/profile/ProfileShape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "support/ProfileSamples.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A file of the source tree: profiles saved by earlier builds are kept there.
std::string ReadText(const char* relative) {
    // Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
    // string, which the caller has to test for.
    std::ifstream in(fs::path(BRIVANE_SOURCE_DIR) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The members every profile holds, around one member under test.
std::string Core(const std::string& extra) {
    // The closing brace is held back so that one more member can follow. An empty extra adds no
    // comma, because a comma before the brace would make the text invalid JSON and the parser
    // would refuse it before its shape was looked at.
    std::string text = R"({"userLv":3,"userCoin":10,"userGem":2,"userWarriorMap":{})";
    if (!extra.empty()) text += "," + extra;
    return text + "}";
}

struct ShapeCase {
    const char* name;
    std::string text;
    const char* place;  // where the reason says the fault is
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

// The last column is searched for as a substring, so a case gives as much of the path as it needs:
// userWarriorMap.1.warriorLv is map, key and member, while warriorGearSlot.4.weaponAttack leaves
// out the front. When several members are missing, the text also fixes which one is named: {}
// lacks them all and userLv is expected.
const ShapeCase kWrongShapes[] = {
    {"EmptyObject", "{}", "lacks userLv"},
    {"OnlySomeCounters", R"({"userLv":3,"userCoin":10})", "lacks userGem"},
    {"CoinsAsWords", R"({"userLv":3,"userCoin":"lots","userGem":2,"userWarriorMap":{}})", "userCoin"},
    {"RunCountAsObject", Core(R"("runCount":{})"), "runCount"},
    {"HeroesAsArray", R"({"userLv":3,"userCoin":10,"userGem":2,"userWarriorMap":[]})", "userWarriorMap"},
    {"SettingsAsArray", Core(R"("userSettingMap":[1,2])"), "userSettingMap"},
    {"ListAsObject", Core(R"("savePromoCode":{"a":"b"})"), "savePromoCode"},
    {"LevelBeyondAWholeNumber", Core(R"("currentPet":99999999999)"), "currentPet"},
    {"LevelAsHugeFloat", Core(R"("usingSkin":1e300)"), "usingSkin"},
    {"FractionForAWholeNumber", Core(R"("iconId":2.5)"), "iconId"},
    {"FlagAsWord", Core(R"("isSkipAds":"maybe")"), "isSkipAds"},
    {"TextAsNumber", Core(R"("myInviteIdCode":5)"), "myInviteIdCode"},
    {"FloatAsWord", Core(R"("totalNoOnlineTimeSec":"long")"), "totalNoOnlineTimeSec"},
    {"NestedHeroLevelAsWord", R"({"userLv":3,"userCoin":1,"userGem":2,"userWarriorMap":{"1":{"warriorLv":"x"}}})",
     "userWarriorMap.1.warriorLv"},
    {"ItemCountAsObject",
     R"({"userLv":3,"userCoin":1,"userGem":2,"userWarriorMap":{"1":{"warriorItemSlot":{"7":{"carryNumber":{}}}}}})",
     "userWarriorMap.1.warriorItemSlot.7.carryNumber"},
    {"WeaponFieldAsWord",
     R"({"userLv":3,"userCoin":1,"userGem":2,"userWarriorMap":{"1":{"warriorGearSlot":{"4":{"itemType":3,"weaponAttack":"big"}}}}})",
     "warriorGearSlot.4.weaponAttack"},
    {"SnapshotAsArray", Core(R"("saveResume":[1])"), "saveResume"},
    {"CountdownAsWord", Core(R"("userCountDown":{"1":"soon"})"), "userCountDown.1"},
};

class ProfileShapeRefused : public ::testing::TestWithParam<ShapeCase> {};

// The check and the reader get the same text, so the test also shows that the reader does not go
// on after the check has refused.
TEST_P(ProfileShapeRefused, NamesTheFaultAndTheReaderGivesNoProfile) {
    eng::JsonParseResult parsed = eng::Json::Parse(GetParam().text);
    // Has to stop the test on failure, since parsed.value is dereferenced next.
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const ShapeVerdict verdict = CheckProfileShape(*parsed.value);
    EXPECT_TRUE(verdict.refused);
    EXPECT_NE(verdict.reason.find(GetParam().place), std::string::npos) << verdict.reason;

    const ProfileReadResult read = ProfileFromJsonText(GetParam().text);
    EXPECT_FALSE(read.profile) << "never read as a blank profile";
    // The whole reason must be part of the reader's error, so a caller that sees only the error
    // still learns which member was wrong.
    EXPECT_NE(read.error.find(verdict.reason), std::string::npos) << read.error;
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ProfileShape, ProfileShapeRefused, ::testing::ValuesIn(kWrongShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Marks the lenient side of the rules: a number or a flag written as text passes when it can be
// read as one, so "12" and "True" are accepted where "lots" and "maybe" are refused, and null is
// accepted for a text, an object and a number alike.
TEST(ProfileShape, WhatTheWriterWritesAndOlderSavesHoldIsAccepted) {
    struct Accepted {
        const char* name;
        std::string text;
    };
    const Accepted cases[] = {
        {"NewProfile", ProfileToJsonText(UserProfile())},
        {"EveryFieldSet", ProfileToJsonText(testing_support::FullyPopulatedProfile())},
        {"OlderSaveWithOnlyTheFirstFields", Core("")},
        {"WholeNumbersAsText", Core(R"("runCount":"12","userGameID":"123456789012")")},
        {"FlagsAsText", Core(R"("isSkipAds":"True","isNewUser":false)")},
        {"NullsKeepTheirFields", Core(R"("playerName":null,"saveResume":null,"runCount":null)")},
        {"EarlierSaveOfANewPlayer", ReadText("fuzz/seeds/ProfileReaderFuzz/fresh.json")},
        {"EarlierSaveOfAPlayedProfile", ReadText("fuzz/seeds/ProfileReaderFuzz/populated.json")},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT leaves the whole test, so a seed file that could not be read also ends the
        // cases after it. The EXPECT lines below let the loop go on.
        ASSERT_FALSE(c.text.empty());
        eng::JsonParseResult parsed = eng::Json::Parse(c.text);
        ASSERT_TRUE(parsed.Ok());
        const ShapeVerdict verdict = CheckProfileShape(*parsed.value);
        EXPECT_FALSE(verdict.refused) << verdict.reason;
        EXPECT_TRUE(ProfileFromJsonText(c.text).profile);
    }
}

// The same faults in the saved entry: the load refuses them, logs why and keeps the file aside.
class ProfileShapeOnLoad : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The world is a member and so exists before this body runs and creates the manager's object
    // in it. The low iteration count keeps the key derivation short, which matters because the
    // fixture is built anew for each case.
    ProfileShapeOnLoad() {
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    }
    int KeptAside() const {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(tw_.dataDir())) {
            if (entry.path().filename().string().starts_with("savedGames.bad-")) ++kept;
        }
        return kept;
    }
    testing_support::TestWorld tw_;
};

TEST_P(ProfileShapeOnLoad, IsRefusedLoggedAndKeptAside) {
    const std::string& password = SaveDataManager::storeSettings().profile.password;
    // Saved under the profile's own password, so the store can open the entry and only its content
    // is left to refuse.
    ASSERT_EQ(SaveDataManager::Store().SaveString("savedGames", GetParam().text, password), eng::StoreStatus::Ok);
    EXPECT_FALSE(SaveDataManager::LoadUserProfile_Locally_Password(password));
    EXPECT_TRUE(tw_.log().Contains("the profile is not shaped as one", eng::LogLevel::Error));
    EXPECT_TRUE(tw_.log().Contains(GetParam().place, eng::LogLevel::Error));
    EXPECT_EQ(KeptAside(), 1);
}

// Uses the same table as the direct test, so a case added there is also checked on the load path.
INSTANTIATE_TEST_SUITE_P(ProfileShape, ProfileShapeOnLoad, ::testing::ValuesIn(kWrongShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
