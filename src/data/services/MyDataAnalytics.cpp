/*
 * Collects the game's analytics events as JSON objects and hands them to one service made on first
 * use. The level and account events share a set of keys built from the run's place and the account
 * level, while the skill choice builds its own set from a place given by the caller. Standard
 * exceptions raised while an event is built or logged are caught here, so they do not reach the
 * game code that sent it.
 */
#include "data/services/MyDataAnalytics.h"

#include <exception>
#include <memory>
#include <string>

#include "data/profile/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {
std::unique_ptr<eng::AnalyticsService> gService;
const bool kReset = eng::StaticReset::Add([] { gService.reset(); });

// With no registered source the place is the default one: normal mode, area 0, stage 0. Events are
// still sent, so a zero area can mean that no battle was there to ask.
MyDataAnalytics::RunPlace CurrentPlace() {
    const AnalyticsRunPlace* source = AnalyticsRunPlace::Current();
    return source ? source->CurrentRunPlace() : MyDataAnalytics::RunPlace{};
}

int AccountLevel() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userLv : 0;
}

// The keys every level and account event carries.
eng::Json PlaceParameters(const MyDataAnalytics::RunPlace& place) {
    eng::Json p = eng::Json::Object();
    p["area"] = place.area;
    p["stage"] = place.areaLevel;
    p["isDarkMode"] = place.isDarkMode;
    p["accountLevel"] = AccountLevel();
    return p;
}

void LogSendError(const std::exception& e) { eng::Log::Error(std::string("Send Data Error :") + e.what()); }

// The attribution event of a stage beyond the rewarded ones; any failure is dropped, since the
// level pass still goes out.
void TrackLevelEnter(const MyDataAnalytics::RunPlace& place) {
    // This try block is separate from the one in SendLevelPass: an exception let through here
    // would skip the "levelPass" event that follows.
    try {
        if (place.isDarkMode) return;
        const UserProfile* profile = SaveDataManager::GetProfile();
        if (profile == nullptr) return;
        // An area with no entry counts as 0 rewarded stages. The event concerns the stage before
        // `areaLevel`: at areaLevel 6, a reward count of 5 or more ends here, while 4 sends level
        // 5. At areaLevel 1 or 0 a count of 0 is already enough to return.
        const auto reward = profile->stageReward.find(place.area);
        const int rewarded = reward == profile->stageReward.end() ? 0 : reward->second;
        if (rewarded >= place.areaLevel - 1) return;
        eng::Json p = eng::Json::Object();
        // While the intro step is negative the area is reported as 0, although the reward lookup
        // above used the real one.
        p["area"] = profile->userIntroStep < 0 ? 0 : place.area;
        p["level"] = place.areaLevel - 1;
        MyDataAnalytics::Service().TrackAttribution("levelEnter", std::move(p));
    } catch (const std::exception&) {
    }
}

}  // namespace

const AnalyticsRunPlace* AnalyticsRunPlace::Current() {
    return eng::World::CurrentService<AnalyticsRunPlace>(
        "No run place registered: the level events carry area and stage 0", eng::LogLevel::Info);
}

// After a static reset the next call makes a new service, so don't keep the reference across a
// reset.
eng::AnalyticsService& MyDataAnalytics::Service() {
    if (!gService) gService = std::make_unique<eng::AnalyticsService>();
    return *gService;
}

void MyDataAnalytics::SendLevelPass() {
    try {
        const RunPlace place = CurrentPlace();
        TrackLevelEnter(place);
        Service().LogEvent("levelPass", PlaceParameters(place));
    } catch (const std::exception& e) {
        LogSendError(e);
    }
}

void MyDataAnalytics::SendLevelFail() {
    try {
        Service().LogEvent("levelFail", PlaceParameters(CurrentPlace()));
    } catch (const std::exception& e) {
        LogSendError(e);
    }
}

void MyDataAnalytics::SendPlayerLevelUp() {
    try {
        Service().LogEvent("playerLevelUp", PlaceParameters(CurrentPlace()));
    } catch (const std::exception& e) {
        LogSendError(e);
    }
}

void MyDataAnalytics::SendPlayerRankUp(double secondsLeft, int tier) {
    try {
        eng::Json p = PlaceParameters(CurrentPlace());
        p["tier"] = tier;
        p["secondsLeft"] = secondsLeft;
        Service().LogEvent("playerRankUp", std::move(p));
    } catch (const std::exception& e) {
        LogSendError(e);
    }
}

void MyDataAnalytics::SendDailyTimeEventResult(int secondsLeft, int area, int stage) {
    try {
        RunPlace place = CurrentPlace();
        // Area and stage come from the caller and replace those of the current place; only the
        // dark-mode flag is kept from it.
        place.area = area;
        place.areaLevel = stage;
        eng::Json p = PlaceParameters(place);
        p["secondsLeft"] = secondsLeft;
        Service().LogEvent("dailyTimeEventResult", std::move(p));
    } catch (const std::exception& e) {
        LogSendError(e);
    }
}

void MyDataAnalytics::SendSkillChoice(const RunPlace& place, MainSkillType selected, MainSkillType skill1,
                                      MainSkillType skill2, MainSkillType skill3) {
    try {
        const UserProfile* profile = SaveDataManager::GetProfile();
        eng::Json p = eng::Json::Object();
        // the game keeps no rating of the player, so the event reports none
        p["thumbsUp"] = 0;
        p["isDarkMode"] = place.isDarkMode;
        p["area"] = place.area;
        p["areaLevel"] = place.areaLevel;
        // A missing profile doesn't stop the event; it goes out with a run count of 0.
        p["runCount"] = profile ? profile->runCount : 0;
        p["selectedSkill"] = static_cast<int>(selected);
        p["skillChoice1"] = static_cast<int>(skill1);
        p["skillChoice2"] = static_cast<int>(skill2);
        p["skillChoice3"] = static_cast<int>(skill3);
        Service().LogEvent("skillChoice", std::move(p));
    } catch (const std::exception& e) {
        eng::Log::Error(eng::Format("skillChoice not sent: {0}", e.what()));
    }
}
