/*
 * Tests the chest draw page through a whole draw: Setup shows the chest and locks the exit, the
 * draw clip runs for kDrawSeconds, then the item card replaces the chest, the exit opens and the
 * follow-up runs. Exit plays kCloseClip and the page is then destroyed. DrawWorld gives each test
 * a fixed seed and frames of 0.02 s, so checks can sit close to the end of a clip. The tests
 * assign the follow-up before the Setup it belongs to.
 */
#include "screens/shop/QV_BuyChest.h"

#include <gtest/gtest.h>

#include "data/content/StaticWeaponData.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "support/TestWorld.h"

namespace {

struct DrawWorld {
    testing_support::TestWorld tw{{.seed = 2, .frameTime = 0.02f}};
    QV_BuyChest* page = nullptr;
    int followUps = 0;

    DrawWorld() {
        GameLanguageManager::InitText();
        // The template has to be registered before it is loaded by the same path; without it there
        // is no page to instantiate.
        QV_BuyChest::RegisterTemplate();
        page = eng::Resources::LoadTemplate(QV_BuyChest::kTemplatePath).Instantiate()->GetComponent<QV_BuyChest>();
    }
};

TEST(QVBuyChest, TheFollowUpRunsOnceWhenTheDrawClipEndsAndNotBefore) {
    DrawWorld w;
    GameItemPtr coins = StaticWeaponData::CloneItem(10000, 0, RarityType::NoRank);
    ASSERT_TRUE(coins);
    coins->carryNumber = 300;
    w.page->followup = [&w] { ++w.followUps; };
    w.page->Setup(coins);
    EXPECT_TRUE(w.page->chest->activeSelf());
    EXPECT_FALSE(w.page->itemCard->activeSelf()) << "the item waits for the chest to open";
    EXPECT_FALSE(w.page->exitButton->interactable()) << "the page cannot be left mid-draw";
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds - 0.1f);
    EXPECT_EQ(w.followUps, 0);
    EXPECT_FALSE(w.page->drawEnded());
    // 0.1 s of the clip was left, so 0.14 s passes its end by 0.04 s, which is two frames.
    w.tw.RunSeconds(0.14f);
    EXPECT_EQ(w.followUps, 1);
    EXPECT_TRUE(w.page->itemCard->activeSelf());
    EXPECT_FALSE(w.page->chest->activeSelf());
    EXPECT_TRUE(w.page->exitButton->interactable());
    EXPECT_EQ(w.page->itemName->text(), GetTextUtils::GetItemName(coins.get()));
    w.tw.RunSeconds(3.0f);
    EXPECT_EQ(w.followUps, 1) << "the follow-up is spent";
}

TEST(QVBuyChest, ADrawAgainRunsTheFollowUpHandedInForIt) {
    DrawWorld w;
    GameItemPtr gems = StaticWeaponData::CloneItem(10001, 0, RarityType::NoRank);
    ASSERT_TRUE(gems);
    int second = 0;
    w.page->followup = [&w] { ++w.followUps; };
    w.page->Setup(gems);
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.05f);
    // The first follow-up is already spent, so the new draw needs its own; followUps staying at 1
    // shows that the old one is not run again.
    w.page->followup = [&second] { ++second; };
    w.page->Setup(gems);
    EXPECT_FALSE(w.page->drawEnded());
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.05f);
    EXPECT_EQ(w.followUps, 1);
    EXPECT_EQ(second, 1);
}

TEST(QVBuyChest, TheStartRewardLookHasNoDrawAgainAndNoRarity) {
    DrawWorld w;
    GameItemPtr coins = StaticWeaponData::CloneItem(10000, 0, RarityType::NoRank);
    w.page->Setup(coins);
    EXPECT_TRUE(w.page->drawAgainButton->gameObject()->activeSelf());
    EXPECT_FALSE(w.page->rarityText->text().empty());
    w.page->SetStartReward();
    EXPECT_FALSE(w.page->drawAgainButton->gameObject()->activeSelf());
    EXPECT_FALSE(w.page->rarityText->gameObject()->activeSelf());
    EXPECT_EQ(w.page->rarityText->text(), "");
}

TEST(QVBuyChest, ExitClosesThePageOnce) {
    DrawWorld w;
    // The page is gone by the end of the test, so a Handle is held: it tests false then, where a
    // raw pointer would dangle.
    eng::Handle<QV_BuyChest> page = w.page;
    page->Setup(StaticWeaponData::CloneItem(10000, 0, RarityType::NoRank));
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.05f);
    page->exitButton->Press();
    page->PressExit();
    EXPECT_TRUE(page->animations->IsPlaying(QV_BuyChest::kCloseClip));
    w.tw.RunSeconds(QV_BuyChest::kCloseSeconds + 0.05f);
    EXPECT_FALSE(page);
}

}  // namespace
