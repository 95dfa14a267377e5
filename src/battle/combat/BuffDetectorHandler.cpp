/*
 * Runs the timed effects on one unit. The adding methods build a GameBuff, draw its chance, settle
 * its value and store it, replacing a held buff of the same kind. Update then rolls the list at a
 * fixed interval: ActiveBuff shows the visual, counts down the wait, applies the effect while the
 * count lasts and finally calls RemoveBuff, which undoes what the effect changed. The results live
 * on the unit, in its `buffData`, hit points and flags, so what EffectTick sets for a kind has to
 * be matched in RemovalEffect.
 */
#include "battle/combat/BuffDetectorHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/EffectTemplates.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/MapManager.h"
#include "battle/combat/DetectorHandler.h"
#include "data/settings/GameSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

// Units without an AnimatorHandler are left as they are.
void SetRunMultiplier(eng::GameObject& unit, float value) {
    if (auto* animator = unit.GetComponent<AnimatorHandler>()) animator->SetAnimatorParameter("RunMultiplier", value);
}

using Field = float ExtraAbilitiesData::*;

// Kinds whose effect tick writes one bonus field, and whether removal clears it again. The
// element damage bonuses are cleared too, so an ended power-up leaves no lasting damage.
struct BonusRow {
    BuffType type;
    Field field;
};
// A tick assigns the value to the field and does not add it, so repeated ticks do not pile up.
// Removal writes 0 over whatever the field then holds. A kind listed here is handled before the
// switches in EffectTick and RemovalEffect, so a case for it there would not run.
constexpr BonusRow kBonusRows[] = {
    {BuffType::Powerup_Defense, &ExtraAbilitiesData::defense},
    {BuffType::Powerup_CriticalDamage, &ExtraAbilitiesData::criticalDamageRate},
    {BuffType::Powerup_CriticalChange, &ExtraAbilitiesData::criticalChangeRate},
    {BuffType::Powerup_DodgeChange, &ExtraAbilitiesData::dodgeChangeRate},
    {BuffType::ExpBonus, &ExtraAbilitiesData::expBonus},
    {BuffType::CoinBonus, &ExtraAbilitiesData::coinBonus},
    {BuffType::PenetrationDef, &ExtraAbilitiesData::PenetrationDef},
    {BuffType::TimelyDef, &ExtraAbilitiesData::TimelyDef},
    {BuffType::AbideAtt, &ExtraAbilitiesData::AbideAtt},
    {BuffType::Powerup_AddFireDef, &ExtraAbilitiesData::fireDef},
    {BuffType::Powerup_AddIceDef, &ExtraAbilitiesData::iceDef},
    {BuffType::Powerup_AddLightDef, &ExtraAbilitiesData::lightDef},
    {BuffType::PowerUp_AddFireDamage, &ExtraAbilitiesData::fireDamage},
    {BuffType::PowerUp_AddIceDamage, &ExtraAbilitiesData::iceDamage},
    {BuffType::PowerUp_AddLightDamage, &ExtraAbilitiesData::lightDamage},
};

