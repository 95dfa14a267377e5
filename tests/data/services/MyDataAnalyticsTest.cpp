#include "data/services/MyDataAnalytics.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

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
        testing_support::TestWorld tw;
        MyDataAnalytics::SendSkillChoice(row.place, MainSkillType::SwordWind, MainSkillType::MeleeBolt,
                                         MainSkillType::SwordWind, MainSkillType::Multishot);
        const auto events = MyDataAnalytics::Service().EventsNamed("skillChoice");
        ASSERT_EQ(events.size(), 1u);
        const eng::Json& p = events[0].parameters;
        EXPECT_EQ(p["isDarkMode"].AsBool(), row.place.isDarkMode);
        EXPECT_EQ(p["area"].AsInt(), row.place.area);
        EXPECT_EQ(p["areaLevel"].AsInt(), row.place.areaLevel);
        EXPECT_EQ(p["selectedSkill"].AsInt(), static_cast<int>(MainSkillType::SwordWind));
        EXPECT_EQ(p["skillChoice1"].AsInt(), static_cast<int>(MainSkillType::MeleeBolt));
        EXPECT_EQ(p["skillChoice3"].AsInt(), static_cast<int>(MainSkillType::Multishot));
    }
}
