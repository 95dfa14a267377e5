/*
 * Damages a profile in one place at a time and checks that ProfileChecker::CheckProfile brings the
 * value back within the limits, logs the change and leaves the player no richer than before.
 * CheckProfile takes no argument, so each test first creates a ProfileWorld and works on the
 * profile that world holds. The usual order is a first repair to settle the profile, a cleared
 * log, the edit, and then a second repair whose effects are examined. A profile at its permitted
 * maximum must pass unchanged, and the grant functions must stop at their top values instead of
 * overflowing.
 */
#include "data/profile/ProfileLimits.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

#include "data/content/StaticWeaponData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/QV_CountItem.h"
#include "data/profile/StaticHelper.h"
#include "data/rules/CurrentHero.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

constexpr int kPetPiece = 10101;  // in the catalogue, and given to every profile by the repair
// The slot is named in one enumeration while warriorEquipSlot is keyed by another, so the cast
// goes through int and relies on both using the same number.
constexpr EquipmentType kHeroSlot = static_cast<EquipmentType>(static_cast<int>(EquipSlot::Hero));

// Gives a reference into the profile, so edits through it are lasting. Entry 1 must exist, as at()
// throws otherwise.
UserWarrior& Hero(UserProfile& p) { return p.userWarriorMap.at(1); }

// An id the catalogue doesn't know gives no clone, so a bare item with that id and count is made
// instead. This is how the edits put items such as 999999 into a profile.
GameItemPtr Piece(int itemId, int count) {
    GameItemPtr item = StaticWeaponData::CloneItem(itemId, count, RarityType::NoRank);
    if (!item) {
        item = std::make_shared<GameItem>();
        item->itemId = itemId;
        item->carryNumber = count;
    }
    return item;
}

struct EditCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(UserProfile&)> edit;
    std::function<void(UserProfile&)> expect;
    const char* logged;  // part of the log line that names the change
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// The repair answers in three ways. Numbers out of range go to the nearest limit: -500 coins
// become 0, and level 0 becomes 1. Entries with an unknown id are removed, such as item 999999. A
// reference to something unknown gets a fallback: equipped hero 77777 becomes 15001, while an
// unknown second hero or pet becomes 0.
const EditCase kEdits[] = {
    {"NegativeCoins", [](UserProfile& p) { p.userCoin = -500; },
     [](UserProfile& p) { EXPECT_EQ(p.userCoin, 0); }, "userCoin = -500"},
    {"NegativeGems", [](UserProfile& p) { p.userGem = INT_MIN; },
     [](UserProfile& p) { EXPECT_EQ(p.userGem, 0); }, "userGem"},
    {"NegativeEnergy", [](UserProfile& p) { p.playerEnergy = -20; },
     [](UserProfile& p) { EXPECT_EQ(p.playerEnergy, 0); }, "playerEnergy"},
    {"NegativeItemCount", [](UserProfile& p) { Hero(p).warriorItemSlot[kPetPiece] = Piece(kPetPiece, -7); },
     [](UserProfile& p) { EXPECT_EQ(Hero(p).warriorItemSlot.at(kPetPiece)->carryNumber, 0); }, "count"},
    {"NegativeRunCount", [](UserProfile& p) { p.runCount = -3; },
     [](UserProfile& p) { EXPECT_EQ(p.runCount, 0); }, "runCount"},
    {"NegativeHeroRuns", [](UserProfile& p) { p.saveHeroRunTimes[15001] = -9; },
     [](UserProfile& p) { EXPECT_EQ(p.saveHeroRunTimes.at(15001), 0); }, "saveHeroRunTimes 15001"},
    {"PlayerLevel100000", [](UserProfile& p) { p.userLv = 100000; },
     [](UserProfile& p) { EXPECT_EQ(p.userLv, ProfileLimits::kMaxPlayerLevel); }, "userLv = 100000"},
    {"PlayerLevelZero", [](UserProfile& p) { p.userLv = 0; },
     [](UserProfile& p) { EXPECT_EQ(p.userLv, 1); }, "userLv = 0"},
    {"UnknownItemABillionTimes", [](UserProfile& p) { Hero(p).warriorItemSlot[999999] = Piece(999999, 1000000000); },
     [](UserProfile& p) { EXPECT_FALSE(Hero(p).warriorItemSlot.contains(999999)); }, "item 999999"},
    {"StackAtIntMax", [](UserProfile& p) { Hero(p).warriorItemSlot[kPetPiece] = Piece(kPetPiece, INT_MAX); },
     [](UserProfile& p) { EXPECT_EQ(Hero(p).warriorItemSlot.at(kPetPiece)->carryNumber, ProfileLimits::kMaxStack); },
     "count"},
    {"UnknownGear", [](UserProfile& p) { Hero(p).warriorGearSlot[4] = Piece(999999, 1); },
     [](UserProfile& p) { EXPECT_FALSE(Hero(p).warriorGearSlot.contains(4)); }, "gear 999999"},
    {"GearLevel100000",
     [](UserProfile& p) {
         // The weapon needs an id the repair accepts; with an unknown one the whole gear entry
         // would be dropped, and at(4) in the check would throw.
         GameItemPtr weapon = Piece(11001, 1);
         weapon->itemMainLevel = 100000;
         Hero(p).warriorGearSlot[4] = weapon;
     },
     [](UserProfile& p) { EXPECT_EQ(Hero(p).warriorGearSlot.at(4)->itemMainLevel, ProfileLimits::kMaxItemLevel); },
     "gear 11001 level"},
    {"UnknownHeroOwned", [](UserProfile& p) { p.userHeroMap[19999] = Piece(19999, 1); },
     [](UserProfile& p) { EXPECT_FALSE(p.userHeroMap.contains(19999)); }, "hero 19999"},
    {"ItemHeldAsAHero", [](UserProfile& p) { p.userHeroMap[kPetPiece] = Piece(kPetPiece, 1); },
     [](UserProfile& p) { EXPECT_FALSE(p.userHeroMap.contains(kPetPiece)); }, "hero 10101"},
    {"UnknownHeroEquipped", [](UserProfile& p) { Hero(p).warriorEquipSlot[kHeroSlot] = 77777; },
     [](UserProfile& p) { EXPECT_EQ(Hero(p).warriorEquipSlot.at(kHeroSlot), 15001); }, "unknown hero 77777"},
    {"UnknownSecondHero", [](UserProfile& p) { p.usingSubHero = 77777; },
     [](UserProfile& p) { EXPECT_EQ(p.usingSubHero, 0); }, "unknown hero 77777"},
    {"UnknownPetEquipped", [](UserProfile& p) { p.currentPet = 99; },
     [](UserProfile& p) { EXPECT_EQ(p.currentPet, 0); }, "unknown pet 99"},
    {"UnknownPetOwned", [](UserProfile& p) { p.myPet[99] = 5; },
     [](UserProfile& p) { EXPECT_FALSE(p.myPet.contains(99)); }, "pet 99"},
    {"GearIdCounterAtTheTop", [](UserProfile& p) { Hero(p).lastMaxItemSlotId = INT_MAX; },
     [](UserProfile& p) { EXPECT_EQ(Hero(p).lastMaxItemSlotId, ProfileLimits::kMaxBagId); }, "lastMaxItemSlotId"},
    {"RuneIdCounterNegative", [](UserProfile& p) { p.lastRuneBagIndex = -4; },
     [](UserProfile& p) { EXPECT_EQ(p.lastRuneBagIndex, 0); }, "lastRuneBagIndex"},
    {"PetLevel100000", [](UserProfile& p) { p.myPet[2] = 100000; },
     [](UserProfile& p) { EXPECT_EQ(p.myPet.at(2), ProfileLimits::kMaxItemLevel); }, "pet 2 level"},
};