// Null means the kind has no row and sends the caller on to its switch.
const BonusRow* BonusRowOf(BuffType type) {
    for (const BonusRow& row : kBonusRows) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

enum class Visual { None, QualityBuff, Buff, Medal };

// Decides the resource name and the conditions of a kind's visual: QualityBuff depends on the
// graphics setting, while Buff and Medal take their own name prefix plus the kind's name. A kind
// missing here still works but shows nothing.
Visual VisualOf(BuffType t) {
    switch (t) {
        case BuffType::Burning:
        case BuffType::Burning_Small:
        case BuffType::Poisoned:
        case BuffType::Poisoned_Small:
            return Visual::QualityBuff;
        case BuffType::Invincible:
        case BuffType::Frostbite:
        case BuffType::Burning_Blue:
        case BuffType::Powerup_Attack:
        case BuffType::Powerup_Defense:
        case BuffType::Soul:
        case BuffType::Powerup_RunSpeed:
        case BuffType::PenetrationDef:
        case BuffType::TimelyDef:
        case BuffType::ArmorBrokenDef:
        case BuffType::RoarBuff:
            return Visual::Buff;
        case BuffType::FreezeSpd:
        case BuffType::BloodyAtt:
        case BuffType::ReversionHeal:
        case BuffType::AbideAtt:
        case BuffType::Bloodletting:
            return Visual::Medal;
        default:
            return Visual::None;
    }
}

// Tells which kinds take their value from the rounded `valueScale`; the others keep the value
// their caller set unless SetValueByKind has a case for them. The first two tests depend on the
// numeric order of BuffType, so a kind inserted into those ranges, or added after the last one, is
// included without being named.
bool TakesRoundedScale(BuffType t) {
    const int n = static_cast<int>(t);
    if (n >= static_cast<int>(BuffType::PowerUp_AddFireDamage) &&
        n <= static_cast<int>(BuffType::PowerUp_AddMeleePoisonDamage))
        return true;
    if (n >= static_cast<int>(BuffType::PowerUp_AddFireDamage_Small)) return true;
    switch (t) {
        case BuffType::Powerup_Attack: case BuffType::Powerup_Defense: case BuffType::Powerup_CriticalDamage:
        case BuffType::Powerup_CriticalChange: case BuffType::Powerup_DodgeChange: case BuffType::ExpBonus:
        case BuffType::CoinBonus: case BuffType::Soul: case BuffType::Powerup_RunSpeed: case BuffType::FreezeSpd:
        case BuffType::BloodyAtt: case BuffType::ReversionHeal: case BuffType::Bloodletting: case BuffType::RoarBuff:
        case BuffType::Powerup_AddFireDef: case BuffType::Powerup_AddIceDef: case BuffType::Powerup_AddLightDef:
            return true;
        default:
            return false;
    }
}

// A uniform whole number from 0 to 99.
int Draw100() { return eng::Random::Range(0, 100); }

}  // namespace

// The component is kept once found; until then each call looks again and may return null.
DetectorHandler* BuffDetectorHandler::detectorHandler() {
    if (detectorHandler_ == nullptr) detectorHandler_ = gameObject()->GetComponent<DetectorHandler>();
    return detectorHandler_;
}

void BuffDetectorHandler::AddBuff(BuffType in_type, float in_valueScale, float in_activeTime, float in_totalCount,
                                  float in_activeChance, DetectorHandler* in_sender) {
    auto buff = std::make_shared<GameBuff>();
    buff->buffType = in_type;
    buff->valueScale = in_valueScale;
    buff->activeTime = in_activeTime;
    buff->activeChance = in_activeChance;
    // The first effect waits about one second whatever the active time is; the active time spaces
    // the later ones.
    buff->time = 1;
    buff->count = buff->totalCount = in_totalCount;
    buff->sender = in_sender;
    AddBuff(buff);
}

namespace {
// A buff whose first effect waits one active time.
std::shared_ptr<GameBuff> TimedBuff(BuffType type, float activeTime, float totalCount, float activeChance) {
    auto buff = std::make_shared<GameBuff>();
    buff->buffType = type;
    // `time` is the wait still running and `activeTime` the length it is refilled with, so equal
    // values put a full interval before the first effect.
    buff->activeTime = buff->time = activeTime;
    buff->count = buff->totalCount = totalCount;
    buff->activeChance = activeChance;
    return buff;
}
}  // namespace

void BuffDetectorHandler::AddBuffByPercentageValue(BuffType in_type, float in_activeTime, float in_totalCount,
                                                   float in_activeChance, float in_valueScale) {
    auto buff = TimedBuff(in_type, in_activeTime, in_totalCount, in_activeChance);
    buff->valueScale = in_valueScale;
    AddBuff(buff);
}

void BuffDetectorHandler::AddBuffByRealValue(BuffType in_type, float in_activeTime, float in_totalCount,
                                             float in_activeChance, int in_value) {
    auto buff = TimedBuff(in_type, in_activeTime, in_totalCount, in_activeChance);
    buff->value = in_value;
    buff->valueScale = 1;
    AddBuff(buff);
}

