/*
 * Checks the animator state behaviours by calling their enter, update and exit methods directly
 * instead of waiting for state changes. StateRig builds a bare unit with a controller, and the
 * tests read the effects back from the animator parameters, the unit's flags and its facing. The
 * run test takes a full hero rig instead, and the last test sends clip events to an object that
 * only has to swallow them.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "battle/AnimationStateBehaviours.h"
#include "battle/BodyNode.h"
#include "battle/EnemyTargetHandler.h"

using namespace eng;

namespace {

// A unit whose controller carries one state per behaviour under test; the behaviours are
// called as the animator would call them.
struct StateRig {
    // Members are built in this order, so the world exists before the objects below are created
    // and is destroyed after the other members.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
    GameObject* go = GameObject::Create("Unit");
    Animator* animator = nullptr;
    AnimatorHandler* handler = nullptr;
    DetectorHandler* unit = nullptr;
    BodyNode* body = nullptr;

    StateRig() {
        // The controller gets all its parameters and states before the Animator is added, so the
        // component starts from a complete controller.
        for (const char* flag : {"Run", "Dead", "Roll", "GunAttack", "RifleAttack", "ShootAttack"})
            controller->AddParameter(flag, AnimatorControllerParameterType::Bool);
        controller->AddParameter("ShootCount", AnimatorControllerParameterType::Int);
        controller->AddParameter("CustomAnimatorRandomValue", AnimatorControllerParameterType::Float);
        auto& base = controller->AddLayer("Base Layer");
        base.AddState("Idle").AddBehaviour<BehaviourIdle>();
        base.AddState("Shot").AddBehaviour<BehaviorPlayerShootAttack>();
        base.AddState("Sprint").AddBehaviour<BehaviorPlayerMeleeSprintAttack>();
        base.AddState("Random").AddBehaviour<CustomAnimatorRandom>([](CustomAnimatorRandom& r) { r.MaxAnimationHere = 1; });
        base.AddState("Reset").AddBehaviour<ResetChatacterParameter>();
        animator = go->AddComponent<Animator>(controller);
        handler = go->AddComponent<AnimatorHandler>();
        unit = go->AddComponent<DetectorHandler>();
        body = go->AddComponent<BodyNode>();
    }
    template <class T>
    T& Behaviour() {
        // The result is dereferenced unchecked, so T has to be one of the behaviours added in the
        // constructor.
        return *animator->GetBehaviour<T>();
    }
    static AnimatorStateInfo At(float normalizedTime) {
        AnimatorStateInfo info;
        info.normalizedTime = normalizedTime;
        return info;
    }
};

}  // namespace

TEST(BehaviorPlayerShootAttack, ThreeShotsAfterIdleEmptyAVolleyOfThree) {
    StateRig rig;
    rig.body->MultiShot = 3;
    // Entering idle loads ShootCount from MultiShot, here 3, and each shot entered takes one away:
    // 3, 2, 1, 0.
    rig.Behaviour<BehaviourIdle>().OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(rig.animator->GetInteger("ShootCount"), 3);
    for (int i = 0; i < 3; ++i) rig.Behaviour<BehaviorPlayerShootAttack>().OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(rig.animator->GetInteger("ShootCount"), 0);
}

TEST(BehaviorPlayerMeleeSprintAttack, FacesTheTargetOnlyInTheFirstFifthAndMarksTheUnit) {
    StateRig rig;
    GameObject* holder = GameObject::Create("Battle");
    auto* targeting = holder->AddComponent<EnemyTargetHandler>();
    GameObject* enemy = GameObject::Create("Enemy");
    // The enemy stands on the x axis while the unit starts out facing along z, so a turn shows as
    // forward moving from z = 1 to x = 1.
    enemy->transform()->SetPosition({5, 0, 0});
    targeting->target = enemy->AddComponent<DetectorHandler>();
    auto& sprint = rig.Behaviour<BehaviorPlayerMeleeSprintAttack>();
    sprint.OnStateEnter(*rig.animator, {}, 0);
    EXPECT_TRUE(rig.unit->isSprintAttack);
    // 0.25 lies past the first fifth and must not turn the unit. It is tried before 0.15, because
    // once the unit faces the target a wrong late turn would no longer show.
    sprint.OnStateUpdate(*rig.animator, StateRig::At(0.25f), 0);
    EXPECT_NEAR(rig.go->transform()->forward().z, 1.0f, 1e-4f);
    sprint.OnStateUpdate(*rig.animator, StateRig::At(0.15f), 0);
    EXPECT_NEAR(rig.go->transform()->forward().x, 1.0f, 1e-4f);
    sprint.OnStateExit(*rig.animator, {}, 0);
    EXPECT_FALSE(rig.unit->isSprintAttack);
}

TEST(CustomAnimatorRandom, OneAnimationAlwaysWritesZero) {
    StateRig rig;
    for (int i = 0; i < 5; ++i) {
        // A value the behaviour cannot pick is written first in each round, so the zero read
        // afterwards must come from entering the state.
        rig.animator->SetFloat("CustomAnimatorRandomValue", 7.0f);
        rig.Behaviour<CustomAnimatorRandom>().OnStateEnter(*rig.animator, {}, 0);
        EXPECT_EQ(rig.animator->GetFloat("CustomAnimatorRandomValue"), 0.0f);
    }
}

TEST(ResetChatacterParameter, TheHeroKeepsItsRunFlagOthersLoseIt) {
    for (bool isHero : {true, false}) {
        SCOPED_TRACE(isHero ? "hero" : "enemy");
        StateRig rig;
        GameObject* other = GameObject::Create("Hero");
        // This hook decides who the hero is: the rig's own unit in the first round, another object
        // in the second.
        HeroHubSeam::player = [&] { return isHero ? rig.go->transform() : other->transform(); };
        rig.animator->SetBool("Run", true);
        rig.animator->SetBool("Dead", true);
        rig.Behaviour<ResetChatacterParameter>().OnStateEnter(*rig.animator, {}, 0);
        EXPECT_EQ(rig.animator->GetBool("Run"), isHero);
        EXPECT_FALSE(rig.animator->GetBool("Dead"));
    }
}

TEST(BehaviourRun, EnteringRunRefillsTheVolleyAndLetsTheHeroTurn) {
    hero_test::HeroRig rig;
    auto* body = rig.hero->AddComponent<BodyNode>();
    body->MultiShot = 2;
    // The flags start out opposite to what entering the run state must leave behind, so no
    // expectation can pass on a default.
    body->countShot = 0;
    rig.unit->isSprintAttack = true;
    rig.animator->set_applyRootMotion(false);
    rig.hero->SendMessage("SetCannotMoveFalse", {});
    // Without this precondition the later check that the hero can turn would prove nothing.
    ASSERT_FALSE(rig.unit->canRotate);
    // The behaviour is a plain local here; it belongs to no controller and works on the animator
    // passed in.
    BehaviourRun run;
    run.OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(body->countShot, 2);
    EXPECT_TRUE(rig.unit->canRotate);
    EXPECT_FALSE(rig.unit->isSprintAttack);
    EXPECT_TRUE(rig.animator->applyRootMotion());
}

TEST(NoError, TheHeroClipEventsFindASilentReceiver) {
    testing_support::TestWorld tw;
    GameObject* model = GameObject::Create("Model");
    // NoError is the only component added to the model, so the events have no other receiver to
    // reach.
    model->AddComponent<NoError>();
    for (const char* event : {"DisableProjectile", "SetCannotMoveFalse", "__ShakeCameraElastic"})
        model->SendMessage(event, {});
    EXPECT_FALSE(tw.log().Contains("DisableProjectile", LogLevel::Warning));
}
