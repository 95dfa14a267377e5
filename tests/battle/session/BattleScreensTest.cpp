// A battle without its screens answers as if no screen were open and says so once.
#include "battle/session/BattleScreens.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "screens/battle_ui/MoveSkillButton.h"
#include "support/TestWorld.h"

namespace {

// The search result must be 0, so a warning counts only when its text begins with the phrase, not
// when it merely contains it.
int MissingReports(const eng::CaptureSink& log) {
    int n = 0;
    for (const eng::LogRecord& record : log.Records())
        if (record.level == eng::LogLevel::Warning && record.message.find("no battle screens registered") == 0) ++n;
    return n;
}

TEST(BattleScreens, WithoutScreensEveryQuestionIsAnsweredAsNoScreenAndTheLogSaysSoOnce) {
    testing_support::TestWorld tw;
    // The test world comes with screens of its own, so they are withdrawn before the first lookup.
    tw.world().Withdraw<BattleScreens>(tw.battleScreens());
    BattleScreens& none = BattleScreens::Get();
    // The lookup alone already reports the missing screens, before any question is put to the
    // object it returns.
    EXPECT_EQ(MissingReports(tw.log()), 1);

    none.ShowGameOver();
    // Setters are swallowed: the 3 given here reads back as 0, just as level 5 below reads back as
    // no level.
    none.SetGameOverCount(3);
    EXPECT_FALSE(none.GameOverShowing());
    EXPECT_EQ(none.GameOverCount(), 0);
    EXPECT_FALSE(none.EncounterPopupShowing() || none.LuckyWheelShowing() || none.TutorialShowing() ||
                 none.InGameMenuShowing());
    none.SetupBattleLevel(5);
    EXPECT_EQ(none.BattleLevel(), std::nullopt);
    EXPECT_FALSE(none.ExpMeterPaused());
    EXPECT_FALSE(none.LevelUpPending());
    EXPECT_EQ(none.BossHpBar(), nullptr);
    EXPECT_FALSE(none.TakePauseReset());
    EXPECT_TRUE(none.StartWheelSegments().empty());
    EXPECT_EQ(none.WheelRewardAmount(-101), 0);
    EXPECT_EQ(none.LandscapeArea(), std::nullopt);
    EXPECT_EQ(none.SkillSprite(12), "");
    EXPECT_EQ(none.ItemSprite(11001), "");
    eng::GameObject* button = eng::GameObject::Create("Button");
    // A refused drag handle must also leave the button as it was, hence the component check after
    // it.
    EXPECT_FALSE(none.AddDragHandle(*button));
    EXPECT_EQ(button->GetComponent<MoveSkillButton>(), nullptr);
    EXPECT_FALSE(none.IsDragging(nullptr));

    BattleScreens::Get();
    BattleScreens::Get().ShowNotice("again");
    EXPECT_EQ(MissingReports(tw.log()), 1) << "said once, not at every question";
}

TEST(BattleScreens, TheProvidedScreensAreTheOnesAsked) {
    testing_support::TestWorld tw;
    EXPECT_EQ(&BattleScreens::Get(), &tw.battleScreens());
    BattleScreensProvider other;
    tw.world().Provide<BattleScreens>(other);
    EXPECT_EQ(&BattleScreens::Get(), &other);
    tw.world().Withdraw<BattleScreens>(other);
    EXPECT_NE(&BattleScreens::Get(), &other);
    EXPECT_EQ(MissingReports(tw.log()), 1) << "the stand-in answers once no screens are left";
}

}  // namespace
