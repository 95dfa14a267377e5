/*
 * Turns the skills picked in a battle into effects: each pick is stored in two parallel lists and
 * then applied, either by changing a shared static total or flag or by acting on the hero
 * directly. AddSkill stores the pick and starts a refresh, which runs the entries not yet marked
 * as run; an entry that needs a hero stays pending while there is none. Satellites, the longer
 * reach and the weapon glows are built by helpers that the central switch calls. The totals are
 * static and outlive any hero, so ClearBattleSkill has to return them to their start values.
 */
#include "battle/skills/BattleSkillManager.h"

#include <algorithm>
#include <optional>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/SatelliteTemplates.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "data/rules/RuneHelper.h"

using MST = MainSkillType;

std::vector<BattleSkill> BattleSkillManager::listOfSkill;
std::vector<int> BattleSkillManager::listOfSkillInt;
// A factor, so it starts at 1: shot skills multiply it, while the rates below start at 0 and are
// added to.
float BattleSkillManager::shootDmgPercent = 1;
float BattleSkillManager::criticalChance = 0;
float BattleSkillManager::criticalDamage = 0;
float BattleSkillManager::slowProjectileRate = 0;
float BattleSkillManager::runSpeedRate = 0;
float BattleSkillManager::damageDefend = 0;
float BattleSkillManager::smartEXPRate = 0;
// The first SwordWind pick raises this to 0, so -1 is the state without the skill and 0 is already
// its first level.
int BattleSkillManager::currentSwordWind = -1;
int BattleSkillManager::attackPower = 0;
// Zero stands for not measured yet; LongerReach fills this and the centre below from the weapon's
// box.
float BattleSkillManager::ori_ColiderSizeY = 0;
float BattleSkillManager::ori_ColiderCenterY = 0;
bool BattleSkillManager::CanJumpAttack = false;
float BattleSkillManager::headShot = 0;
float BattleSkillManager::extraLife = 0;
float BattleSkillManager::dodgeMaster = 0;
bool BattleSkillManager::bloodThirst = false;
bool BattleSkillManager::deathBomb = false;
bool BattleSkillManager::deathNova = false;
bool BattleSkillManager::chillingBlast = false;
bool BattleSkillManager::restoreMagicFast = false;
bool BattleSkillManager::haveHp1Revive = false;
bool BattleSkillManager::GetHitRestoreHp = false;
bool BattleSkillManager::MeleeKillAddAttack = false;
bool BattleSkillManager::MagicKillAddAttack = false;
float BattleSkillManager::staticMaxHp = 0;
int BattleSkillManager::staticHpChallenge = 0;
int BattleSkillManager::staticAttackChallenge = 0;
int BattleSkillManager::staticAttackSpeedChallenge = 0;
int BattleSkillManager::staticCritChallenge = 0;

