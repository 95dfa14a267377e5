/*
 * Calls the hooks of animator state behaviours directly, so no test has to play clips until a
 * state is reached. Behaviours registered on the rig's controller are fetched from its animator;
 * the others are constructed on the spot and handed an animator. Battle-wide inputs, such as the
 * hero's transform, the floor number, the quest or the rules view, are put in place before the
 * hook runs. Results are read from animator parameters, layer weights and the unit's components,
 * after some frames where the effect is delayed.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "battle/session/AnimationStateBehaviours.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BodyNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "data/rules/BattleRulesView.h"

using namespace eng;

namespace {

// A unit whose controller carries one state per behaviour under test; the behaviours are
// called as the animator would call them.
struct StateRig {
    // Members initialise in declaration order, so the world stands before the first
    // GameObject::Create below and is destroyed after the other members.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    testing_support::FakeBattleContext battle;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
    GameObject* go = GameObject::Create("Unit");
    Animator* animator = nullptr;
    AnimatorHandler* handler = nullptr;
    DetectorHandler* unit = nullptr;
    BodyNode* body = nullptr;

    // The controller gets its parameters, layer and states before the animator is built over it.
    StateRig() {
        for (const char* flag : {"Run", "Dead", "Roll", "GunAttack", "RifleAttack", "ShootAttack"})
            controller->AddParameter(flag, AnimatorControllerParameterType::Bool);
        controller->AddParameter("ShootCount", AnimatorControllerParameterType::Int);
        controller->AddParameter("CustomAnimatorRandomValue", AnimatorControllerParameterType::Float);
        auto& base = controller->AddLayer("Base Layer");
        base.AddState("Idle").AddBehaviour<BehaviourIdle>();
        base.AddState("Shot").AddBehaviour<BehaviorPlayerShootAttack>();
        base.AddState("Sprint").AddBehaviour<BehaviorPlayerMeleeSprintAttack>();
        // With a single animation the only index to draw is 0, which makes the random result
        // predictable.
        base.AddState("Random").AddBehaviour<CustomAnimatorRandom>([](CustomAnimatorRandom& r) { r.MaxAnimationHere = 1; });
        base.AddState("Reset").AddBehaviour<ResetChatacterParameter>();
        animator = go->AddComponent<Animator>(controller);
        handler = go->AddComponent<AnimatorHandler>();
        unit = go->AddComponent<DetectorHandler>();
        body = go->AddComponent<BodyNode>();
    }
    template <class T>
    T& Behaviour() {
        // The lookup is dereferenced unchecked, so T must be one of the behaviours added in the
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
    // Entering idle loads the volley from MultiShot, and each entry into the shot state uses up
    // one: three entries take the count from 3 to 0.
    rig.Behaviour<BehaviourIdle>().OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(rig.animator->GetInteger("ShootCount"), 3);
    for (int i = 0; i < 3; ++i) rig.Behaviour<BehaviorPlayerShootAttack>().OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(rig.animator->GetInteger("ShootCount"), 0);
}

TEST(BehaviorPlayerMeleeSprintAttack, FacesTheTargetOnlyInTheFirstFifthAndMarksTheUnit) {
    StateRig rig;
    GameObject* holder = GameObject::Create("Battle");
    // The targeting sits on an object of its own, so the behaviour cannot get it from the unit's
    // components.
    auto* targeting = holder->AddComponent<EnemyTargetHandler>();
    GameObject* enemy = GameObject::Create("Enemy");
    // The enemy lies along +x while the unit starts out facing +z, so a turn shows as forward
    // going from z = 1 to x = 1.
    enemy->transform()->SetPosition({5, 0, 0});
    targeting->target = enemy->AddComponent<DetectorHandler>();
    auto& sprint = rig.Behaviour<BehaviorPlayerMeleeSprintAttack>();
    sprint.OnStateEnter(*rig.animator, {}, 0);
    EXPECT_TRUE(rig.unit->isSprintAttack);
    // The later time is tried first. 0.25 is past the first fifth (0.2), so the unit must not
    // turn; had 0.15 gone first, it would already face the enemy and the +z check could not hold.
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
        // Overwritten on each pass, so that the zero read back comes from this entry and not from
        // the one before.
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
        // Both cases use the same kind of unit; only the battle's hero transform differs, so that
        // alone decides whether Run survives.
        rig.battle.heroTransform = isHero ? rig.go->transform() : other->transform();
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
    // The volley and the flags start out opposite to what is expected, so each check below needs
    // the entry to have changed something.
    body->countShot = 0;
    rig.unit->isSprintAttack = true;
    rig.animator->set_applyRootMotion(false);
    rig.hero->SendMessage("SetCannotMoveFalse", {});
    ASSERT_FALSE(rig.unit->canRotate);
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
    // The only component added to the model, so it alone has to take the events sent by name.
    model->AddComponent<NoError>();
    for (const char* event : {"DisableProjectile", "SetCannotMoveFalse", "__ShakeCameraElastic"})
        model->SendMessage(event, {});
    EXPECT_FALSE(tw.log().Contains("DisableProjectile", LogLevel::Warning));
}

namespace {

// A mode handler that only carries its quest.
class QuestMode : public BattleBase {
public:
    // Writes the field inherited from BattleBase, so code that knows only the base sees the quest.
    void SetQuest(QuestType quest) { questType_ = quest; }
    // The co_return makes this a coroutine that finishes without doing any work.
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

// A battle in one mode, with no runes worn.
class ModeView final : public BattleRulesView {
public:
    explicit ModeView(MultiPlayMode mode) : mode_(mode) {}
    MultiPlayMode CurrentGameMode() const override { return mode_; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType) const override { return 0; }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill) const override { return 0; }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }

private:
    MultiPlayMode mode_;
};

struct MassCase {
    const char* name;
    RoleType role;
    std::optional<QuestType> quest;  // no mode handler when empty
    const char* scene;
    float mass;
};

}  // namespace

// An enemy role outranks the quest: a boss in a KillBoss fight stays light. Among the other roles,
// the KillBoss, AdventureBoss, Arena and 200001 scene rows expect the immovable mass, while
// Collect or no mode at all gives the ordinary hero mass.
TEST(BehaviourSetMass, EnemiesAreLightTheHeroIsImmovableOnlyInBossFights) {
    const MassCase kCases[] = {
        {"enemy even in a boss fight", RoleType::Enemy_Boss, QuestType::KillBoss, "", BehaviourSetMass::kEnemyMass},
        {"zombie", RoleType::Enemy_Zombie, std::nullopt, "", BehaviourSetMass::kEnemyMass},
        {"hero fighting a boss", RoleType::Player, QuestType::KillBoss, "", BehaviourSetMass::kImmovableMass},
        {"hero in an adventure boss", RoleType::Player, QuestType::AdventureBoss, "", BehaviourSetMass::kImmovableMass},
        {"pet in the arena", RoleType::Pet, QuestType::Arena, "", BehaviourSetMass::kImmovableMass},
        {"hero in the 200001 scene", RoleType::Player, std::nullopt, "200001", BehaviourSetMass::kImmovableMass},
        {"hero collecting", RoleType::Player, QuestType::Collect, "", BehaviourSetMass::kHeroMass},
        {"hero without a mode", RoleType::Player, std::nullopt, "", BehaviourSetMass::kHeroMass},
    };
    for (const MassCase& c : kCases) {
        SCOPED_TRACE(c.name);
        StateRig rig;
        if (*c.scene) {
            // The scene registry is static and may already hold the name, so it is registered only
            // once.
            if (!SceneManager::IsRegistered(c.scene)) SceneManager::Register(c.scene, [] {});
            SceneManager::LoadScene(c.scene);
            rig.tw.RunFrames(1);
        }
        // The behaviour is handed no mode and has to find it, so the mode must exist before the
        // entry.
        if (c.quest) GameObject::Create("Mode")->AddComponent<QuestMode>()->SetQuest(*c.quest);
        GameObject* unitObject = GameObject::Create("Fighter");
        auto* animator = unitObject->AddComponent<Animator>(rig.controller);
        auto* unit = unitObject->AddComponent<DetectorHandler>();
        // The role must be set before the entry, because the mass is chosen there.
        unit->roleType_ = c.role;
        auto* body = unitObject->AddComponent<Rigidbody>();
        BehaviourSetMass().OnStateEnter(*animator, {}, 0);
        EXPECT_EQ(body->mass(), c.mass);
    }
}

TEST(BehaviorFreezePosition, StopsTheUnitThenFreesItsPositionATenthLater) {
    StateRig rig;
    auto* body = rig.go->AddComponent<Rigidbody>();
    // Starting from None shows that the release does not restore the old constraints: rotation
    // stays frozen at the end.
    body->set_constraints(RigidbodyConstraints::None);
    // The behaviour is a temporary that is gone after this statement, so the later release cannot
    // depend on it staying alive.
    BehaviorFreezePosition().OnStateEnter(*rig.animator, {}, 0);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    // 0.06 s falls short of the tenth, and the next 0.1 s brings the total to 0.16 s, so the two
    // checks lie on either side of the release.
    rig.tw.RunSeconds(0.06f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    rig.tw.RunSeconds(0.1f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
}

TEST(BehaviourDamageManipulation, SetsThePowerAndSilencesOnlyTheLayersThereAre) {
    for (int layers : {3, 8}) {
        SCOPED_TRACE(layers);
        StateRig rig;
        // The base layer is index 0, so a count of 3 gives upper layers 1 and 2, and 8 gives 1 to
        // 7. A default weight of 1 makes a silenced layer stand out as 0.
        for (int i = 1; i < layers; ++i) rig.controller->AddLayer("Upper" + std::to_string(i)).defaultWeight = 1.0f;
        GameObject* go = GameObject::Create("Fighter");
        // The rig's own animator was built before the upper layers were added, so a second one is
        // made over the finished controller.
        auto* animator = go->AddComponent<Animator>(rig.controller);
        auto* unit = go->AddComponent<DetectorHandler>();
        unit->roleType_ = RoleType::Enemy_Normal;
        BehaviourDamageManipulation move;
        move.damagePower = 2.5f;
        move.OnStateEnter(*animator, {}, 0);
        EXPECT_EQ(unit->damagePower(), 2.5f);
        EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
        EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
        if (layers > 3) {
            EXPECT_EQ(animator->GetLayerWeight(3), 1.0f) << "entering leaves the third upper layer";
        }
        move.OnStateUpdate(*animator, {}, 0);
        // Update reaches further than entry: layers 1 and 2 of three, or 1 to 6 of eight,
        // including layer 3, which entry left at 1.
        for (int i = 1; i < std::min(layers, 7); ++i) EXPECT_EQ(animator->GetLayerWeight(i), 0.0f) << i;
        if (layers > 7) {
            EXPECT_EQ(animator->GetLayerWeight(7), 1.0f) << "the seventh upper layer is not the move's";
        }
        // Matters for three layers, where silencing up to index 6 regardless of the count would
        // address layers that do not exist.
        EXPECT_FALSE(rig.tw.log().Contains("lacks", LogLevel::Warning));
    }
}

TEST(BehaviourCounterAttack, TheReadyEffectGoesWhenTheCounterStarts) {
    StateRig rig;
    // A handle tests false once its object is destroyed, where a raw pointer would dangle.
    Handle<GameObject> ready = GameObject::Create("CounterReady");
    rig.unit->counterReadyParticle = ready;
    BehaviourCounterAttack().OnStateEnter(*rig.animator, {}, 0);
    rig.tw.RunFrames(1);
    EXPECT_FALSE(ready);
    BehaviourCounterAttack().OnStateEnter(*rig.animator, {}, 0);  // nothing left to destroy
}

TEST(BehaviourIdle, OnTheIceFloorTheTimeAttackPushTriplesTheSlide) {
    float speeds[2] = {};
    for (int timeAttack = 0; timeAttack < 2; ++timeAttack) {
        StateRig rig;
        rig.battle.missionFloorNumber = 5;
        BattleRulesView::SetCurrent(std::make_shared<ModeView>(timeAttack ? MultiPlayMode::TimeAttack : MultiPlayMode::None));
        auto* body = rig.go->AddComponent<Rigidbody>();
        // Without gravity the body does not fall, leaving the push as the motion to measure.
        body->set_useGravity(false);
        rig.animator->set_applyRootMotion(true);
        rig.Behaviour<BehaviourIdle>().OnStateEnter(*rig.animator, {}, 0);
        EXPECT_FALSE(rig.animator->applyRootMotion());
        // Switched off so that the animator itself plays no part in the frame that turns the push
        // into velocity.
        rig.animator->set_enabled(false);
        rig.tw.RunFrames(1);
        speeds[timeAttack] = body->velocity().z;
        // The current view is static state, so it is cleared before it can carry over into another
        // test.
        BattleRulesView::SetCurrent(nullptr);
    }
    // If there were no slide at all, the ratio check would pass on 0 = 3 * 0.
    ASSERT_GT(speeds[0], 0.0f);
    EXPECT_NEAR(speeds[1], 3.0f * speeds[0], 1e-4f);
}
