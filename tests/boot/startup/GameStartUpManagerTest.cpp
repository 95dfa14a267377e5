/*
 * Plays the game's start-up in simulated worlds and checks what it leaves behind: the order of its
 * steps, the profile and files, the services, the stored quality and the session count. An
 * observer provided to the world hears steps by name, which shows their order and how often a
 * table is built. The chain tests play from the launch scene to the home scene, while the others
 * create the manager directly or call its static functions.
 */
#include "boot/startup/GameStartUpManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings/GameSettings.h"
#include "battle/session/BattleScreens.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "screens/home/QV_SettingPage.h"
#include "platform/core/Device.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "data/profile/SaveDataManager.h"
#include "boot/startup/StartUpScenes.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

// Compared whole and in order, so a step added, dropped or moved in the chain fails until this
// list follows. The second launch expects the same list without the profile's creation.
const std::vector<std::string> kFreshSteps = {
    "StaticSkinData::InitData",
    "QV_TimeUtils::AdjustTime",
    "SaveDataManager::LoadUserProfile_Locally",
    "SaveDataManager::CreateNewProfile",
    "DontDestroyOnLoad",
    "Tween::Init",
    "PrepareAllFile",
    "EquipGrowth::Init",
    "UserBasicDataHelper::InitData",
    "QV_SpecialMagicSkill::AddSkillData",
    "StaticDailyMission::Init",
    "StaticRuneData::Init",
    "StaticFirstClearAreaReward::Init",
    "StaticPlayerIconData::Init",
    "QV_SimRanking::InitReward",
    "StaticPetInfoData::InitData",
    "QualitySettings::SetQualityLevel",
    "Screen::SetOrientation",
    "Joystick::SetShowAll",
    "StaticLuckyWalkData::Init",
    "ProfileChecker::CheckProfile",
    "QV_DailyReset::CheckAllReset",
};

// Plays from the launch scene until the home scene is active, recording the start-up steps.
std::vector<std::string> PlayToHome(testing_support::TestWorld& tw) {
    std::vector<std::string> steps;
    // The observer and the list it fills are locals while the world outlives this call, so the
    // observer must be withdrawn before the return.
    StartUpSteps observer;
    observer.stepBegun.AddListener([&steps](std::string_view step) { steps.emplace_back(step); });
    tw.world().Provide(observer);
    RegisterStartUpScenes();
    eng::SceneManager::LoadScene(kLaunchSceneName);
    // At the callers' 1/60 second a frame, 600 frames are ten simulated seconds. A failure here
    // does not leave the function, so the withdrawal below still runs.
    EXPECT_TRUE(tw.RunUntil([] { return eng::SceneManager::GetActiveScene().name == kHomeSceneName; }, 600));
    tw.world().Withdraw(observer);
    return steps;
}

TEST(GameStartUpManager, ChainCreatesAProfileOnAFreshFolderAndLoadsItOnTheNextLaunch) {
    testing_support::TestWorld tw({.frameTime = 1.0f / 60.0f});
    eng::StoreSettings settings;
    settings.store.pbkdf2Iterations = 1000;
    SaveDataManager::SetStoreSettings(settings);

    EXPECT_EQ(PlayToHome(tw), kFreshSteps);
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    const std::string name = SaveDataManager::GetProfile()->playerName.value_or("");
    const int64_t created = SaveDataManager::GetProfile()->userCreateAccountTime;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(GameStartUpManager::instance, nullptr);
    tw.RunSeconds(1.5f);  // the delayed save
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "savedGames"));
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "UserBasic_Data"));

    tw.Restart();
    // Given again before the profile is read, so both launches use the same key derivation count.
    // The unchanged name and creation time then show the profile was loaded, not made anew.
    SaveDataManager::SetStoreSettings(settings);
    std::vector<std::string> loadedSteps = kFreshSteps;
    std::erase(loadedSteps, "SaveDataManager::CreateNewProfile");
    EXPECT_EQ(PlayToHome(tw), loadedSteps);
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(SaveDataManager::GetProfile()->playerName.value_or(""), name);
    EXPECT_EQ(SaveDataManager::GetProfile()->userCreateAccountTime, created);
    EXPECT_FALSE(tw.log().Contains("cannot be read", eng::LogLevel::Error));
}

// The start scene's persistent root brings the battle screens, and they stay with the world: a
// second start scene's root goes again and leaves them as they were.
TEST(GameStartUpManager, TheStartScenesRootProvidesTheBattleScreensForTheWorldsLife) {
    testing_support::TestWorld tw({.frameTime = 1.0f / 60.0f});
    eng::StoreSettings settings;
    settings.store.pbkdf2Iterations = 1000;
    SaveDataManager::SetStoreSettings(settings);
    // The test world brings battle screens of its own; with them gone, whatever the service lookup
    // finds later came from the start-up chain.
    tw.world().Withdraw<BattleScreens>(tw.battleScreens());
    ASSERT_EQ(tw.world().Service<BattleScreens>(), nullptr);

    PlayToHome(tw);
    BattleScreens* screens = tw.world().Service<BattleScreens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(dynamic_cast<BattleScreensProvider*>(screens), nullptr);
    eng::SceneManager::LoadScene(kStartSceneName);
    tw.RunFrames(3);
    // The same pointer is required, since a second root that put in its own provider would still
    // pass the type check above.
    EXPECT_EQ(tw.world().Service<BattleScreens>(), screens);
    EXPECT_EQ(&BattleScreens::Get(), screens);
    EXPECT_FALSE(tw.log().Contains("no battle screens registered"));
}

