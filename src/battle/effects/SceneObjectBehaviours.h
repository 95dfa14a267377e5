#pragma once
// Small components that scenes and object templates carry to remove, hide, re-parent and pin
// their objects, each at one fixed moment (created, enabled, started, each frame, a trigger
// entered, or a button or animation event calling its operation).
#include <string>

#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"

// Removes `here` (or its own object) when an event calls it.
class FuckingDestroyer final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> here;
    void FuckingDestroyMe();

protected:
    void Awake() override;
};

// Hides `here` (or its own object) when an event calls it.
class FuckingDisabler final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> here;
    void FuckingDisableMe();

protected:
    void Awake() override;
};

class SuperDestroyer final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> target;
    void DestroyThis();
    // The children go; `target` stays.
    void DestroyUnderChild();

protected:
    void Awake() override;
};

// Three timed removals that scenes name differently; each removes its object once started.
class DestroyTime final : public eng::Behaviour {
public:
    float T = 1;

protected:
    void Start() override;
};

class SelfDestruct final : public eng::Behaviour {
public:
    float selfdestruct_in = 4;

protected:
    void Start() override;
};

class SelfDestroy final : public eng::Behaviour {
public:
    float timeToDestroy = 2;

protected:
    void Start() override;
};

// Leaves its parent, keeping its world pose, whenever enabled.
class SetParentOut final : public eng::Behaviour {
protected:
    void OnEnable() override;
};

class AD_TowerDefence_ParentHere final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> parentHere;

protected:
    void Start() override;
};

class FixedLocalPosition final : public eng::Behaviour {
public:
    eng::Vector3 localPosition;

protected:
    void Update() override;
};

// A backdrop that keeps level with the battle camera along z.
class SuperMovingBG final : public eng::Behaviour {
protected:
    void Update() override;
};

// A warning marker that turns about the vertical to face the hero.
class WarningFollowerPlayer final : public eng::Behaviour {
public:
    eng::Vector3 direction;
    eng::Quaternion rotation;
    eng::Handle<eng::Transform> target;

protected:
    void OnEnable() override;
    void Update() override;
};

// A rope drawn between two points.
class CollectStaffRopeHandler final : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> startPoint;
    eng::Handle<eng::Transform> endPoint;
    eng::Handle<eng::LineRenderer> lineRender;

protected:
    void Update() override;
};

class SuperAwakeDisable final : public eng::Behaviour {
protected:
    void Awake() override;
};

// Keeps `objectHere` shown with a chance of `chance` percent.
class SuperAwakeEnableByChance final : public eng::Behaviour {
public:
    int chance = 0;
    eng::Handle<eng::GameObject> objectHere;

protected:
    void Awake() override;
};

// When the hero walks in: shows one object, hides another, and goes after a while.
class SuperOnTriggerEnableDisable final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> enable;
    eng::Handle<eng::GameObject> disable;
    bool onceOnly = true;
    float destroyTime = 3.5f;
    bool doed = false;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};
