// The hero made from its template swings at an enemy standing in front of it and the blow lands:
// the weapon in hand is the one the run's gear gives (the starting profile's fists) or a catalogue
// weapon of each kind, armed by the swing's own clip and reaching as far as the lock-on starts a
// melee attack from.
#include <gtest/gtest.h>

#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/WeaponHandler.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "support/BowRoom.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

struct MeleeCase {
    const char* name;
    // the weapon kind taken from the catalogue; none: the starting profile's gear
    std::optional<WeaponType> kind;
    float enemyDistance;
};

void PrintTo(const MeleeCase& c, std::ostream* os) { *os << c.name; }

const MeleeCase kCases[] = {
    {"StartingProfileFists", std::nullopt, 2.0f},
    {"StartingProfileFistsAtTheEdgeOfReach", std::nullopt, 3.6f},
    {"SingleHandWeapon", WeaponType::SingleHandWeapon, 2.0f},
    {"SingleHandWeaponAtTheEdgeOfReach", WeaponType::SingleHandWeapon, 3.6f},
};

int CatalogueWeapon(WeaponType kind) {
    StaticWeaponData::EnsureBuilt();
    for (const auto& [id, row] : StaticWeaponData::weaponMap())
        if (row && row->weaponType == kind) return id;
    return -1;
}

// A new player's profile in a save manager, whose hero the battle reads.
struct StartingProfile {
    testing_support::ProfileWorld world;
    testing_support::TestWorld& tw() { return world.tw; }
};

class HeroMelee : public testing::TestWithParam<MeleeCase> {};

TEST_P(HeroMelee, TheSwingInFrontOfTheHeroHurtsTheEnemy) {
    const MeleeCase& c = GetParam();
    StartingProfile start;
    testing_support::TestWorld& tw = start.tw();
    testing_support::BowRoom room({0, 0, 0}, 25, 1000);
    auto* body = room.hero->GetComponent<BodyNode>();
    body->Setup();
    body->InitHandNode();
    room.hero->InitPlayerWeaponAndEquipment();
    int expectedId = 0;
    if (c.kind) {
        expectedId = CatalogueWeapon(*c.kind);
        ASSERT_GT(expectedId, 0) << "no catalogue weapon of the kind";
        room.hero->weaponList[0] = std::make_shared<GameWeapon>(expectedId, *c.kind);
    }
    body->WieldUnitWeapon();
    ASSERT_TRUE(body->weaponRight);
    EXPECT_EQ(body->weaponRight->weaponId, expectedId);

    DetectorHandler* enemy = room.AddEnemy({0, 0, c.enemyDistance}, 1000);
    const float full = enemy->currentHp;
    bool swung = false;
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            if (auto* state = body->GetComponent<eng::Animator>(); state && state->GetCurrentAnimatorStateInfo(0).IsName("MeleeAttack"))
                swung = true;
            return enemy->currentHp < full;
        },
        100))
        << "the enemy kept its hit points; the hero swung: " << swung;
    EXPECT_TRUE(swung) << "the blow came from the melee attack";
    EXPECT_EQ(room.hero->currentHp, room.hero->MaxHp()) << "the hero's own blow spares it";
}

INSTANTIATE_TEST_SUITE_P(Weapons, HeroMelee, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MeleeCase>& info) { return std::string(info.param.name); });

// Behind the hero the swing finds nothing; the blow is the front's.
TEST(HeroMeleeReach, AnEnemyBehindTheHeroIsNotHit) {
    StartingProfile start;
    testing_support::TestWorld& tw = start.tw();
    testing_support::BowRoom room({0, 0, 0}, 25, 1000);
    auto* body = room.hero->GetComponent<BodyNode>();
    room.hero->InitPlayerWeaponAndEquipment();
    body->WieldUnitWeapon();
    DetectorHandler* ahead = room.AddEnemy({0, 0, 2}, 1000);
    DetectorHandler* behind = room.AddEnemy({0, 0, -2.5f}, 1000);
    const float full = behind->currentHp;
    ASSERT_TRUE(tw.RunUntil([&] { return ahead->currentHp < full; }, 100));
    EXPECT_EQ(behind->currentHp, full);
}

}  // namespace