TEST(GameStartUpManager, TablesAreBuiltOnceWithoutForce) {
    testing_support::ProfileWorld pw;
    int builds = 0;
    StartUpSteps observer;
    // One step stands for the tables: the comparison adds 1 for its name and 0 for others. The
    // first call must build and the second must not, so a total of 0 fails as well as 2.
    observer.stepBegun.AddListener([&builds](std::string_view step) { builds += step == "EquipGrowth::Init"; });
    pw.tw.world().Provide(observer);
    GameStartUpManager::PrepareAllFile(false);
    GameStartUpManager::PrepareAllFile(false);
    pw.tw.world().Withdraw(observer);
    EXPECT_EQ(builds, 1);
}

TEST(GameStartUpManager, QualityNumbersMapToEngineLevels) {
    // Five numbers share three levels: 0 and 1 give 0, 2 gives 1, 3 and 4 give 2. Numbers on
    // either side of 0 to 4 give -1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, -1}, {-1, -1}};
    for (auto [number, level] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(GameStartUpManager::QualityLevelOf(number), level);
    }
}

TEST(GameStartUpManager, FirstLaunchStoresTheDeviceRulesQuality) {
    eng::DeviceProfile phone;
    phone.screenHeight = 1440;
    phone.systemMemorySize = 2000;
    testing_support::TestWorld tw({.device = phone});
    eng::GameObject::Create("Manager")->AddComponent<GameStartUpManager>();
    EXPECT_EQ(GameSettings::QualitySettingNum, 3);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Quality"), 3);
    // an information line: the error level is kept for faults
    EXPECT_TRUE(tw.log().Contains("Platform: LinuxPlayer", eng::LogLevel::Info));
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);

    // A stored 0 is a choice, not a missing value: the second manager takes it although the same
    // phone was rated 3 above.
    eng::PlayerPrefs::SetInt("Quality", 0);
    tw.log().Clear();
    eng::GameObject::Create("Manager")->AddComponent<GameStartUpManager>();
    EXPECT_EQ(GameSettings::QualitySettingNum, 0);
    EXPECT_FALSE(tw.log().Contains("Platform:"));
}

// Session counting on focus: the profile is stamped on loss and quit, and a century ahead while
// the game has focus.
class FocusRule : public ::testing::Test {
protected:
    // the manager hears focus once started; its start-up holds the profile it hears about
    FocusRule() {
        eng::GameObject::Create("Manager")->AddComponent<GameStartUpManager>();
        pw_.tw.RunFrames(1);
        pw_.profile = SaveDataManager::GetProfile();
        // A stamp ahead of the clock means the game has focus, so a regain with no loss before it
        // counts nothing. These 36500 days fall short of the calendar century the manager stamps,
        // but any time far ahead serves here.
        pw_.profile->veskoNoFocusTime = noon_.AddDays(36500).ticks;
    }
    void Lose(DateTime at) {
        // The clock is set before the event is sent, because the manager stamps and measures with
        // the time it finds then.
        pw_.SetNow(at);
        pw_.tw.world().SendApplicationFocus(false);
    }
    void Regain(DateTime at) {
        pw_.SetNow(at);
        pw_.tw.world().SendApplicationFocus(true);
    }
    int Sessions() const { return pw_.profile->veskoSessionCount; }

    // Must stay declared before pw_: members are initialised in this order, and pw_ is built from
    // it.
    const DateTime noon_ = DateTime::FromDate(2025, 3, 5, 12, 0, 0);
    testing_support::ProfileWorld pw_{noon_};
};

TEST_F(FocusRule, AwayForTenMinutesCountsASessionAndLessDoesNot) {
    struct Case {
        int64_t awaySeconds;
        int sessions;
    };
    // The limit is inclusive: 599 seconds count nothing and 600 count one. Each loss stamps noon
    // again, replacing the far-ahead stamp the previous case's regain left.
    for (Case c : {Case{599, 0}, Case{600, 1}}) {
        SCOPED_TRACE(c.awaySeconds);
        pw_.profile->veskoSessionCount = 0;
        Lose(noon_);
        Regain(noon_.AddSeconds(c.awaySeconds));
        EXPECT_EQ(Sessions(), c.sessions);
    }
}

TEST_F(FocusRule, SecondRegainWithoutALossCountsNothing) {
    Lose(noon_);
    Regain(noon_.AddSeconds(3600));
    // The regain at 13:00 counted and moved the stamp a century ahead, so this one finds no
    // absence. It still stamps afresh, which is why the expected time is 14:00 in 2125.
    Regain(noon_.AddSeconds(7200));
    EXPECT_EQ(Sessions(), 1);
    EXPECT_EQ(pw_.profile->veskoNoFocusTime, DateTime::FromDate(2125, 3, 5, 14, 0, 0).ticks);
}

TEST_F(FocusRule, NeverStampedProfileCountsItsFirstRegain) {
    // Replaces the fixture's far-ahead stamp, which would keep this regain from counting.
    pw_.profile->veskoNoFocusTime = 0;
    Regain(noon_);
    EXPECT_EQ(Sessions(), 1);
}

TEST_F(FocusRule, QuitCountsAndStampsThenAReturnInTheNextRunCountsAgain) {
    // Quitting counts although the stamp still lies ahead, then stamps noon. The regain 660
    // seconds later is past the 600 second limit and makes two.
    pw_.tw.world().SendApplicationQuit();
    EXPECT_EQ(Sessions(), 1);
    EXPECT_EQ(pw_.profile->veskoNoFocusTime, noon_.ticks);
    Regain(noon_.AddSeconds(11 * 60));
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(FocusRule, LossSavesAtOnce) {
    const auto file = pw_.tw.dataDir() / "savedGames";
    // With the file removed first and no frame run after the loss, its return proves the save did
    // not wait for the delayed one.
    std::filesystem::remove(file);
    Lose(noon_);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
