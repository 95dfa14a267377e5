#pragma once
// A fresh world with a battle view the test fills (runes, tower skills, mode) and one unit maker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "combat/CombatSeams.h"
#include "../rules/RulesFixture.h"
#include "combat/DetectorHandler.h"
#include "rules/BattleRulesView.h"
#include "support/TestWorld.h"

namespace combat_testing {

using rules_testing::FakeBattle;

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
    // A fighter at full hit points whose melee and shooting attacks are both `attack`.
    template <class T = DetectorHandler>
    T* MakeFighter(RoleType role, float hp, float attack = 0) {
        auto* unit = MakeUnit<T>(role);
        unit->_baseHp = hp;
        unit->currentHp = hp;
        unit->_baseAttack = attack;
        unit->_baseShootAttack = attack;
        return unit;
    }
    // The next uniform draw from 0 to 99 gives r.
    void NextDraw(int r) { tw.random().Push((static_cast<float>(r) + 0.5f) / 100.0f); }
};

}  // namespace combat_testing
