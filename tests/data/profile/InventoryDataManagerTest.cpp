/*
 * Runs the static InventoryDataManager against a fresh InventoryWorld in each test, then reads the
 * hero's maps, the profile and the log to see what changed. The world has to exist before the
 * first call, because nearly all calls name no hero. Stacks sit in warriorItemSlot under their
 * item id and grow up to kMaxStack, while gear sits in warriorGearSlot under a bag id, one entry
 * for one piece. Tables of cases cover the limits, and a long random run compares the manager with
 * a simple model.
 */
#include "data/profile/InventoryDataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "data/content/StaticWeaponData.h"
#include "support/InventoryWorld.h"

namespace {

using testing_support::InventoryWorld;

constexpr int kScroll = 10002;  // a stackable material
constexpr int kOtherScroll = 10003;
constexpr int kSword = 11001;   // a weapon
constexpr int kHelmet = 13001;  // a piece of equipment
constexpr int kRune = 20001;

// The null check does not stop the test, it only reports the id, so callers that dereference the
// result at once must pass an id the catalogue has.
GameItemPtr Catalogue(int id, int count = 0) {
    GameItemPtr item = StaticWeaponData::CloneItem(id, count, RarityType::NoRank);
    EXPECT_NE(item, nullptr) << id;
    return item;
}

// Writes straight into the hero's map, so a case can start from an exact count without the
// manager's limits touching it. The bag id has to equal the item id, the key under which stacks
// are found.
void PutStack(UserWarrior& hero, int id, int count) {
    GameItemPtr stack = Catalogue(id, count);
    stack->bagId = id;
    stack->maxCarryNumber = InventoryDataManager::kMaxStack;
    hero.warriorItemSlot[id] = stack;
}

int StackCount(UserWarrior& hero, int id) {
    auto found = hero.warriorItemSlot.find(id);
    return found == hero.warriorItemSlot.end() ? -1 : found->second->carryNumber;
}

// ---- the core addition of a stackable --------------------------------------------------------

struct StackCase {
    const char* name;
    int held;  // -1: no stack yet
    int itemCount;
    int carryValue;
    int expected;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

// An existing stack grows by carryValue, raised to 1 if lower, and ignores the item's own count:
// 10 held with carryValue 3 and itemCount 99 gives 13. A new stack starts at the largest of
// carryValue, itemCount and 1, so 3 and 7 give 7, and -5 and -5 give 1. Both results are then cut
// to 99999, as with 99998 + 5 = 100003.
const StackCase kStackCases[] = {
    {"NearCapStopsAtCap", 99998, 5, 5, 99999},
    {"ZeroCarryAddsOne", 10, 0, 0, 11},
    {"NegativeCarryAddsOne", 10, 0, -40, 11},
    {"ExistingStackTakesCarryValue", 10, 99, 3, 13},
    {"NewStackTakesLargerOfCarryAndOwn", -1, 7, 3, 7},
    {"NewStackTakesCarryValue", -1, 2, 9, 9},
    {"NewStackHoldsAtLeastOne", -1, 0, 0, 1},
    {"NewStackNegativeHoldsOne", -1, -5, -5, 1},
    {"NewStackCapped", -1, 0, 2000000000, 99999},
};

class InventoryDataManagerStack : public ::testing::TestWithParam<StackCase> {};

TEST_P(InventoryDataManagerStack, GrowsWithinCap) {
    const StackCase& c = GetParam();
    InventoryWorld world;
    if (c.held >= 0) PutStack(world.hero(), kScroll, c.held);
    GameItemPtr item = Catalogue(kScroll, c.itemCount);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(*item, false, c.carryValue), kScroll);
    EXPECT_EQ(StackCount(world.hero(), kScroll), c.expected);
    EXPECT_EQ(item->carryNumber, c.itemCount) << "the caller's item is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryDataManagerStack, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- gear -------------------------------------------------------------------------------------

TEST(InventoryDataManager, GearGetsConsecutiveBagIdsAndIsMarkedNew) {
    InventoryWorld world;
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1)), 1);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kHelmet, 1)), 2);
    UserWarrior& hero = world.hero();
    ASSERT_EQ(hero.warriorGearSlot.size(), 2u);
    EXPECT_EQ(hero.warriorGearSlot.at(1)->itemId, kSword);
    EXPECT_EQ(hero.warriorGearSlot.at(2)->bagId, 2);
    // The stored copy has to keep its derived type; a copy made as a plain GameItem would fail
    // this cast.
    EXPECT_NE(dynamic_cast<GameEquip*>(hero.warriorGearSlot.at(2).get()), nullptr);
    EXPECT_EQ(hero.lastMaxItemSlotId, 2);
    EXPECT_EQ(hero.holdIsNewItem, (std::vector<int>{1, 2}));
}

