#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "PhysicsTestKit.h"

using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// A static trigger zone at the origin and a kinematic visitor ball placed by its transform.
class TriggerZone : public ::testing::Test {
protected:
    void SetUp() override {
        zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
        zone->AddComponent<Listener>(&journal);
        visitor = Ball("visitor", Vector3(10, 0, 0), 0.5f);
        visitor->AddComponent<Listener>(&journal);
        Body(visitor, true);
    }
    void MoveVisitor(Vector3 p) { visitor->transform()->SetPosition(p); }

    Lines journal;  // declared before the world, which still writes to it while tearing down
    TestWorld tw{OneStepFrames()};
    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
};

}  // namespace

TEST_F(TriggerZone, EnterStayAndExitReachBothSides) {
    tw.RunFrames(1);
    EXPECT_TRUE(journal.empty());

    MoveVisitor(Vector3(0.5f, 0, 0));
    tw.RunFrames(1);
    EXPECT_EQ(journal, (Lines{"zone enter visitor", "visitor enter zone", "zone stay visitor", "visitor stay zone"}));

    journal.clear();
    tw.RunFrames(3);
    EXPECT_EQ(Count(journal, "zone stay visitor"), 3) << "a stay on every step of the overlap";
    EXPECT_EQ(Count(journal, "visitor stay zone"), 3);
    EXPECT_EQ(journal.size(), 6u);

    journal.clear();
    MoveVisitor(Vector3(5, 0, 0));
    tw.RunFrames(2);
    EXPECT_EQ(journal, (Lines{"zone exit visitor", "visitor exit zone"}));
}

TEST_F(TriggerZone, DisablingTheColliderInsideExitsOnceAndReEnablingEntersAgain) {
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(1);
    journal.clear();

    visitor->GetComponent<SphereCollider>()->set_enabled(false);
    EXPECT_EQ(journal, (Lines{"zone exit visitor", "visitor exit zone"})) << "at once, to both live sides";
    tw.RunFrames(3);
    EXPECT_EQ(journal.size(), 2u) << "never a second exit";

    journal.clear();
    visitor->GetComponent<SphereCollider>()->set_enabled(true);
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 1);
}

TEST_F(TriggerZone, DeactivatingTheVisitorTellsOnlyTheZone) {
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(1);
    journal.clear();

    visitor->SetActive(false);
    tw.RunFrames(2);
    EXPECT_EQ(journal, (Lines{"zone exit visitor"}));
}

TEST_F(TriggerZone, DestroyingTheVisitorInsideExitsOnceAndNeverToTheDestroyedOne) {
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(1);
    journal.clear();
    Collider* seen = nullptr;
    zone->GetComponent<Listener>()->onTriggerExit = [&](Collider* other) {
        seen = other;
        EXPECT_EQ(other->name(), "visitor") << "the leaving collider is still readable in the exit";
    };

    Object::Destroy(visitor);  // freed at the end of the next frame, after its physics step
    tw.RunFrames(3);
    EXPECT_EQ(journal, (Lines{"zone stay visitor", "visitor stay zone", "zone exit visitor"}));
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(tw.world().GetSystem<PhysicsWorld>().contactPairCount(), 0);
}

TEST_F(TriggerZone, DestroyingTheZoneFromItsOwnEnterHandlerIsSafe) {
    Handle<GameObject> zoneHandle = zone;
    zone->GetComponent<Listener>()->onTriggerEnter = [&](Collider*) { Object::DestroyImmediate(zone); };
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(3);
    EXPECT_FALSE(zoneHandle);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 1);
    EXPECT_EQ(Count(journal, "visitor enter zone"), 0) << "the pair ended before the visitor's turn";
    EXPECT_EQ(Count(journal, "visitor exit zone"), 0) << "an exit only follows an enter";
    EXPECT_EQ(Count(journal, "zone exit visitor"), 0) << "nothing reaches a destroyed object";
}

