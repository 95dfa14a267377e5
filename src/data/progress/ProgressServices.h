#pragma once
// The few rules of the battle pass, the achievements and the daily-login reward that the
// profile's roll-overs and repair need. Their pages fill in the rest.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/content/GameItem.h"

#include "data/progress/DailyMissionType.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "data/progress/QV_AchievementType.h"

class QV_BattlePass {
public:
    // 00:00 of the game clock's day when it is a Monday, else of the most recent Monday.
    static int64_t GetLastMondayTick();
    // The kills each tier asks for, tier 0 first (26 tiers; tier 0 asks for none).
    static const std::vector<int>& GetKillRequire();
    // The season's kills: the progress of entry 1000, as a whole number (0 with no profile).
    static int GetCureentKill();
    // The tier reached this season: how many kill thresholds the progress of entry 1000
    // reaches, minus one (0 with no progress; also 0 with no profile).
    static int GetCurrentTier();
    // The kills of the tier `offset` tiers from the current one: the last tier's beyond the
    // end, 0 before the first.
    static int GetTierReq(int offset);

    // Whether the tier's reward of the normal or the VIP track is taken this season. The taken
    // tiers are bits (bit n for tier n) of the int value of the kill counter's record (normal)
    // and of the VIP record; the season's roll-over clears both.
    static bool IsNormalTaken(int tier);
    static bool IsVIPTaken(int tier);
    // Marks the tier taken on its track when it can be taken: reached this season, not taken
    // yet, and on the VIP track only for a VIP player. Whether it was marked now.
    static bool TakeNormal(int tier);
    static bool TakeVIP(int tier);
};

// The achievements: the counters every part of the game adds to, and the page of the home pager
// that shows them (a component of the page's holder while the home scene is up; the screens derive
// the drawn page from it).
class QV_AchievementPage : public eng::Behaviour {
public:
    // The first achievement text: an achievement's name is this plus its kind.
    static constexpr int kNameTextBase = 920000;

    // The page in the home pager, or null outside the home scene.
    static QV_AchievementPage* Instance() { return instance_; }
    // Whether an achievement can be claimed. No achievement has a target or a reward yet, so none
    // ever can: the page only shows each counter's progress.
    static bool HaveCaution() { return false; }
    // The pager moved to this page, away from it, or hid it.
    virtual void Setup() {}
    virtual void LeavePage() {}
    virtual void TotalNotSeen() {}

    // Adds to the progress of the achievement's record, creating the record when missing, and
    // refreshes the achievements badge.
    static void AddAchievement(QV_AchievementType _aat, int _value);
    // Sets the achievement's progress; the value is ignored for PassiveLv, whose progress is the
    // sum of all talent levels, and for StageLv, the sum of the stages reached in every normal
    // area.
    static void SetAchievement(QV_AchievementType _aat, int _value);

    // The counters the page lists, kinds 1 to 15 in order.
    static const std::vector<QV_AchievementType>& Counters();
    // The progress of the achievement's record (0 without one or without a profile).
    static double Progress(QV_AchievementType _aat);

    // How the achievements badge of the home pager is refreshed: the screens set it while the
    // home scene is up (the records cannot reach the pager themselves). Run by AddAchievement
    // and by every daily claim.
    static inline std::function<void()> badgeRefresh;
    // Runs badgeRefresh when one is set.
    static void RefreshBadge();

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QV_AchievementPage* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance_ = nullptr;
        badgeRefresh = nullptr;
    });
};

class QV_PopupDailyReward {
public:
    // Whether the reward of day 0..13 of the daily-login cycle is taken: bit `day` counted from
    // the left of the 14-digit binary form of the Daily_Login record's int value.
    static bool CheckDailyTaken(int day);
    // Marks day 0..13 taken: sets its bit of the Daily_Login record (made when missing). Whether it
    // was marked now: false for a day outside the cycle, a day already taken, or with no profile.
    static bool TakeDay(int day);
};

// The daily missions: each daily counter's steps of the daily mission table, claimed one at a
// time, and the four activity boxes that the day's activity points open. The profile keeps the
// progress (a record's int value), the steps taken (its id) and the boxes opened; the day's
// roll-over clears them all.
class QV_DailyMission {
public:
    static constexpr int kBoxCount = 4;

    // Adds to the profile's daily-mission counter of that kind (created when missing) and saves.
    static void AddMissionProgress(DailyMissionType _type, int _value);

    // The counter's progress today and the number of its steps already paid (0 without a record).
    static int Progress(DailyMissionType _type);
    static int StepsTaken(DailyMissionType _type);
    // Whether the next unpaid step of the counter is reached and has a reward to pay.
    static bool CanClaim(DailyMissionType _type);
    // Pays the next step when it can be claimed: marks it taken, grants its items (shown on the
    // items-received display) and saves at once, so that neither a second press nor a restart
    // pays it again. The items paid; none when nothing could be claimed.
    static std::vector<GameItemPtr> Claim(DailyMissionType _type);

    // The day's activity points, the points that open box 0..3, and whether the box is opened.
    static int ActivityPoints();
    static int BoxThreshold(int box);
    static bool BoxOpened(int box);
    // Whether the box has its points and is not opened yet.
    static bool CanOpenBox(int box);
    // The items of box 0..3 of the game clock's day.
    static std::vector<ConstGameItemPtr> BoxContents(int box);
    // Opens the box when it can be opened, once a day, paying and saving as Claim does.
    static std::vector<GameItemPtr> OpenBox(int box);

    // Whether any step or box can be claimed now.
    static bool AnyToClaim();
};
