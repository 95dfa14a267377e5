/*
 * Copies templates into the scene and switches on random picks from object lists.
 * SuperOnEnablePrefabGenerator and SuperOnAwakeParticleEmitter take an assigned template or load
 * one by name, place the copy at their own object, parent it if asked and activate it last.
 * SuperParticleEmitter gets the name with its message and takes the pose from particlePoint. Both
 * random switchers draw through Choose, which leaves the picked positions in listNumbers for the
 * calling Awake to apply.
 */
#include "battle/effects/SceneSpawnBehaviours.h"

#include <algorithm>

#include "battle/combat/DetectorNode.h"
#include "data/settings/GameSettings.h"

namespace {
const std::string kSummonFolder = "Summon/";
const std::string kEffectFolder = "Prefabs/Effects/";

eng::Vector3 SpawnPosition(const eng::Transform& at, const SpawnPlacement& placement) {
    eng::Vector3 p = at.position();
    // translateY is a world height, not an offset: an object at height 3 with translateY 0.5 gets
    // its copy at 0.5.
    if (placement.isCustomTranslateY) p.y = placement.translateY;
    return p;
}

eng::Prefab TemplateOr(const eng::Prefab& set, const std::string& path) {
    return set ? set : eng::Resources::LoadTemplate(path);
}
}  // namespace

void SuperOnEnablePrefabGenerator::Awake() {
    RegisterMessage("DoIt", [this](const eng::MessageArg&) { DoIt(); });
}

void SuperOnEnablePrefabGenerator::OnEnable() {
    // Guards only the enable path; a "DoIt" message makes another copy regardless, and temp then
    // points to that one.
    if (genOnceOnly && temp) return;
    DoIt();
}

void SuperOnEnablePrefabGenerator::DoIt() {
    const eng::Prefab chosen = TemplateOr(prefabPrefab, kSummonFolder + prefabName);
    if (!chosen) {
        eng::Log::ErrorF("\"{0}\" has no template \"{1}\" to copy", name(), kSummonFolder + prefabName);
        return;
    }
    const SpawnPlacement placement{isWorldSpaceRot, isCustomTranslateY, isLocal, translateY};
    eng::GameObject* copy = chosen.Instantiate(SpawnPosition(*transform(), placement),
                                               isWorldSpaceRot ? eng::Quaternion::identity() : transform()->rotation());
    if (!copy) return;
    temp = copy;
    // Passing true keeps the world pose chosen above; otherwise the position would be read
    // relative to the new parent.
    if (isLocal) copy->transform()->SetParent(transform(), true);
    // Local values depend on the parent, so this has to follow the parenting. With isLocal the
    // copy then sits exactly on this object, and a custom height is overwritten.
    if (reset000111) {
        copy->transform()->SetLocalPosition({});
        copy->transform()->SetLocalEulerAngles({});
        copy->transform()->SetLocalScale(eng::Vector3::one());
    }
    if (isSetLayer) copy->set_layer(layerNumber);
    copy->SetActive(true);
}

// SuperOnEnableParticleEmitter replaces this with an empty Awake, so its first enable emits once
// and not twice.
void SuperOnAwakeParticleEmitter::Awake() { Emit(); }

void SuperOnAwakeParticleEmitter::Emit() {
    // a missing effect is only decoration: no copy, and nothing to report
    const eng::Prefab chosen = TemplateOr(particlePrefab, kEffectFolder + particleName);
    if (!chosen) return;
    const SpawnPlacement placement{isWorldSpaceRot, isCustomTranslateY, isLocal, translateY};
    eng::GameObject* copy = chosen.Instantiate(SpawnPosition(*transform(), placement),
                                               isWorldSpaceRot ? eng::Quaternion::identity() : transform()->rotation());
    if (!copy) return;
    // Handed over before the copy is activated below; an effect without a DetectorNode is simply
    // left as it is.
    if (detector) {
        if (auto* node = copy->GetComponentInChildren<DetectorNode>(true)) node->detectorHandler = detector;
    }
    if (isLocal) copy->transform()->SetParent(transform(), true);
    copy->SetActive(true);
}

void SuperParticleEmitter::Awake() {
    RegisterMessage("__SuperParticleEmitter", [this](const eng::MessageArg& arg) {
        // An argument that holds no string is ignored.
        if (const auto* effect = std::get_if<std::string>(&arg)) __SuperParticleEmitter(*effect);
    });
}

void SuperParticleEmitter::__SuperParticleEmitter(const std::string& effectName) {
    // At quality 0 or below these effects are skipped before anything is loaded.
    if (GameSettings::QualitySettingNum <= 0) return;
    const eng::Prefab chosen = eng::Resources::LoadTemplate(kEffectFolder + effectName);
    if (!chosen) {
        eng::Log::ErrorF("\"{0}\" has no effect \"{1}\"", name(), kEffectFolder + effectName);
        return;
    }
    eng::GameObject* copy = chosen.Instantiate();
    if (!copy) return;
    // The pose is copied once without parenting, so the effect does not follow the point
    // afterwards. With no point set, the copy stays where Instantiate put it.
    if (particlePoint) {
        copy->transform()->SetPosition(particlePoint->transform()->position());
        copy->transform()->SetEulerAngles(particlePoint->transform()->eulerAngles());
    }
    copy->SetActive(true);
}

bool SuperRandomEnableObject::Choose(int objectCount) {
    // The upper bound is left out of the draw, hence the added 1: 2 and 4 give 2, 3 or 4.
    const int count = eng::Random::Range(minCount, maxCount + 1);
    objectRange = objectCount;
    // A count above the number of objects must be refused here: the loop below could never collect
    // that many distinct positions and would not end. An empty list and a count of 0 are refused
    // too.
    if (objectRange <= 0 || count <= 0 || count > objectRange) {
        eng::Log::Error("SuperRandom Set Wrong");
        return false;
    }
    listNumbers.clear();
    // Repeats are thrown away and drawn again: for 2 out of 3 objects, the draws 1, 1, 0 store 1
    // and 0.
    while (static_cast<int>(listNumbers.size()) < count) {
        temp = eng::Random::Range(0, objectRange);
        if (std::find(listNumbers.begin(), listNumbers.end(), temp) == listNumbers.end()) listNumbers.push_back(temp);
    }
    return true;
}

void SuperRandomEnableObject::Awake() {
    if (!Choose(static_cast<int>(inputObjectsHere.size()))) return;
    // Objects that were not picked are not switched off; they keep the state they already had.
    for (int chosen : listNumbers)
        if (inputObjectsHere[chosen]) inputObjectsHere[chosen]->SetActive(true);
}

void SuperRandomEnableObjectAndReverseDisable::Awake() {
    // Positions are drawn over the enable list; the inherited inputObjectsHere plays no part here.
    if (!Choose(static_cast<int>(inputEnableObjectsHere.size()))) return;
    for (int chosen : listNumbers) {
        if (inputEnableObjectsHere[chosen]) inputEnableObjectsHere[chosen]->SetActive(true);
        // a shorter partner list would be read past its end: that position has no partner
        if (chosen < static_cast<int>(inputDisableObjectsHere.size()) && inputDisableObjectsHere[chosen])
            inputDisableObjectsHere[chosen]->SetActive(false);
    }
}
