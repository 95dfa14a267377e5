// The game from its launch to the home screen and from there into a run, headless: the page
// opens on the area the profile has reached, and its start spends the energy and loads the map.
#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "boot/startup/StartUpScenes.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "platform/core/SceneManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/PersistentRoots.h"
#include "support/TestWorld.h"

namespace {

constexpr int kMaxFrames = 3000;

struct Launch {
    Launch() {
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
    }

    // From the launcher to the ready home screen.
    void ToHome() {
        RegisterStartUpScenes();
        eng::SceneManager::LoadScene(kLaunchSceneName);
        ASSERT_TRUE(tw.RunUntil(
            [] {
                return eng::SceneManager::GetActiveScene().name == kHomeSceneName && DontDestroy::isReady &&
                       QV_MissionPanel::instance;
            },
            kMaxFrames));
    }
    // The profile changed and saved, and the game launched again over it.
    void Relaunch(const std::function<void(UserProfile&)>& change) {
        change(*SaveDataManager::GetProfile());
        SaveDataManager::SaveUserProfile_Locally(false);
        tw.Restart();
        ToHome();
    }
    static std::string Text(const eng::Handle<FontPro>& label) { return label ? label->text() : std::string(); }
    // Presses start and plays until the map of the run is being loaded.
    void Start() {
        QV_MissionPanel::instance->OnClickMissionStart();
        ASSERT_TRUE(tw.RunUntil([] { return MapManager::instance && !MapManager::instance->targetScene().empty(); },
                                kMaxFrames));
    }

    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
};

TEST(HomeFromLaunch, ANewPlayerSeesTheFirstAreaWithTheTutorialsTenStages) {
    Launch game;
    game.ToHome();
    QV_MissionPanel* page = QV_MissionPanel::instance;
    EXPECT_EQ(page->currentArea, 1);
    EXPECT_EQ(Launch::Text(page->ST_StageReach), "Stage : 0/10");
    // the intro guide's first-run layout names the area's first run
    EXPECT_EQ(Launch::Text(page->currentAreaId), "Your first battle");
}

TEST(HomeFromLaunch, StartingAnAreaSpendsFiveEnergyAndLoadsItsMap) {
    Launch game;
    game.ToHome();
    game.Relaunch([](UserProfile& p) {
        p.userIntroStep = 9;
        p.userMissionData = {{1, 40}, {2, 40}, {3, 12}};
        p.playerEnergy = 20;
        p.playerEnergyMax = 20;
        p.userCountDown[1] = -1;
    });
    QV_MissionPanel* page = QV_MissionPanel::instance;
    EXPECT_EQ(page->currentArea, 3);
    EXPECT_EQ(Launch::Text(page->ST_StageReach), "Stage : 12/40");
    game.Start();
    const UserProfile* profile = SaveDataManager::GetProfile();
    EXPECT_EQ(profile->playerEnergy, 15);
    EXPECT_GT(profile->userCountDown.at(1), 0);
    EXPECT_EQ(BattleManager::missionId, 3001);
    EXPECT_EQ(MapManager::instance->targetScene(), "800003");
}

TEST(HomeFromLaunch, TheDarkModeStartsTheDarkAreaReached) {
    Launch game;
    game.ToHome();
    game.Relaunch([](UserProfile& p) {
        p.userIntroStep = 9;
        p.userLv = 16;
        p.userMissionData = {{1, 40}, {2, 40}, {3, 40}, {4, 40}, {5, 3}};
        p.userDarkMissionData = {{1, 40}, {2, 5}};
        p.playerEnergy = 20;
    });
    QV_MissionPanel::instance->OnClickDarkMode();
    EXPECT_TRUE(BattleManager::isDarkMode);
    EXPECT_EQ(QV_MissionPanel::instance->currentArea, 2);
    game.Start();
    EXPECT_EQ(BattleManager::missionId, 102001);
    EXPECT_EQ(MapManager::instance->targetScene(), "800102");
}

}  // namespace
