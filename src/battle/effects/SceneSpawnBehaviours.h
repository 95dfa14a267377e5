#pragma once
// Components that scenes and templates carry to spawn effects and objects and to switch a
// random subset of objects on; pooled objects are re-enabled, so the enable-time ones fire again.
#include <string>
#include <vector>

#include "platform/Engine.h"

class DetectorHandler;

// Where a spawned copy goes: over this object (at a fixed height if asked), turned like it or not.
struct SpawnPlacement {
    bool isWorldSpaceRot = false;
    bool isCustomTranslateY = false;
    bool isLocal = false;
    float translateY = 0;
};

class SuperOnEnablePrefabGenerator final : public eng::Behaviour {
public:
    std::string prefabName;  // below "Summon/", when no template is set
    eng::Prefab prefabPrefab;
    bool isWorldSpaceRot = false;
    bool isCustomTranslateY = false;
    bool isLocal = false;
    bool reset000111 = false;
    bool isSetLayer = false;
    bool genOnceOnly = false;
    float translateY = 0;
    int layerNumber = 0;
    eng::Handle<eng::GameObject> temp;  // the last copy

    void DoIt();

protected:
    void Awake() override;
    void OnEnable() override;
};

// Spawns an effect over its object once, when created.
class SuperOnAwakeParticleEmitter : public eng::Behaviour {
public:
    std::string particleName;  // below "Prefabs/Effects/", when no template is set
    eng::Prefab particlePrefab;
    bool isWorldSpaceRot = false;
    bool isCustomTranslateY = false;
    bool isLocal = false;
    float translateY = 0;
    eng::Handle<DetectorHandler> detector;  // whose hits a damaging effect deals

protected:
    void Awake() override;
    void Emit();
};

// The same, each time its object is enabled.
class SuperOnEnableParticleEmitter final : public SuperOnAwakeParticleEmitter {
protected:
    void Awake() override {}
    void OnEnable() override { Emit(); }
};

// Spawns a named effect when an animation event calls it.
class SuperParticleEmitter final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> particlePoint;
    void __SuperParticleEmitter(const std::string& effectName);

protected:
    void Awake() override;
};

// Shows a random number (minCount to maxCount) of distinct objects of its list once created.
class SuperRandomEnableObject : public eng::Behaviour {
public:
    int minCount = 0;
    int maxCount = 0;
    std::vector<eng::Handle<eng::GameObject>> inputObjectsHere;
    std::vector<int> listNumbers;
    int objectRange = 0;
    int temp = 0;

protected:
    void Awake() override;
    // Fills listNumbers with distinct positions; false (logged) when the count cannot be met.
    bool Choose(int objectCount);
};

// As SuperRandomEnableObject, and each chosen position also hides its partner object.
class SuperRandomEnableObjectAndReverseDisable final : public SuperRandomEnableObject {
public:
    std::vector<eng::Handle<eng::GameObject>> inputEnableObjectsHere;
    std::vector<eng::Handle<eng::GameObject>> inputDisableObjectsHere;

protected:
    void Awake() override;
};
