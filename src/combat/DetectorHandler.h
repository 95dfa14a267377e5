#pragma once
// The damageable unit of every fighter: its statistics (through AbilitiesData), the flags that
// decide whether a hit lands, and the operations that hits, buffs and pickups call. Zombies,
// shielded enemies, pets, protected items, objects and the build model derive from it and
// override the virtual operations.
#include "combat/AbilitiesData.h"
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class BuffDetectorHandler;
struct DetectData;

class DetectorHandler : public AbilitiesData {
public:
    bool isInvincible = false;
    bool isBuffInvincible = false;
    bool isUndead = false;
    bool isDead = false;
    // The unit carries an enemy controller, so pausing the battle freezes it.
    bool hasEnemyAI = false;
    bool isUsingSkill = false;
    bool canRotate = true;
    bool isSprintAttack = false;
    float toRoar = 0;
    float ori_GetHitLayerValue = 1;
    // Linked enemies share the damage of a hit on any of them.
    bool isBalanceHp = false;
    // Shots on this enemy are blocked.
    bool noShootDmg = false;
    // The damage of the last hit this unit took (for texts and tests).
    int lastDamage = 0;
    DamageType lastDamageType = DamageType::Normal;

    virtual bool IsDead() const { return isDead; }
    // The unit's current animation makes it ignore a hit of that move.
    virtual bool IsInvincibleAnimation(SkillTreeType /*skilltree*/) const { return false; }
    // The pipeline's entry: the guards that decide whether a hit counts, then CalGetHit. Each
    // unit works on its own copy of the packet, so one hit's rewrites never reach another unit.
    virtual void GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                        bool mustGetHit = false);
    // Hands each contact of this attacker to the fighter or the breakable it touched. A contact
    // that breaks scenery does not end the list: later fighters of the same blast are still hit.
    void DamageAttach(const std::vector<DetectData>& records);
    void DamageAttach(const DetectData& record);
    static bool IsDetectorHandlerTag(const std::string& tag);
    // The damage in its fixed order, handed to DoGetHit.
    virtual void CalGetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, DamageInfo damageInfo);
    // Applies a computed hit; the unit dies once when its hit points reach 0.
    virtual void DoGetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, DamageInfo damageInfo,
                          std::vector<DamageInfo> elementDamages, bool isBalance);
    // Slows the unit's enemy controller to the ratio of its base speed; false when it has none.
    virtual bool SlowController(float ratio);
    // Shows the current hit points on the unit's hp bar; the bar comes with the battle screens.
    virtual void RefreshHpBar() {}
    // Heals by a value, capped at the missing hit points. A negative value hurts, never below 0,
    // and a unit it brings to 0 dies as from a hit.
    void RegenHp(float value, bool displayParticle);
    // A positive percentage heals that share of the missing hit points, a negative one takes
    // that share of the current hit points.
    void AddHp(float value);
    // The floating text of the last heal or loss ("+ 20", "7"); the text effect comes with the
    // effects.
    std::string lastHpText;
    // Called once when the hit points reach 0, before the loot.
    virtual void OnDead() {}
    // The loot of a dead enemy: only a kill by the hero (or by no one, but a Boomer) leaves any.
    void DropItem(DetectorHandler* attacker);
    // Summoned enemies leave no loot.
    bool isSummon = false;
    // The coins of the last loot.
    float _coins = 0;

    // A chain lightning starting at this unit: one link every 0.1 s, each 0.9 of the last.
    void Lightning(float damage, int maxHit, DetectorHandler* attacker);

    // The living enemies of the battle within maxDis of this unit (above 0), in list order.
    std::vector<DetectorHandler*> getFoeInArea(float maxDis);
    // Every foe in range takes a hit of that damage from the hero, each on a packet of its own.
    void bodyDeathBomb(float maxDis, float damage);
    // Every foe in range is frostbitten.
    void bodyDeathNova_Ice(float maxDis);

    // Brings a fallen unit back at full hit points.
    virtual void RespawnCharacter(bool isChangeSP);
    // Puts the animator back to its standing state after a fall.
    virtual void DeadToResetAnimator() {}

    // The buff list of the unit, added on first use.
    BuffDetectorHandler* buffDetector();

    // Enemy look-at state: switched by the enemy's animation events; while on, the look-at
    // state turns the enemy towards its follow target.
    bool SuperLookAt = false;
    // A look target given by the enemy's template; the look-at state uses it once.
    eng::Handle<eng::Transform> savedLookatTarget;

private:
    void ApplyElementEffects(const DamageInfo& info);
    // The death, run once: the hero's revive order, or the enemy's buffs ended and its loot.
    void Die(DetectorHandler* attacker, const DamageInfo& info);
    // What a kill sets off: the hero's kill heals and blood thirst, the death bomb and novas.
    void KillRewards(DetectorHandler* attacker, const DamageInfo& info);
    void ShareDamage(DetectorHandler* attacker, DamageInfo& info);
    void NextLightningLink(std::vector<eng::Handle<DetectorHandler>> chain, size_t index, int value, int maxHit);

    BuffDetectorHandler* buffDetector_ = nullptr;
    // the hit lock: no second hit within a tenth of a second
    float cannotGetHitUntil_ = -1;
};