// Builds the damage and slowing kinds with fixed counts and intervals. Burning and Poisoned add
// the tower and rune bonuses to the damage before the percentage rune: 10 damage with bonuses of 5
// and 5 and a percentage of 0.5 gives (10 + 5 + 5) * 1.5 = 30. The smaller poison, Frostbite and
// Electrified take the damage as it comes.
void BuffDetectorHandler::QV_AddBuff(BuffType in_type, float in_damage, DetectorHandler* /*in_attacker*/) {
    auto buff = std::make_shared<GameBuff>();
    auto rune = [](RuneAffectType k) { return BattleRulesView::RuneValue(k); };
    auto tower = [](UnlimitedTowerSkill k) { return BattleRulesView::TowerSkillValue(k); };
    buff->buffType = in_type;
    // No wait, so the first effect comes on the first roll that reaches the buff.
    buff->time = 0;
    switch (in_type) {
        case BuffType::Burning:
        case BuffType::Burning_Small:
            buff->count = in_type == BuffType::Burning ? 4 : 1;
            buff->activeTime = 0.25f;
            buff->valueII = (in_damage + tower(UnlimitedTowerSkill::FireDamage) + rune(RuneAffectType::FireDamage)) *
                            (1 + rune(RuneAffectType::FireDamage_Percent));
            break;
        case BuffType::Poisoned:
            buff->count = 9999;
            buff->activeTime = 1;
            buff->valueII = (in_damage + tower(UnlimitedTowerSkill::ToxicDamage) +
                             rune(RuneAffectType::ToxicDamage)) *
                            (1 + rune(RuneAffectType::ToxicDamage_Percent));
            break;
        case BuffType::Poisoned_Small:
            buff->count = 3;
            buff->activeTime = 1;
            buff->valueII = in_damage;
            break;
        case BuffType::Frostbite:
            buff->count = 1;
            buff->activeTime = 1;
            buff->valueII = in_damage;
            break;
        case BuffType::Electrified:
            buff->count = 2;
            buff->activeTime = 10;
            buff->valueII = in_damage;
            break;
        default:
            buff = std::make_shared<GameBuff>();
            break;
    }
    // The whole-number value drops the fraction, which the damage ticks accept; Frostbite reads
    // `valueII` instead, where an amount such as 0.5 survives.
    buff->value = static_cast<int>(buff->valueII);
    AddBuff(buff);
}

// Returns false when the chance draw fails, and true once the buff is stored, whether as a new
// entry or in place of one of its kind.
bool BuffDetectorHandler::AddBuff(BuffPtr in_buff) {
    // a chance of 0 never passes and one of 50 passes on exactly half the draws
    if (!(static_cast<float>(Draw100()) < in_buff->activeChance)) return false;
    // Has to follow the draw, because for some kinds it raises a level counter, and a failed draw
    // must not count.
    SetValueByKind(*in_buff);
    for (auto& held : buffs) {
        if (held->buffType != in_buff->buffType) continue;
        // The new buff takes over the visual already showing, so FirstActivation does not create a
        // second one. The old buff is replaced without RemovalEffect, so its bonus stays in force
        // until the new buff's first tick writes over it.
        if (held->hasActive) {
            in_buff->hasActive = true;
            in_buff->effectObject = held->effectObject;
        }
        held = in_buff;
        return true;
    }
    buffs.push_back(in_buff);
    return true;
}

// Settles the value once, when the buff is added, so a later change of maximum hit points or
// attack does not alter a running buff.
void BuffDetectorHandler::SetValueByKind(GameBuff& buff) {
    DetectorHandler* unit = detectorHandler();
    auto rounded = [](float v) { return eng::Mathf::RoundToInt(v); };
    switch (buff.buffType) {
        case BuffType::Healing:
            // The scale is a percentage: 5 on a unit with 500 maximum hit points gives 25. The
            // floor of 1 keeps a tiny or zero scale from healing nothing.
            buff.value = rounded(std::max(1.0f, (unit ? unit->MaxHp() : 0) * buff.valueScale * 0.01f));
            return;
        case BuffType::StealHP:
            buff.value = rounded(std::max(1.0f, (unit ? unit->currentAttack() : 0) * buff.valueScale * 0.01f));
            return;
        case BuffType::ArmorBrokenDef:
            ++brokenLevel;
            buff.value = rounded(buff.valueScale);
            return;
        case BuffType::AngerAtt:
            // Each successful application raises the level, and EffectTick multiplies by it. The
            // value itself stays as the caller set it.
            ++angerLevel;
            return;
        default:
            if (TakesRoundedScale(buff.buffType)) buff.value = rounded(buff.valueScale);
            return;
    }
}

