#include "screens/home/QV_CheckIntro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/HomeTab.h"
#include "screens/home/IntroBlockerLayout.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_AAAPetUnlock.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;
using testing_support::TestWorldOptions;

TestWorldOptions Window(int width, int height) { return TestWorldOptions::OfScreen(width, height); }

// The home pager with its shop, equipment and missions pages over a new player's profile, as
// the blocker finds it when the home screen has run a moment.
struct IntroHome {
    explicit IntroHome(int width = 1280, int height = 720) : world(Window(width, height)) {
        ProfileChecker::CheckProfile();
        GameLanguageManager::InitText();
        canvas = eng::GameObject::Create("HomeCanvas");
        popup_layout::MakeCanvas(*canvas, 0);
        tab = home_screen::BuildPager(canvas->transform());
        world.tw.RunSeconds(0.3f);
    }

    UserProfile& profile() { return *world.profile; }
    testing_support::TestWorld& tw() { return world.tw; }
    int step() const { return world.profile->userIntroStep; }
    // A piece of unworn gear in the current hero's bag.
    void GivePiece(int bagId = 501) {
        auto item = std::make_shared<GameItem>();
        item->itemId = 11000 + bagId;
        item->bagId = bagId;
        item->qv_itemType = QV_ItemType::MeleeWeapon;
        item->itemRarity = RarityType::Worn;
        item->itemMainLevel = 1;
        StaticHelper::GetCurrentWarrior()->warriorGearSlot[bagId] = item;
    }
    // The step stored, with no save pending (the last one has run).
    void Stored(int step) {
        world.profile->userIntroStep = step;
        tw().RunSeconds(1.1f);
        ASSERT_FALSE(SaveDataManager::HasPendingSave());
    }
    // The overlays shown, by index.
    static std::vector<int> Shown() {
        std::vector<int> shown;
        if (QV_CheckIntro* intro = QV_CheckIntro::Live())
            for (int i = 0; i < QV_CheckIntro::kBlockCount; ++i)
                if (intro->BlockShown(i)) shown.push_back(i);
        return shown;
    }

    ProfileWorld world;
    eng::GameObject* canvas = nullptr;
    HomeTab* tab = nullptr;
};

const std::vector<int> kNone{};

