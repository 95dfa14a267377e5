/*
 * Checks how granted items reach the inventory, the balances and the popup, and also mission XP
 * and panel fades. The grant fixture replaces the random draws with queues and registers a display
 * that records what it is shown. A test fills the queues, calls a grant, then compares the
 * returned list, the shown list and the carried numbers. The draw hooks are shared by the whole
 * program, so the fixture has to put them back after each test.
 */
#include <gtest/gtest.h>

#include <deque>

#include "data/content/StaticWeaponData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/ItemsReceivedDisplay.h"
#include "support/InventoryWorld.h"

namespace {

using testing_support::InventoryWorld;

GameItemPtr Item(int id, int count) { return StaticWeaponData::CloneItem(id, count, RarityType::NoRank); }

// Keeps the last list a grant shows, in place of the items-received popup.
class RecordingDisplay final : public ItemsReceivedDisplay {
public:
    explicit RecordingDisplay(std::vector<GameItemPtr>& shown) : shown_(shown) {}
    // Each call replaces the list, so shown_ reflects the latest grant only.
    void ShowItemsReceived(const std::vector<GameItemPtr>& items) override { shown_ = items; }

private:
    std::vector<GameItemPtr>& shown_;
};

// Scripted draws of the battle hub, and the display's list.
class CommonUtilGrant : public ::testing::Test {
protected:
    // The hooks capture this and read the queues at the time of the draw, so a test can fill them
    // after construction.
    CommonUtilGrant() {
        CommonUtil::randomDraws.DropHeroShard = [this] { return Next(shards_); };
        CommonUtil::randomDraws.DropUpgradeGear = [this] { return Next(scrolls_); };
        world_.tw().world().Provide<ItemsReceivedDisplay>(display_);
    }
    // Without the reset the static hooks would keep pointing at a destroyed fixture. The members
    // are still alive while this body runs, so display_ can be withdrawn here.
    ~CommonUtilGrant() override {
        CommonUtil::randomDraws = {};
        world_.tw().world().Withdraw<ItemsReceivedDisplay>(display_);
    }
    // Hands out draws in the order they were queued; an empty queue gives null.
    static GameItemPtr Next(std::deque<GameItemPtr>& queue) {
        if (queue.empty()) return nullptr;
        GameItemPtr next = queue.front();
        queue.pop_front();
        return next;
    }
    static std::vector<std::pair<int, int>> Counts(const std::vector<GameItemPtr>& list) {
        std::vector<std::pair<int, int>> counts;
        for (const auto& item : list) counts.emplace_back(item->itemId, item->carryNumber);
        return counts;
    }

    InventoryWorld world_;
    std::deque<GameItemPtr> shards_, scrolls_;
    // Declared before display_, which keeps a reference to it.
    std::vector<GameItemPtr> shown_;
    RecordingDisplay display_{shown_};
};

// Item 30007 with count 3 uses up three shard draws, and 30000 with count 2 uses two scroll draws.
// The null entry between them is skipped.
TEST_F(CommonUtilGrant, RandomPiecesAndScrollsMergeById) {
    shards_ = {Item(10051, 1), Item(10052, 1), Item(10051, 1)};
    scrolls_ = {Item(10003, 4), Item(10003, 3)};
    const auto list = CommonUtil::AddItemWithItemFunctionWithPopup({Item(30007, 3), nullptr, Item(30000, 2)});
    using Counts_ = std::vector<std::pair<int, int>>;
    // The two draws of 10051 become one entry of 2. The scroll draws of 4 and 3 are expected as 5,
    // not 7, so a merge that simply sums the counts fails here.
    EXPECT_EQ(Counts(list), (Counts_{{10051, 2}, {10052, 1}, {10003, 5}}));
    EXPECT_EQ(Counts(shown_), Counts(list));
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10051), 2);
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10003), 5);
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
}

TEST_F(CommonUtilGrant, CurrenciesGoToTheBalancesAndCallerItemsStayAsGiven) {
    GameItemPtr plain = Item(10004, 0);
    GameItemPtr gems = Item(10001, 7);
    GameItemPtr coins = Item(10000, 30);
    const auto list = CommonUtil::AddItemWithItemFunctionWithPopup({plain, gems, coins});
    EXPECT_EQ(plain->carryNumber, 0) << "the caller's item is not changed";
    // A count of 0 is granted as 1, on a copy of the caller's item.
    EXPECT_EQ(list[0]->carryNumber, 1);
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10004), 1);
    EXPECT_EQ(world_.profile().userGem, 7);
    EXPECT_EQ(world_.profile().userCoin, 30);
    // Coins also raise the counter of total coins gained, besides the balance.
    EXPECT_EQ(InventoryWorld::Counter(QV_CountItem::Sub_TotalGainedCoin), 30);
}

