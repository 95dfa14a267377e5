/*
 * Tests the shop page, above all the black chest: how an opening is paid for, what it draws and
 * what is saved. PressBlackBox settles the payment, puts the item in the bag, counts the daily
 * mission and opens a QV_BuyChest page; while isDrawing is set, further presses do nothing.
 * Closing that page frees the buttons and sends the pager back to the shop. Other tests cover the
 * badge, the pack panel and the layout. ShopWorld supplies a profile with no way to pay, and each
 * case then opens the one it needs.
 */
#include "screens/shop/QV_ShopPanel.h"

#include <gtest/gtest.h>

#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/DailyMissionType.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/shop/QV_VeskoStartPack.h"
#include "screens/ui/QV_AniReflector.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using Payment = QV_ShopPanel::Payment;

constexpr int64_t kHour = kTicksPerHour;

// A home canvas with the shop page in a holder, a pager and the intro blocker, over a repaired
// new player's profile that is past the intro and has no free chest and no key.
struct ShopWorld {
    testing_support::ProfileWorld world;
    QV_ShopPanel* shop = nullptr;
    HomeTab* tab = nullptr;

    ShopWorld() {
        GameLanguageManager::InitText();
        // This has to come first: the result of GetItem is dereferenced below, so the key stacks
        // must already be in the profile.
        ProfileChecker::CheckProfile();
        profile().userIntroStep = 8;
        for (int key : {QV_ShopPanel::kGreenKeyId, QV_ShopPanel::kBlackKeyId}) HalvoUtils::GetItem(key)->carryNumber = 0;
        SetDue(QV_CountItem::BlackBox, 24 * kHour);
        SetDue(QV_CountItem::GreenBox, 24 * kHour);
        Build();
    }

    // Also used after a restart, when the canvas, pager and page have to be made again over the
    // loaded profile.
    void Build() {
        eng::GameObject* canvas = eng::GameObject::Create("HomeCanvas");
        popup_layout::MakeCanvas(*canvas, 0);
        tab = canvas->AddComponent<HomeTab>();
        QV_CheckIntro::RegisterTemplate();
        shop = QV_ShopPanel::Build(popup_layout::Stretch("Page1", canvas->transform()));
        world.tw.RunFrames(1);
    }

    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    int64_t Now() const { return QV_TimeUtils::Now().ticks; }
    // The chest countdowns hold the absolute tick at which they run out, so a negative offset
    // means that the time has already come.
    void SetDue(QV_CountItem id, int64_t fromNow) { HalvoUtils::SetCountDownValue(id, Now() + fromNow); }
    int64_t Due(QV_CountItem id) const { return HalvoUtils::GetCountDownValue(id); }
    void GiveKeys(int id, int count) { InventoryDataManager::AddItemToInventory(id, count, RarityType::NoRank); }
    int DailyDraws() {
        auto it = profile().DailyMission.find(static_cast<int>(DailyMissionType::DrawBlackBox_1));
        // A missing entry counts as no draws; find does not create one, as operator[] would.
        return it == profile().DailyMission.end() ? 0 : it->second.getIntValue();
    }
    // How many pieces the gear bag holds plus the shards of every kind.
    int BagWorth() {
        int worth = static_cast<int>(HalvoUtils::GetGearSlot().size());
        // Keys are left out, so paying with one does not lower the worth and the change equals the
        // item won.
        for (const auto& [id, stack] : HalvoUtils::GetItemSlot())
            if (stack && id != QV_ShopPanel::kBlackKeyId && id != QV_ShopPanel::kGreenKeyId) worth += stack->carryNumber;
        return worth;
    }
    // Counts like BagWorth, a gear piece as one and a stack by its number, so that the two can be
    // added.
    static int Worth(const GameItemPtr& item) {
        return InventoryDataManager::IsGear(*item) ? 1 : item->carryNumber;
    }

    void RestartAndLoad() {
        world.tw.Restart();
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::LoadUserProfile_Locally();
        GameLanguageManager::InitText();
        Build();
    }
};

