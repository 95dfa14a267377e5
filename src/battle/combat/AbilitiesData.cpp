/*
 * Works out a fighter's battle numbers from base values, buffs and, for the hero, tower and rune
 * bonuses. One init method fills the base values of players and pets from the hero item and
 * warrior record, the other those of all remaining roles from the enemy formulas. The attack and
 * speed getters apply the buffs on each call, so a changed buff needs no new init, while the
 * animator is handed its speeds during init. InitPlayerWeaponAndEquipment must set the warrior
 * before it refreshes, because the init reads it.
 */
#include "battle/combat/AbilitiesData.h"

#include <algorithm>

#include "battle/combat/ProfileHero.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "data/rules/EnemyFormulaManager.h"
#include "data/rules/FormulaManagerNew.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/WarriorInfo.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/profile/UserWarrior.h"

namespace {
constexpr float kMinRunSpeed = 0.6f;
constexpr float kMaxRunSpeed = 1.5f;
// the strength at which the hero's combo factor neither adds nor takes away
constexpr float kComboNeutralPower = 0.8f;
constexpr int kStaffIdBase = 12000;
constexpr int kMagicBulletHero = 15001;
}  // namespace

float AbilitiesData::currentAttack() const {
    // Flat bonuses come before the factors: a base of 100 plus 20 extra, with buffs of 0.5 and
    // 0.1, gives 120 x 1.5 x 1.1 = 198.
    float flat = _baseAttack + extraAtk;
    if (WearsHeroBonuses()) {
        flat += BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MeleeAttack) +
                BattleRulesView::RuneValue(RuneAffectType::MeleeDamage);
    }
    return flat * (1 + buffData.attack) * (1 + buffData.rageAttack);
}

float AbilitiesData::currentShootAttack() const {
    float flat = _baseShootAttack + extraShootAtk;
    // the battle skills' multiplier starts at 1, so the buff value adds to it with no extra 1
    float skillFactor = 1;
    if (WearsHeroBonuses()) {
        flat += BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MagicAttack) +
                BattleRulesView::RuneValue(RuneAffectType::MagicDamage);
        skillFactor = BattleSkillManager::shootDmgPercent;
    }
    // A buff of 0.5 and a skill factor of 1.2 add up to 1.7 here, instead of multiplying to 1.5 x
    // 1.2 = 1.8.
    return flat * (buffData.ShootAttack + skillFactor) * (1 + buffData.rageAttack);
}

float AbilitiesData::currentAttackSpeed() const {
    float rune = WearsHeroBonuses() ? BattleRulesView::RuneValue(RuneAffectType::AttackSpeed_Percent) : 0.0f;
    return _baseAttackSpeed * (1 + buffData.attackSpeed) * (1 + rune);
}

float AbilitiesData::runSpeed() const {
    // A base of 1 slowed to 0.5 still runs at 0.6, and haste stops at 1.5.
    return std::clamp(_baseRunSpeed * buffData.walkSpeed * buffData.FreezeSpd, kMinRunSpeed, kMaxRunSpeed);
}

float AbilitiesData::HpBarValue() {
    float maxHp = MaxHp();
    if (maxHp <= 0) return 0;
    // Reading the bar also writes the cap back, so hit points above a lowered maximum are cut.
    if (currentHp > maxHp) currentHp = maxHp;
    return currentHp / maxHp;
}

void AbilitiesData::SetAnimatorFloat(const std::string& name, float value) {
    if (auto* animator = gameObject()->GetComponent<AnimatorHandler>()) animator->SetAnimatorParameter(name, value);
}

void AbilitiesData::InitAbilitiesData(const GameItem* _heroItem, bool in_isRegenAllHp) {
    ClearExtraAbilities(buffData);
    if (IsGameEnemy()) return;
    // Taken before the base hit points change, so a refresh keeps the share: 50 of 100 becomes 100
    // of 200. With no maximum yet, the unit counts as full.
    float ratio = MaxHp() > 0 ? currentHp / MaxHp() : 1.0f;
    WarriorInfo record;
    if (warrior != nullptr) record = FormulaManagerNew::CalculatePlayerAbilitiesValue(*warrior, 4, nullptr);
    _baseHp = static_cast<float>(QV_Formula::Total_Def(_heroItem));
    currentHp = (in_isRegenAllHp || ratio >= 1) ? MaxHp() : MaxHp() * ratio;
    _baseAttack = static_cast<float>(QV_Formula::Total_MeleeAttack(_heroItem));
    _baseShootAttack = static_cast<float>(QV_Formula::Total_RangedAttack(_heroItem));
    _baseCriticalChangeRate = QV_Formula::Total_CritChance(_heroItem);
    _baseCriticalDamageRate = QV_Formula::Total_CritDmg(_heroItem);
    _baseAttackSpeed = QV_Formula::Total_AtkSpd(_heroItem);
    coinBonus = QV_Formula::Total_CoinBonus(_heroItem);
    _baseRunSpeed = record.runSpeed;
    _comboAtk = record.comboAtk;
    SetAnimatorFloat("RunMultiplier", runSpeed());
    SetAnimatorFloat("AttackSpeed", _baseAttackSpeed);
    // The rune raises the item's and the record's bonus together: 0.1 and 0.2 with a rune of 0.5
    // give 0.45.
    coinBonus = (coinBonus + record.coinBonus) * (1 + BattleRulesView::RuneValue(RuneAffectType::MoreCoin_Percent));
}

