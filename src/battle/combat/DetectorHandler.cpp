/*
 * Carries a combat unit through being hit, losing hit points, dying, rewarding the kill, healing
 * and reviving. A hit enters at GetHit, which filters it by lock, role, game mode and
 * invincibility; CalGetHit then works out the damage, and DoGetHit takes the hit points and passes
 * a fallen unit to Die. DamageAttach is the outgoing side and turns detection records into GetHit
 * calls on the targets. Lightning and death blasts call GetHit again from inside a hit, so isDead
 * and currentHp can change midway and are tested again. The remaining methods serve the health
 * bar, weapon arming and per-frame upkeep.
 */
#include "battle/combat/DetectorHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/CombatEffects.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/effects/SoundHandler.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Graphic.h"
#include "battle/skills/QV_AddAttackSkill.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/text/GameLanguageManager.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProfileHero.h"
#include "battle/session/BattleContext.h"
#include "battle/session/ModeRules.h"
#include "battle/combat/ProtectedUnits.h"
#include "battle/combat/StaticGetHitHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/rules/FormulaUtils.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/UserWarrior.h"

namespace {

constexpr float kHitLockSeconds = 0.1f;
// The amount alone does not decide the kill: CalGetHit may still scale it, and DoGetHit sets a
// non-player's hit points to 0 for a HeadShot packet.
constexpr int kHeadShotDamage = 9999999;
constexpr float kLightningLinkSeconds = 0.1f;
constexpr float kChainRange = 100;

// The hero's element skills: the main and the small form, for shots and for melee.
struct ElementSkills {
    // The constants below fill these fields by position, so changing the order here would swap
    // skill ids without a compile error.
    int gunMain, gunSmall, meleeMain, meleeSmall;
};
constexpr ElementSkills kFreezeSkills{13, 86, 55, 82};
constexpr ElementSkills kBlazeSkills{15, 88, 57, 84};
constexpr ElementSkills kBoltSkills{12, 85, 54, 81};
constexpr ElementSkills kPoisonSkills{14, 87, 56, 83};
constexpr int kTrapNoDamageSkill = 36;
constexpr int kRageSpeedSkill = 37;
constexpr int kRageAttackSkill = 38;
constexpr int kRageHeartSkill = 39;
constexpr float kSuperAddHpSeconds = 0.25f;
constexpr float kRemoveDeadSeconds = 5;
constexpr float kFishGameHitShare = 0.3f;
constexpr float kTimeAttackPenaltySeconds = 5;
constexpr const char* kTimeAttackPenaltyText = "-5s";
constexpr int kMissTextId = 1500;
constexpr int kBlockTextId = 1501;
constexpr float kDeathEffectSeconds = 3;
constexpr float kChristmasRiseSeconds = 3;
constexpr int kMerryXMasResultExp = 10;
constexpr float kAttackBoostSeconds = 2;
constexpr float kAttackBoostValue = 0.2f;

// Which forms of an element skill are taken for this hit.
enum class Taken { None, Both, MainOnly, SmallOnly };

// A gun hit and a melee hit look at different ids. For kFreezeSkills a shot asks about 13 and 86,
// a blow about 55 and 82, so a skill taken for one kind of attack has no influence on the other.
Taken TakenOf(const ElementSkills& skills, bool gun) {
    const bool main = StaticGetHitHelper::SkillTaken(gun ? skills.gunMain : skills.meleeMain);
    const bool small = StaticGetHitHelper::SkillTaken(gun ? skills.gunSmall : skills.meleeSmall);
    if (main && small) return Taken::Both;
    if (main) return Taken::MainOnly;
    return small ? Taken::SmallOnly : Taken::None;
}

// Cuts toward zero, so 7.9 becomes 7 and -7.9 becomes -7. The value has to fit an int, since the
// cast is undefined outside that range.
int Truncate(float v) { return static_cast<int>(v); }

}  // namespace

// Either the unit or its controller can refuse shots. GetHit does not drop such a shot but turns
// it into a Block, so the player still sees and hears an answer.
bool DetectorHandler::ShotsBlocked() {
    if (noShootDmg) return true;
    EnemyAIController* ai = enemyAIController();
    return ai != nullptr && ai->noShootDmg;
}

bool DetectorHandler::Untouchable() const { return isInvincible || isBuffInvincible || isUndead; }

// Plays the flinch without touching hit points, for modes that replace damage with something else.
// The GetHit parameter set here is also what IsGetHit reads, so a flinching unit that is not a
// boss cannot arm its right or left weapon.
void DetectorHandler::HitReaction() {
    if (AnimatorHandler* animator = animatorHandler()) {
        animator->SetAnimatorParameter("GetHit", true);
        animator->Play("GetHit", 1, 0.1f);
    }
}

// The checks run from the cheapest refusal to the full damage calculation, and each early return
// leaves hit points alone. The packet is optional: without one a default DamageInfo is used.
// Changes are made to a local copy, so the caller can reuse its packet for another target.
void DetectorHandler::GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                             bool mustGetHit) {
    if (BattleContext::CurrentHitsSuspended()) return;
    const bool hero = roleType() == RoleType::Player;
    const float now = eng::Time::time();
    if (hero && now < cannotGetHitUntil_) return;
    // The hero and pets cannot hurt each other, in either direction. This comes before the lock is
    // set, so a pet's swing through the hero does not shield him from the next enemy hit.
    if (attacker != nullptr) {
        const RoleType from = attacker->roleType();
        if ((roleType() == RoleType::Pet && from == RoleType::Player) ||
            (hero && from == RoleType::Pet))
            return;
    }
    // The time is stored for every unit but only tested for the hero. A hit on him at 10.0 s makes
    // one at 10.05 s vanish, while one at 10.2 s goes through. It is set before the later checks,
    // so a hit that ends as a miss, a block or a mode's own penalty starts the lock too.
    cannotGetHitUntil_ = now + kHitLockSeconds;
    if (hero && ModeRules::Current().TakesHeroHit(*this, attacker)) return;
    DamageInfo info = damageInfo.value_or(DamageInfo{});
    switch (BattleRulesView::GameMode()) {
        case MultiPlayMode::MerryXMas:
            if (!hero) break;
            // a hit on the hero only counts
            ModeRules::Current().MerryXMasHitCount(1);
            HitReaction();
            return;
        case MultiPlayMode::TimeAttack:
            if (!hero) break;
            // A null attacker stands for a trap or another source without a unit, which the trap
            // skill cancels. In each of these cases the countdown is left alone and no flinch is
            // played.
            if (ModeRules::Current().TimeAttackEnded() || (attacker == nullptr && StaticGetHitHelper::SkillTaken(kTrapNoDamageSkill)) ||
                Untouchable())
                return;
            TimeAttackPenalty(hitPosition);
            HitReaction();
            return;
        case MultiPlayMode::FishGame:
            // A hit without an attacker costs a fixed share of the maximum, whatever its packet
            // said: 200 maximum hit points give 60. Both branches leave the switch and go on
            // through the ordinary checks below.
            if (attacker == nullptr) {
                info.damage = Truncate(MaxHp() * kFishGameHitShare);
            } else if (!Untouchable()) {
                HitReaction();
            }
            break;
        default: break;
    }
    if (isDead) return;
    if (StaticGetHitHelper::InvincibleReturnChecking(this, attacker, info, mustGetHit, info.skillType)) return;
    if (attacker == nullptr) {
        // The packet is marked rather than dropped, so CalGetHit shows the miss text and takes
        // nothing.
        if (hero && StaticGetHitHelper::SkillTaken(kTrapNoDamageSkill)) info.skillType = SkillTreeType::Miss;
    } else if (attacker->IsDead() && zombieType != ZombieType::Boomer) {
        return;
    }
    if (roleType() != RoleType::Player && roleType() != RoleType::Pet && info.skillType == SkillTreeType::isGunFire &&
        ShotsBlocked())
        info.skillType = SkillTreeType::Block;
    // Tested after the block, so a hit that qualifies for both ends as a miss.
    if (StaticGetHitHelper::MissDamageReturnChecking(this, hitPosition)) info.skillType = SkillTreeType::Miss;
    CalGetHit(attacker, hitPosition, info);
}

