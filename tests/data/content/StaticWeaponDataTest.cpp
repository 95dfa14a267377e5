/*
 * Checks the item catalogue: which rows its maps and rank lists hold, how an id finds its row, and
 * how copies and random draws are made from the rows. The expected ids are written out, so adding
 * or moving a row means changing the numbers here as well. Rows are shared catalogue entries,
 * while callers get copies with their own count, level and rarity. The tests that read the log or
 * feed the random source create a TestWorld first.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/content/StaticWeaponData.h"
#include "support/TestWorld.h"

namespace {

// Keeps the order of the rows, so comparing the result with a list checks the order as well as the
// members.
template <class Rows>
std::vector<int> IdsOf(const Rows& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row->itemId);
    return ids;
}

// Both ends are included: Range(13001, 13004) gives four ids. A last id below the first gives an
// empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

TEST(StaticWeaponData, CatalogueRowCounts) {
    // 60 ordinary rows, the row of hero 15010's pieces and 25 draw boxes
    EXPECT_EQ(StaticWeaponData::itemMap().size(), 86u);
    EXPECT_EQ(StaticWeaponData::weaponMap().size(), 10u);
    EXPECT_EQ(StaticWeaponData::equipMap().size(), 26u);
    // The ids are collected in the map's own order, and the expected list is ascending, so the
    // order is part of the check.
    std::vector<int> materials;
    for (const auto& [id, row] : StaticWeaponData::materialMap()) materials.push_back(id);
    EXPECT_EQ(materials, (std::vector<int>{10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10011, 10012, 30000,
                                           30006, 30007}));
}

// The set holds each id once while rows counts every entry, so the two numbers agree only if no id
// occurs in two of the maps. With the sizes checked above that is 86 + 10 + 26 = 122 rows.
TEST(StaticWeaponData, IdsAreUniqueAcrossTheMaps) {
    std::set<int> ids;
    size_t rows = 0;
    auto count = [&](const auto& map) {
        for (const auto& [id, row] : map) {
            // The key and the id inside the row must agree, since lookups use the first and copies
            // carry the second.
            EXPECT_EQ(row->itemId, id);
            ids.insert(id);
            ++rows;
        }
    };
    count(StaticWeaponData::itemMap());
    count(StaticWeaponData::weaponMap());
    count(StaticWeaponData::equipMap());
    EXPECT_EQ(ids.size(), rows);
}

// Rarity decides the list, not the id order: 10054 is Superior although it lies between the
// Uncommon 10053 and the Rare 10055.
TEST(StaticWeaponData, PieceListsByRarity) {
    const auto& heroes = StaticWeaponData::heroPieceMap();
    EXPECT_EQ(heroes.size(), 3u);
    EXPECT_EQ(IdsOf(heroes.at(RarityType::Uncommon)), (std::vector<int>{10050, 10051, 10052, 10053, 10060}));
    EXPECT_EQ(IdsOf(heroes.at(RarityType::Rare)), (std::vector<int>{10055, 10057, 10058}));
    EXPECT_EQ(IdsOf(heroes.at(RarityType::Superior)), (std::vector<int>{10054, 10056}));
    const auto& pets = StaticWeaponData::petPieceMap();
    EXPECT_EQ(IdsOf(pets.at(RarityType::Uncommon)), (std::vector<int>{10101, 10102}));
    EXPECT_EQ(IdsOf(pets.at(RarityType::Rare)), (std::vector<int>{10103}));
    EXPECT_EQ(IdsOf(pets.at(RarityType::Superior)), (std::vector<int>{10104, 10105}));
}

TEST(StaticWeaponData, HeroPiecesOfHero15010ExistButAreNeverDropped) {
    const auto row = StaticWeaponData::GetItemById(10059);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->itemType, ItemType::HeroPiece);
    // The row can still be copied by id, so the pieces can be handed out directly even though no
    // rarity list offers them.
    EXPECT_EQ(StaticWeaponData::GetItemCopy(10059, 3)->carryNumber, 3);
    for (const auto& [rarity, pieces] : StaticWeaponData::heroPieceMap()) {
        for (const auto& piece : pieces) EXPECT_NE(piece->itemId, 10059);
    }
}

TEST(StaticWeaponData, RankListsHoldOnlyRankOne) {
    // The general weapon list holds both id groups, 11001 to 11005 and 12001 to 12005, while the
    // melee list below holds the first group only.
    EXPECT_EQ(IdsOf(StaticWeaponData::weaponByRank().at(1)),
              (std::vector<int>{11001, 11002, 11003, 11004, 11005, 12001, 12002, 12003, 12004, 12005}));
    EXPECT_EQ(IdsOf(StaticWeaponData::meleeWeaponOnlyByRank().at(1)), Range(11001, 11005));
    EXPECT_EQ(IdsOf(StaticWeaponData::helmetByRank().at(1)), Range(13001, 13004));
    EXPECT_EQ(IdsOf(StaticWeaponData::ringByRank().at(1)), Range(14001, 14005));
    EXPECT_EQ(IdsOf(StaticWeaponData::skinByRank().at(1)), Range(15001, 15011));
    // at() throws for a missing key, so ranks 2 to 6 must be present with empty lists. Code that
    // picks by rank can then tell an empty rank from an unknown one.
    for (int rank = 2; rank <= 6; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_TRUE(StaticWeaponData::weaponByRank().at(rank).empty());
        EXPECT_TRUE(StaticWeaponData::meleeWeaponOnlyByRank().at(rank).empty());
        EXPECT_TRUE(StaticWeaponData::helmetByRank().at(rank).empty());
        EXPECT_TRUE(StaticWeaponData::ringByRank().at(rank).empty());
        EXPECT_TRUE(StaticWeaponData::skinByRank().at(rank).empty());
    }
    // bombs are equipment but join no rank list
    EXPECT_TRUE(StaticWeaponData::equipMap().contains(16006));
}

TEST(StaticWeaponData, RowsAsBuilt) {
    const auto coin = StaticWeaponData::GetItemById(10000);
    // The catalogue row itself has level 0 and count 0. Copies get their level and count when they
    // are made, as the copy tests below show.
    EXPECT_EQ(coin->itemMainLevel, 0);
    EXPECT_EQ(coin->carryNumber, 0);
    EXPECT_EQ(coin->maxCarryNumber, 999999);
    EXPECT_EQ(coin->itemType, ItemType::Coin);

    for (const auto& [id, row] : StaticWeaponData::weaponMap()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(row->itemMainLevel, 1);
        EXPECT_EQ(row->itemPurchaseCost, 0);
        EXPECT_EQ(row->maxCarryNumber, 0);
        // The split at 12000 follows the two weapon id groups: 11003 has effect 3 and 12003 has
        // effect 4.
        EXPECT_EQ(row->itemEffect, id < 12000 ? 3 : 4);
        EXPECT_FALSE(row->addOnEffect.empty());
    }
    // Gathers every HpUp row and compares the whole set, so an extra id fails as surely as a
    // missing one. The expected ids are all odd.
    std::set<int> restoring;
    for (const auto& [id, row] : StaticWeaponData::equipMap()) {
        EXPECT_EQ(row->itemMainLevel, 1);
        if (row->effectType == EffectType::HpUp) restoring.insert(id);
    }
    EXPECT_EQ(restoring, (std::set<int>{13001, 13003, 14001, 14003, 14005, 15001, 15003, 15005, 15007, 15009, 15011,
                                        16001, 16003, 16005}));
    EXPECT_EQ(StaticWeaponData::equipMap().at(15004)->addOnEffect.size(), 4u);
    EXPECT_EQ(StaticWeaponData::GetItemById(20013)->qv_itemType, QV_ItemType::Rune);
    EXPECT_EQ(StaticWeaponData::GetItemById(10525)->itemType, ItemType::DrawTreasureBox);
    EXPECT_EQ(StaticWeaponData::effectTypeByEquipId().size(), 3u);
}

// The number range of an id chooses the map that is searched, so a row can exist and still not be
// found. Ids such as 11000, 13000 and 10500 fall into a known range but have no row there, while
// 40000 stands for an id that no row uses.
TEST(StaticWeaponData, LookupGoesByIdRange) {
    struct Case {
        int id;
        bool found;
    };
    const Case cases[] = {{10000, true},  {10099, true},  {11000, false}, {11001, true}, {12005, true},
                          {13000, false}, {15011, true},  {20001, true},  {30000, true}, {30006, false},
                          {30007, true},  {40000, false}, {16006, true},  {10500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Looking up the row and cloning it must agree for every id, so both are checked against
        // the same flag.
        EXPECT_EQ(StaticWeaponData::GetItemById(c.id) != nullptr, c.found);
        EXPECT_EQ(StaticWeaponData::CloneItem(c.id, 1, RarityType::NoRank) != nullptr, c.found);
    }
    EXPECT_FALSE(StaticWeaponData::HasItem(11000));
    EXPECT_FALSE(StaticWeaponData::HasItem(30006));  // its id range points at the equipment
    EXPECT_TRUE(StaticWeaponData::HasItem(30007));
    EXPECT_TRUE(StaticWeaponData::HasItem(13001));
}

// Three calls fail here but two warnings are expected: 40000 is asked for twice and logged once,
// and 40001 adds the second. This keeps a repeated lookup of a bad id from flooding the log.
TEST(StaticWeaponData, UnknownIdIsLoggedOncePerId) {
    testing_support::TestWorld tw;
    EXPECT_EQ(StaticWeaponData::GetItemById(40000), nullptr);
    EXPECT_EQ(StaticWeaponData::GetItemCopy(40000, 5), nullptr);
    EXPECT_EQ(StaticWeaponData::CloneItem(40001, 1, RarityType::Rare), nullptr);
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(tw.log().Contains("no catalogue item 40000", eng::LogLevel::Warning));
}

TEST(StaticWeaponData, CopiesHaveTheRowsClassCountAndRarity) {
    const auto gems = StaticWeaponData::CloneItem(10001, 50, RarityType::NoRank);
    EXPECT_EQ(gems->itemType, ItemType::GameGem);
    EXPECT_EQ(gems->carryNumber, 50);
    // The copy starts at level 1, unlike plain rows such as the coin's, which stay at level 0.
    EXPECT_EQ(gems->itemMainLevel, 1);
    EXPECT_EQ(gems->itemRarity, RarityType::NoRank);

    // The cast succeeds only if the clone kept its derived class. A clone sliced down to the base
    // item would lose equipType and addOnEffect, and the assertion stops the test before a null
    // pointer is used.
    const auto helmet = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(13001, 1, RarityType::Rare));
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->itemRarity, RarityType::Rare);
    EXPECT_EQ(helmet->equipType, EquipmentType::Helmet);
    EXPECT_EQ(helmet->carryNumber, 1);
    EXPECT_EQ(helmet->addOnEffect.size(), 2u);
    // The Rare asked for went into the copy alone; the shared row keeps its own rarity.
    EXPECT_EQ(StaticWeaponData::equipMap().at(13001)->itemRarity, RarityType::Worn);

    EXPECT_TRUE(std::dynamic_pointer_cast<GameWeapon>(StaticWeaponData::GetItemCopy(12003, 2)));
    EXPECT_EQ(StaticWeaponData::GetCoinCopy(0)->itemId, 10000);
    // A count of zero still gives a coin item rather than null, so callers can pass an amount of
    // 0.
    EXPECT_EQ(StaticWeaponData::GetCoinCopy(0)->carryNumber, 0);
    EXPECT_EQ(StaticWeaponData::GetGemCopy(3)->itemId, 10001);
    EXPECT_EQ(StaticWeaponData::GetEnergyCopy(4)->itemType, ItemType::EnergyBar);
}

TEST(StaticWeaponData, CopiesAreIndependentOfEachOtherAndOfTheRow) {
    auto first = StaticWeaponData::GetItemCopy(10003, 5);
    auto second = StaticWeaponData::GetItemCopy(10003, 5);
    // Changes a number, the level and a list on the first copy. The list matters most, because a
    // copy that shared it would let this new entry appear in the row and in every other copy.
    first->carryNumber = 99;
    first->setItemMainLevel(40);
    first->holdIsNewItem.push_back(1);
    EXPECT_EQ(second->carryNumber, 5);
    EXPECT_EQ(second->itemMainLevel, 1);
    const auto row = StaticWeaponData::GetItemById(10003);
    EXPECT_EQ(row->carryNumber, 0);
    EXPECT_EQ(row->itemMainLevel, 0);
    EXPECT_TRUE(row->holdIsNewItem.empty());
}

TEST(StaticWeaponData, RandomPicksComeFromTheRankAsked) {
    testing_support::TestWorld tw;
    for (int i = 0; i < 20; ++i) {
        // The rank is rolled and only rank 1 has rows, so a draw may rightly come back null. The
        // type is therefore checked only when there is an item.
        const auto equip = StaticWeaponData::DrawEquip(false);
        if (equip) { EXPECT_EQ(equip->equipType, EquipmentType::Helmet); }
        // gem draws are rank 3 to 5, where there are no rows
        EXPECT_EQ(StaticWeaponData::DrawEquip(true), nullptr);
        EXPECT_EQ(StaticWeaponData::DrawWeapon(true), nullptr);
    }
    // Queued values are used up in the order they are pushed, so the rank roll has to come before
    // the row roll. With both at 0.0 the draw is rank 1 and then the first row of that list,
    // 11001.
    tw.random().Push(0.0);  // the rank roll
    tw.random().Push(0.0);  // the row
    EXPECT_EQ(StaticWeaponData::DrawWeapon(false)->itemId, 11001);  // a roll of 0 is rank 1
    EXPECT_EQ(StaticWeaponData::RandomMeleeWeapon(1)->weaponType, WeaponType::SingleHandWeapon);
    EXPECT_EQ(StaticWeaponData::RandomEquipment(EquipmentType::Ring, 1)->equipType, EquipmentType::Helmet);
    // Rank 7 lies beyond the lists, which end at 6, so the pick returns null and leaves a warning.
    EXPECT_EQ(StaticWeaponData::RandomWeapon(7), nullptr);
    EXPECT_TRUE(tw.log().Contains("no weapon of rank 7", eng::LogLevel::Warning));
}

TEST(StaticWeaponData, DeterminedDrawCopiesTheRowWithTheQuantity) {
    testing_support::TestWorld tw;
    const auto keys = StaticWeaponData::GetThisAllDeterminedGameItem(10020, 3);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->carryNumber, 3);
    // weapons and equipment need a generator
    EXPECT_EQ(StaticWeaponData::GetThisAllDeterminedGameItem(11001, 1), nullptr);
    EXPECT_TRUE(tw.log().Contains("random can not be null", eng::LogLevel::Error));
}

TEST(StaticWeaponData, SeededDrawRepeatsForTheSameSeed) {
    testing_support::TestWorld tw;
    // Both random sources are reset to the seed on each call. If only the generator were seeded,
    // the material picks would continue from where the last run left them and two runs could
    // differ.
    auto draw = [](uint32_t seed) {
        eng::DefaultRandom generator(seed);
        eng::Random::InitState(seed);  // materials are picked by the engine's own source
        std::vector<int> ids;
        for (int i = 0; i < 12; ++i) {
            const auto item = StaticWeaponData::DrawGameItemWithRandom(&generator, 1, 1, 1, ItemType::NotDefined,
                                                                       EquipmentType::NotDefined, -1, 2);
            // A draw without a result is recorded as 0, so the comparison also covers where in the
            // sequence the empty draws fall.
            ids.push_back(item ? item->itemId : 0);
            if (item && (item->itemType == ItemType::Weapon || item->itemType == ItemType::Equipment)) {
                EXPECT_EQ(item->itemMainLevel, 1);
                EXPECT_EQ(item->quality, 0);
            }
        }
        return ids;
    };
    // Two complete runs of twelve draws are compared, so a difference in any step that changes a
    // later id is seen too.
    EXPECT_EQ(draw(7), draw(7));
    eng::DefaultRandom generator(3);
    // Skins are not handled by this draw: the result is null and an error is logged, so callers
    // must be ready for null even with a valid generator.
    EXPECT_EQ(StaticWeaponData::DrawGameItemWithRandom(&generator, 1, 1, 1, ItemType::Equipment,
                                                       EquipmentType::Skin, -1, 1),
              nullptr);
    EXPECT_TRUE(tw.log().Contains("unhandled equipment type in DrawGameItemWithSeed", eng::LogLevel::Error));
    // Without a generator the weapon draw returns null instead of using the pointer.
    EXPECT_EQ(StaticWeaponData::DrawGameItemWithRandom(nullptr, 1, 1, 2, ItemType::Weapon, EquipmentType::NotDefined,
                                                       -1, 1),
              nullptr);
}
