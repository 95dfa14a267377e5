/*
 * Checks random drops, shop wares and prices, mostly by queueing the random numbers that
 * QV_ItemGenerator will consume. A queued test therefore fixes the order of draws as well as the
 * results: a push must stand in the place where the generator asks for it. PushInt, PushPick and
 * PushRoll turn a wanted result into a fraction for that queue, while a few tests queue nothing,
 * run many rounds and check rules that hold whatever is drawn. The profile's userIntroStep decides
 * whether boxes may hold shards.
 */
#include "data/rules/QV_ItemGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "data/content/StaticWeaponData.h"
#include "data/rules/RulesFixture.h"

namespace {

// The half in PushInt aims at the middle of a slot, away from rounding at its edges: 2 of 3
// becomes 2.5 / 3 = 0.833, and 0.833 x 3 cuts to 2. PushRoll subtracts one because rolls count
// from 1 and draws from 0.
class QVItemGenerator : public rules_testing::RulesTest {
protected:
    // The next whole-number draw of [0, count) gives `value`.
    void PushInt(int value, int count) { tw.random().Push((value + 0.5) / count); }
    // The next weighted pick over equal weights gives `index` of `count`.
    void PushPick(int index, int count) { PushInt(index, count); }
    // The next d100 roll gives `roll` (1..100).
    void PushRoll(int roll) { PushInt(roll - 1, 100); }

    static GameItemPtr Priced(QV_ItemType kind, RarityType rarity) {
        auto item = std::make_shared<GameItem>();
        item->qv_itemType = kind;
        item->itemRarity = rarity;
        return item;
    }

    static bool IsShard(const GameItemPtr& item) {
        return item->itemType == ItemType::HeroPiece || item->itemType == ItemType::PetPiece;
    }
};

}  // namespace

TEST_F(QVItemGenerator, ShopWaresAreScrollsAndPieces) {
    EXPECT_TRUE(QV_ItemGenerator::GenItemForShop(0).empty());

    // weights: five scrolls of 100, then 25 pieces of 20 (total 1000)
    tw.random().Push(0.05);   // 10002
    // 0.51 x 1000 = 510 lies past the scrolls' 500 and within the first piece's 20.
    tw.random().Push(0.51);   // 11001, the first piece
    tw.random().Push(0.99);   // 16006, the last piece
    // Queued last because all three wares are picked before the rarity is drawn. 97 lies past 60 +
    // 35 + 0 = 95, in the final 5.
    tw.random().Push(0.97);   // the weapon's rarity: Superior (weights 60, 35, 0, 5)
    const auto wares = QV_ItemGenerator::GenItemForShop(3);
    ASSERT_EQ(wares.size(), 3u);
    EXPECT_EQ(wares[0]->itemId, 10002);
    EXPECT_EQ(wares[0]->carryNumber, 10);
    EXPECT_EQ(wares[1]->itemId, 11001);
    EXPECT_EQ(wares[1]->itemRarity, RarityType::Superior);
    EXPECT_EQ(wares[1]->carryNumber, 0);
    EXPECT_EQ(wares[2]->itemId, 16006);
    EXPECT_EQ(wares[2]->itemRarity, RarityType::Worn);
    EXPECT_EQ(wares[2]->carryNumber, 0);
}

TEST_F(QVItemGenerator, ShopWaresKeepTheirRules) {
    // Thirty different wares are on offer, so 600 draws must repeat some and the size check at the
    // end cannot fail by bad luck.
    const auto wares = QV_ItemGenerator::GenItemForShop(600);
    ASSERT_EQ(wares.size(), 600u);
    std::set<int> ids;
    for (const auto& ware : wares) {
        SCOPED_TRACE(testing::Message() << "item " << ware->itemId);
        ids.insert(ware->itemId);
        switch (ware->qv_itemType) {
            case QV_ItemType::NotAvailable: EXPECT_EQ(ware->carryNumber, 10); break;
            case QV_ItemType::Bomb:
                EXPECT_EQ(ware->itemRarity, RarityType::Worn);
                EXPECT_EQ(ware->carryNumber, 0);
                break;
            default:
                EXPECT_NE(ware->itemRarity, RarityType::Rare);
                EXPECT_LE(ware->itemRarity, RarityType::Superior);
                break;
        }
    }
    EXPECT_LT(ids.size(), wares.size());  // the same ware can come twice
    EXPECT_FALSE(ids.contains(15001));
}