// Takes five seconds off the countdown and shows it in up to three places: a text beside the timer
// label, a damage text at the unit, and a flash with a jolt on the meter. Each widget is checked
// for itself because the meter may supply only some of them.
void DetectorHandler::TimeAttackPenalty(eng::Vector3) {
    ModeRules& rules = ModeRules::Current();
    rules.TimeAttackTakeTime(kTimeAttackPenaltySeconds);
    PSEffectManager& effects = PSEffectManager::Get();
    const eng::Color red{1, 0, 0, 1};
    const ModeRules::TimerWidgets meter = rules.BattleTimerWidgets();
    if (meter.timerLabel != nullptr) {
        const eng::Vector3 at = meter.timerLabel->transform()->position() + eng::Vector3{100, 0, 0};
        effects.TextEffect2D(kTimeAttackPenaltyText, red, {at.x, at.y});
    }
    effects.DamageText(kTimeAttackPenaltyText, DamageType::Critical, PSEffectManager::DamageTextOrigin(*this), true);
    // the meter's clock flashes red and jolts
    eng::Handle<eng::Graphic> label = meter.timerLabel;
    eng::Handle<eng::Graphic> icon = meter.timerIcon;
    if (label) {
        // A second penalty can arrive while the first animation is still running. Putting back
        // colour and scale and cancelling the old tweens lets the new punch start from scale one
        // instead of from a half-finished jolt.
        label->SetColor(eng::Color::white());
        label->transform()->SetLocalScale(eng::Vector3::one());
        eng::Tween::Cancel(label->gameObject());
        eng::Tween::Cancel(label->transform());
    }
    if (icon) icon->SetColor(eng::Color::white());
    if (meter.enemyLabel != nullptr) {
        eng::Tween::Cancel(meter.enemyLabel);
        // The value falls from 255 to 0, which takes the colour from white (1, 1, 1) to red (1, 0,
        // 0), and the second Yoyo loop brings it back to white. The tween is linked to enemyLabel,
        // the same object cancelled just above, so without that label there is no flash. The
        // callback holds handles because the graphics may be destroyed before it ends.
        eng::Tween::Value(255.0f, 0.0f, 0.08f, [label, icon](float v) {
            const eng::Color flash{1, v / 255, v / 255, 1};
            if (icon) icon->SetColor(flash);
            if (label) label->SetColor(flash);
        })
            .SetEase(eng::Ease::OutExpo)
            .SetLoops(2, eng::LoopType::Yoyo)
            .SetLink(meter.enemyLabel);
    }
    if (label) eng::Tween::PunchScale(label->transform(), {0.15f, 0.15f, 0.15f}, 0.35f);
}

bool DetectorHandler::IsDetectorHandlerTag(const std::string& tag) {
    return tag == "Player" || tag == "Enemy" || tag == "PvpPlayer" || tag == "OtherPlayer" ||
           tag == "ProtectedObject" || tag == "Follower";
}

void DetectorHandler::DamageAttach(const DetectData& record) { DamageAttach(std::vector<DetectData>{record}); }

// Each record is handled by itself, and one whose target has gone is skipped. For a unit the
// packet comes from one of three sources, in this order: the running combat skill, the record's
// own packet, or a plain packet that at most marks gunfire.
void DetectorHandler::DamageAttach(const std::vector<DetectData>& records) {
    for (const DetectData& record : records) {
        eng::GameObject* target = record.target.get();
        if (target == nullptr) continue;
        if (IsDetectorHandlerTag(target->tag())) {
            auto* unit = target->GetComponent<DetectorHandler>();
            if (unit == nullptr || !IsAttachDamage(unit)) continue;
            AnimatorHandler* animator = animatorHandler();
            // A follower's packet keeps its own values even while this unit's combat skill is
            // playing, since the animation says nothing about the follower's attack.
            const bool follower = record.damageInfo && record.damageInfo->type == DamageType::Follower;
            if (animator != nullptr && !follower &&
                (animator->IsPlaying("CombatSkill") || StaticGetHitHelper::isPlayingFastAttack(this))) {
                // a combat skill's swing carries the skill's own kind
                DamageInfo skill(static_cast<SkillTreeType>(Truncate(animator->GetFloatAnimationParameter("CombatSkillType"))));
                unit->GetHit(this, record.hitPosition, skill);
                continue;
            }
            if (record.damageInfo) {
                unit->GetHit(this, record.hitPosition, record.damageInfo);
            } else {
                // Stays empty for a melee contact, for which GetHit then builds a default packet;
                // a shot carries only its kind, which the block check and the element skills look
                // at.
                std::optional<DamageInfo> shot;
                if (record.isGunFire) shot = DamageInfo(SkillTreeType::isGunFire);
                unit->GetHit(this, record.hitPosition, shot, false);
            }
            continue;
        }
        // Pets pass breakable items without effect. For other roles the search ends at the first
        // BreakableTarget component, so one record breaks an item once.
        if (roleType() == RoleType::Pet || target->tag() != "BreakableItem") continue;
        for (eng::Component* component : target->GetComponents<eng::Component>()) {
            if (auto* breakable = dynamic_cast<BreakableTarget*>(component)) {
                breakable->BreakItem(roleType());
                break;
            }
        }
    }
}

