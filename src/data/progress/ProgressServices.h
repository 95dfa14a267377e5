#pragma once
// The few rules of the battle pass, the achievements and the daily-login reward that the
// profile's roll-overs and repair need. Their pages fill in the rest.
#include <cstdint>
#include <vector>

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
};

// The achievements: the counters every part of the game adds to, and the page of the home pager
// that shows them (a component of the page's holder while the home scene is up).
class QV_AchievementPage : public eng::Behaviour {
public:
    // The page in the home pager, or null outside the home scene.
    static QV_AchievementPage* Instance() { return instance_; }
    // Whether the page's tab shows its badge.
    static bool HaveCaution() { return false; }
    // The pager moved to this page, away from it, or hid it.
    virtual void Setup() {}
    virtual void LeavePage() {}
    virtual void TotalNotSeen() {}

    // Adds to the progress of the achievement's record, creating the record when missing.
    static void AddAchievement(QV_AchievementType _aat, int _value);
    // Sets the achievement's progress; the value is ignored for PassiveLv, whose progress is the
    // sum of all talent levels, and for StageLv, the sum of the stages reached in every normal
    // area.
    static void SetAchievement(QV_AchievementType _aat, int _value);

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QV_AchievementPage* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

class QV_PopupDailyReward {
public:
    // Whether the reward of day 0..13 of the daily-login cycle is taken: bit `day` counted from
    // the left of the 14-digit binary form of the Daily_Login record's int value.
    static bool CheckDailyTaken(int day);
};

class QV_DailyMission {
public:
    // Adds to the profile's daily-mission counter of that kind (created when missing) and saves.
    static void AddMissionProgress(DailyMissionType _type, int _value);
};
