// The healer's free choice and the video offers: what each offers for a given draw, the heal from
// the maximum hit points with the healing rune, capped at the maximum, one choice only, and a
// popup that stays usable when the video fails or none is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EncounterWorld.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "data/types/RuneAffectType.h"
#include "screens/battle_ui/QV_HealOrPower.h"
#include "screens/battle_ui/QV_MasterHeal.h"
#include "screens/battle_ui/QV_MasterSeeAds.h"
#include "screens/battle_ui/QV_SeeAds.h"
#include "support/LayoutFit.h"
#include "support/RuneValuesView.h"

namespace {

using encounter_testing::EncounterWorld;
using Reward = HealerAdPopup::OldManRewardType;

// Counts how often a skill was taken, so a check for 1 also catches a reward that was granted
// twice.
int Taken(int skill) {
    const auto& taken = BattleSkillManager::listOfSkillInt;
    return static_cast<int>(std::count(taken.begin(), taken.end(), skill));
}

// Scripts the next roll of 1..100 to give `roll`.
void NextRoll(testing_support::TestWorld& tw, int roll) { tw.random().Push((roll - 1 + 0.5) / 100.0); }

struct DrawCase {
    const char* name;
    bool masterHeal;  // the master healer, else the old master
    int roll;
    Reward offered;
    // The id whose name and description the popup must show: 29 for the heal and 3 for the attack
    // boost.
    int skillShown;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class VideoOfferDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(VideoOfferDraw, TheRollPicksTheOfferAndAWatchedVideoGrantsIt) {
    const DrawCase& c = GetParam();
    EncounterWorld w(1000);
    // At 100 of 1000 the heal of half the maximum fits below the cap, so its full amount can be
    // read off.
    w.hero->currentHp = 100;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    int followed = 0;
    // The roll is queued before the popup exists, so it is there when the offer is drawn. Roll 29
    // pushes (29 - 1 + 0.5) / 100 = 0.285, the middle of its band, where rounding cannot tip it to
    // 28 or 30.
    NextRoll(w.tw, c.roll);
    // Both popups share this base, so everything after the setup is checked by the same code.
    HealerAdPopup* popup = nullptr;
    if (c.masterHeal) {
        QV_MasterHeal* heal = QV_MasterHeal::instance();
        heal->Setup([&] { ++followed; });
        popup = heal;
        EXPECT_TRUE(QV_MasterHeal::showing);
    } else {
        QV_MasterSeeAds* master = QV_MasterSeeAds::instance();
        master->Setup([&] { ++followed; });
        popup = master;
        EXPECT_TRUE(QV_MasterSeeAds::showing);
    }
    EXPECT_TRUE(w.hub->isPauseBattle());
    EXPECT_EQ(popup->type, c.offered);
    EXPECT_EQ(popup->PowerName->text(), GetTextUtils::GetSkillName(c.skillShown));
    EXPECT_EQ(popup->PowerDesc->text(), GetTextUtils::GetSkillDesc(c.skillShown));

    popup->AdsButton->onClick.Invoke();
    w.tw.RunFrames(2);
    if (c.offered == Reward::Health) {
        // Half of 1000 is 500, and 100 + 500 = 600.
        EXPECT_FLOAT_EQ(w.hero->currentHp, 600.0f);
        EXPECT_EQ(Taken(3), 0);
    } else {
        EXPECT_FLOAT_EQ(w.hero->currentHp, 100.0f);
        EXPECT_EQ(Taken(3), 1) << "the big attack boost";
    }
    EXPECT_EQ(followed, 1);
    EXPECT_FALSE(QV_MasterHeal::showing || QV_MasterSeeAds::showing);
    EXPECT_FALSE(w.hub->isPauseBattle());
}

// Rolls 29 and 30 stand on either side of the old master's limit: below 30 he offers health, from
// 30 on attack. The master healer offers health at 30 and 100 alike.
INSTANTIATE_TEST_SUITE_P(
    Rolls, VideoOfferDraw,
    testing::Values(DrawCase{"MasterRoll29GivesHealth", false, 29, Reward::Health, 29},
                    DrawCase{"MasterRoll30GivesAttack", false, 30, Reward::Attack, 3},
                    DrawCase{"MasterRoll1GivesHealth", false, 1, Reward::Health, 29},
                    DrawCase{"MasterHealerRoll100StillHeals", true, 100, Reward::Health, 29},
                    DrawCase{"MasterHealerRoll30StillHeals", true, 30, Reward::Health, 29}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

struct HealCase {
    const char* name;
    float maxHp;
    float hp;
    // A fraction added to the heal: 0.2 turns 500 into 600.
    float rune;
    float after;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class VideoHeal : public testing::TestWithParam<HealCase> {};

// The amount is half the maximum, rounded with ties to even, then raised by the rune and cut to a
// whole number. For 7 and 0.3: 3.5 rounds to 4, 4 * 1.3 = 5.2 becomes 5, and 1 + 5 = 6. For 5 the
// half, 2.5, rounds down to 2, which gives 3.
TEST_P(VideoHeal, HealsHalfTheMaximumRaisedByTheRuneAndNeverAboveTheMaximum) {
    const HealCase& c = GetParam();
    EncounterWorld w(c.maxHp);
    // Held in a named local so that the rune values stay in place until the video has granted the
    // heal.
    testing_support::RuneValuesView::Installed runes({{RuneAffectType::Heal, c.rune}});
    w.hero->currentHp = c.hp;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_MasterHeal* popup = QV_MasterHeal::instance();
    // The follow-up is left empty, so closing must also work with nothing to run.
    popup->Setup({});
    popup->PressAds();
    w.tw.RunFrames(1);
    EXPECT_FLOAT_EQ(w.hero->currentHp, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, VideoHeal,
    testing::Values(HealCase{"HalfOfTheMaximum", 1000, 100, 0, 600},
                    HealCase{"NotHalfOfWhatIsMissing", 1000, 700, 0, 1000},
                    HealCase{"RaisedByTheRune", 1000, 100, 0.2f, 700},
                    HealCase{"CappedAtTheMaximum", 1000, 450, 0.2f, 1000},
                    HealCase{"HalfRoundsToEvenDown", 5, 1, 0, 3},
                    HealCase{"HalfRoundsToEvenUp", 7, 1, 0, 5},
                    HealCase{"RuneResultTruncated", 7, 1, 0.3f, 6}),
    [](const testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

TEST(HealerPopups, AFailedOrMissingVideoLeavesTheOfferOpenAndUsable) {
    for (eng::AdMode mode : {eng::AdMode::Fail, eng::AdMode::NoneReady}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EncounterWorld w(1000);
        w.hero->currentHp = 100;
        int followed = 0;
        // Roll 10 is below 30, which fixes the offer as health, so the retry has a known result of
        // 600.
        NextRoll(w.tw, 10);
        QV_MasterSeeAds* popup = QV_MasterSeeAds::instance();
        popup->Setup([&] { ++followed; });
        // The mode is set after the popup is open; what counts is the state of the videos at the
        // press.
        OneAdsManager::Ads().SetMode(mode);
        popup->AdsButton->onClick.Invoke();
        w.tw.RunFrames(3);
        EXPECT_TRUE(QV_MasterSeeAds::showing);
        EXPECT_FALSE(popup->closing());
        EXPECT_TRUE(w.hub->isPauseBattle());
        EXPECT_FLOAT_EQ(w.hero->currentHp, 100.0f);
        EXPECT_EQ(followed, 0);

        // the player tries again and the video plays
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
        // The same popup and the same button are used again, so a failed attempt must not leave
        // the button locked or use up the offer.
        popup->AdsButton->onClick.Invoke();
        w.tw.RunFrames(2);
        EXPECT_FLOAT_EQ(w.hero->currentHp, 600.0f);
        EXPECT_EQ(followed, 1);
    }
}

TEST(HealerPopups, LeavingTheVideoOfferGrantsNothingAndRunsTheFollowUpOnce) {
    EncounterWorld w(1000);
    w.hero->currentHp = 100;
    int followed = 0;
    QV_MasterHeal* popup = QV_MasterHeal::instance();
    eng::Handle<QV_MasterHeal> held = popup;
    popup->Setup([&] { ++followed; });
    popup->ExitButton->onClick.Invoke();
    // The second press falls while the popup is still closing, and the follow-up must not run
    // again.
    popup->ExitButton->onClick.Invoke();
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    // A video would succeed now, so the unchanged hit points show that a closing popup refuses the
    // offer.
    popup->PressAds();
    w.tw.RunFrames(1);
    EXPECT_EQ(followed, 1);
    EXPECT_FLOAT_EQ(w.hero->currentHp, 100.0f);
    EXPECT_FALSE(QV_MasterHeal::showing);
    EXPECT_FALSE(w.hub->isPauseBattle());
    w.tw.RunSeconds(0.6f);
    EXPECT_FALSE(held) << "the popup goes 0.5 s after its close";
}

// Each press sequence takes exactly one choice, whichever card comes first.
TEST(HealerPopups, TheHealersChoiceIsTakenOnceOnADoublePress) {
    struct Presses {
        const char* name;
        bool healFirst;
        bool healSecond;
    };
    // Every order of the two cards is tried, so neither card may rely on the other to block a
    // second choice.
    for (const Presses& p : {Presses{"heal twice", true, true}, Presses{"heal then skill", true, false},
                             Presses{"skill twice", false, false}, Presses{"skill then heal", false, true}}) {
        SCOPED_TRACE(p.name);
        EncounterWorld w;
        int followed = 0;
        QV_HealOrPower* popup = QV_HealOrPower::instance();
        popup->Setup([&] { ++followed; });
        EXPECT_TRUE(w.hub->isPauseBattle());
        // The offered skill is drawn by the popup, so it is read before the press and used as the
        // expected value afterwards.
        const int offered = static_cast<int>(popup->skill_Id);
        EXPECT_EQ(popup->Skill_Name->text(), GetTextUtils::GetSkillName(offered));
        EXPECT_EQ(popup->Heal_Name->text(), GetTextUtils::GetSkillName(29));
        const size_t before = BattleSkillManager::listOfSkillInt.size();
        (p.healFirst ? popup->HealButton : popup->SkillButton)->onClick.Invoke();
        (p.healSecond ? popup->HealButton : popup->SkillButton)->onClick.Invoke();
        // The second press must add nothing. The check stops the test on failure, because the last
        // entry is read next.
        ASSERT_EQ(BattleSkillManager::listOfSkillInt.size(), before + 1);
        EXPECT_EQ(BattleSkillManager::listOfSkillInt.back(), p.healFirst ? 29 : offered);
        EXPECT_EQ(followed, 1);
        EXPECT_FALSE(QV_HealOrPower::showing);
        EXPECT_FALSE(w.hub->isPauseBattle());
        // The clip belongs to the first press; a second press that started its own clip would show
        // here.
        EXPECT_TRUE(popup->TheAni->IsPlaying(p.healFirst ? QV_HealOrPower::kHealClip : QV_HealOrPower::kSkillClip));
    }
}

TEST(HealerPopups, ThePlainVideoOfferShowsANumberForShowAndHoldsNothing) {
    // The two rolls on either side of the limit give the heal and the boost, one each.
    for (int roll : {29, 30}) {
        SCOPED_TRACE(roll);
        EncounterWorld w(1000);
        // The texts are loaded before Setup, since the name shown is compared with the table's
        // entry below.
        GameLanguageManager::InitText();
        w.hero->currentHp = 100;
        NextRoll(w.tw, roll);
        QV_SeeAds* popup = QV_SeeAds::instance();
        popup->Setup();
        EXPECT_FALSE(w.hub->isPauseBattle()) << "it holds nothing";
        const std::string name = popup->PowerName->text();
        const std::string table = GameLanguageManager::GetStringById(roll < 30 ? 241034 : 241035);
        ASSERT_NE(table.find("<VALUE>"), std::string::npos) << table;
        // The text before the placeholder must open the shown name, and the number follows it. For
        // an entry such as "Gain <VALUE> now" and a name "Gain 42 now", the prefix is "Gain " and
        // stoi reads 42, stopping at the space.
        const std::string prefix = table.substr(0, table.find("<VALUE>"));
        ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
        const int shown = std::stoi(name.substr(prefix.size()));
        // Only the range is checked, as the number is drawn for display. The heal below is still
        // half the maximum, whatever was shown.
        EXPECT_GE(shown, QV_SeeAds::kShownMin);
        EXPECT_LE(shown, QV_SeeAds::kShownMax);
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
        popup->PressAds();
        w.tw.RunFrames(1);
        if (roll < 30) {
            EXPECT_FLOAT_EQ(w.hero->currentHp, 600.0f);
        } else {
            // This popup grants skill 2, where the old master's attack offer grants skill 3.
            EXPECT_EQ(Taken(2), 1) << "the attack boost";
        }
        eng::Handle<QV_SeeAds> held = popup;
        w.tw.RunSeconds(0.35f);
        EXPECT_FALSE(held);
    }
}

TEST(HealerPopups, ThePopupsAreReadableAndFitLandscapeAndPortraitWindows) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_HealOrPower* healer = QV_HealOrPower::instance();
        healer->Setup();
        QV_MasterSeeAds* master = QV_MasterSeeAds::instance();
        master->Setup({});
        QV_MasterHeal* masterHeal = QV_MasterHeal::instance();
        masterHeal->Setup({});
        QV_SeeAds* plain = QV_SeeAds::instance();
        plain->Setup();
        tw.RunFrames(1);
        // The helper's result is compared with the number of labels, so a label that disappears
        // fails the test as well as one that does not fit.
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*healer->gameObject(), window), 4);
        // The casts give both entries the base type, which the braced list needs in order to
        // deduce one element type.
        for (HealerAdPopup* popup : {static_cast<HealerAdPopup*>(master), static_cast<HealerAdPopup*>(masterHeal)}) {
            EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 4);
            EXPECT_EQ(popup->AdsButton->gameObject()->GetComponentInChildren<eng::Text>()->text(),
                      GameLanguageManager::GetStringById(3315));
        }
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*plain->gameObject(), window), 3);
    });
}

}  // namespace