// The steps depend on their order: base damage, the block and miss exits, resistance, element
// effects, head shot, sprint and rune factors, boss bonuses, sharing, and last DoGetHit. Moving a
// step changes the amount the later ones multiply. The packet is a copy, so these changes stay
// within this call.
void DetectorHandler::CalGetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, DamageInfo info) {
    std::vector<DamageInfo> elements;
    StaticGetHitHelper::EnemyNoticesHit(*this, false);
    // A packet that arrives as a HeadShot keeps its given damage and gets no element parts from
    // this step.
    if (info.type != DamageType::HeadShot) StaticGetHitHelper::CalculateDamage(info, elements, this, attacker);
    if (info.skillType == SkillTreeType::Block) {
        // A block leaves hit points alone but still records itself as the last hit, with damage 0.
        // The miss below does the same.
        lastDamage = 0;
        lastDamageType = DamageType::Block;
        if (BodyNode* body = bodyNode()) body->HitReaction(hitPosition, WeaponType::Punch, false);
        PSEffectManager& effects = PSEffectManager::Get();
        effects.DamageText(GameLanguageManager::GetStringById(kBlockTextId), DamageType::Block,
                           PSEffectManager::DamageTextOrigin(*this), true);
        if (shieldPoint) effects.PSEffectWithPositionOnly("Blood_HitHeavyWeapon", *shieldPoint);
        SoundHandler::Play3DSound("OrlenSound/Block_" + std::to_string(eng::Random::Range(1, 4)), 1);
        return;
    }
    if (info.skillType == SkillTreeType::Miss) {
        lastDamage = 0;
        lastDamageType = DamageType::Miss;
        PSEffectManager::Get().DamageText(GameLanguageManager::GetStringById(kMissTextId), DamageType::Miss,
                                          PSEffectManager::DamageTextOrigin(*this), roleType() == RoleType::Player);
        return;
    }
    if (info.type != DamageType::Trap) QV_Formula::DamageFilterResist(info, this, attacker);
    // Keeps resistance from pushing the damage below zero, where taking it off would work like a
    // heal.
    info.damage = std::max(info.damage, 0);
    const bool heroAttack = attacker != nullptr && attacker != this && attacker->roleType() == RoleType::Player;
    // The effects are based on the damage after resistance but before head shots, runes and boss
    // bonuses. A bolt skill strikes this same unit through Lightning, so it may already be dead
    // when this call reaches DoGetHit, which tests isDead first.
    if (heroAttack && info.type != DamageType::Satellite && info.hasEffect) ApplyElementEffects(info, attacker);
    if (info.type == DamageType::Enemy_Freeze) buffDetector()->QV_AddBuff(BuffType::Frostbite, 0.5f, attacker);
    const float headShot = BattleSkillManager::headShot;
    // Bosses are exempt, and only packets of type Normal roll, so lightning links and follower
    // hits cannot become head shots.
    if (heroAttack && roleType() != RoleType::Enemy_Boss && info.type == DamageType::Normal && headShot > 0) {
        // The roll must lie below the chance. With headShot 5 and a rune value of 0.25 the chance
        // is 5 + 25 = 30, so a roll of 29 succeeds and a roll of 30 does not.
        const int r = eng::Random::Range(0, 100);
        // the head-shot rune raises the head-shot chance
        if (headShot + BattleRulesView::RuneValue(RuneAffectType::AfterGotHeadShotMoreChance_Percent) * 100 >
            static_cast<float>(r)) {
            info.type = DamageType::HeadShot;
            info.damage = kHeadShotDamage;
            attacker->RegenHp(static_cast<float>(Truncate(BattleRulesView::RuneValue(RuneAffectType::HeadShotAfterHeal))), true);
        }
    }
    // This is the struck unit's own flag: a unit caught in its sprint attack takes 30 of 100
    // damage. The attacker's flag is handled further down and raises 100 to 135 before the rune.
    if (isSprintAttack) info.damage = Truncate(static_cast<float>(info.damage) * 0.3f);
    if (roleType() == RoleType::Player) {
        AnimatorHandler* animator = animatorHandler();
        // The rune helps only while the hero is doing something other than idling or running, and
        // then only when the roll comes up 0.
        if (animator != nullptr && !animator->IsPlaying("Idle") && !animator->IsPlaying("Run") && eng::Random::Range(0, 2) == 0) {
            info.damage = Truncate(static_cast<float>(info.damage) *
                                   (1 - BattleRulesView::RuneValue(RuneAffectType::ReduceDamageWhenAttackOrShooting_Percent)));
        }
    }
    if (attacker != nullptr && attacker->isSprintAttack) {
        info.damage = Truncate(static_cast<float>(info.damage) * 1.35f *
                               (1 + BattleRulesView::RuneValue(RuneAffectType::AfterGotJumpAttackDamageUp_Percent)));
    }
    // Flat bonuses come before the percentage, so they are multiplied as well. Damage 100 with a
    // flat rune of 20, a tower bonus of 10 and a percentage of 0.5 gives 130 and then 195. A hit
    // without an attacker, such as a lightning link, gets none of this.
    if (attacker != nullptr && (roleType() == RoleType::Enemy_Boss || roleType() == RoleType::Enemy_MiniBoss)) {
        const bool boss = roleType() == RoleType::Enemy_Boss;
        const float flatRune = BattleRulesView::RuneValue(boss ? RuneAffectType::DamageToBoss : RuneAffectType::DamageToEnemy);
        const float tower = BattleRulesView::TowerSkillValue(boss ? UnlimitedTowerSkill::BossDamage : UnlimitedTowerSkill::EnemyDamage);
        const float percent = BattleRulesView::RuneValue(boss ? RuneAffectType::DamageToBoss_Percent
                                                              : RuneAffectType::DamageToEnemy_Percent);
        if (flatRune > 0) info.damage += Truncate(flatRune);
        if (tower > 0) info.damage += Truncate(tower);
        if (percent > 0) info.damage = Truncate(static_cast<float>(info.damage) * (1 + percent));
    }
    if (isBalanceHp) ShareDamage(attacker, info);
    DoGetHit(attacker, hitPosition, info, elements, false);
}

// Divides a hit among the enemies whose isBalanceHp is set. With three linked, 90 damage becomes
// 30 and then 24 for each of them, the struck one included. The division is between integers, so
// 100 among three gives 33. An Electrified hit is divided but not passed on, so its target takes
// the undiminished part.
void DetectorHandler::ShareDamage(DetectorHandler* attacker, DamageInfo& info) {
    // The list is a local copy, so units that die and leave the battle's list during the loop do
    // not disturb the iteration.
    const std::vector<DetectorHandler*> enemies = BattleContext::CurrentEnemies();
    const auto linked = std::count_if(enemies.begin(), enemies.end(), [](DetectorHandler* e) { return e && e->isBalanceHp; });
    if (linked >= 1) info.damage /= static_cast<int>(linked);
    if (info.type == DamageType::Electrified) return;
    // every linked enemy takes the same reduced share on a packet of its own, so the outcome
    // does not depend on the order of the enemy list; once the hit is shared, the struck one
    // takes that reduced share too (a lone linked enemy keeps the whole hit)
    DamageInfo share = info;
    share.damage = Truncate(static_cast<float>(info.damage) * 0.8f);
    bool shared = false;
    for (DetectorHandler* other : enemies) {
        if (other == nullptr || other == this || !other->isBalanceHp) continue;
        // Calls DoGetHit directly instead of GetHit, because the full path would share the damage
        // again from each partner and never settle. The last argument marks the hit as shared,
        // which leaves out flinch, sound and knock-down but still allows death.
        other->DoGetHit(attacker, other->transform()->position(), share, {}, true);
        StaticGetHitHelper::EnemyNoticesHit(*other, false);
        shared = true;
    }
    if (shared) info.damage = share.damage;
}

// The four elements are checked independently, so one hit can freeze, burn, shock and poison at
// once. Burning, lightning and poison scale with the damage: 200 damage with both blaze skills
// gives a Burning value of 40, with a single one 30.
void DetectorHandler::ApplyElementEffects(const DamageInfo& info, DetectorHandler* attacker) {
    const bool gun = info.skillType == SkillTreeType::isGunFire;
    const float d = static_cast<float>(info.damage);
    BuffDetectorHandler* buffs = buffDetector();
    // Frostbite takes a fixed value that ignores the damage. The main form alone gives 0.5 for a
    // shot but 0.75 for a blow.
    switch (TakenOf(kFreezeSkills, gun)) {
        case Taken::Both: buffs->QV_AddBuff(BuffType::Frostbite, 0.5f, attacker); break;
        case Taken::MainOnly: buffs->QV_AddBuff(BuffType::Frostbite, gun ? 0.5f : 0.75f, attacker); break;
        case Taken::SmallOnly: buffs->QV_AddBuff(BuffType::Frostbite, 0.85f, attacker); break;
        case Taken::None: break;
    }
    switch (TakenOf(kBlazeSkills, gun)) {
        case Taken::Both: buffs->QV_AddBuff(BuffType::Burning, d * 0.2f, attacker); break;
        case Taken::MainOnly: buffs->QV_AddBuff(BuffType::Burning, d * 0.15f, attacker); break;
        case Taken::SmallOnly: buffs->QV_AddBuff(BuffType::Burning_Small, d * 0.15f, attacker); break;
        case Taken::None: break;
    }
    switch (TakenOf(kBoltSkills, gun)) {
        case Taken::Both: Lightning(d * 0.25f, 99, attacker); break;
        case Taken::MainOnly: Lightning(d * 0.2f, 99, attacker); break;
        // The limit also counts the struck unit, so 2 means at most one jump to another unit,
        // while 99 leaves the length of the chain list as the practical limit.
        case Taken::SmallOnly: Lightning(d * 0.15f, 2, attacker); break;
        case Taken::None: break;
    }
    switch (TakenOf(kPoisonSkills, gun)) {
        case Taken::Both: buffs->QV_AddBuff(BuffType::Poisoned, d * 0.15f, attacker); break;
        case Taken::MainOnly: buffs->QV_AddBuff(BuffType::Poisoned, d * 0.1f, attacker); break;
        case Taken::SmallOnly: buffs->QV_AddBuff(BuffType::Poisoned_Small, d * 0.1f, attacker); break;
        case Taken::None: break;
    }
}

