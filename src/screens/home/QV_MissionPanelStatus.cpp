// The missions page's status panels: battle pass, treasure box, ranking, raid count-down and
// the progress dots with the reach gift.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleManager.h"
#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/progress/QV_SimRanking.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_ReachReward.h"

namespace {

// Reach rewards sit at stages 10, 20, 30 and 40. A stored mark is the stage of the last paid
// reward, so mark + 10 is the next target.
constexpr int kStagesPerReward = 10;
// An area whose mark has reached this value has no reward left; the gift then shows open and
// ignores presses.
constexpr int kLastMark = 40;
// The intro steps during which the gift's tick stays hidden.
constexpr int kTickHiddenUpToStep = 5;
constexpr int kGuideStep = 6;
// At kGuideStep the tick is hidden once more than this many areas have a record, so from the fifth
// on.
constexpr int kGuideAreas = 4;
constexpr int kTreasureGuideStep = 7;

// Both overloads skip an unset handle, so callers can switch widgets that a scene leaves out. The
// RectTransform one switches the whole object it belongs to.
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const eng::Handle<eng::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

// An area without a record reads as stage 0, the same as one never played.
int Lookup(const std::map<int, int>& records, int area) {
    auto it = records.find(area);
    return it == records.end() ? 0 : it->second;
}

}  // namespace

std::string QV_MissionPanel::SpanText(int64_t spanTicks) {
    // Catches negative spans too, which an expired count-down passes in; the division below would
    // print them with minus signs.
    if (spanTicks < eng::kTicksPerSecond) return "00:00:00";
    const int64_t seconds = spanTicks / eng::kTicksPerSecond;
    char text[32];
    // whole hours, not the hours of the day: a Heroic box waits 28 h 40 min, not 4 h 40 min
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void QV_MissionPanel::SetBP() {
    const int tier = QV_BattlePass::GetCurrentTier();
    if (BP_Tier) BP_Tier->SetText(std::to_string(tier));
    if (BP_Crown) {
        if (QV_StaticImage* icons = QV_StaticImage::instance()) BP_Crown->SetSprite(icons->GetBattleIcon(HalvoUtils::GetIsVip() ? 1 : 0));
    }
    const int r0 = QV_BattlePass::GetTierReq(0);
    const int r1 = QV_BattlePass::GetTierReq(1);
    // The kill count is a running total, so both thresholds are taken off it: with r0 = 100, r1 =
    // 150 and 120 kills the text reads "20/50" and the bar stands at 0.4.
    const int kills = QV_BattlePass::GetCureentKill();
    // at the last tier there is no next tier to count towards: the kills since it, a full bar
    const bool lastTier = r1 <= r0;
    if (BP_Kill) {
        if (r0 < 0 || lastTier) {
            // A negative r0 counts as 0 here; subtracting it would raise the kills shown.
            BP_Kill->SetText(std::to_string(kills - std::max(r0, 0)));
        } else {
            BP_Kill->SetText(std::to_string(kills - r0) + "/" + std::to_string(r1 - r0));
        }
    }
    if (BP_KillBar) {
        // The lastTier test also keeps the divisor above zero, since r1 is greater than r0
        // whenever the division runs.
        BP_KillBar->SetFillAmount(lastTier ? 1.0f : static_cast<float>(kills - r0) / static_cast<float>(r1 - r0));
    }
}

void QV_MissionPanel::RefreshTreasureBox() {
    openingBox = false;
    bool held = false;
    const UserProfile* profile = SaveDataManager::GetProfile();
    const SaveTreasureBoxClass* opening = nullptr;
    if (profile) {
        // Slots are tried in order from 0 to 3 and the first with a start time wins. A box without
        // one is merely held, and the search goes on past it.
        for (int slot = 0; slot < 4; ++slot) {
            auto it = profile->treasureBoxSlot.find(slot);
            if (it == profile->treasureBoxSlot.end()) continue;
            held = true;
            if (it->second.startTime > 0) {
                opening = &it->second;
                openingBox = true;
                break;
            }
        }
    }
    if (TB_OpeningTime) TB_OpeningTime->SetMustTrue(true);
    if (!opening) {
        Show(TB_HaveBoxIcon, held);
        Show(TB_CanGet, false);
        Show(TB_OpeningGroup, false);
        return;
    }
    const auto& boxes = StaticDrawTreasureData::treasureBoxData();
    auto box = boxes.find(opening->id);
    if (box == boxes.end()) {
        eng::Log::ErrorF("The treasure box {0} being opened is not in the box table", opening->id);
        // Stops UpdateCountDowns from counting with the finish time of an earlier box. The box
        // widgets keep their last state.
        openingBox = false;
        return;
    }
    getNeedSec = StaticDrawTreasureData::UnlockTimeByMin(box->second.rarity) * 60.0;
    // The finish time is absolute, in ticks, so the count-down needs no state of its own.
    // UpdateCountDowns reads it and getNeedSec on every frame.
    getFinishTime = opening->startTime + static_cast<int64_t>(getNeedSec) * eng::kTicksPerSecond;
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    if (now < getFinishTime) {
        const double left = static_cast<double>(getFinishTime - now) / eng::kTicksPerSecond;
        // The bar shows the share of the wait that has passed: with 3600 s needed and 900 s left
        // it is 0.75.
        if (TB_OpeningBarIcon) TB_OpeningBarIcon->SetFillAmount(static_cast<float>(1.0 - left / getNeedSec));
        Show(TB_HaveBoxIcon, false);
        Show(TB_CanGet, false);
    } else {
        Show(TB_HaveBoxIcon, true);
        Show(TB_CanGet, true);
    }
    Show(TB_OpeningGroup, true);
}

void QV_MissionPanel::UpdateCountDowns() {
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    if (openingBox) {
        // Goes negative once the box is done, as openingBox stays set until the next refresh.
        // SpanText then gives zeros, and the clamp below holds the bar at full.
        _ts = getFinishTime - now;
        if (TB_OpeningTime) TB_OpeningTime->SetText(SpanText(_ts));
        if (TB_OpeningBarIcon && getNeedSec > 0) {
            const double left = std::max<double>(0.0, static_cast<double>(_ts) / eng::kTicksPerSecond);
            TB_OpeningBarIcon->SetFillAmount(static_cast<float>(1.0 - left / getNeedSec));
        }
    }
    if (RaidBtn && RaidBtn->Obj2 && RaidBtn->Obj2->activeSelf()) {
        // past the reset the timer rests at zero until the page is refreshed
        _ts2 = refreshTime.ticks - now;
        if (RaidBtn->FontPro2) RaidBtn->FontPro2->SetText(SpanText(_ts2));
    }
}

void QV_MissionPanel::RefreshRanking() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    Show(rankingHints, profile->simRankingDay_3_CanGetReward);
    std::vector<SimRankingClass> list = QV_SimRanking::LoadData();
    QV_SimRanking::CheckSimPlayerRefreshTime(list);
    QV_SimRanking::Sort(list, QV_TimeUtils::GetTimeNow());
    if (ranking) ranking->SetText(std::to_string(profile->mySimRanking.currentRank));
    if (playerIcon) playerIcon->SetSprite("PlayerIcon/" + std::to_string(profile->iconId));
}