std::set<int> Keys(const std::map<int, GameItemPtr>& items) {
    std::set<int> keys;
    for (const auto& [key, item] : items) keys.insert(key);
    return keys;
}

class ProfileLimitsEdited : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileLimitsEdited, IsHeldWithinTheGamesLimitsLoggedAndGrantsNothing) {
    // the same profile without the edit, through the same repair: what the player has by right
    ProfileWorld control;
    // The repair itself gives items to a profile, so it runs once before the edit. Otherwise those
    // gifts would look like something the edit had gained.
    ProfileChecker::CheckProfile();
    // A copy, so the edit below changes neither these balances nor these sets of keys.
    const UserProfile fair = *control.profile;
    // From here on the log holds only what the edited profile causes.
    control.tw.log().Clear();

    GetParam().edit(*control.profile);
    ProfileChecker::CheckProfile();
    UserProfile& p = *control.profile;
    GetParam().expect(p);
    EXPECT_TRUE(control.tw.log().Contains(GetParam().logged, eng::LogLevel::Error));
    EXPECT_TRUE(control.tw.log().Contains("The saved profile", eng::LogLevel::Error));

    // Less is allowed, since a negative balance is raised only to 0 and not to what it was before
    // the edit. More would mean that the edit paid off.
    EXPECT_LE(p.userCoin, fair.userCoin);
    EXPECT_LE(p.userGem, fair.userGem);
    EXPECT_LE(p.playerEnergy, fair.playerEnergy);
    std::set<int> items = Keys(Hero(p).warriorItemSlot);
    // The keys must be equal, not just no more: an unknown item has to be gone again, and no
    // rightful one may be lost with it.
    EXPECT_EQ(items, Keys(fair.userWarriorMap.at(1).warriorItemSlot)) << "no item appears";
    EXPECT_EQ(Keys(p.userHeroMap), Keys(fair.userHeroMap)) << "no hero appears";
    for (const auto& [id, item] : Hero(p).warriorItemSlot) {
        EXPECT_LE(item->carryNumber, ProfileLimits::kMaxStack);
        EXPECT_GE(item->carryNumber, 0);
    }

