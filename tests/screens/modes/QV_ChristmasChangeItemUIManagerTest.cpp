#include "screens/modes/QV_ChristmasChangeItemUIManager.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleManager.h"
#include "data/content/GameItem.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "platform/ui/UiTestKit.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/ui/QV_ItemIcon.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int kPoints = QV_ChristmasChangeItemUIManager::kPointsId;

struct ChristmasWorld {
    testing_support::ProfileWorld pw;
    UserProfile& profile = *pw.profile;

    ChristmasWorld() {
        ProfileChecker::CheckProfile();
        profile.userIntroStep = 8;
        // what the battle hub installs for the grants of random pieces
        CommonUtil::randomDraws.DropUpgradeGear = [] { return BattleManager::DropUpgradeGear(); };
    }
    void GivePoints(int n) {
        InventoryDataManager::AddItemToInventory(kPoints, n, GameItemStaticData::GetRarityByItemId(kPoints));
    }
    int Points() { return InventoryDataManager::GetNumberOfCarry(kPoints); }
    QV_ChristmasChangeItemUIManager* Open() {
        QV_ChristmasChangeItemUIManager* page = QV_ChristmasChangeItemUIManager::instance();
        page->Setup();
        pw.tw.RunFrames(2);
        return page;
    }
};

// The page puts the tower page on the Christmas tower and fills its ten cells from the table.
TEST(QVChristmasChangeItemUIManager, SetupServesTheChristmasTowerAndFillsTheTenCells) {
    ChristmasWorld w;
    QV_UnlimitedTower::mode = EventMode::UTTower;
    QV_ChristmasChangeItemUIManager* page = w.Open();
    EXPECT_EQ(QV_UnlimitedTower::mode, EventMode::XmasTower);
    for (int i = 0; i < QV_ChristmasChangeItemUIManager::kCells; ++i) {
        SCOPED_TRACE(i);
        const auto& offer = QV_ChristmasChangeItemUIManager::kOffers[i];
        ASSERT_TRUE(page->items[i]->_item);
        EXPECT_EQ(page->items[i]->_item->getItemId(), offer.itemId);
        EXPECT_EQ(page->items[i]->_item->getCarryNumber(), offer.amount);
        EXPECT_EQ(page->items[i]->itemCost->text(), "x" + std::to_string(offer.price));
    }
    page->OnClickTower();
    w.pw.tw.RunFrames(2);
    ASSERT_TRUE(QV_UnlimitedTower::IsOpen());
    EXPECT_EQ(QV_UnlimitedTower::mode, EventMode::XmasTower) << "the tower page keeps the Christmas tower";
}

// With 99 points the first cell does nothing; with 100 it grants 1000 coins and leaves none, and
// it can be bought again whenever the points suffice.
TEST(QVChristmasChangeItemUIManager, ACellIsBoughtOnlyWithEnoughPointsAndHasNoStock) {
    for (int points : {99, 100, 200}) {
        SCOPED_TRACE(points);
        ChristmasWorld w;
        w.GivePoints(points);
        QV_ChristmasChangeItemUIManager* page = w.Open();
        const int coins = w.profile.userCoin;
        const int bought = points / 100;
        for (int i = 0; i < 3; ++i) page->items[0]->OnClickBuy();
        EXPECT_EQ(w.Points(), points - 100 * bought);
        EXPECT_EQ(w.profile.userCoin - coins, 1000 * bought);
        EXPECT_EQ(page->christmasItem->text(), std::to_string(points - 100 * bought));
    }
}