void BuffDetectorHandler::Update() {
    selfTimer -= eng::Time::deltaTime();
    if (selfTimer > 0) return;
    selfTimer = TIME_TO_ROLL;
    // buffs stand still while the next map loads
    if (buffs.empty() || (MapManager::instance != nullptr && MapManager::instance->onLoading)) return;
    const float now = eng::Time::time();
    // a tick may remove the buff it runs, so the length is read again at every step
    for (size_t i = 0; i < buffs.size(); ++i) {
        // A copy of the pointer keeps the buff alive while its own tick erases it from the list.
        BuffPtr buff = buffs[i];
        // The stamp keeps a buff from being rolled twice within one interval.
        if (buff->perTime + TIME_TO_ROLL < now) {
            buff->perTime = now;
            ActiveBuff(buff);
        }
    }
}

// One roll of one buff. A dead unit's buffs neither act nor run out here; they stay listed until
// something removes them.
void BuffDetectorHandler::ActiveBuff(const BuffPtr& in_buff) {
    DetectorHandler* unit = detectorHandler();
    if (unit == nullptr || unit->IsDead()) return;
    GameBuff& buff = *in_buff;
    // Happens on the first roll, before the wait is over, so the visual can appear ahead of the
    // first effect.
    if (!buff.hasActive) {
        FirstActivation(buff);
        buff.hasActive = true;
    }
    // Takes off the nominal interval, not the measured time, so durations count in rolls.
    buff.time -= TIME_TO_ROLL;
    if (buff.time > 0) return;
    buff.time = buff.activeTime;
    // The count is tested before it is lowered, so the last effect lasts one more active time
    // before removal. Burning with a count of 4 deals four ticks, and the fifth expiry removes it;
    // Frostbite with a count of 1 slows once and is lifted at the second expiry.
    if (buff.count <= 0) {
        RemoveBuff(in_buff);
        return;
    }
    buff.count -= 1;
    if (unit->IsDead()) return;
    EffectTick(buff);
}

// The kind's name becomes part of the resource name, so the two have to match. The effect is a
// child of the unit and moves with it until RemoveBuff detaches it.
void BuffDetectorHandler::ShowEffect(GameBuff& buff, const char* prefix) {
    auto* effect = eng::GameObject::Create(std::string(prefix) + BuffTypeName(buff.buffType), transform());
    effect->transform()->SetLocalPosition(eng::Vector3::zero());
    effect_templates::DressStatusEffect(*effect);
    buff.effectObject = effect;
}

void BuffDetectorHandler::FirstActivation(GameBuff& buff) {
    switch (VisualOf(buff.buffType)) {
        case Visual::QualityBuff:
            // The setting is read once per buff: with a lower one no effect object is made, and
            // raising it later does not add one to a running buff.
            if (GameSettings::QualitySettingNum >= 1) {
                // The small variants share the visual of the full ones, which is why the name is
                // not built from the kind.
                const bool burn = buff.buffType == BuffType::Burning || buff.buffType == BuffType::Burning_Small;
                auto* effect = eng::GameObject::Create(burn ? "Buff_Burning" : "Buff_Poisoned", transform());
                effect_templates::DressStatusEffect(*effect);
                buff.effectObject = effect;
            }
            return;
        case Visual::Buff:
            // Set here as well as in the tick, so the protection starts with the visual and not
            // after the first wait.
            if (buff.buffType == BuffType::Invincible) detectorHandler()->isBuffInvincible = true;
            ShowEffect(buff, "Buff_");
            return;
        case Visual::Medal:
            ShowEffect(buff, "MedalSkill_");
            return;
        case Visual::None:
            return;
    }
}

