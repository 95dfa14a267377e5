#include "data/services/MyDataAnalytics.h"

#include <exception>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<eng::AnalyticsService> gService;
const bool kReset = eng::StaticReset::Add([] { gService.reset(); });
}  // namespace

eng::AnalyticsService& MyDataAnalytics::Service() {
    if (!gService) gService = std::make_unique<eng::AnalyticsService>();
    return *gService;
}

void MyDataAnalytics::SendSkillChoice(const RunPlace& place, MainSkillType selected, MainSkillType skill1,
                                      MainSkillType skill2, MainSkillType skill3) {
    try {
        eng::Json p = eng::Json::Object();
        // the game keeps no rating of the player, so the event reports none
        p["thumbsUp"] = 0;
        p["isDarkMode"] = place.isDarkMode;
        p["area"] = place.area;
        p["areaLevel"] = place.areaLevel;
        p["runCount"] = 0;
        p["selectedSkill"] = static_cast<int>(selected);
        p["skillChoice1"] = static_cast<int>(skill1);
        p["skillChoice2"] = static_cast<int>(skill2);
        p["skillChoice3"] = static_cast<int>(skill3);
        Service().LogEvent("skillChoice", std::move(p));
    } catch (const std::exception& e) {
        eng::Log::Error(eng::Format("skillChoice not sent: {0}", e.what()));
    }
}