namespace {
// ClearBattleSkill leaves staticMaxHp and the four challenge values alone, so they survive a
// clearing of the skills and only the full reset zeroes them.
const bool kReset = eng::StaticReset::Add([] {
    BattleSkillManager::ClearBattleSkill();
    BattleSkillManager::staticMaxHp = 0;
    BattleSkillManager::staticHpChallenge = 0;
    BattleSkillManager::staticAttackChallenge = 0;
    BattleSkillManager::staticAttackSpeedChallenge = 0;
    BattleSkillManager::staticCritChallenge = 0;
});

float Rounded(float v) { return eng::Mathf::Round(v); }

void LastingBuff(DetectorHandler& hero, BuffType type) {
    const float k = BattleSkillManager::kLastingBuff;
    hero.buffDetector()->AddBuff(type, k, k, k, k, &hero);
}

eng::Animator* AnimatorOf(eng::GameObject& object) { return object.GetComponentInChildren<eng::Animator>(true); }

// The templates are registered before the path is used, so that it can be resolved. A failed
// creation is logged and comes back as null, which the callers have to test.
eng::GameObject* Instantiated(const std::string& path, DetectorHandler& hero) {
    satellite_templates::RegisterMissingTemplates();
    eng::GameObject* made =
        eng::Resources::Instantiate(path, hero.transform()->position(), eng::Quaternion::identity(), nullptr);
    if (!made) eng::Log::ErrorF("the battle skill's object {0} is missing; the skill shows nothing", path);
    return made;
}

void AddShield(DetectorHandler& hero) {
    eng::GameObject* made = Instantiated(satellite_templates::kShield, hero);
    auto* shield = made ? made->GetComponent<ProjectileShield>() : nullptr;
    if (!shield) return;
    shield->owner = &hero;
    shield->Init();
    ProjectileShield::existingShield.push_back(shield);
    // The speed goes to every living shield and not just the new one, so that they all run at one
    // pace under the current rune bonus.
    const float speed = 1 + RuneHelper::GetRuneAffectValue(RuneAffectType::ShieldFaster_Percent);
    for (auto& each : ProjectileShield::existingShield)
        if (each)
            if (eng::Animator* anim = AnimatorOf(*each->gameObject())) anim->set_speed(speed);
}

// Turn of strike i of n about the vertical axis; with more than four none is set.
std::optional<float> StrikeTurn(size_t i, size_t n) {
    // The step is 180° divided by the count, which spreads the strikes over a half turn: three
    // stand at 0°, 60° and 120°, four at 0°, 45°, 90° and 135°.
    switch (n) {
        case 1: return 0.0f;
        case 2: return static_cast<float>(i) * 90;
        case 3: return static_cast<float>(i) * 60;
        case 4: return static_cast<float>(i) * 45;
        default: return std::nullopt;
    }
}

void LongerReach(DetectorHandler& hero) {
    // The level rises before anything is looked up, so it counts even when there is no body or box
    // to change.
    const int p = ++BattleSkillManager::attackPower;
    BodyNode* body = hero.bodyNode();
    if (!body) {
        eng::Log::Warning("the hero has no body rig; the longer reach changes no hit box");
        return;
    }
    DetectorNode* node = body->weaponRight ? body->weaponRight->detectorNode() : nullptr;
    auto* box = node ? dynamic_cast<eng::BoxCollider*>(node->myCollider()) : nullptr;
    if (box) {
        // The original measures are taken once, before the first growth, so that later levels
        // scale from them and do not compound. A centre that really lies at 0 is read again each
        // time, which does no harm because scaling it still gives 0.
        if (BattleSkillManager::ori_ColiderCenterY == 0) BattleSkillManager::ori_ColiderCenterY = box->center().y;
        if (BattleSkillManager::ori_ColiderSizeY == 0) BattleSkillManager::ori_ColiderSizeY = box->size().y;
    }
    // The circle grows by 20 % per level and the hit box by 30 %: at level 2 they stand at 1.4 and
    // 1.6 times their base. The circle is updated even when no box was found.
    const float marker = 1 + 0.2f * static_cast<float>(p);
    if (body->meleeAttackRangeCircle) body->meleeAttackRangeCircle->SetLocalScale({marker, marker, marker});
    if (!box) return;
    const float growth = 1 + 0.3f * static_cast<float>(p);
    eng::Vector3 size = box->size();
    size.y = BattleSkillManager::ori_ColiderSizeY * growth;
    box->set_size(size);
    eng::Vector3 center = box->center();
    // Scaling the centre by the same factor makes the box grow outward from its local origin. A
    // box from 0 to 1 has size 1 and centre 0.5; at level 1 these become 1.3 and 0.65, so it runs
    // from 0 to 1.3.
    center.y = BattleSkillManager::ori_ColiderCenterY * growth;
    box->set_center(center);
}

void RunSpeed(DetectorHandler* hero, float rate) {
    // The total is kept even without a hero. The animator is given the whole sum and not the last
    // step: picks of 0.1 and 0.2 with no rune bonus give a multiplier of 1.3.
    BattleSkillManager::runSpeedRate += rate;
    AnimatorHandler* anim = hero ? hero->animatorHandler() : nullptr;
    if (anim)
        anim->SetAnimatorParameter("RunMultiplier", 1 + BattleSkillManager::runSpeedRate +
                                                        RuneHelper::GetRuneAffectValue(RuneAffectType::MoveSpeed_Percent));
}

void MeleeElement(DetectorHandler& hero, BuffType buff, const char* glow) {
    LastingBuff(hero, buff);
    if (BodyNode* body = hero.bodyNode()) {
        // The body keeps one glow at a time, so the old one goes first, and the reference is
        // cleared in case the new one cannot be made. The buff of an earlier element is not
        // removed here.
        if (body->currentEffect) eng::Object::Destroy(body->currentEffect->gameObject());
        body->currentEffect = nullptr;
        if (eng::GameObject* effect = Instantiated(std::string(satellite_templates::kWeaponElementPrefix) + glow, hero)) {
            body->currentEffect = effect->transform();
            if (body->WeaponModel) {
                effect->transform()->SetParent(body->WeaponModel.get(), false);
                if (auto* mesh = effect->GetComponent<MeshParticleEffect>()) {
                    // The source mesh has to be set before Rebuild, so that the effect is rebuilt
                    // for this weapon's model.
                    mesh->meshObject = body->WeaponModel->gameObject();
                    mesh->Rebuild();
                }
            }
        }
    }
    // Each melee element also brings a tenth of the base melee attack, whether or not a glow could
    // be made.
    BattleSkillManager::AddMeleeAttack(&hero, 0.1f);
}

// The heal skill: 40 % of the recorded maximum, raised by the hero's strong heart and by the
// runes' rejuvenation bonus (the fraction the runes give to healing skills).
void HealSkill(DetectorHandler& hero) {
    // The base is rounded, but both bonuses cut off the fraction. A maximum of 1003 gives 401; a
    // strong heart of 0.2 makes it 481.2, cut to 481; a rune bonus of 0.1 makes it 529.1, cut to
    // 529.
    const float base = Rounded(BattleSkillManager::staticMaxHp * 0.4f);
    float h = static_cast<float>(static_cast<int>((1 + hero.strongHeartRate()) * base));
    h = static_cast<float>(static_cast<int>(
        (1 + RuneHelper::GetRuneAffectValue(RuneAffectType::RejuvenationHeal_Percent)) * h));
    hero.RegenHp(h, true);
}

// The skills whose effect acts on the hero itself, and so waits for one.
bool NeedsHero(MST skill) {
    // A case in RunPassiveSkill that dereferences the hero must be listed here, because the
    // pointer is not tested again there. Helpers such as AddHp do test it, but without an entry
    // here the skill would be marked as run with nothing gained.
    switch (skill) {
        case MST::HP_UP: case MST::ATK_UP: case MST::ATK_UP_BIG:
        case MST::Bolt: case MST::Freeze: case MST::PoisonTouch: case MST::Blaze:
        case MST::ShieldGuard: case MST::FireStrike: case MST::FrostStrike: case MST::ToxicStrike:
        case MST::BoltStrike: case MST::Heal: case MST::Attack_Speed_Up: case MST::Attack_Speed_Up_Big:
        case MST::StrongHeart: case MST::PowerRangeUp: case MST::MeleeBolt: case MST::MeleeFreeze:
        case MST::MeleePoisonTouch: case MST::MeleeBlaze: case MST::SwordMaster: case MST::GoodAtMagic:
            return true;
        default: return false;
    }
}
}  // namespace