TEST(QVCheckIntro, EveryStartMovesAnInterruptedGuideBackToTheStartOfItsPart) {
    struct Case {
        int stored;
        int normalised;
        bool logged;  // a value no intro writes
    };
    const Case cases[] = {{-3, -11, false}, {-11, -11, false}, {-40, -11, true}, {0, 0, false}, {1, 1, false},
                          {2, 1, false},    {3, 3, false},     {4, 3, false},    {5, 3, false}, {6, 6, false},
                          {7, 7, false},    {8, 8, false},     {9, 9, false},    {12, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        IntroHome home;
        home.Stored(c.stored);
        QV_CheckIntro::instance()->EveryStart();
        EXPECT_EQ(home.step(), c.normalised);
        EXPECT_EQ(QV_CheckIntro::NormalisedStep(c.stored), c.normalised);
        EXPECT_TRUE(SaveDataManager::HasPendingSave()) << "saved with a delay in every case";
        EXPECT_EQ(home.tw().log().Contains("lies outside -11 to 9", eng::LogLevel::Warning), c.logged);
    }
}

// Each opening of the home screen shows the overlay of the step reached, or removes the blocker
// when no guided step is due.
TEST(QVCheckIntro, SetUpShowsTheOverlayOfTheStepOrRemovesTheBlocker) {
    struct Case {
        int stored;
        std::vector<int> shown;
        bool stays;
    };
    const Case cases[] = {{-11, {0}, true}, {-3, {0}, true}, {0, kNone, false}, {1, {1}, true}, {2, {1}, true},
                          {3, {3}, true},   {4, {3}, true},  {5, {3}, true},    {6, kNone, false},
                          {7, kNone, false}, {8, kNone, false}, {9, kNone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        IntroHome home;
        home.Stored(c.stored);
        QV_CheckIntro::instance()->SetUp();
        home.tw().RunFrames(1);
        EXPECT_EQ(QV_CheckIntro::Live() != nullptr, c.stays);
        EXPECT_EQ(IntroHome::Shown(), c.shown);
    }
}

TEST(QVCheckIntro, CheckIntroShowsEachGuidedStepsOverlay) {
    struct Case {
        int step;
        std::vector<int> shown;
    };
    const Case cases[] = {{1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}, {5, {5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        IntroHome home;
        home.GivePiece();
        home.tab->ClickTabSuperFast(HomeTab::kEquipmentPage);
        home.tw().RunFrames(2);
        home.profile().userIntroStep = c.step;
        QV_CheckIntro* intro = QV_CheckIntro::instance();
        intro->CheckIntro();
        if (c.step == 4) {
            EXPECT_EQ(IntroHome::Shown(), kNone) << "the item step waits for the page to settle";
            home.tw().RunSeconds(0.6f);
            intro->itemVec2 = {1, 2};
            intro->CheckIntro();
            home.tw().RunSeconds(0.6f);
            const eng::Vector3 at = intro->itemObj->localPosition();
            EXPECT_FLOAT_EQ(at.x, 220.0f);
            EXPECT_FLOAT_EQ(at.y, 200.0f - 440.0f);
            EXPECT_FLOAT_EQ(QV_EquipmentPanel::Instance()->TheMover->offsetMax().y, -200.0f);
        }
        EXPECT_EQ(IntroHome::Shown(), c.shown);
        if (c.step == 1) {
            EXPECT_FALSE(home.tab->LowerNotice[HomeTab::kShopPage]->activeSelf());
        }
        if (c.step == 3) {
            EXPECT_TRUE(QV_ShopPanel::Instance()->gameObject()->activeSelf());
        }
    }
}

// A new profile's home screen offers only the start button: the area title reads the first
// battle, the other doors and every tab badge are hidden.
TEST(QVCheckIntro, ANewProfileGetsTheFirstRunLayout) {
    IntroHome home;
    QV_MissionPanel* page = QV_MissionPanel::instance;
    ASSERT_NE(page, nullptr);
    for (auto& badge : home.tab->LowerNotice) badge->SetActive(true);
    home.Stored(-11);
    home.profile().isNewUser = false;
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    intro->SetUp();

    EXPECT_TRUE(home.profile().isNewUser);
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{0});
    home.tw().RunFrames(1);
    auto* guide = intro->block[0]->GetComponent<IntroGuide>();
    ASSERT_TRUE(guide->title && guide->title->gameObject()->activeInHierarchy());
    EXPECT_EQ(guide->title->GetComponentInChildren<FontPro>()->text(), "Your first battle");
    EXPECT_EQ(page->currentAreaId->text(), "Your first battle");
    EXPECT_TRUE(testing_support::LiesWithin(*guide->title, *eng::RectTransform::Of(page->currentAreaId->transform())))
        << "the title lies over the area title";
    EXPECT_EQ(page->StartButton->GetComponent<eng::Image>()->sprite(), intro->startButtonImage);
    const std::vector<std::pair<const char*, eng::GameObject*>> hidden = {
        {"EventWeek_Btn", page->EventWeek_Btn.get()},
        {"Facebook_Btn", page->Facebook_Btn.get()},
        {"SideB_Package", page->SideB_Package ? page->SideB_Package->gameObject() : nullptr},
        {"SideB_OffRe", page->SideB_OffRe ? page->SideB_OffRe->gameObject() : nullptr},
        {"SideB_Login", page->SideB_Login ? page->SideB_Login->gameObject() : nullptr},
        {"EventBtn_Locked", page->EventBtn_Locked.get()},
        {"LuckyWalkBtn_Locked", page->LuckyWalkBtn_Locked.get()},
        {"RaidBtn", page->RaidBtn ? page->RaidBtn->gameObject() : nullptr},
        {"DarkModeBtn", page->DarkModeBtn.get()},
        {"Tower_Btn", page->Tower_Btn ? page->Tower_Btn->gameObject() : nullptr},
        {"XmasTower_Btn", page->XmasTower_Btn ? page->XmasTower_Btn->gameObject() : nullptr},
        {"Invite_Btn", page->Invite_Btn ? page->Invite_Btn->gameObject() : nullptr},
    };
    for (const auto& [name, object] : hidden) {
        SCOPED_TRACE(name);
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->activeSelf());
    }
    for (int p = 0; p < HomeTab::kPageCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(home.tab->LowerNotice[p]->activeSelf());
        EXPECT_FLOAT_EQ(home.tab->LowerNotice[p]->transform()->localPosition().y, -999.0f);
    }
}

// Each guided tap saves its step with a delay and shows what comes next.
TEST(QVCheckIntro, EachGuidedTapSavesItsStep) {
    using Tap = void (QV_CheckIntro::*)();
    struct Case {
        const char* name;
        int from;
        Tap tap;
        int saved;
        std::vector<int> shown;
        int page;  // the page the pager was asked for, -1 none
    };
    const Case cases[] = {
        {"WelcomePack", 0, &QV_CheckIntro::OnClickGetWelcomePack, 1, {1}, -1},
        {"Shop", 1, &QV_CheckIntro::ClickShopButton, 2, {2}, HomeTab::kShopPage},
        {"FreeDraw", 2, &QV_CheckIntro::DrawGemGear, 3, kNone, -1},
        {"Gear", 3, &QV_CheckIntro::ClickGearButton, 4, kNone, HomeTab::kEquipmentPage},
        {"Item", 4, &QV_CheckIntro::AfterClickItemButton, 5, {5}, -1},
        {"Equip", 5, &QV_CheckIntro::ClickEquipButton, 6, kNone, -1},
        {"MainPage", 6, &QV_CheckIntro::ClickMainPageButton, 8, {7}, HomeTab::kMissionsPage},
        {"Events", 8, &QV_CheckIntro::ClickEventButton, 8, kNone, -1},
        {"TreasureBox", 8, &QV_CheckIntro::ClickDrawTreasureBoxButton, 9, kNone, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntroHome home;
        home.Stored(c.from);
        QV_CheckIntro* intro = QV_CheckIntro::instance();
        home.tab->requestedPage = -1;
        (intro->*c.tap)();
        EXPECT_EQ(home.step(), c.saved);
        EXPECT_TRUE(SaveDataManager::HasPendingSave());
        EXPECT_EQ(IntroHome::Shown(), c.shown);
        EXPECT_EQ(home.tab->requestedPage, c.page);
    }
}

// The whole guided part by its taps: the welcome pack to the equipped piece, then the main page
// and the events door, where the home screen is complete and the blocker goes.
TEST(QVCheckIntro, TheGuideRunsFromTheWelcomePackToACompleteHomeScreen) {
    IntroHome home;
    home.GivePiece();
    home.Stored(0);
    QV_CheckIntro::instance()->OnClickGetWelcomePack();
    QV_CheckIntro::Live()->ClickShopButton();
    home.tw().RunSeconds(0.5f);
    QV_CheckIntro::Live()->DrawGemGear();
    EXPECT_FALSE(QV_ShopPanel::Instance()->gameObject()->activeSelf()) << "the shop gives way to the draw";
    QV_CheckIntro::Live()->AfterDrawGemGear();
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{3});
    QV_CheckIntro::Live()->ClickGearButton();
    home.tw().RunSeconds(0.6f);
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{4});
    QV_CheckIntro::Live()->PressItem();
    EXPECT_EQ(home.step(), 5) << "the icon told the blocker of the tap";
    ASSERT_TRUE(QV_PopupItemEquip::IsOpen());
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{5});
    const int bagId = QV_PopupItemEquip::instance()->item()->bagId;
    QV_CheckIntro::Live()->ClickEquipButton();
    EXPECT_EQ(home.step(), 6);
    EXPECT_EQ(QV_CheckIntro::Live(), nullptr) << "the guided part is over";
    const auto& worn = StaticHelper::GetCurrentWarrior()->warriorEquipSlot;
    EXPECT_TRUE(std::any_of(worn.begin(), worn.end(), [&](const auto& slot) { return slot.second == bagId; }));
    home.tw().RunSeconds(0.5f);
    QV_CheckIntro::instance()->ClickMainPageButton();
    EXPECT_EQ(home.step(), 8);
    QV_CheckIntro::Live()->ClickEventButton();
    home.tw().RunFrames(1);
    EXPECT_EQ(QV_CheckIntro::Live(), nullptr);
    EXPECT_FALSE(home.tw().log().Contains("intro:", eng::LogLevel::Warning));
}

