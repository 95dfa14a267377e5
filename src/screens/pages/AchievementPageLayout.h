#pragma once
// The achievements page of the home pager, built into its holder: the counters with their
// progress on one tab, the daily missions on the other (QV_AchievementDailyMissionManager).
#include <vector>

#include "data/progress/ProgressServices.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"

namespace achievement_page {

// The drawn page: entering it refills the counters, the daily tab and its hint; leaving or
// hiding it changes nothing (the page marks nothing as new).
class AchievementPageView final : public QV_AchievementPage {
public:
    struct CounterRow {
        QV_AchievementType type = QV_AchievementType::TotalStagePass;
        eng::Handle<FontPro> name;
        eng::Handle<FontPro> progress;
    };

    void Setup() override;
    // Refills each counter's row from the profile.
    void Refresh();

    std::vector<CounterRow> rows;
    eng::Handle<QV_AchievementDailyMissionManager> tabs;
};

// Builds the page into its holder and hooks the achievements badge to the home pager; the page
// opens on the daily tab, as the pager enters it.
QV_AchievementPage* Build(eng::Transform* holder);

// Refreshes the achievements badge: the pager's badges when the pager is up, and the daily tab's
// hint dot.
void RefreshBadge();

// The name of an achievement counter with its progress: its text with "<VALUE>" replaced.
std::string CounterName(QV_AchievementType type, double progress);

}  // namespace achievement_page