// Applies one effect; ActiveBuff has already made sure that the unit exists and lives.
void BuffDetectorHandler::EffectTick(GameBuff& buff) {
    DetectorHandler* unit = detectorHandler();
    ExtraAbilitiesData& bonus = unit->buffData;
    const eng::Vector3 hitPosition = transform()->position() + eng::Vector3::up();
    // Tick damage goes through the unit's GetHit with no attacker, at a point one unit above its
    // origin.
    auto tickHit = [&](DamageType type, int damage) {
        DamageInfo info;
        info.damage = damage;
        info.type = type;
        unit->GetHit(nullptr, hitPosition, info);
    };
    if (const BonusRow* row = BonusRowOf(buff.buffType)) {
        bonus.*(row->field) = static_cast<float>(buff.value);
        return;
    }
    switch (buff.buffType) {
        case BuffType::Burning:
        case BuffType::Burning_Small:
            tickHit(DamageType::Burning, std::max(1, buff.value));
            return;
        case BuffType::Poisoned:
        case BuffType::Poisoned_Small:
            tickHit(DamageType::Poisoned, std::max(1, buff.value));
            return;
        case BuffType::Burning_Blue: {
            int damage = std::max(1, buff.value);
            // The halving is for Enemy_Boss alone, not the mini boss, and drops the remainder: 7
            // becomes 3.
            if (unit->roleType() == RoleType::Enemy_Boss) damage /= 2;
            tickHit(DamageType::Burning_Blue, damage);
            return;
        }
        case BuffType::Frostbite:
            // Where SlowController returns false, the animator's run multiplier is set to half
            // instead.
            if (!unit->SlowController(buff.valueII)) SetRunMultiplier(*gameObject(), 0.5f);
            return;
        case BuffType::FreezeSpd:
            unit->SlowController(buff.valueII);
            return;
        case BuffType::Healing:
        case BuffType::StealHP: {
            float heal = static_cast<float>(buff.value);
            // Cuts the heal to what is missing: at 95 of 100 a heal of 10 becomes 5, and the text
            // reads "+ 5". A unit already above its maximum gets 0 and loses nothing.
            if (unit->currentHp + heal > unit->MaxHp()) heal = std::max(0.0f, unit->MaxHp() - unit->currentHp);
            unit->currentHp += heal;
            unit->RefreshHpBar();
            lastHealText = "+ " + std::to_string(static_cast<int>(std::floor(heal)));
            return;
        }
        case BuffType::Invincible:
            unit->isBuffInvincible = true;
            return;
        case BuffType::Powerup_RunSpeed:
            // A value of 30 gives a factor of 1.3. It is stored before runSpeed() is called, since
            // the speed is worked out at the moment it is read.
            bonus.walkSpeed = 1 + static_cast<float>(buff.value) * 0.01f;
            SetRunMultiplier(*gameObject(), unit->runSpeed());
            return;
        case BuffType::AngerAtt:
            // With a value of 5 the third application gives 15; the product is assigned, so
            // further ticks at the same level leave it at 15.
            bonus.AngerAtt = static_cast<float>(buff.value * angerLevel);
            return;
        case BuffType::RoarBuff:
            unit->toRoar = static_cast<float>(buff.value);
            return;
        case BuffType::Bloodletting:
            unit->AddHp(static_cast<float>(buff.value) * 0.1f);
            return;
        case BuffType::ReversionHeal:
            // The value serves as both threshold and heal. At 30, a unit above 30% of its maximum
            // ends the buff: the zeroed count makes the next expiry remove it. At or below 30%,
            // five ticks raise the counter and the sixth passes 3 points to AddHp. The waiting
            // ticks use up the buff's count too.
            if (unit->MaxHp() > 0 && unit->currentHp / unit->MaxHp() > static_cast<float>(buff.value) * 0.01f) {
                healCount = 0;
                buff.count = 0;
            } else if (healCount >= 5) {
                unit->AddHp(static_cast<float>(buff.value) * 0.1f);
                healCount = 0;
            } else {
                ++healCount;
            }
            return;
        default:
            return;
    }
}

