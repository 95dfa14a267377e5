/*
 * Carries one hit on a battle unit through its stages: whether it lands, how much it takes off,
 * what the player sees and hears, and what follows a death. Each stage is a separate static call,
 * and the DamageInfo passed between them holds the result, so the amount must be settled by
 * CalculateDamage before ReducePlayerHP subtracts it. The text and effects stage reads the hit
 * points left, so it has to follow the subtraction. Reactions split by role: bosses, the hero and
 * other units take different paths. Skills, runes and the current battle come from shared static
 * state, and several stages change that state too.
 */
#include "battle/combat/StaticGetHitHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/combat/FallenLayer.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEvents.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/BodyNode.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/ProfileHero.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyAIMiniBossHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/ModeRules.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SoundHandler.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "data/rules/FormulaManager.h"
#include "data/rules/QV_EffectType.h"
#include "data/rules/QV_Formula.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"

namespace {
int Draw100() { return eng::Random::Range(0, 100); }

// battle skill ids (the skill table's MainSkillType numbers)
constexpr int kRageMissSkill = 40;
constexpr int kShadowCloningSkill = static_cast<int>(MainSkillType::ShadowCloning);


constexpr float kRageMissPerMissingHp = 40;
constexpr int kShadowCloningChance = 5;
// Item id compared with the equipped hero in SetupPlayerDead to choose the death sound.
constexpr int kMeowHeroId = 15007;
}  // namespace

bool StaticGetHitHelper::SkillTaken(int mainSkillId) { return BattleSkillManager::HasSkill(mainSkillId); }

// True means the hit is to be ignored. A hit that must land skips the question entirely, so the
// animation's invincibility cannot stop it.
bool StaticGetHitHelper::InvincibleReturnChecking(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo&,
                                                  bool in_mustGetHit, SkillTreeType skilltree) {
    if (in_mustGetHit) return false;
    return in_detector->IsInvincibleAnimation(skilltree);
}

// True means the hit misses. The flags are tested first and cover units of every role; the chances
// after them belong to the hero alone. Each chance makes its own draw, so they add up as
// independent tries: 10 percent from one source and 20 from another miss about 28 percent of the
// time, not 30.
bool StaticGetHitHelper::MissDamageReturnChecking(DetectorHandler* in_detector, eng::Vector3) {
    if (in_detector->isBuffInvincible || in_detector->isUndead || in_detector->isInvincible) return true;
    if (in_detector->roleType() != RoleType::Player) return false;
    if (BattleSkillManager::dodgeMaster > static_cast<float>(Draw100())) return true;
    auto hero = AbilitiesData::BattleHeroItem();
    // The cast drops the fraction, so an equipment total of 7.9 counts as 7.
    const int dodge = static_cast<int>(QV_Formula::Loop_HeroEquip(QV_EffectType::DodgeChance_P, hero.get()));
    if (Draw100() < dodge) return true;
    // The test on MaxHp keeps the division below from running on zero. The rate is worked out
    // again on each check that gets this far, so it follows the current hit points: at 25 of 100
    // it is (1 - 0.25) * 40 = 30 percent, and at full health 0. Without the skill, the roll below
    // uses whatever rate the buff data already holds.
    if (SkillTaken(kRageMissSkill) && in_detector->MaxHp() > 0) {
        in_detector->buffData.missRate = (1 - in_detector->currentHp / in_detector->MaxHp()) * kRageMissPerMissingHp;
    }
    if (Draw100() < static_cast<int>(in_detector->buffData.missRate)) return true;
    if (SkillTaken(kShadowCloningSkill)) return Draw100() < kShadowCloningChance;
    return false;
}

// The chance is a sum in percent points, with the rune's fraction scaled up by 100: base 5, skills
// 10 and a rune of 0.05 give 20. On a success the type becomes Critical, which the damage number
// later shows, and the amount is multiplied and cut to a whole number: 41 damage with a 50 percent
// bonus becomes 41 * 2.5 = 102.5, stored as 102.
void StaticGetHitHelper::CriticalRoll(DamageInfo& info, const DetectorHandler& attacker, float damageBonusPercent) {
    const float chance = attacker.baseCriticalChangeRate() +
                         (BattleSkillManager::criticalChance +
                          100 * BattleRulesView::RuneValue(RuneAffectType::CriticalChance_Percent));
    // The comparison is strict, so a chance of 0 cannot win even on a draw of 0.
    if (!(chance > static_cast<float>(Draw100()))) return;
    const float multiplier = damageBonusPercent / 100 + 2;
    info.type = DamageType::Critical;
    info.damage = static_cast<int>(static_cast<float>(info.damage) * multiplier);
}

