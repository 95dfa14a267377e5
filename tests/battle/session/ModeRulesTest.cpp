/*
 * Checks how the current mode rules are found and what they answer when no mode has provided any.
 * Current returns the provided object while it lives and otherwise a shared fallback with neutral
 * answers, which logs its lack of rules once per world. The last test covers the countdown of a
 * room's entries in the maze lists.
 */
#include "battle/session/ModeRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

namespace {

// Counts the matching records instead of only looking for one, so that a repeated message is
// caught too.
int NoRulesLines(const eng::CaptureSink& log) {
    const std::vector<eng::LogRecord> records = log.Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const eng::LogRecord& r) {
        return r.message.find("no mode rules registered") != std::string::npos;
    }));
}

}  // namespace

TEST(ModeRules, WithoutRulesEveryAnswerIsAModeWithoutThemAndTheLackIsLoggedOnce) {
    testing_support::TestWorld tw;
    auto* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    ModeRules& rules = ModeRules::Current();
    EXPECT_EQ(&ModeRules::Current(), &rules) << "one shared instance";
    EXPECT_FALSE(rules.TakesHeroHit(*hero, nullptr));
    EXPECT_FALSE(rules.TimeAttackEnded());
    const ModeRules::TimerWidgets widgets = rules.BattleTimerWidgets();
    EXPECT_EQ(widgets.timerLabel, nullptr);
    EXPECT_EQ(widgets.timerIcon, nullptr);
    EXPECT_EQ(widgets.enemyLabel, nullptr);
    EXPECT_FALSE(rules.TowerSwitchHero());
    const ModeRules::TowerState tower = rules.Tower();
    EXPECT_EQ(tower.nextRandMap, 0);
    EXPECT_EQ(tower.mainCurrentHp, 0);
    EXPECT_EQ(tower.subCurrentHp, 0);
    EXPECT_EQ(rules.MazeList(MazeFloorList::DoorKey), nullptr);
    rules.CountDownCurrentRoom(MazeFloorList::TreasureBox);  // nothing to count down
    // Current was called twice and the fallback answered many questions, yet there is one line.
    EXPECT_EQ(NoRulesLines(tw.log()), 1);
    EXPECT_TRUE(tw.log().Contains("no mode rules registered", eng::LogLevel::Info));

    // The count is taken before the restart and subtracted afterwards, so the result does not
    // depend on whether the log keeps its earlier lines.
    const int before = NoRulesLines(tw.log());
    tw.Restart();
    ModeRules::Current();
    ModeRules::Current();
    EXPECT_EQ(NoRulesLines(tw.log()) - before, 1) << "a fresh world says so again, once";
}

TEST(ModeRules, ProvidedRulesAnswerWhileTheirModeStands) {
    testing_support::TestWorld tw;
    {
        // Building the fake is enough to register it, and the end of this block withdraws it.
        testing_support::FakeModeRules timeAttack;
        timeAttack.timeAttackEnded = true;
        EXPECT_EQ(&ModeRules::Current(), &timeAttack);
        EXPECT_TRUE(ModeRules::Current().TimeAttackEnded());
    }
    // Nothing has asked for rules without a provider yet, so the fallback has not logged; the next
    // call is the first to reach it.
    EXPECT_EQ(NoRulesLines(tw.log()), 0);
    EXPECT_FALSE(ModeRules::Current().TimeAttackEnded()) << "withdrawn with its mode";
    EXPECT_EQ(NoRulesLines(tw.log()), 1);
}

TEST(ModeRules, CountingDownARoomTakesOneOffEachOfItsEntriesOnly) {
    testing_support::TestWorld tw;
    testing_support::FakeModeRules maze;
    // In each entry x is the room and y the count. With room 4 current, {4, 1} becomes 0 and {4,
    // 2} becomes 1, while {2, 3} is left alone.
    maze.mazeLists[MazeFloorList::TreasureBox] = {{2, 3}, {4, 1}, {4, 2}};
    maze.mazeLists[MazeFloorList::DoorKey] = {{4, 5}};
    maze.mazeIndex = 4;
    maze.CountDownCurrentRoom(MazeFloorList::TreasureBox);
    const std::vector<eng::Vector2> boxes = maze.mazeLists[MazeFloorList::TreasureBox];
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].y, 3) << "another room keeps its count";
    EXPECT_EQ(boxes[1].y, 0);
    EXPECT_EQ(boxes[2].y, 1);
    // Two entries match, so room 4 is refreshed twice.
    EXPECT_EQ(maze.roomsRefreshed, (std::vector<int>{4, 4})) << "the room's cell is rebuilt per entry";
    EXPECT_EQ(maze.mazeLists[MazeFloorList::DoorKey][0].y, 5) << "other lists stay";
}
