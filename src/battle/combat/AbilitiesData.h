#pragma once
// The statistics every fighter carries: role and team, hit points, base attacks and the bonus
// sources added on top. Derived values are worked out on every read, so a change of a rune,
// tower skill, battle skill, buff or base value counts from the next read.
#include <memory>
#include <string>
#include <vector>

#include "data/content/GameEquip.h"
#include "platform/core/Component.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/CombatTypes.h"
#include "data/rules/FighterRecords.h"

class UserWarrior;
class GameItem;

enum class ZombieType {
    None = 0,
    Boomer = 1,
    Tank = 2,
    Dog = 3,
};

class AbilitiesData : public eng::Behaviour, public CombatUnitView {
public:
    bool canBackstab = false;
    int enemyId = 0;
    int id = 0;
    float _damagePower = 1;
    float _comboAtk = 0;
    int teamIndex = 0;
    RoleType roleType_ = RoleType::Player;
    ZombieType zombieType = ZombieType::None;
    UserWarrior* warrior = nullptr;
    std::vector<std::shared_ptr<GameWeapon>> weaponList{CreatePunch(), CreatePunch(), CreatePunch()};
    int extraHp = 0;
    float _baseHp = 0;
    float currentHp = 0;
    float _baseAttack = 0;
    float _baseShootAttack = 0;
    float _strongHeartRate = 0;
    float _baseAttackSpeed = 1;
    float extraAtk = 0;
    float extraShootAtk = 0;
    float CardAtk = 0;
    float _baseCriticalChangeRate = 0;
    float _baseCriticalDamageRate = 0;
    float _baseRunSpeed = 0;
    float coinBonus = 0;
    ExtraAbilitiesData buffData;
    // The resource path of the hero's magic bullet, chosen by the equipped staff.
    std::string magicBulletPath;

    // CombatUnitView
    RoleType roleType() const override { return roleType_; }
    bool HasDarkBuff() const override;
    float currentAttack() const override;
    float currentShootAttack() const override;
    float damagePower() const override { return _damagePower; }

    float ComboAtk() const { return _comboAtk; }
    float MaxHp() const { return _baseHp + static_cast<float>(extraHp); }
    void SetMaxHp(float value) { _baseHp = value; }
    float baseAttack() const { return _baseAttack; }
    void setBaseAttack(float v) { _baseAttack = v; }
    float baseShootAttack() const { return _baseShootAttack; }
    void setBaseShootAttack(float v) { _baseShootAttack = v; }
    float baseCriticalChangeRate() const { return _baseCriticalChangeRate; }
    float baseCriticalDamageRate() const { return _baseCriticalDamageRate; }
    float strongHeartRate() const { return _strongHeartRate + buffData.heartRate; }
    void setStrongHeartRate(float v) { _strongHeartRate = v; }
    float currentAttackSpeed() const;
    float runSpeed() const;
    // Clamps the current hit points to the maximum first; 0 while the maximum is 0 or less.
    float HpBarValue();

    void InitAbilitiesData(const GameItem* _heroItem, bool in_isRegenAllHp);
    void InitEnemyAbilitiesData(const ExtraAbilitiesData& in_abilitiesData, bool in_isRegenAllHp);
    void InitPlayerWeaponAndEquipment();
    void RefreshWeaponAndEqiupmentAbilities(bool isEquipMenu);
    void RefreshWeaponElement();
    static std::shared_ptr<GameWeapon> CreatePunch();
    static void ClearExtraAbilities(ExtraAbilitiesData& in_extra);
    void SetDamagePower(float in_power);

    bool IsGameEnemy() const;
    bool IsBossRole() const;
    bool IsGameProtectedObject() const;
    bool IsAttachDamage(const AbilitiesData* in_other) const;
    // The hero item fighting now: the tower's hero in use in the unlimited tower (when it can be
    // found), otherwise the equipped hero.
    static std::shared_ptr<GameItem> BattleHeroItem();
    // The hero's side: only these units wear the hero's runes and learnt tower skills.
    bool WearsHeroBonuses() const { return !IsGameEnemy(); }

protected:
    void SetAnimatorFloat(const std::string& name, float value);

};
