// A new player's first run played headless by the stand-in player from launch: the start of the
// first area leads through the scripted tutorial rooms (each opening waited out, the level-bar
// popup answered with Continue) to the last room's far trigger, which ends the run on the
// result page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "platform/ui/Selectable.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/TUT1.h"
#include "screens/home/TUT3.h"
#include "screens/home/TUT6.h"
#include "support/TestWorld.h"

using autoplay::RoadEnd;
using autoplay::RoadRun;

namespace {

// The far trigger spans the room's width; the hero is on it within this of its middle.
constexpr float kNearTheEnd = 4.0f;

// What the tutorial rooms showed while the stand-in player played them: which scripted rooms
// came, whether the level-bar popup opened and went, whether the hero reached the last room's far
// trigger, and the session the result page opened on. It only watches: the stand-in player
// answers the popup and walks to the trigger itself.
class TutorialWatch final : public eng::Behaviour {
public:
    std::vector<std::string> scripts;
    bool popupShown = false;
    bool popupGone = false;
    bool reachedTheEnd = false;
    int resultSession = 0;
    bool resultSeen = false;

protected:
    void Update() override {
        Note(TUT1::instance != nullptr, "TUT1");
        Note(TUT3::instance != nullptr, "TUT3");
        Note(TUT6::instance != nullptr, "TUT6");
        if (TUT3* script = TUT3::instance; script && script->UI) {
            if (script->UI->activeSelf()) popupShown = true;
            else if (popupShown) popupGone = true;
        } else if (popupShown) {
            popupGone = true;
        }
        BattleManager* hub = BattleManager::instance;
        if (TUT6::instance && hub && hub->player) {
            for (TUT6* copy : eng::World::Get().FindObjectsOfType<TUT6>()) {
                if (!copy->colliderOnly) continue;
                const eng::Vector3 d = hub->player->transform()->position() - copy->transform()->position();
                reachedTheEnd = reachedTheEnd || std::hypot(d.x, d.z) < kNearTheEnd;
            }
        }
        if (!resultSeen && QV_FailedResult::Live()) {
            resultSeen = true;
            resultSession = BattleManager::missionSessionId;
        }
    }

private:
    void Note(bool present, const char* name) {
        if (present && (scripts.empty() || scripts.back() != name)) scripts.push_back(name);
    }
};

TEST(TutorialRun, AFreshProfilesFirstRunPlaysTheTutorialRoomsToTheResultPage) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    eng::GameObject* handObject = eng::GameObject::Create("TutorialWatch");
    eng::Object::DontDestroyOnLoad(handObject);
    auto* watch = handObject->AddComponent<TutorialWatch>();
    std::vector<int> stepsAtStageEnd;
    std::vector<autoplay::RoadRunEnd> ends;
    RoadRun run(tw.world(), tw.host(),
                {.area = 1,
                 .pastIntro = false,
                 .stallSeconds = 120.0f,
                 .onStage =
                     [&](const autoplay::RoadStage&) {
                         if (const UserProfile* p = SaveDataManager::GetProfile()) stepsAtStageEnd.push_back(p->userIntroStep);
                     },
                 .onRunEnd = [&](const autoplay::RoadRunEnd& e) { ends.push_back(e); }});
    const RoadEnd end = run.Play();
    // the run ends on the result page, not cleared: the tutorial's end is no area's last stage
    ASSERT_EQ(end, RoadEnd::HeroDown) << RoadRun::EndName(end) << ": " << run.problem();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].cleared);

    EXPECT_EQ(watch->scripts, (std::vector<std::string>{"TUT1", "TUT3", "TUT6"}));
    EXPECT_EQ(run.tutorialRooms(), watch->scripts);
    EXPECT_TRUE(watch->popupShown && watch->popupGone) << "the level-bar popup came and was answered";
    EXPECT_TRUE(watch->reachedTheEnd) << "the hero walked to the last room's far trigger";
    EXPECT_TRUE(watch->resultSeen);
    EXPECT_EQ(watch->resultSession, -1);
    // each cleared room before the last moved the intro on by one
    ASSERT_GE(stepsAtStageEnd.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(stepsAtStageEnd[i], -10 + i) << i;
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(SaveDataManager::GetProfile()->userIntroStep, 0) << "the first run is over";
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        // the last room's opening found its first enemy to make strong
        EXPECT_EQ(record.message.find("has no enemy"), std::string::npos) << record.message;
    }
}

}  // namespace
