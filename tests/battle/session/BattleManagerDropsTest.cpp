/*
 * Checks what BattleManager drops, how it pools pickups and what it reports when a run ends. Draw
 * turns an intended whole-number roll into the fraction queued in the test world, which lets the
 * drop tables be probed at their exact borders. Pickup tests call a drop method and then collect
 * the resulting objects from the world by name with Made. Result tests fill the static reward
 * fields of BattleBase and read back what the result page received; those fields keep their values
 * between rows, so each row sets what it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "battle/combat/CollectItemHandler.h"
#include "data/settings/GameSettings.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/stages/AreaDesign.h"
#include "support/RuneValuesView.h"
#include "support/TestWorld.h"
#include "battle/effects/QV_StaticImage.h"

namespace {

// A draw of exactly `value` from a whole-number range of `span` values starting at 0.
double Draw(int value, int span) { return (value + 0.5) / span; }

// Listed in the order the draw ranges follow, from melee at 0 up to the emblems.
enum class GearList { Melee, Magic, Armor, Ring, Emblem };

// The first id identifies a list because the tests queue 0.0 as the second draw, which picks index
// 0.
int FirstIdOf(GearList list) {
    switch (list) {
        case GearList::Melee: return QV_ItemGenerator::AllMeleeList[0];
        case GearList::Magic: return QV_ItemGenerator::AllMagicList[0];
        case GearList::Armor: return QV_ItemGenerator::AllArmorList[0];
        case GearList::Ring: return QV_ItemGenerator::AllRingList[0];
        case GearList::Emblem: return QV_ItemGenerator::AllEmblemNList[0];
    }
    // Every enumerator returns above, so this only serves a value outside the enum.
    return 0;
}

struct GearCase {
    const char* name;
    float meleeRune;  // the rune's fraction
    int draw;
    GearList list;
};

void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

// Without the rune there are 500 outcomes: melee takes 0 to 100, magic 101 to 200, and emblems 401
// to 499. A rune of 0.2 adds 20 outcomes, all to melee, and shifts the later borders by the same
// 20: melee ends at 120, magic starts at 121, and emblems run from 421 to 519.
const GearCase kGearCases[] = {
    {"NoRuneFirstDrawIsMelee", 0, 0, GearList::Melee},
    {"NoRuneMeleeEndsAt100", 0, 100, GearList::Melee},
    {"NoRuneMagicFrom101", 0, 101, GearList::Magic},
    {"NoRuneMagicEndsAt200", 0, 200, GearList::Magic},
    {"NoRuneArmorFrom201", 0, 201, GearList::Armor},
    {"NoRuneRingsEndAt400", 0, 400, GearList::Ring},
    {"NoRuneEmblemsFrom401", 0, 401, GearList::Emblem},
    {"NoRuneLastDrawIsAnEmblem", 0, 499, GearList::Emblem},
    {"RuneWidensMeleeTo120", 0.2f, 120, GearList::Melee},
    {"RuneShiftsMagicTo121", 0.2f, 121, GearList::Magic},
    {"RuneShiftsEmblemsTo421", 0.2f, 421, GearList::Emblem},
    // where the rune used to add outcomes without any item
    {"RuneLastDrawStillGivesAnEmblem", 0.2f, 519, GearList::Emblem},
};

class BattleManagerRandomDropGear : public testing::TestWithParam<GearCase> {};

TEST_P(BattleManagerRandomDropGear, DrawPicksTheList) {
    const GearCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::RuneValuesView::Installed runes({{RuneAffectType::MeleeDrop_Percent, c.meleeRune}});
    // Has to equal the range RandomDropGear draws from, or the queued fraction lands on another
    // outcome. With a rune of 0.2 the span is 520, and draw 120 is queued as 120.5 / 520.
    const int span = 500 + static_cast<int>(c.meleeRune * 100);
    tw.random().Push(Draw(c.draw, span));
    tw.random().Push(0.0);  // the first id of the chosen list
    GameItemPtr item = BattleManager::RandomDropGear();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemId, FirstIdOf(c.list));
    EXPECT_EQ(item->carryNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BattleManagerRandomDropGear, testing::ValuesIn(kGearCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(BattleManager, MeleeDropRuneRaisesMeleeAndNeverLowersTheDropChance) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    for (int bonus : {0, 1, 20, 50}) {
        SCOPED_TRACE(bonus);
        testing_support::RuneValuesView::Installed runes(
            {{RuneAffectType::MeleeDrop_Percent, static_cast<float>(bonus) / 100.0f}});
        const int span = 500 + bonus;
        int melee = 0;
        int none = 0;
        // Goes through each outcome of the range once, so the counts are exact and need no
        // statistical tolerance.
        for (int d = 0; d < span; ++d) {
            tw.random().Push(Draw(d, span));
            tw.random().Push(0.0);
            GameItemPtr item = BattleManager::RandomDropGear();
            if (!item)
                ++none;
            else if (item->itemId == FirstIdOf(GearList::Melee))
                ++melee;
        }
        EXPECT_EQ(none, 0);
        // Outcomes 0 to 100 are melee without a rune, and each percent adds one more: a bonus of
        // 20 gives 121 of 520.
        EXPECT_EQ(melee, 101 + bonus);
    }
}

TEST(BattleManager, ItemMakersScaleWithTheFloor) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    struct Row {
        int floor;
        double draw;
        int amount;
    };
    // The amounts fit a top of half the floor, rounded down: floors 6 and 7 both reach 3 on the
    // highest draw, and the lowest draw gives 1. Floors 0 and 1 give a fixed 1.
    for (Row row : {Row{1, 0.99, 1}, Row{0, 0.99, 1}, Row{6, 0.0, 1}, Row{6, 0.99, 3}, Row{7, 0.99, 3}}) {
        SCOPED_TRACE(row.floor);
        BattleManager::missionFloorNumber = row.floor;
        if (row.floor >= 2) tw.random().Push(row.draw);  // floors 0 and 1 draw nothing
        GameItemPtr hero = BattleManager::DropUpgradeHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->itemId, 10007);
        EXPECT_EQ(hero->carryNumber, row.amount);
        // Nothing may be left in the queue, because a leftover draw would be used by the next row.
        EXPECT_EQ(tw.random().pending(), 0u);
    }
    // The floor is still 7 from the last row. The gear maker is given two draws, the rune maker
    // below one.
    tw.random().Push(0.99);
    tw.random().Push(0.99);
    GameItemPtr gear = BattleManager::DropUpgradeGear();
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->itemId, 10005);
    tw.random().Push(0.99);
    GameItemPtr rune = BattleManager::DropRune();
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->itemId, 20024);
}

namespace {

// Instances carry a suffix such as (Clone), so the match is on the name plus an opening bracket,
// which keeps out longer names with the same beginning. Sorting by instance id gives a stable
// order.
std::vector<CollectItemHandler*> Made(const std::string& name) {
    std::vector<CollectItemHandler*> found;
    for (auto* pickup : eng::World::Get().FindObjectsOfType<CollectItemHandler>(true))
        if (pickup->gameObject()->name().rfind(name + "(", 0) == 0) found.push_back(pickup);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return found;
}

}  // namespace

TEST(BattleManager, DropsMakeTheirPickupsSpreadOnTheFloor) {
    testing_support::TestWorld tw({.seed = 7, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();

    // Asks for two coins and gets the minimum of four. A total of 10 doesn't divide evenly by
    // four, so the sum below also shows that no remainder is lost.
    hub->DropCoin(10, {3, 5, 4}, 1.5f, 2);
    std::vector<CollectItemHandler*> coins = Made("Coins");
    ASSERT_EQ(coins.size(), 4u) << "at least four coins";
    int worth = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        worth += coins[i]->coin;
        eng::Vector3 at = coins[i]->transform()->position();
        EXPECT_FLOAT_EQ(at.y, 0.2f) << "coins lie on the floor whatever the drop height";
        EXPECT_LE(std::abs(at.x - 3), 1.5f);
        EXPECT_LE(std::abs(at.z - 4), 1.5f);
    }
    EXPECT_EQ(worth, 10) << "the coins together are worth the total asked for";

    hub->DropHeart(50, {}, 1, 1);
    EXPECT_EQ(Made("Hearts").size(), 4u);
    // Keys have no minimum of four: zero makes none, and two makes exactly two.
    hub->DropMazeBossDoorKey({}, 1, 0);
    EXPECT_TRUE(Made("Maze_BossDoorKey").empty());
    hub->DropMazeNormalDoorKey({}, 1, 2);
    EXPECT_EQ(Made("Maze_NormalDoorKey").size(), 2u);

    hub->DropNewItem(BattleManager::DropChrisMax(), {2, 0, 2});
    std::vector<CollectItemHandler*> items = Made("Items");
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0]->item, nullptr);
    EXPECT_EQ(items[0]->item->itemId, 10012);
    eng::Vector3 at = items[0]->transform()->position();
    // The item may land one whole unit lower on either axis or stay at 2. Both are accepted, so
    // the check does not hang on the seed.
    EXPECT_TRUE(at.x == 1 || at.x == 2);
    EXPECT_TRUE(at.z == 1 || at.z == 2);
}

TEST(BattleManager, LootListStartsWithCoinsAndLeavesOutUnknownItems) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    struct Row {
        float gold;
        int coins;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding half up
    // would give 3 for the first.
    for (Row row : {Row{0, 0}, Row{2.5f, 2}, Row{3.5f, 4}, Row{7.4f, 7}}) {
        SCOPED_TRACE(row.gold);
        BattleBase::rewardGold = row.gold;
        std::vector<GameItemPtr> loot = BattleManager::BuildLootList();
        ASSERT_FALSE(loot.empty());
        EXPECT_EQ(loot[0]->itemId, 10000);
        EXPECT_EQ(loot[0]->carryNumber, row.coins);
    }

    // Written out of order on purpose: the loot comes out by id behind the coin line. The unknown
    // id is left out and logged as an error, so three entries remain and none is null.
    BattleBase::rewardItems = {{10009, 2}, {987654, 1}, {10008, 3}};
    std::vector<GameItemPtr> loot = BattleManager::BuildLootList();
    ASSERT_EQ(loot.size(), 3u);
    EXPECT_TRUE(std::none_of(loot.begin(), loot.end(), [](const GameItemPtr& item) { return item == nullptr; }));
    EXPECT_EQ(loot[1]->itemId, 10008);
    EXPECT_EQ(loot[1]->carryNumber, 3);
    EXPECT_EQ(loot[2]->itemId, 10009);
    EXPECT_EQ(loot[2]->carryNumber, 2);
    EXPECT_TRUE(tw.log().Contains("987654", eng::LogLevel::Error));
}

TEST(BattleManager, ResultPagesFillWithTheRunAndEndTheMission) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    struct Row {
        const char* name;
        bool dark;
        std::function<void()> show;
        ResultPageKind kind;
        int maxStage;
    };
    const int area = 3;
    // The order matters, because the check of the area after the loop reads the last page shown,
    // the fish game's. Both main-mode rows share area 3 and differ only in whether the normal or
    // the dark stage limit is expected.
    const Row rows[] = {
        {"MainNormal", false, [hub] { hub->ShowResult(); }, ResultPageKind::Result,
         QV_AreaDesign::MaxStage(area).value_or(-1)},
        {"MainDark", true, [hub] { hub->ShowResult(); }, ResultPageKind::Result,
         QV_AreaDesign::MaxDarkStage(area).value_or(-1)},
        {"Tower", false, [hub] { hub->ShowUnlimitedTowerResult(); }, ResultPageKind::UnlimitedTower, 9999999},
        {"TimeAttack", false, [hub] { hub->ShoTimeAttackResult(1234); }, ResultPageKind::TimeAttack, 0},
        {"FishGame", false, [hub] { hub->ShowFishGameResult(); }, ResultPageKind::FishGame, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BattleManager::missionFloorNumber = area;
        BattleManager::missionSessionId = 17;
        BattleManager::isDarkMode = row.dark;
        // Emptied for each row so that the loot holds the coin line alone.
        BattleBase::rewardGold = 0;
        BattleBase::rewardItems.clear();
        // The page instance is shared by all rows and its count keeps growing, so each row
        // compares against the value just before its own call.
        const int shown = QV_FailedResult::instance()->timesShown();
        row.show();
        const QV_FailedResult::Filled& filled = QV_FailedResult::instance()->filled();
        EXPECT_EQ(filled.kind, row.kind);
        EXPECT_EQ(filled.maxStage, row.maxStage);
        ASSERT_EQ(filled.loot.size(), 1u) << "the coin line stands even with no coin collected";
        EXPECT_EQ(filled.loot[0]->carryNumber, 0);
        EXPECT_EQ(QV_FailedResult::instance()->timesShown(), shown + 1);
    }
    EXPECT_EQ(QV_FailedResult::instance()->filled().area, 1) << "the fish game reports floor 1";
    EXPECT_TRUE(hub->isPauseBattle()) << "the time-attack result pauses the battle";
}

TEST(BattleManager, PoolsHandOutAnIdlePickupBeforeMakingOne) {
    testing_support::TestWorld tw({.seed = 7, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    CollectItemHandler* first = hub->GetCoin();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(hub->GetCoin(), first) << "a coin in use is not handed out again";
    // Switching the object off is what marks a coin as idle. The next request returns this same
    // one, so three requests leave only two coins in the list.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(hub->GetCoin(), first);
    EXPECT_EQ(hub->coinLists.size(), 2u);
    EXPECT_NE(hub->GetHeart(), nullptr);
    EXPECT_NE(hub->GetItem(), nullptr);
}

TEST(BattleManager, LowQualityHidesTheCoinMesh) {
    testing_support::TestWorld tw({.seed = 7, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    for (int quality : {1, 2}) {
        SCOPED_TRACE(quality);
        GameSettings::QualitySettingNum = quality;
        hub->DropCoin(4, {}, 1, 4);
        for (CollectItemHandler* coin : Made("Coins")) {
            ASSERT_TRUE(coin->coinObject);
            EXPECT_EQ(coin->coinObject->activeSelf(), quality > 1);
            // Destroyed at once so that the pass for quality 2 finds only its own coins; those
            // from quality 1 would still have their mesh hidden and fail the check.
            eng::Object::DestroyImmediate(coin->gameObject());
        }
    }
}
