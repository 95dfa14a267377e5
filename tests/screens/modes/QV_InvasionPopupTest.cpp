// The invasion popup: how many skills the invader is drawn up to by stage, the draw's rules (the
// hero's defaults, the diagonal arrows, the pool's max levels), the invader id 9 shown as 10, the
// fake loading bar's labels, Go closing the popup and opening the door, the draw reaching the
// copy-hero's volleys, and the layout in every window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/WeaponSeams.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/profile/SimNames.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/modes/QV_InvasionPopup.h"
#include "screens/ui/InterfaceManager.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using MST = MainSkillType;

// Stands in for a running battle: OpenDoor only counts its calls and the other overrides do
// nothing, so a test can tell one opening from two. InitMission ends at once through co_return.
class DoorCountingMode final : public BattleBase {
public:
    int doors = 0;
    void OpenDoor() override { ++doors; }
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

// The next whole-number draw of [0, count) gives `index`.
void NextPick(testing_support::TestWorld& tw, int index, int count) { tw.random().Push((index + 0.5) / count); }

// The size given to NextPick for a skill draw. It has to be the length of the table the popup
// draws from, since the same fraction picks another index in a table of another length.
constexpr int kPoolSize = static_cast<int>(std::size(QV_InvasionPopup::kCanRandSkill));

// Turns a skill into the index NextPick needs. A skill missing from the table fails the test but
// still returns 0, a valid index, because gtest's fatal asserts can't be used in a function that
// returns a value.
int IndexOf(MST skill) {
    for (int i = 0; i < kPoolSize; ++i)
        if (QV_InvasionPopup::kCanRandSkill[i] == skill) return i;
    ADD_FAILURE() << "not drawable: " << static_cast<int>(skill);
    return 0;
}

// The battle's pool: each skill with its max level.
void PoolOf(const std::vector<std::pair<MST, int>>& skills) {
    // Pool() runs before the clear, so whatever it may put in skillMap is gone before the case's
    // own skills go in.
    StaticBattleSkill::Pool();
    StaticBattleSkill::skillMap.clear();
    for (auto [skill, maxLevel] : skills) {
        StaticBattleSkill::AddSkill(static_cast<int>(skill), skill);
        StaticBattleSkill::SetSkillMaxLevel(skill, maxLevel);
    }
}

// A profile world with the popup open and one frame run. pw is declared before tw because tw
// refers into it, and members are initialised in order of declaration. The texts are loaded before
// the popup is made, and Setup is left to the tests that need it.
struct InvasionWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    QV_InvasionPopup* popup = nullptr;
    InvasionWorld() {
        GameLanguageManager::InitText();
        popup = QV_InvasionPopup::instance();
        tw.RunFrames(1);
    }
};

// The quotient is cut, not rounded: stage 29 gives 31 / 4 = 7, and stage 30 gives 32 / 4 = 8.
// Stage 0 gives 2 / 4 = 0, raised to 1, and stage 40 gives 42 / 4 = 10, held at 8.
TEST(QV_InvasionPopup, TheSkillTargetIsAQuarterOfTheStagePlusTwoFromOneToEight) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {6, 2}, {10, 3}, {29, 7}, {30, 8}, {40, 8}};
    for (auto [stage, n] : cases) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(QV_InvasionPopup::TargetSkillCount(stage), n);
    }
}

// One scripted draw. `draws` lists what the random source offers in order, refused offers
// included, while `skills` is the whole result, starting with the defaults and the diagonal
// arrows.
struct DrawCase {
    const char* name;
    int heroId;
    int target;
    std::vector<std::pair<MST, int>> pool;
    std::vector<MST> draws;
    std::vector<MST> skills;
};
// gtest finds this by its name and prints the case's name instead of the struct's bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class InvasionDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(InvasionDraw, TheDefaultsAndTheDiagonalArrowsThenDrawsWithinTheMaxLevels) {
    const DrawCase& c = GetParam();
    InvasionWorld w;
    PoolOf(c.pool);
    // Each pushed number is the middle of its slot: index 3 of 10 gives 0.35, and 0.35 * 10 = 3.5
    // is cut to 3. All are queued before DrawSkills, which takes them in order.
    for (MST skill : c.draws) NextPick(w.tw, IndexOf(skill), kPoolSize);
    EXPECT_EQ(w.popup->DrawSkills(c.heroId, c.target), c.skills);
}

