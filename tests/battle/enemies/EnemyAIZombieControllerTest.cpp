// The zombie's and boomer's decisions, the zombie body and its bite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyRoom.h"
#include "battle/session/BodyNode.h"
#include "battle/effects/MotionCameraHandler.h"
#include "battle/enemies/EnemyAIZombieBoomerController.h"
#include "battle/enemies/EnemyAIZombieController.h"
#include "battle/enemies/ZombieDetectorHandler.h"
#include "battle/enemies/ZombieTemplates.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using enemy_testing::EnemyRoom;
using eng::GameObject;
using eng::Vector3;

namespace {

// SearchTarget gets no mode argument, so merely creating this component in the test's world is
// what puts a case under the protect rules. The overrides stay empty because no mission is played
// here.
class ProtectMode final : public BattleBase {
public:
    ProtectMode() { questType_ = QuestType::ProtectNpc; }
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

// Builds a living unit with 10 HP, on team 1 by default because the tests search on behalf of team
// 0. The role starts as Object, and a caller that wants the hero overwrites it afterwards.
DetectorHandler* Unit(const char* name, Vector3 at, int team = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* unit = go->AddComponent<DetectorHandler>();
    unit->roleType_ = RoleType::Object;
    unit->teamIndex = team;
    unit->_baseHp = 10;
    unit->currentHp = 10;
    return unit;
}

// One search setup. The hero stands on the x axis, the object on the z axis and the zombie at the
// origin, so each distance is simply a coordinate and can change without affecting the other.
struct SearchCase {
    const char* name;
    bool protectQuest;
    float heroDistance, objectDistance;
    int objectTeam;
    bool heroDead;
    const char* expected;  // "hero", "object" or "none"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class ZombieTargetSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ZombieTargetSearch, TakesTheNearestLivingFoe) {
    const SearchCase& c = GetParam();
    testing_support::TestWorld tw;
    auto* hub = GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    if (c.protectQuest) GameObject::Create("Mode")->AddComponent<ProtectMode>();
    DetectorHandler* hero = Unit("Hero", {c.heroDistance, 0, 0});
    hero->roleType_ = RoleType::Player;
    // Only the flag changes. currentHp stays at 10, so this case shows that isDead alone takes the
    // hero out of the search.
    if (c.heroDead) hero->isDead = true;
    DetectorHandler* object = Unit("Npc", {0, 0, c.objectDistance}, c.objectTeam);
    hub->player = hero;
    hub->protectedObjects.push_back(object);
    // A bare object is enough, since the search works from a transform, a team number and a
    // scratch list. No controller has to exist.
    GameObject* zombie = GameObject::Create("Zombie");
    std::vector<eng::Handle<DetectorHandler>> scratch;
    DetectorHandler* found = zombie_ai::SearchTarget(*zombie->transform(), 0, scratch);
    // Turning the pointer into a word lets a failure say who was chosen. Null ends up as "none".
    const std::string got = found == hero ? "hero" : found == object ? "object" : "none";
    EXPECT_EQ(got, c.expected);
}

// In protect mode the limit is 8 and includes its end: a hero at 8 is taken, one at 8.01 is not.
// With the object at 12 as well, nobody is left. At 9 and 7.5 only the object qualifies. Outside
// that mode even 30 is accepted. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ZombieTargetSearch,
                         testing::ValuesIn(std::vector<SearchCase>{
                             {"NearerObject", false, 6, 3, 1, false, "object"},
                             {"TieGoesToTheHero", false, 4, 4, 1, false, "hero"},
                             {"OwnTeamNeverChosen", false, 9, 1, 0, false, "hero"},
                             {"DeadHeroSkipped", false, 2, 5, 1, true, "object"},
                             {"AnyDistanceOutsideProtect", false, 30, 40, 1, false, "hero"},
                             {"ProtectExactlyEight", true, 8, 12, 1, false, "hero"},
                             {"ProtectBeyondEight", true, 8.01f, 12, 1, false, "none"},
                             {"ProtectObjectWithin", true, 9, 7.5f, 1, false, "object"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The variant depends on three bands: 4 and below gives 2, 7 and above gives 3, and the distances
// between them give 0 or 1. Both limits belong to the outer bands, which is why 4 and 7 are tested
// exactly and 5 and 6.9 stand for the middle.
TEST(EnemyAIZombieController, StrafeVariantByDistance) {
    testing_support::TestWorld tw;
    struct Case {
        float distance;
        int low, high;
    };
    for (const Case& c : {Case{7, 3, 3}, Case{12, 3, 3}, Case{4, 2, 2}, Case{1, 2, 2}, Case{5, 0, 1}, Case{6.9f, 0, 1}}) {
        SCOPED_TRACE(c.distance);
        // The middle band may return either value, so repeated draws check the range. The loop
        // does not require both values to turn up.
        for (int i = 0; i < 20; ++i) {
            const int v = zombie_ai::StrafeVariant(c.distance);
            EXPECT_GE(v, c.low);
            EXPECT_LE(v, c.high);
        }
    }
}

// The argument says whether attacks are allowed. Every call leaves at most one action with a
// weight that counts, so the random draw has a certain outcome: with attack at 100 and the rest at
// 0, false leaves nothing to draw and the answer is Idle.
TEST(EnemyAIZombieController, TheWeightedChoiceHonoursTheAllowance) {
    testing_support::TestWorld tw;
    auto* ai = GameObject::Create("Zombie")->AddComponent<EnemyAIZombieController>();
    ai->AI_ATTACK_RATE = 100;
    ai->AI_OtherACTION_RATE = 0;
    ai->AI_Bite_RATE = 0;
    EXPECT_EQ(ai->RandomAIByActionRate(false), AIStatus::Idle) << "no allowance and no other action";
    EXPECT_EQ(ai->RandomAIByActionRate(true), AIStatus::Attack);
    // With the plain attack at 0, the bite's 5 is the whole total, so a small weight still wins
    // every time.
    ai->AI_ATTACK_RATE = 0;
    ai->AI_Bite_RATE = 5;
    EXPECT_EQ(ai->RandomAIByActionRate(true), AIStatus::Attack_Bite);
    EXPECT_EQ(ai->RandomAIByActionRate(false), AIStatus::Idle) << "a bite is an attack";
    // Now bite 5 and other 15 both have weight, but without the allowance the bite drops out and
    // only the other action remains.
    ai->AI_OtherACTION_RATE = 15;
    EXPECT_EQ(ai->RandomAIByActionRate(false), AIStatus::OtherAction);
}

// One question to CanGrab. The angle and distance are passed in directly, so no zombie has to be
// placed; heroState must name a state of HeroAnimator, and mark, when not null, sets one
// protecting flag on the hero.
struct GrabCase {
    const char* name;
    float angle, distance;
    const char* heroState;
    void (*mark)(DetectorHandler&);
    bool grabbed;
};

void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }

class ZombieGrab : public testing::TestWithParam<GrabCase> {};

// A small stand-alone animator for the hero, used by the grab cases and by BiteRoom. It has no
// transitions, so the hero changes state only when code asks for it, and the bite state must be
// present for the hold to play it.
std::shared_ptr<eng::AnimatorController> HeroAnimator() {
    auto c = std::make_shared<eng::AnimatorController>("TestHero");
    c->AddParameter("QTE", eng::AnimatorControllerParameterType::Bool);
    auto& base = c->AddLayer("Base", 1.0f);
    // rfind with position 0 is a starts-with test, so only Attack_1 gets the "Attack" tag.
    // Player_BiteAttack_QTE contains the word further in and stays untagged.
    for (const char* s : {"Idle", "Run", "Roll", "Attack_1", "Player_BiteAttack_QTE"})
        base.AddState(s, eng::AnimationClipData::Make(std::string("hero_") + s, 1.0f, true)).tag =
            std::string(s).rfind("Attack", 0) == 0 ? "Attack" : "";
    base.defaultState = "Idle";
    return c;
}

TEST_P(ZombieGrab, HappensOnlyCloseFacingAndUnprotected) {
    const GrabCase& c = GetParam();
    testing_support::TestWorld tw;
    GameObject* go = GameObject::Create("Hero");
    go->AddComponent<eng::Animator>(HeroAnimator());
    go->AddComponent<AnimatorHandler>();
    auto* hero = go->AddComponent<DetectorHandler>();
    hero->roleType_ = RoleType::Player;
    // One frame runs before Play and another after it, so the animator is settled in the requested
    // state when CanGrab looks at the hero.
    tw.RunFrames(1);
    go->GetComponent<AnimatorHandler>()->Play(c.heroState);
    tw.RunFrames(1);
    // The flag is set last, with no frame between it and the question, so no update can change it
    // first.
    if (c.mark) c.mark(*hero);
    EXPECT_EQ(EnemyAIZombieController::CanGrab(*hero, c.angle, c.distance), c.grabbed);
}

// Each refusal breaks a single condition: TooFar keeps the angle at 5.0 and moves only from 1.0 to
// 1.01. Both limits are inclusive. Running or attacking gives no protection, while the Roll state
// protects even with no flag set, apart from isRollInvincible, which is tested in Idle.
INSTANTIATE_TEST_SUITE_P(Cases, ZombieGrab,
                         testing::ValuesIn(std::vector<GrabCase>{
                             {"AtTheEdge", 5.0f, 1.0f, "Idle", nullptr, true},
                             {"TooFar", 5.0f, 1.01f, "Idle", nullptr, false},
                             {"TooWide", 5.1f, 1.0f, "Idle", nullptr, false},
                             {"Running", 0, 0.5f, "Run", nullptr, true},
                             {"AttackingInAMove", 0, 0.5f, "Attack_1", nullptr, true},
                             {"RollingMove", 0, 0.5f, "Roll", nullptr, false},
                             {"AlreadyHeld", 0, 0.5f, "Idle", [](DetectorHandler& h) { h.onBite = true; }, false},
                             {"Invincible", 0, 0.5f, "Idle", [](DetectorHandler& h) { h.isInvincible = true; }, false},
                             {"BuffInvincible", 0, 0.5f, "Idle", [](DetectorHandler& h) { h.isBuffInvincible = true; }, false},
                             {"RollInvincible", 0, 0.5f, "Idle", [](DetectorHandler& h) { h.isRollInvincible = true; }, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A room with the hero facing a template zombie 0.9 m away that only bites, and three other
// enemies: two thinking, one whose AI was off before anything happened.
struct BiteRoom : EnemyRoom {
    EnemyAIZombieController* zombie = nullptr;
    // The order matters to ExpectReleased: the first two think, the third is switched off.
    std::vector<EnemyAIController*> others;

    BiteRoom() {
        zombie_templates::Install();
        Hero({0, 0, 0}, 1000);
        hero->teamIndex = 1;
        hero->gameObject()->AddComponent<eng::Animator>(HeroAnimator());
        hero->gameObject()->AddComponent<AnimatorHandler>();
        // This differs from the FreezeAll of the hold, so ExpectReleased can tell that the earlier
        // constraints came back and were not just cleared.
        hero->GetComponent<eng::Rigidbody>()->set_constraints(eng::RigidbodyConstraints::FreezePositionY);
        for (float x : {4.0f, 6.0f, 8.0f}) {
            EnemyAIController* other = Enemy({x, 0, 6});
            other->onAI = x != 8.0f;
            others.push_back(other);
        }
        // Turned by 180 degrees at z = 0.9, the zombie looks straight at the hero at the origin.
        // That is an angle of 0 and a distance below the 1.0 limit of CanGrab, so the grab needs
        // no approach.
        GameObject* go = eng::Resources::LoadTemplate("Prefabs/Enemy/" + std::to_string(zombie_templates::kZombieId))
                             .Instantiate({0, 0, 0.9f}, eng::Quaternion::Euler(0, 180, 0));
        zombie = go->GetComponent<EnemyAIZombieController>();
        // With the bite as the only weighted action, a decision that allows attacks can only be
        // Attack_Bite, which keeps these tests free of chance.
        zombie->AI_ATTACK_RATE = 0;
        zombie->AI_OtherACTION_RATE = 0;
        zombie->AI_Bite_RATE = 100;
        zombie->needSmoothRotate = false;
        zombie->onAI = true;
        hub->enemys.push_back(go->GetComponent<DetectorHandler>());
    }
    ZombieDetectorHandler* body() { return zombie->gameObject()->GetComponent<ZombieDetectorHandler>(); }
    bool Held() { return body()->biteTarget.get() == hero; }
    // Checks everything a hold takes over: the bite target, the hero's flag, the other enemies'
    // AI, both bodies' constraints and the motion camera. The third enemy is the telling one,
    // because a release that simply switched every AI on would fail there.
    void ExpectReleased(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(body()->biteTarget.get(), nullptr);
        EXPECT_FALSE(hero->onBite) << "the hero can be caught again";
        EXPECT_TRUE(others[0]->onAI);
        EXPECT_TRUE(others[1]->onAI);
        EXPECT_FALSE(others[2]->onAI) << "an enemy that was off before the grab stays off";
        EXPECT_EQ(hero->GetComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezePositionY);
        EXPECT_EQ(zombie->rigidBody()->constraints(),
                  eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionY);
        EXPECT_FALSE(MotionCameraHandler::instance()->isRunning());
    }
};

TEST(EnemyAIZombieController, ABiteHoldsTheHeroPausesTheOthersAndGivesEverythingBack) {
    BiteRoom room;
    // Choosing the bite and catching the hero are separate moments, since the lunge comes between
    // them. Waiting for each in turn shows which one failed.
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.zombie->status() == AIStatus::Attack_Bite; }, 200));
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.Held(); }, 100)) << "the grab";
    EXPECT_TRUE(room.hero->onBite);
    EXPECT_FALSE(room.others[0]->onAI);
    EXPECT_FALSE(room.others[1]->onAI);
    EXPECT_EQ(room.hero->GetComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(room.zombie->rigidBody()->constraints(), eng::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(EnemyRoom::HandlerOf(*room.zombie).IsPlaying("Zombie_BiteAttack_QTE"));
    EXPECT_TRUE(room.hero->animatorHandler()->IsPlaying("Player_BiteAttack_QTE"));
    // The hold places the hero 0.48 m in front of the zombie. The spot is worked out from the
    // zombie's present transform; if it still stands at z = 0.9 facing the origin, the hero
    // belongs at z = 0.42.
    Vector3 expected = room.zombie->transform()->position() + room.zombie->transform()->forward() * 0.48f;
    EXPECT_LT(Vector3::Distance(room.hero->transform()->position(), expected), 1e-3f);
    EXPECT_TRUE(MotionCameraHandler::instance()->isRunning());

    // the hold ends when the zombie's animator is back in idle
    ASSERT_TRUE(room.tw.RunUntil([&] { return !room.Held(); }, 200));
    EXPECT_TRUE(EnemyRoom::HandlerOf(*room.zombie).IsPlaying("Idle"));
    room.ExpectReleased("after the hold");
    EXPECT_EQ(room.zombie->status(), AIStatus::ThinkingAction);
}

TEST(EnemyAIZombieController, AHeroDyingInTheHoldIsReleasedAndCanBeBittenAgainAfterReviving) {
    BiteRoom room;
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.Held(); }, 300));
    // The fields are written directly instead of going through GetHit, so no hit handling can
    // trigger the release. It has to be noticed during the next two frames.
    room.hero->isDead = true;
    room.hero->currentHp = 0;
    room.tw.RunFrames(2);
    room.ExpectReleased("after the death");