std::vector<eng::Vector3> DetectorHandler::chainListToV3List(const std::vector<DetectorHandler*>& units, float yPlus) {
    std::vector<eng::Vector3> points;
    points.reserve(units.size());
    for (DetectorHandler* unit : units) points.push_back(unit->transform()->position() + eng::Vector3{0, yPlus, 0});
    return points;
}

// Strikes this unit at once and then sends a trail along nearby units, one link at a time. The
// bonuses are added before the percentage: 20 damage with 5 from the tower, 5 from the rune and a
// percentage of 0.5 becomes 45.
void DetectorHandler::Lightning(float damage, int maxHit, DetectorHandler* attacker) {
    if (attacker != nullptr) {
        // a chain lightning is raised by the lightning bonuses
        damage = (damage + BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::LightningDamage) +
                  BattleRulesView::RuneValue(RuneAffectType::LightningDamage)) *
                 (1 + BattleRulesView::RuneValue(RuneAffectType::LightningDamage_Percent));
    }
    // Shared ownership, because the tween callbacks go on using the carrier after this method has
    // returned. It holds the fading damage value and the trail object.
    auto carrier = std::make_shared<GameBuff>();
    combat_effects::EnsureTemplates();
    eng::GameObject* trail = PSEffectManager::Get().CreatePSEffect(combat_effects::kLightningTrail,
                                                                  transform()->position() + eng::Vector3::one());
    if (trail != nullptr) {
        trail->transform()->SetParent(transform(), true);
        trail->transform()->SetLocalPosition(eng::Vector3::zero());
        trail->transform()->SetLocalScale(bodyNode() != nullptr ? bodyNode()->particleSize : eng::Vector3::one());
        trail->SetActive(true);
        carrier->effectObject = trail;
    }
    const std::vector<DetectorHandler*> units = buffDetector()->getChainHitList(kChainRange);
    // The chain is walked over several frames, in which units can be destroyed; handles let a
    // later link notice that.
    std::vector<eng::Handle<DetectorHandler>> chain(units.begin(), units.end());
    const std::vector<eng::Vector3> points = chainListToV3List(units, 2);
    if (trail != nullptr && !points.empty()) {
        if (auto* line = trail->GetComponentInChildren<eng::TrailRenderer>(true)) {
            line->Clear();
            line->transform()->SetPosition(points.front());
        }
    }
    carrier->value = Truncate(damage);
    DamageInfo first;
    first.damage = std::max(1, carrier->value);
    first.type = DamageType::Electrified;
    // Without an attacker, CalGetHit does not treat this as a hero attack, so the shock cannot
    // apply element skills again and start another chain. Damage below 1 was raised to 1, so a
    // weak hit still registers.
    GetHit(nullptr, transform()->position() + eng::Vector3::up(), first);
    TrailFunction(carrier, trail, std::move(chain), 0, maxHit);
}

// Each call moves the trail to one more unit, and the end of that movement makes the next call.
// Index 0 is never struck here, as the count starts there and the target is the one after it. From
// a carrier value of 100 the first link deals 90 and the second 81.
void DetectorHandler::TrailFunction(std::shared_ptr<GameBuff> carrier, eng::GameObject* trailObject,
                                    std::vector<eng::Handle<DetectorHandler>> chain, int count, int maxHit) {
    const int next = count + 1;
    eng::Handle<eng::GameObject> trail = trailObject;
    // A missing trail ends the chain as well, so when no effect object could be created only the
    // first strike in Lightning takes place.
    if (next >= static_cast<int>(chain.size()) || next >= maxHit || !trail) {
        // the chain is over: the carrier takes its trail with it
        buffDetector()->RemoveBuff(carrier);
        return;
    }
    // a link to a unit that is gone keeps the trail where it is
    const eng::Vector3 point = chain[next] ? chain[next]->transform()->position() + eng::Vector3{0, 2, 0}
                                           : trail->transform()->position();
    eng::Handle<DetectorHandler> self = this;
    eng::Tween::Move(trail->transform(), point, kLightningLinkSeconds)
        .SetLink(trail.get())
        .OnComplete([self, carrier, trail, chain, next, maxHit, point] {
            if (!self) return;
            carrier->value = Truncate(static_cast<float>(carrier->value) * 0.9f);
            // The next link is set up before the damage is dealt, so this unit is not used again
            // after a hit that may have far-reaching consequences. The lambda holds the carrier,
            // so its value can be read even if this call has just removed the buff.
            self->TrailFunction(carrier, trail.get(), chain, next, maxHit);
            if (DetectorHandler* unit = chain[next].get()) {
                DamageInfo link;
                link.damage = std::max(1, carrier->value);
                link.type = DamageType::Electrified;
                unit->GetHit(nullptr, point, link);
            }
        });
}

// Every accepted hit ends up here, whether direct or shared. isBalance marks a share passed on by
// ShareDamage: it costs hit points and can kill, but plays no reaction.
void DetectorHandler::DoGetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, DamageInfo info,
                               std::vector<DamageInfo> elementDamages, bool isBalance) {
    if (isDead) return;
    const bool christmas = BattleRulesView::GameMode() == MultiPlayMode::MerryXMas;
    // a knocked-out snowman lies until it rises: a hit on it then would knock it out again, and
    // each knock-out would raise it and count it once more
    if (christmas && currentHp <= 0 && roleType() != RoleType::Player) return;
    // every hit of the Christmas mode takes exactly one hit point
    if (christmas) info.damage = 1;
    StaticGetHitHelper::ReducePlayerHP(this, attacker, info, elementDamages, hitPosition, isDead);
    // A hit without an attacker leaves the previous one in place, so lightning after a blow does
    // not erase who struck last.
    if (attacker != nullptr) lastAttacker = attacker;
    lastDamage = info.damage;
    lastDamageType = info.type;
    StaticGetHitHelper::GetHitTextAndPSEffect(this, attacker, info, elementDamages, hitPosition, isDead,
                                              info.skillType == SkillTreeType::isGunFire);
    if (roleType() != RoleType::Player) {
        BattleQuestCounterManager::Get().RefreshHighestDamage(info.damage);
        // Runs after the ordinary loss and before the bar is refreshed, so a head shot kills
        // whatever the amount was and the bar shows the final value.
        if (info.type == DamageType::HeadShot) currentHp = 0;
    }
    if (!isBalance) GetHitReaction(attacker);
    StaticGetHitHelper::RefreshPlayerUIHpBarAndAddSP(this, attacker, info);
    if (attacker != nullptr && attacker->roleType() == RoleType::Player && !isDead && !isBalance) SoundHandler::PlaySlashHit();
    if (currentHp > 0) {
        if (!isBalance) StaticGetHitHelper::GetHitAndKnockDownAnimation(this, attacker, info);
        return;
    }
    if (christmas) {
        ChristmasFall();
        return;
    }
    Die(attacker, info);
}

// In the Christmas mode a unit at zero hit points lies down instead of going through Die, so
// isDead stays false and there are no rewards or drops. After three seconds a boss opens the
// result, while another unit gets up again.
void DetectorHandler::ChristmasFall() {
    if (AnimatorHandler* animator = animatorHandler()) {
        animator->SetAnimatorParameter("Dead", true);
        animator->Play("GetHit", 2, 0.1f);
    }
    if (HpBarHandler* bar = hpBar()) bar->DisableHpBar();
    const bool boss = roleType() == RoleType::Enemy_Boss;
    eng::Handle<DetectorHandler> self = this;
    eng::Tween::DelayedCall(gameObject(), kChristmasRiseSeconds, [self, boss] {
        if (!self) return;
        if (boss) {
            ModeRules::Current().MerryXMasResult(kMerryXMasResultExp);
            return;
        }
        // a snowman rises: moved on by the mode and spared for the rest of the run
        if (AnimatorHandler* animator = self->animatorHandler()) {
            animator->SetAnimatorParameter("Dead", false);
            animator->Play("GetHit", 0, 0.1f);
        }
        if (BodyNode* body = self->bodyNode(); body != nullptr && body->skinBody) body->skinBody->SetActive(true);
        // A unit lying at 0 gets up with 1 hit point. Both invincibility flags are set along with
        // it, so that this single point is not knocked off again at once.
        self->currentHp += 1;
        self->isInvincible = true;
        self->isBuffInvincible = true;
        ModeRules::Current().MerryXMasSnowManDie(*self);
    });
}