// In the case with a target of 6, the two given skills count as 2, two front arrows make 4, and
// the third is refused at max level 2. Bolt isn't in the pool, so it is taken once and refused the
// second time, and Freeze makes 6. With SwordWind at max level 2, the hero's own copy leaves room
// for one more, so the second offer is refused and Blaze fills the target of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvasionDraw,
    testing::ValuesIn(std::vector<DrawCase>{
        // the default and the diagonal arrows already pass a target of one; one skill is drawn all the same
        {"OneDrawEvenPastTheTarget", 15001, 1, {{MST::FrontArrow, 2}}, {MST::FrontArrow},
         {MST::Optimistic, MST::DiagonalArrows, MST::FrontArrow}},
        {"ARejectedDrawStillCountsAsTheOne", 15004, 1, {{MST::SwordWind, 1}}, {MST::SwordWind},
         {MST::SwordWind, MST::DiagonalArrows}},
        {"APoolSkillUpToItsMaxLevelOneItLacksOnce", 15004, 6, {{MST::FrontArrow, 2}},
         {MST::FrontArrow, MST::FrontArrow, MST::FrontArrow, MST::Bolt, MST::Bolt, MST::Freeze},
         {MST::SwordWind, MST::DiagonalArrows, MST::FrontArrow, MST::FrontArrow, MST::Bolt, MST::Freeze}},
        {"TheDefaultCountsAgainstItsMaxLevel", 15004, 4, {{MST::SwordWind, 2}},
         {MST::SwordWind, MST::SwordWind, MST::Blaze},
         {MST::SwordWind, MST::DiagonalArrows, MST::SwordWind, MST::Blaze}},
        {"TheShownDiagonalArrowsDoNotCount", 15001, 3, {{MST::DiagonalArrows, 1}},
         {MST::DiagonalArrows},
         {MST::Optimistic, MST::DiagonalArrows, MST::DiagonalArrows}},
        {"TwoDefaultsOfTheLastHero", 15011, 5, {}, {MST::SideArrows, MST::SwordMaster},
         {MST::Headshot, MST::Smart, MST::DiagonalArrows, MST::SideArrows, MST::SwordMaster}},
    }),
    [](const auto& info) { return info.param.name; });

// No draw is scripted, since every drawable skill is refused whichever comes up. The draw has to
// notice this and stop, or it would never return.
TEST(QV_InvasionPopup, AUsedUpPoolEndsTheDrawShortOfItsTargetWithAWarning) {
    InvasionWorld w;
    StaticBattleSkill::Pool();
    StaticBattleSkill::skillMap.clear();
    for (MST skill : QV_InvasionPopup::kCanRandSkill) {
        StaticBattleSkill::AddSkill(static_cast<int>(skill), skill);
        // Level 0 refuses even the first copy. Leaving the skill out of the pool would not do, as
        // a skill the pool lacks can still be taken once.
        StaticBattleSkill::SetSkillMaxLevel(skill, 0);
    }
    EXPECT_EQ(w.popup->DrawSkills(15001, 8), (std::vector<MST>{MST::Optimistic, MST::DiagonalArrows}));
    EXPECT_TRUE(w.tw.log().Contains("the invader's skills ran out at 2 of 8", eng::LogLevel::Warning));
}

// drawnId is what the random source gives and shownId what the popup stores and pictures; they
// differ only for 9, which becomes 10.
struct SetupCase {
    const char* name;
    int drawnId;
    int shownId;
    int stage;
    std::vector<MST> draws;
    std::vector<MST> skills;
};
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class InvasionSetup : public testing::TestWithParam<SetupCase> {};