    room.hero->isDead = false;
    room.hero->currentHp = room.hero->MaxHp();
    // The hold had moved the hero close to the zombie, so the revive also puts him back at the
    // starting point.
    room.hero->transform()->SetPosition({0, 0, 0});
    room.hero->animatorHandler()->Play("Idle");  // the revive stands the hero up
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.Held(); }, 400)) << "a revived hero is caught again";
}

TEST(EnemyAIZombieController, AZombieDyingInTheHoldReleasesTheHeroAtOnce) {
    BiteRoom room;
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.Held(); }, 300));
    DamageInfo kill;
    kill.damage = 100000;
    // No frame runs between this hit and ExpectReleased, so the release has to happen inside
    // GetHit itself. Only the hero's return to Idle is given two frames.
    room.body()->GetHit(room.hero, room.body()->transform()->position(), kill);
    ASSERT_TRUE(room.body()->IsDead());
    room.ExpectReleased("after the zombie's death");
    room.tw.RunFrames(2);
    EXPECT_TRUE(room.hero->animatorHandler()->IsPlaying("Idle"));
}

TEST(ZombieDetectorHandler, BareHitsWithoutAnAttackerDoNothing) {
    EnemyRoom room;
    zombie_templates::Install();
    GameObject* go = eng::Resources::LoadTemplate("Prefabs/Enemy/" + std::to_string(zombie_templates::kZombieId)).Instantiate();
    auto* unit = go->GetComponent<ZombieDetectorHandler>();
    EXPECT_EQ(unit->roleType(), RoleType::Enemy_Zombie);
    EXPECT_EQ(go->tag(), "Enemy");
    // What decides is the damage info, not the attacker: without info the hit leaves the 100 HP
    // alone, while the next one, also without an attacker, takes 30 and leaves 70.
    unit->GetHit(nullptr, {}, std::nullopt);
    EXPECT_FLOAT_EQ(unit->currentHp, 100);
    DamageInfo info;
    info.damage = 30;
    unit->GetHit(nullptr, {}, info);
    EXPECT_FLOAT_EQ(unit->currentHp, 70);
}

