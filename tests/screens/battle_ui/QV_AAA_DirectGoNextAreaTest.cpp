/*
 * Checks the popup that offers the next area after a cleared run, by pressing its buttons and
 * reading the state they leave behind. Setup fills in the area; Go then sets the static mission
 * fields, counts the run in the profile and drops the kept snapshot, all before a frame runs,
 * while the map loader's target and the popup's end are read a quarter second later. Back heads
 * for the menu and counts nothing. Much of this state is static or sits in the shared profile, so
 * the tests set the values they depend on first.
 */
#include "screens/battle_ui/QV_AAA_DirectGoNextArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/DailyMissionType.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

// The battle scene at the end of a cleared run: a profile with its starting hero, the map
// loader, a snapshot of the run still kept, and energy to show that none is spent.
struct GoOnWorld {
    // The world must stay the first member: tw and profile are references into it and are bound in
    // declaration order.
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    MapManager* loader = nullptr;
    GameItemPtr hero;

    GoOnWorld() {
        // The profile check has to come before the hero is looked up, as it is what gives the
        // profile its starting equipment.
        ProfileChecker::CheckProfile();
        hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
        loader = eng::GameObject::Create("MapManager")->AddComponent<MapManager>();
        profile.playerEnergy = 7;
        profile.playerEnergyMax = 20;
        OffLineSaveResumeClass snapshot;
        snapshot.Area = 3;
        snapshot.SessionId = 9;
        profile.saveResume = std::make_shared<OffLineSaveResumeClass>(snapshot);
        // The snapshot is kept twice, in the profile and as an entry of the store, so a test can
        // tell whether both copies go. EXPECT is used because GoogleTest's ASSERT macros return
        // from the function, which a constructor does not allow.
        const auto& entry = SaveDataManager::storeSettings().resume;
        EXPECT_EQ(SaveDataManager::Store().SaveString(entry.name, MyJsonConverter::ClassToJson(snapshot).Print(),
                                                      entry.password),
                  eng::StoreStatus::Ok);
    }
    // A kind with no progress yet reads as 0. Using find keeps the question from adding an entry
    // to the profile's map.
    int Daily(DailyMissionType kind) {
        auto it = profile.DailyMission.find(static_cast<int>(kind));
        return it == profile.DailyMission.end() ? 0 : it->second.getIntValue();
    }
    bool EntryExists() { return SaveDataManager::Store().Exists(SaveDataManager::storeSettings().resume.name); }
};

// One offered area and what pressing Go must leave. The expected ids follow the area: a mission is
// area x 1000 + 1, with 100000 more in dark mode, so area 4 gives 4001 and dark area 3 gives
// 103001. A map is 800000 + area, with 100 more in dark mode, so those two give 800004 and 800103.
struct GoCase {
    const char* name;
    int area;
    bool dark;
    int missionId;
    const char* map;
    int normalRuns, darkRuns;  // daily-mission progress of each kind
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const GoCase& c, std::ostream* os) { *os << c.name; }

class QVAAADirectGoNextAreaGo : public testing::TestWithParam<GoCase> {};

