/*
 * Checks the talent wheel: paying for a random upgrade, turning the arrow to the slot of the
 * talent raised, and taking one level back for an ad or for gems. Tests of the page build a Wheel,
 * which fills a profile before it creates and sets up the page, then press the page's methods
 * directly and read its fields and the profile. A chosen random value is pushed before the press
 * that uses it, and time is run forward before a landing is checked. When a test changes the
 * profile in a way the widgets show, it calls Refresh before looking at them. The last two tests
 * cover the level-up text and a single skill box without a page.
 */
#include "screens/skills/QV_SkillTreeUpgrade.h"

#include <gtest/gtest.h>

#include "screens/home/HomeTopBanner.h"
#include "data/rules/QV_Formula.h"
#include "data/services/OneAdsManager.h"
#include "screens/skills/QV_SkillLvUp.h"
#include "screens/skills/QV_SkillTreeBox.h"
#include "data/profile/HalvoUtils.h"
#include "support/ProfileWorld.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

// Maps a slot, counted round the wheel from 0, to a talent id. Levels are stored by talent id
// while the arrow and the rewind buttons work by slot, so slot 6 stands for talent 5. The order
// has to match the page's own, or Level would read the wrong talent.
constexpr int kWheel[9] = {1, 3, 7, 4, 9, 8, 5, 2, 6};

// A page over a profile whose talents sit at the given levels (wheel order), with coins and gems.
struct Wheel {
    // The profile is filled before Setup, so the page's first state already reflects it. Levels
    // left out of the list become 0: {3} raises slot 0 alone. The defaults for account level and
    // coins are high enough to keep those limits out of tests about something else.
    explicit Wheel(std::array<int, 9> levels = {}, int userLv = 100) {
        for (int i = 0; i < 9; ++i) pw.profile->userPassiveAbilityMap[kWheel[i]] = levels[i];
        pw.profile->userLv = userLv;
        pw.profile->userCoin = 10'000'000;
        pw.profile->userGem = 100;
        pw.Count(17001) = 0;
        page = QV_SkillTreeUpgrade::Create();
        page->Setup();
    }
    int Level(int slot) { return pw.profile->userPassiveAbilityMap[kWheel[slot]]; }
    // Gives an empty string when there is no notice or it has no label, so a missing toast fails
    // the comparison instead of dereferencing null.
    std::string Toast() {
        QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::Find();
        return toast && toast->TheMsg ? toast->TheMsg->text() : "";
    }

    testing_support::ProfileWorld pw;
    QV_SkillTreeUpgrade* page = nullptr;
};

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

