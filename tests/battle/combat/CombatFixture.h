#pragma once
// A fresh world with a battle view the test fills (runes, tower skills, mode) and one unit maker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/session/AnimatorHandler.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/profile/UserWarrior.h"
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
    testing_support::TestWorld tw{Options()};
    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();

    void SetUp() override {
        BattleRulesView::SetCurrent(battle);
    }
    void TearDown() override { BattleRulesView::SetCurrent(nullptr); }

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
    AnimatorHandler* AddAnimator(eng::Component* unit, bool withWeaponType = true) {
        auto controller = std::make_shared<eng::AnimatorController>("Fighter");
        using Type = eng::AnimatorControllerParameterType;
        for (const char* f : {"AttackCombo", "AttackSpeedMultipler", "CombatSkillType", "RunMultiplier", "AttackSpeed"})
            controller->AddParameter(f, Type::Float);
        if (withWeaponType) controller->AddParameter("WeaponType", Type::Float);
        for (const char* b : {"GetHit", "Dead"}) controller->AddParameter(b, Type::Bool);
        for (int i = 0; i < 3; ++i) {
            auto& layer = controller->AddLayer(i == 0 ? "Base Layer" : "Layer" + std::to_string(i));
            layer.AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true));
            for (const char* state : {"Run", "GetHit", "Dead", "Attack", "CombatSkill"})
                layer.AddState(state, eng::AnimationClipData::Make(state, 0.5f, false));
        }
        unit->gameObject()->AddComponent<eng::Animator>(controller);
        return unit->gameObject()->AddComponent<AnimatorHandler>();
    }
    // The profile's hero wears the item in that slot (a new player's profile is made first when
    // none is loaded).
    void Equip(EquipSlot slot, GameItemPtr item) {
        if (SaveDataManager::GetProfile() == nullptr) {
            eng::StoreSettings settings;
            settings.store.pbkdf2Iterations = 1000;
            SaveDataManager::SetStoreSettings(settings);
            eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
            SaveDataManager::CreateNewProfile();
        }
        UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
        ASSERT_NE(warrior, nullptr);
        const int uid = 9000 + static_cast<int>(slot);
        if (slot == EquipSlot::Hero)
            SaveDataManager::GetProfile()->userHeroMap[uid] = item;
        else
            warrior->warriorGearSlot[uid] = item;
        warrior->warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(slot))] = uid;
    }
    // The next uniform draw from 0 to 99 gives r.
    void NextDraw(int r) { tw.random().Push((static_cast<float>(r) + 0.5f) / 100.0f); }
};

}  // namespace combat_testing