TEST_F(TriggerZone, DestroyingTheVisitorFromTheZonesHandlerStillLetsItsSideHearTheEnter) {
    // the way a pickup or a bullet removes itself: a marked object lives to the end of the frame
    zone->GetComponent<Listener>()->onTriggerEnter = [&](Collider* other) { Object::Destroy(other->gameObject()); };
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(3);
    EXPECT_EQ(Count(journal, "visitor enter zone"), 1);
    EXPECT_EQ(Count(journal, "zone exit visitor"), 1);
    EXPECT_EQ(Count(journal, "visitor exit zone"), 0);
}

TEST_F(TriggerZone, TwoStaticCollidersNeverReport) {
    visitor->GetComponent<Rigidbody>()->set_enabled(false);
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "without a rigid body on either side there are no events";

    visitor->GetComponent<Rigidbody>()->set_enabled(true);
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 1) << "a kinematic body counts";
}

TEST_F(TriggerZone, IgnoredLayersGiveNoEventsUntilTheyCollideAgain) {
    zone->set_layer(8);
    visitor->set_layer(9);
    Physics::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    MoveVisitor(Vector3(0, 0, 0));
    tw.RunFrames(3);
    EXPECT_TRUE(journal.empty());

    Physics::IgnoreLayerCollision(8, 9, false);
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 1) << "pairs already overlapping are found again";

    journal.clear();
    visitor->set_layer(8);
    Physics::IgnoreLayerCollision(8, 8, true);
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone exit visitor"), 1) << "a layer change ends the pair";
}

TEST_F(TriggerZone, BodyObjectHearsTheEventsOfItsChildColliders) {
    GameObject* hero = GameObject::Create("hero");
    hero->AddComponent<Listener>(&journal);
    Body(hero, true);
    GameObject* hand = Ball("hand", Vector3(1, 0, 0), 0.25f, true);
    hand->transform()->SetParent(hero->transform());
    hand->AddComponent<Listener>(&journal);
    GameObject* chest = Box("chest", Vector3(0, 0, 0), Vector3(1, 1, 1));
    chest->transform()->SetParent(hero->transform());
    hero->transform()->SetPosition(Vector3(20, 0, 0));
    tw.RunFrames(1);
    journal.clear();

    hero->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(1);
    // chest (solid) and hand (trigger) both overlap the zone; the body's object hears both
    EXPECT_EQ(Count(journal, "zone enter chest"), 1);
    EXPECT_EQ(Count(journal, "zone enter hand"), 1);
    EXPECT_EQ(Count(journal, "hand enter zone"), 1);
    EXPECT_EQ(Count(journal, "hero enter zone"), 2);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 0);
    EXPECT_EQ(hand->GetComponent<Collider>()->attachedRigidbody(), hero->GetComponent<Rigidbody>());
}

TEST_F(TriggerZone, ATriggerMovedByItsTransformFindsTheVisitor) {
    // static colliders follow their transform
    MoveVisitor(Vector3(5, 0, 0));
    tw.RunFrames(1);
    zone->transform()->SetPosition(Vector3(5, 0, 0));
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone enter visitor"), 1);
    zone->transform()->SetPosition(Vector3(-5, 0, 0));
    tw.RunFrames(1);
    EXPECT_EQ(Count(journal, "zone exit visitor"), 1);
}