// Setup takes its random numbers in a fixed order: the invader, the skills, the kind of name, then
// the two words. One extra or missing draw shifts all that follow, so a changed order in Setup
// needs the same change here.
TEST_P(InvasionSetup, TheInvaderItsPortraitAndItsSkillBoxes) {
    const SetupCase& c = GetParam();
    InvasionWorld w;
    PoolOf({{MST::FrontArrow, 2}, {MST::SwordWind, 2}, {MST::Bolt, 1}});
    // The stage sets the skill target: 0 asks for 1, 10 for 3 and 40 for 8.
    BattleManager::missionSessionId = c.stage;
    // The count is one more than kLastCopyMan because that id can be drawn too.
    NextPick(w.tw, c.drawnId, QV_InvasionPopup::kLastCopyMan + 1);
    for (MST skill : c.draws) NextPick(w.tw, IndexOf(skill), kPoolSize);
    NextPick(w.tw, 0, 2);  // the name from the two word lists
    NextPick(w.tw, 3, static_cast<int>(std::size(kSimNameOneWords)));
    NextPick(w.tw, 5, static_cast<int>(std::size(kSimNameTwoWords)));
    w.popup->Setup();

    EXPECT_EQ(QV_InvasionPopup::copyManId, c.shownId);
    const std::string portrait = QV_StaticImage::instance()->GetHeros(c.shownId);
    EXPECT_EQ(w.popup->mainIcon->sprite(), portrait);
    EXPECT_EQ(w.popup->mainIcon2->sprite(), portrait);
    EXPECT_EQ(QV_InvasionPopup::copyManRandSkillList, c.skills);
    int swordWinds = 0;
    for (std::size_t i = 0; i < w.popup->mySkills.size(); ++i) {
        SCOPED_TRACE(i);
        QV_SkillBox* box = w.popup->mySkills[i].get();
        // Boxes beyond the drawn skills must be hidden, so one left showing from the layout fails
        // here.
        ASSERT_EQ(box->gameObject()->activeSelf(), i < c.skills.size());
        if (i >= c.skills.size()) continue;
        EXPECT_EQ(box->TheImage->sprite(), InterfaceManager::GetSkillSprite(static_cast<int>(c.skills[i])));
        if (c.skills[i] == MST::SwordWind) ++swordWinds;
    }
    // The stored count includes the hero's default: the stage 40 case has one SwordWind by default
    // and one drawn, so 2.
    EXPECT_EQ(QV_InvasionPopup::currentSwordWind, swordWinds);
    EXPECT_EQ(w.popup->font_Name->text(), std::string(kSimNameOneWords[3]) + " " + kSimNameTwoWords[5]);
    // No frame has run since Setup, so these are the values Setup itself leaves.
    EXPECT_EQ(w.popup->font_Hp->text(), "0");
    EXPECT_EQ(w.popup->font_Atk->text(), "0");
    EXPECT_EQ(w.popup->font_Shoot->text(), "0");
    // what the copy-hero's volleys will read
    ASSERT_TRUE(WeaponSeams::copyManSkills);
    EXPECT_EQ(WeaponSeams::copyManSkills(), c.skills);
}

// At stage 40 the seven offers add six skills to the two given ones, because the third front arrow
// passes its max level of 2. At stage 10 the two defaults and the diagonal arrows already meet the
// target of 3, yet Bolt is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvasionSetup,
    testing::ValuesIn(std::vector<SetupCase>{
        {"NineIsShownAsTenWithTheLastHerosDefaults", 9, 10, 10, {MST::Bolt},
         {MST::Headshot, MST::Smart, MST::DiagonalArrows, MST::Bolt}},
        {"TheFirstHeroAtStageZero", 0, 0, 0, {MST::FrontArrow}, {MST::Optimistic, MST::DiagonalArrows, MST::FrontArrow}},
        {"EightAtStageForty", 3, 3, 40,
         {MST::SwordWind, MST::FrontArrow, MST::FrontArrow, MST::FrontArrow, MST::Bolt, MST::Blaze, MST::Freeze},
         {MST::SwordWind, MST::DiagonalArrows, MST::SwordWind, MST::FrontArrow, MST::FrontArrow, MST::Bolt, MST::Blaze,
          MST::Freeze}},
    }),
    [](const auto& info) { return info.param.name; });

TEST(QV_InvasionPopup, TheLoadingLabelHasTwoWholeDigitsAndOneDecimal) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00.0%"}, {5.5f, "05.5%"}, {37.0f, "37.0%"}, {78.0f, "78.0%"}, {99.9f, "99.9%"}};
    for (auto [value, label] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(QV_InvasionPopup::LoadingLabel(value), label);
    }
}

