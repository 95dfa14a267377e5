// Until the battle screens bring them, the encounters between stages pass at once: the exit opens
// and a warning names the encounter; a template registered by someone else is left alone.
#include "screens/battle_ui/EncounterStandIns.h"

#include <gtest/gtest.h>

#include "battle/session/BattleBase.h"
#include "support/TestWorld.h"

namespace {

class CountingMode final : public BattleBase {
public:
    // Counts the openings, so a test can tell one from none or from two.
    int gates = 0;
    void OpenGateToNextStage() override { ++gates; }
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

// An empty marker: finding it on the created object shows that the test's own template was used.
class OwnEncounter final : public eng::Behaviour {};

TEST(EncounterStandIns, AnEncounterWithoutItsPagePassesAndOpensTheExit) {
    testing_support::TestWorld tw;
    // Registered before Install runs, because the rule under test is that Install leaves a path
    // that is already taken alone.
    eng::Resources::RegisterTemplate(encounter_stand_ins::kPaths[0],
                                     [](eng::GameObject& root) { root.AddComponent<OwnEncounter>(); });
    encounter_stand_ins::Install();
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<CountingMode>();
    tw.RunFrames(1);

    eng::Handle<eng::GameObject> own = eng::Resources::LoadTemplate(encounter_stand_ins::kPaths[0]).Instantiate();
    eng::Handle<eng::GameObject> passed = eng::Resources::LoadTemplate(encounter_stand_ins::kPaths[4]).Instantiate();
    tw.RunFrames(2);
    // Checked with ASSERT because the next line goes through the handle.
    ASSERT_TRUE(own);
    EXPECT_NE(own->GetComponent<OwnEncounter>(), nullptr) << "a registered encounter is not replaced";
    EXPECT_FALSE(passed) << "the stand-in closes at once";
    EXPECT_EQ(mode->gates, 1);
    EXPECT_TRUE(tw.log().Contains("Battle_HealOrUpgrade is not built yet", eng::LogLevel::Warning));
    EXPECT_FALSE(tw.log().Contains("encounter", eng::LogLevel::Error));
}

}  // namespace
