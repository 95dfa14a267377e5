/*
 * Supplies the shared base for rule tests, in which game state is plain data a test can set
 * directly. The fake views answer from public fields, so a value changed during a test shows at
 * the next call. Helpers build items and file them in the profile: worn gear is reached in two
 * steps, from slot to bag id to piece, while a hero is reached by hero id.
 */
#pragma once
// A fresh world holding a save manager with a profile whose hero record (key 1) wears nothing,
// and a battle view the test fills, for the rules that read the player's state and the battle.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "data/content/GameEquip.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"

namespace rules_testing {

class FakeBattle final : public BattleRulesView {
public:
    MultiPlayMode mode = MultiPlayMode::None;
    int towerHero = 0;
    std::map<RuneAffectType, float> runes;
    std::map<UnlimitedTowerSkill, float> towerSkills;
    float defend = 0;
    DamageTextColors colors;

    MultiPlayMode CurrentGameMode() const override { return mode; }
    int UnlimitedTowerUsingId() const override { return towerHero; }
    float GetRuneAffectValue(RuneAffectType kind) const override {
        // Uses find because the method is const and operator[] would add an entry. A rune the test
        // did not set reads as 0.
        const auto it = runes.find(kind);
        return it == runes.end() ? 0.0f : it->second;
    }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill skill) const override {
        const auto it = towerSkills.find(skill);
        return it == towerSkills.end() ? 0.0f : it->second;
    }
    float damageDefend() const override { return defend; }
    DamageTextColors DamageColors() const override { return colors; }
};

class FakeUnit final : public CombatUnitView {
public:
    explicit FakeUnit(RoleType role = RoleType::Enemy_Normal) : role_(role) {}
    RoleType role_;
    bool darkBuff = false;
    float attack = 0;
    float shootAttack = 0;
    float power = 1;

    RoleType roleType() const override { return role_; }
    bool HasDarkBuff() const override { return darkBuff; }
    float currentAttack() const override { return attack; }
    float currentShootAttack() const override { return shootAttack; }
    float damagePower() const override { return power; }
};

class RulesTest : public testing::Test {
protected:
    // Declared first: members are built in this order and destroyed in reverse, so the world is
    // there before the objects made in the constructor and outlasts the profile and battle
    // pointers.
    testing_support::TestWorld tw;
    std::shared_ptr<UserProfile> profile;
    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();

    RulesTest() {
        // The manager is made before the profile is handed over. Tests go on changing that profile
        // afterwards through the fixture's pointer.
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        profile = std::make_shared<UserProfile>();
        profile->userWarriorMap[1] = UserWarrior();
        SaveDataManager::UpdateUserProfile(profile);
        BattleRulesView::SetCurrent(battle);
    }

    UserWarrior& hero() { return profile->userWarriorMap[1]; }

    void SetTalent(QV_PassiveType kind, int level) { profile->userPassiveAbilityMap[static_cast<int>(kind)] = level; }

    // A piece put into the gear bag under a new bag id and worn in the slot.
    template <class T>
    std::shared_ptr<T> Wear(EquipSlot slot, std::shared_ptr<T> piece) {
        // The counter goes up before use, so each piece gets a new id and does not replace another
        // in the bag. Wearing a second piece in the same slot leaves the first in the bag, no
        // longer worn.
        const int bagId = ++hero().lastMaxItemSlotId;
        piece->bagId = bagId;
        hero().warriorGearSlot[bagId] = piece;
        // The slot stores the bag id and not the piece, so the bag entry must exist under the same
        // id. The two enums are matched by number.
        hero().warriorEquipSlot[static_cast<EquipmentType>(slot)] = bagId;
        return piece;
    }

    static std::shared_ptr<GameEquip> Equip(int itemId, QV_ItemType kind, EquipmentType type, RarityType rarity,
                                            int level, int code) {
        return Prepared(std::make_shared<GameEquip>(itemId, type), ItemType::Equipment, kind, rarity, level, code);
    }

    static std::shared_ptr<GameWeapon> Weapon(int itemId, QV_ItemType kind, WeaponType type, RarityType rarity,
                                              int level, int code) {
        return Prepared(std::make_shared<GameWeapon>(itemId, type), ItemType::Weapon, kind, rarity, level, code);
    }

    // Keeps the piece's own type in the result, so a weapon comes back as a GameWeapon. Nothing is
    // added to the profile here.
    template <class T>
    static std::shared_ptr<T> Prepared(std::shared_ptr<T> piece, ItemType itemType, QV_ItemType kind, RarityType rarity,
                                    int level, int code) {
        piece->itemType = itemType;
        piece->qv_itemType = kind;
        piece->itemRarity = rarity;
        piece->itemMainLevel = level;
        piece->itemEffect = code;
        return piece;
    }

    // An owned hero of that level, its add-on list set as a start-up refresh sets it; worn when
    // asked.
    std::shared_ptr<GameEquip> OwnHero(int heroId, int level, bool worn = false) {
        auto hero = Equip(heroId, QV_ItemType::Hero, EquipmentType::Skin, RarityType::Worn, level, 0);
        // Runs after level and rarity are set, so the refresh gets the finished item. It takes a
        // plain pointer; the shared one goes on owning the item.
        QV_Formula::RefreshEffect(hero.get());
        profile->userHeroMap[heroId] = hero;
        // The slot holds the hero id here, not a bag id, and the hero does not enter the gear bag.
        // The local variable hides the method of the same name, hence this->.
        if (worn) this->hero().warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Hero)] = heroId;
        return hero;
    }
};

}  // namespace rules_testing
