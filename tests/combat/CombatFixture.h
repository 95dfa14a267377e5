#pragma once
// A fresh world with a battle view the test fills (runes, tower skills, mode) and one unit maker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "combat/CombatSeams.h"
#include "rules/BattleRulesView.h"
#include "support/TestWorld.h"

namespace combat_testing {

class FakeBattle final : public BattleRulesView {
public:
    MultiPlayMode mode = MultiPlayMode::None;
    std::map<RuneAffectType, float> runes;
    std::map<UnlimitedTowerSkill, float> towerSkills;
    float defend = 0;

    MultiPlayMode CurrentGameMode() const override { return mode; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType kind) const override {
        const auto it = runes.find(kind);
        return it == runes.end() ? 0.0f : it->second;
    }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill skill) const override {
        const auto it = towerSkills.find(skill);
        return it == towerSkills.end() ? 0.0f : it->second;
    }
    float damageDefend() const override { return defend; }
    DamageTextColors DamageColors() const override { return {}; }
};

class CombatTest : public testing::Test {
protected:
    // animator floats written through the seam, by parameter name (declared before the world)
    std::map<std::string, float> animatorFloats;
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();

    void SetUp() override {
        BattleRulesView::SetCurrent(battle);
        CombatSeams::setAnimatorFloat = [this](eng::GameObject&, const std::string& name, float v) {
            animatorFloats[name] = v;
        };
    }
    void TearDown() override {
        BattleRulesView::SetCurrent(nullptr);
        CombatSeams::Reset();
    }

    template <class T>
    T* MakeUnit(RoleType role, const char* name = "unit") {
        auto* go = eng::GameObject::Create(name);
        auto* unit = go->AddComponent<T>();
        unit->roleType_ = role;
        return unit;
    }
};

}  // namespace combat_testing
