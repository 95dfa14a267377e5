// Building the player's statistics from a full profile: a level-30 hero wearing legendary gear in
// every slot, eleven owned heroes, every talent learnt and 1,000 items in the bags. Measured: the
// player builder alone, the builder with its ratings, and the hero totals the battle's set-up
// reads when a run starts.
#include <benchmark/benchmark.h>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/GameObject.h"
#include "data/rules/EquipGrowth.h"
#include "data/rules/FormulaManagerNew.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/SaveDataManager.h"
#include "support/ProfileSamples.h"
#include "support/TestWorld.h"

namespace {

constexpr int kHeroLevel = 30;
constexpr int kBagItems = 1000;

// A legendary catalogue piece at the hero's level with its main value and effects refreshed.
GameItemPtr LegendaryPiece(int itemId) {
    GameItemPtr piece = StaticWeaponData::CloneItem(itemId, 1, RarityType::Legendary);
    piece->setItemMainLevel(kHeroLevel);
    if (auto* weapon = dynamic_cast<GameWeapon*>(piece.get())) {
        weapon->weaponAttack = EquipGrowth::CalculateNewAttackForWeapon(*weapon);
    } else if (auto* equip = dynamic_cast<GameEquip*>(piece.get())) {
        equip->equipDef = EquipGrowth::CalculateNewDefForEquip(*equip);
        equip->equipSkillDamage = EquipGrowth::CalculateNewSkillDamageForEquip(itemId, kHeroLevel, 0);
    }
    QV_Formula::RefreshEffect(piece.get());
    return piece;
}

// A world with a save manager holding the full profile; the profile's hero is the one returned.
class FullProfile {
public:
    FullProfile() {
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        auto profile = std::make_shared<UserProfile>();
        profile->userLv = 60;
        UserWarrior& hero = profile->userWarriorMap[1];
        hero.warriorLv = kHeroLevel;
        hero.warriorVigor = 600;
        hero.warriorStrength = 10;
        hero.combatItemlevel = 20;
        testing_support::AddBagItems(*profile, kBagItems);
        const std::pair<EquipSlot, int> worn[] = {
            {EquipSlot::Weapon, 11003}, {EquipSlot::Armor, 13002}, {EquipSlot::Bomb, 16004},
            {EquipSlot::Ring_1, 14001}, {EquipSlot::Staff, 12004}, {EquipSlot::Ring_2, 14005},
        };
        for (const auto& [slot, itemId] : worn) {
            const int bagId = ++hero.lastMaxItemSlotId;
            GameItemPtr piece = LegendaryPiece(itemId);
            piece->bagId = bagId;
            hero.warriorGearSlot[bagId] = piece;
            hero.warriorEquipSlot[static_cast<EquipmentType>(slot)] = bagId;
            if (slot == EquipSlot::Weapon) hero.warriorWeaponSlot[0] = bagId;
            if (slot == EquipSlot::Staff) hero.warriorWeaponSlot[1] = bagId;
        }
        for (int heroId = 15001; heroId <= 15011; ++heroId) {
            GameItemPtr owned = LegendaryPiece(heroId);
            owned->setItemMainLevel(heroId == 15001 ? kHeroLevel : 10 * (heroId - 15000));
            profile->userHeroMap[heroId] = owned;
        }
        hero.warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Hero)] = 15001;
        for (int talent = 1; talent <= 9; ++talent) profile->userPassiveAbilityMap[talent] = 5;
        SaveDataManager::UpdateUserProfile(profile);
        profile_ = profile;
    }

    UserWarrior& hero() { return profile_->userWarriorMap[1]; }
    const GameItem* heroItem() { return profile_->userHeroMap[15001].get(); }

private:
    testing_support::TestWorld tw_;
    std::shared_ptr<UserProfile> profile_;
};

void PlayerAbilities(benchmark::State& state) {
    FullProfile full;
    EquipGrowth::Init();
    WarriorInfo info;
    for (auto _ : state) {
        info = FormulaManagerNew::CalculatePlayerAbilitiesValue(full.hero(), 4, nullptr);
        benchmark::DoNotOptimize(info);
    }
    // what the worn pieces gave, so that a run that finds no equipment shows
    state.counters["defense"] = info.defense;
    state.counters["skill_damage"] = info.skillDamage;
}
BENCHMARK(PlayerAbilities)->Unit(benchmark::kMicrosecond);

void PlayerAbilitiesWithRatings(benchmark::State& state) {
    FullProfile full;
    EquipGrowth::Init();
    for (auto _ : state) {
        WarriorInfo info = FormulaManagerNew::CalculatePlayerAbilitiesValue(full.hero(), 4, nullptr);
        FormulaManagerNew::CalculateTotalPower(info, full.hero(), nullptr);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(PlayerAbilitiesWithRatings)->Unit(benchmark::kMicrosecond);

// What the hero's set-up at the start of a run reads: the builder and every hero total.
void HeroSetUpStatistics(benchmark::State& state) {
    FullProfile full;
    EquipGrowth::Init();
    for (auto _ : state) {
        WarriorInfo info = FormulaManagerNew::CalculatePlayerAbilitiesValue(full.hero(), 4, nullptr);
        const GameItem* hero = full.heroItem();
        int totals = QV_Formula::Total_MeleeAttack(hero) + QV_Formula::Total_RangedAttack(hero) +
                     QV_Formula::Total_Def(hero);
        float rates = QV_Formula::Total_AtkSpd(hero) + QV_Formula::Total_CritChance(hero) +
                      QV_Formula::Total_CritDmg(hero) + QV_Formula::Total_CoinBonus(hero);
        benchmark::DoNotOptimize(info);
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(rates);
    }
}
BENCHMARK(HeroSetUpStatistics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
