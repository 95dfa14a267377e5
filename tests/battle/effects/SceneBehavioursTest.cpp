/*
 * Tests the scene components that show, hide, spawn, move or remove objects, each in a small world
 * built for the case. The usual course is to create a holder that is switched off, fill in its
 * fields, enable it, let frames or seconds pass, and then look at the active flags, positions or
 * log. Objects that may be destroyed are watched through handles, which turn false once the object
 * is gone. Trigger contacts and animation events are sent by hand, so neither physics nor a
 * playing clip is needed.
 */
#include <gtest/gtest.h>

#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/effects/SceneObjectBehaviours.h"
#include "battle/effects/ScenePropBehaviours.h"
#include "battle/effects/SceneSpawnBehaviours.h"
#include "battle/effects/SceneTimedBehaviours.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider.h"
#include "battle/effects/EffectsTestKit.h"
#include "support/TestWorld.h"

namespace {

using effects_test::Inactive;
using testing_support::TestWorld;

// Counts the times its object is switched on.
class EnableCounter final : public eng::Behaviour {
public:
    int enables = 0;

protected:
    // Adding the component to an object that is already active counts as well, so tests on such an
    // object take a starting value and compare differences.
    void OnEnable() override { ++enables; }
};

TEST(SuperAwakeEnableByChance, ShowsTheObjectWhenTheDrawIsWithinTheChance) {
    struct Case {
        int chance;
        double draw;  // unit value behind the 1..100 draw
        bool shown;
    };
    // A unit draw of 0.999 becomes 100 and 0.0 becomes 1. Chance 100 therefore shows even the
    // highest draw, chance 0 fails even the lowest, and chance 50 accepts 1 but not 100.
    const Case cases[] = {{100, 0.999, true}, {0, 0.0, false}, {50, 0.0, true}, {50, 0.999, false}};
    TestWorld tw;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " draw " << c.draw);
        auto* target = eng::GameObject::Create("Prize");
        auto* holder = Inactive("Holder");
        auto* chance = holder->AddComponent<SuperAwakeEnableByChance>();
        chance->chance = c.chance;
        chance->objectHere = target;
        // The draw must be waiting before the holder is enabled, because that is when the
        // component asks for it.
        tw.random().Push(c.draw);
        holder->SetActive(true);
        EXPECT_EQ(target->activeSelf(), c.shown);
    }
}

TEST(SuperRandomEnableObject, ShowsDistinctObjectsOrLogsAnImpossibleCount) {
    struct Case {
        int needed;
        bool possible;
    };
    // There are two crates, so two can be shown but three cannot. In the impossible case an error
    // is logged and neither crate appears.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.needed);
        TestWorld tw;
        auto* first = Inactive("Crate");
        auto* second = Inactive("Crate");
        auto* holder = Inactive("Holder");
        auto* random = holder->AddComponent<SuperRandomEnableObject>();
        // Equal limits leave no choice in how many objects are shown.
        random->minCount = random->maxCount = c.needed;
        random->inputObjectsHere = {first, second};
        tw.random().Push(0.0);
        tw.random().Push(0.0);
        tw.random().Push(0.0);  // the same position again: it is drawn anew
        holder->SetActive(true);
        EXPECT_EQ(tw.log().Contains("SuperRandom Set Wrong", eng::LogLevel::Error), !c.possible);
        EXPECT_EQ(first->activeSelf(), c.possible);
        EXPECT_EQ(second->activeSelf(), c.possible);
    }
}

TEST(SuperRandomEnableObjectAndReverseDisable, HidesThePartnerOfEachChosenObject) {
    TestWorld tw;
    auto* shown = Inactive("Shown");
    auto* other = Inactive("Other");
    auto* partner = eng::GameObject::Create("Partner");
    auto* holder = Inactive("Holder");
    auto* random = holder->AddComponent<SuperRandomEnableObjectAndReverseDisable>();
    // Both objects are wanted out of two, so the result does not depend on the order in which they
    // are drawn.
    random->minCount = random->maxCount = 2;
    random->inputEnableObjectsHere = {shown, other};
    random->inputDisableObjectsHere = {partner};  // too short: position 1 has no partner
    holder->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(partner->activeSelf());
}

