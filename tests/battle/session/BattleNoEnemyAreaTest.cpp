/*
 * Checks what BattleNoEnemyArea::RunStage does for a stage number: whether it reports a fight,
 * calls the room set-up, changes the arena flags and opens the gate. An open gate shows as
 * missionSessionId going up by one, either at once or after a delay. RunStage works through static
 * fields and through the manager and mode objects in the world, so each test creates those objects
 * and sets the fields before the call.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleNoEnemyArea.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/MapManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "support/TestWorld.h"

namespace {

// One stage and what RunStage should make of it: fights is its return value, roomSetUp whether it
// calls the callback it is given.
struct AreaCase {
    const char* name;
    int session;
    bool resuming;
    bool fights;
    bool roomSetUp;
    int smallArea;       // -1: left as it was (true before the call)
    float gateAfter;     // seconds until the gate opens; < 0: it stays shut
    bool smallArena;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

// Stage 75 ends in five like the rest areas but is a fight, and the two tutorial rows, both
// negative, differ from each other: -11 opens its gate, -5 fights.
const AreaCase kAreaCases[] = {
    {"StartAreaOpensAtOnce", 0, false, false, false, -1, 0.0f, true},
    {"ResumedStartAreaOpensAtOnce", 0, true, false, false, -1, 0.0f, true},
    {"RestAreaOpensWhenItsMissingEncounterCannotCome", 15, false, false, false, 1, 0.5f, true},
    {"ResumedRestAreaOpensAtOnce", 65, true, false, false, 1, 0.0f, true},
    {"Stage75IsAFight", 75, false, true, true, 0, -1.0f, false},
    {"BossStageIsAFight", 10, false, true, true, 0, -1.0f, false},
    {"FirstTutorialStepOpensAfterASecond", -11, false, false, true, -1, 1.0f, false},
    {"TutorialStepFightsAndLeavesTheFlag", -5, false, true, true, -1, -1.0f, false},
};

class BattleNoEnemyAreaRun : public testing::TestWithParam<AreaCase> {};

TEST_P(BattleNoEnemyAreaRun, LaysOutTheRoomAndSaysWhetherToFight) {
    const AreaCase& c = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    // Starts as true so that a fight stage clearing it can be seen, and a stage that leaves it
    // alone still reads true.
    hub->isSmallArea = true;
    MapManager::isResumeMission = c.resuming;
    BattleManager::missionFloorNumber = 3;
    // Tutorial stages are negative, so the stored number starts from 0 for them while RunStage
    // gets the real one.
    BattleManager::missionSessionId = std::max(c.session, 0);
    int before = BattleManager::missionSessionId;

    bool setUp = false;
    EXPECT_EQ(BattleNoEnemyArea::RunStage(c.session, [&] { setUp = true; }), c.fights);
    EXPECT_EQ(setUp, c.roomSetUp);
    EXPECT_EQ(mode->isBigArena, !c.smallArena || c.session == -11);
    if (c.smallArea >= 0) { EXPECT_EQ(hub->isSmallArea, c.smallArea == 1); }
    else EXPECT_TRUE(hub->isSmallArea);

    // A fight must not open the gate by itself; two seconds is longer than the longest delay in
    // the table.
    if (c.gateAfter < 0) {
        tw.RunSeconds(2.0f);
        EXPECT_EQ(BattleManager::missionSessionId, before);
        return;
    }
    // For a delay of 0.5 s the number is unchanged at 0.4 s and raised at 0.6 s. A delay of 0
    // skips this, so the gate must be open when RunStage returns, with no frame run.
    if (c.gateAfter > 0) {
        tw.RunSeconds(c.gateAfter - 0.1f);
        EXPECT_EQ(BattleManager::missionSessionId, before);
        tw.RunSeconds(0.2f);
    }
    EXPECT_EQ(BattleManager::missionSessionId, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BattleNoEnemyAreaRun, testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The last digit alone does not decide: 75 and 85 are past the range, and -5 is a tutorial step.
TEST(BattleNoEnemyArea, RestAreasAreFiveToSixtyFiveOnly) {
    for (int s : {5, 15, 25, 35, 45, 55, 65}) EXPECT_TRUE(BattleNoEnemyArea::IsRestArea(s)) << s;
    for (int s : {0, 10, 20, 75, 85, -5}) EXPECT_FALSE(BattleNoEnemyArea::IsRestArea(s)) << s;
}

TEST(BattleNoEnemyArea, StartAreaOffersTheSkillChoiceWithTheHeroHeldASecond) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    eng::Resources::RegisterTemplate(QV_RandomGameSkill3D::kTemplatePath,
                                     [](eng::GameObject& root) { root.AddComponent<QV_RandomGameSkill3D>(); });
    eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    auto* steering = eng::GameObject::Create("Hero")->AddComponent<CharacterJoystickHandler>();
    tw.RunFrames(1);
    // Resuming goes first because it expects to find no skill choice, and nothing in this test
    // removes the one the other pass creates.
    for (bool resuming : {true, false}) {
        SCOPED_TRACE(resuming);
        MapManager::isResumeMission = resuming;
        BattleManager::missionSessionId = 0;
        BattleNoEnemyArea::RunStage(0, [] {});
        EXPECT_EQ(eng::World::Get().FindObjectOfType<QV_RandomGameSkill3D>() != nullptr, !resuming);
        // Steering is off straight after a fresh start and back on by 1.1 s; a resumed start
        // leaves it on throughout.
        EXPECT_EQ(steering->enabled(), resuming);
        tw.RunSeconds(1.1f);
        EXPECT_TRUE(steering->enabled());
    }
}