// The counter alone would hand out 1, but that key is in use, so the search has to go on to 2 or
// the helmet would be lost.
TEST(InventoryDataManager, HandedOutBagIdSkipsOneAlreadyTaken) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    GameItemPtr kept = Catalogue(kHelmet, 1);
    kept->bagId = 1;
    hero.warriorGearSlot[1] = kept;  // stored under its own id; the counter is still 0
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1)), 2);
    EXPECT_EQ(hero.warriorGearSlot.at(1), kept);
    EXPECT_EQ(hero.warriorGearSlot.at(2)->itemId, kSword);
}

TEST(InventoryDataManager, TakenPositionIsNotOverwritten) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    ASSERT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kHelmet, 1)), 1);
    // Asks for position 1, which the helmet holds, and gets the next free id back. Callers
    // therefore have to use the returned slot, not the requested one.
    const int slot = InventoryDataManager::AddItemToInventory(*Catalogue(kSword, 1), hero, 1, false, 1, false);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(hero.warriorGearSlot.at(1)->itemId, kHelmet);
    EXPECT_EQ(hero.warriorGearSlot.at(2)->itemId, kSword);
}

TEST(InventoryDataManager, FullBagsRefuseGearButTakeStacks) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    ASSERT_EQ(hero.warriorMaxItemSlot, 50);
    // The keys differ but the items are all the same scroll, so this fill relies on the total
    // counting map entries and not distinct item ids.
    for (int i = 0; i < 1048; ++i) hero.warriorItemSlot[50000 + i] = Catalogue(kScroll, 1);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1)), 1) << "1,048 held: room left";
    EXPECT_EQ(InventoryDataManager::GetWarriorTotalItemNumber(), 1049);
    // Gear is taken at 1048 entries and refused at 1049, so with warriorMaxItemSlot at 50 the
    // limit lies 999 above it. The refusal returns -1 and stores nothing.
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1)), -1);
    EXPECT_EQ(hero.warriorGearSlot.size(), 1u);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kOtherScroll, 4)), kOtherScroll);
    EXPECT_EQ(StackCount(hero, kOtherScroll), 4);
}

// ---- grants by id -------------------------------------------------------------------------------

TEST(InventoryDataManager, CoinByIdSkipsCountersWhileCoinItemCountsThem) {
    InventoryWorld world;
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(10000, 30, RarityType::NoRank), 0);
    EXPECT_EQ(world.profile().userCoin, 30);
    EXPECT_EQ(InventoryWorld::Counter(QV_CountItem::Sub_TotalGainedCoin), 0);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(10000, 12)), 10000);
    EXPECT_EQ(world.profile().userCoin, 42);
    EXPECT_EQ(InventoryWorld::Counter(QV_CountItem::Sub_TotalGainedCoin), 12);
}

struct ByIdCase {
    const char* name;
    int itemId;
    int quantity;
    int UserProfile::*field;
    int start;
    int expected;
};

void PrintTo(const ByIdCase& c, std::ostream* os) { *os << c.name; }

// Sums stay between 0 and the largest int: 20 - 50 = -30 becomes 0, and 2000000000 + 2000000000,
// which an int cannot hold, becomes 2147483647. The last case watches the gems only to see that
// they stay at 1.
const ByIdCase kByIdCases[] = {
    {"CoinNegativeStopsAtZero", 10000, -50, &UserProfile::userCoin, 20, 0},
    {"CoinDoesNotWrap", 10000, 10, &UserProfile::userCoin, 2147483640, 2147483647},
    {"ExpDoesNotWrap", 7002, 2000000000, &UserProfile::userExp, 2000000000, 2147483647},
    {"TowerCoins", 10011, 6, &UserProfile::UTCoin, 1, 7},
    {"Gems", 10001, 9, &UserProfile::userGem, 1, 10},
    {"PvpPointsIgnored", 7004, 9, &UserProfile::userGem, 1, 1},
};

class InventoryDataManagerById : public ::testing::TestWithParam<ByIdCase> {};