    // held values stay held: a second repair changes and logs nothing
    control.tw.log().Clear();
    const std::vector<std::string> again = ProfileLimits::Apply(p);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(again.empty()) << again.front();
}

INSTANTIATE_TEST_SUITE_P(ProfileLimits, ProfileLimitsEdited, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileLimits, AProfileTheGameMadeIsLeftAsItIs) {
    ProfileWorld world;
    ProfileChecker::CheckProfile();
    world.tw.log().Clear();
    UserProfile& p = *world.profile;
    p.userCoin = INT_MAX;  // balances may stand at the top: the add paths stop there
    p.runCount = INT_MAX;
    p.userLv = ProfileLimits::kMaxPlayerLevel;
    Hero(p).warriorItemSlot[kPetPiece] = Piece(kPetPiece, ProfileLimits::kMaxStack);
    // Apply is called directly because it returns its changes, so the test can show that a value
    // exactly at its limit counts as within it.
    const std::vector<std::string> changes = ProfileLimits::Apply(p);
    EXPECT_TRUE(changes.empty()) << changes.front();
    EXPECT_EQ(world.tw.log().Count(eng::LogLevel::Error), 0);
}

}  // namespace

namespace {

const int kGainedCoins = static_cast<int>(QV_CountItem::Sub_TotalGainedCoin);

// What a player can push to the top by playing (or an edited save starts at): each grant path
// stops there instead of wrapping round to a negative balance, count or tally.
TEST(ProfileLimits, GrantsAtTheTopStayAtTheTop) {
    struct Case {
        const char* name;
        std::function<void(UserProfile&)> grant;
        // A 64-bit result fits both the int balances and the tally, whose top is INT64_MAX.
        std::function<int64_t(UserProfile&)> value;
        int64_t top;
    };
    const Case cases[] = {
        {"CoinsThroughTheBalance", [](UserProfile&) { StaticHelper::AddOrReduceCoin(1000); },
         [](UserProfile& p) { return p.userCoin; }, INT_MAX},
        {"GainedCoinsTally",
         [](UserProfile& p) {
             // The tally starts 10 below its top. The coins are set to 0 so the balance has room
             // for the whole 1000, and it is the tally alone that reaches its limit.
             p.userCountDown[kGainedCoins] = INT64_MAX - 10;
             p.userCoin = 0;
             StaticHelper::AddOrReduceCoin(1000);
         },
         [](UserProfile& p) { return p.userCountDown.at(kGainedCoins); }, INT64_MAX},
        {"CoinsThroughTheInventory",
         [](UserProfile&) { InventoryDataManager::AddItemToInventory(InventoryDataManager::kCoinId, 1000, RarityType::NoRank); },
         [](UserProfile& p) { return p.userCoin; }, INT_MAX},
        // the profile's own grant takes coins and gems under their item ids 7001 and 7003
        {"CoinsThroughTheProfile", [](UserProfile& p) { p.AddThisGameItem(Piece(7001, 1000)); },
         [](UserProfile& p) { return p.userCoin; }, INT_MAX},
        {"GemsThroughTheProfile", [](UserProfile& p) { p.AddThisGameItem(Piece(7003, 1000)); },
         [](UserProfile& p) { return p.userGem; }, INT_MAX},
        {"StackThroughTheProfile",
         [](UserProfile& p) {
             // The expected 99 is far below the starting count, so this path caps the resulting
             // stack and doesn't merely skip an addition that would overflow.
             Hero(p).warriorItemSlot[kPetPiece] = Piece(kPetPiece, INT_MAX - 1);
             p.AddThisGameItem(Piece(kPetPiece, 1000));
         },
         [](UserProfile& p) { return Hero(p).warriorItemSlot.at(kPetPiece)->carryNumber; }, 99},
        {"StackThroughTheInventory",
         [](UserProfile& p) {
             // The amount is INT_MAX by itself, so adding it to a stack that already holds pieces
             // can't be done in a plain int.
             Hero(p).warriorItemSlot[kPetPiece] = Piece(kPetPiece, ProfileLimits::kMaxStack - 1);
             InventoryDataManager::AddItemToInventory(kPetPiece, INT_MAX, RarityType::NoRank);
         },
         [](UserProfile& p) { return Hero(p).warriorItemSlot.at(kPetPiece)->carryNumber; }, ProfileLimits::kMaxStack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so balances driven to the top by one grant don't carry over
        // to the next.
        ProfileWorld world;
        ProfileChecker::CheckProfile();
        // Set after the repair, 10 below the top: 2147483637 + 1000 would pass INT_MAX by 990, so
        // the grant must be cut to 10.
        world.profile->userCoin = INT_MAX - 10;
        world.profile->userGem = INT_MAX - 10;
        c.grant(*world.profile);
        EXPECT_EQ(c.value(*world.profile), c.top);
        c.grant(*world.profile);
        EXPECT_EQ(c.value(*world.profile), c.top) << "and stays there";
    }
}

}  // namespace
