#include "screens/home/HomeTopBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/rules/QV_PlayerExp.h"
#include "data/text/FontPro.h"
#include "platform/ui/Canvas.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/shop/QV_PopupBuyEnergy.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int64_t kSecond = eng::kTicksPerSecond;

// A home canvas with the banner on it and a profile of 20 energy at most, the new profile's
// own save already written, so that a save the banner asks for shows as pending.
struct BannerWorld {
    BannerWorld() {
        eng::GameObject* canvas = eng::GameObject::Create("HomeCanvas");
        canvas->UseTransform<eng::RectTransform>();
        popup_layout::MakeCanvas(*canvas, 0);
        banner = BuildTopBanner(canvas->transform());
        world.profile->playerEnergyMax = 20;
        world.profile->userCoin = 1000;
        world.tw.RunSeconds(1.5f);
        EXPECT_FALSE(SaveDataManager::HasPendingSave());
    }
    int64_t Now() const { return QV_TimeUtils::Now().ticks; }
    int64_t& Start() { return world.Count(1); }
    std::string Shown(const eng::Handle<FontPro>& label) const { return label ? label->text() : "<none>"; }
    bool CountingDown() const { return banner->energyCountDown->gameObject()->activeSelf(); }
    // The copies in the air, with what each carries.
    std::vector<int> Flying(const HomeCollectItem* ref) const {
        std::vector<int> values;
        for (eng::Transform* child : ref->transform()->parent()->children()) {
            auto* icon = child->gameObject()->GetComponent<HomeCollectItem>();
            if (icon && icon != ref && child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyPending())
                values.push_back(icon->coinCarryValue);
        }
        return values;
    }

    testing_support::ProfileWorld world;
    HomeTopBanner* banner = nullptr;
};