// Splits death by role: the hero may still be saved, a pet is handed to its own handler, and the
// remaining roles go to EnemyDeath.
void DetectorHandler::Die(DetectorHandler* attacker, const DamageInfo& info) {
    // death runs once, however many hits arrive in the same frame
    if (isDead) return;
    // Set before anything else runs, because the steps that follow can trigger blasts and further
    // hits. A nested call that reaches this unit then stops at the isDead tests.
    isDead = true;
    ZombieDead(attacker);
    OnDead();
    if (roleType() == RoleType::Player) {
        bool dead = true;
        // The hero counts as dead only if the local flag is still true and no hit points came
        // back. With 50 hit points restored, for example, he is alive whatever the flag says.
        StaticGetHitHelper::SetupPlayerDead(this, attacker, info, dead);
        // a revive brings the hit points back; the tower's other hero takes over without them
        isDead = dead && currentHp <= 0;
        return;
    }
    if (roleType() == RoleType::Pet) {
        if (auto* pet = dynamic_cast<QV_PetHandler*>(this)) pet->SetPetDead();
        return;
    }
    EnemyDeath(attacker, info);
}

// Rewards come before the buffs are cleared and the loot is dropped. Summoned units still give the
// kill rewards that do not exclude them, but drop nothing.
void DetectorHandler::EnemyDeath(DetectorHandler* attacker, const DamageInfo& info) {
    if (BattleRulesView::GameMode() == MultiPlayMode::FishGame) ModeRules::Current().FishGamePlayerDied();
    StaticGetHitHelper::SetupEnemyDead(this, attacker);
    if (attacker != nullptr) {
        transform()->LookAt(attacker->transform()->position());
        // Keeps only the turn around the vertical axis. Facing a higher or lower attacker would
        // otherwise tilt the body.
        transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0});
    }
    KillRewards(attacker, info);
    buffDetector()->RemoveAllBuff();
    if (!isSummon) DropItem(attacker);
}

// The rewards fall into two groups. The first needs the hero as attacker; the second, from
// bloodThirst on, depends on skills alone and so also follows a death by lightning or trap, where
// the attacker is null.
void DetectorHandler::KillRewards(DetectorHandler* attacker, const DamageInfo& info) {
    auto rune = [](RuneAffectType k) { return BattleRulesView::RuneValue(k); };
    DetectorHandler* hero = BattleContext::CurrentHero();
    const float healFactor = 1 + rune(RuneAffectType::Heal);
    if (attacker != nullptr && attacker->roleType() == RoleType::Player) {
        if (QV_SpecialMagicSkill* emblem = QV_SpecialMagicSkill::instance)
            emblem->SetValue(QV_SpecialMagicSkill::KillCharge(BattleSkillManager::restoreMagicFast,
                                                              rune(RuneAffectType::EmblemFaster_Percent)));
        const bool shot = info.skillType == SkillTreeType::isGunFire;
        // A shot counts by its skill kind even when it became a head shot. A blow counts only with
        // type Normal, so a melee head shot gives neither the boost nor this heal.
        if (shot || info.type == DamageType::Normal) {
            if (shot ? BattleSkillManager::MagicKillAddAttack : BattleSkillManager::MeleeKillAddAttack) MakeAttackBoost();
            const float chance = rune(shot ? RuneAffectType::MagicKillHeal_Percent : RuneAffectType::MeleeKillHeal_Percent);
            // The rune holds a fraction: 0.25 wins on rolls below 25, and 0 never wins. The heal
            // is one percent of the maximum times the heal factor, so 1000 maximum hit points and
            // a factor of 1.5 give 15.
            if (eng::Random::Range(0.0f, 100.0f) < chance * 100) {
                attacker->RegenHp(static_cast<float>(Truncate(attacker->MaxHp() * 0.01f * healFactor)), true);
            }
        }
        if (BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower) {
            ModeRules::Current().TowerRestoreOtherHero(
                Truncate(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::KillEnemyRestoreOtherHeroHp)));
        }
    }
    if (hero != nullptr && !isSummon && BattleSkillManager::bloodThirst) {
        // One percent of the maximum is capped before the flat rune is added, and each step drops
        // its fraction. With 2000 maximum hit points, a cap of 15 and a flat 5, a is 20; a heal
        // factor of 1.5 makes b 30, and a percentage of 0.5 makes c 45.
        const int a = Truncate(std::min(hero->MaxHp() * 0.01f, BattleSkillManager::staticMaxHp) +
                               rune(RuneAffectType::BloodThirstSkillHeal));
        const int b = Truncate(static_cast<float>(a) * healFactor);
        const int c = Truncate(static_cast<float>(b) * (1 + rune(RuneAffectType::BloodThirstSkillHeal_Percent)));
        hero->RegenHp(static_cast<float>(c), false);
    }
    // A foe killed by the blast runs its own rewards and can explode in turn, nested inside this
    // call. The cascade ends because dead units are left out of getFoeInArea.
    if (hero != nullptr && BattleSkillManager::deathBomb) bodyDeathBomb(6, hero->currentAttack());
    if (BattleSkillManager::deathNova) bodyDeathNova();
    if (BattleSkillManager::chillingBlast) bodyDeathNova_Ice(6);
}

// Starts the boost from its prefab, or from a bare object when there is none, so the effect works
// without the asset. Duration and strength are set afterwards in both cases and override what the
// prefab holds.
void DetectorHandler::MakeAttackBoost() {
    const std::string path = "Prefabs/Player/Skill/AddAttackSkill";
    eng::GameObject* go = nullptr;
    if (eng::Resources::Exists(path)) go = eng::Resources::LoadTemplate(path).Instantiate();
    if (go == nullptr) go = eng::GameObject::Create("AddAttackSkill");
    auto* boost = go->GetComponent<QV_AddAttackSkill>();
    if (boost == nullptr) boost = go->AddComponent<QV_AddAttackSkill>();
    boost->destroyTime = kAttackBoostSeconds;
    boost->effectValue = kAttackBoostValue;
}

// Collects living enemies strictly inside the radius, each one once even if the list repeats it.
// With a radius of 6, one at 5.9 counts and one at 6 does not; a distance of exactly 0 is left out
// too. The result is a separate list, so callers can kill its units while walking through it.
std::vector<DetectorHandler*> DetectorHandler::getFoeInArea(float maxDis) {
    std::vector<DetectorHandler*> foes;
    const eng::Vector3 origin = transform()->position();
    for (DetectorHandler* unit : BattleContext::CurrentEnemies()) {
        if (unit == nullptr || unit == this || unit->IsDead()) continue;
        if (std::find(foes.begin(), foes.end(), unit) != foes.end()) continue;
        const float d = eng::Vector3::Distance(origin, unit->transform()->position());
        if (d > 0 && d < maxDis) foes.push_back(unit);
    }
    return foes;
}

eng::Vector3 DetectorHandler::LockPointPosition() {
    BodyNode* body = bodyNode();
    return body != nullptr && body->lockPoint ? body->lockPoint->position() : transform()->position();
}

