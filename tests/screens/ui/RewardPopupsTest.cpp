/*
 * Exercises three reward windows: QV_ItemGet, which lists granted items, QV_CollectItemPopup with
 * its preset icons, and QV_SuperShowItem, a titled box. Tests reach a window through its static
 * instance(), pass it items made by Item(), and read the resulting cells back by cached item,
 * label or component. QV_ItemGet and QV_SuperShowItem can both show a RuneBagIcon in place of a
 * QV_ItemIcon, but they choose by different rules, one by id and the other by kind.
 */
#include <gtest/gtest.h>

#include "data/content/StaticWeaponData.h"
#include "screens/pages/RuneBagIcon.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_CollectItemPopup.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_SuperShowItem.h"

namespace {

GameItemPtr Item(int id, int count, ItemType type = ItemType::Material) {
    auto item = std::make_shared<GameItem>();
    item->itemId = id;
    item->carryNumber = count;
    item->itemType = type;
    return item;
}

// Looks at direct children only and skips inactive ones, so a hidden cell does not count as shown.
template <typename T>
int CountChildrenWith(eng::Transform* parent) {
    int n = 0;
    for (eng::Transform* child : parent->children())
        if (child->gameObject()->GetComponent<T>() && child->gameObject()->activeSelf()) ++n;
    return n;
}

TEST(QVItemGet, FilterMergesRepeatedIdsIntoTheFirstEntry) {
    std::vector<GameItemPtr> items = {Item(10000, 100), Item(10001, 5), Item(10000, 50)};
    GameItemPtr firstCoins = items[0];
    // Works in place on the vector and on the record behind the first entry: 100 + 50 makes 150 in
    // the same object, the later duplicate is removed, and the remaining order is kept.
    QV_ItemGet::filter(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], firstCoins);
    EXPECT_EQ(items[0]->carryNumber, 150);
    EXPECT_EQ(items[1]->itemId, 10001);
    EXPECT_EQ(items[1]->carryNumber, 5);
}

TEST(QVItemGet, FilterNeverMergesRuneEquipment) {
    // The ids are equal, so the EquipRune type alone keeps the two apart; merged, two separate
    // pieces of equipment would become one.
    std::vector<GameItemPtr> items = {Item(20003, 1, ItemType::EquipRune), Item(20003, 1, ItemType::EquipRune)};
    QV_ItemGet::filter(items);
    EXPECT_EQ(items.size(), 2u);
}

TEST(QVItemGet, SetupFilterShowsMergedCountsButLeavesTheCallersItems) {
    testing_support::TestWorld tw;
    std::vector<GameItemPtr> granted = {Item(10000, 100), Item(10001, 5), Item(10000, 50)};
    QV_ItemGet* popup = QV_ItemGet::instance();
    // The merging has to happen on copies. filter() writes the sum into the first record, and the
    // caller shares that record, so without a copy granted[0] would read 150.
    popup->Setup_Filter(granted);
    ASSERT_EQ(popup->IconList.size(), 2u);
    EXPECT_EQ(popup->IconList[0]->GetCache()->carryNumber, 150);
    EXPECT_EQ(popup->IconList[0]->amount->text(), "x150");
    EXPECT_EQ(popup->IconList[1]->GetCache()->carryNumber, 5);
    // the records the caller granted into the bags keep their own counts
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[0]->carryNumber, 100);
    EXPECT_EQ(granted[2]->carryNumber, 50);
}

TEST(QVItemGet, RuneIdsBecomeRuneCellsAndOtherIdsItemIcons) {
    struct Case {
        int id;
        bool rune;
    };
    // Probes both ends of the rune range: 20001 and 20025 are inside, 20000 and 20026 just
    // outside. The item type stays Material throughout, so the id alone decides.
    for (Case c : {Case{20001, true}, Case{20025, true}, Case{20026, false}, Case{20000, false}}) {
        SCOPED_TRACE(c.id);
        testing_support::TestWorld tw;
        QV_ItemGet* popup = QV_ItemGet::instance();
        popup->Setup(Item(c.id, 1));
        EXPECT_EQ(CountChildrenWith<RuneBagIcon>(popup->ItemHolder.get()), c.rune ? 1 : 0);
        EXPECT_EQ(CountChildrenWith<QV_ItemIcon>(popup->ItemHolder.get()), c.rune ? 0 : 1);
        // Rune cells sit in ItemHolder but not in IconList, so code that walks IconList does not
        // meet them.
        EXPECT_EQ(popup->IconList.size(), c.rune ? 0u : 1u);
    }
}

