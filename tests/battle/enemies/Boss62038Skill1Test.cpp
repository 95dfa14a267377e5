// The turret skill's volleys and the mode-switch enemy's lock.
#include <gtest/gtest.h>

#include "EnemyRoom.h"
#include "battle/session/BattleManager.h"
#include "battle/enemies/Boss_62038_Skill1.h"
#include "battle/enemies/Enemy62046.h"
#include "battle/enemies/EnemyStateBehaviours.h"
#include "platform/anim/AnimationClip.h"

using namespace enemy_testing;

namespace {

// ---------------------------------------------------------------- volley sizes

struct VolleyCase {
    const char* name;
    bool dark;
    // The value queued on the world's random source before the call, so the row and not the seed
    // decides the size.
    double u;
    int size;
};

// gtest finds this overload by argument lookup and prints the row's name in failures instead of
// the struct's raw bytes.
void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

class VolleySize : public testing::TestWithParam<VolleyCase> {};

// The rows fit a lowest size plus floor(u * number of sizes): 6 + floor(0.999 * 6) = 11 by day and
// 10 + floor(0.999 * 8) = 17 in the dark. Testing both ends of u pins both ends of the range.
TEST_P(VolleySize, SixToElevenOrTenToSeventeenInTheDark) {
    const VolleyCase& c = GetParam();
    testing_support::TestWorld tw{{.seed = 3, .frameTime = 0.02f}};
    tw.random().Push(c.u);
    EXPECT_EQ(Boss_62038_Skill1::VolleySize(c.dark), c.size);
}

INSTANTIATE_TEST_SUITE_P(Boss62038Skill1, VolleySize,
                         testing::ValuesIn(std::vector<VolleyCase>{
                             {"LeastInDaylight", false, 0.0, 6},
                             {"MostInDaylight", false, 0.999, 11},
                             {"LeastInTheDark", true, 0.0, 10},
                             {"MostInTheDark", true, 0.999, 17},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boss62038Skill1, VolleyTurretsLieAmongThoseTheSkillHolds) {
    testing_support::TestWorld tw{{.seed = 5, .frameTime = 0.02f}};
    // The counts are exactly 24, more than 24, fewer than the volley of 17 asked for, and none.
    for (int held : {24, 30, 7, 0}) {
        SCOPED_TRACE(held);
        std::vector<int> drawn;
        // Forty volleys give enough draws for the lowest and the highest index to turn up, and the
        // fixed seed makes the outcome repeatable.
        for (int i = 0; i < 40; ++i)
            for (int index : Boss_62038_Skill1::DrawVolley(17, held)) drawn.push_back(index);
        // This case has to leave early: min_element on an empty vector returns end(), which must
        // not be dereferenced.
        if (held == 0) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 0);
        // Indices stop at 23 even when 30 turrets are held; with 7 held the highest is 6.
        EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), std::min(held, 24) - 1);
    }
}

// ---------------------------------------------------------------- volleys in a world

// Counts the entries into a turret's shot.
class CountShots final : public eng::StateMachineBehaviour {
public:
    // Both pointers lead into the TurretWorld and are set when the behaviour is added, so the
    // shots of its turrets go into one tally.
    int* count = nullptr;
    std::vector<float>* times = nullptr;
    void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) override {
        ++*count;
        times->push_back(eng::Time::time());
    }
};

// The controller's callback keeps this world's address, so a TurretWorld must stay where it was
// built. The tallies are declared before tw and so outlive it when the members are destroyed in
// reverse order.
struct TurretWorld {
    int shots = 0;
    std::vector<float> times;
    testing_support::TestWorld tw{{.seed = 9, .frameTime = 0.02f}};
    Boss_62038_Skill1* skill = nullptr;

    explicit TurretWorld(int turrets) {
        auto controller = std::make_shared<eng::AnimatorController>("Turret");
        auto& layer = controller->AddLayer("Base Layer");
        layer.AddState("Idle", eng::AnimationClipData::Make("turret_idle", 1.0f, true));
        layer.defaultState = "Idle";
        auto& shot = layer.AddState("Shooting", eng::AnimationClipData::Make("turret_shot", 0.1f));
        shot.AddBehaviour<CountShots>([this](CountShots& b) {
            b.count = &shots;
            b.times = &times;
        });
        // The shot lasts 0.1 s and then drops back to Idle without a blend, so a turret picked
        // again in a later volley enters the state anew and is counted again.
        shot.AddTransition("Idle").ExitTime(1.0f).Duration(0.0f);
        auto* go = eng::GameObject::Create("Boss_62038_Skill1");
        skill = go->AddComponent<Boss_62038_Skill1>();
        for (int i = 0; i < turrets; ++i) {
            auto* turret = eng::GameObject::Create(eng::Format("Turret{0}", i), go->transform());
            // The list is filled after AddComponent returns but before a frame has run.
            skill->pd_ani.push_back(turret->AddComponent<eng::Animator>(controller));
        }
    }
};

