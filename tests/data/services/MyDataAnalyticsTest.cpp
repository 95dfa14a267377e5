/*
 * Checks which events the analytics calls record, on which channel and with which values. Area,
 * stage and dark mode come either from the caller or from an AnalyticsRunPlace registered in the
 * world, and account level, run count and rewarded stages come from the profile. A test therefore
 * prepares world and profile first, then sends, then reads the events back from the service. The
 * last tests cover a run place that throws and one that was never registered.
 */
#include "data/services/MyDataAnalytics.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ProfileWorld;

// A run place that a test sets, or one that fails when asked.
class FixedPlace final : public AnalyticsRunPlace {
public:
    MyDataAnalytics::RunPlace place;
    // Makes CurrentRunPlace throw, to stand for a failure in the middle of a send.
    bool fails = false;
    MyDataAnalytics::RunPlace CurrentRunPlace() const override {
        if (fails) throw std::runtime_error("place unreadable");
        return place;
    }
};

// A profile world with a run place registered for as long as it lives. Tests change source after
// construction and the sends see the change, so the world must refer to this object and not to a
// copy.
struct PlacedWorld {
    PlacedWorld() { pw.tw.world().Provide<AnalyticsRunPlace>(source); }
    // The destructor body runs before the members are destroyed, so source is withdrawn while it
    // and the world still exist.
    ~PlacedWorld() { pw.tw.world().Withdraw<AnalyticsRunPlace>(source); }
    ProfileWorld pw;
    FixedPlace source;
};

TEST(MyDataAnalytics, TheSkillChoiceCarriesThePlaceItIsGiven) {
    struct Row {
        const char* name;
        MyDataAnalytics::RunPlace place;
    };
    const Row rows[] = {
        {"first area", {false, 1, 1}},
        {"dark area, late stage", {true, 4, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world for each row, so that the count of exactly one event holds every time.
        testing_support::TestWorld tw;
        MyDataAnalytics::SendSkillChoice(row.place, MainSkillType::SwordWind, MainSkillType::MeleeBolt,
                                         MainSkillType::SwordWind, MainSkillType::Multishot);
        const auto events = MyDataAnalytics::Service().EventsNamed("skillChoice");
        // Stops the test here if the list is empty, before events[0] is read.
        ASSERT_EQ(events.size(), 1u);
        const eng::Json& p = events[0].parameters;
        EXPECT_EQ(p["isDarkMode"].AsBool(), row.place.isDarkMode);
        EXPECT_EQ(p["area"].AsInt(), row.place.area);
        EXPECT_EQ(p["areaLevel"].AsInt(), row.place.areaLevel);
        // The selected skill is also the second choice, so the first and third, which differ from
        // it, show whether the arguments keep their order.
        EXPECT_EQ(p["selectedSkill"].AsInt(), static_cast<int>(MainSkillType::SwordWind));
        EXPECT_EQ(p["skillChoice1"].AsInt(), static_cast<int>(MainSkillType::MeleeBolt));
        EXPECT_EQ(p["skillChoice3"].AsInt(), static_cast<int>(MainSkillType::Multishot));
    }
}

TEST(MyDataAnalytics, TheSkillChoiceCountsTheProfilesRuns) {
    for (int runs : {0, 1, 37}) {
        SCOPED_TRACE(runs);
        ProfileWorld pw;
        pw.profile->runCount = runs;
        MyDataAnalytics::SendSkillChoice({false, 2, 5}, MainSkillType::SwordWind, MainSkillType::MeleeBolt,
                                         MainSkillType::SwordWind, MainSkillType::Multishot);
        const auto events = MyDataAnalytics::Service().EventsNamed("skillChoice");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters["runCount"].AsInt(), runs);
    }
}

TEST(MyDataAnalytics, TheLevelAndAccountEventsCarryTheRunsPlaceAndTheAccountLevel) {
    struct Row {
        const char* event;
        std::function<void()> send;
    };
    // The sends are wrapped in functions so that they run only after the world, place and profile
    // of their round are set up.
    const Row rows[] = {
        {"levelPass", [] { MyDataAnalytics::SendLevelPass(); }},
        {"levelFail", [] { MyDataAnalytics::SendLevelFail(); }},
        {"playerLevelUp", [] { MyDataAnalytics::SendPlayerLevelUp(); }},
        {"playerRankUp", [] { MyDataAnalytics::SendPlayerRankUp(3600.0, 4); }},
    };
    // The two places differ in every field, so a fixed or swapped value fails in at least one of
    // them.
    const MyDataAnalytics::RunPlace places[] = {{false, 2, 14}, {true, 3, 7}};
    for (const Row& row : rows) {
        for (const MyDataAnalytics::RunPlace& place : places) {
            SCOPED_TRACE(testing::Message() << row.event << " dark " << place.isDarkMode);
            PlacedWorld w;
            w.source.place = place;
            w.pw.profile->userLv = 12;
            row.send();
            // Picked by name, because SendLevelPass can also record a levelEnter event.
            const auto events = MyDataAnalytics::Service().EventsNamed(row.event);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].channel, eng::AnalyticsChannel::Analytics);
            const eng::Json& p = events[0].parameters;
            EXPECT_EQ(p["area"].AsInt(), place.area);
            // The place's areaLevel goes out as "stage" here, while the skill choice sends it as
            // "areaLevel".
            EXPECT_EQ(p["stage"].AsInt(), place.areaLevel);
            EXPECT_EQ(p["isDarkMode"].AsBool(), place.isDarkMode);
            EXPECT_EQ(p["accountLevel"].AsInt(), 12);
            EXPECT_EQ(w.pw.tw.log().Count(eng::LogLevel::Error), 0);
        }
    }
}

