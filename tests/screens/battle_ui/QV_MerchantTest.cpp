/*
 * Checks buying, discounting and leaving in the shop popup that holds a battle while it is open.
 * ShopWorld builds the battle and the profile, and Open lets the shop set itself up, then swaps in
 * known wares so that prices are predictable. Tests then press the shop's own actions and compare
 * the balances, the bag, the boxes and the notice. A purchase leaves the shop open until the third
 * one, which closes it as the exit does and runs the follow-up once. The showing flags and the ad
 * mode outlive a test, so they are put back.
 */
#include "screens/battle_ui/QV_Merchant.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/profile/UserWarrior.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/GameObject.h"
#include "screens/battle_ui/QV_EqBox.h"
#include "screens/battle_ui/QV_LifeForPower.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int kSword = 11001;      // a weapon: 120 gems at its lowest rarity
constexpr int kRing = 14001;       // an accessory: 48 gems at its lowest rarity
constexpr int kScroll = 10002;     // a material stack of 10: 5000 coins or 50 gems
constexpr float kCoinDraw = 0.0f;  // the roll that prices a material in coins
constexpr float kGemDraw = 0.99f;  // and in gems

// A paused-able battle with its hub and hero, a profile, and the texts loaded.
struct ShopWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    int followUps = 0;

    ShopWorld() {
        // The texts are loaded before a shop is set up, because the tests compare notices with
        // their English wording.
        GameLanguageManager::InitText();
        hub->player = hero;
        hero->SetMaxHp(100);
        hero->currentHp = 100;
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    }
    // The ad manager outlives this world, so the Succeed mode set above must not carry over into
    // the next test.
    ~ShopWorld() { OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady); }

    static GameItemPtr Gear(int id) {
        GameItemPtr item = StaticWeaponData::CloneItem(id, 0, RarityType::NoRank);
        // Overwriting the clone's rarity with the lowest one makes the price predictable: 120 gems
        // for the sword and 48 for the ring.
        item->itemRarity = RarityType::Worn;
        return item;
    }
    static GameItemPtr Scroll() {
        GameItemPtr item = StaticWeaponData::CloneItem(kScroll, 0, RarityType::NoRank);
        item->carryNumber = 10;
        return item;
    }
    // The shop opened as its trigger opens it, then stocked with these wares in place of its draw;
    // `materialDraws` price the material wares in order.
    QV_Merchant* Open(const std::vector<GameItemPtr>& wares, const std::vector<float>& materialDraws = {}) {
        QV_Merchant* shop = QV_Merchant::instance();
        shop->Setup([this] { ++followUps; });
        // The draws are pushed after Setup, so that the shop's own stocking cannot use them up,
        // and before MakeBox, which prices the wares. List and boxes are replaced together because
        // box i has to show cacheList[i].
        for (float draw : materialDraws) tw.random().Push(draw);
        shop->cacheList = wares;
        shop->MakeBox(wares);
        return shop;
    }
    // The sign gives the currency: a positive price is in gems and a negative one in coins, so
    // 5000 coins read as -5000.
    static int Price(QV_Merchant& shop, int i) { return shop.EquipBox[i]->GetPirce(); }
    // Pieces of gear of that id in the bag, and the count each piece carries.
    std::vector<int> GearPieces(int id) {
        // Gives one entry per slot that holds the id and skips empty slots, so two separate rings
        // come out as {1, 1}, not as a single 2.
        std::vector<int> counts;
        for (const auto& [slot, item] : StaticHelper::GetCurrentWarrior()->warriorGearSlot)
            if (item && item->itemId == id) counts.push_back(item->carryNumber);
        return counts;
    }
    static std::string Notice() {
        QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
        // Having no notice gives an empty string, which equals the empty notice of a case that
        // expects none.
        return notice && notice->TheMsg ? notice->TheMsg->text() : std::string();
    }
};

enum class Ware { Sword, CoinScroll, GemScroll };

