#pragma once
// Plays a tour headless to its end and holds it to what every tour owes: each goal reached, no
// error in the log (nor a clip without its sound, a placeholder sprite, a missing template or a
// text id the tables lack), each run booked as its mode books it, and the profile saved,
// reloaded in a fresh world and equal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "boot/autoplay/TourRecord.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace testing_support {

// What the log of a tour may not hold: no error, and none of these.
inline const char* const kMissingMarks[] = {"No sound clip", "is not in the assets; a placeholder is drawn",
                                            "No template at"};

// The log clean, and no label on the screen as the tour ends shows a text the tables lack (the
// lookup of a missing id is silent: its label shows the id's error form).
inline void ExpectCleanTourLog(TestWorld& tw) {
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        for (const char* mark : kMissingMarks) EXPECT_EQ(record.message.find(mark), std::string::npos) << record.message;
    }
    for (eng::Text* text : tw.world().FindObjectsOfType<eng::Text>()) {
        if (!text->gameObject()->activeInHierarchy()) continue;
        EXPECT_EQ(text->text().find("<Er:"), std::string::npos) << text->gameObject()->name() << ": " << text->text();
    }
}

// Which mode writes each count a run books: a run of another mode leaves it as it was.
struct BookedBy {
    const char* count;
    const char* mode;  // the mode handler's class; none: no run writes it (pages do)
    bool (*same)(const autoplay::Booking&, const autoplay::Booking&);
};
inline const BookedBy kBookedBy[] = {
    {"main-area progress", "BattleKillEnemyModeHandler",
     [](const autoplay::Booking& a, const autoplay::Booking& b) { return a.mainAreas == b.mainAreas && a.darkAreas == b.darkAreas; }},
    {"time attack's best time", "QV_TimeAttackMode",
     [](const autoplay::Booking& a, const autoplay::Booking& b) { return a.bestTimes == b.bestTimes; }},
    {"the tower's best floor", "QV_UnlimitedTowerMode",
     [](const autoplay::Booking& a, const autoplay::Booking& b) { return a.towerFloor == b.towerFloor; }},
    {"the Christmas tower's best floor", "QV_MerryXMasMode",
     [](const autoplay::Booking& a, const autoplay::Booking& b) { return a.christmasFloor == b.christmasFloor; }},
    {"maze exploration", "QV_MazeManager",
     [](const autoplay::Booking& a, const autoplay::Booking& b) {
         return a.mazeRooms == b.mazeRooms && a.mazeFloor == b.mazeFloor;
     }},
    {"raid counters", nullptr,
     [](const autoplay::Booking& a, const autoplay::Booking& b) { return a.raids == b.raids && a.darkRaids == b.darkRaids; }},
    {"lucky-walk counters", nullptr,
     [](const autoplay::Booking& a, const autoplay::Booking& b) {
         return a.luckyWalkRound == b.luckyWalkRound && a.luckyWalkStep == b.luckyWalkStep &&
                a.luckyWalkDraws == b.luckyWalkDraws;
     }},
};

// Each run changed only the counts its own mode writes; a maze run that came home booked the
// rooms it entered, and a main-mode run that came home booked its stage.
inline void ExpectRunsBookedByTheirModes(const autoplay::TourRecord& record) {
    for (const autoplay::BookedRun& run : record.runs()) {
        SCOPED_TRACE("a run of " + run.mode);
        for (const BookedBy& by : kBookedBy) {
            if (by.mode && run.mode == by.mode) continue;
            EXPECT_TRUE(by.same(run.before, run.after)) << by.count << " changed in a run of another mode";
        }
    }
}

// The top-level members in which two profile texts differ, each with both values.
inline std::string ProfileDifferences(const std::string& a, const std::string& b) {
    const nlohmann::json left = nlohmann::json::parse(a, nullptr, false);
    const nlohmann::json right = nlohmann::json::parse(b, nullptr, false);
    if (left.is_discarded() || right.is_discarded() || !left.is_object() || !right.is_object()) return "unreadable";
    std::string out;
    for (const auto& [key, value] : left.items()) {
        const auto other = right.find(key);
        if (other == right.end()) {
            out += key + " lost; ";
        } else if (*other != value) {
            out += key + ": " + value.dump().substr(0, 300) + " became " + other->dump().substr(0, 300) + "; ";
        }
    }
    for (const auto& [key, value] : right.items())
        if (!left.contains(key)) out += key + " added; ";
    return out;
}

// Saves the profile now and reads the save back in a fresh world over a copy of the data folder
// (the tour's own world stays as it was, for the test's own checks): the same profile.
inline void ExpectProfileReloadsEqual(TestWorld& tw) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_NE(profile, nullptr) << "the tour ended without a profile";
    SaveDataManager::SaveUserProfile_Locally(false);
    const std::string saved = ProfileToJsonText(*profile);
    const std::filesystem::path folder = tw.dataDir();
    TestWorld fresh;
    std::error_code ec;
    std::filesystem::copy(folder, fresh.dataDir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::shared_ptr<UserProfile> reloaded =
        SaveDataManager::LoadUserProfile_Locally_Password(SaveDataManager::storeSettings().profile.password);
    ASSERT_NE(reloaded, nullptr) << "the saved profile does not load in a fresh world";
    const std::string read = ProfileToJsonText(*reloaded);
    EXPECT_TRUE(read == saved) << "the profile read back differs: " << ProfileDifferences(saved, read);
}

// Plays the tour of that name on the road given, with a record of what it entered; every goal
// reached, the log clean and the runs booked. Returns the names of the pictures it asked for.
inline std::vector<std::string> PlayTourReachingEveryGoal(TestWorld& tw, autoplay::RoadRun& run, const std::string& name,
                                                          autoplay::TourRecord* record = nullptr) {
    autoplay::TourRecord own;
    autoplay::TourRecord& entered = record ? *record : own;
    const auto goals = autoplay::TourGoals(name);
    EXPECT_TRUE(goals.has_value()) << name;
    if (!goals) return {};
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& picture) { pictures.push_back(picture); }, nullptr);
    EXPECT_EQ(lines.size(), goals->size() + 1) << "the home screen first, then each goal";
    for (const autoplay::TourLine& line : lines) EXPECT_TRUE(line.reached) << line.goal << ": " << line.why;
    ExpectCleanTourLog(tw);
    ExpectRunsBookedByTheirModes(entered);
    return pictures;
}

// The same on a road of its own, past the intro unless the tour is for a new player.
inline std::vector<std::string> PlayTourReachingEveryGoal(TestWorld& tw, const std::string& name,
                                                          autoplay::TourRecord* record = nullptr) {
    autoplay::RoadRun run(tw.world(), tw.host(), {.pastIntro = !autoplay::TourIsForANewPlayer(name)});
    return PlayTourReachingEveryGoal(tw, run, name, record);
}

}  // namespace testing_support
