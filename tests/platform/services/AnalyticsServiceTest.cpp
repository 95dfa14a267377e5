/*
 * Checks how AnalyticsService records events: accepted ones go to a bounded list in memory and to
 * a file with one JSON object per line. The fixture's clock reads a variable, so the tests can
 * expect exact timestamps. Beyond the plain case they cover bad input, a path that cannot be
 * written, the size limit that moves old lines to a second file, and the limit on events kept in
 * memory.
 */
#include "platform/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;

namespace {

// Parses every line on its own, so a torn or merged line fails the test; a file that cannot be
// opened gives an empty vector.
std::vector<Json> ReadLines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto parsed = Json::Parse(line);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        if (parsed.Ok()) lines.push_back(*parsed.value);
    }
    return lines;
}

class AnalyticsServiceTest : public storetest::FolderFixture {
protected:
    std::int64_t now_ = 1'700'000'000'000;
    AnalyticsService::Clock Clock() {
        // Captures the fixture and reads now_ at each call, so a test moves time for a running
        // service by changing now_.
        return [this] { return now_; };
    }
};

}  // namespace

TEST_F(AnalyticsServiceTest, EventsGoToTheFileAndToTests) {
    const auto file = folder_ / "analytics.jsonl";
    AnalyticsService analytics(file, Clock());
    Json choice = Json::Object();
    choice.Set("choice1", 1001);
    choice.Set("stage", "3-4");
    analytics.LogEvent("skillChoice", choice);
    now_ += 5;
    analytics.TrackAttribution("level_enter");

    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.EventsNamed("skillChoice").at(0).parameters, choice);
    EXPECT_EQ(analytics.Events()[1].channel, AnalyticsChannel::Attribution);

    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the printed text fixes the key order and the compact form as well as the values.
    EXPECT_EQ(lines[0].Print(),
              R"({"time":1700000000000,"channel":"analytics","event":"skillChoice",)"
              R"("parameters":{"choice1":1001,"stage":"3-4"}})");
    EXPECT_EQ(lines[1]["channel"].AsString(), "attribution");
    EXPECT_EQ(lines[1]["time"].AsInt64(), 1'700'000'000'005);
    EXPECT_EQ(lines[1]["parameters"].Count(), 0u);
}

TEST_F(AnalyticsServiceTest, BadEventsAreLoggedAndNeverThrow) {
    AnalyticsService analytics({}, Clock());
    analytics.LogEvent("", Json::Object());
    analytics.LogEvent("levelPass", Json(5));
    // Only the nameless event is dropped. The one whose parameters are the number 5 is kept, with
    // an object in their place.
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_TRUE(analytics.Events()[0].parameters.IsObject());
    EXPECT_TRUE(log_->Contains("an event without a name is dropped", LogLevel::Warning));
    EXPECT_TRUE(log_->Contains("parameters of 'levelPass' are a number", LogLevel::Warning));

    // a file that cannot be written costs one log line, and the events are still recorded
    std::filesystem::create_directories(folder_ / "blocked.jsonl");
    // A directory stands at this path, so it cannot be opened as a file for writing. All three
    // events meet the failure, yet only one error is logged.
    AnalyticsService blocked(folder_ / "blocked.jsonl", Clock());
    for (int i = 0; i < 3; ++i) blocked.LogEvent("levelFail");
    EXPECT_EQ(blocked.Events().size(), 3u);
    EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(AnalyticsServiceTest, FullFileIsRolledOver) {
    const auto file = folder_ / "analytics.jsonl";
    // Each line below is 80 characters and a newline, so two take 162 bytes and a third would make
    // 243, past the limit of 200. Six events cannot share one file, and the newest must be in the
    // current one.
    AnalyticsService analytics(file, Clock(), 200);
    for (int i = 0; i < 6; ++i) {
        Json parameters = Json::Object();
        parameters.Set("i", i);
        analytics.LogEvent("tick", parameters);
    }
    auto current = ReadLines(file);
    auto old = ReadLines(folder_ / "analytics.jsonl.old");
    EXPECT_FALSE(current.empty());
    EXPECT_FALSE(old.empty());
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_EQ(current.back()["parameters"]["i"].AsInt(), 5);
}

// A long session keeps only the latest events in memory; the file keeps every one.
TEST_F(AnalyticsServiceTest, MemoryKeepsTheLatestEventsAndTheFileAll) {
    const auto file = folder_ / "analytics.jsonl";
    AnalyticsService analytics(file, Clock());
    // Ten more than memory holds: events 0 to 9 drop out, leaving n = 10 in front and sent - 1 at
    // the back.
    const std::size_t sent = AnalyticsService::kKeptEvents + 10;
    for (std::size_t i = 0; i < sent; ++i) {
        Json n = Json::Object();
        n.Set("n", static_cast<std::int64_t>(i));
        analytics.LogEvent("tick", n);
    }
    ASSERT_EQ(analytics.Events().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(analytics.Events().front().parameters["n"].AsInt64(), 10);
    EXPECT_EQ(analytics.Events().back().parameters["n"].AsInt64(), static_cast<std::int64_t>(sent - 1));
    EXPECT_EQ(ReadLines(file).size(), sent);
}