// Energy comes back one point per full 300 seconds since the stored start, up to the maximum;
// energy above the maximum (a purchase) is left alone, and a start of -1 with energy missing
// fills it at once.
TEST(HomeTopBanner, FillingGrantsTheEnergyDueSinceTheStoredStart) {
    struct Case {
        const char* name;
        int energy;
        std::optional<int64_t> agoSeconds;  // none: the stored start is -1
        int energyAfter;
        std::optional<int64_t> agoAfter;    // none: -1
        bool startUnchanged;
        const char* countDown;              // null: no count-down
        bool saved;
    };
    const Case cases[] = {
        {"ThreePointsDue", 10, 1000, 13, 100, false, "03:20", true},
        {"NoFullStep", 10, 250, 10, 250, true, "00:50", false},
        {"FullAfterTwoHours", 19, 7200, 20, std::nullopt, false, nullptr, true},
        {"AboveTheMaximum", 25, 1000, 25, 1000, true, nullptr, false},
        {"NoStartStored", 5, std::nullopt, 20, std::nullopt, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerWorld w;
        w.world.profile->playerEnergy = c.energy;
        const int64_t now = w.Now();
        w.Start() = c.agoSeconds ? now - *c.agoSeconds * kSecond : -1;
        const int64_t startBefore = w.Start();

        HomeTopBanner::InitTopBanner();

        EXPECT_EQ(w.world.profile->playerEnergy, c.energyAfter);
        if (c.startUnchanged) {
            EXPECT_EQ(w.Start(), startBefore);
        } else {
            EXPECT_EQ(w.Start(), c.agoAfter ? now - *c.agoAfter * kSecond : -1);
        }
        EXPECT_EQ(w.CountingDown(), c.countDown != nullptr);
        if (c.countDown) {
            EXPECT_EQ(w.banner->energyCountDown->label->text(), c.countDown);
        }
        EXPECT_EQ(SaveDataManager::HasPendingSave(), c.saved);
        EXPECT_EQ(w.Shown(w.banner->energy), std::to_string(c.energyAfter) + "/20");
        EXPECT_FLOAT_EQ(w.banner->energyBar->fillAmount(), std::min(1.0f, static_cast<float>(c.energyAfter) / 20.0f));
    }
}

// When the count-down runs out a point is earned only up to the maximum: energy raised to or
// above it in the meantime stays as it is, and the restore stops.
TEST(HomeTopBanner, AnEarnedPointStopsAtTheMaximum) {
    struct Case {
        const char* name;
        int energyAtExpiry;
        int energyAfter;
        bool goesOn;
    };
    const Case cases[] = {
        {"BelowTheMaximum", 15, 16, true},
        {"OneBelow", 19, 20, false},
        {"RaisedToTheMaximum", 20, 20, false},
        {"BoughtAboveIt", 25, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerWorld w;
        w.world.profile->playerEnergy = 10;
        w.Start() = w.Now() - 299 * kSecond;
        HomeTopBanner::InitTopBanner();
        ASSERT_TRUE(w.CountingDown());
        w.world.profile->playerEnergy = c.energyAtExpiry;

        w.world.tw.RunSeconds(1.5f);

        EXPECT_EQ(w.world.profile->playerEnergy, c.energyAfter);
        EXPECT_EQ(w.CountingDown(), c.goesOn);
        if (c.goesOn) {
            EXPECT_NEAR(static_cast<double>(w.Now() - w.Start()) / kSecond, 0.5, 0.1);
            EXPECT_NEAR(w.banner->energyCountDown->nextTick, 299.5f, 0.1f);
        } else {
            EXPECT_EQ(w.Start(), -1);
        }
    }
}

// Coming back to the foreground grants the energy due while away, once the home page is ready.
TEST(HomeTopBanner, RegainingFocusGrantsTheEnergyDueWhileAway) {
    struct Case {
        const char* name;
        bool ready;
        bool focused;
        int energyAfter;
    };
    const Case cases[] = {
        {"Regained", true, true, 13},
        {"HomeNotReady", false, true, 10},
        {"Lost", true, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerWorld w;
        w.world.profile->playerEnergy = 10;
        w.Start() = w.Now() - 200 * kSecond;
        HomeTopBanner::InitTopBanner();
        ASSERT_EQ(w.world.profile->playerEnergy, 10);
        DontDestroy::isReady = c.ready;
        // the game was away for 800 seconds: the stored start is now 1000 seconds ago
        w.Start() -= 800 * kSecond;

        w.world.tw.world().SendApplicationFocus(c.focused);

        EXPECT_EQ(w.world.profile->playerEnergy, c.energyAfter);
        EXPECT_EQ(w.Shown(w.banner->energy), std::to_string(c.energyAfter) + "/20");
        if (c.energyAfter == 13) {
            EXPECT_TRUE(SaveDataManager::HasPendingSave());
            EXPECT_EQ(w.banner->energyCountDown->label->text(), "03:20");
        }
    }
}

// A spray is 30 icons, or 31 above 30 with the rest on the last; together they carry the amount.
TEST(HomeTopBanner, AnAmountIsSharedAmongThirtyOrThirtyOneIcons) {
    struct Case {
        int total;
        std::vector<int> expected;
    };
    auto icons = [](int count, int each) { return std::vector<int>(count, each); };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {7, join(icons(7, 1), icons(23, 0))},
        {30, icons(30, 1)},
        {31, icons(31, 1)},
        {60, join(icons(30, 2), {0})},
        {0, icons(30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(HomeTopBanner::IconShares(c.total), c.expected);

        BannerWorld w;
        HomeTopBanner::InitTopBanner();
        w.banner->AddItemToHomeScreen(c.total, ItemType::GameGem, nullptr);
        EXPECT_EQ(w.Flying(w.banner->gemRef.get()).size(), c.expected.size());
        EXPECT_EQ(w.Shown(w.banner->gemValue), "0") << "the counter rises as the icons land";
        w.world.tw.RunSeconds(2.5f);
        EXPECT_EQ(w.banner->flyingIcons(), 0);
        EXPECT_EQ(w.banner->gemForDisplay, c.total);
        EXPECT_EQ(w.Shown(w.banner->gemValue), std::to_string(c.total));
    }
}

// Each kind flies into its own counter; kinds other than energy and gems fly as coins.
TEST(HomeTopBanner, IconsLandOnTheCounterOfTheirKind) {
    struct Case {
        ItemType type;
        int coins;
        int gems;
        int energy;
    };
    const Case cases[] = {
        {ItemType::Coin, 1045, 0, 10},
        {ItemType::LootCoin, 1045, 0, 10},
        {ItemType::GameGem, 1000, 45, 10},
        {ItemType::EnergyBar, 1000, 0, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BannerWorld w;
        w.world.profile->playerEnergy = 10;
        w.Start() = w.Now();
        HomeTopBanner::InitTopBanner();
        w.banner->AddItemToHomeScreen(45, c.type, nullptr);
        w.world.tw.RunSeconds(2.5f);
        EXPECT_EQ(w.banner->coinForDisplay, c.coins);
        EXPECT_EQ(w.banner->gemForDisplay, c.gems);
        EXPECT_EQ(w.banner->energyForDisplay, c.energy);
        EXPECT_EQ(w.Shown(w.banner->energy), std::to_string(c.energy) + "/20");
    }
}

// The last run's coins: the counter first shows the coins without them and start is locked;
// 0.8 s later 31 icons fly them in, and at the end the counter shows the profile's coins and
// start is free. A refill while they wait does not fly them twice.
TEST(HomeTopBanner, TheLastRunsCoinsFlyInWhileStartIsLocked) {
    for (bool refilledWhileWaiting : {false, true}) {
        SCOPED_TRACE(refilledWhileWaiting ? "RefilledWhileWaiting" : "Once");
        BannerWorld w;
        auto* panel = eng::GameObject::Create("MissionPanel")->AddComponent<QV_MissionPanel>();
        panel->StartButton = eng::GameObject::Create("Start")->AddComponent<eng::Button>();
        QV_FailedResult::lastWinningExp = 120;

        HomeTopBanner::InitTopBanner();
        EXPECT_EQ(w.Shown(w.banner->coinValue), "880");
        EXPECT_FALSE(panel->StartButton->interactable());
        w.world.tw.RunSeconds(0.5f);
        if (refilledWhileWaiting) HomeTopBanner::InitTopBanner();
        w.world.tw.RunSeconds(0.25f);
        EXPECT_TRUE(w.Flying(w.banner->coinRef.get()).empty());

        w.world.tw.RunUntil([&] { return !w.Flying(w.banner->coinRef.get()).empty(); }, 60);
        std::vector<int> expected(30, 4);
        expected.push_back(0);
        EXPECT_EQ(w.Flying(w.banner->coinRef.get()), expected);
        EXPECT_TRUE(panel->StartButton->interactable());
        EXPECT_EQ(QV_FailedResult::lastWinningExp, 0);

        w.world.tw.RunSeconds(2.5f);
        EXPECT_EQ(w.banner->flyingIcons(), 0);
        EXPECT_EQ(w.Shown(w.banner->coinValue), "1000");
        EXPECT_TRUE(panel->StartButton->interactable());
    }
}

// The experience bar leads to the skill page, coins and gems to the shop page, the energy's
// "+" opens the energy popup.
TEST(HomeTopBanner, ButtonsLeadWhereMoreCanBeHad) {
    BannerWorld w;
    auto* tab = eng::GameObject::Create("HomeTab")->AddComponent<HomeTab>();
    w.banner->PressExp();
    EXPECT_EQ(tab->requestedPage, 3);
    EXPECT_FLOAT_EQ(tab->requestedTime, 0.3f);
    w.banner->PressCoin();
    EXPECT_EQ(tab->requestedPage, 0);
    tab->requestedPage = -1;
    w.banner->PressGem();
    EXPECT_EQ(tab->requestedPage, 0);
    EXPECT_FALSE(QV_PopupBuyEnergy::IsOpen());
    w.banner->PressEn();
    EXPECT_TRUE(QV_PopupBuyEnergy::IsOpen());
}

// Level, experience and the currencies are shown from the profile as readable text.
TEST(HomeTopBanner, FillingShowsTheProfile) {
    BannerWorld w;
    w.world.profile->userLv = 4;
    const int next = QV_PlayerExp::NextExp(4);
    w.world.profile->userExp = next / 4;
    w.world.profile->userGem = 77;
    w.world.profile->playerEnergy = 20;
    HomeTopBanner::InitTopBanner();
    EXPECT_EQ(w.Shown(w.banner->mainLevel), "4");
    EXPECT_EQ(w.Shown(w.banner->ExpValue), std::to_string(next / 4 * 100 / next) + "%");
    EXPECT_NEAR(w.banner->mainLevelExpBar->fillAmount(), 0.25f, 0.01f);
    EXPECT_EQ(w.Shown(w.banner->coinValue), "1000");
    EXPECT_EQ(w.Shown(w.banner->gemValue), "77");
    EXPECT_EQ(w.Shown(w.banner->energy), "20/20");
    EXPECT_FALSE(w.CountingDown());
}

}  // namespace

namespace {

// The banner fits the window in landscape and portrait: every label lies inside the canvas,
// the four groups do not overlap, and each label says something.
TEST(HomeTopBanner, TheStripFitsLandscapeAndPortraitWindows) {
    testing_support::OnACanvasOfEachWindow("HomeCanvas", [](testing_support::TestWorld& tw, eng::RectTransform& canvas) {
        HomeTopBanner* banner = BuildTopBanner(&canvas);
        tw.RunFrames(2);
        auto inside = [&](const eng::RectTransform* rect) { return testing_support::LiesWithin(*rect, canvas); };
        for (const eng::Handle<FontPro>& label :
             {banner->mainLevel, banner->ExpValue, banner->energy, banner->coinValue, banner->gemValue}) {
            SCOPED_TRACE(label->gameObject()->name());
            EXPECT_TRUE(inside(static_cast<eng::RectTransform*>(label->transform())));
            EXPECT_FALSE(label->text().empty());
        }
        std::vector<const eng::RectTransform*> groups;
        for (const char* name : {"Level", "Energy", "Coin", "Gem"})
            for (eng::Transform* child : banner->holder->children())
                if (child->gameObject()->name() == name) groups.push_back(static_cast<eng::RectTransform*>(child));
        ASSERT_EQ(groups.size(), 4u);
        for (size_t i = 0; i + 1 < groups.size(); ++i) {
            EXPECT_TRUE(inside(groups[i]));
            EXPECT_LE(groups[i]->GetWorldCorners()[2].x, groups[i + 1]->GetWorldCorners()[0].x + 0.5f)
                << "group " << i << " overlaps the next";
        }
        EXPECT_TRUE(inside(groups.back()));
    });
}

}  // namespace
