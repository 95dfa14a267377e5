/*
 * Answers "InstantiateEffect" animation messages by spawning timed effect copies. The step number
 * carried by the message picks an entry of an effect list, a template index picks the prefab
 * inside that entry, and SpawnEffectInfo places the copy and schedules its removal. One component
 * chooses its lists by the melee skills held in BattleSkillManager and its template by
 * attackPower; the other has one list and a fixed template.
 */
#include "battle/effects/AnimationEventEffects.h"

#include <variant>

#include "battle/combat/ProjectileShield.h"
#include "data/settings/GameSettings.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"

namespace {

// A float is cut toward zero, so 2.9 means step 2. An argument of another kind counts as step 0,
// the first entry.
int StepOf(const eng::MessageArg& arg) {
    if (const int* step = std::get_if<int>(&arg)) return *step;
    if (const float* step = std::get_if<float>(&arg)) return static_cast<int>(*step);
    return 0;
}

// The sign is tested before the cast, because -1 as size_t would become a huge number.
bool HasStep(const std::vector<EffectInfo>& list, int step) {
    return step >= 0 && static_cast<size_t>(step) < list.size();
}

bool Taken(MainSkillType skill) {
    for (int id : BattleSkillManager::listOfSkillInt)
        if (id == static_cast<int>(skill)) return true;
    return false;
}

}  // namespace

eng::GameObject* SpawnEffectInfo(const EffectInfo& info, int templateIndex) {
    // A template index outside the entry is a quiet no-op, so callers may pass a level without
    // checking it first.
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= info.Effect.size()) return nullptr;
    const eng::Prefab& prefab = info.Effect[templateIndex];
    eng::Transform* start = info.StartPositionRotation.get();
    if (!prefab || start == nullptr) return nullptr;
    eng::GameObject* copy = prefab.Instantiate(start->position(), start->rotation());
    // Parented copies follow the start point as it moves; the others stay where the point was at
    // the moment of spawning.
    if (info.UseLocalPosition) {
        copy->transform()->SetParent(start, true);
        copy->transform()->SetLocalPosition(eng::Vector3::zero());
        // the identity: a rotation of all zeros is no rotation at all
        copy->transform()->SetLocalRotation(eng::Quaternion::identity());
    }
    eng::Object::Destroy(copy, info.DestroyAfter);
    return copy;
}

// ---- AnimationEventEffects

void AnimationEventEffects::Awake() {
    RegisterMessage("InstantiateEffect", [this](const eng::MessageArg& arg) { InstantiateEffect(StepOf(arg)); });
}

// With fire and ice taken, step 1 uses fireEffects[1] and iceEffects[1] and leaves Effects[1]
// alone. anyElement records that a skill was taken, not that a copy was made.
void AnimationEventEffects::InstantiateEffect(int attackStepNumber) {
    bool anyElement = false;
    if (GameSettings::QualitySettingNum > 1) {
        const struct {
            MainSkillType skill;
            ElementType element;
        } kElements[] = {
            {MainSkillType::MeleeBlaze, ElementType::Fire},
            {MainSkillType::MeleeFreeze, ElementType::Ice},
            {MainSkillType::MeleeBolt, ElementType::Light},
            {MainSkillType::MeleePoisonTouch, ElementType::Poison},
        };
        for (const auto& e : kElements) {
            if (!Taken(e.skill)) continue;
            CreateEffect(e.element, attackStepNumber);
            anyElement = true;
        }
    }
    if (!anyElement) CreateEffect(ElementType::None, attackStepNumber);
}

void AnimationEventEffects::CreateEffect(ElementType element, int attackStepNumber) {
    if (!HasStep(Effects, attackStepNumber)) eng::Log::Error(kBadStepMessage);
    const std::vector<EffectInfo>* list = nullptr;
    switch (element) {
        case ElementType::None: list = &Effects; break;
        case ElementType::Fire: list = &fireEffects; break;
        case ElementType::Ice: list = &iceEffects; break;
        case ElementType::Light: list = &lightEffects; break;
        case ElementType::Poison: list = &poisonEffects; break;
    }
    if (list == nullptr || !HasStep(*list, attackStepNumber)) return;
    // attackPower serves directly as the template index, and SpawnEffectInfo checks its range.
    SpawnEffectInfo((*list)[attackStepNumber], BattleSkillManager::attackPower);
}

// ---- AD_Quenzal_AnimationEventEffects

void AD_Quenzal_AnimationEventEffects::Awake() {
    RegisterMessage("InstantiateEffect", [this](const eng::MessageArg& arg) { InstantiateEffect(StepOf(arg)); });
}

void AD_Quenzal_AnimationEventEffects::InstantiateEffect(int attackStepNumber) {
    CreateEffect(ElementType::None, attackStepNumber);
}

// The element is ignored; it is there to match the signature of the other component.
void AD_Quenzal_AnimationEventEffects::CreateEffect(ElementType, int attackStepNumber) {
    if (!HasStep(Effects, attackStepNumber)) {
        eng::Log::Error(AnimationEventEffects::kBadStepMessage);
        return;
    }
    SpawnEffectInfo(Effects[attackStepNumber], kTemplateIndex);
}