// Returns null when the effect cannot be created, and the death goes on without it. The scale is
// set each time because a reused object may carry another one.
eng::GameObject* DetectorHandler::DeathEffect(const char* name, eng::Vector3 at) {
    eng::GameObject* effect = PSEffectManager::Get().CreatePSEffect(name, transform()->position());
    if (effect == nullptr) return nullptr;
    effect->transform()->SetLocalScale(eng::Vector3::one());
    effect->transform()->SetPosition(at);
    ShowDeathEffect(*effect);
    return effect;
}

void DetectorHandler::ShowDeathEffect(eng::GameObject& effect) {
    effect.SetActive(true);
    // back to its pool once it has played, so that deaths reuse it
    eng::Handle<eng::GameObject> handle = &effect;
    // The object is switched off rather than destroyed, which is what allows its reuse. The handle
    // covers the case that it disappears within the three seconds.
    eng::Tween::DelayedCall(&effect, kDeathEffectSeconds, [handle] {
        if (handle) handle->SetActive(false);
    });
}

// The hero is passed as the attacker, so a foe killed by the blast counts as his kill. A foe in
// the list may already have died through a nested blast; GetHit ends at its isDead test then.
void DetectorHandler::bodyDeathBomb(float maxDis, float damage) {
    DeathEffect("DeathBomb_Explode", LockPointPosition());
    DetectorHandler* hero = BattleContext::CurrentHero();
    DamageInfo blast;
    blast.damage = Truncate(damage);
    // each foe's pipeline rewrites its packet (criticals, resistances, head shots), so every foe
    // starts from the blast's own damage
    for (DetectorHandler* foe : getFoeInArea(maxDis)) foe->GetHit(hero, transform()->position(), blast);
}

void DetectorHandler::bodyDeathNova() {
    combat_effects::EnsureTemplates();
    const eng::Vector3 lock = LockPointPosition();
    eng::GameObject* effect = PSEffectManager::Get().CreatePSEffect(combat_effects::kDeathNova, transform()->position());
    if (effect == nullptr) return;
    effect->transform()->SetLocalScale(eng::Vector3::one());
    // Takes the place from the lock point but a fixed height of 1, so the volley starts at the
    // same level whatever the size of the fallen unit.
    effect->transform()->SetPosition({lock.x, 1, lock.z});
    // the shooter learns its owner before it is switched on, which fires its volley
    auto* shooter = effect->GetComponentInChildren<ProjectileDetector>(true);
    if (shooter != nullptr) {
        shooter->owner = BattleContext::CurrentHero();
        // A shooter on a child object is switched off first, or activating the effect would fire
        // it before the last step. When it sits on the effect itself it cannot be held back
        // separately, but its owner is already set by then.
        if (shooter->gameObject() != effect) shooter->gameObject()->SetActive(false);
    }
    ShowDeathEffect(*effect);
    if (shooter != nullptr) shooter->gameObject()->SetActive(true);
}

// Deals no damage itself; it gives the foes in range a Frostbite buff in the hero's name.
void DetectorHandler::bodyDeathNova_Ice(float maxDis) {
    DeathEffect("DeathNova_Ice", LockPointPosition());
    for (DetectorHandler* foe : getFoeInArea(maxDis)) {
        foe->buffDetector()->QV_AddBuff(BuffType::Frostbite, 0.5f, BattleContext::CurrentHero());
    }
}

void DetectorHandler::DropItem(DetectorHandler* attacker) {
    // With an attacker only the hero's kills drop loot. Without one, as after a trap or lightning,
    // everything except a Boomer still does.
    if (attacker != nullptr ? attacker->roleType() != RoleType::Player : zombieType == ZombieType::Boomer) return;
    CombatDropSink* sink = CombatLoot::sink.get();
    if (sink == nullptr) return;
    const LootContext& mission = CombatLoot::context;
    const eng::Vector3 at = transform()->position();
    auto rune = [](RuneAffectType k) { return BattleRulesView::RuneValue(k); };
    if (mission.dropsItems) {
        if (mission.missionSessionId == 40) {
            // The higher the floor, the rarer the mixed table: on floor 2 the roll must exceed 30,
            // and from floor 7 on the limit is 105, so only gear falls.
            if (eng::Random::Range(0, 100) > mission.missionFloorNumber * 15) {
                switch (eng::Random::Range(0, 6)) {
                    case 0: sink->RandomDropGear(at); break;
                    case 1: sink->DropUpgradeGear(at); break;
                    case 2: sink->DropHeroPiece(at); break;
                    case 3: sink->DropWasteRune(at); break;
                    case 4: sink->DropUpgradeRune(at); break;
                    default: sink->DropRune(at); break;
                }
            } else {
                sink->RandomDropGear(at);
            }
        }
        // The count decides twice: zero skips the drop, and a larger number widens the scatter,
        // which for three pieces lies between 1 and 6.
        if (int hearts = CombatLoot::HeartPieces(mission.missionFloorNumber, roleType(),
                                                 rune(RuneAffectType::RedHeartDropRate_Percent))) {
            sink->DropHeart(eng::Random::Range(1.0f, 2.0f * static_cast<float>(hearts)), at, 1, hearts);
        }
        // The argument is the number of chances, so a rune makes it smaller: a value of 0.25 turns
        // one in 400 into one in 300.
        if (CombatLoot::OneIn((1 - rune(RuneAffectType::MeleeDrop_Percent)) * 400)) sink->RandomDropGear(at);
        const int tens = mission.missionSessionId / 10;
        const float equipRune = rune(RuneAffectType::UpgradeEquipMaterialDrop_Percent);
        // Later missions drop more often. Session 23 has tens = 2, so the base is 30 - 9 = 21 for
        // gear and 40 - 6 = 34 for the upgrade rune below.
        if (CombatLoot::OneIn((static_cast<float>(tens) * -4.5f + 30) * (1 - equipRune))) sink->DropUpgradeGear(at);
        if (eng::Random::Range(0, 22) == 0) sink->DropWasteRune(at);
        // runes are upgrade material too, and no rune kind speaks of rune drops, so the
        // equipment-material rune raises them as well
        if (CombatLoot::OneIn((1 - equipRune) * static_cast<float>(40 - tens * 3))) sink->DropUpgradeRune(at);
        if (eng::Random::Range(0, 50) == 0 && mission.missionDataCount > 2) sink->DropRune(at);
        if (CombatLoot::OneIn((1 - rune(RuneAffectType::UpgradeHeroMaterialDrop_Percent)) * 400)) sink->DropHeroPiece(at);
    }
    // A unit without a warrior record counts as level 1. The coin amount is stored in _coins even
    // when no mode handler is there to drop it.
    const int level = warrior != nullptr ? warrior->warriorLv : 1;
    _coins = FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(roleType(), level, BattleRulesView::GameMode(),
                                                               attacker != nullptr ? attacker->coinBonus : 0);
    if (_coins > 0 && mission.hasModeHandler) {
        const CoinDrop coins = CombatLoot::CoinDropByRole(roleType(), _coins, mission.introBattle);
        sink->DropCoin(coins.total, at, coins.spread, coins.pieces);
    }
}

// Reports whether a controller was there to take the slowdown, so a caller can tell when nothing
// happened.
bool DetectorHandler::SlowController(float ratio) {
    auto* controller = GetComponent<EnemyAIController>();
    if (!controller) return false;
    controller->Slow(ratio);
    return true;
}

// Makes the unit hittable again and clears the animator flags that would keep it lying or
// flinching. The first pet is revived along with it, provided it is a QV_PetHandler. Hit points
// already restored by the caller are kept.
void DetectorHandler::RespawnCharacter(bool /*isChangeSP*/) {
    isDead = false;
    if (AnimatorHandler* animator = animatorHandler()) {
        animator->SetAnimatorParameter("Dead", false);
        animator->SetAnimatorParameter("GetHit", false);
    }
    if (auto* pet = dynamic_cast<QV_PetHandler*>(FirstPet())) pet->Revive();
    // a revived unit never stands at 0 hit points
    if (currentHp <= 0) {
        currentHp = 1;
        if (roleType() == RoleType::Player) ShowOnBar(1, MaxHp());
    }
}