TEST_P(InventoryDataManagerById, ChangesTheProfileWithinRange) {
    const ByIdCase& c = GetParam();
    InventoryWorld world;
    world.profile().*c.field = c.start;
    // These ids store no item, so there is no slot to return and the result is 0, which keeps them
    // apart from the -1 of an unknown id.
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(c.itemId, c.quantity, RarityType::NoRank), 0);
    EXPECT_EQ(world.profile().*c.field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryDataManagerById, ::testing::ValuesIn(kByIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryDataManager, UnknownIdGrantsNothingAndLogs) {
    InventoryWorld world;
    const size_t before = world.hero().warriorItemSlot.size();
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(987654, 3, RarityType::Rare), -1);
    EXPECT_EQ(world.hero().warriorItemSlot.size(), before);
    EXPECT_TRUE(world.tw().log().Contains("987654 is not in the catalogue", eng::LogLevel::Error));
}

TEST(InventoryDataManager, ByIdTakesTheQuantityAndRarity) {
    InventoryWorld world;
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(kScroll, 25, RarityType::Rare), kScroll);
    EXPECT_EQ(StackCount(world.hero(), kScroll), 25);
    EXPECT_EQ(world.hero().warriorItemSlot.at(kScroll)->itemRarity, RarityType::Rare);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory(10010, 4, RarityType::NoRank), 10010);
    EXPECT_EQ(world.profile().playerEnergy, 24);
}

// GetItemById gives access to a shared row. A grant that wrote a bag id, a count or a new-item
// mark into it would leak into whoever reads the row next, so both overloads run on each row
// before it is compared with the earlier copy.
TEST(InventoryDataManager, SharedTableRowGrantedTwiceStaysUnchanged) {
    InventoryWorld world;
    for (int id : {kScroll, kSword, kHelmet}) {
        SCOPED_TRACE(id);
        ConstGameItemPtr row = StaticWeaponData::GetItemById(id);
        ASSERT_NE(row, nullptr);
        const GameItemPtr before = row->Copy();
        InventoryDataManager::AddItemToInventory_P(*row);
        InventoryDataManager::AddItemToInventory(*row, false, 5);
        EXPECT_EQ(row->carryNumber, before->carryNumber);
        EXPECT_EQ(row->maxCarryNumber, before->maxCarryNumber);
        EXPECT_EQ(row->bagId, before->bagId);
        EXPECT_TRUE(row->holdIsNewItem.empty());
    }
    // the granted pieces are copies, never the row itself
    for (const auto& [bagId, piece] : world.hero().warriorGearSlot) {
        EXPECT_NE(piece.get(), StaticWeaponData::GetItemById(piece->itemId).get());
    }
}

// ---- stored items ---------------------------------------------------------------------------------

TEST(InventoryDataManager, CompleteItemUnderTakenBagIdKeepsBoth) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    ASSERT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kHelmet, 1)), 1);
    for (int bagId : {1, 0}) {
        SCOPED_TRACE(bagId);
        GameItemPtr bought = Catalogue(kSword, 1);
        bought->bagId = bagId;
        InventoryDataManager::AddCompleteItemToInventory(*bought);
        EXPECT_EQ(bought->bagId, bagId);
    }
    ASSERT_EQ(hero.warriorGearSlot.size(), 3u);
    EXPECT_EQ(hero.warriorGearSlot.at(1)->itemId, kHelmet);
    EXPECT_EQ(hero.warriorGearSlot.at(2)->itemId, kSword);
    EXPECT_EQ(hero.warriorGearSlot.at(3)->itemId, kSword);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1)), 4);
    EXPECT_TRUE(world.tw().log().Contains("Wong Exist Bag Id:1", eng::LogLevel::Error));
    EXPECT_TRUE(world.tw().log().Contains("WRONG BAG ID:0", eng::LogLevel::Error));
}

TEST(InventoryDataManager, CompleteItemKeepsAFreeBagIdAndCapsStacks) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    GameItemPtr restored = Catalogue(kHelmet, 1);
    restored->bagId = 40;
    InventoryDataManager::AddCompleteItemToInventory(*restored);
    EXPECT_EQ(hero.warriorGearSlot.at(40)->itemId, kHelmet);

    PutStack(hero, kScroll, 99990);
    InventoryDataManager::AddCompleteItemToInventory(*Catalogue(kScroll, 50));
    EXPECT_EQ(StackCount(hero, kScroll), 99999);
    InventoryDataManager::AddCompleteItemToInventory(*Catalogue(kOtherScroll, -3));
    EXPECT_EQ(StackCount(hero, kOtherScroll), 1);

    world.profile().userGem = 5;
    // A negative amount of gems is dropped on this path, so 5 stays 5, while a negative coin grant
    // by id does lower the balance.
    InventoryDataManager::AddCompleteItemToInventory(*Catalogue(10001, -9));
    EXPECT_EQ(world.profile().userGem, 5);
}