TEST_F(QVItemGenerator, PricesByKindAndRarity) {
    struct Case {
        QV_ItemType kind;
        RarityType rarity;
        int price;
    };
    // 999 is the answer for the pairings here without a price of their own, such as a Heroic
    // weapon, a NoRank bomb, heroes and runes, and for a null item. Accessories are not one fixed
    // share of the weapon price: 48 of 120 is 40 percent, 500 of 1000 is half.
    const Case cases[] = {
        {QV_ItemType::ShootWeapon, RarityType::Superior, 3000}, {QV_ItemType::MeleeWeapon, RarityType::Worn, 120},
        {QV_ItemType::MeleeWeapon, RarityType::Uncommon, 360},  {QV_ItemType::ShootWeapon, RarityType::Rare, 1000},
        {QV_ItemType::MeleeWeapon, RarityType::Heroic, 999},    {QV_ItemType::Accessory, RarityType::Rare, 500},
        {QV_ItemType::Accessory, RarityType::Worn, 48},         {QV_ItemType::Accessory, RarityType::Superior, 1200},
        {QV_ItemType::Pet, RarityType::Worn, 80},               {QV_ItemType::Armor, RarityType::Uncommon, 240},
        {QV_ItemType::Bomb, RarityType::Rare, 800},             {QV_ItemType::Armor, RarityType::Superior, 2000},
        {QV_ItemType::Bomb, RarityType::NoRank, 999},           {QV_ItemType::Hero, RarityType::Worn, 999},
        {QV_ItemType::Rune, RarityType::Worn, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " rarity "
                                        << static_cast<int>(c.rarity));
        EXPECT_EQ(QV_ItemGenerator::GetGemCostForItem(Priced(c.kind, c.rarity)), c.price);
    }
    EXPECT_EQ(QV_ItemGenerator::GetGemCostForItem(nullptr), 999);
    EXPECT_TRUE(tw.log().Contains("no item to price", eng::LogLevel::Error));
}

TEST_F(QVItemGenerator, PlainWarePriceIsRolledOnceAndKept) {
    const GameItemPtr scroll = StaticWeaponData::CloneItem(10002, 10, RarityType::NoRank);
    PushRoll(30);  // 30 or less: 5000 coins
    const int shown = QV_ItemGenerator::GetGemCostForItem(scroll);
    // A negative price means coins and a positive one gems, so a caller has to look at the sign.
    EXPECT_EQ(shown, -5000);
    PushRoll(100);  // a second roll would give 50 gems
    EXPECT_EQ(QV_ItemGenerator::GetGemCostForItem(scroll), shown);
    EXPECT_EQ(tw.random().pending(), 1u) << "the kept price rolls nothing";

    // A second item with the same id and count takes the roll of 100 still in the queue, which
    // shows that the price is kept per item and not per id.
    const GameItemPtr other = StaticWeaponData::CloneItem(10002, 10, RarityType::NoRank);
    EXPECT_EQ(QV_ItemGenerator::GetGemCostForItem(other), 50);
}

TEST_F(QVItemGenerator, MerchantPriceShownIsThePriceCharged) {
    for (int visit = 0; visit < 50; ++visit) {
        const auto wares = QV_ItemGenerator::GenItemForShop(3);
        std::vector<int> labels;
        // The first request for a scroll's price is what rolls it, so the labels have to be read
        // before the extra draws below.
        for (const auto& ware : wares) labels.push_back(QV_ItemGenerator::GetGemCostForItem(ware));
        // other draws of the game between showing and buying
        QV_ItemGenerator::GenItemForShop(5);
        for (size_t i = 0; i < wares.size(); ++i) {
            EXPECT_EQ(QV_ItemGenerator::GetGemCostForItem(wares[i]), labels[i]) << "ware " << wares[i]->itemId;
        }
    }
}