TEST(MyDataAnalytics, TheRankUpAndTheTimeAttackResultCarryTheirOwnValues) {
    PlacedWorld w;
    // Differs from the area 3 and stage 12 passed to the time attack result, so values taken from
    // the wrong source show.
    w.source.place = {false, 6, 22};
    MyDataAnalytics::SendPlayerRankUp(86400.5, 9);
    MyDataAnalytics::SendDailyTimeEventResult(47, 3, 12);
    const auto rank = MyDataAnalytics::Service().EventsNamed("playerRankUp");
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0].parameters["tier"].AsInt(), 9);
    // The time left keeps its fraction; it is not cut to whole seconds.
    EXPECT_DOUBLE_EQ(rank[0].parameters["secondsLeft"].AsDouble(), 86400.5);
    const auto result = MyDataAnalytics::Service().EventsNamed("dailyTimeEventResult");
    ASSERT_EQ(result.size(), 1u);
    const eng::Json& p = result[0].parameters;
    EXPECT_EQ(p["secondsLeft"].AsInt(), 47);
    EXPECT_EQ(p["area"].AsInt(), 3) << "the run's own area, not the hub's";
    EXPECT_EQ(p["stage"].AsInt(), 12);
    EXPECT_FALSE(p["isDarkMode"].AsBool());
}

