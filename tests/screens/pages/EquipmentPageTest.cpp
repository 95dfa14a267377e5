/*
 * Runs the equipment page, its popups and the rules behind them against a prepared profile,
 * checking both the stored data and what the widgets show. Most tests create the world first, then
 * build the page under a small pager, put gear into the hero's bag, call Setup so the list picks
 * it up, and press through cells and popups. The popups and the pager are reached through static
 * instances, so the page, its cells and the test all act on the same objects. Equipping shows in
 * the data at once, while closing a popup needs frames to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/pages/QV_BBB_Popup.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_HeroPage.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/ScrollRectEx.h"
#include "platform/storage/StoreSettings.h"
#include "screens/home/HomeTab.h"
#include "screens/shop/QV_PurchaseCenter.h"
#include "support/InventoryWorld.h"
#include "support/LayoutFit.h"

namespace {

using testing_support::InventoryWorld;

// Writes the item straight into the hero's bag under bagId, replacing an earlier one with that id.
// An open page is not told, so call Setup afterwards if its list should show the piece. The item
// id follows from the bag id (501 gives 11501), and the returned pointer shares the bag's object,
// which lets a test compare identity.
GameItemPtr Piece(UserWarrior& hero, int bagId, QV_ItemType kind, RarityType rarity = RarityType::Worn, int level = 1) {
    auto item = std::make_shared<GameItem>();
    item->itemId = 11000 + bagId;
    item->bagId = bagId;
    item->qv_itemType = kind;
    item->itemRarity = rarity;
    item->itemMainLevel = level;
    hero.warriorGearSlot[bagId] = item;
    return item;
}

// The slot map is keyed by EquipmentType while the tests speak in EquipSlot, so the cast through
// int relies on both enums numbering the slots alike. A slot with no entry reads as kEmptySlot,
// the same as one that was emptied.
int Worn(UserWarrior& hero, EquipSlot slot) {
    auto found = hero.warriorEquipSlot.find(static_cast<EquipmentType>(static_cast<int>(slot)));
    return found == hero.warriorEquipSlot.end() ? QV_PopupItemEquip::kEmptySlot : found->second;
}

// The page in a holder of a stand-in pager whose sideways scrolling the ring choice holds.
struct Page {
    // Needs a live world before it runs, since it creates game objects; that is why the tests
    // declare the world above the Page.
    Page() {
        GameLanguageManager::InitText();
        eng::GameObject* root = eng::GameObject::Create("Home");
        popup_layout::MakeCanvas(*root, 0);
        eng::RectTransform* view = popup_layout::Stretch("Pager", root->transform());
        pager = view->gameObject()->AddComponent<ScrollRectEx>();
        // Set explicitly so that a later false can only come from the ring question, and a later
        // true from its release.
        pager->SetHorizontal(true);
        ScrollRectEx::SetInstance(pager);
        // the home pager that holds its sideways scrolling for the ring question
        view->gameObject()->AddComponent<HomeTab>()->MotherScroll = pager;
        page = QV_EquipmentPanel::Build(popup_layout::Stretch("Page2", view));
    }
    // Neither pointer owns anything: both components belong to the object tree under "Home".
    ScrollRectEx* pager = nullptr;
    QV_EquipmentPanel* page = nullptr;
};

// The first three pairs share one offset (15011 - 4951 = 10060). By that offset 15012 would give
// 10061, yet it must give 10050, the same piece as 15001, so plain subtraction is not enough.
TEST(QVHeroPage, ReturnHeroShardGivesEachHeroItsPiece) {
    const std::pair<int, int> cases[] = {{15001, 10050}, {15002, 10051}, {15011, 10060}, {15012, 10050}};
    for (auto [hero, piece] : cases) {
        SCOPED_TRACE(hero);
        EXPECT_EQ(QV_HeroPage::ReturnHeroShard(hero), piece);
    }
}

TEST(QVPopupItemEquip, PressEquipPutsEachKindIntoItsSlot) {
    struct Case {
        QV_ItemType kind;
        EquipSlot slot;
    };
    const Case cases[] = {{QV_ItemType::MeleeWeapon, EquipSlot::Weapon},
                          {QV_ItemType::ShootWeapon, EquipSlot::Staff},
                          {QV_ItemType::Armor, EquipSlot::Armor},
                          {QV_ItemType::Bomb, EquipSlot::Bomb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new world for each case keeps the previous piece out of bag and slots, so bag id 501
        // can be reused and the list holds exactly one cell.
        InventoryWorld w;
        Page p;
        GameItemPtr piece = Piece(w.hero(), 501, c.kind);
        p.page->Setup();
        ASSERT_EQ(p.page->oneList.size(), 1u);
        p.page->oneList[0]->OnClickItem();
        ASSERT_TRUE(QV_PopupItemEquip::IsOpen());
        EXPECT_FALSE(QV_PopupItemEquip::instance()->justInfo()) << "the page's popup has its Equip button";
        QV_PopupItemEquip::instance()->PressEquip();
        EXPECT_EQ(Worn(w.hero(), c.slot), 501);
        EXPECT_TRUE(p.page->oneList.empty()) << "a worn piece leaves the gear list";
        ASSERT_TRUE(p.page->slotIcons.contains(c.slot));
        // Compares pointers: the slot icon must hold the bag's own item, not an equal copy.
        EXPECT_EQ(p.page->slotIcons[c.slot]->GetCache(), piece);
        // The slot and the list were checked before any frame ran; only the popup's closing needs
        // this time.
        w.tw().RunSeconds(0.5f);
        EXPECT_FALSE(QV_PopupItemEquip::IsOpen());
    }
}

// Heroes come from userHeroMap instead of the gear bag, and level 0 marks one that is not owned.
// The hero slot therefore holds the hero's item id, where a gear slot holds a bag id.
TEST(QVPopupItemEquip, AnOwnedHeroTakesTheHeroSlotAndAnUnownedOneIsRefused) {
    InventoryWorld w;
    ProfileChecker::CheckProfile();
    auto owned = std::make_shared<GameItem>();
    owned->itemId = 15003;
    owned->qv_itemType = QV_ItemType::Hero;
    owned->itemMainLevel = 2;
    w.profile().userHeroMap[15003] = owned;
    // Copied from the owned hero so that the two differ in id and level alone, leaving the level
    // as the reason for the refusal.
    auto locked = std::make_shared<GameItem>(*owned);
    locked->itemId = 15004;
    locked->itemMainLevel = 0;
    w.profile().userHeroMap[15004] = locked;

    EXPECT_TRUE(QV_PopupItemEquip::Equip(*owned, EquipSlot::Hero));
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Hero), 15003);
    EXPECT_FALSE(QV_PopupItemEquip::Equip(*locked, EquipSlot::Hero));
    // A refused hero must leave the earlier choice in place, not empty the slot.
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Hero), 15003);
    EXPECT_TRUE(w.tw().log().Contains("Hero 15004 is not owned", eng::LogLevel::Error));
}

// Each refusal is provoked alone: first the sword is in the bag but the slot is wrong, then the
// slot is right but the bag entry is gone. The local pointer keeps the sword alive after the
// erase.
TEST(QVPopupItemEquip, APieceOutsideTheBagOrTheWrongSlotChangesNothing) {
    InventoryWorld w;
    GameItemPtr sword = Piece(w.hero(), 7, QV_ItemType::MeleeWeapon);
    EXPECT_FALSE(QV_PopupItemEquip::Equip(*sword, EquipSlot::Armor));
    EXPECT_TRUE(w.tw().log().Contains("does not fit slot 2", eng::LogLevel::Error));
    w.hero().warriorGearSlot.erase(7);
    EXPECT_FALSE(QV_PopupItemEquip::Equip(*sword, EquipSlot::Weapon));
    EXPECT_TRUE(w.tw().log().Contains("is not in the gear bag", eng::LogLevel::Error));
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Weapon), QV_PopupItemEquip::kEmptySlot);
}

// A ring fits two slots, so PressEquip only opens the question and writes nothing; the slot is
// filled once a ring button or ChooseRing answers. Every way out, by answering or by leaving the
// page, must close the question and let the pager scroll again.
TEST(QVEquipmentPanel, ARingAsksItsSlotWhileThePagerStandsStill) {
    InventoryWorld w;
    Page p;
    Piece(w.hero(), 31, QV_ItemType::Accessory);
    p.page->Setup();
    p.page->oneList[0]->OnClickItem();
    QV_PopupItemEquip::instance()->PressEquip();
    EXPECT_TRUE(p.page->ringChoiceOpen());
    EXPECT_FALSE(p.pager->horizontal()) << "the pager stands still while the ring slot is asked";
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Ring_1), QV_PopupItemEquip::kEmptySlot);

    p.page->ring2Button->Press();
    EXPECT_FALSE(p.page->ringChoiceOpen());
    EXPECT_TRUE(p.pager->horizontal());
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Ring_2), 31);

    // the same ring moved to the other slot is worn once
    p.page->BeginRingChoice(w.hero().warriorGearSlot[31]);
    // Ring 31 is still worn in Ring_2 here, so choosing Ring_1 also has to clear the old slot, or
    // one bag piece would be worn twice.
    p.page->ChooseRing(EquipSlot::Ring_1);
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Ring_1), 31);
    EXPECT_EQ(Worn(w.hero(), EquipSlot::Ring_2), QV_PopupItemEquip::kEmptySlot);

    // leaving the page with the question open gives the pager back
    p.page->BeginRingChoice(w.hero().warriorGearSlot[31]);
    p.page->LeavePage();
    EXPECT_FALSE(p.page->ringChoiceOpen());
    EXPECT_TRUE(p.pager->horizontal());
}

// Rarity decides first and level only breaks ties: bag 3 (Superior, level 4) precedes bag 2
// (Superior, level 1), then comes bag 4 (Rare), and bag 1 is last despite its level 9.
TEST(QVEquipmentPanel, UnwornGearIsSortedByRarityThenLevel) {
    InventoryWorld w;
    Piece(w.hero(), 1, QV_ItemType::Armor, RarityType::Worn, 9);
    Piece(w.hero(), 2, QV_ItemType::MeleeWeapon, RarityType::Superior, 1);
    Piece(w.hero(), 3, QV_ItemType::Bomb, RarityType::Superior, 4);
    Piece(w.hero(), 4, QV_ItemType::ShootWeapon, RarityType::Rare, 2);
    Piece(w.hero(), 5, QV_ItemType::Armor, RarityType::Legendary, 1);
    // Worn by writing the slot map directly. As the only Legendary piece, 5 would head the list if
    // worn gear were not filtered out.
    w.hero().warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Armor))] = 5;
    std::vector<int> order;
    for (const GameItemPtr& item : QV_EquipmentPanel::GetItemListToCheckIntro()) order.push_back(item->bagId);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 1})) << "the worn piece 5 is not listed";
}

TEST(QVEquipmentPanel, ANewPieceRaisesTheBadgeUntilThePageIsSeen) {
    InventoryWorld w;
    Page p;
    EXPECT_FALSE(QV_EquipmentPanel::HaveCaution());
    GameItem sword;
    sword.itemId = 11001;
    sword.itemType = ItemType::Weapon;
    sword.qv_itemType = QV_ItemType::MeleeWeapon;
    // Goes through the inventory manager, which chooses the bag id itself, so the id is taken from
    // the return value.
    const int bagId = InventoryDataManager::AddItemToInventory(sword, w.hero(), false, 1);
    ASSERT_TRUE(w.hero().warriorGearSlot.contains(bagId));
    EXPECT_TRUE(QV_EquipmentPanel::HaveCaution());
    p.page->Setup();
    ASSERT_EQ(p.page->oneList.size(), 1u);
    EXPECT_TRUE(p.page->oneList[0]->hintIcon->activeSelf()) << "the new piece shows its mark";
    // Setup alone leaves the mark on; this call clears both the stored state and the marks on
    // cells already built, with no new Setup.
    p.page->TotalNotSeen();
    EXPECT_FALSE(QV_EquipmentPanel::HaveCaution());
    EXPECT_FALSE(p.page->oneList[0]->hintIcon->activeSelf());
}

// myPet maps a pet id to its level, with 0 meaning locked. Unlocking raises 0 to 1 and must do
// nothing from then on, and equipping is ignored while the level is 0.
TEST(QVPetPage, UnlockRaisesALevelZeroPetOnceAndEquipTakesOnlyAnUnlockedPet) {
    InventoryWorld w;
    Page p;
    ProfileChecker::CheckProfile();
    GameLanguageManager::InitText();
    ASSERT_EQ(w.profile().myPet[1], 0);
    p.page->Setup();
    p.page->petBtn->Press();
    ASSERT_EQ(p.page->petList.size(), 7u);
    p.page->petList[0]->OnClickMe();
    ASSERT_TRUE(QV_PetPage::IsOpen());
    QV_PetPage* page = QV_PetPage::instance();
    EXPECT_EQ(page->petId(), 1);

    page->OnClickEquip();
    EXPECT_EQ(w.profile().currentPet, 0) << "a locked pet is not taken along";
    int calls = 0;
    // Counts unlocks that took effect. The level alone would not reveal a second press that left
    // it at 1 but still ran the callback.
    page->callBack = [&] { ++calls; };
    page->OnClickUnlock();
    page->OnClickUnlock();
    EXPECT_EQ(w.profile().myPet[1], 1);
    EXPECT_EQ(calls, 1) << "the second press finds the pet unlocked";
    EXPECT_FALSE(page->unlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(p.page->petList[0]->lockCover->gameObject()->activeSelf());
    page->OnClickEquip();
    EXPECT_EQ(w.profile().currentPet, 1);
    EXPECT_EQ(page->equipCaption->text(), "Equipped");
}

// No equipment page is built here, which is what makes the gear popup open for information only,
// with its buttons hidden.
TEST(QVItemIcon, ATapOpensTheGearOrTheItemPopup) {
    InventoryWorld w;
    GameLanguageManager::InitText();
    // The template has to be registered before the cell lambda loads it by path.
    QV_ItemIcon::RegisterTemplate();
    auto cell = [](const GameItemPtr& item) {
        auto* icon = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate()->GetComponent<QV_ItemIcon>();
        icon->Setup(item);
        return icon;
    };
    GameItemPtr sword = Piece(w.hero(), 9, QV_ItemType::MeleeWeapon);
    cell(sword)->TheBtn->Press();
    ASSERT_TRUE(QV_PopupItemEquip::IsOpen());
    EXPECT_EQ(QV_PopupItemEquip::instance()->item(), sword);
    EXPECT_TRUE(QV_PopupItemEquip::instance()->justInfo()) << "away from the equipment page it only informs";
    EXPECT_FALSE(QV_PopupItemEquip::instance()->buttons->activeSelf());
    EXPECT_FALSE(QV_PopupItemInfo::IsOpen());

    auto scroll = std::make_shared<GameItem>();
    scroll->itemId = 10002;
    // A carried number of 0 is the edge case: the label must still read 1.
    scroll->carryNumber = 0;
    cell(scroll)->TheBtn->Press();
    ASSERT_TRUE(QV_PopupItemInfo::IsOpen());
    EXPECT_EQ(QV_PopupItemInfo::instance()->item(), scroll);
    EXPECT_EQ(QV_PopupItemInfo::instance()->countLabel->text(), "Owned: 1") << "the count shows at least 1";
}

// The conversion spreads the scrolls with the shop's rule.
TEST(QVBBBPopup, TheConversionsScrollsSpreadTheAmountOverDistinctKinds) {
    // The spread is random, so the test checks properties that hold for any draw instead of exact
    // stacks.
    testing_support::TestWorld tw;
    const std::set<int> allowed{10002, 10003, 10004, 10005, 10006, 10008};
    const std::pair<int, int> cases[] = {{10, 3}, {5, 6}, {1, 6}};
    for (auto [amount, kinds] : cases) {
        SCOPED_TRACE(testing::Message() << amount << " over " << kinds);
        const auto scrolls = QV_PurchaseCenter::ToRandomScroll(amount, kinds);
        std::set<int> ids;
        int total = 0;
        for (const GameItemPtr& s : scrolls) {
            EXPECT_TRUE(allowed.contains(s->itemId)) << s->itemId;
            ids.insert(s->itemId);
            total += s->carryNumber;
        }
        // The set drops repeated ids, so equal sizes mean that no kind came back twice.
        EXPECT_EQ(ids.size(), scrolls.size()) << "each kind once";
        // Each stack needs at least one scroll, so the smaller number is the limit: 10 over 3
        // gives at most 3 stacks, 5 over 6 at most 5, and 1 over 6 a single one.
        EXPECT_LE(static_cast<int>(ids.size()), std::min(amount, kinds));
        EXPECT_EQ(total, amount);
    }
}

TEST(QVBBBPopup, TheRepairOffersItAndTheConversionPaysOnce) {
    InventoryWorld w;
    GameLanguageManager::InitText();
    ProfileChecker::CheckProfile();
    EXPECT_EQ(QV_BBB_Popup::instance(), nullptr) << "no retired scrolls, no popup";
    // Sums all six kinds because the conversion may hand out any of them; only the total can be
    // predicted.
    const int before = HalvoUtils::GetItemNumber(10002) + HalvoUtils::GetItemNumber(10003) +
                       HalvoUtils::GetItemNumber(10004) + HalvoUtils::GetItemNumber(10005) +
                       HalvoUtils::GetItemNumber(10006) + HalvoUtils::GetItemNumber(10008);
    auto retired = std::make_shared<GameItem>();
    retired->itemId = retired->bagId = 10007;
    retired->carryNumber = 12;
    w.hero().warriorItemSlot[10007] = retired;
    // The same repair that raised no popup earlier now finds the 12 retired scrolls and offers the
    // conversion.
    ProfileChecker::CheckProfile();
    w.tw().RunFrames(1);
    QV_BBB_Popup* popup = QV_BBB_Popup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ownedLabel->text(), "Owned: 12");
    popup->convertButton->Press();
    // Pressed again before any frame runs, while the popup still exists. Paying twice would make
    // the difference 24 instead of 12.
    popup->convertButton->Press();
    const int after = HalvoUtils::GetItemNumber(10002) + HalvoUtils::GetItemNumber(10003) +
                      HalvoUtils::GetItemNumber(10004) + HalvoUtils::GetItemNumber(10005) +
                      HalvoUtils::GetItemNumber(10006) + HalvoUtils::GetItemNumber(10008);
    EXPECT_EQ(after - before, 12);
    EXPECT_FALSE(w.hero().warriorItemSlot.contains(10007));
    w.tw().RunSeconds(0.5f);
    EXPECT_EQ(QV_BBB_Popup::instance(), nullptr);
}

// This test gets a bare TestWorld for each window, so it creates the save manager and profile
// itself. The profile must exist before GetCurrentWarrior is dereferenced.
TEST(EquipmentLayout, ThePageAndItsPopupsFitEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        eng::StoreSettings settings;
        // PBKDF2 work grows linearly with this count, and the set-up is repeated for every window.
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        ProfileChecker::CheckProfile();
        UserWarrior& hero = *StaticHelper::GetCurrentWarrior();
        // Odd ids become armor and even ids melee weapons, giving four and three pieces, all
        // unworn, so the list has several cells to lay out.
        for (int i = 1; i <= 7; ++i) Piece(hero, i, i % 2 ? QV_ItemType::Armor : QV_ItemType::MeleeWeapon);
        Page p;
        p.page->Setup();
        p.page->petBtn->Press();
        // Opens the ring question so that its labels are measured together with the page's; it is
        // cancelled before the cells are checked.
        p.page->BeginRingChoice(Piece(hero, 20, QV_ItemType::Accessory));
        tw.RunFrames(2);
        // The lower bound keeps the check from passing on a page that shows hardly any labels.
        EXPECT_GT(testing_support::ExpectLabelsReadableInside(*p.page->gameObject(), window), 10);
        p.page->CancelRingChoice();
        for (QV_ItemIcon* cell : p.page->oneList) {
            auto* rect = eng::RectTransform::Of(cell->transform());
            EXPECT_TRUE(testing_support::LiesWithin(*rect, *eng::RectTransform::Of(p.page->transform())));
        }
        // Building the page already provides these popups, so they are filled through their
        // instances without a click.
        QV_PopupItemEquip::instance()->Setup(hero.warriorGearSlot[1]);
        QV_PetPage::instance()->Setup(1);
        QV_PopupItemInfo::instance()->Setup(HalvoUtils::GetItem(10002));
        auto retired = std::make_shared<GameItem>();
        retired->itemId = retired->bagId = 10007;
        retired->carryNumber = 3;
        hero.warriorItemSlot[10007] = retired;
        // The retired scrolls are put in the bag first, so that the popup has an owned count to
        // show when it is created.
        eng::Resources::LoadTemplate(QV_BBB_Popup::kTemplatePath).Instantiate();
        tw.RunFrames(2);
        for (eng::GameObject* popup : {QV_PopupItemEquip::instance()->gameObject(), QV_PetPage::instance()->gameObject(),
                                       QV_PopupItemInfo::instance()->gameObject(), QV_BBB_Popup::instance()->gameObject()}) {
            SCOPED_TRACE(popup->name());
            EXPECT_GT(testing_support::ExpectLabelsReadableInside(*popup, window), 3);
        }
    });
}

// The popups of the page stay open, with their frames playing, until the player leaves them.
TEST(QVEquipmentPanel, ItsPopupsStayOpenUntilLeft) {
    // Elsewhere half a second of frames is enough for a popup to close, so one still open after a
    // full second is not on its way out.
    InventoryWorld w;
    Page p;
    Piece(w.hero(), 31, QV_ItemType::Accessory);
    p.page->Setup();
    p.page->oneList[0]->OnClickItem();
    ASSERT_TRUE(QV_PopupItemEquip::IsOpen());
    w.tw().RunSeconds(1.0f);
    EXPECT_TRUE(QV_PopupItemEquip::IsOpen()) << "the gear popup closed itself";
    QV_PetPage::instance()->Setup(1);
    w.tw().RunSeconds(1.0f);
    EXPECT_TRUE(QV_PetPage::IsOpen()) << "the pet page closed itself";
}

}  // namespace