// Zero or negative damage means the amount is not set yet, and the formulas work it out from both
// units. A positive amount is a preset and changes in two cases only: the hero's gunfire may turn
// critical, and another attacker's preset may be replaced. A preset with no attacker, such as a
// trap's, therefore passes through unchanged, and so does the hero's preset melee damage.
void StaticGetHitHelper::CalculateDamage(DamageInfo& info, std::vector<DamageInfo>& elements, DetectorHandler* in_detector,
                                         DetectorHandler* in_attacker) {
    elements.clear();
    const bool gunFire = info.skillType == SkillTreeType::isGunFire;
    const bool heroAttacker = in_attacker != nullptr && in_attacker->roleType() == RoleType::Player;
    const float skillCritDamage = in_attacker ? in_attacker->baseCriticalDamageRate() + BattleSkillManager::criticalDamage : 0;
    if (info.damage <= 0) {
        info.damage = gunFire ? FormulaManager::CalculateRealDamageByValue_Shoot(in_attacker, in_detector)
                              : FormulaManager::CalculateRealDamageByValue(in_attacker, in_detector);
        // Satellite damage takes no critical roll on either path, which also keeps its type intact
        // for the later stages that test for it.
        if (heroAttacker && info.type != DamageType::Satellite) CriticalRoll(info, *in_attacker, skillCritDamage);
        return;
    }
    if (gunFire && heroAttacker && info.type != DamageType::Satellite) {
        // the rune is a fraction, so it joins the percent points scaled by 100
        CriticalRoll(info, *in_attacker,
                     skillCritDamage + 100 * BattleRulesView::RuneValue(RuneAffectType::CriticalDamage_Percent));
    }
    // For an attacker other than the hero, a preset amount gives way to the formula's result.
    // Enemy_Freeze is the exception and keeps the amount it came with.
    if (in_attacker != nullptr && !heroAttacker && info.type != DamageType::Enemy_Freeze) {
        info.damage = FormulaManager::CalculateRealDamageByValue(in_attacker, in_detector);
    }
}

// Works for a unit of any role. The floor at zero is applied after every subtraction, so hit
// points never go negative: 30 left and a hit of 50 give 0, and element damages after that leave
// it at 0.
void StaticGetHitHelper::ReducePlayerHP(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo& in_damageInfo,
                                        const std::vector<DamageInfo>& in_elementDamages, eng::Vector3, bool) {
    in_detector->currentHp = std::max(0.0f, in_detector->currentHp - static_cast<float>(in_damageInfo.damage));
    for (const DamageInfo& element : in_elementDamages) {
        in_detector->currentHp = std::max(0.0f, in_detector->currentHp - static_cast<float>(element.damage));
    }
}

// Adds the boosts at once and takes the same amounts back after three seconds. The amounts are
// copied into the delayed call, so the removal matches the addition even if a rune value changes
// in between. Each hit starts its own boost: two hits one second apart overlap for two seconds,
// during which both count.
void StaticGetHitHelper::HeroOnHitRunes(DetectorHandler& hero) {
    // the runes are fractions and the skills' critical values percent points; the attack speed is
    // a factor near 1, so the attack-speed fraction adds to it as it is
    const float speed = BattleRulesView::RuneValue(RuneAffectType::GetHitAddAttackSpeed_Percent);
    const float chance = BattleRulesView::RuneValue(RuneAffectType::GetHitAddCriticalChance_Percent) * 100;
    const float critDamage = BattleRulesView::RuneValue(RuneAffectType::GetHitAddCriticalDamage_Percent) * 100;
    const float attack = BattleRulesView::RuneValue(RuneAffectType::GetHitAddDamage_Percent);
    constexpr float kRuneBoostSeconds = 3;
    auto boost = [&hero](float sign, float speedBy, float chanceBy, float damageBy, float attackBy) {
        BattleSkillManager::AddAttackSpeed(&hero, sign * speedBy);
        BattleSkillManager::AddCritical(sign * chanceBy, sign * damageBy);
        BattleSkillManager::AddAttack(&hero, sign * attackBy);
    };
    // Negative rune values become zero, so a hit can never weaken the hero; with nothing left to
    // add, no timer is started.
    const float s = speed > 0 ? speed : 0, c = chance > 0 ? chance : 0, d = critDamage > 0 ? critDamage : 0,
                a = attack > 0 ? attack : 0;
    if (s == 0 && c == 0 && d == 0 && a == 0) return;
    boost(1, s, c, d, a);
    hero.Invoke([boost, s, c, d, a] { boost(-1, s, c, d, a); }, kRuneBoostSeconds);
}