void DetectorHandler::ShowOnBar(float fill, float shownHp) {
    // Asking for the bar can create one, so the first display on a unit is also what gives it its
    // bar.
    if (HpBarHandler* bar = hpBar()) bar->RefreshHpBar(fill, shownHp);
}

void DetectorHandler::RefreshHpBar() { ShowOnBar(HpBarValue(), currentHp); }

// The sign comes from the change that really happened, the number from the one requested. A heal
// of 50 with 20 missing shows "+ 50", and the same heal at full health shows nothing. Losses carry
// no minus sign and differ by colour; fractions below 1 are shown as 1.
void DetectorHandler::ShowHpChange(float amount, float requested, eng::Color lossColor, float height, float scale) {
    const int shown = std::max(1, static_cast<int>(std::fabs(requested)));
    lastHpText = amount > 0 ? "+ " + std::to_string(shown) : amount < 0 ? std::to_string(shown) : "";
    if (lastHpText.empty()) return;
    PSEffectManager& effects = PSEffectManager::Get();
    effects.TextEffect(lastHpText, amount > 0 ? effects.baseHealHpColor : lossColor,
                       transform()->position() + eng::Vector3{0, height, 0}, scale);
}

DetectorHandler* DetectorHandler::FirstPet() {
    const std::vector<DetectorHandler*> pets = BattleContext::CurrentPets();
    return pets.empty() ? nullptr : pets.front();
}

void DetectorHandler::Awake() {
    // every fighter stands on a soft shadow where the sun draws none
    if (!GetComponent<eng::BlobShadow>()) gameObject()->AddComponent<eng::BlobShadow>();
    // the attack clips' events reach the switches by name
    RegisterMessage("EnableRightWeaponDetection", [this](const eng::MessageArg&) { EnableRightWeaponDetection(); });
    RegisterMessage("EnableLeftWeaponDetection", [this](const eng::MessageArg&) { EnableLeftWeaponDetection(); });
    RegisterMessage("EnableWeaponDetection", [this](const eng::MessageArg&) { EnableWeaponDetection(); });
    RegisterMessage("DisableWeaponDetection", [this](const eng::MessageArg&) { DisableWeaponDetection(); });
    // The string is the key by which the message is found, so it has to match the sender's letter
    // for letter, prefix included.
    RegisterMessage("ZZZZZZZZZZZZZZSuperLookAtTrue", [this](const eng::MessageArg&) { SuperLookAt = true; });
    RegisterMessage("ZZZZZZZZZZZZZZSuperLookAtFalse", [this](const eng::MessageArg&) { SuperLookAt = false; });
    RegisterMessage("SetCanTarget", [this](const eng::MessageArg& arg) {
        // A message whose argument is not an int is ignored and leaves the current state alone.
        if (const int* on = std::get_if<int>(&arg)) SetCanTarget(*on != 0);
    });
    RegisterMessage("xSetCanTarget", [this](const eng::MessageArg& arg) {
        if (const int* on = std::get_if<int>(&arg)) xSetCanTarget(*on != 0);
    });
    RegisterMessage("EnableOtherWeaponDetection", [this](const eng::MessageArg& arg) {
        if (const int* index = std::get_if<int>(&arg)) EnableOtherWeaponDetection(*index);
    });
}

// Handles healing and loss over time alike. At 80 of 100 hit points a value of 50 heals 20. At 30
// hit points a value of -50 leads to 0 and then to Die, with a packet of 50 damage and no
// attacker.
void DetectorHandler::RegenHp(float value, bool displayParticle) {
    if (IsDead()) return;
    const float amount = std::min(value, MaxHp() - currentHp);
    currentHp = std::max(0.0f, currentHp + amount);
    RefreshHpBar();
    if (displayParticle) PSEffectManager::Get().PSEffect("Healing", transform()->position(), transform());
    // the pet shares the hero's heals, asked for rather than gained; a fallen pet waits for its
    // revive, and an enemy's regeneration never reaches the hero's pet
    if (roleType() == RoleType::Player) {
        if (DetectorHandler* pet = FirstPet(); pet != nullptr && !pet->IsDead() && pet->currentHp > 0) {
            // The pet receives a fifth of the requested value, so a request for 50 gives it 10
            // even if the hero had room for only 20. The result stays between 0 and its own
            // maximum.
            pet->currentHp = std::clamp(pet->currentHp + value * 0.2f, 0.0f, std::max(0.0f, pet->MaxHp()));
        }
    }
    ShowHpChange(amount, value, PSEffectManager::Get().BurningDamageColor, 1.5f, 1);
    if (currentHp <= 0) {
        DamageInfo loss;
        loss.damage = static_cast<int>(-amount);
        Die(nullptr, loss);
    }
}

void DetectorHandler::RegenAllHp(bool hasEffect) {
    // Has to be measured before the hit points are filled, since the text below shows the
    // difference.
    const float healed = std::max(0.0f, MaxHp() - currentHp);
    currentHp = MaxHp();
    ShowOnBar(1, MaxHp());
    if (DetectorHandler* pet = FirstPet()) pet->currentHp = pet->MaxHp();
    if (!hasEffect) return;
    PSEffectManager& effects = PSEffectManager::Get();
    effects.PSEffect("Healing", transform()->position(), transform());
    if (static_cast<int>(healed) >= 1) {
        lastHpText = "+ " + std::to_string(static_cast<int>(healed));
        effects.TextEffect(lastHpText, effects.baseHealHpColor, transform()->position() + eng::Vector3{0, 1.5f, 0}, 1);
    }
}

// The value is a percentage with two different bases: a gain counts from the missing hit points, a
// loss from those left. At 80 of 200, a value of 50 adds 60 and a value of -50 takes 40. Repeated
// losses therefore shrink, and a value above -100 does not reach zero.
void DetectorHandler::AddHp(float value) {
    if (IsDead()) return;
    const float amount = value > 0 ? value * ((MaxHp() - currentHp) / 100) : value * (currentHp / 100);
    currentHp = std::clamp(currentHp + amount, 0.0f, std::max(0.0f, MaxHp()));
    RefreshHpBar();
    ShowHpChange(amount, amount, PSEffectManager::Get().PoisonedDamageColor, 1, 50);
}

// Looks the component up on first use and adds it if the object has none. Callers across this
// class rely on that and use the result without a null test.
BuffDetectorHandler* DetectorHandler::buffDetector() {
    if (buffDetector_ == nullptr) {
        buffDetector_ = gameObject()->GetComponent<BuffDetectorHandler>();
        if (buffDetector_ == nullptr) buffDetector_ = gameObject()->AddComponent<BuffDetectorHandler>();
    }
    return buffDetector_;
}

// Finds the bar on demand. A free boss bar is preferred; if it belongs to another unit, the
// reference is dropped and an ordinary bar is created. A boss bar assigned after an ordinary one
// is already in use replaces it on the next call.
HpBarHandler* DetectorHandler::hpBar() {
    BossHpBarHandler* boss = bossHpBar.get();
    if (!hpBar_) {
        if (boss != nullptr && !boss->owner) {
            hpBar_ = boss;
            boss->InitBar(this);
        } else {
            // a boss bar already bound to another unit is not taken over
            bossHpBar = nullptr;
            HpBarHandler* bar = PSEffectManager::Get().CreateHpbar(this);
            hpBar_ = bar;
            bar->InitBar(static_cast<int>(MaxHp()), false);
        }
    } else if (boss != nullptr && hpBar_.get() != boss) {
        hpBar_ = boss;
        boss->InitBar(this);
    }
    return hpBar_.get();
}

void DetectorHandler::AssignHpBarForBoss(HpBarHandler* bar) { hpBar_ = bar; }