// ---- counts, uses and removals ------------------------------------------------------------------

struct ConsumeCase {
    const char* name;
    int held;  // -1: no stack
    int number;
    bool taken;
    int left;  // -1: no stack
};

void PrintTo(const ConsumeCase& c, std::ostream* os) { *os << c.name; }

// Consuming is all or nothing: 11 from 10 is refused and leaves 10. A negative number has to be
// refused too, as 10 - (-3) would raise the stack to 13. Taking exactly all erases the entry,
// hence -1 and not 0.
const ConsumeCase kConsumeCases[] = {
    {"Part", 10, 4, true, 6},
    {"ExactlyAllRemovesStack", 10, 10, true, -1},
    {"MoreThanHeldIsRefused", 10, 11, false, 10},
    {"NegativeIsRefused", 10, -3, false, 10},
    {"Zero", 10, 0, true, 10},
    {"Absent", -1, 2, false, -1},
};

class InventoryDataManagerConsume : public ::testing::TestWithParam<ConsumeCase> {};

TEST_P(InventoryDataManagerConsume, TakesOnlyWhatIsHeld) {
    const ConsumeCase& c = GetParam();
    InventoryWorld world;
    if (c.held >= 0) PutStack(world.hero(), kScroll, c.held);
    EXPECT_EQ(InventoryDataManager::ConsumeItem(kScroll, c.number), c.taken);
    EXPECT_EQ(StackCount(world.hero(), kScroll), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryDataManagerConsume, ::testing::ValuesIn(kConsumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryDataManager, CountsAndRemovals) {
    InventoryWorld world;
    PutStack(world.hero(), kScroll, 8);
    InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1));
    InventoryDataManager::AddItemToInventory_P(*Catalogue(kSword, 1));
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(kScroll), 8);
    EXPECT_EQ(InventoryDataManager::GetNumberOfRequireItem(kScroll), 8);
    EXPECT_EQ(InventoryDataManager::GetNumberOfRequireItem(kSword), 2);
    EXPECT_EQ(InventoryDataManager::GetNumberOfRequireItem(kOtherScroll), 0);
    EXPECT_EQ(InventoryDataManager::GetNumberOfRequireItem(987654), 0);
    EXPECT_TRUE(world.tw().log().Contains("[TODO] No Require item : 987654", eng::LogLevel::Error));

    // This copy of the pointer keeps the piece alive once its map entry is erased, so the
    // reference given to RemoveItem stays valid.
    GameItemPtr first = world.hero().warriorGearSlot.at(1);
    InventoryDataManager::RemoveItem(*first);
    EXPECT_FALSE(world.hero().warriorGearSlot.contains(1));
    EXPECT_TRUE(world.hero().warriorGearSlot.contains(2));
    // A fresh clone with a count of 0 is enough, because a stack is matched by item id and removed
    // whole. The swords share an item id, so they are told apart by bag id.
    InventoryDataManager::RemoveItem(*Catalogue(kScroll));
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(kScroll), 0);
}

// ---- runes ----------------------------------------------------------------------------------------

TEST(InventoryDataManager, RuneBagIdSkipsTakenIds) {
    InventoryWorld world;
    RuneData taken;
    taken.bagId = 2;
    world.profile().RuneBag[2] = taken;
    world.profile().lastRuneBagIndex = 1;
    GameItemPtr rune = Catalogue(kRune, 1);
    EXPECT_EQ(InventoryDataManager::AddItemToInventory_P(*rune), kRune);
    ASSERT_TRUE(world.profile().RuneBag.contains(3));
    const RuneData& made = world.profile().RuneBag.at(3);
    EXPECT_EQ(made.Id, kRune);
    EXPECT_EQ(made.Lv, 1);
    EXPECT_EQ(made.Rarity, RarityType::Worn);
    EXPECT_EQ(made.MainRune, StaticRuneData::GetTemplate(kRune)->MainRune);
    EXPECT_EQ(world.profile().RuneBag.at(2).Id, 0) << "the rune already stored stays";
    // The name made refers to the entry inside the bag, so it must not be used once this call has
    // erased it.
    InventoryDataManager::RemoveRuneFromBag(made);
    EXPECT_FALSE(world.profile().RuneBag.contains(3));
}