// The expected rows fit one rule: outside dark areas, levelEnter is sent when the stage minus 1 is
// above the rewarded count, and that difference is the level sent. Stage 5 gives 4, which is above
// 3 but not above 4. A missing entry counts as 0, so stage 1 sends nothing and stage 2 sends level
// 1.
TEST(MyDataAnalytics, ALevelPassBeyondTheRewardedStagesIsReportedForAttributionFirst) {
    struct Case {
        const char* name;
        MyDataAnalytics::RunPlace place;
        // With -9 the event carries area 0 in place of the real area 1; with 8 the area goes out
        // unchanged.
        int introStep;
        int rewarded;  // -1: the area has no reward entry
        bool reported;
        int area;
        int level;
    };
    const Case cases[] = {
        {"stage 5 with 3 rewarded", {false, 2, 5}, 8, 3, true, 2, 4},
        {"stage 5 with 4 rewarded", {false, 2, 5}, 8, 4, false, 0, 0},
        {"stage 1 of an area with no entry", {false, 3, 1}, 8, -1, false, 0, 0},
        {"stage 2 of an area with no entry", {false, 3, 2}, 8, -1, true, 3, 1},
        {"the tutorial reports area 0", {false, 1, 3}, -9, 0, true, 0, 2},
        {"a dark area never", {true, 2, 30}, 8, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedWorld w;
        w.source.place = c.place;
        w.pw.profile->userIntroStep = c.introStep;
        // Removes an entry the profile may already have, so that -1 really tests a missing one.
        w.pw.profile->stageReward.erase(c.place.area);
        if (c.rewarded >= 0) w.pw.profile->stageReward[c.place.area] = c.rewarded;
        MyDataAnalytics::SendLevelPass();
        const auto& events = MyDataAnalytics::Service().Events();
        // levelPass is recorded in every case; levelEnter, if sent, comes before it.
        ASSERT_EQ(events.size(), c.reported ? 2u : 1u);
        if (c.reported) {
            EXPECT_EQ(events[0].channel, eng::AnalyticsChannel::Attribution);
            EXPECT_EQ(events[0].name, "levelEnter");
            EXPECT_EQ(events[0].parameters["area"].AsInt(), c.area);
            EXPECT_EQ(events[0].parameters["level"].AsInt(), c.level);
        }
        EXPECT_EQ(events.back().name, "levelPass");
    }
}

TEST(MyDataAnalytics, AFailureIsLoggedAndSwallowed) {
    const std::function<void()> sends[] = {
        [] { MyDataAnalytics::SendLevelPass(); },
        [] { MyDataAnalytics::SendLevelFail(); },
        [] { MyDataAnalytics::SendPlayerLevelUp(); },
        [] { MyDataAnalytics::SendPlayerRankUp(10.0, 2); },
        [] { MyDataAnalytics::SendDailyTimeEventResult(5, 1, 3); },
    };
    int i = 0;
    for (const auto& send : sends) {
        SCOPED_TRACE(i++);
        PlacedWorld w;
        // Set after the place is registered, so the lookup succeeds and only the reading throws.
        w.source.fails = true;
        EXPECT_NO_THROW(send());
        // Nothing may go out half filled. This includes the time attack result, which gets its
        // area and stage as arguments but still fails with the place.
        EXPECT_TRUE(MyDataAnalytics::Service().Events().empty());
        EXPECT_TRUE(w.pw.tw.log().Contains("Send Data Error :place unreadable", eng::LogLevel::Error));
        // Exactly one error for each send, so the failure is not logged again on its way out.
        EXPECT_EQ(w.pw.tw.log().Count(eng::LogLevel::Error), 1);
    }
}

TEST(MyDataAnalytics, WithoutARunPlaceTheEventsCarryNoAreaAndSaySoOnce) {
    // A plain ProfileWorld, which registers no run place, unlike PlacedWorld.
    ProfileWorld pw;
    pw.profile->userLv = 3;
    MyDataAnalytics::SendLevelFail();
    MyDataAnalytics::SendPlayerLevelUp();
    const auto& events = MyDataAnalytics::Service().Events();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        // Area and stage fall back to 0, while the account level still comes from the profile.
        EXPECT_EQ(e.parameters["area"].AsInt(), 0);
        EXPECT_EQ(e.parameters["stage"].AsInt(), 0);
        EXPECT_EQ(e.parameters["accountLevel"].AsInt(), 3);
    }
    int said = 0;
    for (const auto& r : pw.tw.log().Records())
        if (r.message.find("No run place registered") != std::string::npos) ++said;
    // Two sends but one message: the notice is not repeated for each event.
    EXPECT_EQ(said, 1);
    // The missing place is noted below error level, unlike a place that throws.
    EXPECT_EQ(pw.tw.log().Count(eng::LogLevel::Error), 0);
}

}  // namespace