TEST(LoopSetActiveObejct, SwitchesItsObjectOnLoopTimesPerBurstAndHidesItBetween) {
    TestWorld tw({.frameTime = 0.05f});
    auto* target = eng::GameObject::Create("Spawner");
    auto* counter = target->AddComponent<EnableCounter>();
    auto* holder = Inactive("Loop");
    auto* loop = holder->AddComponent<LoopSetActiveObejct>();
    loop->obj = target;
    loop->startTime = 0.5f;
    loop->loopTimes = 3;
    loop->loopBySec = 0.2f;
    // Equal limits make the pause between bursts a fixed 2 s, which keeps the times below
    // predictable.
    loop->delayTime_Min = loop->delayTime_Max = 2.0f;
    holder->SetActive(true);
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(target->activeSelf()) << "hidden until the first burst";
    // The target was active when its counter was added, so that enable is already counted and has
    // to be left out.
    const int before = counter->enables;
    // The clock now stands at 1.5 s. The burst starts near 0.5 s and its three steps are 0.2 s
    // apart, so it is over well before this check.
    tw.RunSeconds(1.2f);
    EXPECT_EQ(counter->enables - before, 3);
    tw.RunSeconds(1.0f);
    EXPECT_FALSE(target->activeSelf()) << "hidden again between bursts";
    EXPECT_EQ(counter->enables - before, 3);
    // At 4.5 s the pause and a second burst fit in, but not a third, so exactly three more enables
    // are due.
    tw.RunSeconds(2.0f);
    EXPECT_EQ(counter->enables - before, 6) << "the next burst after the delay";
}

TEST(LoopingAnimationHandler, WithTheDefaultsTargetsComeOnAfterASecondAndGoOffASecondLater) {
    TestWorld tw({.frameTime = 0.1f});
    auto* target = Inactive("Gate");
    auto* holder = Inactive("Looper");
    holder->AddComponent<LoopingAnimationHandler>()->targets = {target};
    holder->SetActive(true);
    // The checks fall at about 0.7, 1.3, 2.3 and 3.3 s, clear of the switches expected near 1, 2
    // and 3 s.
    tw.RunSeconds(0.7f);
    EXPECT_FALSE(target->activeSelf());
    tw.RunSeconds(0.6f);
    EXPECT_TRUE(target->activeSelf());
    tw.RunSeconds(1.0f);
    EXPECT_FALSE(target->activeSelf());
    tw.RunSeconds(1.0f);
    EXPECT_TRUE(target->activeSelf());
}

TEST(SuperOnTriggerEnableDisable, ActsOnceForTheHeroAndThenGoes) {
    TestWorld tw({.frameTime = 0.1f});
    auto* door = eng::GameObject::Create("Door");
    auto* wall = Inactive("Wall");
    auto* triggerObject = Inactive("Trigger");
    auto* trigger = triggerObject->AddComponent<SuperOnTriggerEnableDisable>();
    trigger->enable = wall;
    trigger->disable = door;
    trigger->destroyTime = 2;
    triggerObject->SetActive(true);
    // The enemy has a collider but no Player tag, so its contact must change nothing.
    auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<eng::BoxCollider>();
    auto* heroObject = eng::GameObject::Create("Hero");
    heroObject->set_tag("Player");
    auto* hero = heroObject->AddComponent<eng::BoxCollider>();

    eng::World::Get().SendTriggerEnter(*triggerObject, enemy);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_FALSE(wall->activeSelf());
    eng::World::Get().SendTriggerEnter(*triggerObject, hero);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(wall->activeSelf());
    // The door is switched on again so that a second action would be visible; otherwise it would
    // be hidden in either case.
    door->SetActive(true);
    eng::World::Get().SendTriggerEnter(*triggerObject, hero);
    EXPECT_TRUE(door->activeSelf()) << "once only";

    eng::Handle<eng::GameObject> alive = triggerObject;
    // No time has passed before this point, so 1.5 s is short of destroyTime and the total of 2.5
    // s is past it.
    tw.RunSeconds(1.5f);
    EXPECT_TRUE(alive);
    tw.RunSeconds(1.0f);
    EXPECT_FALSE(alive);
}