void StaticGetHitHelper::PlayGetHit(DetectorHandler& unit, int layer) {
    if (AnimatorHandler* animator = unit.animatorHandler()) animator->Play("GetHit", layer, 0.1f);
}

// Fades the weight of animator layer 1 over 0.2 seconds. With a full value of 0.9, an attacking
// boss goes from 0.9 down to 0.3 and any other goes from 0.3 up to 0.9. The lock point's object
// serves as the tween's key, so without a lock point there is no fade.
void StaticGetHitHelper::BossHitLayer(DetectorHandler& boss) {
    BodyNode* body = boss.bodyNode();
    AnimatorHandler* animator = boss.animatorHandler();
    if (body == nullptr || !body->lockPoint || animator == nullptr) return;
    eng::GameObject* lockObject = body->lockPoint->gameObject();
    // A fade still running from the previous hit is stopped first, or two tweens would write the
    // same layer weight.
    eng::Tween::Cancel(lockObject);
    // while the boss attacks, a hit only shows faintly on its hit layer
    const float full = boss.ori_GetHitLayerValue;
    const bool attacking = animator->IsPlaying("Attack") || animator->IsPlaying("Shooting");
    // The callback runs on later frames, when the animator may be gone, so it holds a handle and
    // tests it each time.
    eng::Handle<AnimatorHandler> wrapper = animator;
    eng::Tween::Value(attacking ? full : full / 3, attacking ? full / 3 : full, 0.2f, [wrapper](float weight) {
        if (wrapper && wrapper->getAnimator()) wrapper->getAnimator()->SetLayerWeight(1, weight);
    }).SetLink(lockObject);
}

void StaticGetHitHelper::GetHitAndKnockDownAnimation(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                                     const DamageInfo& in_damageInfo) {
    DetectorHandler& unit = *in_detector;
    if (unit.roleType() == RoleType::Enemy_Boss) {
        BossHitLayer(unit);
        // Layer 1 reacts only to a hit with an attacker that is not satellite damage; layer 2
        // reacts to all.
        if (in_attacker != nullptr && in_damageInfo.type != DamageType::Satellite) PlayGetHit(unit, 1);
        PlayGetHit(unit, 2);
        return;
    }
    if (unit.roleType() != RoleType::Player) {
        OtherRoleReaction(unit, in_attacker, in_damageInfo);
        return;
    }
    PlayGetHit(unit, 2);
    // The hero has now been struck, which ends the battle's no-hit state.
    if (BattleBase::instance != nullptr) BattleBase::instance->isNoGetHit = false;
    // Heals one percent of the damage, rounded up, every second for ten seconds. A hit of 250
    // gives 3 per tick; a Heal rune of 0.5 makes that 4.5, cut to 4, so 40 in total. Rounding up
    // first means that a hit of 1 still heals. Ticks from separate hits run side by side.
    if (BattleSkillManager::GetHitRestoreHp) {
        int heal = static_cast<int>(std::ceil(static_cast<float>(in_damageInfo.damage) * 0.01f));
        heal = static_cast<int>((1 + BattleRulesView::RuneValue(RuneAffectType::Heal)) * static_cast<float>(heal));
        for (int second = 1; second <= 10; ++second) {
            in_detector->Invoke([in_detector, heal] { in_detector->RegenHp(static_cast<float>(heal), true); },
                                static_cast<float>(second));
        }
    }
    HeroOnHitRunes(unit);
    const float invincible = BattleRulesView::RuneValue(RuneAffectType::GetHitInvincible_Percent);
    // The rune is a fraction: 0.05 stands for a 5 percent chance.
    if (invincible > 0 && eng::Random::Range(0.0f, 100.0f) < invincible * 100) {
        DetectorHandler* hero = BattleContext::CurrentHero();
        if (hero == nullptr) hero = in_detector;
        hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 1, 2, 100, 0);
        // Set directly along with the buff, because MissDamageReturnChecking reads this flag and
        // not the buff itself.
        hero->isBuffInvincible = true;
    }
}

