/*
 * Switches the achievements page between its two tabs and fills the daily one. Nothing about
 * progress is kept here: RefreshDaily reads counters, taken steps, points and boxes from
 * QV_DailyMission each time and rewrites the widgets. A press on a claim or box button goes to
 * QV_DailyMission first and then refreshes both the tab and its hint dot, so the screen follows
 * the outcome.
 */
#include "screens/pages/QV_AchievementDailyMissionManager.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/StaticDailyMission.h"
#include "data/progress/ProgressServices.h"
#include "data/text/GameLanguageManager.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

std::string WithValue(std::string text, const std::string& value) {
    const std::string mark = "<VALUE>";
    // The search resumes behind the inserted value, so a value that itself contains the mark is
    // not replaced again and the loop ends.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

// The count a row measures its progress against: the next step to pay, or for a counter that
// pays nothing here the first step not yet reached (the last once all are).
int Target(DailyMissionType type, int progress, int taken, bool pays) {
    const auto found = StaticDailyMission::missionRequire().find(type);
    if (found == StaticDailyMission::missionRequire().end() || found->second.empty()) return 0;
    const std::vector<int>& steps = found->second;
    // With steps 1, 3 and 5 and one step taken, the target is 3. With all three taken the index is
    // clamped from 3 to 2, so the row stays on 5 and does not read past the end.
    if (pays) return steps[static_cast<size_t>(std::clamp(taken, 0, static_cast<int>(steps.size()) - 1))];
    for (int count : steps) {
        // The comparison is strict: with steps 1, 3 and 5, a progress of 3 has reached the second
        // step and the target becomes 5.
        if (count > progress) return count;
    }
    return steps.back();
}

}  // namespace

bool QV_AchievementDailyMissionManager::HaveDailyMissionGet() { return QV_DailyMission::AnyToClaim(); }

void QV_AchievementDailyMissionManager::OnClickDailyMissionTab() {
    if (AchievementPage) AchievementPage->SetActive(false);
    if (DailyMissionPage) DailyMissionPage->SetActive(true);
    RefreshDaily();
    RefreshHint();
}

void QV_AchievementDailyMissionManager::OnClickAchievementTab() {
    if (DailyMissionPage) DailyMissionPage->SetActive(false);
    if (AchievementPage) AchievementPage->SetActive(true);
    RefreshHint();
}

void QV_AchievementDailyMissionManager::RefreshHint() {
    if (dailyHint) dailyHint->SetActive(HaveDailyMissionGet());
}

void QV_AchievementDailyMissionManager::RefreshDaily() {
    // The step table is filled on first use; without it each target would come out as 0.
    if (StaticDailyMission::missionRequire().empty()) StaticDailyMission::Init();
    for (DailyRow& row : rows) {
        const int progress = QV_DailyMission::Progress(row.type);
        const int taken = QV_DailyMission::StepsTaken(row.type);
        const auto rewards = StaticDailyMission::missionReward().find(row.type);
        const bool pays = rewards != StaticDailyMission::missionReward().end();
        const auto steps = StaticDailyMission::missionRequire().find(row.type);
        const int stepCount = steps == StaticDailyMission::missionRequire().end() ? 0 : static_cast<int>(steps->second.size());
        const bool canClaim = QV_DailyMission::CanClaim(row.type);
        if (row.name) row.name->SetText(Text(kDailyNameTextBase + static_cast<int>(row.type)));
        if (row.steps) {
            const int target = Target(row.type, progress, taken, pays);
            // Progress is capped at the target, so 7 counted against a last step of 5 reads 5/5.
            row.steps->SetText(std::to_string(std::min(progress, target)) + "/" + std::to_string(target));
        }
        if (row.claim) row.claim->SetInteractable(canClaim);
        if (row.claimCaption) {
            // The missing reward is tested first, so a counter that pays nothing never reads as
            // claimed, whatever its taken steps are.
            const int caption = !pays ? kNoRewardText : (taken >= stepCount ? kClaimedText : kClaimText);
            row.claimCaption->SetText(Text(caption));
        }
    }
    const int points = QV_DailyMission::ActivityPoints();
    if (activityLabel) activityLabel->SetText(WithValue(Text(kActivityText), std::to_string(points)));
    if (activityBar) {
        // The last box's threshold is the full length of the bar. If that were 100, 40 points
        // would give a share of 0.4 and 120 points would be held at 1. A threshold of 0 gives an
        // empty bar and avoids the division.
        const int full = QV_DailyMission::BoxThreshold(QV_DailyMission::kBoxCount - 1);
        const float share = full > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
        auto* bar = static_cast<eng::RectTransform*>(activityBar->transform());
        // The right anchor carries the share and both offsets are zero, so the bar covers that
        // fraction of its parent at any screen width.
        bar->SetAnchors({0, 0}, {share, 1});
        bar->SetOffsetMin({0, 0});
        bar->SetOffsetMax({0, 0});
    }
    // The position in boxes is also the box number passed to QV_DailyMission, so the slots must
    // stay in that order.
    for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
        BoxSlot& slot = boxes[static_cast<size_t>(box)];
        if (slot.button) slot.button->SetInteractable(QV_DailyMission::CanOpenBox(box));
        if (slot.caption) {
            slot.caption->SetText(QV_DailyMission::BoxOpened(box) ? Text(kClaimedText)
                                                                  : std::to_string(QV_DailyMission::BoxThreshold(box)));
        }
    }
}

void QV_AchievementDailyMissionManager::PressClaim(DailyMissionType type) {
    // An empty result means nothing was paid, so there is no click sound. The refresh runs either
    // way and corrects a button that was out of date.
    if (!QV_DailyMission::Claim(type).empty()) QV_SoundUtils::PlayClick();
    RefreshDaily();
    RefreshHint();
}

void QV_AchievementDailyMissionManager::PressBox(int box) {
    if (!QV_DailyMission::OpenBox(box).empty()) QV_SoundUtils::PlayClick();
    RefreshDaily();
    RefreshHint();
}
