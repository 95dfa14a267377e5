// The battle reaches its screens through the provider: each answer reads the page that is there,
// each order reaches it, and a missing page answers as no page.
#include "screens/battle_ui/BattleScreensProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/effects/HpBarHandler.h"
#include "battle/session/BattleBase.h"
#include "platform/anim/Animation.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/BossHpBarLayout.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/TUT6.h"
#include "screens/modes/QV_MazeManager.h"
#include "support/TestWorld.h"

namespace {

// Pairs a page's static open flag with the one provider question it should turn true. Writing
// through the pointer opens or closes the page without building it.
struct PageFlag {
    const char* name;
    bool* flag;
    bool (BattleScreens::*question)() const;
};

// Each open page answers exactly its own question.
TEST(BattleScreensProvider, EachOpenPageAnswersItsOwnQuestion) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    // Six of the ten pages share the encounter question; the other four have one each.
    const PageFlag pages[] = {
        {"game over", &QV_GameOver::showing, &BattleScreens::GameOverShowing},
        {"heal or power", &QV_HealOrPower::showing, &BattleScreens::EncounterPopupShowing},
        {"start reward", &QV_StartReward::showing, &BattleScreens::EncounterPopupShowing},
        {"life for power", &QV_LifeForPower::showing, &BattleScreens::EncounterPopupShowing},
        {"ad master", &QV_MasterSeeAds::showing, &BattleScreens::EncounterPopupShowing},
        {"merchant", &QV_Merchant::showing, &BattleScreens::EncounterPopupShowing},
        {"healer", &QV_MasterHeal::showing, &BattleScreens::EncounterPopupShowing},
        {"lucky wheel", &QV_LuckyWheel::showing, &BattleScreens::LuckyWheelShowing},
        {"tutorial", &TUT6::showing, &BattleScreens::TutorialShowing},
        {"in-game menu", &SuperInGameUI::showing, &BattleScreens::InGameMenuShowing},
    };
    const auto questions = {&BattleScreens::GameOverShowing, &BattleScreens::EncounterPopupShowing,
                            &BattleScreens::LuckyWheelShowing, &BattleScreens::TutorialShowing,
                            &BattleScreens::InGameMenuShowing};
    for (const PageFlag& page : pages) {
        SCOPED_TRACE(page.name);
        *page.flag = true;
        // The expected answer is the comparison itself. For the merchant only
        // EncounterPopupShowing must be true and the other four false. The flag is cleared
        // afterwards, so the next row starts with every page closed.
        for (auto question : questions) EXPECT_EQ((screens.*question)(), question == page.question);
        *page.flag = false;
    }
}

// The count is kept in a static of the page, so it can be set before the page has been shown.
// Showing adds one to it, which turns the 2 set here into 3.
TEST(BattleScreensProvider, GameOverCountAndShowingGoToThePage) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    screens.SetGameOverCount(2);
    EXPECT_EQ(QV_GameOver::countDead, 2);
    screens.ShowGameOver();
    EXPECT_EQ(screens.GameOverCount(), 3);
    EXPECT_TRUE(screens.GameOverShowing());
    screens.SetGameOverCount(0);
    EXPECT_EQ(QV_GameOver::countDead, 0);
}