void StaticGetHitHelper::EnemyNoticesHit(DetectorHandler& unit, bool isAttacking) {
    EnemyAIController* ai = unit.enemyAIController();
    if (ai == nullptr) return;
    ai->_detectClosestRange = 1000;
    // The flag is only ever raised here; passing false leaves a running attack as it is.
    if (isAttacking) ai->isAttacking = true;
}

// Satellite damage and gunfire stop after the layer 2 animation, with no waking and no knockback.
// Other hits go on in steps: any attacker wakes the unit and plays the fuller reaction, and only
// the hero as attacker also pushes it back.
void StaticGetHitHelper::OtherRoleReaction(DetectorHandler& unit, DetectorHandler* in_attacker,
                                           const DamageInfo& in_damageInfo) {
    if (in_damageInfo.type == DamageType::Satellite || in_damageInfo.skillType == SkillTreeType::isGunFire) {
        PlayGetHit(unit, 2);
        return;
    }
    unit.DeadToResetAnimator();
    PlayGetHit(unit, 2);
    // a mini-boss or boss in a direction attack is not thrown off it; other controllers always
    // take the reaction
    auto* dashing = unit.gameObject()->GetComponent<EnemyAIMiniBossHandler>();
    if (dashing != nullptr && dashing->GetIsDirectionAttack()) return;
    AnimatorHandler* animator = unit.animatorHandler();
    if (in_attacker != nullptr) {
        if (animator != nullptr) animator->SetAnimatorParameter("GetHit", true);
        PlayGetHit(unit, 1);
        EnemyNoticesHit(unit, true);
    }
    if (in_attacker == nullptr || in_attacker->roleType() != RoleType::Player) return;
    // Unless the unit may keep attacking through a hit, its weapon detection is switched off when
    // the hero strikes it.
    if (!unit.GetHitWithAttack) unit.DisableWeaponDetection();
    if (auto* body = unit.gameObject()->GetComponent<eng::Rigidbody>()) {
        // A sprint attack pushes with 15, any other with 4, and the rune scales both: 0.2 gives 18
        // and 4.8. The push is added to the velocity the body already has.
        const float strength = (in_attacker->isSprintAttack ? 15.0f : 4.0f) *
                               (1 + BattleRulesView::RuneValue(RuneAffectType::KnockBack_Percent));
        body->set_velocity(body->velocity() + in_attacker->transform()->forward() * strength);
    }
    eng::Animator* engine = animator != nullptr ? animator->getAnimator() : nullptr;
    // With root motion on, the animation would drive the unit's movement and work against the
    // push, so it is off for 0.3 seconds.
    if (engine != nullptr) engine->set_applyRootMotion(false);
    // Cancelling the earlier timer restarts the window: a second hit after 0.2 seconds holds root
    // motion off until 0.5, where the first timer would have restored it at 0.3.
    eng::Tween::Cancel(unit.gameObject());
    eng::Handle<AnimatorHandler> wrapper = animator;
    eng::Tween::DelayedCall(unit.gameObject(), 0.3f, [wrapper] {
        if (!wrapper) return;
        if (eng::Animator* a = wrapper->getAnimator()) a->set_applyRootMotion(true);
        wrapper->SetAnimatorParameter("GetHit", false);
    });
}