// With no unworn gear the item step has nothing to point at: the guided part ends instead of
// holding the screen.
TEST(QVCheckIntro, AnEmptyGearListEndsTheGuidedPartAtStepSix) {
    IntroHome home;
    home.Stored(4);
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    intro->CheckIntro();
    home.tw().RunSeconds(0.6f);
    intro->PressItem();
    EXPECT_EQ(home.step(), 6);
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
    home.tw().RunFrames(1);
    EXPECT_EQ(QV_CheckIntro::Live(), nullptr);
    EXPECT_TRUE(home.tw().log().Contains("lists no gear to tap", eng::LogLevel::Warning));
}

// The pet guide, from the pet-unlock popup's collect to the main page, each tap showing the
// next overlay; the pet is unlocked and taken along, and the blocker stays while it runs.
TEST(QVCheckIntro, ThePetGuideLeadsThroughUnlockingAndEquippingThePet) {
    IntroHome home;
    home.Stored(8);
    QV_AAAPetUnlock::instance()->Collect();
    QV_CheckIntro* intro = QV_CheckIntro::Live();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isPetTut);
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{8});

    struct Step {
        const char* name;
        void (QV_CheckIntro::*tap)();
        std::vector<int> shown;
    };
    const Step steps[] = {
        {"EquipmentTab", &QV_CheckIntro::ClickAfterPetEquipButton, {9}},
        {"PetButton", &QV_CheckIntro::ClickAfterPet_PetButton, {10}},
        {"SelectPet", &QV_CheckIntro::ClickAfterPet_SelectPet, {11}},
        {"Unlock", &QV_CheckIntro::ClickAfterPet_UnlockPet, {12}},
        {"Equip", &QV_CheckIntro::ClickAfterPet_EquipPet, kNone},
        {"MainPage", &QV_CheckIntro::ClickAfterPet_MainPage, {15}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        home.tw().RunSeconds(0.5f);
        ASSERT_EQ(QV_CheckIntro::Live(), intro) << "the blocker stays through the pet guide";
        (intro->*s.tap)();
        EXPECT_EQ(IntroHome::Shown(), s.shown);
    }
    EXPECT_EQ(home.profile().myPet[1], 1);
    EXPECT_EQ(home.profile().currentPet, 1);
    EXPECT_EQ(home.tab->requestedPage, HomeTab::kMissionsPage);
    intro->FinishPetGuide();
    home.tw().RunFrames(1);
    EXPECT_EQ(QV_CheckIntro::Live(), nullptr);
    EXPECT_EQ(home.step(), 8);
}