TEST_F(CommonUtilGrant, SharedTableEntryGrantedTwiceStaysUnchanged) {
    // the tables hand out their rows; a grant must work on copies
    auto row = std::const_pointer_cast<GameItem>(StaticWeaponData::GetItemById(10005));
    // A snapshot to compare with, because row is the shared table entry itself.
    const GameItemPtr before = row->Copy();
    CommonUtil::AddItemWithItemFunctionWithPopup({row});
    // The second grant shows whether the first left anything behind in the row; each must add
    // exactly 1.
    CommonUtil::AddItemWithItemFunctionWithPopup({row});
    EXPECT_EQ(row->carryNumber, before->carryNumber);
    EXPECT_EQ(row->maxCarryNumber, before->maxCarryNumber);
    EXPECT_EQ(row->bagId, before->bagId);
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10005), 2);
    EXPECT_NE(shown_.front().get(), row.get());
}

TEST_F(CommonUtilGrant, MissingDrawIsLoggedAndLeftOut) {
    // An empty hook stands for a draw that is not set up. The other item in the same call must
    // still be granted.
    CommonUtil::randomDraws.DropHeroShard = nullptr;
    const auto list = CommonUtil::AddItemWithItemFunctionWithPopup({Item(30007, 2), Item(10004, 3)});
    EXPECT_EQ(Counts(list), (std::vector<std::pair<int, int>>{{10004, 3}}));
    EXPECT_TRUE(world_.tw().log().Contains("no draw of hero pieces", eng::LogLevel::Error));
}

TEST_F(CommonUtilGrant, GrantByIdSkipsUnknownIds) {
    // The unknown id in the middle is dropped without ending the loop. Equal ids stay separate
    // entries here, unlike the merged random draws, and the 500s do not reach the coin balance.
    const auto list = CommonUtil::AddItemWithIdFunctionWithPopup(500, 500, {10004, 987654, 10004});
    EXPECT_EQ(Counts(list), (std::vector<std::pair<int, int>>{{10004, 1}, {10004, 1}}));
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10004), 2);
    EXPECT_EQ(world_.profile().userCoin, 0);
}

TEST_F(CommonUtilGrant, WithoutADisplayTheItemsAreStillGrantedAndTheLackIsLoggedOnce) {
    world_.tw().world().Withdraw<ItemsReceivedDisplay>(display_);
    CommonUtil::AddItemWithItemFunctionWithPopup({Item(10004, 2)});
    const auto list = CommonUtil::AddItemWithIdFunctionWithPopup(0, 0, {10004});
    EXPECT_EQ(Counts(list), (std::vector<std::pair<int, int>>{{10004, 1}}));
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10004), 3);
    EXPECT_TRUE(shown_.empty());
    // Two grants through both entry points ran without a display, yet only one warning may appear.
    int lines = 0;
    for (const eng::LogRecord& record : world_.tw().log().Records())
        if (record.level == eng::LogLevel::Warning &&
            record.message.find("No items-received display registered") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(CommonUtil, MissionXP) {
    InventoryWorld world;
    struct Case {
        int floor, stage, lastStage, level, xp;
    };
    // Floors 1 and 15 still give XP while 0 and 16 give none; level 199 still earns and 200 does
    // not. On floor 3, stage 5 gives 224 and the last stage gives 634.
    for (const Case& c : {Case{3, 5, 40, 1, 224}, Case{3, 40, 40, 1, 634}, Case{1, 1, 40, 1, 100},
                          Case{15, 2, 40, 199, 8400}, Case{3, 5, 40, 200, 0}, Case{16, 5, 40, 1, 0},
                          Case{0, 5, 40, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.floor << "/" << c.stage << " level " << c.level);
        world.profile().userLv = c.level;
        EXPECT_EQ(CommonUtil::GetMissionXP(c.floor, c.stage, c.lastStage), c.xp);
    }
    world.profile().userLv = 1;
    // For stage 40 the bool makes no difference, and the result equals the last-stage case above.
    EXPECT_EQ(CommonUtil::GetMissionXP(3, 40, false), 634);
    EXPECT_EQ(CommonUtil::GetMissionXP(3, 40, true), 634);
}

TEST(CommonUtil, PanelFades) {
    // The counters are declared before the world, so they outlive callbacks it may still hold.
    int followUps = 0;
    int shows = 0;
    InventoryWorld world;
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    auto* group = panel->AddComponent<eng::CanvasGroup>();

    CommonUtil::FadeOutAndDisable(group, 0.2f, [&] { ++followUps; });
    // Clicks are refused as soon as the fade out starts, not when it ends.
    EXPECT_FALSE(group->blocksRaycasts());
    world.tw().RunSeconds(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(followUps, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    CommonUtil::FadeInAndShow(group, 0.2f, [&] { ++shows; });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts());
    // The panel is active at once but starts fully transparent.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    world.tw().RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(shows, 1);

    // The second call must cancel the first; otherwise the fade out would reach its end and switch
    // the panel off.
    CommonUtil::FadeOutAndDisable(group, 0.2f);
    CommonUtil::FadeInAndShow(group, 0.2f);
    world.tw().RunSeconds(0.3f);
    EXPECT_TRUE(panel->activeSelf()) << "the cancelled fade out does not deactivate";
    EXPECT_EQ(followUps, 1);
    // A null group must be tolerated; the check is simply that the call returns.
    CommonUtil::FadeOutAndDisable(nullptr, 0.2f);
}

}  // namespace
