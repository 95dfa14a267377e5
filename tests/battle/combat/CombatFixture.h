#pragma once
// A fresh world with a battle view the test fills (runes, tower skills, mode) and one unit maker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/session/AnimatorHandler.h"
#include "battle/combat/CombatSeams.h"
#include "platform/anim/Anim.h"
#include "data/rules/RulesFixture.h"
#include "battle/combat/DetectorHandler.h"
#include "data/rules/BattleRulesView.h"
#include "support/TestWorld.h"

namespace combat_testing {

using rules_testing::FakeBattle;

class CombatTest : public testing::Test {
protected:
    static testing_support::TestWorldOptions Options() {
        testing_support::TestWorldOptions options;
        options.seed = 1;
        options.frameTime = 0.02f;
        return options;
    }
    // animator floats written through the seam, by parameter name (declared before the world)
    std::map<std::string, float> animatorFloats;
    testing_support::TestWorld tw{Options()};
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
    // An animator wrapper on the unit with the parameters and states the combat layer uses, on
    // three layers; the unit's float writes then reach the animator itself.
    AnimatorHandler* AddAnimator(DetectorHandler* unit, bool withWeaponType = true) {
        auto controller = std::make_shared<eng::AnimatorController>("Fighter");
        using Type = eng::AnimatorControllerParameterType;
        for (const char* f : {"AttackCombo", "AttackSpeedMultipler", "CombatSkillType"}) controller->AddParameter(f, Type::Float);
        if (withWeaponType) controller->AddParameter("WeaponType", Type::Float);
        for (const char* b : {"GetHit", "Dead"}) controller->AddParameter(b, Type::Bool);
        for (int i = 0; i < 3; ++i) {
            auto& layer = controller->AddLayer(i == 0 ? "Base Layer" : "Layer" + std::to_string(i));
            layer.AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true));
            for (const char* state : {"Run", "GetHit", "Dead", "Attack", "CombatSkill"})
                layer.AddState(state, eng::AnimationClipData::Make(state, 0.5f, false));
        }
        unit->gameObject()->AddComponent<eng::Animator>(controller);
        auto* handler = unit->gameObject()->AddComponent<AnimatorHandler>();
        CombatSeams::setAnimatorFloat = [this](eng::GameObject& go, const std::string& name, float v) {
            animatorFloats[name] = v;
            if (auto* h = go.GetComponent<AnimatorHandler>()) h->SetAnimatorParameter(name, v);
        };
        return handler;
    }
    // The next uniform draw from 0 to 99 gives r.
    void NextDraw(int r) { tw.random().Push((static_cast<float>(r) + 0.5f) / 100.0f); }
};

}  // namespace combat_testing