DetectorHandler* BattleSkillManager::Hero() { return BattleContext::CurrentHero(); }

// Also true for a skill still waiting for its hero, because the id is listed when picked and not
// when the effect runs.
bool BattleSkillManager::HasSkill(int skill) {
    return std::find(listOfSkillInt.begin(), listOfSkillInt.end(), skill) != listOfSkillInt.end();
}

void BattleSkillManager::AddSkill(int skillId) {
    // An id of 0 stands for no pick. Any other id goes into both lists together, which keeps them
    // in step; a repeated id is stored again and its effect runs once more.
    if (skillId == 0) return;
    BattleSkill taken;
    taken.mainSkillType = static_cast<MST>(skillId);
    listOfSkill.push_back(taken);
    listOfSkillInt.push_back(skillId);
    RefreshPassiveSkill();
}

void BattleSkillManager::RefreshPassiveSkill() {
    // by index: an effect may not add skills, but the list is not held across the calls either
    for (size_t i = 0; i < listOfSkill.size(); ++i)
        if (!listOfSkill[i].isRun) RunPassiveSkill(listOfSkill[i]);
    // Done once after all pending effects, so that the bar shows their combined result; it also
    // happens when nothing was pending.
    if (DetectorHandler* hero = Hero()) hero->RefreshHpBar();
}

// Takes back the run marks, so that the refresh applies every stored skill again in the order of
// picking.
void BattleSkillManager::RefreshResumePassiveSkill() {
    for (BattleSkill& skill : listOfSkill) skill.isRun = false;
    RefreshPassiveSkill();
}