// Undoes what a kind left on the unit. It also runs for a buff that is removed before its first
// tick, so it writes the resting values without asking what was applied. Damage and healing ticks
// have nothing to take back.
void BuffDetectorHandler::RemovalEffect(GameBuff& buff) {
    DetectorHandler* unit = detectorHandler();
    if (unit == nullptr) return;
    ExtraAbilitiesData& bonus = unit->buffData;
    if (const BonusRow* row = BonusRowOf(buff.buffType)) {
        bonus.*(row->field) = 0;
        return;
    }
    switch (buff.buffType) {
        case BuffType::Frostbite:
            // A rate of 1 is full speed. The fallback rebuilds the multiplier from its bonuses: a
            // run speed rate of 0.1 and a rune value of 0.05 give 1.15.
            if (!unit->SlowController(1)) {
                SetRunMultiplier(*gameObject(), 1 + BattleContext::CurrentRunSpeedRate() +
                                                    BattleRulesView::RuneValue(RuneAffectType::MoveSpeed_Percent));
            }
            return;
        case BuffType::Invincible:
            unit->isBuffInvincible = false;
            return;
        case BuffType::BloodyAtt:
            bonus.BloodyAtt = 0;
            return;
        case BuffType::Soul:
            bonus.SoulAtt = 0;
            bonus.SoulDef = 0;
            return;
        case BuffType::Powerup_RunSpeed:
            // Walk speed and freeze speed rest at 1 because they are factors; the added bonuses
            // rest at 0.
            bonus.walkSpeed = 1;
            SetRunMultiplier(*gameObject(), unit->runSpeed());
            return;
        case BuffType::FreezeSpd:
            bonus.FreezeSpd = 1;
            SetRunMultiplier(*gameObject(), unit->runSpeed());
            return;
        case BuffType::ArmorBrokenDef:
            brokenLevel = 0;
            bonus.ArmorBrokenDef = 0;
            return;
        case BuffType::AngerAtt:
            bonus.AngerAtt = 0;
            // Back to 0, so the next application starts again at level 1.
            angerLevel = 0;
            return;
        case BuffType::RoarBuff:
            unit->toRoar = 0;
            return;
        default:
            return;
    }
}

void BuffDetectorHandler::RemoveBuff(const BuffPtr& in_buff) {
    // The argument may refer to the entry in `buffs` that is about to be erased; this copy keeps
    // both the buff and the comparison below valid.
    BuffPtr keep = in_buff;
    if (eng::GameObject* effect = keep->effectObject.get()) {
        // Detached first, so the effect object no longer belongs to the unit when it is switched
        // off.
        effect->transform()->SetParent(nullptr);
        effect->SetActive(false);
        keep->effectObject = nullptr;
    }
    RemovalEffect(*keep);
    std::erase(buffs, keep);
}

void BuffDetectorHandler::RemoveAllBuff() {
    // Walks a copy, because RemoveBuff erases from `buffs` at each step.
    std::vector<BuffPtr> all = buffs;
    for (const BuffPtr& buff : all) RemoveBuff(buff);
    buffs.clear();
}

// AddBuff holds one buff per kind, so the first match is the sole one. The pointer stays good only
// as long as the buff is listed or otherwise held.
GameBuff* BuffDetectorHandler::Find(BuffType type) const {
    for (const BuffPtr& buff : buffs) {
        if (buff->buffType == type) return buff.get();
    }
    return nullptr;
}

// Lists this unit first, then living enemies from near to far. Distances are measured from this
// unit, not from the last link: with enemies at 2, 5 and 9 units and a limit of 8, the result is
// this unit and the enemies at 2 and 5.
std::vector<DetectorHandler*> BuffDetectorHandler::getChainHitList(float _maxDis) {
    DetectorHandler* self = detectorHandler();
    std::vector<DetectorHandler*> list{self};
    const std::vector<DetectorHandler*> enemies = BattleContext::CurrentEnemies();
    const eng::Vector3 origin = transform()->position();
    // The list grows inside the loop, one enemy per pass, and the loop ends at the first pass that
    // finds none.
    for (size_t step = 0; step < list.size(); ++step) {
        DetectorHandler* nearest = nullptr;
        float nearestDistance = 0;
        for (DetectorHandler* enemy : enemies) {
            if (enemy == nullptr || enemy == self || enemy->IsDead()) continue;
            if (std::find(list.begin(), list.end(), enemy) != list.end()) continue;
            const float d = eng::Vector3::Distance(origin, enemy->transform()->position());
            // Both bounds are excluded, so an enemy at exactly the limit, or on the very same
            // spot, is left out.
            if (d <= 0 || d >= _maxDis) continue;
            if (nearest == nullptr || d < nearestDistance) {
                nearest = enemy;
                nearestDistance = d;
            }
        }
        if (nearest == nullptr) break;
        list.push_back(nearest);
    }
    return list;
}
