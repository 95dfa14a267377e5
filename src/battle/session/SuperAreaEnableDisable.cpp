/*
 * Switches map objects on and off when they are enabled or when a collider enters, and dresses
 * maze rooms. The progress switches compare AreaProgress and the current stage in Shows and pass
 * the answer to Apply; the trigger switches work through Set. A maze room registers itself in
 * Awake, then OnEnable rolls its trap and copies settings from the shared environment object if
 * there is one.
 */
#include "battle/session/SuperAreaEnableDisable.h"

#include "battle/session/BattleManager.h"
#include "battle/effects/MAZEMap_SuperChangeEnvironment.h"
#include "platform/core/StaticReset.h"
#include "data/profile/SaveDataManager.h"

// Uses find, so asking about an unplayed area adds no entry to the profile.
int AreaProgress(int area) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    auto it = profile->userMissionData.find(area);
    return it == profile->userMissionData.end() ? 0 : it->second;
}

namespace {
bool IsPlayer(eng::Collider* other) { return other && other->gameObject()->tag() == "Player"; }
}  // namespace

bool SuperAreaEnableDisable::Shows(int progress, int stage, int session, int currentSession) {
    return stage >= progress && session == currentSession;
}

// When progress equals stage, both this rule and the base rule show their object: with both at 5,
// neither hides.
bool SuperAreaEnableDisable_Reverse::Shows(int progress, int stage, int session, int currentSession) {
    return progress >= stage && session == currentSession;
}

// The flags are joined by or, so less with equal acts like lessEqual, and with no flag set the
// object stays hidden.
bool SuperAreaEnableDisable_CurrentSessionOnly::Shows(int s) const {
    int c = currentSession;
    return (more && s > c) || (less && s < c) || (equal && s == c) || (moreEqual && s >= c) || (lessEqual && s <= c);
}

void SuperAreaEnableDisable::Apply(bool shown) {
    if (!obj) obj = gameObject();
    if (shown) {
        obj->SetActive(true);
        return;
    }
    obj->SetActive(false);
    // Runs only on hiding; a destroyed object cannot be shown by a later OnEnable.
    if (isDestroy) eng::Object::Destroy(obj.get());
}

void SuperAreaEnableDisable::OnEnable() {
    Apply(Shows(AreaProgress(area), stage, BattleManager::missionSessionId, currentSession));
}

// Shows is static, not virtual, so this override is needed to reach the class's own rule.
void SuperAreaEnableDisable_Reverse::OnEnable() {
    Apply(Shows(AreaProgress(area), stage, BattleManager::missionSessionId, currentSession));
}

void SuperAreaEnableDisable_CurrentSessionOnly::OnEnable() { Apply(Shows(BattleManager::missionSessionId)); }

void AutoEnableAndDisableObjectWhenEnter::Set(bool entered) {
    if (AutoEnableObject) AutoEnableObject->SetActive(entered);
    if (AutoDisableObject) AutoDisableObject->SetActive(!entered);
}

// Starts in the not-entered state; the two derived switches inherit this.
void AutoEnableAndDisableObjectWhenEnter::Start() { Set(false); }

void AutoEnableAndDisableObjectWhenEnter::OnTriggerEnter(eng::Collider* other) {
    if (IsPlayer(other)) Set(true);
}

void AutoEnableAndDisableRepeatable::OnTriggerEnter(eng::Collider* other) {
    if (!IsPlayer(other)) return;
    if (AutoEnableObject) {
        // Off then on, so an object that is already active is enabled afresh.
        AutoEnableObject->SetActive(false);
        AutoEnableObject->SetActive(true);
    }
    if (AutoDisableObject) AutoDisableObject->SetActive(false);
}

void AutoEnableAndDisableRepeatable::OnTriggerExit(eng::Collider* other) {
    if (IsPlayer(other)) Set(false);
}

void SuperFunGenerator1::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    if (other->gameObject()->tag() == "Weapon" || other->gameObject()->name() == "GunBullet") EnableandDisable();
}

void MAZEMap_ForReference::Awake() {
    if (instance_ && instance_ != this) eng::Object::Destroy(instance_->gameObject());
    instance_ = this;
}

void MAZEMap_ForReference::OnDestroy() {
    // The check matters when a newer room has replaced this one: clearing without it would drop
    // the newer room's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void MAZEMap_ForReference::OnEnable() {
    if (trap) {
        // Switched off first so each enabling rolls again; a trapChance of 30 wins on rolls 1 to
        // 30.
        trap->SetActive(false);
        if (trapChance >= eng::Random::Range(1, 101)) trap->SetActive(true);
    }
    MAZEMap_SuperChangeEnvironment* environment = MAZEMap_SuperChangeEnvironment::instance;
    // Without an environment the decor and the mesh batchers below are skipped too.
    if (!environment) return;
    if (grass) grass->SetActive(environment->grass);
    if (grassDecals) grassDecals->SetActive(environment->grassDecals);
    if (seaCaustic) seaCaustic->SetActive(environment->seaCaustic);
    if (environment->seaCaustic && seaCausticScript) {
        MAZEMap_SeaCaustic& mover = *seaCausticScript;
        mover.xRange = environment->xRange;
        mover.yRange = environment->yRange;
        mover.xTime = environment->xTime;
        mover.yTime = environment->yTime;
        mover.xRange2 = environment->xRange2;
        mover.yRange2 = environment->yRange2;
        mover.xTime2 = environment->xTime2;
        mover.yTime2 = environment->yTime2;
    }
    if (flowingWater) flowingWater->SetActive(environment->flowingWater);
    if (environment->flowingWater && flowingWaterScript) flowingWaterScript->uvAnimationRate = environment->uvAnimationRate;
    for (size_t pool = 0; pool < decor.size(); ++pool) {
        const std::vector<eng::Prefab>& choices = environment->decor[pool];
        if (choices.empty()) continue;
        for (auto& slot : decor[pool]) {
            if (!slot) continue;
            bool done = false;
            for (auto& d : dressed_) done = done || d.get() == slot.get();
            if (done) continue;
            const eng::Prefab& choice = choices[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(choices.size())))];
            // An empty choice is not recorded, so the slot is tried again at the next enabling.
            if (!choice) continue;
            eng::GameObject* made = choice.Instantiate(slot.get());
            made->transform()->SetLocalPosition(eng::Vector3{});
            dressed_.push_back(slot);
        }
    }
    for (auto& batcher : meshBatcher)
        if (batcher) batcher->set_enabled(true);
}

void MAZEMap_Decor::RemovePlaceholder() {
    if (!here) return;
    here->SetActive(false);
    eng::Object::Destroy(here.get());
    // Awake and OnEnable both call this; the cleared handle makes the second call do nothing.
    here = nullptr;
}
