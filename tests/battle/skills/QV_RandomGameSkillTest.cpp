/*
 * Drives the popup that offers three skills during a battle, from its opening through a press to
 * the moment the battle resumes. The fixture builds a world with a battle manager and an event
 * system, and the tests open the popup through it, read the first entry of each skill list as the
 * offer, then press, reroll or wait. The outcome is read from shared static state: the skill list,
 * the showing flag, the popup instance, the ad calls and the logged events. Closing takes time, so
 * a test has to run the clock after a press before it checks the pause or the callback. A separate
 * table test checks the fixed offers of the guided battles without any world.
 */
#include "battle/skills/QV_RandomGameSkill.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleManager.h"
#include "screens/battle_ui/BattlePopups.h"
#include "data/settings/GameSettings.h"
#include "screens/home/TUT6.h"
#include "platform/ui/UiTestKit.h"
#include "data/services/MyDataAnalytics.h"
#include "data/services/OneAdsManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "support/ProfileWorld.h"

using MST = MainSkillType;

namespace {

// A veteran's battle under way, with an event system so the popup can be pressed.
class QV_RandomGameSkillTest : public ::testing::Test {
protected:
    QV_RandomGameSkillTest() {
        for (int area = 0; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        pw.profile->userIntroStep = 5;  // past the guided battles
        StaticBattleSkill::MakeFakeSkillList();
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        pw.tw.RunFrames(1);
    }
    QV_RandomGameSkill* Open() {
        // The callback counts closes in the fixture, so a test can tell that it ran and that it
        // ran just once.
        QV_RandomGameSkill* popup = QV_RandomGameSkill::Open([this] { ++closed; });
        pw.tw.RunFrames(1);
        return popup;
    }
    // The first entry of each list is the skill a press on that column grants; the later entries
    // only feed the reel pictures.
    static std::array<int, 3> Offers(QV_RandomGameSkill& popup) {
        return {popup.skillList1.at(0), popup.skillList2.at(0), popup.skillList3.at(0)};
    }
    // The rect is given by a corner and a size, so {10, 20, 100, 40} gives the point (60, 40).
    static eng::Vector2 Centre(eng::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    // Members are destroyed in reverse order, so this counter outlives the world whose popups hold
    // a callback that writes to it.
    int closed = 0;
    testing_support::ProfileWorld pw;
    BattleManager* hub = nullptr;
};

TEST_F(QV_RandomGameSkillTest, APressOnAColumnTakesItsSkillAndTheBattleResumesAfterTheClose) {
    QV_RandomGameSkill* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(QV_RandomGameSkill::showing);
    EXPECT_TRUE(hub->isPauseBattle());
    const std::array<int, 3> offers = Offers(*popup);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NE(popup->gameObject()->transform()->FindDeep(QV_RandomGameSkill::kChoiceButtonNames[c]), nullptr);
        EXPECT_GT(popup->ChoiceScreenRect(c).width, 0.0f);
    }
    ui_test::Pointer pointer(pw.tw);
    // Goes through a real pointer tap at the middle column, so it also covers the event system and
    // the button's place on screen, which a direct PressBtn call would skip.
    pointer.Tap(Centre(popup->ChoiceScreenRect(1)));
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{offers[1]});
    // The skill is granted at once, but the popup still shows and the battle stays paused until
    // the close has played. By 0.7 s both have ended, and by 2.2 s the instance is gone too.
    EXPECT_TRUE(QV_RandomGameSkill::showing);
    EXPECT_TRUE(hub->isPauseBattle());
    pw.tw.RunSeconds(0.7f);
    EXPECT_FALSE(QV_RandomGameSkill::showing);
    EXPECT_FALSE(hub->isPauseBattle());
    EXPECT_EQ(closed, 1);
    pw.tw.RunSeconds(1.5f);
    EXPECT_EQ(QV_RandomGameSkill::instance, nullptr);