// A missing unit or animator counts as not attacking. The names must match the animator's states
// exactly, the ampersand included.
bool StaticGetHitHelper::isPlayingFastAttack(DetectorHandler* in_detector) {
    AnimatorHandler* animator = in_detector != nullptr ? in_detector->animatorHandler() : nullptr;
    if (animator == nullptr) return false;
    for (const char* state : {"FastThrowItem", "FastOnePunch", "FastShotgun_fast", "FastBoss_run&kick", "FastMegaLauncher"})
        if (animator->IsPlaying(state)) return true;
    return false;
}

void StaticGetHitHelper::RefreshPlayerUIHpBarAndAddSP(DetectorHandler* in_detector, DetectorHandler*,
                                                      const DamageInfo& in_damageInfo) {
    in_detector->RefreshHpBar();
    if (in_detector->roleType() == RoleType::Player)
        if (BattleEvents* events = BattleEvents::Current()) events->heroHit.Invoke(*in_detector, in_damageInfo);
}

void StaticGetHitHelper::GetHitTextAndPSEffect(DetectorHandler* in_detector, DetectorHandler* in_attacker,
                                               const DamageInfo& in_damageInfo, const std::vector<DamageInfo>&,
                                               eng::Vector3 in_hitPosition, bool, bool) {
    if (BattleRulesView::GameMode() != MultiPlayMode::None) in_detector->RefreshHpBar();
    PSEffectManager& effects = PSEffectManager::Get();
    if (in_attacker != nullptr) {
        // These defaults serve an attacker without an animator, where the hit's skill type decides
        // what is melee. With an animator, the effect index comes from its WeaponType parameter
        // and the weapon in hand decides instead.
        int effectIndex = 1;
        bool melee = in_damageInfo.skillType != SkillTreeType::isGunFire;
        if (AnimatorHandler* animator = in_attacker->animatorHandler()) {
            effectIndex = static_cast<int>(animator->GetFloatAnimationParameter("WeaponType"));
            melee = FormulaManager::IsMeleeWeapon(in_attacker->currentWeaponType());
        }
        DetectorHandler* battlePlayer = BattleContext::CurrentHero();
        // The camera shakes only for the hero's own melee hits on someone else. With no attacker,
        // this whole block is skipped and only the number appears.
        if (in_attacker->roleType() == RoleType::Player && in_detector != battlePlayer && melee) {
            if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->HitShakeCamera();
        }
        // The third argument tells the effect whether the hit killed, which is right only once the
        // hit points have been reduced.
        effects.BloodEffect(effectIndex, in_hitPosition, in_detector->currentHp <= 0, 1);
        effects.HitEffect(PSEffectManager::HitSparkPoint(*in_detector, in_hitPosition), effectIndex, 0);
    }
    effects.DamageText(std::to_string(in_damageInfo.damage), in_damageInfo.type,
                       PSEffectManager::DamageTextOrigin(*in_detector), in_detector->roleType() == RoleType::Player);
}

