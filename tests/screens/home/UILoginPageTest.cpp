#include "screens/home/UILoginPage.h"

#include <gtest/gtest.h>

#include <climits>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/LanguageType.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/GameObject.h"
#include "screens/battle_ui/ResumeMissionManager.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "support/ProfileWorld.h"

namespace {

// Starting a run counts it, for the player and for the hero played, and a count that has
// reached the top stays there instead of wrapping round to a negative number.
TEST(UILoginPage, AStartedRunIsCountedAndCountsAtTheTopStayThere) {
    struct Case {
        const char* name;
        int runsBefore;
        int runsAfter;
    };
    const Case cases[] = {
        {"FirstRun", 0, 1},
        {"OneBelowTheTop", INT_MAX - 1, INT_MAX},
        {"AtTheTop", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ProfileWorld world;
        ProfileChecker::CheckProfile();
        GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
        ASSERT_TRUE(hero);
        world.profile->runCount = c.runsBefore;
        world.profile->saveHeroRunTimes[hero->itemId] = c.runsBefore;

        auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        loader->listOfPrefab.clear();
        auto* page = eng::GameObject::Create("Login")->AddComponent<UILoginPage>();
        page->resourceStartManager = loader;
        page->QuickStartMission(1);
        world.tw.RunFrames(3);

        EXPECT_EQ(world.profile->runCount, c.runsAfter);
        EXPECT_EQ(world.profile->saveHeroRunTimes.at(hero->itemId), c.runsAfter);
    }
}

// The start page of a home scene over a profile world: the loader makes nothing, so that a
// start reaches its completion within a frame; without the shared objects there is no map loader,
// and the map a start asks for shows in the log.
struct StartPage {
    StartPage() { ProfileChecker::CheckProfile(); }

    UILoginPage* Open(bool regional = false) {
        auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        loader->listOfPrefab.clear();
        eng::GameObject* object = eng::GameObject::Create("Login");
        object->SetActive(false);
        page = object->AddComponent<UILoginPage>();
        page->resourceStartManager = loader;
        page->isCHOS = regional;
        object->SetActive(true);
        world.tw.RunFrames(1);
        return page;
    }
    void Close() {
        if (page) eng::Object::DestroyImmediate(page->gameObject());
        page = nullptr;
    }
    void WriteSnapshot(const OffLineSaveResumeClass& snapshot) {
        const auto& entry = SaveDataManager::storeSettings().resume;
        ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, MyJsonConverter::ClassToJson(snapshot).Print(),
                                                      entry.password),
                  eng::StoreStatus::Ok);
    }
    static bool ResumeOffered() { return !eng::World::Get().FindObjectsOfType<ResumeMissionManager>().empty(); }
    bool Asked(const std::string& what) { return world.tw.log().Contains(what); }

    testing_support::ProfileWorld world;
    UILoginPage* page = nullptr;
};

OffLineSaveResumeClass Snapshot(int area, int stage, float hp) {
    OffLineSaveResumeClass s;
    s.Area = area;
    s.SessionId = stage;
    s.currentHp = hp;
    s.MaxHp = 100;
    return s;
}

