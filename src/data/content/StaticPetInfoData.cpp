/*
 * Keeps the pets' base values and growth in a static map keyed by pet id. InitData empties the map
 * and refills it from the constant rows through AddData, and petAbilityUpgrade returns it as it
 * stands, so it is empty until InitData has run.
 */
#include "data/content/StaticPetInfoData.h"

#include "platform/core/Log.h"

namespace {

struct PetRow {
    int id;
    int hpBase;
    float hpUpgrade;
    int attackBase;
    float attackUpgrade;
    int skillCDBase;
    float skillCDUpgrade;
};

// Growth counts from level 0: pet 3 at level 10 has 1600 + 40 x 10 = 2000 hit points and 20 + 6 x
// 10 = 80 attack.
constexpr PetRow kPetRows[] = {
    {1, 600, 23, 120, 12, 10, 0},  {2, 600, 22, 80, 10, 10, 0},   {3, 1600, 40, 20, 6, 10, 0.01f},
    {4, 1000, 24, 120, 12, 10, 0}, {5, 800, 25, 0, 0, 10, 0},     {6, 600, 25, 120, 12, 10, 0},
    {7, 600, 25, 120, 12, 10, 0},
};

std::map<int, PetInfoClass>& Pets() {
    static std::map<int, PetInfoClass> pets;
    return pets;
}

}  // namespace

const std::map<int, PetInfoClass>& StaticPetInfoData::petAbilityUpgrade() { return Pets(); }

void StaticPetInfoData::InitData() {
    // Without this, a second run would find each id taken and log an error per row.
    Pets().clear();
    for (const auto& row : kPetRows) {
        AddData(row.id, row.hpBase, row.hpUpgrade, row.attackBase, row.attackUpgrade, row.skillCDBase,
                row.skillCDUpgrade);
    }
}

void StaticPetInfoData::AddData(int id, int hpBase, float hpUpgrade, int attackBase, float attackUpgrade,
                                int skillCDBase, float skillCDUpgrade) {
    PetInfoClass pet;
    pet.id = id;
    pet.hp_base = hpBase;
    pet.hp_upgrade = hpUpgrade;
    pet.attack_base = attackBase;
    pet.attack_upgrade = attackUpgrade;
    pet.skillCD_base = skillCDBase;
    pet.skillCD_upgrade = skillCDUpgrade;
    if (!Pets().try_emplace(id, pet).second) eng::Log::ErrorF("StaticPetInfoData: pet {0} is already in the table", id);
}
