/*
 * Exercises scene components that switch objects on or off by stage progress, session number or
 * trigger contact, and the maze room that dresses itself when switched on. The static Shows rules
 * are checked directly; the other tests build objects in a TestWorld, activate them or send
 * trigger events, and then read active flags, handles or texture offsets. Objects whose setup must
 * be finished before their components react are created inactive, filled in, and activated last.
 * BattleManager::missionSessionId and MAZEMap_ForReference::instance() are state shared beyond a
 * single object.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "battle/session/BattleManager.h"
#include "battle/session/SuperAreaEnableDisable.h"
#include "battle/effects/MAZEMap_SuperChangeEnvironment.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

// The two rules overlap at equality: with progress 3 and stage 3 both objects show. The last two
// arguments must match before progress counts at all, so 1 against 2 hides both at every progress
// tried.
TEST(SuperAreaEnableDisable, ShownWhileProgressHasNotPassedTheStage) {
    for (int progress = 0; progress <= 6; ++progress) {
        SCOPED_TRACE(progress);
        EXPECT_EQ(SuperAreaEnableDisable::Shows(progress, 3, 2, 2), progress <= 3);
        EXPECT_EQ(SuperAreaEnableDisable_Reverse::Shows(progress, 3, 2, 2), progress >= 3);
        EXPECT_FALSE(SuperAreaEnableDisable::Shows(progress, 3, 1, 2)) << "another stage hides it";
        EXPECT_FALSE(SuperAreaEnableDisable_Reverse::Shows(progress, 3, 1, 2));
    }
}

// Session 4 is set on both the manager and the components, which leaves progress to decide. Area 9
// has no progress recorded here and reads as 0: 0 <= 2 shows the first object, while 0 >= 2 fails
// and hides the reverse one.
TEST(SuperAreaEnableDisable, UnplayedAreaReadsAsNoProgress) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleManager::missionSessionId = 4;
    auto* shown = eng::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* first = shown->AddComponent<SuperAreaEnableDisable>();
    first->area = 9;
    first->stage = 2;
    first->currentSession = 4;
    auto* hidden = eng::GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* later = hidden->AddComponent<SuperAreaEnableDisable_Reverse>();
    later->area = 9;
    later->stage = 2;
    later->currentSession = 4;
    later->isDestroy = true;

    // The handle turns false once its object is destroyed, so the check below does not touch a raw
    // pointer to a dead object.
    eng::Handle<eng::GameObject> hiddenHandle = hidden;
    shown->SetActive(true);
    hidden->SetActive(true);
    tw.RunFrames(1);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hiddenHandle) << "progress 0 has not reached stage 2: hidden and destroyed";
}

TEST(SuperAreaEnableDisable, CurrentSessionSwitchesCompareTheStage) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* switchObject = eng::GameObject::Create("Switch");
    auto* switchComponent = switchObject->AddComponent<SuperAreaEnableDisable_CurrentSessionOnly>();
    switchComponent->currentSession = 10;
    for (int s : {9, 10, 11}) EXPECT_FALSE(switchComponent->Shows(s)) << "every switch off hides it";
    // moreEqual includes the session itself, so 10 and 11 show and 9 does not.
    switchComponent->moreEqual = true;
    EXPECT_FALSE(switchComponent->Shows(9));
    EXPECT_TRUE(switchComponent->Shows(10));
    EXPECT_TRUE(switchComponent->Shows(11));
    // Cleared so that the next results come from less alone. It is strict: 9 shows, 10 does not.
    switchComponent->moreEqual = false;
    switchComponent->less = true;
    EXPECT_TRUE(switchComponent->Shows(9));
    EXPECT_FALSE(switchComponent->Shows(10));
}

TEST(AutoEnableAndDisableObjectWhenEnter, HeroEntrySwapsTheObjectsOthersAreIgnored) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* volume = eng::GameObject::Create("Volume");
    auto* swap = volume->AddComponent<AutoEnableAndDisableRepeatable>();
    auto* on = eng::GameObject::Create("On");
    auto* off = eng::GameObject::Create("Off");
    swap->AutoEnableObject = on;
    swap->AutoDisableObject = off;
    // Both objects are created active; the first frame brings them to the resting state, with On
    // hidden and Off shown, before any trigger is sent.
    tw.RunFrames(1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<eng::BoxCollider>();
    // The enemy's collider has no Player tag, so its entry must leave the swap undone.
    eng::World::Get().SendTriggerEnter(*volume, enemy);
    EXPECT_FALSE(on->activeSelf());

    auto* heroObject = eng::GameObject::Create("Hero");
    heroObject->set_tag("Player");
    auto* hero = heroObject->AddComponent<eng::BoxCollider>();
    eng::World::Get().SendTriggerEnter(*volume, hero);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Leaving the volume undoes the swap, which returns both objects to their resting state.
    eng::World::Get().SendTriggerExit(*volume, hero);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST(SuperFunGenerator1, WeaponOrGunBulletSwapsTheObjects) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* volume = eng::GameObject::Create("Volume");
    auto* swap = volume->AddComponent<SuperFunGenerator1>();
    auto* on = eng::GameObject::Create("On");
    // AutoDisableObject is left unset, so the swap also has to work with just one of its two
    // objects given.
    swap->AutoEnableObject = on;
    tw.RunFrames(1);
    auto* hero = eng::GameObject::Create("Hero");
    hero->set_tag("Player");
    eng::World::Get().SendTriggerEnter(*volume, hero->AddComponent<eng::BoxCollider>());
    EXPECT_FALSE(on->activeSelf());
    // What triggers the swap here is an object named GunBullet with no tag set, while the hero's
    // Player tag above did nothing.
    eng::World::Get().SendTriggerEnter(*volume, eng::GameObject::Create("GunBullet")->AddComponent<eng::BoxCollider>());
    EXPECT_TRUE(on->activeSelf());
}

namespace {

// Plain pointers into the world, which owns the objects. The trap and slot are children of the
// room's object, so they go when a later room replaces it.
struct MazeRoom {
    MAZEMap_ForReference* room;
    eng::GameObject* trap;
    eng::Transform* slot;
};

// A maze room switched off while it is set up, so the first switch-on dresses it.
MazeRoom MakeMazeRoom(int trapChance) {
    auto* object = eng::GameObject::Create("MazeRoom");
    object->SetActive(false);
    MazeRoom m{object->AddComponent<MAZEMap_ForReference>(), eng::GameObject::Create("Trap", object->transform()),
               eng::GameObject::Create("Slot", object->transform())->transform()};
    m.room->trap = m.trap;
    m.room->trapChance = trapChance;
    // Index 2 must match the index filled in the environment's decor, since the room's slots and
    // the environment's templates are paired by it.
    m.room->decor[2] = {m.slot};
    return m;
}

}  // namespace

TEST(MAZEMapForReference, TrapChanceIsThePercentOfRoomsWithTheTrap) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    struct Row {
        int chance;
        int roll;  // 1..100
        bool trap;
    };
    for (Row row : {Row{30, 30, true}, Row{30, 31, false}, Row{0, 1, false}, Row{100, 100, true}}) {
        SCOPED_TRACE(row.chance * 1000 + row.roll);
        MazeRoom m = MakeMazeRoom(row.chance);
        // Queues the room's random draw at the middle of the roll's hundredth, away from rounding
        // at the edges: roll 30 becomes 0.295 and roll 31 becomes 0.305. With a chance of 30, the
        // first keeps the trap and the second does not.
        tw.random().Push((row.roll - 1 + 0.5) / 100.0);
        m.room->gameObject()->SetActive(true);
        EXPECT_EQ(m.trap->activeSelf(), row.trap);
    }
}

TEST(MAZEMapForReference, RoomIsDressedFromTheEnvironmentOnce) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    // The builder does nothing, so each decor copy is an empty object, enough to be counted as a
    // child of the slot.
    eng::Resources::RegisterTemplate("Tests/MazeDecor", [](eng::GameObject&) {});
    // The environment has to exist before the room is switched on, because that first activation
    // is when its decor and water settings are copied.
    auto* environment = eng::GameObject::Create("Environment")->AddComponent<MAZEMap_SuperChangeEnvironment>();
    environment->decor[2] = {eng::Resources::LoadTemplate("Tests/MazeDecor")};
    environment->flowingWater = true;
    environment->uvAnimationRate = {0.5f, 0.25f};
    MazeRoom m = MakeMazeRoom(0);
    m.room->flowingWater = eng::GameObject::Create("Water", m.room->transform());
    m.room->flowingWaterScript = m.room->flowingWater->AddComponent<MAZEMap_FlowingWater>();
    m.room->gameObject()->SetActive(true);
    EXPECT_EQ(m.slot->childCount(), 1);
    EXPECT_TRUE(m.room->flowingWater->activeSelf());
    EXPECT_EQ(m.room->flowingWaterScript->uvAnimationRate, (eng::Vector2{0.5f, 0.25f}));

    m.room->gameObject()->SetActive(false);
    m.room->gameObject()->SetActive(true);
    EXPECT_EQ(m.slot->childCount(), 1) << "switching the room on again adds no second set";
}

TEST(MAZEMapForReference, ANewRoomReplacesTheLastAndPlaceholdersGo) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    MazeRoom first = MakeMazeRoom(0);
    first.room->gameObject()->SetActive(true);
    // Taken while the first room is alive, so that its destruction can be seen after the second
    // room takes over instance().
    eng::Handle<eng::GameObject> firstObject = first.room->gameObject();
    MazeRoom second = MakeMazeRoom(0);
    second.room->gameObject()->SetActive(true);
    tw.RunFrames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(MAZEMap_ForReference::instance(), second.room);

    auto* holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* decor = holder->AddComponent<MAZEMap_Decor>();
    eng::Handle<eng::GameObject> placeholder = eng::GameObject::Create("Here", holder->transform());
    // The placeholder marks a spot while the scene is edited or set up; activating its holder
    // destroys it.
    decor->here = placeholder;
    holder->SetActive(true);
    tw.RunFrames(1);
    EXPECT_FALSE(placeholder);
}

TEST(MAZEMapForReference, TheEnvironmentsDefaultsMoveTheRoomsCausticAndWater) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.05f});
    auto* environment = eng::GameObject::Create("Environment")->AddComponent<MAZEMap_SuperChangeEnvironment>();
    environment->seaCaustic = true;
    environment->flowingWater = true;
    MazeRoom m = MakeMazeRoom(0);
    // The test keeps its own pointers to the shared materials, so it can read the offsets that the
    // scripts write to them.
    auto caustic = std::make_shared<eng::Material>(), water = std::make_shared<eng::Material>();
    m.room->seaCaustic = eng::GameObject::Create("Caustic", m.room->transform());
    m.room->seaCaustic->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(caustic);
    m.room->seaCausticScript = m.room->seaCaustic->AddComponent<MAZEMap_SeaCaustic>();
    m.room->flowingWater = eng::GameObject::Create("Water", m.room->transform());
    m.room->flowingWater->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(water);
    m.room->flowingWaterScript = m.room->flowingWater->AddComponent<MAZEMap_FlowingWater>();
    m.room->gameObject()->SetActive(true);

    const MovingTexture_Sine& sway = *m.room->seaCausticScript;
    const float copied[] = {sway.xRange, sway.yRange, sway.xTime, sway.yTime, sway.xRange2, sway.yRange2, sway.xTime2, sway.yTime2};
    // Same order as copied above. The test sets just the two flags on the environment, so these
    // are its untouched defaults as they arrive in the room.
    const float defaults[] = {0.1f, 0.1f, 0.5f, 0.5f, -0.2f, 0.2f, 0.2f, 0.2f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(copied[i], defaults[i]) << i;
    EXPECT_EQ(m.room->flowingWaterScript->uvAnimationRate, (eng::Vector2{0.01f, -0.05f}));
    tw.RunFrames(20);  // the water scrolls from its first frame
    // Twenty frames of 0.05 s make one second, so the offset equals the y rate of -0.05.
    EXPECT_NEAR(water->GetTextureOffset("_BumpMap").y, -0.05f, 1e-4f);
    tw.RunFrames(1);  // the sway counts from its first frame: one second later
    // Two sine waves are added, each a range times the sine of its time factor multiplied by the
    // elapsed seconds. At one second that is about 0.0479 + 0.0397 = 0.0877.
    EXPECT_NEAR(caustic->GetTextureOffset("_MainTex").y, 0.1f * std::sin(0.5f) + 0.2f * std::sin(0.2f), 1e-3f);
}