TEST_P(QVAAADirectGoNextAreaGo, GoStartsTheOfferedAreaAtOnceAndCountsTheRunWithoutSpendingEnergy) {
    const GoCase& c = GetParam();
    GoOnWorld w;
    ASSERT_TRUE(w.hero);
    w.profile.runCount = 4;
    w.profile.saveHeroRunTimes[w.hero->itemId] = 2;
    BattleManager::isDarkMode = c.dark;
    // The resume flag and the session id are left as a resumed run would have them, so the checks
    // show that Go clears them rather than finding them clear already.
    MapManager::isResumeMission = true;
    BattleManager::missionSessionId = 9;

    QV_AAA_DirectGoNextArea* popup = QV_AAA_DirectGoNextArea::instance();
    ASSERT_NE(popup, nullptr);
    // The handle tells whether the popup still exists; the raw pointer could not be asked once the
    // popup has been destroyed.
    eng::Handle<QV_AAA_DirectGoNextArea> live = popup;
    popup->Setup(c.area);
    EXPECT_EQ(popup->area->text(), GameLanguageManager::GetStringById(QV_AAA_DirectGoNextArea::kAreaTextId) + " " +
                                       std::to_string(c.area));
    EXPECT_EQ(popup->areaName->text(), GameLanguageManager::GetStringById(4000 + c.area));
    popup->OnClickGo();

    EXPECT_FALSE(MapManager::isResumeMission);
    EXPECT_EQ(BattleManager::missionFloorNumber, c.area);
    EXPECT_EQ(BattleManager::missionSessionId, 0);
    EXPECT_EQ(BattleManager::missionId, c.missionId);
    EXPECT_EQ(w.Daily(DailyMissionType::PlayNormalMode_1), c.normalRuns);
    EXPECT_EQ(w.Daily(DailyMissionType::PlayHardMode_1), c.darkRuns);
    EXPECT_EQ(w.Daily(DailyMissionType::DailyBattleTimes), 1);
    // The counts go up by exactly one, from 4 to 5 for the profile and from 2 to 3 for the hero,
    // while the energy stays at the 7 the world set.
    EXPECT_EQ(w.profile.runCount, 5);
    EXPECT_EQ(w.profile.saveHeroRunTimes.at(w.hero->itemId), 3);
    EXPECT_EQ(w.profile.playerEnergy, 7);
    EXPECT_EQ(w.profile.saveResume, nullptr);
    EXPECT_FALSE(w.EntryExists());
    // The loader's target and the popup's end are not immediate, so time has to run before they
    // are read.
    w.tw.RunSeconds(0.25f);
    EXPECT_EQ(w.loader->targetScene(), c.map);
    EXPECT_FALSE(live);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, QVAAADirectGoNextAreaGo,
    testing::Values(GoCase{"NextNormalArea", 4, false, 4001, "800004", 1, 0},
                    GoCase{"NextDarkArea", 3, true, 103001, "800103", 0, 1},
                    // the end of the intro phase offers the area just played again
                    GoCase{"IntroOffersTheSameArea", 1, false, 1001, "800001", 1, 0},
                    GoCase{"LastNormalArea", 14, false, 14001, "800014", 1, 0},
                    GoCase{"LastDarkArea", 10, true, 110001, "800110", 0, 1}),
    [](const testing::TestParamInfo<GoCase>& info) { return std::string(info.param.name); });

TEST(QVAAADirectGoNextArea, AHeroWithoutARunCountYetStartsItsCountAtOne) {
    GoOnWorld w;
    ASSERT_TRUE(w.hero);
    // With the map emptied the hero has no entry at all, so Go must create one; the count check
    // guards the at() call after it, which throws on a missing key.
    w.profile.saveHeroRunTimes.clear();
    BattleManager::isDarkMode = false;
    QV_AAA_DirectGoNextArea* popup = QV_AAA_DirectGoNextArea::instance();
    popup->Setup(2);
    popup->OnClickGo();
    ASSERT_EQ(w.profile.saveHeroRunTimes.count(w.hero->itemId), 1u);
    EXPECT_EQ(w.profile.saveHeroRunTimes.at(w.hero->itemId), 1);
    // a second press before the popup goes counts nothing more
    popup->OnClickGo();
    // No frame has run between the two presses, so the popup still exists and has to ignore the
    // second one itself.
    EXPECT_EQ(w.profile.saveHeroRunTimes.at(w.hero->itemId), 1);
    EXPECT_EQ(w.Daily(DailyMissionType::DailyBattleTimes), 1);
}