TEST(QVItemGet, IconsOfEverySetupStayWhileOpenAndANewPopupFollowsAClosedOne) {
    testing_support::TestWorld tw;
    QV_ItemGet* popup = QV_ItemGet::instance();
    popup->SetupCoin(30);
    popup->SetupGem(2);
    EXPECT_EQ(QV_ItemGet::instance(), popup);
    ASSERT_EQ(popup->IconList.size(), 2u);
    EXPECT_EQ(popup->IconList[0]->GetCache()->itemId, 10000);
    EXPECT_EQ(popup->IconList[1]->GetCache()->itemId, 10001);
    // One entry after two setups, while IconList has two: the lists do not grow together and
    // cannot be matched by index.
    ASSERT_EQ(popup->cacheList.size(), 1u);
    popup->PressExit();
    tw.RunSeconds(0.5f);
    QV_ItemGet* next = QV_ItemGet::instance();
    ASSERT_NE(next, nullptr);
    // Checks for an empty list rather than a different pointer, since a new popup could be given
    // the old one's address.
    EXPECT_TRUE(next->IconList.empty());
}

TEST(QVItemGet, OnlyTheSingleSetupsRaiseThePopup) {
    testing_support::TestWorld tw;
    QV_ItemGet* popup = QV_ItemGet::instance();
    // Read after instance(), so that the differences below come from the setups alone.
    const int before = QV_PopBase::LatestLayer();
    // The list overload leaves the layer as it is, so a caller that passes a list has to bring the
    // popup forward itself; the single item overload takes one layer.
    popup->Setup(std::vector<GameItemPtr>{Item(10000, 1)});
    EXPECT_EQ(QV_PopBase::LatestLayer(), before);
    popup->Setup(Item(10000, 1));
    EXPECT_EQ(QV_PopBase::LatestLayer(), before + 1);
}

TEST(QVCollectItemPopup, InitShowsOnePresetIconPerItemAndHidesTheRest) {
    testing_support::TestWorld tw;
    QV_CollectItemPopup* popup = QV_CollectItemPopup::instance();
    ASSERT_EQ(popup->listOfItems.size(), 5u);
    // Fills three icons first, so the following call with two items must also hide the third again
    // and replace the count 2 in the second icon with 9.
    popup->Init(std::vector<GameItemPtr>{Item(10000, 1), Item(10001, 2), Item(10000, 3)});
    EXPECT_EQ(popup->Init(std::vector<GameItemPtr>{Item(10000, 7), Item(10001, 9)}), popup);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->listOfItems[i]->gameObject()->activeSelf(), i < 2);
    }
    EXPECT_EQ(popup->listOfItems[1]->GetCache()->carryNumber, 9);
}

TEST(QVCollectItemPopup, MoreItemsThanIconsShowsWhatFitsAndSaysSo) {
    testing_support::TestWorld tw;
    QV_CollectItemPopup* popup = QV_CollectItemPopup::instance();
    std::vector<GameItemPtr> items;
    // Seven items against five icons: five are shown and the other two are left out with a
    // warning, as the set of icons does not grow.
    for (int i = 0; i < 7; ++i) items.push_back(Item(10000, i + 1));
    popup->Init(items)->Show();
    for (QV_ItemIcon* icon : popup->listOfItems) EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_TRUE(tw.log().Contains("7 items for 5 icons", eng::LogLevel::Warning));
}

TEST(QVSuperShowItem, RuneCellsFollowTheItemKindNotTheId) {
    testing_support::TestWorld tw;
    QV_SuperShowItem* box = QV_SuperShowItem::instance();
    // The two items pull id and kind apart. 20099 is outside the range QV_ItemGet uses but has the
    // rune kind; 20001 is inside it but has no rune kind, so here it must get an ordinary icon.
    GameItemPtr oddRune = Item(20099, 1);
    oddRune->qv_itemType = QV_ItemType::Rune;
    GameItemPtr runeIdButMaterial = Item(20001, 1);
    box->ShowMsg(std::vector<GameItemPtr>{oddRune, runeIdButMaterial}, "Rewards");
    eng::Transform* parent = box->rewardParent.get();
    ASSERT_EQ(parent->childCount(), 2);
    // Cells are added in the order of the list, so the child index matches the item index.
    EXPECT_NE(parent->GetChild(0)->gameObject()->GetComponent<RuneBagIcon>(), nullptr);
    EXPECT_NE(parent->GetChild(1)->gameObject()->GetComponent<QV_ItemIcon>(), nullptr);
    EXPECT_EQ(box->title->text(), "Rewards");
}

TEST(QVSuperShowItem, CloseButtonDestroysTheBoxSoTheNextUseMakesANewOne) {
    testing_support::TestWorld tw;
    QV_SuperShowItem* box = QV_SuperShowItem::instance();
    box->ShowMsg(Item(10000, 5), "Got");
    box->PressExit();
    tw.RunSeconds(0.1f);
    // A box that is closing is still the current instance, so a message sent in this short gap
    // would land in a box about to vanish.
    EXPECT_EQ(QV_SuperShowItem::instance(), box);
    tw.RunSeconds(0.2f);
    QV_SuperShowItem* next = QV_SuperShowItem::instance();
    EXPECT_EQ(next->rewardParent->childCount(), 0);
}

}  // namespace