TEST(SuperDelayDisableAndEnable, RestartsItsObjectOncePerActivation) {
    TestWorld tw({.frameTime = 0.1f});
    auto* go = Inactive("Pooled");
    auto* counter = go->AddComponent<EnableCounter>();
    go->AddComponent<SuperDelayDisableAndEnable>()->delayTimeHere = 0.5f;
    go->SetActive(true);
    tw.RunSeconds(2.0f);
    // One enable comes from the activation and one from the restart after 0.5 s. If the restart
    // set off another, the 2 s would hold several more.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_TRUE(go->activeSelf());
    go->SetActive(false);
    go->SetActive(true);
    tw.RunSeconds(2.0f);
    // Switching the object off and on by hand counts as a new activation and earns one more
    // restart: 2 + 2 makes 4.
    EXPECT_EQ(counter->enables, 4);
}

TEST(TimedRemoval, EachComponentRemovesItsObjectAfterItsTime) {
    struct Case {
        const char* label;
        void (*add)(eng::GameObject&);
        float seconds;
    };
    const Case cases[] = {
        {"DestroyTime", [](eng::GameObject& g) { g.AddComponent<DestroyTime>(); }, 1},
        {"SelfDestruct", [](eng::GameObject& g) { g.AddComponent<SelfDestruct>(); }, 4},
        {"SelfDestroy", [](eng::GameObject& g) { g.AddComponent<SelfDestroy>(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld tw({.frameTime = 0.1f});
        auto* go = eng::GameObject::Create("Effect");
        c.add(*go);
        eng::Handle<eng::GameObject> alive = go;
        // Each time is checked a quarter second early and a quarter second late. For SelfDestruct
        // that means alive at about 3.75 s and gone at about 4.25 s.
        tw.RunSeconds(c.seconds - 0.25f);
        EXPECT_TRUE(alive);
        tw.RunSeconds(0.5f);
        EXPECT_FALSE(alive);
    }
}

TEST(SuperDestroyer, RemovesTheChildrenOrTheTarget) {
    TestWorld tw;
    auto* target = eng::GameObject::Create("Rack");
    eng::Handle<eng::GameObject> child = eng::GameObject::Create("Sword", target->transform());
    auto* destroyer = eng::GameObject::Create("Destroyer")->AddComponent<SuperDestroyer>();
    destroyer->target = target;
    destroyer->gameObject()->SendMessage("DestroyUnderChild", {});
    tw.RunFrames(1);
    EXPECT_FALSE(child);
    // Clearing the children must leave the rack itself, which the next call then removes.
    ASSERT_TRUE(destroyer->target);
    destroyer->DestroyThis();
    tw.RunFrames(1);
    EXPECT_FALSE(destroyer->target);
}

TEST(FuckingDestroyer, RemovesItsTargetOrItself) {
    TestWorld tw;
    auto* other = eng::GameObject::Create("Other");
    eng::Handle<eng::GameObject> otherAlive = other;
    auto* self = eng::GameObject::Create("Self");
    eng::Handle<eng::GameObject> selfAlive = self;
    auto* destroyer = self->AddComponent<FuckingDestroyer>();
    destroyer->here = other;
    self->SendMessage("FuckingDestroyMe", {});
    tw.RunFrames(1);
    EXPECT_FALSE(otherAlive);
    EXPECT_TRUE(selfAlive);
    // The first target is gone, so the same message now falls back to the component's own object
    // without the field being cleared by hand.
    self->SendMessage("FuckingDestroyMe", {});
    tw.RunFrames(1);
    EXPECT_FALSE(selfAlive);
}

TEST(FuckingDisabler, HidesItsTargetOrItself) {
    TestWorld tw;
    auto* other = eng::GameObject::Create("Other");
    auto* self = eng::GameObject::Create("Self");
    auto* disabler = self->AddComponent<FuckingDisabler>();
    disabler->here = other;
    disabler->FuckingDisableMe();
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(self->activeSelf());
    // A hidden target still exists, so the field has to be emptied before the component turns to
    // its own object.
    disabler->here = nullptr;
    disabler->FuckingDisableMe();
    EXPECT_FALSE(self->activeSelf());
}

TEST(SetParentOut, LeavesItsParentKeepingItsWorldPlace) {
    TestWorld tw;
    auto* parent = eng::GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    auto* go = eng::GameObject::Create("Child", parent->transform());
    go->transform()->SetLocalPosition({1, 2, 3});
    // The child is switched off before the component is added, so it leaves its parent on the
    // activation below and not earlier.
    go->SetActive(false);
    go->AddComponent<SetParentOut>();
    go->SetActive(true);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    // The world place is the parent's 5 plus the local 1 along x, with 2 and 3 unchanged.
    EXPECT_EQ(go->transform()->position(), (eng::Vector3{6, 2, 3}));
}

TEST(SuperMovingBG, KeepsLevelWithTheBattleCameraAlongZ) {
    TestWorld tw;
    auto* backdrop = eng::GameObject::Create("Backdrop");
    backdrop->transform()->SetPosition({5, 5, 5});
    backdrop->AddComponent<SuperMovingBG>();
    tw.RunFrames(1);
    EXPECT_EQ(backdrop->transform()->position(), (eng::Vector3{5, 5, 5})) << "no battle camera yet";
    auto* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->AddComponent<eng::Camera>();
    cameraObject->AddComponent<v3rdPersonCamera>();
    tw.RunFrames(2);
    // Only z is taken from the camera; x and y go from 5 to 0 instead of keeping their old values.
    EXPECT_EQ(backdrop->transform()->position(), (eng::Vector3{0, 0, cameraObject->transform()->position().z}));
}

TEST(CollectStaffRopeHandler, StretchesTheRopeBetweenItsPoints) {
    TestWorld tw;
    auto* start = eng::GameObject::Create("Hand");
    auto* end = eng::GameObject::Create("Staff");
    auto* line = eng::GameObject::Create("Rope")->AddComponent<eng::LineRenderer>();
    auto* rope = line->gameObject()->AddComponent<CollectStaffRopeHandler>();
    rope->startPoint = start->transform();
    rope->endPoint = end->transform();
    rope->lineRender = line;
    start->transform()->SetPosition({1, 2, 3});
    end->transform()->SetPosition({4, 5, 6});
    tw.RunFrames(1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(line->GetPosition(1), (eng::Vector3{4, 5, 6}));
    // The staff is destroyed while the rope still refers to its transform, so the rope has to
    // notice the loss before it reads a position.
    eng::Object::Destroy(end);
    tw.RunFrames(2);  // a lost point leaves the rope as it was
    EXPECT_EQ(line->GetPosition(1), (eng::Vector3{4, 5, 6}));
}

// Sets up a disabled generator and a template that counts its copies. Members are built in the
// order they are declared, so the world exists before the holder and the holder before the
// component added to it.
struct GeneratorRig {
    int made = 0;  // before the world: templates outlive nothing, but keep the order safe
    TestWorld tw;
    eng::GameObject* holder = Inactive("Generator");
    SuperOnEnablePrefabGenerator* generator = holder->AddComponent<SuperOnEnablePrefabGenerator>();
    GeneratorRig() {
        // The callback keeps a pointer to this rig, so a rig must not be copied or moved. The
        // template is registered under the Summon folder, while prefabName holds just the last
        // part.
        eng::Resources::RegisterTemplate("Summon/Totem", [this](eng::GameObject&) { ++made; });
        // A place and a turn that differ from the defaults make it visible which of them a copy
        // takes over.
        holder->transform()->SetPosition({2, 3, 4});
        holder->transform()->SetEulerAngles({0, 90, 0});
        generator->prefabName = "Totem";
    }
};

TEST(SuperOnEnablePrefabGenerator, PlacesItsCopyOverTheObject) {
    GeneratorRig rig;
    rig.generator->isCustomTranslateY = true;
    rig.generator->translateY = 7;
    rig.generator->isWorldSpaceRot = true;
    rig.generator->isSetLayer = true;
    rig.generator->layerNumber = 9;
    rig.holder->SetActive(true);
    ASSERT_TRUE(rig.generator->temp);
    const eng::GameObject& copy = *rig.generator->temp;
    // x and z come from the holder, while its height of 3 is replaced by translateY, 7.
    EXPECT_EQ(copy.transform()->position(), (eng::Vector3{2, 7, 4}));
    // The holder is turned by 90 degrees, so an identity rotation shows that the copy did not take
    // it over.
    EXPECT_EQ(copy.transform()->rotation(), eng::Quaternion::identity());
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(copy.transform()->parent(), nullptr);
}

TEST(SuperOnEnablePrefabGenerator, ALocalResetCopySitsAtTheObjectsOrigin) {
    GeneratorRig rig;
    rig.generator->isLocal = true;
    rig.generator->reset000111 = true;
    rig.holder->SetActive(true);
    const eng::Transform& copy = *rig.generator->temp->transform();
    // A local copy becomes a child of the holder, so the reset values below are measured from the
    // holder and not from the world.
    EXPECT_EQ(copy.parent(), rig.holder->transform());
    EXPECT_EQ(copy.localPosition(), eng::Vector3{});
    EXPECT_EQ(copy.localScale(), eng::Vector3::one());
}

TEST(SuperOnEnablePrefabGenerator, MakesOneCopyPerEnableUnlessOnceOnly) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        // A new rig for each setting starts the count at zero and forgets an earlier single copy.
        GeneratorRig rig;
        rig.generator->genOnceOnly = once;
        for (int i = 0; i < 3; ++i) {
            rig.holder->SetActive(true);
            rig.holder->SetActive(false);
        }
        EXPECT_EQ(rig.made, once ? 1 : 3);
    }
}

TEST(SuperOnEnablePrefabGenerator, AMissingTemplateIsLogged) {
    GeneratorRig rig;
    rig.generator->prefabName = "Nothing";
    rig.holder->SetActive(true);
    // A failed load leaves temp empty, so code that uses it has to check it first.
    EXPECT_FALSE(rig.generator->temp);
    EXPECT_TRUE(rig.tw.log().Contains("Summon/Nothing", eng::LogLevel::Error));
}

TEST(SuperParticleEmitter, SpawnsAtItsPointUnlessQualityIsLowest) {
    // Declared before the world because the template's callback writes to it for as long as the
    // world may create copies.
    std::vector<eng::GameObject*> spawned;
    TestWorld tw;
    eng::Resources::RegisterTemplate("Prefabs/Effects/Spark", [&](eng::GameObject& g) { spawned.push_back(&g); });
    auto* point = eng::GameObject::Create("Point");
    point->transform()->SetPosition({1, 1, 1});
    auto* emitter = eng::GameObject::Create("Emitter")->AddComponent<SuperParticleEmitter>();
    emitter->particlePoint = point;
    // At quality 0 the request is dropped, and at 1 the same message makes one copy. The setting
    // is static, so each message is sent right after the value it depends on.
    GameSettings::QualitySettingNum = 0;
    emitter->gameObject()->SendMessage("__SuperParticleEmitter", std::string("Spark"));
    EXPECT_TRUE(spawned.empty());
    GameSettings::QualitySettingNum = 1;
    emitter->gameObject()->SendMessage("__SuperParticleEmitter", std::string("Spark"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform()->position(), (eng::Vector3{1, 1, 1}));
}

TEST(SuperOnEnableParticleEmitter, EmitsOnEveryEnableAndSkipsAMissingEffect) {
    int made = 0;
    TestWorld tw;
    eng::Resources::RegisterTemplate("Prefabs/Effects/Smoke", [&](eng::GameObject&) { ++made; });
    auto* go = Inactive("Chimney");
    auto* emitter = go->AddComponent<SuperOnEnableParticleEmitter>();
    emitter->particleName = "Smoke";
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(made, 2);
    emitter->particleName = "NoSuchSmoke";
    go->SetActive(false);
    go->SetActive(true);
    // The count stays at 2 because the unknown name produces nothing. No error is logged either,
    // where the prefab generator reports a missing template.
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(tw.log().Contains("NoSuchSmoke", eng::LogLevel::Error));
}

TEST(SuperOnAwakeParticleEmitter, ADamagingEffectHitsForItsUnit) {
    TestWorld tw;
    eng::Resources::RegisterTemplate("Prefabs/Effects/FireRing", [](eng::GameObject& root) {
        // The detector sits on a child of the effect, so the emitter has to search below the root
        // to connect it.
        eng::GameObject::Create("Hits", root.transform())->AddComponent<DetectorNode>();
    });
    auto* unit = eng::GameObject::Create("Mage")->AddComponent<DetectorHandler>();
    auto* go = Inactive("Caster");
    go->transform()->SetPosition({3, 1, 0});
    auto* emitter = go->AddComponent<SuperOnAwakeParticleEmitter>();
    emitter->particleName = "FireRing";
    emitter->detector = unit;
    // With this flag the ring becomes a child of the caster, which is how the test finds it
    // afterwards.
    emitter->isLocal = true;
    go->SetActive(true);
    ASSERT_EQ(go->transform()->childCount(), 1);
    auto* ring = go->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(ring->transform()->position(), (eng::Vector3{3, 1, 0}));
    // The search includes inactive children, so the detector is found whether or not it is
    // switched on.
    EXPECT_EQ(ring->GetComponentInChildren<DetectorNode>(true)->detectorHandler.get(), unit);
}

TEST(ADTowerDefenceCoin, LiftsAPickupForEightFramesThenPullsItIn) {
    TestWorld tw({.frameTime = 0.1f});
    auto* stack = eng::GameObject::Create("Stack");
    stack->transform()->SetPosition({10, 0, 0});
    auto* pickupObject = eng::GameObject::Create("Coin");
    auto* pickup = pickupObject->AddComponent<CollectItemHandler>();
    pickup->coinObject = pickupObject;
    // At 200 units a second a frame of 0.1 s covers 20 units, more than the 10 or so between the
    // coin and the stack, so one frame of flight is enough.
    pickup->moveSpeed = 200;
    stack->AddComponent<AD_TowerDefence_Coin>()->coinsHere = {pickup};
    tw.RunFrames(7);
    EXPECT_FALSE(pickup->_startGoToCharacter);
    // Seven lifting frames of 0.2 each give 1.4.
    EXPECT_NEAR(pickupObject->transform()->position().y, 1.4f, 1e-4f);
    tw.RunFrames(1);
    // The eighth frame only sets the flag. The coin's x is still 0 afterwards, and the flight
    // itself belongs to the next frame.
    EXPECT_TRUE(pickup->_startGoToCharacter);
    EXPECT_NEAR(pickupObject->transform()->position().x, 0, 1e-4f) << "no flight in the lifting frames";
    tw.RunFrames(1);
    EXPECT_FALSE(pickupObject->activeSelf());
}

TEST(SquidSkin, SwapsMeshAndAddsAMaterialWhileEnabled) {
    TestWorld tw;
    auto* go = Inactive("Squid");
    auto* body = go->AddComponent<eng::SkinnedMeshRenderer>();
    // The meshes and materials are empty, so the comparisons below tell them apart by pointer and
    // not by content.
    auto ownMesh = std::make_shared<eng::Mesh>();
    auto ownMaterial = std::make_shared<eng::Material>();
    body->set_sharedMesh(ownMesh);
    body->set_sharedMaterials({ownMaterial});
    auto* skin = go->AddComponent<SquidSkin>();
    skin->modelHere = body;
    skin->changeModelHere = std::make_shared<eng::Mesh>();
    skin->addMaterialHere = std::make_shared<eng::Material>();
    go->SetActive(true);
    EXPECT_EQ(body->sharedMesh(), skin->changeModelHere);
    // The added material goes after the body's own, which keeps its place in the list.
    EXPECT_EQ(body->sharedMaterials(), (std::vector<std::shared_ptr<eng::Material>>{ownMaterial, skin->addMaterialHere}));
    go->SetActive(false);
    EXPECT_EQ(body->sharedMesh(), ownMesh);
    // Disabling takes away just the added material and puts the first mesh back, so the body ends
    // as it began.
    EXPECT_EQ(body->sharedMaterials(), std::vector<std::shared_ptr<eng::Material>>{ownMaterial});
}

}  // namespace
