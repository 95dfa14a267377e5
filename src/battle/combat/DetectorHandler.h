#pragma once
// The damageable unit of every fighter: its statistics (through AbilitiesData), the flags that
// decide whether a hit lands, and the operations that hits, buffs and pickups call. Zombies,
// shielded enemies, pets, protected items, objects and the build model derive from it and
// override the virtual operations.
#include "battle/combat/AbilitiesData.h"
#include "battle/combat/GameBuff.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class AnimatorHandler;
class BodyNode;
class EnemyAIController;
class BossHpBarHandler;
class BuffDetectorHandler;
class HpBarHandler;
class QV_PetHandler;
class WeaponHandler;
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

    // The death has run (units are set up with their hit points after they are made, so the
    // flag alone tells).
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
    // Shows the current hit points on the unit's hp bar.
    virtual void RefreshHpBar();
    // Heals by a value, capped at the missing hit points. A negative value hurts, never below 0,
    // and a unit it brings to 0 dies as from a hit. A heal of the hero also gives its first pet
    // a fifth of the value asked for.
    void RegenHp(float value, bool displayParticle);
    // Back to full, and the first pet with it (the revive).
    void RegenAllHp(bool hasEffect);
    // A positive percentage heals that share of the missing hit points, a negative one takes
    // that share of the current hit points.
    void AddHp(float value);
    // The floating text of the last heal or loss ("+ 20", "7"), kept for whoever shows it.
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
    // One link: the trail moves to the next unit of the chain, which is hit on arrival.
    void TrailFunction(std::shared_ptr<GameBuff> carrier, eng::GameObject* trailObject,
                       std::vector<eng::Handle<DetectorHandler>> chain, int count, int maxHit);
    // Each unit's position raised by yPlus, in list order.
    static std::vector<eng::Vector3> chainListToV3List(const std::vector<DetectorHandler*>& units, float yPlus);

    // Hooks of the kinds: at every death, and for every hit not shared.
    virtual void ZombieDead(DetectorHandler* /*attacker*/) {}
    virtual void GetHitReaction(DetectorHandler* /*attacker*/) {}
    // The last unit that hit this one.
    eng::Handle<DetectorHandler> lastAttacker;
    // Where the block effect appears.
    eng::Handle<eng::Transform> shieldPoint;

    // The living enemies of the battle within maxDis of this unit (above 0), in list order.
    std::vector<DetectorHandler*> getFoeInArea(float maxDis);
    // Every foe in range takes a hit of that damage from the hero, each on a packet of its own.
    void bodyDeathBomb(float maxDis, float damage);
    // Every foe in range is frostbitten.
    void bodyDeathNova_Ice(float maxDis);
    // The fire nova: a shooter that fires its volley for the hero.
    void bodyDeathNova();

    // Brings a fallen unit back at full hit points.
    virtual void RespawnCharacter(bool isChangeSP);
    // Puts the animator back to its standing state after a fall.
    virtual void DeadToResetAnimator() {}

    // The buff list of the unit, added on first use.
    BuffDetectorHandler* buffDetector();
    // The unit's animator wrapper, body rig and enemy controller, or null; looked up again only
    // once the object's components have changed.
    AnimatorHandler* animatorHandler() { return Sibling(animatorHandler_, animatorLooked_); }
    BodyNode* bodyNode() { return Sibling(bodyNode_, bodyLooked_); }
    EnemyAIController* enemyAIController() { return Sibling(enemyAI_, enemyAILooked_); }

    // The unit's bar: the boss bar assigned to it while that one is free, else a floating bar.
    HpBarHandler* hpBar();
    void AssignHpBarForBoss(HpBarHandler* bar);
    // The boss bar of the battle screen given by the unit's template or spawner.
    eng::Handle<BossHpBarHandler> bossHpBar;

    // Fast regeneration: a tenth of the maximum (rounded up) every quarter of a second.
    bool isSuperAddHp = false;
    float countSuperAddHp = 0;
    // The dark-buff caster linked to this enemy.
    eng::Handle<DetectorHandler> DarkSkillOwner;
    // A hit from the hero does not switch this unit's weapon hit volumes off.
    bool GetHitWithAttack = false;
    static constexpr const char* AttackComboKey = "AttackCombo";

    // The weapon hit volumes, switched by the attack clips' events.
    void EnableRightWeaponDetection();
    void EnableLeftWeaponDetection();
    void EnableOtherWeaponDetection(int index);
    void EnableWeaponDetection();
    void DisableWeaponDetection();
    // In a hit reaction: the animator plays "GetHit" or holds its "GetHit" flag; never a boss.
    bool IsGetHit();
    // The animator's "WeaponType" once it has been read, else the right weapon's kind.
    WeaponType currentWeaponType();

    // The hero's statistics for a new battle, then its bar.
    void PrepareAbilityDataAndInterface();
    // Kills the unit through its own pipeline.
    virtual void GoToDie();
    // A dead enemy's object goes 5 s later.
    void DeadToDestoryEnemy();

    // Lock-on may pick this unit; enemy AI clears it to make the hero lose the unit.
    bool canTarget = true;
    void SetCanTarget(bool value) { canTarget = value; }
    void xSetCanTarget(bool value) { canTarget = !value; }
    bool GetCanTarget() const { return canTarget; }
    // Held in a zombie's bite; a held unit cannot be grabbed by another zombie.
    bool onBite = false;
    // A copy made by a dark boss (it gets no dark-boss buff).
    bool isCopy = false;
    // Untouchable while rolling.
    bool isRollInvincible = false;
    // Set while the battle's main interface is hidden.
    bool stopShooting = false;
    // The counter-attack state's effect.
    eng::Handle<eng::GameObject> counterReadyParticle;
    bool isAttack = false;
    bool IsAttackAnimation() const { return isAttack; }
    int GetHitType() const { return 0; }
    void SetisDead(bool value) { isDead = value; }
    void ZZZZZZZZZZZZZZSuperLookAtTrue() { SuperLookAt = true; }
    void ZZZZZZZZZZZZZZSuperLookAtFalse() { SuperLookAt = false; }
    eng::Rigidbody* rigidBody() { return Sibling(rigidBody_, rigidBodyLooked_); }
    eng::Collider* collider() { return Sibling(collider_, colliderLooked_); }
    // Slides the unit down a slope it stands on (objects stay put).
    void SlopePhysic();
    static float getSlopeSpeed(float angle) { return (angle - 17.52125f) * 0.01f + 1.05f; }

    // Enemy look-at state: switched by the enemy's animation events; while on, the look-at
    // state turns the enemy towards its follow target.
    bool SuperLookAt = false;
    // A look target given by the enemy's template; the look-at state uses it once.
    eng::Handle<eng::Transform> savedLookatTarget;