// Doubling comes before rounding: 100.3 gives 200.6 and so 201. The other two values are exact in
// binary, so 250.5 and 251.5 are true ties and go to the even neighbours 250 and 252.
TEST(EnemyAIZombieBoomerController, SelfDestructDealsTwiceTheMaximumRoundedToEven) {
    EXPECT_EQ(EnemyAIZombieBoomerController::SelfDestructDamage(100.3f), 201);
    EXPECT_EQ(EnemyAIZombieBoomerController::SelfDestructDamage(125.25f), 250);
    EXPECT_EQ(EnemyAIZombieBoomerController::SelfDestructDamage(125.75f), 252);
}

// A boomer 1 m from the hero in a battle; a soldier 4.9 m from it and one 5 m away.
TEST(EnemyAIZombieBoomerController, ItsBlastHurtsTheHeroAndUnitsWithinFiveMetres) {
    EnemyRoom room;
    zombie_templates::Install();
    room.Hero({0, 0, 0}, 1000)->teamIndex = 1;
    EnemyAIController* near = room.Enemy({0, 0, 5.9f});
    EnemyAIController* edge = room.Enemy({5, 0, 1});
    GameObject* go = eng::Resources::LoadTemplate("Prefabs/Enemy/" + std::to_string(zombie_templates::kBoomerId))
                         .Instantiate({0, 0, 1}, eng::Quaternion::Euler(0, 180, 0));
    // The handle turns false once the object is destroyed, which the raw pointer cannot show. The
    // last check depends on it.
    eng::Handle<GameObject> alive = go;
    auto* boomer = go->GetComponent<EnemyAIZombieBoomerController>();
    auto* unit = go->GetComponent<ZombieDetectorHandler>();
    unit->_baseAttack = 40;
    boomer->onAI = true;
    room.hub->enemys.push_back(unit);

    // Arming and exploding are two steps: isBoomTime is set first, and the boomer dies later, when
    // its attack ends in the blast.
    ASSERT_TRUE(room.tw.RunUntil([&] { return boomer->isBoomTime; }, 200)) << "it arms within reach";

    ASSERT_TRUE(room.tw.RunUntil([&] { return unit->IsDead(); }, 200)) << "its attack ends in the blast";
    EXPECT_LT(room.hero->currentHp, 1000) << "the blast hurts the hero";
    EXPECT_LT(EnemyRoom::UnitOf(*near).currentHp, 50);
    EXPECT_FLOAT_EQ(EnemyRoom::UnitOf(*edge).currentHp, 50) << "exactly 5 m away is out of reach";
    auto* rig = go->GetComponent<BodyNode>();
    // At the blast the first rig object is shown and the second hidden. The first is hidden again
    // within 14 s, while the boomer still exists; at 15.2 s the whole object is gone, so rig must
    // not be used after that.
    EXPECT_TRUE(rig->enableObjects[0]->activeSelf());
    EXPECT_FALSE(rig->enableObjects[1]->activeSelf());
    room.tw.RunSeconds(14);
    EXPECT_FALSE(rig->enableObjects[0]->activeSelf());
    room.tw.RunSeconds(1.2f);
    EXPECT_FALSE(alive) << "gone 15 s after the blast";
}

}  // namespace

