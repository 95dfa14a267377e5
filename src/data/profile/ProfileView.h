#pragma once
// What the content tables and the item rules read of the player's profile. The profile
// implements it and installs itself as the current view when it is loaded or created; with no
// view installed the readers answer as for a profile that owns nothing.
#include <cstdint>
#include <memory>
#include <optional>

#include "data/progress/QV_AchievementType.h"
#include "data/rules/QV_PassiveType.h"

class ProfileView {
public:
    virtual ~ProfileView() = default;

    // The profile's creation time in ticks.
    virtual int64_t getUserCreateAccountTime() const = 0;
    // The main level of the hero item owned under that hero id; nothing when the hero map lacks it.
    virtual std::optional<int> GetHeroMainLevel(int heroId) const = 0;
    // Entries of the normal and the dark area progress maps (one per area opened).
    virtual int GetNormalAreaCount() const = 0;
    virtual int GetDarkAreaCount() const = 0;
    virtual double GetAchievementProgress(QV_AchievementType type) const = 0;
    virtual int GetCurrentPassiveLv(QV_PassiveType type) const = 0;

    static const ProfileView* Current();
    static void SetCurrent(std::shared_ptr<const ProfileView> view);
};