void BattleSkillManager::RunPassiveSkill(BattleSkill& skill) {
    DetectorHandler* hero = Hero();
    // Leaving before isRun is set keeps the skill pending, and a later refresh tries it again.
    if (hero == nullptr && NeedsHero(skill.mainSkillType)) {
        eng::Log::WarningF("battle skill {0} waits for the hero to act on", static_cast<int>(skill.mainSkillType));
        return;
    }
    skill.isRun = true;
    switch (skill.mainSkillType) {
        case MST::HP_UP: AddHp(hero, 0.2f); break;
        case MST::ATK_UP: AddAttack(hero, 0.15f); break;
        case MST::ATK_UP_BIG: AddAttack(hero, 0.3f); break;
        // These factors multiply: Multishot and FrontArrow together leave 0.9 × 0.75 = 0.675 of
        // the shot damage, and two Multishots leave 0.81.
        case MST::Multishot: shootDmgPercent *= 0.9f; break;
        case MST::FrontArrow: shootDmgPercent *= 0.75f; break;
        case MST::Bolt: LastingBuff(*hero, BuffType::PowerUp_AddLightDamage); break;
        case MST::Freeze: LastingBuff(*hero, BuffType::PowerUp_AddIceDamage); break;
        case MST::PoisonTouch: LastingBuff(*hero, BuffType::PowerUp_AddPoisonDamage); break;
        case MST::Blaze: LastingBuff(*hero, BuffType::PowerUp_AddFireDamage); break;
        // Skills that set a flag gain nothing from a second pick, unlike those that add to a
        // total.
        case MST::ChillingBlast: chillingBlast = true; break;
        case MST::DeathBomb: deathBomb = true; break;
        case MST::ShieldGuard: AddShield(*hero); break;
        case MST::BloodThirst: bloodThirst = true; break;
        case MST::FireStrike: InitRotatingStrike(ElementType::Fire); break;
        case MST::FrostStrike: InitRotatingStrike(ElementType::Ice); break;
        case MST::ToxicStrike: InitRotatingStrike(ElementType::Poison); break;
        case MST::BoltStrike: InitRotatingStrike(ElementType::Light); break;
        // Two of these equal one big pick: 10 chance and 40 damage.
        case MST::CritMaster: AddCritical(5, 20); break;
        case MST::CritMaster_BIG: AddCritical(10, 40); break;
        case MST::DodgeMaster: dodgeMaster += 20; break;
        case MST::ExtraLife: extraLife += 1; break;
        case MST::Headshot: headShot += 3.5f; break;
        case MST::Heal: HealSkill(*hero); break;
        case MST::Attack_Speed_Up: AddAttackSpeed(hero, 0.065f); break;
        case MST::Attack_Speed_Up_Big: AddAttackSpeed(hero, 0.125f); break;
        case MST::SlowProjectile: slowProjectileRate += 1; break;
        case MST::Smart: smartEXPRate += 0.25f; break;
        case MST::StrongHeart: hero->_strongHeartRate += 0.2f; break;
        case MST::DeathNova: deathNova = true; break;
        case MST::SwordWind: currentSwordWind += 1; break;
        case MST::PowerRangeUp: LongerReach(*hero); break;
        case MST::RestoreMagicFast: restoreMagicFast = true; break;
        case MST::Hp1Revive: haveHp1Revive = true; break;
        case MST::GetHitRestoreHp: GetHitRestoreHp = true; break;
        case MST::MeleeKillAddAttack: MeleeKillAddAttack = true; break;
        case MST::MagicKillAddAttack: MagicKillAddAttack = true; break;
        case MST::RunSpeed_Small: RunSpeed(hero, 0.1f); break;
        case MST::RunSpeed_Big: RunSpeed(hero, 0.2f); break;
        case MST::MeleeBolt: MeleeElement(*hero, BuffType::PowerUp_AddMeleeLightDamage, "Light"); break;
        case MST::MeleeFreeze: MeleeElement(*hero, BuffType::PowerUp_AddMeleeIceDamage, "Ice"); break;
        case MST::MeleePoisonTouch: MeleeElement(*hero, BuffType::PowerUp_AddMeleePoisonDamage, "Toxic"); break;
        case MST::MeleeBlaze: MeleeElement(*hero, BuffType::PowerUp_AddMeleeFireDamage, "Fire"); break;
        case MST::JumpAttack:
            // The flag is set even when there is no button; an existing button is made active
            // before its skill is opened.
            CanJumpAttack = true;
            if (QV_JumpAttackEnableButton* button = QV_JumpAttackEnableButton::instance) {
                button->gameObject()->SetActive(true);
                button->OpenSkill();
            }
            break;
        case MST::SwordMaster: AddMeleeAttack(hero, 0.4f); break;
        case MST::Defend: damageDefend += 0.1f; break;
        // With both base values at 100, shots gain 20 and melee loses 20; the loss takes the same
        // path as a bonus, with a negative fraction.
        case MST::GoodAtMagic:
            AddShootAttack(hero, 0.2f);
            AddMeleeAttack(hero, -0.2f);
            break;
        default: break;  // read from the lists by the shots, hits, room ends and result pages
    }
}

void BattleSkillManager::AddHp(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    // For a recorded maximum of 500, a fraction of 0.2 adds 100 to extraHp and passes the same 100
    // on as a heal. A second pick gives 100 again, since staticMaxHp is not raised by it.
    const float amount = Rounded(staticMaxHp * fraction);
    hero->extraHp += static_cast<int>(amount);
    hero->RegenHp(amount, true);
}