TEST(QVShopPanel, TheBlackChestIsPaidByIntroStepWeeklyTimeOrAKey) {
    struct Case {
        const char* name;
        int introStep;
        int64_t dueFromNow;
        int keys;
        Payment payment;
        int keysAfter;
        int64_t dueAfterFromNow;  // relative to now
    };
    // Free openings come before keys: at step 0 and when the weekly time has come, a held key
    // stays at 1. The weekly opening alone restarts the countdown, to kFreeBlackBoxTicks from now
    // and not from the due time an hour ago. A due time of exactly now already counts as come.
    const Case cases[] = {
        {"intro step 2", 2, 24 * kHour, 0, Payment::FreeByIntro, 0, 24 * kHour},
        {"intro step 0", 0, 24 * kHour, 1, Payment::FreeByIntro, 1, 24 * kHour},
        {"weekly time come", 8, -kHour, 1, Payment::FreeByWeek, 1, QV_ShopPanel::kFreeBlackBoxTicks},
        {"weekly time exactly now", 8, 0, 0, Payment::FreeByWeek, 0, QV_ShopPanel::kFreeBlackBoxTicks},
        {"a key", 8, 24 * kHour, 2, Payment::Keys, 1, 24 * kHour},
        {"no key", 3, 24 * kHour, 0, Payment::Refused, 0, 24 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld w;
        w.profile().userIntroStep = c.introStep;
        w.SetDue(QV_CountItem::BlackBox, c.dueFromNow);
        if (c.keys) w.GiveKeys(QV_ShopPanel::kBlackKeyId, c.keys);
        const int worth = w.BagWorth();
        // Asked before the press, because a weekly opening moves the due time ahead and the chest
        // is no longer free afterwards.
        EXPECT_EQ(QV_ShopPanel::BlackBoxFree(), c.payment == Payment::FreeByIntro || c.payment == Payment::FreeByWeek);

        w.shop->PressBlackBox(1);

        EXPECT_EQ(QV_ShopPanel::lastPayment, c.payment);
        EXPECT_EQ(HalvoUtils::GetItemNumber(QV_ShopPanel::kBlackKeyId), c.keysAfter);
        // This is exact to the tick: the case runs no frame between SetDue and here, so the clock
        // has not been stepped.
        EXPECT_EQ(w.Due(QV_CountItem::BlackBox), w.Now() + c.dueAfterFromNow);
        const bool paid = c.payment != Payment::Refused;
        EXPECT_EQ(w.shop->isDrawing, paid);
        EXPECT_EQ(w.DailyDraws(), paid ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(w.shop->Draw_Display), paid);
        if (paid) {
            ASSERT_TRUE(w.shop->Draw_Display->item);
            EXPECT_EQ(w.BagWorth(), worth + ShopWorld::Worth(w.shop->Draw_Display->item)) << "the item won is in the bag";
        } else {
            EXPECT_EQ(w.BagWorth(), worth);
            EXPECT_TRUE(w.shop->notice->gameObject()->activeSelf()) << "the page says a key is needed";
        }
    }
}

TEST(QVShopPanel, EveryTenthOpeningAtMostGivesASuperiorPiece) {
    struct Case {
        int64_t left;
        bool superior;
        int64_t leftAfter;
    };
    // The counter tells how many openings may still pass without a sure superior piece. At 0 or
    // below the piece is superior and the counter goes back to 9; nine more openings bring it down
    // to 0, and the tenth is sure again. From 1 and 10 it just falls by one.
    for (const Case& c : {Case{0, true, 9}, Case{-3, true, 9}, Case{1, false, 0}, Case{10, false, 9}}) {
        SCOPED_TRACE(c.left);
        ShopWorld w;
        w.profile().userIntroStep = 3;  // no shards before step 5
        w.GiveKeys(QV_ShopPanel::kBlackKeyId, 1);
        HalvoUtils::SetCountDownValue(QV_CountItem::BlackBox_ToRare, c.left);
        const std::vector<GameItemPtr> won = QV_ShopPanel::DrawBlackBoxes(1);
        ASSERT_EQ(won.size(), 1u);
        // In the other cases the rarity is left open, since the counter only limits how long the
        // wait can get.
        if (c.superior) {
            EXPECT_EQ(won[0]->itemRarity, RarityType::Superior);
        }
        EXPECT_TRUE(InventoryDataManager::IsGear(*won[0]));
        EXPECT_EQ(HalvoUtils::GetCountDownValue(QV_CountItem::BlackBox_ToRare), c.leftAfter);
    }
}

TEST(QVShopPanel, TheDrawLandsInTheBagOnceAcrossPressesAndARestart) {
    ShopWorld w;
    // With three keys a second opening could be paid for, so a press wrongly accepted would show
    // as 1 key instead of 2.
    w.GiveKeys(QV_ShopPanel::kBlackKeyId, 3);
    const int worth = w.BagWorth();
    w.shop->PressBlackBox(1);
    ASSERT_TRUE(w.shop->Draw_Display);
    const int won = ShopWorld::Worth(w.shop->Draw_Display->item);
    // One repeat calls the handler directly, the other goes through the disabled button; neither
    // may take a key or add an item.
    w.shop->PressBlackBox(1);
    w.shop->blackBoxButton->Press();
    EXPECT_FALSE(w.shop->blackBoxButton->interactable()) << "the chest waits for the draw page";
    EXPECT_EQ(HalvoUtils::GetItemNumber(QV_ShopPanel::kBlackKeyId), 2) << "presses during a draw cost nothing";
    EXPECT_EQ(w.BagWorth(), worth + won);

    // the player quits while the chest opens: the draw was paid and saved once
    w.RestartAndLoad();
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(HalvoUtils::GetItemNumber(QV_ShopPanel::kBlackKeyId), 2);
    EXPECT_EQ(w.BagWorth(), worth + won);
    EXPECT_EQ(w.DailyDraws(), 1);
    EXPECT_FALSE(w.shop->isDrawing) << "a reopened page draws again";
    EXPECT_FALSE(QV_ShopPanel::BlackBoxFree());
}

TEST(QVShopPanel, ClosingTheDrawReturnsToTheShopAndGivesItsButtonsBack) {
    ShopWorld w;
    // Step 2 makes the opening free, so no key is needed here.
    w.profile().userIntroStep = 2;
    w.shop->PressBlackBox(1);
    ASSERT_TRUE(w.shop->Draw_Display);
    // This handle watches the page through its closing, to show that it is gone once the clip has
    // ended.
    eng::Handle<QV_BuyChest> page = w.shop->Draw_Display;
    w.world.tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.1f);
    page->exitButton->Press();
    EXPECT_EQ(w.tab->requestedPage, 0);
    EXPECT_EQ(w.tab->requestedTime, 0.0f) << "the pager moves at once";
    EXPECT_FALSE(w.shop->isDrawing);
    EXPECT_TRUE(w.shop->blackBoxButton->interactable());
    EXPECT_EQ(QV_CheckIntro::instance()->drawGemGearCloses, 1);
    w.world.tw.RunSeconds(QV_BuyChest::kCloseSeconds + 0.1f);
    EXPECT_FALSE(page);
}

