/*
 * Switches objects on or off when a template is enabled or something enters a volume. The stage
 * switches compare BattleManager's current stage, two of them with the profile's area progress as
 * well, and hand the answer to Apply; the volume switches flip a pair of objects, mostly through
 * Set. Shows is not virtual, so each stage switch needs its own OnEnable to reach its own rule.
 */
#include "battle/SuperAreaEnableDisable.h"

#include "battle/BattleManager.h"
#include "startup/SaveDataManager.h"

int AreaProgress(int area) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    auto it = profile->userMissionData.find(area);
    return it == profile->userMissionData.end() ? 0 : it->second;
}

namespace {
bool IsPlayer(eng::Collider* other) { return other && other->gameObject()->tag() == "Player"; }
}  // namespace

// At a progress equal to the stage both this and the reverse rule show: with stage 5, this one
// covers progress 0 to 5 and the reverse 5 and up.
bool SuperAreaEnableDisable::Shows(int progress, int stage, int session, int currentSession) {
    return stage >= progress && session == currentSession;
}

bool SuperAreaEnableDisable_Reverse::Shows(int progress, int stage, int session, int currentSession) {
    return progress >= stage && session == currentSession;
}

bool SuperAreaEnableDisable_CurrentSessionOnly::Shows(int s) const {
    int c = currentSession;
    // The flags are joined by "or": less and equal with a value of 5 show in stages up to 5, and
    // with no flag set the object is hidden.
    return (more && s > c) || (less && s < c) || (equal && s == c) || (moreEqual && s >= c) || (lessEqual && s <= c);
}

void SuperAreaEnableDisable::Apply(bool shown) {
    // Without a linked object the switch acts on its own object, so hiding it also turns the
    // switch off.
    if (!obj) obj = gameObject();
    if (shown) {
        obj->SetActive(true);
        return;
    }
    obj->SetActive(false);
    if (isDestroy) eng::Object::Destroy(obj.get());
}

void SuperAreaEnableDisable::OnEnable() {
    Apply(Shows(AreaProgress(area), stage, BattleManager::missionSessionId, currentSession));
}

void SuperAreaEnableDisable_Reverse::OnEnable() {
    Apply(Shows(AreaProgress(area), stage, BattleManager::missionSessionId, currentSession));
}

void SuperAreaEnableDisable_CurrentSessionOnly::OnEnable() { Apply(Shows(BattleManager::missionSessionId)); }

void AutoEnableAndDisableObjectWhenEnter::Set(bool entered) {
    if (AutoEnableObject) AutoEnableObject->SetActive(entered);
    if (AutoDisableObject) AutoDisableObject->SetActive(!entered);
}

void AutoEnableAndDisableObjectWhenEnter::Start() { Set(false); }

void AutoEnableAndDisableObjectWhenEnter::OnTriggerEnter(eng::Collider* other) {
    if (IsPlayer(other)) Set(true);
}

void AutoEnableAndDisableRepeatable::OnTriggerEnter(eng::Collider* other) {
    if (!IsPlayer(other)) return;
    if (AutoEnableObject) {
        // Switching off first makes an object that is already active start over.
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
