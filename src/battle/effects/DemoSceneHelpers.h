#pragma once
// Helpers of the monster and prop demo scenes: props and hammers dropped where the pointer
// clicks the ground, and the explosion and death of the demo monster played by its animation.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

// Drops a prop (left button) or a war hammer (middle button) where the pointer meets the
// ground plane, an object named "Plane".
class mouseClick final : public eng::Behaviour {
public:
    int raycastLenght = 500;
    eng::Prefab ObjKillerProp;
    eng::Prefab ObjKillerWarHammer;
    eng::RaycastHit hit;

protected:
    void Update() override;
};

// The monster demo: the monster's looks, one shown at a time; `curmat` is the one shown.
class SingleDemo final : public eng::Behaviour {
public:
    int curmat = 0;
    std::vector<std::shared_ptr<eng::Material>> materials;
    eng::Handle<eng::Renderer> body;

    // Shows the next look, back to the first after the last.
    void NextMaterial();
    void SetMaterial(int index);

protected:
    void Awake() override;
};

// Animation events of the demo monster; the first entries belong to its first look, the second
// ones to every other.
class animEvent final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> DieAnim;
    eng::Handle<eng::GameObject> FireElemental;
    std::vector<eng::Prefab> Explosion;
    eng::Handle<eng::Transform> Istancer;
    eng::Handle<SingleDemo> Demo;

    void ExplosionEvent();
    void DieEvent();

protected:
    void Awake() override;
    void Start() override;

private:
    int Look() const;
};