TEST(QVAAADirectGoNextArea, BackGoesHomeAndLeavesTheRunUncounted) {
    GoOnWorld w;
    // The game-over flag and the cached music name start out set, so that finding them cleared
    // below is the work of the Back button.
    BattleManager::isGameOver = true;
    SoundHandler::cacheBackgroundMusic = "Music/Area3";
    w.profile.runCount = 4;
    // the fall hid the display's animated part; the way home shows it again
    auto* display = eng::GameObject::Create("Display")->AddComponent<QV_BattleUI_Display>();
    eng::GameObject* animated = eng::GameObject::Create("Animated");
    display->animationObject = animated;
    animated->SetActive(false);
    QV_AAA_DirectGoNextArea* popup = QV_AAA_DirectGoNextArea::instance();
    eng::Handle<QV_AAA_DirectGoNextArea> live = popup;
    popup->Setup(4);
    popup->OnClickBack();
    EXPECT_TRUE(animated->activeSelf());
    popup->OnClickGo();  // too late: the popup is on its way home

    EXPECT_FALSE(BattleManager::isGameOver);
    EXPECT_EQ(SoundHandler::cacheBackgroundMusic, "");
    // Go after Back must change nothing: the run count keeps its 4, no daily battle is counted,
    // and the target stays the menu instead of area 4's map.
    EXPECT_EQ(w.profile.runCount, 4);
    EXPECT_EQ(w.Daily(DailyMissionType::DailyBattleTimes), 0);
    w.tw.RunSeconds(0.25f);
    EXPECT_EQ(w.loader->targetScene(), MapManager::MenuUI);
    EXPECT_FALSE(live);
}

TEST(QVAAADirectGoNextArea, WithoutAMapLoaderNothingStartsAndNothingIsCounted) {
    GoOnWorld w;
    // The loader is destroyed at once rather than at a later frame, so it is already gone when Go
    // is pressed. w.loader must not be used after this.
    eng::Object::DestroyImmediate(w.loader->gameObject());
    w.profile.runCount = 4;
    // 3009 is not an id that area 5 would give (5001), so finding it unchanged shows that Go
    // stopped before touching the mission.
    BattleManager::missionId = 3009;
    QV_AAA_DirectGoNextArea* popup = QV_AAA_DirectGoNextArea::instance();
    popup->Setup(5);
    popup->OnClickGo();
    EXPECT_TRUE(w.tw.log().Contains("Area 5 cannot load", eng::LogLevel::Error));
    EXPECT_EQ(BattleManager::missionId, 3009);
    EXPECT_EQ(w.profile.runCount, 4);
    EXPECT_EQ(w.Daily(DailyMissionType::DailyBattleTimes), 0);
    // The snapshot survives in both places, so a failed start does not cost the player the run
    // that could be resumed.
    EXPECT_NE(w.profile.saveResume, nullptr);
    EXPECT_TRUE(w.EntryExists());
}

// Every fixed text of the popup is a text of the table, and the popup lies inside the window,
// landscape or portrait.
TEST(QVAAADirectGoNextArea, ThePopupIsReadableAndFitsLandscapeAndPortraitWindows) {
    // The callback runs once for each window the helper offers and builds its own popup there. One
    // frame passes before the labels are measured, so the layout has been worked out for that
    // window.
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_AAA_DirectGoNextArea* popup = QV_AAA_DirectGoNextArea::instance();
        tw.RunFrames(1);
        const int texts = testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window);
        // The exact count shows that the helper really visited the popup's texts; with none found,
        // its checks would pass without testing anything.
        EXPECT_EQ(texts, 5);
        EXPECT_EQ(popup->goButton->gameObject()->GetComponentInChildren<eng::Text>()->text(),
                  GameLanguageManager::GetStringById(QV_AAA_DirectGoNextArea::kGoTextId));
        EXPECT_EQ(popup->homeButton->gameObject()->GetComponentInChildren<eng::Text>()->text(),
                  GameLanguageManager::GetStringById(QV_AAA_DirectGoNextArea::kHomeTextId));
    });
}

}  // namespace
