#pragma once
// The seven pets' base hit points, attack and skill cool-down, and the growth of each per level.
#include <map>

enum class PetStyle { Throw = 0, Tank = 1, Healer = 2, StraightBullet = 3, Laser = 4, Ricochet = 5, FireLauncher = 6 };

struct PetInfoClass {
    int id = 0;
    PetStyle style = PetStyle::Throw;
    int hp_base = 0;
    int attack_base = 0;
    int skillCD_base = 0;
    float hp_upgrade = 0.0f;
    float attack_upgrade = 0.0f;
    float skillCD_upgrade = 0.0f;

    // A value at pet level L is base + growth x L, truncated toward zero.
    int HpAtLevel(int lv) const { return ValueAt(hp_base, hp_upgrade, lv); }
    int AttackAtLevel(int lv) const { return ValueAt(attack_base, attack_upgrade, lv); }
    int SkillCDAtLevel(int lv) const { return ValueAt(skillCD_base, skillCD_upgrade, lv); }

private:
    static int ValueAt(int base, float growth, int lv) {
        return static_cast<int>(static_cast<float>(base) + growth * static_cast<float>(lv));
    }
};

class StaticPetInfoData {
public:
    static const std::map<int, PetInfoClass>& petAbilityUpgrade();

    // Adds the seven rows; running it again leaves the same table.
    static void InitData();
    // A pet id already present is logged and keeps its first row.
    static void AddData(int id, int hpBase, float hpUpgrade, int attackBase, float attackUpgrade, int skillCDBase,
                        float skillCDUpgrade);
    static int CalAtk(int lv) { return 19 * lv + 120; }
};
