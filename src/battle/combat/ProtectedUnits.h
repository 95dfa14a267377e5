#pragma once
// Two small damageable units: the object the hero must protect, which loses one hit point per
// hit and breaks when they run out, and a plain hittable object that never takes damage. Also
// the record of one contact that hit volumes hand to the attacker's dispatch.
#include <optional>

#include "battle/combat/DetectorHandler.h"

struct DetectData {
    eng::Handle<eng::GameObject> target;
    eng::Vector3 hitPosition;
    std::optional<DamageInfo> damageInfo;
    bool isGunFire = false;
    bool isFollower = false;
};

// Breakable scenery (crates, trap boxes, treasure boxes, breakable traps and bombs) as the
// dispatch acts on it; the breakables derive from it.
class BreakableTarget {
public:
    virtual ~BreakableTarget() = default;
    virtual void BreakItem(RoleType attackerRole) = 0;
};

class DefendItemDetectorHandler final : public DetectorHandler {
public:
    eng::Handle<eng::GameObject> model;
    eng::Handle<eng::GameObject> brokeModel;

    // Only hits with an attacker count, each for exactly one hit point.
    void GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                bool mustGetHit = false) override;
    void RespawnCharacter(bool isChangeSP) override;
    void DeadToResetAnimator() override {}
    // The full hit points: the warrior record's maximum, or the unit's own without a record.
    float FullHp() const;
    // The fill the bar shows.
    float barFill = 1;
    // The bar counts against the record's full hit points.
    void RefreshHpBar() override;

protected:
    void Awake() override;

private:
    void ShowModels(bool standing);
};

class ObjectDetectorHandler final : public DetectorHandler {
public:
    // Never damaged.
    void GetHit(DetectorHandler*, eng::Vector3, std::optional<DamageInfo>, bool = false) override {}

protected:
    void Awake() override { roleType_ = RoleType::Object; }
};