namespace {

struct BiteNodeCase {
    const char* name;
    bool multiple;
    size_t recorded;
};

void PrintTo(const BiteNodeCase& c, std::ostream* os) { *os << c.name; }

class ZombieBiteNode : public testing::TestWithParam<BiteNodeCase> {};

// Contacts in order: the hero twice, another enemy, the zombie itself, a wall without a unit.
TEST_P(ZombieBiteNode, RecordsTheUnitsItTouches) {
    const BiteNodeCase& c = GetParam();
    testing_support::TestWorld tw;
    // Returns the collider because that is what a trigger contact reports. Leaving out the
    // DetectorHandler makes a thing that can be touched but is not a unit.
    auto body = [](const char* name, const char* tag, bool unit) {
        GameObject* go = GameObject::Create(name);
        go->set_tag(tag);
        auto* collider = go->AddComponent<eng::SphereCollider>();
        if (unit) go->AddComponent<DetectorHandler>();
        return collider;
    };
    eng::Collider* hero = body("Hero", "Player", true);
    eng::Collider* other = body("Other", "Enemy", true);
    eng::Collider* wall = body("Wall", "Untagged", false);
    GameObject* zombie = GameObject::Create("Zombie");
    auto* own = zombie->AddComponent<ZombieDetectorHandler>();
    auto* ownCollider = zombie->AddComponent<eng::CapsuleCollider>();
    GameObject* mouth = GameObject::Create("Bite", zombie->transform());
    auto* trigger = mouth->AddComponent<eng::SphereCollider>();
    trigger->set_isTrigger(true);
    // Added after the trigger collider on the same object. The node leaves that collider off until
    // EnableDetector is called.
    auto* node = mouth->AddComponent<ZombieBiteDetectorNode>();
    node->detectorHandler = own;
    node->isMultipleSameTarget = c.multiple;
    EXPECT_FALSE(trigger->enabled()) << "off until an animation switches it on";
    node->EnableDetector();
    EXPECT_TRUE(trigger->enabled());
    // The cast is needed because a braced list in a range-for must have one element type, and
    // ownCollider is a CapsuleCollider pointer. Contacts are sent by hand instead of by a physics
    // step, so their order and number are exact.
    for (eng::Collider* touched : {hero, hero, other, static_cast<eng::Collider*>(ownCollider), wall})
        eng::World::Get().SendTriggerEnter(*mouth, touched);
    EXPECT_EQ(node->targets().size(), c.recorded);
    EXPECT_TRUE(node->HasTarget(hero->transform()));
    // Switching off also empties the record, so the targets have to be read before this call.
    node->DisableDetector();
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(node->targets().empty()) << "each switch starts a fresh record";
}

// Of the five contacts, the zombie's own body and the wall never count. With the flag on, the hero
// twice and the other enemy make 3; with it off, a single entry for the hero remains.
INSTANTIATE_TEST_SUITE_P(Cases, ZombieBiteNode,
                         testing::ValuesIn(std::vector<BiteNodeCase>{{"HeroOnce", false, 1}, {"EveryUnitContact", true, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BehaviourZombieSetAnimationLayer, RaisesTheHitLayerOnlyForLayerTypeZeroAndAlwaysLowersIt) {
    testing_support::TestWorld tw;
    GameObject* go = GameObject::Create("Zombie");
    auto* animator = go->AddComponent<eng::Animator>(zombie_templates::ZombieController());
    go->AddComponent<DetectorHandler>();
    tw.RunFrames(1);
    const eng::AnimatorStateInfo info{};
    for (int layerType : {0, 1}) {
        SCOPED_TRACE(layerType);
        // A fresh behaviour for each type, because an instance remembers whether it has been
        // updated, as the early exit below shows.
        BehaviourZombieSetAnimationLayer behaviour;
        behaviour.layerType = layerType;
        // Starting from 0.5 makes every write visible: raising gives 1, lowering gives 0, and an
        // untouched weight stays at 0.5.
        animator->SetLayerWeight(1, 0.5f);
        behaviour.OnStateUpdate(*animator, info, 0);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), layerType == 0 ? 1.0f : 0.5f);
        behaviour.OnStateExit(*animator, info, 0);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    }
    BehaviourZombieSetAnimationLayer early;
    animator->SetLayerWeight(1, 0.5f);
    early.OnStateExit(*animator, info, 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f) << "a state left before its first update does nothing";
}

// The lunge's window: a hero who steps into reach 0.3 s into the lunge is grabbed only from
// 0.6 s; a hero out of reach is never grabbed and the zombie gives up 1.1 s after the start.
TEST(EnemyAIZombieController, TheGrabWindowOpensSixTenthsIntoTheLunge) {
    BiteRoom room;
    room.hero->transform()->SetPosition({0, 0, -0.4f});  // 1.3 m away
    // The hero is 1.3 m away, beyond the 1.0 m grab limit. A stop distance of 2 lets the zombie
    // start its lunge from there, so the lunge begins without a grab being possible.
    room.zombie->stopDistance = 2;
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.zombie->_biteTime > 0; }, 300));
    // _biteTime lies 0.1 s after the start of the lunge. If it reads 2.1, the lunge began at 2.0
    // and the grab may come from 2.6.
    const float lunge = room.zombie->_biteTime - 0.1f;
    room.tw.RunSeconds(0.3f);
    // Now the hero is 0.9 m straight ahead, so distance and angle both allow the grab and only the
    // time still holds it back.
    room.hero->transform()->SetPosition(room.zombie->transform()->position() + room.zombie->transform()->forward() * 0.9f);
    ASSERT_TRUE(room.tw.RunUntil([&] { return room.Held(); }, 100));
    EXPECT_GE(eng::Time::time() - lunge, 0.6f - 1e-3f);
    // The upper bound shows that the hero is caught as soon as the window opens, not at some later
    // point in the lunge.
    EXPECT_LT(eng::Time::time() - lunge, 0.65f);
}

TEST(EnemyAIZombieController, AMissedLungeGivesUpElevenTenthsIn) {
    BiteRoom far;
    far.hero->transform()->SetPosition({0, 0, -0.4f});
    far.zombie->stopDistance = 2;
    ASSERT_TRUE(far.tw.RunUntil([&] { return far.zombie->_biteTime > 0; }, 300));
    const float start = far.zombie->_biteTime - 0.1f;
    // A negative _biteTime marks that no lunge is under way, so its change of sign is the moment
    // of giving up.
    ASSERT_TRUE(far.tw.RunUntil([&] { return far.zombie->_biteTime < 0; }, 100));
    EXPECT_FALSE(far.Held());
    // The margin of 0.03 s allows for time moving in whole frames, so the end is seen at the first
    // frame past the limit.
    EXPECT_NEAR(eng::Time::time() - start, 1.1f, 0.03f);
    EXPECT_EQ(far.zombie->status(), AIStatus::ThinkingAction);
}

}  // namespace