// BattleLevel answers with an empty optional when there is no meter, so a missing meter cannot be
// mistaken for a level. The yes-or-no questions answer false instead, and orders do nothing.
TEST(BattleScreensProvider, TheMeterAnswersOnlyWhileItIsThere) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    EXPECT_EQ(screens.BattleLevel(), std::nullopt);
    EXPECT_FALSE(screens.ExpMeterPaused());
    EXPECT_FALSE(screens.LevelUpPending());
    screens.SetupBattleLevel(4);  // no meter: nothing to set, nothing fails

    // The meter is put together by hand with just the parts these orders touch. Adding the
    // component is enough for the provider to find it.
    auto* meter = eng::GameObject::Create("Meter")->AddComponent<QV_BattleExpMeter>();
    meter->display = eng::GameObject::Create("Display");
    meter->enemyLabel = eng::GameObject::Create("Enemies")->AddComponent<FontPro>();
    meter->timerLabel = eng::GameObject::Create("Timer")->AddComponent<FontPro>();
    meter->block = eng::GameObject::Create("Block");
    screens.SetupBattleLevel(4);
    EXPECT_EQ(screens.BattleLevel(), 4);
    EXPECT_FALSE(meter->block->activeSelf()) << "a bar set up below the cap drops its block";
    // Switched on again by hand, since the setup above hid it and the checks below must see which
    // order hides it and which leaves it alone.
    meter->block->SetActive(true);
    meter->paused = true;
    EXPECT_TRUE(screens.ExpMeterPaused());
    screens.ShowExpMeter(false);
    EXPECT_FALSE(meter->display->activeSelf());
    screens.HideExpMeterCounters();
    EXPECT_FALSE(meter->enemyLabel->gameObject()->activeSelf());
    EXPECT_FALSE(meter->timerLabel->gameObject()->activeSelf());
    EXPECT_TRUE(meter->block->activeSelf()) << "only the counters go";

    std::function<void()> whenChosen;
    meter->levelUpAction = [&](std::function<void()> done) { whenChosen = std::move(done); };
    EXPECT_TRUE(screens.LevelUpPending());
    screens.OfferPendingLevelUp();
    EXPECT_FALSE(screens.LevelUpPending()) << "a level-up is offered once";
    // Asserted because calling an empty std::function throws.
    ASSERT_TRUE(whenChosen);
    EXPECT_TRUE(meter->block->activeSelf()) << "the block stays until the choice is made";
    // Plays the player's choice: the callback handed over by the provider is what hides the block.
    whenChosen();
    EXPECT_FALSE(meter->block->activeSelf());
}

TEST(BattleScreensProvider, TheBossBarIsTheLiveBar) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    EXPECT_EQ(screens.BossHpBar(), nullptr);
    auto* bar = eng::GameObject::Create("BossBar")->AddComponent<QV_BossHpBar>();
    // The display is an object apart from the bar, so hiding it leaves the bar itself alive and
    // still to be found.
    bar->display = eng::GameObject::Create("Display");
    EXPECT_EQ(screens.BossHpBar(), bar);
    screens.ShowBossHpBar(false);
    EXPECT_FALSE(bar->display->activeSelf());
    screens.ShowBossHpBar(true);
    EXPECT_TRUE(bar->display->activeSelf());
    // Destroyed at once rather than at a frame's end, as the next line asks without running a
    // frame.
    eng::Object::DestroyImmediate(bar->gameObject());
    EXPECT_EQ(screens.BossHpBar(), nullptr) << "a destroyed bar is not handed out";
}

// Taking reads the flag and clears it in one step, so the answers run false, true, false around a
// single reset.
TEST(BattleScreensProvider, ThePauseResetIsTakenOnce) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    EXPECT_FALSE(screens.TakePauseReset());
    QV_PauseGame::isReset = true;
    EXPECT_TRUE(screens.TakePauseReset());
    EXPECT_FALSE(QV_PauseGame::isReset);
    EXPECT_FALSE(screens.TakePauseReset());
}

TEST(BattleScreensProvider, TheTutorialArrowPausesAndStartsOver) {
    testing_support::TestWorld tw;
    BattleScreens& screens = BattleScreens::Get();
    screens.PauseTutorialArrow();  // no tutorial: nothing to do
    screens.RestartTutorialArrow();
    // A local object, not one of the world's, so the static instance pointer has to be cleared
    // before this function returns or it would dangle.
    TUT6 tutorial;
    TUT6::instance = &tutorial;
    eng::GameObject* arrow = eng::GameObject::Create("Arrow");
    tutorial.anim = arrow->AddComponent<eng::Animation>();
    screens.PauseTutorialArrow();
    EXPECT_FALSE(tutorial.anim->enabled());
    // Pausing only disables the animation. The arrow's object is switched off here by hand, so the
    // restart has to bring back both.
    arrow->SetActive(false);
    screens.RestartTutorialArrow();
    EXPECT_TRUE(tutorial.anim->enabled());
    EXPECT_TRUE(arrow->activeSelf());
    TUT6::instance = nullptr;
}

// An order to the provider with the kind and area that the page's record must then hold.
struct ResultRow {
    const char* name;
    std::function<void(BattleScreens&)> show;
    ResultPageKind kind;
    int area;
};