TEST(TriggerStorm, HandlersDestroyingAndDisablingMidStepKeepEnterAndExitPaired) {
    Lines journal;
    TestWorld tw(OneStepFrames());
    GameObject* zone = Box("zone", Vector3(0, 0, 0), Vector3(4, 4, 4), true);
    auto* zoneListener = zone->AddComponent<Listener>(&journal);
    std::vector<Handle<GameObject>> visitors;
    for (int i = 0; i < 12; ++i) {
        GameObject* v = GameObject::Create("v" + std::to_string(i));
        v->transform()->SetPosition(Vector3(50.0f + i, 0, 0));
        Body(v, i % 2 == 0);  // kinematic and dynamic ones
        GameObject* part = Ball("p" + std::to_string(i), Vector3(50.0f + i, 0, 0), 0.3f, i % 3 == 0);
        part->transform()->SetParent(v->transform());
        v->AddComponent<Listener>(&journal);
        visitors.push_back(v);
    }
    int heard = 0;
    zoneListener->onTriggerEnter = [&](Collider* other) {
        ++heard;
        Rigidbody* body = other->attachedRigidbody();
        if (heard % 3 == 0 && body) Object::DestroyImmediate(body->gameObject());     // gone at once
        if (heard % 3 == 1) other->set_enabled(false);                               // out of the world
        if (heard == 8) zone->GetComponent<Collider>()->set_enabled(false);          // the zone itself
    };
    for (auto& v : visitors) v->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(3);
    zone->GetComponent<Collider>()->set_enabled(true);
    tw.RunFrames(3);
    for (size_t i = 0; i < visitors.size(); ++i) {
        if (visitors[i]) visitors[i]->transform()->SetPosition(Vector3(80.0f + 3.0f * i, 0, 0));
    }
    tw.RunFrames(3);
    Object::Destroy(zone);
    tw.RunFrames(2);

    // a live receiver's enters and exits about the same other alternate, starting with an
    // enter and ending with an exit; a destroyed one may be left with an enter
    std::set<std::string> destroyed;
    for (int i = 0; i < 12; ++i) {
        if (!visitors[i]) destroyed.insert("v" + std::to_string(i));
    }
    std::map<std::string, int> open;
    for (const auto& line : journal) {
        auto first = line.find(' ');
        auto second = line.find(' ', first + 1);
        std::string what = line.substr(first + 1, second - first - 1);
        if (destroyed.count(line.substr(0, first))) continue;
        std::string key = line.substr(0, first) + "|" + line.substr(second + 1);
        if (what == "enter") {
            EXPECT_EQ(open[key]++, 0) << line;
        } else if (what == "exit") {
            EXPECT_EQ(open[key]--, 1) << line;
        }
    }
    for (const auto& [key, count] : open) EXPECT_EQ(count, 0) << key << " never exited";
    EXPECT_GT(heard, 8);
    EXPECT_FALSE(destroyed.empty());
    EXPECT_EQ(tw.world().GetSystem<PhysicsWorld>().contactPairCount(), 0);
}

namespace {

// Notes "<index> <event>" for the trigger events of its object; the first of a crowd may add
// one more behaviour to its object from its first enter.
class Numbered : public Behaviour {
public:
    Numbered(Lines* j, int i) : journal(j), index(i) {}
    Lines* journal;
    int index;
    bool addsOneOnEnter = false;

protected:
    void OnTriggerEnter(Collider*) override {
        journal->push_back(std::to_string(index) + " enter");
        if (std::exchange(addsOneOnEnter, false)) gameObject()->AddComponent<Numbered>(journal, -1);
    }
    void OnTriggerStay(Collider*) override { journal->push_back(std::to_string(index) + " stay"); }
    void OnTriggerExit(Collider*) override { journal->push_back(std::to_string(index) + " exit"); }
};

}  // namespace

