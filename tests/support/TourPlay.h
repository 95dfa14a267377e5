#pragma once
// Plays a tour headless to its end and holds each goal to having been reached with no error in
// the log (nor a clip without its sound, nor a placeholder sprite); returns the names of the
// pictures it asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "support/TestWorld.h"

namespace testing_support {

inline std::vector<std::string> PlayTourReachingEveryGoal(TestWorld& tw, const std::string& name) {
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals(name);
    EXPECT_TRUE(goals.has_value()) << name;
    if (!goals) return {};
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& picture) { pictures.push_back(picture); }, nullptr);
    EXPECT_EQ(lines.size(), goals->size() + 1) << "the home screen first, then each goal";
    for (const autoplay::TourLine& line : lines) EXPECT_TRUE(line.reached) << line.goal << ": " << line.why;
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        EXPECT_EQ(record.message.find("No sound clip"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("is not in the assets; a placeholder is drawn"), std::string::npos) << record.message;
    }
    return pictures;
}

}  // namespace testing_support
