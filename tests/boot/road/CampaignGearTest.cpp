// The campaign's step on the equipment page, headless: the better piece is put on wherever it
// sorts in the bag's list, also when a long bag leaves its cell below the list's fold, under the
// tab bar, where a press lands on the tab instead.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/content/GameItem.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "support/TestWorld.h"

namespace {

constexpr int kWornWeaponBag = 1;
constexpr int kArmourBag = 2;

GameItemPtr Piece(UserWarrior& hero, int bagId, int itemId, QV_ItemType kind, RarityType rarity) {
    auto item = std::make_shared<GameItem>();
    item->itemId = itemId;
    item->bagId = bagId;
    item->qv_itemType = kind;
    item->itemRarity = rarity;
    item->itemMainLevel = 1;
    hero.warriorGearSlot[bagId] = item;
    return item;
}

int Worn(const UserWarrior& hero, EquipSlot slot) {
    const auto found = hero.warriorEquipSlot.find(static_cast<EquipmentType>(static_cast<int>(slot)));
    return found == hero.warriorEquipSlot.end() ? -1 : found->second;
}

TEST(CampaignGear, TheBetterPieceIsPutOnWhereverItSortsInTheBag) {
    // a few weapons keep the armour's cell on the screen; many push it below the fold
    for (int weapons : {2, 40}) {
        SCOPED_TRACE(testing::Message() << weapons << " weapons in the bag");
        testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
        autoplay::RoadRun run(tw.world(), tw.host(), {});
        std::vector<autoplay::TourGoal> goals;
        goals.push_back({"the bag filled, the armour slot empty", 5.0f, [weapons](autoplay::TourContext& c) {
                             UserWarrior* hero = StaticHelper::GetCurrentWarrior();
                             if (!hero) return autoplay::steps::Why(c, "no hero");
                             hero->warriorGearSlot.clear();
                             hero->warriorEquipSlot.clear();
                             // a rare weapon worn; the unworn ones, rarer than the armour, are no
                             // better and sort above it
                             Piece(*hero, kWornWeaponBag, 11001, QV_ItemType::MeleeWeapon, RarityType::Legendary);
                             hero->warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Weapon))] =
                                 kWornWeaponBag;
                             for (int i = 0; i < weapons; ++i)
                                 Piece(*hero, 10 + i, 11001 + i % 3, QV_ItemType::MeleeWeapon, RarityType::Rare);
                             Piece(*hero, kArmourBag, 13001, QV_ItemType::Armor, RarityType::Worn);
                             return true;
                         }});
        goals.push_back({"the better pieces put on", 120.0f, autoplay::WearTheBetterPieces});
        const std::vector<autoplay::TourLine> lines = autoplay::PlayTour(run, goals, nullptr, nullptr);
        for (const autoplay::TourLine& line : lines) {
            SCOPED_TRACE(line.goal);
            EXPECT_TRUE(line.reached) << line.why;
        }
        const UserWarrior* hero = StaticHelper::GetCurrentWarrior();
        ASSERT_TRUE(hero);
        EXPECT_EQ(Worn(*hero, EquipSlot::Armor), kArmourBag);
        EXPECT_EQ(Worn(*hero, EquipSlot::Weapon), kWornWeaponBag) << "no weaker weapon put on";
    }
}

}  // namespace