// Without an animator nothing here runs, and that includes the timed heal at the end.
void DetectorHandler::Update() {
    AnimatorHandler* animator = animatorHandler();
    if (animator == nullptr) return;
    if (roleType() == RoleType::Player) {
        animator->SetAnimatorParameter(AttackComboKey, 0.0f);
        // the rage skills grow with the missing share of hit points; no share without a maximum
        const float missing = MaxHp() > 0 ? 1 - currentHp / MaxHp() : 0;
        // At 25 of 100 hit points missing is 0.75, which gives rageAttack 0.75 and attackSpeed
        // 0.375. The buff is refreshed before currentAttackSpeed is passed to the animator in the
        // same frame.
        if (BattleSkillManager::HasSkill(kRageAttackSkill)) buffData.rageAttack = missing;
        if (BattleSkillManager::HasSkill(kRageSpeedSkill)) buffData.attackSpeed = missing * 0.5f;
        animator->SetAnimatorParameter("AttackSpeedMultipler", currentAttackSpeed());
        if (BattleSkillManager::HasSkill(kRageHeartSkill)) buffData.heartRate = missing;
    }
    if (isSuperAddHp && eng::Time::time() > countSuperAddHp) {
        // The next heal is timed from now, so a long frame brings one heal and not several to
        // catch up. The amount is rounded up: 105 maximum hit points give 11.
        countSuperAddHp = eng::Time::time() + kSuperAddHpSeconds;
        RegenHp(std::ceil(MaxHp() * 0.1f), true);
    }
}

void DetectorHandler::OnDestroy() {
    // a bar still following this unit is handed back to the pool
    if (HpBarHandler* bar = hpBar_.get(); bar != nullptr && bar->owner.get() == this) bar->DisableHpBar();
    hpBar_ = nullptr;
    eng::Tween::Cancel(gameObject());
}

void DetectorHandler::SetWeaponDetection(WeaponHandler* weapon, bool on) {
    // Lets the callers pass an empty weapon slot without testing it first.
    if (weapon == nullptr) return;
    // the weapon's hit node arms and disarms it; without one, the colliders of its object do
    if (DetectorNode* node = weapon->detectorNode()) {
        on ? node->EnableDetector() : node->DisableDetector();
        return;
    }
    for (eng::Collider* collider : weapon->gameObject()->GetComponents<eng::Collider>()) collider->set_enabled(on);
}

// A flinching unit is refused, because the clip's event can still arrive after the swing was
// interrupted. The left and the combined switch follow the same rule.
void DetectorHandler::EnableRightWeaponDetection() {
    BodyNode* body = bodyNode();
    if (IsGetHit() || body == nullptr || !body->weaponRight) return;
    SetWeaponDetection(body->weaponRight.get(), true);
    body->EnableSword();
}

void DetectorHandler::EnableLeftWeaponDetection() {
    BodyNode* body = bodyNode();
    if (IsGetHit() || body == nullptr || !body->weaponLeft) return;
    SetWeaponDetection(body->weaponLeft.get(), true);
}

void DetectorHandler::EnableOtherWeaponDetection(int index) {
    BodyNode* body = bodyNode();
    // The index comes from an animation event, so it is checked against the list before use. This
    // switch does not ask IsGetHit.
    if (body == nullptr || index < 0 || index >= static_cast<int>(body->otherWeapons.size())) return;
    SetWeaponDetection(body->otherWeapons[static_cast<size_t>(index)].get(), true);
}

void DetectorHandler::EnableWeaponDetection() {
    BodyNode* body = bodyNode();
    if (IsGetHit() || body == nullptr) return;
    SetWeaponDetection(body->weaponRight.get(), true);
    SetWeaponDetection(body->weaponLeft.get(), true);
}

// Has no flinch test, unlike the right and left switches: a swing broken off by a hit must still
// be able to disarm its weapons. It covers the extra weapons too, whichever of them were armed.
void DetectorHandler::DisableWeaponDetection() {
    BodyNode* body = bodyNode();
    if (body == nullptr) return;
    SetWeaponDetection(body->weaponRight.get(), false);
    SetWeaponDetection(body->weaponLeft.get(), false);
    body->DisableSword();
    for (const auto& other : body->otherWeapons) SetWeaponDetection(other.get(), false);
}

// A boss never counts as flinching, so hits cannot stop its weapons from arming. For other units
// either sign is enough, the running animation or the parameter.
bool DetectorHandler::IsGetHit() {
    if (roleType() == RoleType::Enemy_Boss) return false;
    AnimatorHandler* animator = animatorHandler();
    return animator != nullptr && (animator->IsPlaying("GetHit") || animator->GetBoolAnimationParameter("GetHit"));
}

// Only the value read from the animator is cached, so later changes of that parameter go
// unnoticed. The other answers are worked out on each call, and the last one follows the weapon
// held in the right hand.
WeaponType DetectorHandler::currentWeaponType() {
    if (weaponTypeCached_) return weaponTypeCache_;
    if (roleType() == RoleType::Object) return WeaponType::Punch;
    AnimatorHandler* animator = animatorHandler();
    if (animator == nullptr) return WeaponType::Gun;
    if (animator->HasFloatAnimationParameter("WeaponType")) {
        weaponTypeCache_ = static_cast<WeaponType>(static_cast<int>(animator->GetFloatAnimationParameter("WeaponType")));
        weaponTypeCached_ = true;
        return weaponTypeCache_;
    }
    BodyNode* body = bodyNode();
    return body != nullptr && body->weaponRight ? body->weaponRight->weaponType : WeaponType::Punch;
}

// Applies to the hero alone. The abilities are set up before the bar is refreshed, so that it
// shows the new values.
void DetectorHandler::PrepareAbilityDataAndInterface() {
    if (roleType() != RoleType::Player) return;
    warrior = ProfileHero::Warrior();
    GameItemPtr hero = ProfileHero::Equipped(EquipSlot::Hero);
    InitAbilitiesData(hero.get(), true);
    RefreshHpBar();
}

// Sends twice the maximum, 300 for a unit with 150, through the ordinary GetHit path. Its early
// checks still apply, so suspended hits or the hero's lock can swallow the call.
void DetectorHandler::GoToDie() {
    DamageInfo lethal;
    lethal.damage = eng::Mathf::RoundToInt(2 * MaxHp());
    GetHit(nullptr, transform()->position() + eng::Vector3::up(), lethal, true);
}

// Leaves the body in place for five seconds. The delay is bound to the object, and the handle
// covers its removal by other means before then.
void DetectorHandler::DeadToDestoryEnemy() {
    eng::Handle<eng::GameObject> self = gameObject();
    eng::Tween::DelayedCall(gameObject(), kRemoveDeadSeconds, [self] {
        if (self) eng::Object::Destroy(self.get());
    });
}

// Corrects the horizontal speed on sloping ground found by a ray straight down. With f = 2 and
// normal.x = 0.5 the x speed drops by 1, while the vertical speed stays as it is. The horizontal
// part of a normal points downhill, so a positive f works uphill.
void DetectorHandler::SlopePhysic() {
    if (roleType() == RoleType::Object) return;
    eng::Rigidbody* body = rigidBody();
    eng::RaycastHit hit;
    if (body == nullptr || !eng::Physics::Raycast(transform()->position(), eng::Vector3::down(), hit)) return;
    const eng::Vector3 normal = hit.normal;
    // Nearly level ground is left alone; a tilt along one axis passes this limit at a little under
    // six degrees.
    if (std::fabs(normal.x) <= 0.1f && std::fabs(normal.z) <= 0.1f) return;
    const float angle = eng::Vector3::Angle(eng::Vector3::up(), normal);
    const float f = getSlopeSpeed(angle);
    eng::Vector3 v = body->velocity();
    v.x -= f * normal.x;
    v.z -= f * normal.z;
    body->set_velocity(v);
}
