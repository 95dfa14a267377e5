/*
 * Tests build objects with Box and Ball, give them a Rigidbody with Body, and add a Listener that
 * records the physics events they receive. Several listeners can share one journal, which then
 * shows the order of events across objects, and Count looks up how often a line occurs.
 */
#pragma once
// Scene pieces and an event journal shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace physics_test {

using namespace eng;

// Writes "<receiver> <event> <other>" for every physics event its object gets.
class Listener : public Behaviour {
public:
    // Borrowed, and may be null: Note then writes nothing, while the hooks and hits still work.
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider*)> onTriggerEnter;
    std::function<void(Collider*)> onTriggerExit;
    std::function<void(const Collision&)> onCollisionEnter;
    // Copies of the collisions entered, kept so that a test can look at them after the frames have
    // run.
    std::vector<Collision> hits;

    explicit Listener(std::vector<std::string>* j) : journal(j) {}

protected:
    void Note(const char* what, const std::string& other) {
        if (journal) journal->push_back(name() + " " + what + " " + other);
    }
    void OnTriggerEnter(Collider* other) override {
        Note("enter", other->name());
        // The hook runs after the line is written, so anything it sets off is journaled behind the
        // event that caused it.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Note("stay", other->name()); }
    void OnTriggerExit(Collider* other) override {
        Note("exit", other->name());
        if (onTriggerExit) onTriggerExit(other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        Note("hit", collision.gameObject->name());
        // Stored before the hook runs, so the hook already finds this collision at the end of
        // hits.
        hits.push_back(collision);
        if (onCollisionEnter) onCollisionEnter(collision);
    }
    void OnCollisionExit(const Collision& collision) override { Note("part", collision.gameObject->name()); }
};

// The size goes on the collider and the transform keeps its unit scale, so children attached later
// are not stretched.
inline GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return go;
}

inline GameObject* Ball(const std::string& name, Vector3 position, float radius, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->set_radius(radius);
    sphere->set_isTrigger(trigger);
    return go;
}

// Gravity is off unless asked for, so a body that is not kinematic does not start falling on its
// own.
inline Rigidbody* Body(GameObject* go, bool kinematic, bool gravity = false) {
    auto* body = go->AddComponent<Rigidbody>();
    body->set_isKinematic(kinematic);
    body->set_useGravity(gravity);
    return body;
}

// Counts exact matches of the whole line, for example "ball hit floor".
inline int Count(const std::vector<std::string>& journal, const std::string& line) {
    int n = 0;
    for (const auto& l : journal) n += l == line ? 1 : 0;
    return n;
}

// A world whose frames are exactly one physics step long.
inline testing_support::TestWorldOptions OneStepFrames(float step = 0.02f) {
    testing_support::TestWorldOptions options;
    // This sets the length of a frame, not of a physics step. The default matches a step of 0.02;
    // for another length, give UseFixedStep the same value.
    options.frameTime = step;
    return options;
}

inline void UseFixedStep(testing_support::TestWorld& tw, float step) { tw.world().time().fixedDeltaTime = step; }

}  // namespace physics_test