struct BuyCase {
    const char* name;
    Ware ware;
    int coins, gems;
    bool bought;
    int coinsAfter, gemsAfter;
    const char* notice;  // empty: none
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class MerchantBuy : public testing::TestWithParam<BuyCase> {};

TEST_P(MerchantBuy, PaysInTheWaresCurrencyOrSaysWhatIsMissing) {
    const BuyCase& c = GetParam();
    ShopWorld w;
    w.profile.userCoin = c.coins;
    w.profile.userGem = c.gems;
    GameItemPtr ware = c.ware == Ware::Sword ? ShopWorld::Gear(kSword) : ShopWorld::Scroll();
    // The two rings fill the other places, so the purchase under test is the first of three. The
    // one draw decides the currency of a scroll; with the sword there is no material to price.
    QV_Merchant* shop = w.Open({ware, ShopWorld::Gear(kRing), ShopWorld::Gear(kRing)},
                               {c.ware == Ware::CoinScroll ? kCoinDraw : kGemDraw});
    const int scrollsBefore = InventoryDataManager::GetNumberOfRequireItem(kScroll);

    shop->PressBuy(0);
    EXPECT_EQ(w.profile.userCoin, c.coinsAfter);
    EXPECT_EQ(w.profile.userGem, c.gemsAfter);
    EXPECT_EQ(shop->Sold(0), c.bought);
    EXPECT_EQ(shop->CanBuy[0]->activeSelf(), !c.bought) << "a ware not bought stays for sale";
    EXPECT_EQ(shop->countBuy, c.bought ? 1 : 0);
    EXPECT_EQ(ShopWorld::Notice(), c.notice);
    EXPECT_EQ(shop->Top_Coin->text(), std::to_string(c.coinsAfter));
    EXPECT_EQ(shop->Top_Gem->text(), std::to_string(c.gemsAfter));
    if (c.ware == Ware::Sword) {
        // the piece lands in the bag as one piece, never as a count of 0
        EXPECT_EQ(w.GearPieces(kSword), c.bought ? std::vector<int>{1} : std::vector<int>{});
    } else {
        // The stack is measured as a difference, so scrolls already in the profile do not matter.
        // One purchase delivers all 10.
        EXPECT_EQ(InventoryDataManager::GetNumberOfRequireItem(kScroll) - scrollsBefore, c.bought ? 10 : 0);
    }
    EXPECT_TRUE(QV_Merchant::showing) << "one purchase leaves the shop open";
}

// The rows sit on the border: exactly 120 gems or 5000 coins buys and leaves 0, while one less is
// refused and nothing is taken. The refused rows are rich in the other currency, so paying with
// the wrong one would show. The gem scroll costs 50 and leaves 10 of 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, MerchantBuy,
    testing::Values(BuyCase{"GemsEnough", Ware::Sword, 0, 120, true, 0, 0, ""},
                    BuyCase{"GemsShort", Ware::Sword, 99999, 119, false, 99999, 119, "Not enough gems"},
                    BuyCase{"CoinsEnough", Ware::CoinScroll, 5000, 7, true, 0, 7, ""},
                    BuyCase{"CoinsShort", Ware::CoinScroll, 4999, 99999, false, 4999, 99999, "Not enough coins"},
                    BuyCase{"GemsForAGemScroll", Ware::GemScroll, 0, 60, true, 0, 10, ""}),
    [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST(Merchant, TheDiscountLowersOnlyTheWaresNotYetBoughtAndIsTakenOnce) {
    ShopWorld w;
    w.profile.userGem = 1000;
    QV_Merchant* shop = w.Open({ShopWorld::Gear(kSword), ShopWorld::Gear(kRing), ShopWorld::Scroll()}, {kCoinDraw});
    ASSERT_EQ(ShopWorld::Price(*shop, 0), 120);
    ASSERT_EQ(ShopWorld::Price(*shop, 1), 48);
    ASSERT_EQ(ShopWorld::Price(*shop, 2), -5000);
    shop->PressBuy(0);
    ASSERT_TRUE(shop->Sold(0));

    shop->SeeAds();
    EXPECT_EQ(ShopWorld::Price(*shop, 0), 120) << "the bought ware keeps its price";
    EXPECT_TRUE(shop->Sold(0)) << "and its sold cover";
    EXPECT_FALSE(shop->CanBuy[0]->activeSelf());
    EXPECT_FALSE(shop->EquipBox[0]->OldPrice->gameObject()->activeSelf());
    // A fifth comes off: 48 * 0.8 = 38.4 ends as 38. The coin price goes from -5000 to -4000 and
    // keeps its sign, while its label shows plain 4000.
    EXPECT_EQ(ShopWorld::Price(*shop, 1), 38);
    EXPECT_EQ(shop->EquipBox[1]->Price->text(), "38");
    EXPECT_EQ(shop->EquipBox[1]->OldPrice->text(), "48");
    EXPECT_EQ(ShopWorld::Price(*shop, 2), -4000);
    EXPECT_EQ(shop->EquipBox[2]->Price->text(), "4000");
    EXPECT_FALSE(shop->CanSeeAds->activeSelf());
    EXPECT_TRUE(shop->CannotSeeAds->activeSelf());

    shop->SeeAds();
    // A second cut would have brought 38 down to about 30.
    EXPECT_EQ(ShopWorld::Price(*shop, 1), 38) << "one discount per shop";
    shop->PressBuy(1);
    EXPECT_EQ(w.profile.userGem, 1000 - 120 - 38) << "the discounted price is the one paid";
}

// The wheel tests have a struct of the same name; the unnamed namespaces keep the two types apart.
struct VideoCase {
    const char* name;
    eng::AdMode mode;
    bool discounted;
    const char* logged;  // empty: nothing asserted
};

TEST(Merchant, AFailedOrMissingVideoLeavesTheDiscountToTryAgain) {
    const VideoCase cases[] = {
        {"Watched", eng::AdMode::Succeed, true, ""},
        {"Failed", eng::AdMode::Fail, false, ""},
        {"NoneReady", eng::AdMode::NoneReady, false, "No rewarded video is ready"},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld w;
        QV_Merchant* shop = w.Open({ShopWorld::Gear(kSword), ShopWorld::Gear(kRing), ShopWorld::Gear(kRing)});
        // This has to come after ShopWorld, whose constructor sets the mode to Succeed.
        OneAdsManager::Ads().SetMode(c.mode);
        shop->SeeAds();
        EXPECT_EQ(ShopWorld::Price(*shop, 0), c.discounted ? 96 : 120);
        EXPECT_EQ(shop->watchedAds, c.discounted);
        EXPECT_EQ(shop->CanSeeAds->activeSelf(), !c.discounted);
        if (*c.logged) {
            EXPECT_TRUE(w.tw.log().Contains(c.logged));
        }
        // The retry is for the cases without a discount: the refused try must not have used up the
        // offer, so 120 still drops to 96.
        if (c.discounted) continue;
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
        shop->SeeAds();
        EXPECT_EQ(ShopWorld::Price(*shop, 0), 96) << "the next try takes the discount";
    }
}

TEST(Merchant, TheThirdPurchaseClosesTheShopAndRunsTheFollowUpOnce) {
    ShopWorld w;
    // 1000 gems cover 120 + 48 + 48 = 216, so each press succeeds and the count of purchases is
    // what closes the shop.
    w.profile.userGem = 1000;
    QV_Merchant* shop = w.Open({ShopWorld::Gear(kSword), ShopWorld::Gear(kRing), ShopWorld::Gear(kRing)});
    eng::Handle<QV_Merchant> held = shop;
    EXPECT_TRUE(QV_Merchant::showing);
    EXPECT_TRUE(w.hub->isPauseBattle()) << "the shop holds the battle";
    shop->PressBuy(0);
    shop->PressBuy(1);
    EXPECT_TRUE(QV_Merchant::showing);
    EXPECT_EQ(w.followUps, 0);
    shop->PressBuy(2);
    EXPECT_FALSE(QV_Merchant::showing);
    EXPECT_EQ(w.followUps, 1);
    EXPECT_FALSE(w.hub->isPauseBattle()) << "no other popup holds the battle";
    EXPECT_EQ(w.GearPieces(kRing), (std::vector<int>{1, 1}));
    // The object still exists until kDestroyDelay has passed, so a press can reach a shop that is
    // already closed.
    shop->PressExit();
    EXPECT_EQ(w.followUps, 1) << "a late press of the exit closes nothing twice";
    w.tw.RunSeconds(QV_Merchant::kDestroyDelay + 0.1f);
    EXPECT_FALSE(held) << "the shop is gone";
    EXPECT_EQ(QV_Merchant::Current(), nullptr);
}

TEST(Merchant, LeavingKeepsTheBattleHeldWhileAnotherPopupIsOpen) {
    for (bool otherOpen : {false, true}) {
        SCOPED_TRACE(otherOpen ? "another popup open" : "alone");
        ShopWorld w;
        QV_Merchant* shop = w.Open({ShopWorld::Gear(kSword), ShopWorld::Gear(kRing), ShopWorld::Gear(kRing)});
        // Raising the static flag stands for an open popup without building one. It is lowered at
        // the end of each pass, since it would otherwise keep later battles held.
        QV_LifeForPower::showing = otherOpen;
        shop->exitButton->onClick.Invoke();
        EXPECT_FALSE(QV_Merchant::showing);
        EXPECT_EQ(w.followUps, 1);
        EXPECT_EQ(w.hub->isPauseBattle(), otherOpen);
        EXPECT_EQ(w.profile.userGem, 0);
        QV_LifeForPower::showing = false;
    }
}

TEST(Merchant, TheShopsOwnDrawOffersThreePricedWares) {
    ShopWorld w;
    // Open is not used here, as it would replace the wares that Setup drew.
    QV_Merchant* shop = QV_Merchant::instance();
    shop->Setup([] {});
    ASSERT_EQ(shop->cacheList.size(), 3u);
    for (int i = 0; i < QV_Merchant::kWares; ++i) {
        SCOPED_TRACE(i);
        QV_EqBox& box = *shop->EquipBox[i];
        EXPECT_EQ(box.cacheItem, shop->cacheList[i]);
        EXPECT_TRUE(box.gameObject()->activeSelf());
        EXPECT_TRUE(shop->CanBuy[i]->activeSelf());
        EXPECT_FALSE(shop->CannotBuy[i]->activeSelf());
    }
    EXPECT_TRUE(shop->CanSeeAds->activeSelf());
    EXPECT_FALSE(shop->CannotSeeAds->activeSelf());
}

TEST(MerchantLayout, EveryLabelReadsATextInsideEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        (void)tw;
        QV_Merchant* shop = QV_Merchant::instance();
        shop->Setup([] {});
        // One frame runs before the labels and rectangles are measured.
        tw.RunFrames(1);
        EXPECT_GT(testing_support::ExpectLabelsReadableInside(*shop->gameObject(), window), 10);
        for (int i = 0; i < QV_Merchant::kWares; ++i) {
            auto* ware = eng::RectTransform::Of(shop->EquipBox[i]->transform());
            // The sold cover is hidden in a fresh shop, but its rectangle is measured all the
            // same, so it must already fit the ware it will cover.
            auto* sold = eng::RectTransform::Of(shop->CannotBuy[i]->transform());
            auto* buy = eng::RectTransform::Of(shop->CanBuy[i]->transform());
            EXPECT_TRUE(testing_support::LiesWithin(*buy, *ware));
            EXPECT_TRUE(testing_support::LiesWithin(*sold, *ware));
        }
    });
}

}  // namespace