protected:
    // Binds the attack clips' events to the weapon switches; kinds that replace it call it.
    void Awake() override;
    // The hero's rage skills and the fast regeneration.
    void Update() override;
    void OnDestroy() override;


private:
    void ApplyElementEffects(const DamageInfo& info, DetectorHandler* attacker);
    bool Untouchable() const;
    // Shots on this unit are blocked: by its own flag or its enemy controller's.
    bool ShotsBlocked();
    // The mode rules' reaction: the "GetHit" flag and state on layer 1.
    void HitReaction();
    // Five seconds off the time-attack clock, and the meter's red flash.
    void TimeAttackPenalty(eng::Vector3 hitPosition);
    // A Christmas snowman falls and rises 3 s later; the boss snowman's fall ends the run.
    void ChristmasFall();
    void EnemyDeath(DetectorHandler* attacker, const DamageInfo& info);
    // A short attack boost for the hero; boosts stack.
    static void MakeAttackBoost();
    eng::Vector3 LockPointPosition();
    eng::GameObject* DeathEffect(const char* name, eng::Vector3 at);
    static void ShowDeathEffect(eng::GameObject& effect);
    // The death, run once: the hero's revive order, or the enemy's buffs ended and its loot.
    void Die(DetectorHandler* attacker, const DamageInfo& info);
    // What a kill sets off: the hero's kill heals and blood thirst, the death bomb and novas.
    void KillRewards(DetectorHandler* attacker, const DamageInfo& info);
    void ShareDamage(DetectorHandler* attacker, DamageInfo& info);
    void ShowOnBar(float fill, float shownHp);
    // The floating text of a heal or a loss: "+ n" in the heal colour, a loss in its own.
    void ShowHpChange(float amount, float requested, eng::Color lossColor, float height, float scale);
    static DetectorHandler* FirstPet();
    static void SetWeaponDetection(WeaponHandler* weapon, bool on);

    BuffDetectorHandler* buffDetector_ = nullptr;
    eng::Handle<HpBarHandler> hpBar_;
    template <class T>
    T* Sibling(eng::Handle<T>& cache, size_t& lookedAtCount) {
        if (cache) return cache.get();
        const size_t count = gameObject()->components().size();
        if (count == lookedAtCount) return nullptr;
        lookedAtCount = count;
        cache = gameObject()->GetComponent<T>();
        return cache.get();
    }
    eng::Handle<AnimatorHandler> animatorHandler_;
    eng::Handle<BodyNode> bodyNode_;
    eng::Handle<EnemyAIController> enemyAI_;
    eng::Handle<eng::Rigidbody> rigidBody_;
    eng::Handle<eng::Collider> collider_;
    size_t animatorLooked_ = 0, bodyLooked_ = 0, enemyAILooked_ = 0, rigidBodyLooked_ = 0, colliderLooked_ = 0;
    WeaponType weaponTypeCache_ = WeaponType::Punch;
    bool weaponTypeCached_ = false;
    // the hit lock: no second hit within a tenth of a second
    float cannotGetHitUntil_ = -1;
};
