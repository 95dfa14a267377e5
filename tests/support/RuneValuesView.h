#pragma once
// A battle view for tests: a main-mode battle whose worn runes sum to the given values.
#include <map>
#include <memory>

#include "data/rules/BattleRulesView.h"

namespace testing_support {

class RuneValuesView final : public BattleRulesView {
public:
    explicit RuneValuesView(std::map<RuneAffectType, float> values) : values_(std::move(values)) {}

    // Installs a view with these values for the life of the returned guard.
    struct Installed {
        explicit Installed(std::map<RuneAffectType, float> values) {
            BattleRulesView::SetCurrent(std::make_shared<RuneValuesView>(std::move(values)));
        }
        ~Installed() { BattleRulesView::SetCurrent(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

    MultiPlayMode CurrentGameMode() const override { return MultiPlayMode::None; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType kind) const override {
        auto it = values_.find(kind);
        return it == values_.end() ? 0 : it->second;
    }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill) const override { return 0; }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }

private:
    std::map<RuneAffectType, float> values_;
};

}  // namespace testing_support