    const auto events = MyDataAnalytics::Service().EventsNamed("skillChoice");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters["selectedSkill"].AsInt(), offers[1]);
    EXPECT_EQ(events[0].parameters["skillChoice1"].AsInt(), offers[0]);
    EXPECT_EQ(events[0].parameters["skillChoice2"].AsInt(), offers[1]);
    EXPECT_EQ(events[0].parameters["skillChoice3"].AsInt(), offers[2]);
}

// Ads are set to succeed so that a reroll getting past the first press would show up, both as a
// recorded ad call and as changed offers.
TEST_F(QV_RandomGameSkillTest, OnlyTheFirstPressCountsAndEndsTheReroll) {
    QV_RandomGameSkill* popup = Open();
    const std::array<int, 3> offers = Offers(*popup);
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    popup->PressBtn(2);
    popup->PressBtn(0);
    popup->ReRoll();
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{offers[2]});
    EXPECT_TRUE(OneAdsManager::Ads().Calls().empty());
    EXPECT_EQ(Offers(*popup), offers);
}

// Releasing the pause depends on no other popup showing, while the close callback does not. Code
// hooked to the callback therefore cannot take it as a sign that the battle is running.
TEST_F(QV_RandomGameSkillTest, AnotherOpenPopupKeepsTheBattlePausedButTheCallbackStillRuns) {
    QV_RandomGameSkill* popup = Open();
    QV_Merchant::showing = true;
    popup->PressBtn(0);
    pw.tw.RunSeconds(0.7f);
    EXPECT_FALSE(QV_RandomGameSkill::showing);
    EXPECT_TRUE(hub->isPauseBattle());
    EXPECT_EQ(closed, 1);
}

TEST_F(QV_RandomGameSkillTest, AWatchedAdDrawsNewOffersOnceAndAFailedOneChangesNothing) {
    QV_RandomGameSkill* popup = Open();
    // Setup hides the button in some popups at random, so it is forced on to give the later checks
    // a known start.
    popup->rerollButton->SetActive(true);
    OneAdsManager::Ads().SetMode(eng::AdMode::Fail);
    const std::vector<int> before = popup->skillList1;
    popup->ReRoll();
    EXPECT_EQ(popup->skillList1, before);
    EXPECT_TRUE(popup->canReRoll);
    EXPECT_TRUE(popup->rerollButton->activeSelf());

    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    popup->ReRoll();
    EXPECT_FALSE(popup->canReRoll);
    EXPECT_FALSE(popup->rerollButton->activeSelf());
    EXPECT_NE(popup->skillList1, before);
    popup->ReRoll();
    // Two calls for three rerolls: the failed ad and the watched one. The third attempt asks for
    // no ad because canReRoll is already false.
    EXPECT_EQ(OneAdsManager::Ads().Calls().size(), 2u);
    EXPECT_EQ(OneAdsManager::Ads().Calls().back().placement, 19);
}

TEST_F(QV_RandomGameSkillTest, TheRerollIsOfferedInAboutEightPopupsOfTen) {
    QV_RandomGameSkill* popup = Open();
    int hidden = 0;
    constexpr int kRolls = 400;
    for (int i = 0; i < kRolls; ++i) {
        // Switched back on before each roll, so a button hidden by an earlier Setup is not counted
        // again.
        popup->rerollButton->SetActive(true);
        popup->Setup();
        if (!popup->rerollButton->activeSelf()) ++hidden;
    }
    // About 80 of the 400 rolls should hide the button. The limits of 40 and 120 are wide enough
    // that chance alone will practically never break the test.
    EXPECT_GT(hidden, kRolls / 10);
    EXPECT_LT(hidden, kRolls * 3 / 10);
}