// Setup is not called: the bar starts with the popup itself. Go is polled every 0.02 s and each
// new label is kept once, so the first and last labels show where the bar began and ended.
TEST(QV_InvasionPopup, TheLoadingBarRunsFromNothingToAlmostFullThenOffersGo) {
    InvasionWorld w;
    QV_InvasionPopup* popup = w.popup;
    EXPECT_TRUE(popup->loadingButton->activeSelf());
    EXPECT_FALSE(popup->GoButton->activeSelf());
    const int rank = std::stoi(popup->rank->text());
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 49);
    std::vector<std::string> labels;
    float goAfter = -1;
    float seconds = 0;
    // The 8 s limit ends the loop if Go never shows; goAfter then stays -1 and fails the lower
    // bound below.
    while (seconds < 8 && goAfter < 0) {
        w.tw.RunSeconds(0.02f);
        seconds += 0.02f;
        const std::string label = popup->loadingPercent->text();
        if (!label.empty() && (labels.empty() || labels.back() != label)) labels.push_back(label);
        if (popup->GoButton->activeSelf()) goAfter = seconds;
    }
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "00.0%");
    EXPECT_EQ(labels.back(), "99.9%");
    // two seconds of waiting, three stretches of at most 1 s and three pauses of at most 0.5 s
    EXPECT_GT(goAfter, 2.3f);
    // The longest run is 2 + 3 * 1 + 3 * 0.5 = 6.5 s, which leaves 0.1 s for the polling steps.
    EXPECT_LT(goAfter, 6.6f);
    EXPECT_FALSE(popup->loadingButton->activeSelf());
}

TEST(QV_InvasionPopup, GoClosesThePopupOnceAndOpensTheDoor) {
    InvasionWorld w;
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<DoorCountingMode>();
    w.popup->Setup();
    // Longer than the slowest loading, so Go is showing whatever pauses were drawn.
    w.tw.RunSeconds(7);
    ASSERT_TRUE(w.popup->GoButton->activeSelf());
    auto* go = w.popup->GoButton->GetComponent<eng::Button>();
    go->onClick.Invoke();
    // The second click lands while the popup is still closing and must not open the door again.
    go->onClick.Invoke();
    EXPECT_EQ(mode->doors, 1);
    EXPECT_EQ(QV_InvasionPopup::Live(), nullptr) << "a closing popup counts as gone";
    w.tw.RunSeconds(0.7f);
    EXPECT_EQ(w.tw.world().FindObjectOfType<QV_InvasionPopup>(), nullptr);
    EXPECT_FALSE(QV_InvasionPopup::copyManRandSkillList.empty()) << "the draw outlives the popup";
}

// Nothing here creates a battle mode, so both calls must end with a warning and no crash.
// OnClickGo is called directly, without waiting for the bar.
TEST(QV_InvasionPopup, WithoutABattleGoClosesAndNoCopyHeroComesBothSaid) {
    InvasionWorld w;
    w.popup->OnClickGo();
    w.tw.RunSeconds(0.7f);
    EXPECT_EQ(w.tw.world().FindObjectOfType<QV_InvasionPopup>(), nullptr);
    EXPECT_TRUE(w.tw.log().Contains("found no battle whose door it could open", eng::LogLevel::Warning));
    EXPECT_EQ(QV_InvasionPopup::EnterCopyHero(), nullptr);
    EXPECT_TRUE(w.tw.log().Contains("the copy-hero has no battle to enter", eng::LogLevel::Warning));
}

TEST(QV_InvasionPopup, EveryLabelReadsATextInsideEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_InvasionPopup* popup = QV_InvasionPopup::instance();
        popup->Setup();
        // By now Go has replaced the loading button, so the final state is measured. The minimum
        // of 15 labels keeps the check from passing on a nearly empty popup.
        tw.RunSeconds(7);
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 15);
        for (const auto& box : popup->mySkills)
            if (box->gameObject()->activeSelf())
                testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(box->transform()), window);
    });
}

}  // namespace
