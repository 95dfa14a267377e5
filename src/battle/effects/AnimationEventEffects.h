#pragma once
// Slash effects spawned by animation events, one entry per attack step: the plain list, and
// variants per element for the hero's taken elemental melee skills. The template of a step is
// picked by the hero's attack-power level.
#include <vector>

#include "platform/Engine.h"

enum class ElementType;

struct EffectInfo {
    std::vector<eng::Prefab> Effect;
    eng::Handle<eng::Transform> StartPositionRotation;
    float DestroyAfter = 10.0f;
    bool UseLocalPosition = true;
};

class AnimationEventEffects final : public eng::Behaviour {
public:
    static constexpr const char* kBadStepMessage = "Incorrect effect number or effect is null";

    std::vector<EffectInfo> Effects;
    std::vector<EffectInfo> fireEffects;
    std::vector<EffectInfo> iceEffects;
    std::vector<EffectInfo> lightEffects;
    std::vector<EffectInfo> poisonEffects;
    std::vector<eng::Handle<eng::GameObject>> swordWind;

    // Animation event: the effects of one attack step, per taken element skill at quality 2 and
    // above, else the plain one.
    void InstantiateEffect(int attackStepNumber);
    void CreateEffect(ElementType element, int attackStepNumber);

protected:
    void Awake() override;
};

// The single-list variant: always the plain list and template 2 of the step's entry.
class AD_Quenzal_AnimationEventEffects final : public eng::Behaviour {
public:
    static constexpr int kTemplateIndex = 2;
    std::vector<EffectInfo> Effects;

    void InstantiateEffect(int attackStepNumber);
    void CreateEffect(ElementType element, int attackStepNumber);

protected:
    void Awake() override;
};

// Instantiates the template of an entry at its start point (parented there with
// UseLocalPosition) and destroys the copy after the entry's time. Null when nothing is made.
eng::GameObject* SpawnEffectInfo(const EffectInfo& info, int templateIndex);