// Each overlay's hole and tap area lie over its control, and its line reads a table text inside
// the window, in landscape and upright windows.
TEST(QVCheckIntro, EachOverlaysHoleLiesOverItsControl) {
    for (eng::Vector2 window : testing_support::kFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        IntroHome home(static_cast<int>(window.x), static_cast<int>(window.y));
        home.GivePiece();
        // the events door is there once the home screen is complete
        home.profile().userIntroStep = 8;
        QV_MissionPanel::instance->RefreshUI();
        QV_CheckIntro* intro = QV_CheckIntro::instance();
        QV_EquipmentPanel::Instance()->Setup();
        struct Case {
            int index;
            int page;  // the page in view
        };
        const Case cases[] = {{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 1}, {14, 1}, {15, 2}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            home.tab->ClickTabSuperFast(c.page);
            home.tw().RunFrames(2);
            if (c.index == 4) QV_EquipmentPanel::Instance()->Setup();
            intro->CloseAllIntro();
            intro->ShowBlock(c.index);
            home.tw().RunFrames(2);
            auto* guide = intro->block[c.index]->GetComponent<IntroGuide>();
            ASSERT_NE(guide, nullptr);
            eng::RectTransform* target = intro_blocker::TargetOf(c.index);
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(guide->cover->activeSelf()) << "its control is on screen";
            const auto want = target->GetWorldCorners();
            const auto got = guide->tapArea->GetWorldCorners();
            for (int corner : {0, 2}) {
                EXPECT_NEAR(got[corner].x, want[corner].x, 1.0f);
                EXPECT_NEAR(got[corner].y, want[corner].y, 1.0f);
            }
            // the hole's centre, in the blocker's canvas, is the control's centre
            eng::Vector2 centre;
            auto* root = eng::RectTransform::Of(intro->transform());
            ASSERT_TRUE(root->ScreenPointToLocal({(want[0].x + want[2].x) / 2, (want[0].y + want[2].y) / 2}, centre));
            const eng::Vector4 hole = guide->mask->material.GetVector("_Center");
            EXPECT_NEAR(hole.x, centre.x, 1.0f);
            EXPECT_NEAR(hole.y, centre.y, 1.0f);
            testing_support::ExpectInsideWindow(*guide->hand, window);
            // the line, and on the first-run layout the first battle's title over the area title
            EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*intro->block[c.index], window), c.index == 0 ? 2 : 1);
            EXPECT_GT(intro->GetComponent<eng::Canvas>()->sortingOrder(),
                      target->GetComponentInParent<eng::Canvas>()->rootCanvas()->sortingOrder())
                << "the overlay lies over its control";
        }
        // the equip button lies on the item's popup: the overlay comes over the popup
        home.tab->ClickTabSuperFast(HomeTab::kEquipmentPage);
        home.tw().RunFrames(2);
        QV_EquipmentPanel::Instance()->Setup();
        QV_EquipmentPanel::Instance()->oneList.front()->OnClickItem();
        ASSERT_TRUE(QV_PopupItemEquip::IsOpen());
        intro->CloseAllIntro();
        intro->ShowBlock(5);
        home.tw().RunFrames(2);
        auto* guide = intro->block[5]->GetComponent<IntroGuide>();
        ASSERT_TRUE(guide->cover->activeSelf());
        eng::RectTransform* equip = intro_blocker::TargetOf(5);
        EXPECT_TRUE(testing_support::LiesWithin(*equip, *guide->tapArea) && testing_support::LiesWithin(*guide->tapArea, *equip));
        EXPECT_GT(intro->GetComponent<eng::Canvas>()->sortingOrder(),
                  equip->GetComponentInParent<eng::Canvas>()->rootCanvas()->sortingOrder());
    }
}

