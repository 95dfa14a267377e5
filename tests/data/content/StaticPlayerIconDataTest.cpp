/*
 * Checks two answers for a player icon: whether it is unlocked, and which text names its
 * requirement. The fixture installs a fake profile in which the first hero alone has a level. Each
 * fixture test then changes hero levels, area counts or the watched ads and asks
 * StaticPlayerIconData again, with no refresh call in between. Requirement texts come through a
 * lookup function passed in by the test. The last test needs no profile and looks at the list of
 * rival names.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/content/StaticPlayerIconData.h"
#include "support/FakeProfileView.h"
#include "support/TestWorld.h"

namespace {

using P = PlayerIconType;

// Value 10 is left out on purpose of this list, as the tests below treat it as lying outside the
// table.
const P kAllIcons[] = {P::UnlockHero_1,      P::UnlockHero_2,      P::UnlockHero_3,      P::UnlockHero_4,
                       P::UnlockHero_5,      P::UnlockHero_6,      P::UnlockHero_7,      P::UnlockHero_8,
                       P::UnlockHero_9,      P::UnlockHero_11,     P::ClearNormalArea_1, P::ClearNormalArea_2,
                       P::ClearNormalArea_3, P::ClearNormalArea_4, P::ClearNormalArea_5, P::ClearNormalArea_6,
                       P::ClearNormalArea_7, P::ClearNormalArea_8, P::ClearNormalArea_9, P::ClearDarkArea_1,
                       P::ClearDarkArea_2,   P::ClearDarkArea_3,   P::AdsMaster,         P::AdsMaster2};

class StaticPlayerIconDataTest : public testing::Test {
protected:
    // Heroes 15001 to 15011 all get an entry, so a locked hero here means level 0 and not a
    // missing key. The missing key has its own check further down.
    void SetUp() override {
        for (int hero = 15001; hero <= 15011; ++hero) profile->heroMainLevels[hero] = 0;
        profile->heroMainLevels[15001] = 1;
    }

    // Asks about each listed icon and keeps those unlocked, so one comparison also catches an icon
    // that opens too early.
    std::set<P> Unlocked() const {
        std::set<P> unlocked;
        for (P icon : kAllIcons) {
            if (StaticPlayerIconData::CheckUnlockIcon(icon)) unlocked.insert(icon);
        }
        return unlocked;
    }

    // Members are built in this order and destroyed in reverse, so the world outlives the
    // fixture's hold on the profile.
    testing_support::TestWorld tw;
    std::shared_ptr<testing_support::FakeProfileView> profile = testing_support::FakeProfileView::Install();
};

// An id without a text comes back as a marker, for example "<Er:7>", so a wrong id shows up in the
// compared string.
std::string TextOf(int id) {
    switch (id) {
        case 256000: return "Get hero";
        case 15003: return "Mira";
        case 2009: return "Clear area <AREA>";
        case 256001: return "Clear dark area <AREA> (dark <AREA>)";
        case 920009: return "Watch <VALUE> videos";
        default: return "<Er:" + std::to_string(id) + ">";
    }
}

}  // namespace


TEST_F(StaticPlayerIconDataTest, NewProfileHasOnlyTheFirstHeroIcon) {
    EXPECT_EQ(Unlocked(), std::set<P>{P::UnlockHero_1});
}

TEST_F(StaticPlayerIconDataTest, AreaIconsUnlockOnceTheNextAreaOpens) {
    // The count has to pass the area's own number: 9 opens the icon of area 8, and area 9 needs
    // 10. Dark areas follow the same rule, with 3 opening dark area 2.
    profile->normalAreas = 9;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::ClearNormalArea_8));
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::ClearNormalArea_9));
    profile->normalAreas = 10;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::ClearNormalArea_9));
    profile->darkAreas = 3;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::ClearDarkArea_2));
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::ClearDarkArea_3));
}

TEST_F(StaticPlayerIconDataTest, AdsIconsCompareTheWatchedCount) {
    auto& watched = profile->achievements[QV_AchievementType::WatchAdsAmount];
    // Just below the limit of 100, so a count that was rounded up before the comparison would fail
    // here.
    watched = 99.9;
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::AdsMaster));
    watched = 100;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::AdsMaster));
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::AdsMaster2));
    watched = 500;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::AdsMaster));
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::AdsMaster2));
}

TEST_F(StaticPlayerIconDataTest, HeroIconsFollowTheHeroesLevels) {
    profile->heroMainLevels[15011] = 3;
    EXPECT_TRUE(StaticPlayerIconData::CheckUnlockIcon(P::UnlockHero_11));
    // a hero missing from the map counts as not owned rather than failing
    profile->heroMainLevels.erase(15005);
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::UnlockHero_5));
}

TEST_F(StaticPlayerIconDataTest, ValuesOutsideTheTableAreLockedWithNoText) {
    for (int value : {0, 10, 12, 100, 110, 204, 303, -1}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(static_cast<P>(value)));
        EXPECT_EQ(StaticPlayerIconData::ReturnUnlockRequireStr(static_cast<P>(value), TextOf), "");
    }
    // SetUp gave hero 15001 level 1, so this icon is locked only because there is no current
    // profile.
    ProfileView::SetCurrent(nullptr);
    EXPECT_FALSE(StaticPlayerIconData::CheckUnlockIcon(P::UnlockHero_1));
}

TEST_F(StaticPlayerIconDataTest, RequirementTexts) {
    EXPECT_EQ(StaticPlayerIconData::ReturnUnlockRequireStr(P::UnlockHero_3, TextOf), "Get hero - Mira");
    EXPECT_EQ(StaticPlayerIconData::ReturnUnlockRequireStr(P::ClearNormalArea_7, TextOf), "Clear area 7");
    // The dark area text holds <AREA> twice, and both places must be filled.
    EXPECT_EQ(StaticPlayerIconData::ReturnUnlockRequireStr(P::ClearDarkArea_2, TextOf), "Clear dark area 2 (dark 2)");
    EXPECT_EQ(StaticPlayerIconData::ReturnUnlockRequireStr(P::AdsMaster2, TextOf), "Watch 500 videos");
}

TEST(StaticPlayerIconData, RivalNames) {
    StaticPlayerIconData::Init();
    // A second call must not append the names again, which would give 2762 instead of 1381.
    StaticPlayerIconData::Init();
    const auto& names = StaticPlayerIconData::FakeName();
    ASSERT_EQ(names.size(), 1381u);
    size_t longest = 0;
    for (const auto& name : names) {
        EXPECT_FALSE(name.empty());
        longest = std::max(longest, name.size());
    }
    EXPECT_LE(longest, 69u);
    // The set drops repeats, so a smaller set shows that the list holds some name more than once.
    EXPECT_LT(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}