TEST_F(QVItemGenerator, ShardBandsIncludeTheirBounds) {
    using P = QV_ItemGenerator::ShardPercent;
    // With its bounds at 0, a = 0 still meets the first one, as bounds are inclusive, while a = 1
    // falls through them all to the last result, ten Uncommon shards.
    const P zero{};
    struct Case {
        const P* odds;
        int a;
        RarityType rarity;
        int count;
    };
    // A null pointer selects the default odds: 5 shards up to 50, 7 up to 83 and 10 beyond, each
    // range split again by rarity. For example 63 is past 53 and still within 63, giving 7 Rare.
    // The green-box odds stay at 5 shards from 0 to 99.
    const Case cases[] = {
        {nullptr, 0, RarityType::Superior, 5},   {nullptr, 5, RarityType::Superior, 5},
        {nullptr, 6, RarityType::Rare, 5},       {nullptr, 20, RarityType::Rare, 5},
        {nullptr, 21, RarityType::Uncommon, 5},  {nullptr, 50, RarityType::Uncommon, 5},
        {nullptr, 51, RarityType::Superior, 7},  {nullptr, 53, RarityType::Superior, 7},
        {nullptr, 54, RarityType::Rare, 7},      {nullptr, 63, RarityType::Rare, 7},
        {nullptr, 64, RarityType::Uncommon, 7},  {nullptr, 83, RarityType::Uncommon, 7},
        {nullptr, 84, RarityType::Superior, 10}, {nullptr, 85, RarityType::Superior, 10},
        {nullptr, 86, RarityType::Rare, 10},     {nullptr, 90, RarityType::Rare, 10},
        {nullptr, 91, RarityType::Uncommon, 10}, {nullptr, 99, RarityType::Uncommon, 10},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 0, RarityType::Superior, 5},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 2, RarityType::Superior, 5},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 3, RarityType::Rare, 5},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 25, RarityType::Rare, 5},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 26, RarityType::Uncommon, 5},
        {&QV_ItemGenerator::kGreenBoxShardPercent, 99, RarityType::Uncommon, 5},
        {&zero, 0, RarityType::Superior, 5},     {&zero, 1, RarityType::Uncommon, 10},
        {&zero, 99, RarityType::Uncommon, 10},
    };
    for (const auto& c : cases) {
        for (const bool hero : {true, false}) {
            SCOPED_TRACE(testing::Message() << (hero ? "hero" : "pet") << " shard, odds "
                                            << (c.odds ? (c.odds == &zero ? "zero" : "green box") : "default")
                                            << ", a = " << c.a);
            PushInt(c.a, 100);
            const GameItemPtr shard = hero ? QV_ItemGenerator::DropHeroPieceFormula(c.odds)
                                           : QV_ItemGenerator::DropPetPieceFormula(c.odds);
            ASSERT_NE(shard, nullptr);
            EXPECT_EQ(shard->itemType, hero ? ItemType::HeroPiece : ItemType::PetPiece);
            EXPECT_EQ(shard->itemRarity, c.rarity);
            EXPECT_EQ(shard->carryNumber, c.count);
        }
    }
}

TEST_F(QVItemGenerator, BoxesGiveNoShardsBeforeTheIntroEnds) {
    profile->userIntroStep = 4;
    // Nothing is queued here. After the intro two of the three outcomes of the green box's draw
    // are shards, so 200 rounds would almost surely show one if step 4 let them through.
    for (int i = 0; i < 200; ++i) {
        const GameItemPtr green = QV_ItemGenerator::GetGreenBoxReward();
        const GameItemPtr black = QV_ItemGenerator::GetBlackBoxReward();
        ASSERT_NE(green, nullptr);
        ASSERT_NE(black, nullptr);
        EXPECT_FALSE(IsShard(green));
        EXPECT_FALSE(IsShard(black));
        EXPECT_TRUE(green->itemRarity == RarityType::Worn || green->itemRarity == RarityType::Uncommon);
        EXPECT_GE(black->itemRarity, RarityType::Uncommon);
        EXPECT_LE(black->itemRarity, RarityType::Superior);
    }
}

TEST_F(QVItemGenerator, GreenBoxDraws) {
    profile->userIntroStep = 5;
    // The piece is picked first and its draw is used up even when a shard replaces it, so each
    // block starts with such a push.
    PushPick(0, 25);
    PushInt(0, 3);  // a hero shard by the green-box odds
    PushInt(26, 100);
    GameItemPtr reward = QV_ItemGenerator::GetGreenBoxReward();
    EXPECT_EQ(reward->itemType, ItemType::HeroPiece);
    EXPECT_EQ(reward->itemRarity, RarityType::Uncommon);
    EXPECT_EQ(reward->carryNumber, 5);

    PushPick(0, 25);
    PushInt(1, 3);  // a pet shard
    PushInt(2, 100);
    reward = QV_ItemGenerator::GetGreenBoxReward();
    EXPECT_EQ(reward->itemType, ItemType::PetPiece);
    EXPECT_EQ(reward->itemRarity, RarityType::Superior);

    PushPick(24, 25);
    PushInt(2, 3);
    // 81 is just above the border for Uncommon; the 80 in the next block still gives Worn.
    PushRoll(81);
    reward = QV_ItemGenerator::GetGreenBoxReward();
    EXPECT_EQ(reward->itemId, 16006);
    EXPECT_EQ(reward->itemRarity, RarityType::Uncommon);
    EXPECT_EQ(reward->carryNumber, 0);

    PushPick(3, 25);
    PushInt(2, 3);
    PushRoll(80);
    reward = QV_ItemGenerator::GetGreenBoxReward();
    EXPECT_EQ(reward->itemId, 11004);
    EXPECT_EQ(reward->itemRarity, RarityType::Worn);
}

