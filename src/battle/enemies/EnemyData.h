#pragma once
// The statistics of the enemies of one stage: one row of the enemy statistics table, keyed by
// the stage's mission id. The spawner gives every enemy of a stage the same row.
#include "data/profile/AbstractContent.h"

class EnemyData : public AbstractContent {
public:
    int id = 0;  // the mission id, equal to the row's key
    int prefabId = 0;
    int level = 0;
    int weaponId = 0;
    int helmetId = 0;
    int chestId = 0;
    int legsId = 0;
    int maxHp = 0;
    int attack = 0;
    int defense = 0;
    int criticalChange = 0;
    int criticalDamage = 0;
    int fireDamage = 0;
    int iceDamage = 0;
    int thunderDamage = 0;
    int fireResist = 0;
    int iceResist = 0;
    int thunderResist = 0;

    int getId() const { return id; }
    void setId(int value) { id = value; }
    int getPrefabId() const { return prefabId; }
    void setPrefabId(int value) { prefabId = value; }
    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    int getWeaponId() const { return weaponId; }
    void setWeaponId(int value) { weaponId = value; }
    int getHelmetId() const { return helmetId; }
    void setHelmetId(int value) { helmetId = value; }
    int getChestId() const { return chestId; }
    void setChestId(int value) { chestId = value; }
    int getLegsId() const { return legsId; }
    void setLegsId(int value) { legsId = value; }
    int getMaxHp() const { return maxHp; }
    void setMaxHp(int value) { maxHp = value; }
    int getAttack() const { return attack; }
    void setAttack(int value) { attack = value; }
    int getDefense() const { return defense; }
    void setDefense(int value) { defense = value; }
    int getCriticalChange() const { return criticalChange; }
    void setCriticalChange(int value) { criticalChange = value; }
    int getCriticalDamage() const { return criticalDamage; }
    void setCriticalDamage(int value) { criticalDamage = value; }
    int getFireDamage() const { return fireDamage; }
    void setFireDamage(int value) { fireDamage = value; }
    int getIceDamage() const { return iceDamage; }
    void setIceDamage(int value) { iceDamage = value; }
    int getThunderDamage() const { return thunderDamage; }
    void setThunderDamage(int value) { thunderDamage = value; }
    int getFireResist() const { return fireResist; }
    void setFireResist(int value) { fireResist = value; }
    int getIceResist() const { return iceResist; }
    void setIceResist(int value) { iceResist = value; }
    int getThunderResist() const { return thunderResist; }
    void setThunderResist(int value) { thunderResist = value; }

    // Takes the eighteen statistics of another row; anything that is no EnemyData changes
    // nothing. The identifier stays this record's own.
    void copyFrom(const IContent* copyTarget) override;
};
