#pragma once
// Small switches that map and room templates carry: objects shown or hidden by the player's
// progress in an area and the current stage, or when the hero or a weapon enters a volume.
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

// The highest stage reached in an area; 0 for an area never played.
int AreaProgress(int area);

// Shown in one stage while the area's progress has not passed `stage`.
class SuperAreaEnableDisable : public eng::Behaviour {
public:
    int area = 0;
    int stage = 0;
    int currentSession = 0;
    eng::Handle<eng::GameObject> obj;
    bool isDestroy = false;

    static bool Shows(int progress, int stage, int session, int currentSession);

protected:
    void OnEnable() override;
    // Switches `obj` on, or hides (and maybe destroys) it.
    void Apply(bool shown);
};

// Shown in one stage once the area's progress has reached `stage`.
class SuperAreaEnableDisable_Reverse final : public SuperAreaEnableDisable {
public:
    static bool Shows(int progress, int stage, int session, int currentSession);

protected:
    void OnEnable() override;
};

// Shown by comparing the current stage with `currentSession`.
class SuperAreaEnableDisable_CurrentSessionOnly final : public SuperAreaEnableDisable {
public:
    bool more = false;
    bool less = false;
    bool equal = false;
    bool moreEqual = false;
    bool lessEqual = false;

    bool Shows(int session) const;

protected:
    void OnEnable() override;
};

// Swaps two objects when the hero walks in; every entry repeats it.
class AutoEnableAndDisableObjectWhenEnter : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> AutoEnableObject;
    eng::Handle<eng::GameObject> AutoDisableObject;

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void Set(bool entered);
};

// As above, restarting the enabled object on each entry and swapping back on leaving.
class AutoEnableAndDisableRepeatable final : public AutoEnableAndDisableObjectWhenEnter {
protected:
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
};

// Swaps two objects when a weapon or a gun bullet touches its volume.
class SuperFunGenerator1 final : public AutoEnableAndDisableObjectWhenEnter {
public:
    void EnableandDisable() { Set(true); }

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};