TEST(QVSkillTreeUpgrade, DegreeToIdCoversTwentyDegreesEachSideOfASlot) {
    struct Case {
        float deg;
        int slot;
    };
    // The cases fit one rule: take the size of the angle within a turn, add 20, divide by 40 and
    // wrap at nine. So -59.9 gives 79.9 / 40, slot 1, while -60 gives 80 / 40, slot 2. At -340 the
    // sum reaches 360, which is slot 9 and wraps to 0. The sign does not matter, as 20 and -20
    // both give slot 1.
    const Case cases[] = {{-360, 0}, {0, 0}, {19.9f, 0}, {20, 1}, {-20, 1}, {-59.9f, 1}, {-60, 2},
                          {-1600, 4}, {-339.9f, 8}, {-340, 0}, {-720 - 160, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        EXPECT_EQ(QV_SkillTreeUpgrade::DegreeToId(c.deg), c.slot);
    }
}

TEST(QVSkillTreeUpgrade, CandidatesFavourLowLevelsAndSkipTheTopAndStrayKeys) {
    Wheel w({16, 15, 0, 16, 16, 16, 16, 16, 16});
    w.pw.profile->userPassiveAbilityMap[42] = 0;  // an old save's key with no slot on the wheel
    const auto candidates = QV_SkillTreeUpgrade::Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    // Candidates come in order of talent id, not of slot. Both weights fit 2 x (16 - level):
    // talent 3 at level 15 gets 2 and talent 7 at level 0 gets 32. Talents at level 16 are left
    // out.
    EXPECT_EQ(candidates[0].passiveId, 3);
    EXPECT_EQ(candidates[0].weight, 2.0f);
    EXPECT_EQ(candidates[1].passiveId, 7);
    EXPECT_EQ(candidates[1].weight, 32.0f);
}

// Each draw lands the arrow on the slot of the talent it raised, from wherever the last one left it.
TEST(QVSkillTreeUpgrade, ADrawPaysRaisesThePickAndLandsOnItsSlot) {
    Wheel w;
    const int coins = w.pw.profile->userCoin;
    const int cost = QV_Formula::Passive_UpgradeCost();
    // weights are all 32 in map order 1..9; a draw at 4.5/9 of the total picks talent 5 (slot 6)
    w.pw.tw.random().Push(4.5 / 9.0);
    // The level and the coins change at the press, before the arrow moves to its end. Nine weights
    // of 32 make 288, and half of that is 144, which lies between 128 and 160, the stretch
    // belonging to talent 5.
    w.page->PressMiddleBtn();
    EXPECT_TRUE(w.page->isRuning);
    EXPECT_FALSE(w.page->isRotatoing);
    EXPECT_EQ(w.page->_result, 5);
    EXPECT_EQ(w.Level(6), 1);
    EXPECT_EQ(w.pw.profile->userCoin, coins - cost);
    // Six slots at -40 degrees plus three full turns of -360 make -1320.
    EXPECT_EQ(w.page->_finalAll, (6 - 0) * -40.0f - 1080);
    EXPECT_EQ(w.page->UpgradeTxt->text(), Text(3224));
    w.page->PressMiddleBtn();  // ignored while the arrow lands
    EXPECT_EQ(QV_Formula::GetTotalUpgradeTimes(), 1);

    w.pw.tw.RunSeconds(QV_SkillTreeUpgrade::kLandSeconds + 0.1f);
    EXPECT_FALSE(w.page->isRuning);
    EXPECT_EQ(w.page->_result, -1);
    // DegreeToId goes by the size of the angle, so a positive reading has to be made negative by
    // whole turns first. An angle read as 120 becomes -3480 and gives slot 6, where 120 itself
    // would give slot 3.
    EXPECT_EQ(QV_SkillTreeUpgrade::DegreeToId(w.page->TheArrow->localEulerAngles().z - 360 * 10), 6);
    ASSERT_NE(QV_SkillLvUp::instance(), nullptr);
    EXPECT_EQ(QV_SkillLvUp::instance()->PassiveName->text(), Text(911005));

    // the second draw starts from slot 6
    w.pw.tw.random().Push(0.0);  // talent 1, slot 0
    w.page->PressMiddleBtn();
    // The way back from slot 6 is +240, and the three turns make it -840. Added to the first -1320
    // this is -2160, exactly six turns, so the arrow ends on slot 0.
    EXPECT_EQ(w.page->_finalAll, (0 - 6) * -40.0f - 1080);
    EXPECT_EQ(QV_SkillTreeUpgrade::DegreeToId(w.page->_endDeg), 0);
}

TEST(QVSkillTreeUpgrade, TooFewCoinsShowsTheNoticeAndChangesNothing) {
    Wheel w;
    // One coin short of the price, the nearest amount that must still be refused.
    w.pw.profile->userCoin = QV_Formula::Passive_UpgradeCost() - 1;
    w.page->PressMiddleBtn();
    EXPECT_FALSE(w.page->isRuning);
    EXPECT_EQ(QV_Formula::GetTotalUpgradeTimes(), 0);
    EXPECT_EQ(w.pw.profile->userCoin, QV_Formula::Passive_UpgradeCost() - 1);
    EXPECT_EQ(w.Toast(), Text(3305));
}

TEST(QVSkillTreeUpgrade, TheLastUpgradeReachesTheTopAndThePageSaysSo) {
    Wheel w({16, 16, 16, 16, 15, 16, 16, 16, 16});
    // No random value is pushed because the draw has a single candidate: talent 9 in slot 4, at
    // level 15.
    w.page->PressMiddleBtn();
    EXPECT_EQ(w.Level(4), 16);
    w.pw.tw.RunSeconds(QV_SkillTreeUpgrade::kLandSeconds + 0.1f);
    EXPECT_FALSE(w.page->CanUpgradeBtn->activeSelf());
    EXPECT_TRUE(w.page->CannotUpgradeBtn->activeSelf());
    EXPECT_EQ(w.page->CannotUpgrade_Txt->text(), Text(3301));
    // Nine talents at level 16 make 144 upgrades in total.
    EXPECT_EQ(w.page->TotalUpgradeTimes_Txt->text(), Text(110026) + " : 144");
}

TEST(QVSkillTreeUpgrade, AnAccountLevelTooLowNamesTheNextLevel) {
    // The total of the levels, 15, is what the account level limits: another upgrade needs level x
    // 1.5 to be above it. The page therefore shows 16, the number of the upgrade that is blocked,
    // and names account level 11, the first that allows it.
    Wheel w({5, 5, 5, 0, 0, 0, 0, 0, 0}, 10);  // 10 x 1.5 is not above 15
    EXPECT_FALSE(QV_SkillTreeUpgrade::HaveCaution());
    EXPECT_TRUE(w.page->CannotUpgradeBtn->activeSelf());
    EXPECT_EQ(w.page->CannotUpgrade_StarLv->text(), "16");
    std::string expected = Text(2203);
    // The table's text carries markers that the page fills in, so the same replacements are made
    // here; 7 and 4 are the lengths of the markers.
    if (auto at = expected.find("<VALUE>"); at != std::string::npos) expected.replace(at, 7, "11");
    if (auto at = expected.find("<NL>"); at != std::string::npos) expected.replace(at, 4, "\n");
    EXPECT_EQ(w.page->CannotUpgrade_Txt->text(), expected);
    const int coins = w.pw.profile->userCoin;
    // The press itself must refuse too, not just the display, so no coins are taken.
    w.page->PressMiddleBtn();
    EXPECT_EQ(w.pw.profile->userCoin, coins);

    w.pw.profile->userLv = 11;  // 16.5 > 15
    w.page->Refresh();
    EXPECT_TRUE(w.page->CanUpgradeBtn->activeSelf());
    EXPECT_FALSE(w.page->CannotUpgradeBtn->activeSelf());
    EXPECT_EQ(w.page->UpgradeTxt->text(), Text(2003));
    EXPECT_TRUE(QV_SkillTreeUpgrade::HaveCaution());
}

TEST(QVSkillTreeUpgrade, TheRewindAreaFollowsTheLevelsAndTheDailyCount) {
    struct Case {
        const char* name;
        int level;
        int64_t rewinds;
        bool area, ad, gem;
    };
    // Something must have been upgraded before a rewind is offered. The first two rewinds of the
    // day cost an ad; from a count of 2 the gem button takes its place.
    const Case cases[] = {{"all at zero", 0, 0, false, false, false},
                          {"first of the day", 1, 0, true, true, false},
                          {"second of the day", 1, 1, true, true, false},
                          {"third of the day", 1, 2, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel w({c.level});
        w.pw.Count(17001) = c.rewinds;
        w.page->Refresh();
        EXPECT_EQ(w.page->Rewind_Rect->activeSelf(), c.area);
        if (!c.area) continue;
        EXPECT_EQ(w.page->Rewind_AdsBtn->activeSelf(), c.ad);
        EXPECT_EQ(w.page->Rewind_GemBtn->activeSelf(), c.gem);
    }
}

TEST(QVSkillTreeUpgrade, AnAdRewindRefundsTheUndoneUpgradeAndCountsTheDay) {
    // 23 upgrades done: the refund is the price of the 23rd
    Wheel w({16, 7, 0, 0, 0, 0, 0, 0, 0});
    const int coins = w.pw.profile->userCoin;
    // An ad that fails must leave the page out of rewind mode, with no talent lit up for choosing.
    OneAdsManager::Ads().SetMode(eng::AdMode::Fail);
    w.page->PressStartRewind_Ads();
    EXPECT_FALSE(w.page->isAdsRewind);
    EXPECT_FALSE(w.page->ShinyBtn[0]->activeSelf());

    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    w.page->PressStartRewind_Ads();
    // The result of the ad is looked for only after two frames have run, not straight after the
    // press.
    w.pw.tw.RunFrames(2);
    ASSERT_TRUE(w.page->isAdsRewind);
    EXPECT_TRUE(w.page->ShinyBtn[0]->activeSelf());
    EXPECT_TRUE(w.page->ShinyBtn[1]->activeSelf());
    EXPECT_FALSE(w.page->ShinyBtn[2]->activeSelf());
    EXPECT_FALSE(w.page->DescriptionGroup->activeSelf());

    w.page->PressChooseRewind(2);  // level 0: nothing changes, the mode stays open
    EXPECT_EQ(w.pw.profile->userCoin, coins);
    EXPECT_TRUE(w.page->ShinyBtn[0]->activeSelf());

    w.page->PressChooseRewind(1);
    // Slot 1 goes from 7 to 6. The refund follows the total of 23 upgrades, not the level of the
    // talent chosen, and comes to 8500 coins. The day's count rises here, when the rewind is
    // carried out.
    EXPECT_EQ(w.Level(1), 6);
    EXPECT_EQ(w.pw.profile->userCoin, coins + (7500 + 500 * 2));  // the 23rd upgrade: band 2, third step
    QV_ItemGet* received = QV_ItemGet::instance();
    ASSERT_EQ(received->cacheList.size(), 1u) << "the refund is shown as the coins received";
    EXPECT_EQ(received->cacheList[0]->carryNumber, 7500 + 500 * 2);
    EXPECT_EQ(w.pw.Count(17001), 1);
    EXPECT_FALSE(w.page->ShinyBtn[0]->activeSelf());
    EXPECT_TRUE(w.page->DescriptionGroup->activeSelf());
}

TEST(QVSkillTreeUpgrade, AGemRewindChecksTheGemsWhenOpenedAndWhenChosen) {
    Wheel w({3});
    w.pw.profile->userGem = 29;
    w.page->PressStartRewind_Gem();
    EXPECT_FALSE(w.page->isGemRewind);
    EXPECT_EQ(w.Toast(), Text(3304));

    w.pw.profile->userGem = 30;
    w.page->PressStartRewind_Gem();
    ASSERT_TRUE(w.page->isGemRewind);
    // The price is 30 gems and is checked again at the choice, since the balance may have dropped
    // after the mode was opened. A refusal changes neither level, coins nor gems.
    w.pw.profile->userGem = 29;  // spent elsewhere while the mode was open
    const int coins = w.pw.profile->userCoin;
    w.page->PressChooseRewind(0);
    EXPECT_EQ(w.Level(0), 3);
    EXPECT_EQ(w.pw.profile->userCoin, coins);
    EXPECT_EQ(w.pw.profile->userGem, 29);

    w.pw.profile->userGem = 45;
    // The refused choice left the mode open, so the same slot can be chosen again without
    // reopening it. The gems are paid now: 45 - 30 leaves 15.
    w.page->PressChooseRewind(0);
    EXPECT_EQ(w.Level(0), 2);
    EXPECT_EQ(w.pw.profile->userGem, 15);
    EXPECT_EQ(w.pw.Count(17001), 1);
}

TEST(QVSkillLvUp, TheFirstWordOfTheDescriptionIsGreen) {
    // Each word is written back with a space after it, hence the space at the end of the expected
    // texts. An empty description has no first word and stays empty, without colour tags.
    EXPECT_EQ(QV_SkillLvUp::HighlightFirstWord("Max HP +10%"), "<color=green>Max</color> HP +10% ");
    EXPECT_EQ(QV_SkillLvUp::HighlightFirstWord("One"), "<color=green>One</color> ");
    EXPECT_EQ(QV_SkillLvUp::HighlightFirstWord(""), "");
}

TEST(QVSkillTreeBox, LocksAtLevelZeroAndNamesTheSkillAbove) {
    testing_support::TestWorld tw;
    eng::GameObject* root = eng::GameObject::Create("Box");
    auto* box = root->AddComponent<QV_SkillTreeBox>();
    box->skillNameLabel = eng::GameObject::Create("Name", root->transform())->AddComponent<eng::Text>();
    box->levelLabel = eng::GameObject::Create("Lv", root->transform())->AddComponent<eng::Text>();
    box->lockedIcon = eng::GameObject::Create("Lock", root->transform());
    box->unlockPart = eng::GameObject::Create("Unlock", root->transform());
    box->selectedEffect = eng::GameObject::Create("Selected", root->transform());
    // The box's parts are wired by hand before Setup, which writes to them. The name text depends
    // on the level as well as the skill: skill 4 shows text 2108 while locked at level 0 and 2114
    // at level 3.
    box->Setup(4, 0);
    EXPECT_EQ(box->skillNameLabel->text(), Text(2108));
    EXPECT_TRUE(box->lockedIcon->activeSelf());
    EXPECT_FALSE(box->unlockPart->activeSelf());
    box->Setup(4, 3);
    EXPECT_EQ(box->skillNameLabel->text(), Text(2114));
    EXPECT_EQ(box->levelLabel->text(), "3");
    EXPECT_FALSE(box->lockedIcon->activeSelf());
    EXPECT_TRUE(box->unlockPart->activeSelf());
    EXPECT_FALSE(box->selectedEffect->activeSelf());
}

}  // namespace