TEST_F(QV_RandomGameSkillTest, ReelPicturesFollowTheColumnOnlyAtTheHighestQuality) {
    // The front picture shows the first skill of the list at both settings. The third picture
    // matches the third skill at 4 and must differ from it at 3.
    for (int quality : {3, 4}) {
        SCOPED_TRACE(quality);
        GameSettings::QualitySettingNum = quality;
        QV_RandomGameSkill* popup = Open();
        const std::vector<int>& list = popup->skillList1;
        EXPECT_EQ(popup->Choose1[0]->sprite(), QV_RandomGameSkill::getSprite(list[0]));
        const std::string reel = popup->Choose1[2]->sprite();
        EXPECT_EQ(reel == QV_RandomGameSkill::getSprite(list[2]), quality == 4);
        // The popup is destroyed and a frame run so that the next quality opens a new one rather
        // than meeting this one.
        eng::Object::Destroy(popup->gameObject());
        pw.tw.RunFrames(1);
    }
}

// One row of the guided offers: the step and the two earlier choices go in. When fixed is false no
// offer is expected and the offers field is not read.
struct TutorialCase {
    const char* name;
    int step;
    MST first;
    MST second;
    bool fixed;
    std::array<MST, 3> offers;
};

void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

// At step -6 the second choice matters: after SwordWind the offers hold DiagonalArrows, and after
// another skill they hold SwordWind instead, so a skill already taken is not offered again. Rows
// that expect nothing cover an unlisted first choice and an unlisted step.
const TutorialCase kTutorialCases[] = {
    {"BoltFirst", -8, MST::Bolt, MST::None, true, {MST::DiagonalArrows, MST::Multishot, MST::SwordWind}},
    {"MeleeBoltFirst", -8, MST::MeleeBolt, MST::None, true, {MST::SwordWind, MST::BoltStrike, MST::Bolt}},
    {"MeleeThenSwordWind", -6, MST::MeleeBolt, MST::SwordWind, true, {MST::DiagonalArrows, MST::FrostStrike, MST::Multishot}},
    {"MeleeThenOther", -6, MST::MeleeBolt, MST::Bolt, true, {MST::FrostStrike, MST::SwordWind, MST::Multishot}},
    {"MultishotFirstHasNoRow", -6, MST::Multishot, MST::None, false, {}},
    {"FourthSwordWind", -4, MST::SwordWind, MST::Bolt, true, {MST::FrontArrow, MST::FrostStrike, MST::Ricochet}},
    {"LastMelee", -3, MST::MeleeBolt, MST::SwordWind, true, {MST::ShieldGuard, MST::Attack_Speed_Up_Big, MST::SideArrows}},
    {"StepWithoutRows", -7, MST::Bolt, MST::None, false, {}},
};

class QV_RandomGameSkillTutorial : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(QV_RandomGameSkillTutorial, GuidedBattlesOfferTheirFixedSkills) {
    const TutorialCase& c = GetParam();
    const auto offers = QV_RandomGameSkill::TutorialOffers(c.step, c.first, c.second);
    // Must stop the test on a mismatch, since the offers are dereferenced below and an empty
    // optional has no value to read.
    ASSERT_EQ(offers.has_value(), c.fixed);
    if (c.fixed) {
        EXPECT_EQ(*offers, c.offers);
    }
}

// The row name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, QV_RandomGameSkillTutorial, ::testing::ValuesIn(kTutorialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QV_RandomGameSkillTest, TheGuidedSecondChoiceRemembersSwordWindForTheThird) {
    pw.profile->userIntroStep = -8;
    QV_RandomGameSkill3D::introSelect = MST::MeleeBolt;
    QV_RandomGameSkill* popup = Open();
    EXPECT_EQ(Offers(*popup), (std::array<int, 3>{41, 23, 12}));
    EXPECT_FALSE(popup->rerollButton->activeSelf());
    popup->PressBtn(0);
    EXPECT_EQ(QV_RandomGameSkill3D::introSelect2, MST::SwordWind);
    // Lets the first popup finish closing before the next guided step opens its own.
    pw.tw.RunSeconds(2.1f);

    pw.profile->userIntroStep = -6;
    popup = Open();
    EXPECT_EQ(Offers(*popup), (std::array<int, 3>{static_cast<int>(MST::DiagonalArrows),
                                                  static_cast<int>(MST::FrostStrike), static_cast<int>(MST::Multishot)}));
    // These choices are static and outlive the fixture, so they are put back for the tests that
    // follow.
    QV_RandomGameSkill3D::introSelect = MST::None;
    QV_RandomGameSkill3D::introSelect2 = MST::None;
}