// The interrupted run is offered once per program run, to a player past the guided intro, and
// only while its hero still lives.
TEST(UILoginPage, OffersTheInterruptedRunOnlyOnTheFirstOpeningToAPlayerPastTheIntro) {
    struct Case {
        const char* name;
        bool snapshot;
        float hp;
        float subHp;
        int introStep;
        bool openedBefore;
        bool offered;
    };
    const Case cases[] = {
        {"LivingHero", true, 40, 0, 6, false, true},
        {"OnlyTheSecondHeroLives", true, 0, 12, 6, false, true},
        {"StillInTheIntro", true, 40, 0, 5, false, false},
        {"HeroDead", true, 0, 0, 9, false, false},
        {"NoSnapshot", false, 0, 0, 9, false, false},
        {"SecondOpeningOfTheProgramRun", true, 40, 0, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage home;
        home.world.profile->userIntroStep = c.introStep;
        if (c.snapshot) {
            OffLineSaveResumeClass s = Snapshot(3, 12, c.hp);
            s.subCurrentHp = c.subHp;
            home.WriteSnapshot(s);
        }
        if (c.openedBefore) {
            home.Open();
            home.Close();
            for (ResumeMissionManager* page : eng::World::Get().FindObjectsOfType<ResumeMissionManager>())
                eng::Object::DestroyImmediate(page->gameObject());
        }
        home.Open();
        EXPECT_EQ(StartPage::ResumeOffered(), c.offered);
        EXPECT_TRUE(UILoginPage::Resumed);
        EXPECT_TRUE(DontDestroy::isReady);
        ASSERT_EQ(home.world.profile->saveResume != nullptr, c.snapshot);
    }
}

TEST(UILoginPage, AnAreaStartSetsTheMissionAndMapOfItsMode) {
    struct Case {
        bool dark;
        int missionId;
        const char* map;
    };
    for (const Case c : {Case{false, 3001, "Map 800003"}, Case{true, 103001, "Map 800103"}}) {
        SCOPED_TRACE(c.map);
        StartPage home;
        BattleManager::isDarkMode = c.dark;
        home.Open()->QuickStartMission(3);
        home.world.tw.RunFrames(2);
        EXPECT_EQ(BattleManager::missionId, c.missionId);
        EXPECT_EQ(BattleManager::missionFloorNumber, 3);
        EXPECT_EQ(BattleManager::missionSessionId, 0);
        EXPECT_TRUE(home.Asked(c.map));
        EXPECT_FALSE(MapManager::isResumeMission);
    }
}

// A resumed run goes back to where the snapshot stood: the tower by its session, an area in the
// mode it was played in.
TEST(UILoginPage, ContinuingARunRestoresItsModeFloorAndSession) {
    {
        StartPage home;
        OffLineSaveResumeClass tower = Snapshot(5, 7, 30);
        tower.CurrentGameMode = MultiPlayMode::UnlimitedTower;
        home.WriteSnapshot(tower);
        home.Open()->ResumeMission();
        home.world.tw.RunFrames(2);
        EXPECT_EQ(BattleManager::missionFloorNumber, 1);
        EXPECT_EQ(BattleManager::missionSessionId, 7);
        EXPECT_TRUE(home.Asked("900007_UnlimitedTower"));
        EXPECT_TRUE(MapManager::isResumeMission);
    }
    {
        StartPage home;
        BattleManager::isDarkMode = false;
        OffLineSaveResumeClass dark = Snapshot(2, 14, 30);
        dark.isDarkMode = true;
        home.WriteSnapshot(dark);
        home.Open()->ResumeMission();
        home.world.tw.RunFrames(2);
        EXPECT_TRUE(BattleManager::isDarkMode);
        EXPECT_EQ(BattleManager::missionId, 102001);
        EXPECT_EQ(BattleManager::missionSessionId, 14);
        EXPECT_TRUE(home.Asked("Map 800102"));
        // a resumed run keeps its snapshot for the battle to restore from
        EXPECT_TRUE(home.world.profile->saveResume);
    }
}

// Quitting and coming back within ten minutes is one session: the return does not count again.
TEST(UILoginPage, ResumingSoonAfterAQuitTakesBackTheSessionTheReturnCounted) {
    struct Case {
        const char* name;
        int64_t quitSecondsAgo;
        int sessionsAfter;
    };
    const Case cases[] = {
        {"FiveMinutes", 5 * 60, 9},
        {"TenMinutes", 10 * 60, 10},
        {"StampInTheFuture", -60, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage home;
        home.WriteSnapshot(Snapshot(1, 4, 50));
        UILoginPage* page = home.Open();
        const DateTime now = QV_TimeUtils::GetTimeNow();
        home.world.profile->veskoSessionCount = 10;
        home.world.profile->veskoNoFocusTime = now.AddSeconds(-c.quitSecondsAgo).ticks;
        page->ResumeMission();
        EXPECT_EQ(home.world.profile->veskoSessionCount, c.sessionsAfter);
        EXPECT_EQ(DateTime::FromTicks(home.world.profile->veskoNoFocusTime).Year(), now.Year() + 100);
    }
}

TEST(UILoginPage, TheRegionalEditionOpensInChineseUnlessAChineseIsChosen) {
    struct Case {
        const char* name;
        LanguageType stored;
        LanguageType shown;
    };
    const Case cases[] = {
        {"English", LanguageType::English, LanguageType::ChineseSimplified},
        {"Traditional", LanguageType::ChineseTraditional, LanguageType::ChineseTraditional},
        {"Simplified", LanguageType::ChineseSimplified, LanguageType::ChineseSimplified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage home;
        QV_PlayerPref::SetLanguage(static_cast<int>(c.stored));
        home.Open(true);
        EXPECT_EQ(QV_PlayerPref::GetLanguage(), static_cast<int>(c.shown));
    }
}

// A preference no language has (written by hand or by another version) would leave every label
// without a table: English is used, and the log says why.
TEST(UILoginPage, AStoredLanguageOutsideTheListFallsBackToEnglish) {
    StartPage home;
    QV_PlayerPref::SetLanguage(57);
    home.Open();
    EXPECT_EQ(QV_PlayerPref::GetLanguage(), static_cast<int>(LanguageType::English));
    EXPECT_TRUE(home.world.tw.log().Contains("The stored language 57", eng::LogLevel::Error));
}

// F1 is the only way into the Christmas mode; its arena is not in the game yet, so the start
// asks for a scene that the loader cannot find.
TEST(UILoginPage, FOneStartsTheChristmasMode) {
    StartPage home;
    home.Open();
    int frames = 0;
    home.world.tw.host().SetInputScript([&frames](eng::InputState& input, long long) {
        if (frames == 0) input.KeyDown(eng::KeyCode::F1);
        if (frames == 1) input.KeyUp(eng::KeyCode::F1);
        ++frames;
    });
    home.world.tw.RunFrames(4);
    EXPECT_TRUE(home.Asked("900006_MerryXMas"));
    EXPECT_EQ(BattleManager::missionFloorNumber, 1);
    EXPECT_EQ(BattleManager::missionSessionId, 0);
}

}  // namespace