void QV_MissionPanel::RefreshDot(bool isDark) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    const int area = QV_ReachReward::FindLastReward(isDark);
    std::map<int, int>& marks = isDark ? profile->stageDarkReward : profile->stageReward;
    const std::map<int, int>& reached = isDark ? profile->userDarkMissionData : profile->userMissionData;
    // An area seen for the first time gets a mark of 0 in the profile, which makes stage 10 its
    // first target.
    const int mark = marks.try_emplace(area, 0).first->second;
    // the records are only read: looking at an area adds no reached area to them
    const int best = Lookup(reached, area);
    // With a mark of 10 and a best stage of 17 this asks for the dots towards stage 20.
    setDotProgress(mark + kStagesPerReward, best);
}

void QV_MissionPanel::setDotProgress(int next, int now) {
    if (bestResult) bestResult->SetText(std::to_string(now));
    // Starts from the closed gift without a tick, because an earlier call may have left it open or
    // ticked; the branches below change only what differs.
    Show(Gift_Progress, true);
    Show(Gift_Open, false);
    Show(Gift_Close, true);
    Show(Gift_CloseTick, false);
    const int last = static_cast<int>(Dot_Point.size()) - 1;
    auto placeMarker = [&](int point) {
        if (!Dot_Progress || last < 0) return;
        // The clamp keeps the marker on an existing dot when the scene holds fewer than kDotCount.
        eng::RectTransform* target = Dot_Point[static_cast<size_t>(std::clamp(point, 0, last))].get();
        if (!target) return;
        // The marker becomes a child of the dot, so the zero position below puts it right at that
        // dot's anchor.
        Dot_Progress->SetParent(target, false);
        Dot_Progress->SetAnchoredPosition3D({0, 0, 0});
    };
    auto lightAll = [&] {
        for (auto& dot : Dot_Green) Show(dot, true);
    };
    // The next target is 50 only after the mark has reached 40.
    if (next >= kLastMark + kStagesPerReward) {
        // every reward of the area is paid
        placeMarker(kDotCount - 1);
        lightAll();
        Show(Gift_Open, true);
        Show(Gift_Close, false);
        return;
    }
    if (now < next) {
        // Spreads the ten stages over seven steps: next 20 and now 17 give 4.9, so the marker
        // stands on dot 4 and dots 0 to 4 light up. As now is below next, x stays under 7 and the
        // last dot is kept for a reward that is due. More than ten stages short, x is negative:
        // the marker rests on dot 0 and none lights.
        const float x = static_cast<float>(next - now) / -10.0f * 7.0f + 7.0f;
        placeMarker(static_cast<int>(std::floor(std::max(x, 0.0f))));
        for (size_t j = 0; j < Dot_Green.size(); ++j) Show(Dot_Green[j], x >= static_cast<float>(j));
        return;
    }
    placeMarker(kDotCount - 1);
    const UserProfile* profile = SaveDataManager::GetProfile();
    // A due reward shows the tick unless one of the intro conditions below hides it; without a
    // profile it stays shown.
    bool tick = true;
    if (profile) {
        const int step = profile->userIntroStep;
        if (step <= kTickHiddenUpToStep) tick = false;
        if (step == kGuideStep && static_cast<int>(profile->userMissionData.size()) > kGuideAreas) tick = false;
        if (step == kTreasureGuideStep && profile->treasureBoxSlot.count(0) > 0) tick = false;
    }
    Show(Gift_CloseTick, tick);
    lightAll();
}

void QV_MissionPanel::OnClickTreasureBox() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    std::map<int, int>& marks = BattleManager::isDarkMode ? profile->stageDarkReward : profile->stageReward;
    const int mark = marks.try_emplace(currentArea, 0).first->second;
    // With every reward of the area paid, the press ends here, without popup or sound.
    if (mark >= kLastMark) return;
    if (QV_ReachReward* popup = QV_ReachReward::instance()) popup->Setup();
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayClickAndOpenMenu();
}