// An overlay whose control is not on screen covers nothing: the screen is never held without
// a control to tap.
TEST(QVCheckIntro, AnOverlayWithoutItsControlCoversNothing) {
    IntroHome home;
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    for (int index : {5, 10, 11, 12, 13}) {
        SCOPED_TRACE(index);
        intro->CloseAllIntro();
        intro->ShowBlock(index);
        home.tw().RunFrames(1);
        EXPECT_FALSE(intro->block[index]->GetComponent<IntroGuide>()->cover->activeSelf());
    }
}

// Tapping an overlay's tap area runs its step's operation.
TEST(QVCheckIntro, AnOverlaysTapRunsItsStep) {
    IntroHome home;
    home.Stored(1);
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    intro->CheckIntro();
    home.tw().RunFrames(1);
    intro->block[1]->GetComponent<IntroGuide>()->tap->Press();
    EXPECT_EQ(home.step(), 2);
    EXPECT_EQ(IntroHome::Shown(), std::vector<int>{2});
}

// A step raised outside the blocker (a profile loaded over this one) takes its overlay away:
// the first-run layout does not stay over a home screen past the intro.
TEST(QVCheckIntro, AStepRaisedElsewhereIsCheckedAgain) {
    struct Case {
        int raisedTo;
        std::vector<int> shown;
        bool stays;
    };
    const Case cases[] = {{3, {3}, true}, {6, kNone, false}, {9, kNone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raisedTo);
        IntroHome home;
        home.Stored(-11);
        QV_CheckIntro::instance()->SetUp();
        home.tw().RunFrames(1);
        ASSERT_EQ(IntroHome::Shown(), std::vector<int>{0});
        home.profile().userIntroStep = c.raisedTo;
        home.tw().RunFrames(2);
        EXPECT_EQ(QV_CheckIntro::Live() != nullptr, c.stays);
        EXPECT_EQ(IntroHome::Shown(), c.shown);
    }
}

eng::RectTransform* TabOf(IntroHome& home, int page) {
    return eng::RectTransform::Of(home.tab->transform()->FindDeep("Tab" + std::to_string(page + 1)));
}

// A pointer finds the tap area over the control, and the dimmed screen everywhere else: the
// rest of the home screen takes no taps while the overlay is shown.
TEST(QVCheckIntro, APointerReachesOnlyTheGuidedControl) {
    IntroHome home;
    auto* events = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    home.Stored(1);
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    intro->CheckIntro();
    home.tw().RunFrames(2);
    auto centreOf = [](const eng::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        return eng::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    struct Case {
        const char* name;
        eng::RectTransform* under;
        const char* first;
    };
    const Case cases[] = {
        {"ShopTab", intro_blocker::TargetOf(1), "Tap"},
        {"StartButton", intro_blocker::TargetOf(0), "Above"},
        {"EquipmentTab", TabOf(home, HomeTab::kEquipmentPage), "Right"},
        {"AchievementTab", TabOf(home, HomeTab::kAchievementPage), "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.under, nullptr);
        const auto hits = events->RaycastAll(centreOf(*c.under));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->name(), c.first);
    }
}

}  // namespace