TEST_F(QVItemGenerator, BlackBoxDrawsItsRarityBeforeTheShardChance) {
    profile->userIntroStep = 5;
    PushPick(10, 25);
    // 97 is past 50 + 44 = 94, hence index 2. The order shows in the result: if the shard chance
    // were drawn first, it would take this 0.97, and the 0.833 meant for it would make the rarity
    // Rare.
    tw.random().Push(0.97);  // rarity index 2 (weights 50, 44, 6)
    PushInt(2, 3);
    GameItemPtr reward = QV_ItemGenerator::GetBlackBoxReward();
    EXPECT_EQ(reward->itemId, 13001);
    EXPECT_EQ(reward->itemRarity, RarityType::Superior);

    PushPick(10, 25);
    tw.random().Push(0.60);  // index 1: Rare
    PushInt(2, 3);
    EXPECT_EQ(QV_ItemGenerator::GetBlackBoxReward()->itemRarity, RarityType::Rare);

    PushPick(10, 25);
    // Has to be queued although the shard brings its own rarity, or the rarity draw would consume
    // the push meant for the shard chance.
    tw.random().Push(0.97);
    PushInt(0, 3);     // a hero shard by the default odds
    PushInt(84, 100);  // group 3, Superior
    reward = QV_ItemGenerator::GetBlackBoxReward();
    EXPECT_EQ(reward->itemType, ItemType::HeroPiece);
    EXPECT_EQ(reward->itemRarity, RarityType::Superior);
    EXPECT_EQ(reward->carryNumber, 10);

    // One pick is queued for this box: Superior is expected without a push for rarity or shard
    // chance.
    PushPick(14, 25);
    reward = QV_ItemGenerator::GetBlackBoxReward_Rare();
    EXPECT_EQ(reward->itemId, 14001);
    EXPECT_EQ(reward->itemRarity, RarityType::Superior);
}

TEST_F(QVItemGenerator, RandomHeroPieceSkipsTheMissingShard) {
    const int expected[] = {10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057, 10058, 10060};
    for (int k = 0; k < 10; ++k) {
        // Ten equal chances cover ids 10050 to 10060 without 10059, so index 9 has to give 10060.
        PushInt(k, 10);
        const GameItemPtr piece = QV_ItemGenerator::RandomHeroPiece();
        EXPECT_EQ(piece->itemId, expected[k]);
        EXPECT_EQ(piece->carryNumber, 0);
    }
}

TEST_F(QVItemGenerator, WeightedLists) {
    const auto equipment = QV_ItemGenerator::getFullEquipList(20.0f);
    ASSERT_EQ(equipment.size(), 25u);
    for (size_t i = 0; i < equipment.size(); ++i) {
        // The list must keep the order of AllEquipNList, not just its ids and the weight passed
        // in.
        EXPECT_EQ(equipment[i], (QV_ItemGenerator::WeightedId{QV_ItemGenerator::AllEquipNList[i], 20.0f}));
    }
    const std::vector<QV_ItemGenerator::WeightedId> scrolls{{10002, 3.0f}, {10003, 3.0f}, {10004, 3.0f},
                                                            {10005, 3.0f}, {10006, 3.0f}, {10008, 3.0f}};
    // Six scrolls, with no 10007 among them; the shop's weights count five, so this list does not
    // stand for the shop's selection.
    EXPECT_EQ(QV_ItemGenerator::getFullScrollList(3.0f), scrolls);
    // every listed piece is in the catalogue, and is Worn there
    for (int id : QV_ItemGenerator::AllEquipNList) {
        const auto row = StaticWeaponData::GetItemById(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->itemRarity, RarityType::Worn) << id;
    }
}