// ---- a random sequence keeps the books ---------------------------------------------------------------

TEST(InventoryDataManager, RandomSequenceKeepsTotalsAndUniqueBagIds) {
    InventoryWorld world;
    UserWarrior& hero = world.hero();
    // The seed is fixed, so a failure repeats on the next run. Each draw moves the engine on, so
    // adding or removing one changes the later steps.
    std::mt19937 rng(20261227);
    const int stackIds[] = {kScroll, kOtherScroll, 10004, 10005};
    const int gearIds[] = {kSword, kHelmet, 14001};
    std::map<int, int64_t> expectedStacks;
    std::map<int, int> expectedGear;  // by item id
    int64_t expectedCoins = world.profile().userCoin;

    for (int step = 0; step < 3000; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 5)(rng);
        const int stackId = stackIds[rng() % 4];
        const int amount = std::uniform_int_distribution<int>(-5, 400)(rng);
        switch (action) {
            case 0: {  // grant a stack by id
                if (InventoryDataManager::AddItemToInventory(stackId, amount, RarityType::NoRank) == stackId) {
                    // Same rule as in kStackCases: at least 1 is added and the sum is then cut, so
                    // a grant of -5 on 20 gives 21.
                    expectedStacks[stackId] = std::min<int64_t>(expectedStacks[stackId] + std::max(amount, 1), 99999);
                }
                break;
            }
            case 1: {  // consume
                const bool taken = InventoryDataManager::ConsumeItem(stackId, amount);
                if (taken) expectedStacks[stackId] -= amount;
                break;
            }
            case 2: {  // grant gear
                const int gearId = gearIds[rng() % 3];
                if (InventoryDataManager::AddItemToInventory_P(*Catalogue(gearId, 1)) > 0) ++expectedGear[gearId];
                break;
            }
            case 3: {  // remove a random piece of gear
                if (hero.warriorGearSlot.empty()) break;
                auto it = hero.warriorGearSlot.begin();
                std::advance(it, rng() % hero.warriorGearSlot.size());
                // Has to come before the removal, which erases the entry and leaves the iterator
                // invalid.
                --expectedGear[it->second->itemId];
                InventoryDataManager::RemoveItem(*it->second);
                break;
            }
            case 4: {  // a stored piece with an arbitrary (possibly taken) bag id
                GameItemPtr piece = Catalogue(gearIds[rng() % 3], 1);
                piece->bagId = static_cast<int>(rng() % 12);
                InventoryDataManager::AddCompleteItemToInventory(*piece);
                // Counted without a condition: a bag id of 0 or one in use must lead to another
                // id, not to a lost piece.
                ++expectedGear[piece->itemId];
                break;
            }
            case 5: {  // coins through the core, gained or spent
                const int change = std::uniform_int_distribution<int>(-300, 300)(rng);
                StaticHelper::AddOrReduceCoin(change);
                expectedCoins = std::max<int64_t>(expectedCoins + change, 0);
                break;
            }
        }
    }

    for (const auto& [id, count] : expectedStacks) {
        SCOPED_TRACE(id);
        EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(id), count);
    }
    std::set<int> bagIds;
    std::map<int, int> heldGear;
    for (const auto& [bagId, piece] : hero.warriorGearSlot) {
        EXPECT_EQ(piece->bagId, bagId);
        EXPECT_TRUE(bagIds.insert(bagId).second);
        ++heldGear[piece->itemId];
    }
    // Once all pieces of an item are removed, the lookup creates a 0, which matches the 0 left in
    // the model.
    for (const auto& [id, count] : expectedGear) EXPECT_EQ(heldGear[id], count) << id;
    for (const auto& [key, stack] : hero.warriorItemSlot) {
        EXPECT_EQ(stack->bagId, key);
        EXPECT_EQ(stack->itemId, key);
        EXPECT_GT(stack->carryNumber, 0);
        EXPECT_LE(stack->carryNumber, InventoryDataManager::kMaxStack);
    }
    EXPECT_EQ(world.profile().userCoin, expectedCoins);
    // Holds because the world starts without coins and spending is counted as a negative amount,
    // limited to what was there: with 100 coins, a change of -300 counts as -100, and 100 - 100 is
    // the balance of 0.
    EXPECT_EQ(InventoryWorld::Counter(QV_CountItem::Sub_TotalGainedCoin) +
                  InventoryWorld::Counter(QV_CountItem::Sub_TotalUsedCoin),
              expectedCoins);
}

}  // namespace