TEST(Boss62038Skill1, EveryFiveSecondsItsTurretsFireOneAfterAnotherAFifthApart) {
    TurretWorld world(24);
    // Stopping just short of the five-second mark shows that nothing fires early, and lets the
    // draws be queued right before the volley that uses them.
    world.tw.RunSeconds(4.9f);
    EXPECT_EQ(world.shots, 0);
    // the volley: size 6 (u = 0), then six distinct turrets
    world.tw.random().Push(0.0);
    // Scaled by 24 each draw becomes i + 0.24, clear of the whole number, so float rounding cannot
    // slip to the neighbouring index.
    for (int i = 0; i < 6; ++i) world.tw.random().Push(i / 24.0 + 0.01);
    world.tw.RunSeconds(0.2f);
    // The clock now stands near 6.4 s. Six shots 0.2 s apart span one second, so a volley begun at
    // about 5 s is over.
    world.tw.RunSeconds(1.3f);
    ASSERT_EQ(world.shots, 6);
    // The tolerance allows for a shot landing one 0.02 s frame early or late.
    for (size_t i = 1; i < world.times.size(); ++i) EXPECT_NEAR(world.times[i] - world.times[i - 1], 0.2f, 0.03f);
    world.tw.RunSeconds(5.0f);
    EXPECT_GT(world.shots, 6) << "the next volley came five seconds on";
}

TEST(Boss62038Skill1, FewerTurretsThanTwentyFourStillFireAndAreReported) {
    TurretWorld world(5);
    world.tw.RunSeconds(5.6f);
    EXPECT_GE(world.shots, 1);
    EXPECT_TRUE(world.tw.log().Contains("turret animators", eng::LogLevel::Warning));
}

TEST(Boss62038Skill1, DestroyedSkillLeavesNothingForTheHalfHealthStateToEnd) {
    TurretWorld world(24);
    // A frame runs after the creation and again after Destroy, so neither the registration nor the
    // clean-up is expected to happen at once.
    world.tw.RunFrames(1);
    EXPECT_EQ(Boss_62038_Skill1::instance, world.skill);
    EXPECT_EQ(BehaviourHalfHpSkill::turretSkill.get(), world.skill->gameObject());
    eng::Object::Destroy(world.skill->gameObject());
    world.tw.RunFrames(1);
    EXPECT_EQ(Boss_62038_Skill1::instance, nullptr);
    EXPECT_FALSE(BehaviourHalfHpSkill::turretSkill);
}

// ---------------------------------------------------------------- the mode switch

struct ModeCase {
    const char* name;
    float gap;  // seconds between the two requests
    float mode;  // "Mode" after both
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeLock : public testing::TestWithParam<ModeCase> {};

// The gaps lie on either side of the 0.1 s lock. At 0.05 s the second request is dropped and
// "Mode" keeps the 1 of the first; at 0.12 s it is taken and "Mode" becomes 2.
TEST_P(ModeLock, TakesOneRequestPerTenthOfASecond) {
    const ModeCase& c = GetParam();
    testing_support::TestWorld tw{{.seed = 3, .frameTime = 0.02f}};
    auto controller = std::make_shared<eng::AnimatorController>("Switcher");
    controller->AddParameter("Mode", eng::AnimatorControllerParameterType::Float);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", eng::AnimationClipData::Make("switcher_idle", 1.0f, true));
    layer.defaultState = "Idle";
    auto* go = eng::GameObject::Create("Enemy62046");
    auto* animator = go->AddComponent<eng::Animator>(controller);
    go->AddComponent<AnimatorHandler>();
    auto* modes = go->AddComponent<Enemy62046>();
    tw.RunFrames(1);
    go->SendMessage("ChangeModeInt", 1);
    // The lock and the parameter are checked before another frame runs: both must change within
    // the message call itself.
    EXPECT_TRUE(modes->isChangeing);
    EXPECT_EQ(animator->GetFloat("Mode"), 1);
    tw.RunSeconds(c.gap);
    go->SendMessage("ChangeModeInt", 2);
    EXPECT_EQ(animator->GetFloat("Mode"), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Enemy62046, ModeLock,
                         testing::ValuesIn(std::vector<ModeCase>{
                             {"SecondRequestSoonAfterIsIgnored", 0.05f, 1},
                             {"RequestAfterTheLockIsTaken", 0.12f, 2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