eng::Vector2 MiddleOf(eng::Transform* t) {
    const eng::Rect r = eng::RectTransform::Of(t)->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A player buys by pressing the cell: wherever the press lands on it (its middle, the reward's
// icon, the price), it reaches the cell's buy and not the icon's item details.
TEST(QVChristmasChangeItemUIManager, APointerPressOnTheCellBuysItsReward) {
    const char* const kWhere[] = {"middle", "icon", "price"};
    for (const char* where : kWhere) {
        SCOPED_TRACE(where);
        ChristmasWorld w;
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        w.GivePoints(100);
        QV_ChristmasChangeItemUIManager* page = w.Open();
        page->EnterPage2();
        w.pw.tw.RunFrames(2);
        QV_ChristmasChangeItemUI* cell = page->items[0].get();
        ASSERT_TRUE(cell && cell->itemIcon && cell->itemCost);
        eng::Transform* at = cell->transform();
        if (std::string(where) == "icon") at = cell->itemIcon->transform();
        if (std::string(where) == "price") at = cell->itemCost->transform();
        const int coins = w.profile.userCoin;
        {
            ui_test::Pointer pointer(w.pw.tw);
            pointer.Tap(MiddleOf(at));
            w.pw.tw.RunFrames(2);
        }
        EXPECT_EQ(w.Points(), 0);
        EXPECT_EQ(w.profile.userCoin - coins, 1000);
        EXPECT_EQ(page->christmasItem->text(), "0");
    }
}

// Cell 2 buys ten scrolls of three kinds; the video that draws cell 2 grants the cell's own item,
// which the grant turns into upgrade materials, not scrolls.
TEST(QVChristmasChangeItemUIManager, CellTwoBuysScrollsWhileTheVideoDrawOfItPaysMaterials) {
    ChristmasWorld w;
    w.GivePoints(200);
    QV_ChristmasChangeItemUIManager* page = w.Open();
    std::vector<GameItemPtr> scrolls = page->items[1]->OnClickBuy();
    std::set<int> kinds;
    int units = 0;
    ASSERT_FALSE(scrolls.empty());
    for (const auto& item : scrolls) {
        kinds.insert(item->getItemId());
        units += item->getCarryNumber();
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(units, 10);
    EXPECT_EQ(kinds.count(QV_ChristmasChangeItemUIManager::kRandomScrolls), 0u);

    // the draw counted: the video's cell 2 goes through the
    // upgrade-material draw, ten draws merged by id, where the purchase drew three scroll kinds
    int draws = 0;
    CommonUtil::randomDraws.DropUpgradeGear = [&draws] {
        ++draws;
        return BattleManager::DropUpgradeGear();
    };
    w.pw.tw.random().Push(0.15);  // the second of ten cells
    std::vector<GameItemPtr> video = page->GrantVideoReward();
    ASSERT_GE(video.size(), 2u);
    EXPECT_EQ(video.front()->getItemId(), kPoints);
    EXPECT_EQ(video.front()->getCarryNumber(), QV_ChristmasChangeItemUIManager::kVideoPoints);
    EXPECT_EQ(draws, 10);
    int materials = 0;
    for (size_t i = 1; i < video.size(); ++i) {
        EXPECT_NE(video[i]->getItemId(), QV_ChristmasChangeItemUIManager::kRandomScrolls);
        materials += video[i]->getCarryNumber();
    }
    EXPECT_EQ(materials, 10);
    EXPECT_EQ(w.Points(), QV_ChristmasChangeItemUIManager::kVideoPoints);
}

// One video a day: after it the button gives way to the count-down, a second press plays
// nothing; the roll-over brings the button back.
TEST(QVChristmasChangeItemUIManager, OneVideoADay) {
    ChristmasWorld w;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_ChristmasChangeItemUIManager* page = w.Open();
    EXPECT_TRUE(page->CanSeeBtn->activeSelf());
    EXPECT_FALSE(page->CannotSeeBtn->activeSelf());
    page->OnClickGetPoint();
    w.pw.tw.RunFrames(3);
    EXPECT_EQ(w.profile.ChristmasAdsCount, 1);
    EXPECT_EQ(w.Points(), 50);
    EXPECT_FALSE(page->CanSeeBtn->activeSelf());
    EXPECT_TRUE(page->CannotSeeBtn->activeSelf());
    EXPECT_FALSE(page->cannotSeeText->text().empty());
    page->OnClickGetPoint();
    w.pw.tw.RunFrames(3);
    EXPECT_EQ(w.profile.ChristmasAdsCount, 1);
    EXPECT_EQ(w.Points(), 50);

    w.profile.ChristmasAdsCount = 0;  // what the day's roll-over does
    page->Refresh();
    EXPECT_TRUE(page->CanSeeBtn->activeSelf());
}

}  // namespace