void BattleSkillManager::AddAttack(DetectorHandler* hero, float fraction) {
    AddMeleeAttack(hero, fraction);
    AddShootAttack(hero, fraction);
}

void BattleSkillManager::AddMeleeAttack(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    // Worked from the base and not from the current total, so picks add up without compounding: a
    // base of 200 at 0.15 gains 30 each time, 60 after two.
    hero->extraAtk += Rounded(hero->_baseAttack * fraction);
    RefreshAttackOnSatellite();
}

void BattleSkillManager::AddShootAttack(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    // Shots have a base and a bonus of their own, which lets a skill raise one kind of attack
    // while lowering the other.
    hero->extraShootAtk += Rounded(hero->_baseShootAttack * fraction);
    RefreshAttackOnSatellite();
}

void BattleSkillManager::AddAttackSpeed(DetectorHandler* hero, float value) {
    // Goes into the base value itself, where the attack skills use a separate bonus field; two
    // small picks add 0.13.
    if (hero) hero->_baseAttackSpeed += value;
}

void BattleSkillManager::AddCritical(float chance, float damage) {
    criticalChance += chance;
    criticalDamage += damage;
}

// Runs Init again on the living shields whenever a melee or shot bonus changes; entries whose
// shield is gone are skipped.
void BattleSkillManager::RefreshAttackOnSatellite() {
    for (auto& shield : ProjectileShield::existingShield)
        if (shield) shield->Init();
}

void BattleSkillManager::InitRotatingStrike(ElementType element) {
    DetectorHandler* hero = Hero();
    if (!hero) {
        eng::Log::Warning("a strike satellite needs the hero; none is made");
        return;
    }
    eng::GameObject* made = Instantiated(satellite_templates::StrikePath(element), *hero);
    auto* strike = made ? made->GetComponent<ProjectileStrike>() : nullptr;
    // Without a usable strike the function ends here, before the strikes already in place are
    // hidden or turned.
    if (!strike) return;
    strike->owner = hero;
    strike->Init();
    // The new strike joins the list before the loop, so that the count used for the spacing
    // includes it.
    ProjectileStrike::existingShield.push_back(strike);

    auto& strikes = ProjectileStrike::existingShield;
    const float speed = 1 + RuneHelper::GetRuneAffectValue(RuneAffectType::AfterGotRotateSwordFaster_Percent);
    for (size_t i = 0; i < strikes.size(); ++i) {
        ProjectileStrike* each = strikes[i].get();
        if (!each) continue;
        eng::Animator* anim = each->_anim ? each->_anim.get() : AnimatorOf(*each->gameObject());
        if (anim) anim->set_speed(speed);
        // hidden while it jumps to its new place, so it is not seen crossing the circle
        eng::GameObject* object = each->gameObject();
        object->SetActive(false);
        // The delayed call runs after this function has returned, so it keeps a handle and tests
        // it: the strike may be gone by then.
        eng::Handle<eng::GameObject> shown = object;
        eng::Tween::DelayedCall(kStrikeShowDelay, [shown] {
            if (shown) shown->SetActive(true);
        });
        // From the fifth strike on there is no turn to set, and each strike keeps the angle it
        // has.
        if (std::optional<float> turn = StrikeTurn(i, strikes.size()))
            each->transform()->SetEulerAngles({0, *turn, 0});
    }
}

// A total that a skill changes needs its line here, or it carries over into the next set of picks.
// Bonuses already put on the hero and satellites already made are not touched.
void BattleSkillManager::ClearBattleSkill() {
    listOfSkill.clear();
    listOfSkillInt.clear();
    criticalChance = 0;
    criticalDamage = 0;
    extraLife = 0;
    dodgeMaster = 0;
    headShot = 0;
    slowProjectileRate = 0;
    smartEXPRate = 0;
    runSpeedRate = 0;
    damageDefend = 0;
    attackPower = 0;
    // Back to not measured, so that LongerReach takes the measures of the next weapon box afresh.
    ori_ColiderSizeY = 0;
    ori_ColiderCenterY = 0;
    bloodThirst = false;
    deathBomb = false;
    deathNova = false;
    chillingBlast = false;
    restoreMagicFast = false;
    haveHp1Revive = false;
    GetHitRestoreHp = false;
    MeleeKillAddAttack = false;
    MagicKillAddAttack = false;
    CanJumpAttack = false;
    // This and the shot factor do not rest at 0: a level of 0 would mean one SwordWind pick, and a
    // factor of 0 would wipe out the shot damage.
    currentSwordWind = -1;
    shootDmgPercent = 1;
}