TEST(BattleScreensProvider, EveryResultPageIsFilledThenShown) {
    // The area comes from a different place in each call: the second argument for the result and
    // the tower (3 and 5), the first for time attack and the fish game (2 and 1). The maze call
    // passes none, so its 6 is read from the maze's current floor.
    const ResultRow rows[] = {
        {"result", [](BattleScreens& s) { s.ShowResult(7, 3, 40, 120, {}); }, ResultPageKind::Result, 3},
        {"time attack", [](BattleScreens& s) { s.ShowTimeAttackResult(2, 9, 5000, 80, {}); },
         ResultPageKind::TimeAttack, 2},
        {"maze", [](BattleScreens& s) { s.ShowMazeResult(true, 60, {}); }, ResultPageKind::Maze, 6},
        {"fish game", [](BattleScreens& s) { s.ShowFishGameResult(1, false, 40, {}); }, ResultPageKind::FishGame, 1},
        {"tower", [](BattleScreens& s) { s.ShowUnlimitedTowerResult(12, 5, 9999999, 30, {}); },
         ResultPageKind::UnlimitedTower, 5},
    };
    for (const ResultRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world for each row, so that the page's count of showings is 1 every time.
        testing_support::TestWorld tw;
        // Made for every row, not just the maze's, because each kind of result page must end a
        // running maze mission.
        auto* maze = eng::GameObject::Create("Maze")->AddComponent<QV_MazeManager>();
        maze->currentMazeFloor = 6;
        maze->SetOnMission(true);
        row.show(BattleScreens::Get());
        const QV_FailedResult* page = QV_FailedResult::instance();
        EXPECT_EQ(page->filled().kind, row.kind);
        EXPECT_EQ(page->filled().area, row.area);
        EXPECT_EQ(page->timesShown(), 1);
        EXPECT_FALSE(maze->onMission()) << "a run on its result page is over";
    }
}

// The floor is not an argument of the order, so without a maze it falls back to 0. The page is
// filled all the same and the gap goes to the log as an error.
TEST(BattleScreensProvider, AMazeResultWithoutItsMazeReadsFloorZeroAndSaysSo) {
    testing_support::TestWorld tw;
    BattleScreens::Get().ShowMazeResult(false, 10, {});
    EXPECT_EQ(QV_FailedResult::instance()->filled().area, 0);
    EXPECT_TRUE(tw.log().Contains("maze result without a maze handler", eng::LogLevel::Error));
}

// The empty optional tells a missing backdrop from one with an area. The backdrop is made after
// the first question and is found by the second without being registered.
TEST(BattleScreensProvider, TheLandscapeAreaIsTheBackdropsWhenThereIsOne) {
    testing_support::TestWorld tw;
    EXPECT_EQ(BattleScreens::Get().LandscapeArea(), std::nullopt);
    eng::GameObject::Create("Backdrop")->AddComponent<QV_MapLandscape>()->currentArea = 9;
    EXPECT_EQ(BattleScreens::Get().LandscapeArea(), 9);
}

}  // namespace

namespace {

// Follows the bar from building through a boss's damage to the loss of its owner, comparing its
// position with the one it had before any boss was assigned.
TEST(BossHpBarLayout, TheHudsBossBarIsTheLiveBossBarAndStaysInItsPlace) {
    testing_support::TestWorld tw;
    auto* hud = eng::GameObject::Create("hud");
    hud->UseTransform<eng::RectTransform>();
    QV_BossHpBar* bar = BuildBossHpBar(hud->transform());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(BattleScreens::Get().BossHpBar(), bar);
    ASSERT_TRUE(bar->display && bar->bar && bar->buffBar && bar->damageText);
    EXPECT_EQ(bar->display->transform()->parent(), hud->transform());
    auto* boss = eng::GameObject::Create("boss")->AddComponent<DetectorHandler>();
    boss->roleType_ = RoleType::Enemy_Boss;
    boss->_baseHp = 1000;
    boss->currentHp = 1000;
    // Well away from the origin, so a bar that followed its owner would visibly move.
    boss->transform()->SetPosition({30, 0, 30});
    const eng::Vector3 placed = bar->transform()->position();
    bar->InitBar(1000, true);
    bar->AssignBossOwner(boss);
    // With 750 of 1000 left, the fill is 750 / 1000 = 0.75 and the damage text shows 1000 - 750 =
    // 250. The new value is passed on by RefreshHpBar.
    boss->currentHp = 750;
    boss->RefreshHpBar();
    tw.RunFrames(2);
    EXPECT_EQ(bar->transform()->position(), placed) << "a screen bar does not travel with the boss";
    EXPECT_FLOAT_EQ(bar->bar->fillAmount(), 0.75f);
    EXPECT_EQ(bar->damageText->text(), "250");
    // Letting the owner go must not move the bar either, so the position is checked once more
    // after two frames.
    bar->ClearOwner();
    tw.RunFrames(2);
    EXPECT_EQ(bar->transform()->position(), placed);
}

}  // namespace