void StaticGetHitHelper::SetupEnemyDead(DetectorHandler* in_detector, DetectorHandler* in_attacker) {
    DetectorHandler& unit = *in_detector;
    unit.RefreshHpBar();
    if (HpBarHandler* bar = unit.hpBar()) bar->DisableHpBar();
    if (AnimatorHandler* animator = unit.animatorHandler()) animator->SetAnimatorParameter("Dead", true);
    PlayGetHit(unit, 2);
    if (EnemyAIController* ai = unit.enemyAIController()) ai->StartDead();
    // the dark-mode split and the healing link must never stop the death itself
    try {
        AddDarkBuffToEnemy::DarkModeDeath(unit);
        if (unit.DarkSkillOwner && unit.isSuperAddHp) unit.isSuperAddHp = false;
    } catch (const std::exception& e) {
        eng::Log::ErrorF("dark-mode death of {0}: {1}", unit.gameObject()->name(), e.what());
    }
    BattleManager* hub = BattleManager::instance;
    // The hub hears of the death while the unit is still in its enemy list; the unit is taken out
    // a few lines below.
    if (hub != nullptr) hub->NotifyEnemyDead(in_detector);
    // Summoned units do not advance the kill quest, though the mission's kill count below does not
    // make that distinction.
    if (!unit.isSummon && BattleBase::instance != nullptr) BattleBase::instance->RefreshMissionProgress(QuestType::Kill, 1);
    if (hub != nullptr) std::erase_if(hub->enemys, [in_detector](const auto& e) { return e.get() == in_detector; });
    switch (unit.roleType()) {
        case RoleType::Enemy_MiniBoss:
            unit.DeadToDestoryEnemy();
            SoundHandler::Play3DSound("enemy_drop_coin_1", 1);
            ++BattleBase::killedEnemyInThisMission;
            break;
        case RoleType::Enemy_Zombie:
            SoundHandler::Play3DSound("Attack/Blood" + std::to_string(eng::Random::Range(1, 5)), 0.3f);
            ++BattleBase::killedEnemyInThisMission;
            // The null test matters because CurrentHero can be null too, and two nulls would
            // otherwise match and count a kill nobody made.
            if (unit.zombieType == ZombieType::Boomer && in_attacker != nullptr && in_attacker == BattleContext::CurrentHero()) {
                BattleQuestCounterManager::Get().AddCounter(QuestCounterType::Kill_Boomer_1, 1);
            }
            break;
        case RoleType::Enemy_Boss:
            unit.DeadToDestoryEnemy();
            if (BattleContext* battle = BattleContext::Current()) battle->BossDefeated(unit);
            SoundHandler::Play3DSound("enemy_drop_coin_1", 1);
            break;
        default: break;
    }
    // The layer is ensured before the unit is moved onto it, and this happens for every role.
    FallenLayer::Ensure();
    unit.gameObject()->set_layer(FallenLayer::kLayer);
}

// Tries the ways back in a fixed order and uses at most one, so a lucky rune roll spares the extra
// life and the one-time skill. The rune restores a tenth of the maximum and the skill half: 100 or
// 500 of 1000. Here in_isDead goes back to false only when the tower switches heroes; the revive
// branches leave it true.
void StaticGetHitHelper::SetupPlayerDead(DetectorHandler* in_detector, DetectorHandler*, const DamageInfo&,
                                         bool& in_isDead) {
    in_isDead = true;
    BattleKillEnemyModeHandler::SaveResumeData();
    if (in_detector->roleType() != RoleType::Player) {
        in_detector->DeadToResetAnimator();
        return;
    }
    BattleContext* battle = BattleContext::Current();
    auto revive = [battle](int hp, bool bySkill) {
        if (battle != nullptr) battle->Revive(hp, bySkill);
    };
    const float reviveRune = BattleRulesView::RuneValue(RuneAffectType::Revive_Percent);
    // The test above zero is needed because the comparison allows equality: without it, a rune of
    // 0 would still revive on a draw of 0.
    if (reviveRune > 0 && reviveRune * 100 >= static_cast<float>(Draw100())) {
        revive(static_cast<int>(in_detector->MaxHp() * 0.1f), false);
    } else if (BattleSkillManager::extraLife > 0) {
        BattleSkillManager::extraLife -= 1;
        revive(-1, true);
    } else if (BattleSkillManager::haveHp1Revive) {
        BattleSkillManager::haveHp1Revive = false;
        // The flag is cleared before the revival, so this skill works once until something sets it
        // again.
        revive(static_cast<int>(in_detector->MaxHp() * 0.5f), true);
    } else if (BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower && ModeRules::Current().TowerSwitchHero()) {
        in_isDead = false;
    } else {
        if (battle != nullptr)
            battle->GameOver();
        else if (BattleManager::instance != nullptr)
            BattleManager::instance->GameOver(0);
        BattleManager::isGameOver = true;
        BattleScreens::Get().ShowBattleDisplayAnimation(false);
        in_detector->DeadToResetAnimator();
        if (AnimatorHandler* animator = in_detector->animatorHandler()) {
            animator->SetAnimatorParameter("Dead", true);
            animator->Play("Dead");
        }
        BattleQuestCounterManager::Get().AddCounter(QuestCounterType::No_Dead, 1);
        GameItemPtr hero = ProfileHero::Equipped(EquipSlot::Hero);
        SoundHandler::Play(hero != nullptr && hero->itemId == kMeowHeroId ? "VeshiSound/meow5" : "Dead/Boy_Die_1", false, 1);
    }
}
