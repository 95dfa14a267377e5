#pragma once
// Battle screens that stand in for the world's own while they live: they answer as the real ones
// do, except that they record the interface's close-up switches instead of fading it, count the
// registrations of the skill choices, and may answer the home backdrop's area as a test sets it.
// The screens they replaced come back when they go.
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "screens/battle_ui/BattleScreensProvider.h"

namespace testing_support {

class BattleScreensStandIn final : public BattleScreensProvider {
public:
    explicit BattleScreensStandIn(eng::World& world) : world_(world), replaced_(world.Service<BattleScreens>()) {
        world_.Provide<BattleScreens>(*this);
    }
    ~BattleScreensStandIn() override {
        world_.Withdraw<BattleScreens>(*this);
        if (replaced_) world_.Provide<BattleScreens>(*replaced_);
    }
    BattleScreensStandIn(const BattleScreensStandIn&) = delete;
    BattleScreensStandIn& operator=(const BattleScreensStandIn&) = delete;

    // Every switch of the interface around a close-up, in order (true: shown again).
    std::vector<bool> mainInterfaceShown;
    // Set, the area the home backdrop shows (or none); unset, the real backdrop answers.
    std::optional<std::optional<int>> landscapeArea;
    int skillChoiceRegistrations = 0;

    void ShowMainInterface(bool shown) override { mainInterfaceShown.push_back(shown); }
    std::optional<int> LandscapeArea() const override {
        return landscapeArea ? *landscapeArea : BattleScreensProvider::LandscapeArea();
    }
    void RegisterSkillChoiceTemplates() override {
        ++skillChoiceRegistrations;
        BattleScreensProvider::RegisterSkillChoiceTemplates();
    }

private:
    eng::World& world_;
    BattleScreens* replaced_;
};

}  // namespace testing_support