void AbilitiesData::InitEnemyAbilitiesData(const ExtraAbilitiesData& in_abilitiesData, bool in_isRegenAllHp) {
    if (!IsGameEnemy()) return;
    ClearExtraAbilities(buffData);
    WarriorInfo record = EnemyFormulaManager::CalculateEnemyAbilitiesValue(in_abilitiesData, nullptr);
    _baseHp = record.hp * std::max(0.5f, CommonUtil::EnemyHPScale);
    // Without the refill the current hit points keep their number and are not rescaled as the
    // hero's are.
    if (in_isRegenAllHp) currentHp = MaxHp();
    _baseAttack = record.attack;
    _baseShootAttack = record.attack;
    _baseCriticalChangeRate = record.criticalChangeRate;
    _baseCriticalDamageRate = record.criticalDamageRate;
    _baseAttackSpeed = record.attackSpeed;
    _baseRunSpeed = record.runSpeed;
    SetAnimatorFloat("RunMultiplier", runSpeed());
    SetAnimatorFloat("AttackSpeed", _baseAttackSpeed);
    coinBonus = 0;
}

void AbilitiesData::InitPlayerWeaponAndEquipment() {
    warrior = ProfileHero::Warrior();
    for (int slot = 0; slot < 3; ++slot) {
        std::shared_ptr<GameWeapon> weapon;
        if (warrior != nullptr) {
            auto bag = warrior->warriorWeaponSlot.find(slot);
            // A bag value of 0 means an empty slot. That, a missing gear entry or gear that is no
            // weapon leaves the slot to the punch.
            if (bag != warrior->warriorWeaponSlot.end() && bag->second != 0) {
                auto gear = warrior->warriorGearSlot.find(bag->second);
                if (gear != warrior->warriorGearSlot.end() && dynamic_cast<GameWeapon*>(gear->second.get())) {
                    // A new weapon is filled, so the list does not hold the profile's own object.
                    weapon = std::make_shared<GameWeapon>();
                    weapon->copyFrom(gear->second.get());
                }
            }
        }
        weaponList[slot] = weapon ? weapon : CreatePunch();
    }
    RefreshWeaponAndEqiupmentAbilities(false);
}

void AbilitiesData::RefreshWeaponAndEqiupmentAbilities(bool /*isEquipMenu*/) {
    if (!IsGameEnemy()) InitAbilitiesData(BattleHeroItem().get(), false);
    RefreshWeaponElement();
}

GameItemPtr AbilitiesData::BattleHeroItem() {
    // In the tower the hero chosen there counts; without a profile or a matching entry the
    // equipped hero is used.
    if (BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower) {
        if (UserProfile* profile = SaveDataManager::GetProfile()) {
            auto it = profile->userHeroMap.find(BattleRulesView::TowerUsingId());
            if (it != profile->userHeroMap.end() && it->second) return it->second;
        }
    }
    return ProfileHero::Equipped(EquipSlot::Hero);
}

void AbilitiesData::RefreshWeaponElement() {
    GameItemPtr staff = ProfileHero::Equipped(EquipSlot::Staff);
    // Staff 12003 gives 3, so the path ends in Player15001_Ball_3; no staff gives 0.
    int n = staff ? staff->itemId - kStaffIdBase : 0;
    magicBulletPath = eng::Format("Prefabs/PlayerBall/Player{0}_Ball_{1}", kMagicBulletHero, n);
}

std::shared_ptr<GameWeapon> AbilitiesData::CreatePunch() {
    return std::make_shared<GameWeapon>(0, WeaponType::Punch);
}

// The other buff fields keep their values. walkSpeed and FreezeSpd are plain factors, so a zero
// there would pin the run speed to its minimum.
void AbilitiesData::ClearExtraAbilities(ExtraAbilitiesData& in_extra) {
    in_extra.attack = 0;
    in_extra.ShootAttack = 0;
    in_extra.defense = 0;
}

void AbilitiesData::SetDamagePower(float in_power) {
    if (roleType_ == RoleType::Player) {
        // With a combo value of 0.1, a power of 1.0 becomes 1.2 and 0.6 becomes 0.4.
        _damagePower = in_power + (in_power - kComboNeutralPower) * _comboAtk * 10;
    } else {
        _damagePower = in_power;
    }
}

// Every role but player and pet counts, so a unit with the Object role answers true here as well.
bool AbilitiesData::IsGameEnemy() const { return roleType_ != RoleType::Player && roleType_ != RoleType::Pet; }

bool AbilitiesData::IsBossRole() const {
    if (roleType_ == RoleType::Enemy_Boss || roleType_ == RoleType::Enemy_MiniBoss) return true;
    return roleType_ == RoleType::Enemy_Zombie &&
           (zombieType == ZombieType::Boomer || zombieType == ZombieType::Tank);
}

bool AbilitiesData::IsGameProtectedObject() const { return roleType_ == RoleType::Object; }

bool AbilitiesData::IsAttachDamage(const AbilitiesData* in_other) const {
    return in_other != nullptr && teamIndex != in_other->teamIndex;
}

bool AbilitiesData::HasDarkBuff() const {
    const auto* controller = gameObject()->GetComponent<EnemyAIController>();
    // A unit with no AI controller counts as having no dark buff.
    return controller != nullptr && static_cast<bool>(controller->addDarkBuff);
}
