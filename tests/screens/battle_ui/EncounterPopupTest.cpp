// The battle's popups share one resume rule: a closing popup lets the battle go on only when no
// other popup that holds it is open, so a battle held by two resumes when the last one closes.
#include "screens/battle_ui/EncounterPopup.h"

#include <gtest/gtest.h>

#include "EncounterWorld.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/BattleTouchCallout.h"
#include "screens/battle_ui/EncounterCharacters.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/home/TUT6.h"

namespace {

using encounter_testing::EncounterWorld;

struct HoldingFlag {
    const char* name;
    // Points at the popup's static flag, which lets the test raise and lower it without building
    // the popup.
    bool* flag;
};
void PrintTo(const HoldingFlag& c, std::ostream* os) { *os << c.name; }

class ResumeRule : public testing::TestWithParam<HoldingFlag> {};

TEST_P(ResumeRule, TheBattleStaysHeldWhileThisPopupIsOpenAndGoesOnOnceItCloses) {
    EncounterWorld w;
    // Raising a flag by itself pauses nothing, so the hub is paused by hand before the rule is
    // tried.
    w.hub->PauseBattle(true);
    *GetParam().flag = true;
    EXPECT_TRUE(encounter_popup::AnyShowing());
    encounter_popup::ResumeIfLast();
    EXPECT_TRUE(w.hub->isPauseBattle()) << "another popup holds the battle";

    *GetParam().flag = false;
    // This holds only while every other flag is down too, so a test that leaves a popup's flag
    // raised would break the cases after it.
    EXPECT_FALSE(encounter_popup::AnyShowing());
    encounter_popup::ResumeIfLast();
    EXPECT_FALSE(w.hub->isPauseBattle());
}

// One row for each flag that holds the battle. A new popup that takes part in the resume rule
// needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    EachFlag, ResumeRule,
    testing::Values(HoldingFlag{"GameOver", &QV_GameOver::showing}, HoldingFlag{"SkillChoice", &QV_RandomGameSkill::showing},
                    HoldingFlag{"HealOrPower", &QV_HealOrPower::showing},
                    HoldingFlag{"StartReward", &QV_StartReward::showing},
                    HoldingFlag{"LuckyWheel", &QV_LuckyWheel::showing},
                    HoldingFlag{"LifeForPower", &QV_LifeForPower::showing},
                    HoldingFlag{"MasterSeeAds", &QV_MasterSeeAds::showing},
                    HoldingFlag{"Merchant", &QV_Merchant::showing}, HoldingFlag{"MasterHeal", &QV_MasterHeal::showing},
                    HoldingFlag{"Tutorial", &TUT6::showing}, HoldingFlag{"InGameMenu", &SuperInGameUI::showing}),
    [](const testing::TestParamInfo<HoldingFlag>& info) { return std::string(info.param.name); });

TEST(EncounterPopup, OpeningHoldsARunningBattleButNotAnEndedOne) {
    EncounterWorld w;
    bool showing = false;
    encounter_popup::Open(showing);
    EXPECT_TRUE(showing);
    EXPECT_TRUE(w.hub->isPauseBattle());

    // The battle is running again before it is marked as ended, so a pause seen below could only
    // come from the second Open.
    w.hub->ResumeBattle();
    BattleManager::isGameOver = true;
    bool other = false;
    encounter_popup::Open(other);
    EXPECT_TRUE(other);
    EXPECT_FALSE(w.hub->isPauseBattle()) << "an ended battle is not paused again";
    // The flag is static, so it is put back before later tests read it.
    BattleManager::isGameOver = false;
}

// The skill choice opened just before the hero walked into the healer: closing the healer leaves
// the battle held until the choice closes too.
TEST(EncounterPopup, WithTheSkillChoiceAndAnEncounterOpenTheBattleResumesWhenTheLastCloses) {
    EncounterWorld w;
    // The skill choice is represented by its flag alone; Open raises the flag and pauses the hub
    // just as a real popup's opening would.
    encounter_popup::Open(QV_RandomGameSkill::showing);
    encounter_characters::Register();
    eng::Resources::LoadTemplate("QVProject/Battle/Battle_HealOrUpgrade").Instantiate();
    w.tw.RunFrames(1);
    w.WalkIn();
    ASSERT_TRUE(QV_HealOrPower::showing);
    EXPECT_TRUE(w.hub->isPauseBattle());

    QV_HealOrPower::instance()->PressSkill();
    EXPECT_FALSE(QV_HealOrPower::showing);
    // The gate opens as soon as the encounter ends, even though the battle stays paused; the two
    // do not wait for each other.
    EXPECT_EQ(w.mode->gates, 1);
    EXPECT_TRUE(w.hub->isPauseBattle()) << "the skill choice still holds the battle";

    // The flag goes down before the rule is asked. In the other order the choice would still count
    // as open and the battle would stay held.
    QV_RandomGameSkill::showing = false;
    encounter_popup::ResumeIfLast();
    EXPECT_FALSE(w.hub->isPauseBattle());
}

}  // namespace
