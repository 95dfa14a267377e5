#pragma once
// A profile for tests of the rules that read the player's state: every value is a plain field.
#include <map>
#include <memory>

#include "data/profile/ProfileView.h"

namespace testing_support {

class FakeProfileView final : public ProfileView {
public:
    int64_t createAccountTicks = 0;
    std::map<int, int> heroMainLevels;
    int normalAreas = 1;
    int darkAreas = 0;
    std::map<QV_AchievementType, double> achievements;
    std::map<QV_PassiveType, int> passiveLevels;

    int64_t getUserCreateAccountTime() const override { return createAccountTicks; }
    std::optional<int> GetHeroMainLevel(int heroId) const override {
        const auto it = heroMainLevels.find(heroId);
        return it == heroMainLevels.end() ? std::nullopt : std::optional<int>(it->second);
    }
    int GetNormalAreaCount() const override { return normalAreas; }
    int GetDarkAreaCount() const override { return darkAreas; }
    double GetAchievementProgress(QV_AchievementType type) const override {
        const auto it = achievements.find(type);
        return it == achievements.end() ? 0.0 : it->second;
    }
    int GetCurrentPassiveLv(QV_PassiveType type) const override {
        const auto it = passiveLevels.find(type);
        return it == passiveLevels.end() ? 0 : it->second;
    }

    // Makes a fresh profile the current one and returns it for the test to fill.
    static std::shared_ptr<FakeProfileView> Install() {
        auto view = std::make_shared<FakeProfileView>();
        ProfileView::SetCurrent(view);
        return view;
    }
};

}  // namespace testing_support