TEST(TriggerCrowd, EveryBehaviourOfAnObjectHearsEachEventInItsOrderWhateverTheirNumber) {
    for (int count : {1, 15, 16, 17, 40}) {
        SCOPED_TRACE("behaviours on the zone: " + std::to_string(count));
        Lines journal;
        TestWorld tw{OneStepFrames()};
        GameObject* zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
        std::vector<Numbered*> crowd;
        for (int i = 0; i < count; ++i) crowd.push_back(zone->AddComponent<Numbered>(&journal, i));
        crowd[0]->addsOneOnEnter = true;
        const int quiet = count / 2;  // a disabled one in the middle hears nothing
        if (count > 1) crowd[quiet]->set_enabled(false);
        GameObject* visitor = Ball("visitor", Vector3(10, 0, 0), 0.5f);
        Body(visitor, true);
        tw.RunFrames(1);

        visitor->transform()->SetPosition(Vector3(0.5f, 0, 0));
        tw.RunFrames(1);
        visitor->transform()->SetPosition(Vector3(10, 0, 0));
        tw.RunFrames(1);

        Lines expected;
        for (const char* event : {"enter", "stay", "exit"}) {
            for (int i = 0; i < count; ++i)
                if (count == 1 || i != quiet) expected.push_back(std::to_string(i) + " " + event);
            // the one added during the enters joins from the next event on
            if (std::string(event) != "enter") expected.push_back(std::string("-1 ") + event);
        }
        EXPECT_EQ(journal, expected);
    }
}

namespace {

// Counts the stays its object hears.
class StayCounter : public Behaviour {
public:
    explicit StayCounter(int* c) : count(c) {}
    int* count;

protected:
    void OnTriggerStay(Collider*) override { ++*count; }
};
// Hears them through its parent class.
class InheritedStayCounter : public StayCounter {
public:
    using StayCounter::StayCounter;
};
// Keeps its hook to itself.
class PrivateStayCounter : public Behaviour {
public:
    explicit PrivateStayCounter(int* c) : count(c) {}
    int* count;

private:
    void OnTriggerStay(Collider*) override { ++*count; }
};
// Hears enters only; may add a stay counter to its object from the first one.
class Doorman : public Behaviour {
public:
    std::function<void()> onFirstEnter;

protected:
    void OnTriggerEnter(Collider*) override {
        if (onFirstEnter) std::exchange(onFirstEnter, nullptr)();
    }
};

}  // namespace

// A world in which no behaviour has a stay of its own sends none; one that has it, however it
// came to have it and whenever it joins, hears every stay from the step it joins on.
TEST(TriggerStayListeners, ABehaviourWithItsOwnStayHearsEveryOneFromTheStepItJoins) {
    struct Kind {
        const char* name;
        std::function<Behaviour*(GameObject*, int*)> add;
    };
    const std::vector<Kind> kinds = {
        {"its own", [](GameObject* go, int* c) { return go->AddComponent<StayCounter>(c); }},
        {"from its parent class", [](GameObject* go, int* c) { return go->AddComponent<InheritedStayCounter>(c); }},
        {"a private one", [](GameObject* go, int* c) { return go->AddComponent<PrivateStayCounter>(c); }},
    };
    for (const Kind& kind : kinds) {
        for (bool onVisitor : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (onVisitor ? ", on the visitor" : ", on the zone"));
            TestWorld tw{OneStepFrames()};
            GameObject* zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
            auto* doorman = zone->AddComponent<Doorman>();
            GameObject* visitor = Ball("visitor", Vector3(10, 0, 0), 0.5f);
            Body(visitor, true);
            GameObject* host = onVisitor ? visitor : zone;
            EXPECT_FALSE(tw.world().HasTriggerStayListeners());

            // joins from the enter handler: hears the stay of that same step
            int fromEnter = 0;
            Behaviour* first = nullptr;
            doorman->onFirstEnter = [&] { first = kind.add(host, &fromEnter); };
            visitor->transform()->SetPosition(Vector3(0.5f, 0, 0));
            tw.RunFrames(1);
            EXPECT_EQ(fromEnter, 1);
            EXPECT_TRUE(tw.world().HasTriggerStayListeners());

            // gone: the world is quiet again
            Object::Destroy(first);
            tw.RunFrames(2);
            EXPECT_EQ(fromEnter, 1) << "a destroyed one hears no more";
            EXPECT_FALSE(tw.world().HasTriggerStayListeners());

            // joins in the middle of the overlap: every step from then on
            int midway = 0;
            kind.add(host, &midway);
            tw.RunFrames(3);
            EXPECT_EQ(midway, 3);
        }
    }
}
