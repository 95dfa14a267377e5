/*
 * Tests the random split of scrolls, the restore queue and the result of a purchase.
 * ToRandomScroll shares an amount over a number of scroll kinds, QV_NiceRestore keeps a static
 * waiting list of products, and PurchaseComplete turns the battle pass into VIP status in the
 * profile. The restart helper reads that profile back from the data folder, so the test sees what
 * was saved and not what was in memory.
 */
#include "screens/shop/QV_PurchaseCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "support/ProfileWorld.h"

namespace {

bool IsScroll(int id) {
    return std::find(std::begin(QV_PurchaseCenter::kScrollIds), std::end(QV_PurchaseCenter::kScrollIds), id) !=
           std::end(QV_PurchaseCenter::kScrollIds);
}

TEST(QVPurchaseCenter, TenScrollsOverThreeKindsAreThreeDistinctScrollsSummingToTen) {
    // The split is random, so the same rules are checked under several seeds.
    for (uint32_t seed : {1u, 7u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        testing_support::TestWorld tw({.seed = seed});
        const std::vector<GameItemPtr> items = QV_PurchaseCenter::ToRandomScroll(10, 3);
        ASSERT_EQ(items.size(), 3u);
        std::set<int> ids;
        int total = 0;
        for (const GameItemPtr& item : items) {
            EXPECT_TRUE(IsScroll(item->itemId)) << item->itemId;
            EXPECT_GE(item->carryNumber, 1) << "a listed kind is never an empty stack";
            ids.insert(item->itemId);
            total += item->carryNumber;
        }
        // A set drops repeats, so three ids mean that no kind was listed twice.
        EXPECT_EQ(ids.size(), 3u);
        EXPECT_EQ(total, 10);
    }
}

TEST(QVPurchaseCenter, UnusualAmountsAndKindsStayWithinTheScrolls) {
    struct Case {
        int amount, kinds;
        size_t expectedKinds;
        bool warns;
    };
    // Two pieces cannot fill three kinds without an empty stack, so two kinds are listed. Nine
    // kinds are cut to six with a warning, while asking for exactly six gives none. An amount or a
    // kind count of zero gives an empty list without a warning.
    for (const Case& c : {Case{0, 3, 0, false}, Case{10, 0, 0, false}, Case{2, 3, 2, false}, Case{12, 9, 6, true},
                          Case{6, 6, 6, false}}) {
        SCOPED_TRACE(testing::Message() << c.amount << " over " << c.kinds);
        testing_support::TestWorld tw;
        const std::vector<GameItemPtr> items = QV_PurchaseCenter::ToRandomScroll(c.amount, c.kinds);
        EXPECT_EQ(items.size(), c.expectedKinds);
        std::set<int> ids;
        int total = 0;
        for (const GameItemPtr& item : items) {
            ids.insert(item->itemId);
            total += item->carryNumber;
        }
        EXPECT_EQ(ids.size(), items.size());
        // With zero kinds there is nowhere to put the 10 pieces, so an empty list totals 0 and not
        // the amount asked for.
        EXPECT_EQ(total, items.empty() ? 0 : c.amount);
        EXPECT_EQ(tw.log().Count(eng::LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST(QVNiceRestore, OnlyTheBattlePassIsQueuedAndOnlyWhileRestoringIsAllowed) {
    struct Case {
        const char* name;
        bool allowed;
        std::string product;
        size_t queued;
    };
    for (const Case& c : {Case{"allowed", true, IAPProduct::BATTLE_PASS, 1}, Case{"not allowed", false, IAPProduct::BATTLE_PASS, 0},
                          Case{"another product", true, "brivane.gem_pack", 0}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        // The flag is set before AddWait, because a product asked for while restoring is not
        // allowed is dropped and not kept for later.
        QV_NiceRestore::canRestoreNow = c.allowed;
        QV_NiceRestore::AddWait(c.product);
        QV_NiceRestore::AddWait(c.product);
        EXPECT_EQ(QV_NiceRestore::WaitRestore.size(), c.queued) << "a product waits once however often it is asked for";
        QV_NiceRestore::ClearList();
        EXPECT_TRUE(QV_NiceRestore::WaitRestore.empty());
    }
}

struct PurchaseWorld {
    testing_support::ProfileWorld world;
    PurchaseWorld() { ProfileChecker::CheckProfile(); }

    // Restarts the game over the same data folder and loads the saved profile.
    void RestartAndLoad() {
        world.tw.Restart();
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        // The store settings go in before the manager is created and the profile is read, so that
        // the load works with them.
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::LoadUserProfile_Locally();
    }
};

TEST(QVPurchaseCenter, TheBattlePassMakesThePlayerVipAndIsSaved) {
    PurchaseWorld w;
    ASSERT_FALSE(HalvoUtils::GetIsVip());
    EXPECT_TRUE(QV_PurchaseCenter::instance().PurchaseComplete(IAPProduct::BATTLE_PASS));
    EXPECT_TRUE(HalvoUtils::GetIsVip());
    // A repeat of the same purchase still returns true, and the achievement progress stays at 1.0
    // instead of counting up to 2.
    EXPECT_TRUE(QV_PurchaseCenter::instance().PurchaseComplete(IAPProduct::BATTLE_PASS));
    EXPECT_EQ(HalvoUtils::GetAchievementProgress(QV_AchievementType::Campaign_VIP), 1.0);
    w.RestartAndLoad();
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_TRUE(HalvoUtils::GetIsVip()) << "the pass survives a restart";
}

TEST(QVPurchaseCenter, AnotherProductGrantsNothingAndIsLogged) {
    PurchaseWorld w;
    EXPECT_FALSE(QV_PurchaseCenter::instance().PurchaseComplete("brivane.gem_pack"));
    EXPECT_FALSE(HalvoUtils::GetIsVip());
    EXPECT_EQ(w.world.tw.log().Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(w.world.tw.log().Contains("brivane.gem_pack"));
}

}  // namespace