TEST(QVShopPanel, TheAnimationRelayGivesTheDrawButtonsBack) {
    ShopWorld w;
    w.shop->isDrawing = true;
    auto* relay = eng::GameObject::Create("Relay")->AddComponent<QV_AniReflector>();
    // SendMessage picks the method by its name at run time, so the compiler would not notice a
    // rename of ShowShopBtn. No draw page exists here: the flag was set by hand, and the relay
    // alone must clear it.
    relay->gameObject()->SendMessage("ShowShopBtn");
    EXPECT_FALSE(w.shop->isDrawing);
}

TEST(QVShopPanel, TheBadgeShowsWhileAChestCanBeOpened) {
    struct Case {
        const char* name;
        int introStep;
        int64_t greenDue, blackDue;
        int greenKeys, blackKeys;
        bool badge;
    };
    // One way to open a chest is enough for the badge. Step 2 lights it without a key or a free
    // chest while step 3 does not, and a due time of 0 from now already counts as free.
    const Case cases[] = {
        {"nothing", 8, kHour, kHour, 0, 0, false},
        {"intro step 2 without key or free chest", 2, kHour, kHour, 0, 0, true},
        {"intro step 3", 3, kHour, kHour, 0, 0, false},
        {"green chest free", 8, -kHour, kHour, 0, 0, true},
        {"black chest free", 8, kHour, 0, 0, 0, true},
        {"a green key", 8, kHour, kHour, 1, 0, true},
        {"a black key", 8, kHour, kHour, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld w;
        w.profile().userIntroStep = c.introStep;
        w.SetDue(QV_CountItem::GreenBox, c.greenDue);
        w.SetDue(QV_CountItem::BlackBox, c.blackDue);
        if (c.greenKeys) w.GiveKeys(QV_ShopPanel::kGreenKeyId, c.greenKeys);
        if (c.blackKeys) w.GiveKeys(QV_ShopPanel::kBlackKeyId, c.blackKeys);
        EXPECT_EQ(QV_ShopPanel::HaveCaution(), c.badge);
    }
}

TEST(QVShopPanel, ABadgeThatCannotReadItsCountdownKeepsItsStateAndSaysSo) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        ShopWorld w;
        // The first HaveCaution call fixes the last known state: step 2 lights the badge, step 8
        // does not. The step is then switched, so a fresh calculation would give the opposite and
        // only a kept state can match.
        w.profile().userIntroStep = before ? 2 : 8;
        ASSERT_EQ(QV_ShopPanel::HaveCaution(), before);
        w.profile().userIntroStep = before ? 8 : 2;
        w.profile().userCountDown.erase(static_cast<int>(QV_CountItem::BlackBox));
        // Clears what earlier calls logged, so the warning can only come from the HaveCaution call
        // below.
        w.world.tw.log().Clear();
        EXPECT_EQ(QV_ShopPanel::HaveCaution(), before);
        EXPECT_TRUE(w.world.tw.log().Contains("badge finds no countdown 10002", eng::LogLevel::Warning));
    }
}

