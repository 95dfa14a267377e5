#include "battle/session/GenerateEnemyWarriorData.h"

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "data/content/StaticWeaponData.h"
#include "battle/enemies/StaticEnemyData.h"

namespace {

// Puts the catalogue item of a gear id into its bag slot. An id the catalogue does not know
// (the 0 of a spawned enemy's blank record) leaves the slot out, so that readers of the gear
// bag never find an empty item in it.
bool PutGear(UserWarrior& warrior, int itemId, int slot) {
    if (itemId <= 0) return false;  // -1 and 0 both name no item
    ConstGameItemPtr item = StaticWeaponData::GetItemById(itemId);
    if (!item) return false;
    warrior.warriorGearSlot[slot] = item->Copy();
    return true;
}

}  // namespace

EnemyWarriorData BattleEnemySpawningHandler::GenerateEnemyWarriorData(const EnemyData& in_enemyData,
                                                                      RoleType roleType) {
    EnemyWarriorData result;
    UserWarrior& warrior = result.userWarrior;
    ExtraAbilitiesData& block = result.abilitiesData;
    if (BattleBase::instance) {
        if (StaticEnemyData::Row row = StaticEnemyData::GetEnemyByMissionId(BattleManager::missionId)) {
            // zombies are the weaker kind of the same stage
            const bool zombie = roleType == RoleType::Enemy_Zombie;
            block.hp = static_cast<float>(row->maxHp) * (zombie ? 0.8f : 1.0f);
            block.attack = static_cast<float>(row->attack) * (zombie ? 0.75f : 1.0f);
            block.defense = static_cast<float>(row->defense);
            warrior.warriorLv = row->level;
        }
    }
    warrior.warriorId = in_enemyData.id;
    block.criticalChangeRate = static_cast<float>(in_enemyData.criticalChange);
    block.criticalDamageRate = static_cast<float>(in_enemyData.criticalDamage);
    warrior.warriorGearSlot.clear();
    warrior.warriorItemSlot.clear();
    warrior.warriorWeaponSlot.clear();
    if (PutGear(warrior, in_enemyData.weaponId, 1)) warrior.warriorWeaponSlot[0] = 1;
    if (PutGear(warrior, in_enemyData.helmetId, 2)) warrior.warriorEquipSlot[EquipmentType::Helmet] = 2;
    if (PutGear(warrior, in_enemyData.chestId, 3)) warrior.warriorEquipSlot[EquipmentType::Chest] = 3;
    if (PutGear(warrior, in_enemyData.legsId, 4)) warrior.warriorEquipSlot[EquipmentType::Legs] = 4;
    result.enemyId = in_enemyData.id;
    return result;
}