TEST_F(QV_RandomGameSkillTest, AChoiceWithNothingTakeableStillOpensAndCloses) {
    // Emptied after the fixture has filled it, so there is nothing to draw from. Each column must
    // still hold an entry, or the player would face a paused battle with nothing to press.
    StaticBattleSkill::skillMap.clear();
    QV_RandomGameSkill* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->skillList1.size(), 1u);
    popup->PressBtn(0);
    pw.tw.RunSeconds(0.7f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(pw.tw.log().Contains("no takeable skill", eng::LogLevel::Warning));
}

}  // namespace

namespace {

TEST_F(QV_RandomGameSkillTest, TheLastGuidedStepRestartsItsTutorialInsteadOfResuming) {
    pw.profile->userIntroStep = -1;
    eng::GameObject* tutorialObject = eng::GameObject::Create("TUT6");
    auto* anim = tutorialObject->AddComponent<eng::Animation>();
    // Starts disabled so that finding it enabled later proves the close restarted it.
    anim->set_enabled(false);
    TUT6 tutorial;
    tutorial.anim = anim;
    TUT6::instance = &tutorial;
    QV_RandomGameSkill* popup = Open();
    popup->PressBtn(1);
    pw.tw.RunSeconds(0.7f);
    EXPECT_TRUE(hub->isPauseBattle());
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(tutorialObject->activeSelf());
    EXPECT_EQ(closed, 1);
    // The tutorial lives on this test's stack, so the static pointer must be cleared before it
    // goes out of scope.
    TUT6::instance = nullptr;
}

// The checks at 0.3 s and 0.6 s bracket the half-second delay.
TEST_F(QV_RandomGameSkillTest, ALevelUpOpensTheChoiceHalfASecondLaterOverAPausedBattle) {
    bool afterClose = false;
    QV_RandomGameSkill::OpenForLevelUp([&] { afterClose = true; });
    pw.tw.RunSeconds(0.3f);
    EXPECT_EQ(QV_RandomGameSkill::instance, nullptr);
    pw.tw.RunSeconds(0.3f);
    ASSERT_NE(QV_RandomGameSkill::instance, nullptr);
    EXPECT_TRUE(hub->isPauseBattle());
    QV_RandomGameSkill::instance->ChoiceButton(0)->Press();
    pw.tw.RunSeconds(0.7f);
    EXPECT_TRUE(afterClose);
    EXPECT_FALSE(hub->isPauseBattle());
}

}  // namespace

namespace {

TEST_F(QV_RandomGameSkillTest, TheChoiceIsDrawnOverTheBattleScreen) {
    auto* battleCanvas = eng::GameObject::Create("BattleInput")->AddComponent<eng::Canvas>();
    auto* stick = eng::GameObject::Create("Stick", battleCanvas->transform())->AddComponent<eng::Image>();
    QV_RandomGameSkill* popup = Open();
    const std::vector<eng::UiDrawItem> items = eng::World::Get().GetSystem<eng::UiSystem>().BuildDrawList();
    // Gives a graphic's place in the draw list, where a later item is drawn over an earlier one,
    // or -1 if it is not drawn.
    auto at = [&](const eng::Graphic* g) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].graphic == g) return static_cast<int>(i);
        return -1;
    };
    // Without this check a stick missing from the list would sit at -1 and every comparison below
    // would pass for nothing.
    ASSERT_GE(at(stick), 0);
    for (int c = 0; c < 3; ++c) {
        const eng::Graphic* face = popup->ChoiceButton(c)->targetGraphic();
        EXPECT_GT(at(face), at(stick)) << c;
        EXPECT_GT(at(popup->ColumnImages(c)[0].get()), at(face)) << c;
    }
}

}  // namespace