TEST(QVShopPanel, ThePackButtonShowsThatNoPackIsOnSale) {
    ShopWorld w;
    ASSERT_NE(QV_VeskoStartPack::instance(), nullptr);
    EXPECT_TRUE(QV_VeskoStartPack::instance()->DailyWeeklyPackageGroup);
    EXPECT_FALSE(w.shop->packPanel->activeSelf());
    w.shop->packButton->Press();
    EXPECT_TRUE(w.shop->packPanel->activeSelf());
    w.shop->LeavePage();
    EXPECT_FALSE(w.shop->packPanel->activeSelf());
}

TEST(QVShopPanelLayout, ThePageFitsAndReadsInEachWindow) {
    testing_support::OnACanvasOfEachWindow("HomeCanvas", [](testing_support::TestWorld& tw, eng::RectTransform& canvas) {
        GameLanguageManager::InitText();
        QV_ShopPanel* shop = QV_ShopPanel::Build(popup_layout::Stretch("Page1", &canvas));
        // The pack panel starts hidden; it and the notice are switched on so that their labels and
        // rectangles are measured too.
        shop->packPanel->SetActive(true);
        shop->notice->gameObject()->SetActive(true);
        tw.RunFrames(2);
        const eng::Vector2 window{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
        // The returned count must reach 8, which keeps the check from passing on a page that shows
        // hardly any labels.
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*shop->gameObject(), window), 8);
        for (const char* name : {"BlackChest", "PackOffers", "Title", "Notice"}) {
            SCOPED_TRACE(name);
            eng::Transform* part = shop->transform()->Find(name);
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(testing_support::LiesWithin(*eng::RectTransform::Of(part), canvas));
        }
    });
}

}  // namespace
