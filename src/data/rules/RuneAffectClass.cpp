/*
 * Gives access to the float members of RuneAffectClass by kind number, so that code holding a
 * number can reach the matching member without a long switch. A hand-written table pairs each kind
 * with a pointer to its member, compile-time checks prove that the kinds are complete and in
 * order, and a second array indexed directly by kind is then built from it. Field reads only that
 * second array and applies the pointer it finds to the object it was called on. All of this is
 * constant data prepared by the compiler, so no start-up step or call order is needed.
 */
#include "data/rules/RuneAffectClass.h"

#include <array>
#include <cstddef>

namespace {

// One row of the hand-written table. It names a member of the class rather than a value in some
// object, so a single table serves every RuneAffectClass instance and holds no state of its own.
struct RuneAffectField {
    // The numeric value of the kind matters, not just its identity: it is compared with the
    // running number in the check below and later becomes the index into the lookup array.
    RuneAffectType kind;
    // A pointer to member is not an address. It says which float is meant and gives a real
    // location only when combined with an object, as Field does with this. Its type admits float
    // members only, so a member of another type could not be listed here without changing the
    // lookup and the return type of Field as well.
    float RuneAffectClass::*field;
};

// Rows follow the numeric order of the kinds, starting at 0, so a new kind has to be inserted at
// its own place and not simply appended. The two names in a row usually match but need not:
// ShieldFaster_Percent goes with SheildFaster_Percent, and EmblemEnd with EmblemEnd_Percent. The
// checks after the table look at the kinds alone. A row that names the wrong float, or the same
// float as another row, still compiles, so compare both halves by eye when editing.
constexpr RuneAffectField kRuneAffectFields[] = {
    {RuneAffectType::MeleeDamage_Percent, &RuneAffectClass::MeleeDamage_Percent},
    {RuneAffectType::MeleeDamage, &RuneAffectClass::MeleeDamage},
    {RuneAffectType::MagicDamage_Percent, &RuneAffectClass::MagicDamage_Percent},
    {RuneAffectType::MagicDamage, &RuneAffectClass::MagicDamage},
    {RuneAffectType::Hp_Percent, &RuneAffectClass::Hp_Percent},
    {RuneAffectType::Hp, &RuneAffectClass::Hp},
    {RuneAffectType::ReduceMeleeDamage, &RuneAffectClass::ReduceMeleeDamage},
    {RuneAffectType::ReduceMeleeDamage_Percent, &RuneAffectClass::ReduceMeleeDamage_Percent},
    {RuneAffectType::ReduceMagicDamage, &RuneAffectClass::ReduceMagicDamage},
    {RuneAffectType::ReduceMagicDamage_Percent, &RuneAffectClass::ReduceMagicDamage_Percent},
    {RuneAffectType::MissRate_Percent, &RuneAffectClass::MissRate_Percent},
    {RuneAffectType::MoveSpeed_Percent, &RuneAffectClass::MoveSpeed_Percent},
    {RuneAffectType::AttackSpeed_Percent, &RuneAffectClass::AttackSpeed_Percent},
    {RuneAffectType::Heal, &RuneAffectClass::Heal},
    {RuneAffectType::RedHeartDropRate_Percent, &RuneAffectClass::RedHeartDropRate_Percent},
    {RuneAffectType::CriticalChance_Percent, &RuneAffectClass::CriticalChance_Percent},
    {RuneAffectType::CriticalDamage_Percent, &RuneAffectClass::CriticalDamage_Percent},
    {RuneAffectType::MoreCoin_Percent, &RuneAffectClass::MoreCoin_Percent},
    {RuneAffectType::CharacterExp_Percent, &RuneAffectClass::CharacterExp_Percent},
    {RuneAffectType::BattleExp_Percent, &RuneAffectClass::BattleExp_Percent},
    {RuneAffectType::Invincible_Percent, &RuneAffectClass::Invincible_Percent},
    {RuneAffectType::Revive_Percent, &RuneAffectClass::Revive_Percent},
    {RuneAffectType::AntiTrap_Percent, &RuneAffectClass::AntiTrap_Percent},
    {RuneAffectType::FireDamage_Percent, &RuneAffectClass::FireDamage_Percent},
    {RuneAffectType::FireDamage, &RuneAffectClass::FireDamage},
    {RuneAffectType::ToxicDamage_Percent, &RuneAffectClass::ToxicDamage_Percent},
    {RuneAffectType::ToxicDamage, &RuneAffectClass::ToxicDamage},
    {RuneAffectType::LightningDamage_Percent, &RuneAffectClass::LightningDamage_Percent},
    {RuneAffectType::LightningDamage, &RuneAffectClass::LightningDamage},
    {RuneAffectType::IceEffect_Percent, &RuneAffectClass::IceEffect_Percent},
    {RuneAffectType::DamageToEnemy, &RuneAffectClass::DamageToEnemy},
    {RuneAffectType::DamageToEnemy_Percent, &RuneAffectClass::DamageToEnemy_Percent},
    {RuneAffectType::DamageToBoss, &RuneAffectClass::DamageToBoss},
    {RuneAffectType::DamageToBoss_Percent, &RuneAffectClass::DamageToBoss_Percent},
    {RuneAffectType::MeleeWillWithSwordWind_Percent, &RuneAffectClass::MeleeWillWithSwordWind_Percent},
    {RuneAffectType::MagicWillWithRicochet_Percent, &RuneAffectClass::MagicWillWithRicochet_Percent},
    {RuneAffectType::MagicWillWithBouncyWall_Percent, &RuneAffectClass::MagicWillWithBouncyWall_Percent},
    {RuneAffectType::MagicWillWithPiercingShot_Percent, &RuneAffectClass::MagicWillWithPiercingShot_Percent},
    {RuneAffectType::MagicWillWithMultishot_Percent, &RuneAffectClass::MagicWillWithMultishot_Percent},
    {RuneAffectType::AfterGotHeadShotMoreChance_Percent, &RuneAffectClass::AfterGotHeadShotMoreChance_Percent},
    {RuneAffectType::AfterGotRotateSwordFaster_Percent, &RuneAffectClass::AfterGotRotateSwordFaster_Percent},
    {RuneAffectType::AfterGotJumpAttackDamageUp_Percent, &RuneAffectClass::AfterGotJumpAttackDamageUp_Percent},
    {RuneAffectType::KnockBack_Percent, &RuneAffectClass::KnockBack_Percent},
    {RuneAffectType::ProjectileSlow_Percent, &RuneAffectClass::ProjectileSlow_Percent},
    {RuneAffectType::AttackInvincible_Percent, &RuneAffectClass::AttackInvincible_Percent},
    {RuneAffectType::GetHitAddDamage_Percent, &RuneAffectClass::GetHitAddDamage_Percent},
    {RuneAffectType::GetHitAddAttackSpeed_Percent, &RuneAffectClass::GetHitAddAttackSpeed_Percent},
    {RuneAffectType::GetHitAddCriticalChance_Percent, &RuneAffectClass::GetHitAddCriticalChance_Percent},
    {RuneAffectType::GetHitAddCriticalDamage_Percent, &RuneAffectClass::GetHitAddCriticalDamage_Percent},
    {RuneAffectType::GetHitInvincible_Percent, &RuneAffectClass::GetHitInvincible_Percent},
    {RuneAffectType::ReduceDamageFromEnemy_Percent, &RuneAffectClass::ReduceDamageFromEnemy_Percent},
    {RuneAffectType::ReduceDamageFromBoss_Percent, &RuneAffectClass::ReduceDamageFromBoss_Percent},
    {RuneAffectType::ReduceDamageFromDarkPowerfulEnemy_Percent, &RuneAffectClass::ReduceDamageFromDarkPowerfulEnemy_Percent},
    {RuneAffectType::ReduceDamageWhenAttackOrShooting_Percent, &RuneAffectClass::ReduceDamageWhenAttackOrShooting_Percent},
    {RuneAffectType::ShieldFaster_Percent, &RuneAffectClass::SheildFaster_Percent},
    {RuneAffectType::RedHeartHeal, &RuneAffectClass::RedHeartHeal},
    {RuneAffectType::RedHeartHeal_Percent, &RuneAffectClass::RedHeartHeal_Percent},
    {RuneAffectType::BloodThirstSkillHeal, &RuneAffectClass::BloodThirstSkillHeal},
    {RuneAffectType::BloodThirstSkillHeal_Percent, &RuneAffectClass::BloodThirstSkillHeal_Percent},
    {RuneAffectType::RejuvenationHeal_Percent, &RuneAffectClass::RejuvenationHeal_Percent},
    {RuneAffectType::RejuvenationHealFaster, &RuneAffectClass::RejuvenationHealFaster},
    {RuneAffectType::EmblemFaster_Percent, &RuneAffectClass::EmblemFaster_Percent},
    {RuneAffectType::EmblemStart, &RuneAffectClass::EmblemStart},
    {RuneAffectType::EmblemEnd, &RuneAffectClass::EmblemEnd_Percent},
    {RuneAffectType::HeadShotAfterHeal, &RuneAffectClass::HeadShotAfterHeal},
    {RuneAffectType::MeleeKillHeal_Percent, &RuneAffectClass::MeleeKillHeal_Percent},
    {RuneAffectType::MagicKillHeal_Percent, &RuneAffectClass::MagicKillHeal_Percent},
    {RuneAffectType::LevelUpAddHp, &RuneAffectClass::LevelUpAddHp},
    {RuneAffectType::LevelUpAddHp_Percent, &RuneAffectClass::LevelUpAddHp_Percent},
    {RuneAffectType::SkillChance_HP_UP, &RuneAffectClass::SkillChance_HP_UP},
    {RuneAffectType::SkillChance_ATK_UP_BIG, &RuneAffectClass::SkillChance_ATK_UP_BIG},
    {RuneAffectType::SkillChance_Multishot, &RuneAffectClass::SkillChance_Multishot},
    {RuneAffectType::SkillChance_Ricochet, &RuneAffectClass::SkillChance_Ricochet},
    {RuneAffectType::SkillChance_FrontArrow, &RuneAffectClass::SkillChance_FrontArrow},
    {RuneAffectType::SkillChance_PiercingShot, &RuneAffectClass::SkillChance_PiercingShot},
    {RuneAffectType::SkillChance_BouncyWall, &RuneAffectClass::SkillChance_BouncyWall},
    {RuneAffectType::SkillChance_DiagonalArrows, &RuneAffectClass::SkillChance_DiagonalArrows},
    {RuneAffectType::SkillChance_SideArrows, &RuneAffectClass::SkillChance_SideArrows},
    {RuneAffectType::SkillChance_RearArrow, &RuneAffectClass::SkillChance_RearArrow},
    {RuneAffectType::SkillChance_Bolt, &RuneAffectClass::SkillChance_Bolt},
    {RuneAffectType::SkillChance_Freeze, &RuneAffectClass::SkillChance_Freeze},
    {RuneAffectType::SkillChance_PoisonTouch, &RuneAffectClass::SkillChance_PoisonTouch},
    {RuneAffectType::SkillChance_Blaze, &RuneAffectClass::SkillChance_Blaze},
    {RuneAffectType::SkillChance_ChillingBlast, &RuneAffectClass::SkillChance_ChillingBlast},
    {RuneAffectType::SkillChance_DeathBomb, &RuneAffectClass::SkillChance_DeathBomb},
    {RuneAffectType::SkillChance_ShieldGuard, &RuneAffectClass::SkillChance_ShieldGuard},
    {RuneAffectType::SkillChance_BloodThirst, &RuneAffectClass::SkillChance_BloodThirst},
    {RuneAffectType::SkillChance_FireStrike, &RuneAffectClass::SkillChance_FireStrike},
    {RuneAffectType::SkillChance_FrostStrike, &RuneAffectClass::SkillChance_FrostStrike},
    {RuneAffectType::SkillChance_ToxicStrike, &RuneAffectClass::SkillChance_ToxicStrike},
    {RuneAffectType::SkillChance_BoltStrike, &RuneAffectClass::SkillChance_BoltStrike},
    {RuneAffectType::SkillChance_CritMaster_BIG, &RuneAffectClass::SkillChance_CritMaster_BIG},
    {RuneAffectType::SkillChance_DodgeMaster, &RuneAffectClass::SkillChance_DodgeMaster},
    {RuneAffectType::SkillChance_Headshot, &RuneAffectClass::SkillChance_Headshot},
    {RuneAffectType::SkillChance_Attack_Speed_Up_Big, &RuneAffectClass::SkillChance_AttackSpeedUpBig},
    {RuneAffectType::SkillChance_SlowProjectile, &RuneAffectClass::SkillChance_SlowProjectile},
    {RuneAffectType::SkillChance_Smart, &RuneAffectClass::SkillChance_Smart},
    {RuneAffectType::SkillChance_StrongHeart, &RuneAffectClass::SkillChance_StrongHeart},
    {RuneAffectType::SkillChance_DeathNova, &RuneAffectClass::SkillChance_DeathNova},
    {RuneAffectType::SkillChance_TrapNoDamage, &RuneAffectClass::SkillChance_TrapNoDamage},
    {RuneAffectType::SkillChance_RageSpeed, &RuneAffectClass::SkillChance_RageSpeed},
    {RuneAffectType::SkillChance_RageAttack, &RuneAffectClass::SkillChance_RageAttack},
    {RuneAffectType::SkillChance_RageHeart, &RuneAffectClass::SkillChance_RageHeart},
    {RuneAffectType::SkillChance_RageMiss, &RuneAffectClass::SkillChance_RageMiss},
    {RuneAffectType::SkillChance_SwordWind, &RuneAffectClass::SkillChance_SwordWind},
    {RuneAffectType::SkillChance_PowerRangeUp, &RuneAffectClass::SkillChance_PowerRangeUp},
    {RuneAffectType::SkillChance_RestoreMagicFast, &RuneAffectClass::SkillChance_RestoreMagicFast},
    {RuneAffectType::SkillChance_NoGetHitGoNextRound_Hp, &RuneAffectClass::SkillChance_NoGetHitGoNextRound_Hp},
    {RuneAffectType::SkillChance_NoGetHitGoNextRound_Attack, &RuneAffectClass::SkillChance_NoGetHitGoNextRound_Attack},
    {RuneAffectType::SkillChance_NoGetHitGoNextRound_AttackSpeed, &RuneAffectClass::SkillChance_NoGetHitGoNextRound_AttackSpeed},
    {RuneAffectType::SkillChance_NoGetHitGoNextRound_Critical, &RuneAffectClass::SkillChance_NoGetHitGoNextRound_Critical},
    {RuneAffectType::SkillChance_GetHitRestoreHp, &RuneAffectClass::SkillChance_GetHitRestoreHp},
    {RuneAffectType::SkillChance_MeleeKillAddAttack, &RuneAffectClass::SkillChance_MeleeKillAddAttack},
    {RuneAffectType::SkillChance_MagicKillAddAttack, &RuneAffectClass::SkillChance_MagicKillAddAttack},
    {RuneAffectType::SkillChance_RunSpeed_Big, &RuneAffectClass::SkillChance_RunSpeed_Big},
    {RuneAffectType::SkillChance_MeleeBolt, &RuneAffectClass::SkillChance_MeleeBolt},
    {RuneAffectType::SkillChance_MeleeFreeze, &RuneAffectClass::SkillChance_MeleeFreeze},
    {RuneAffectType::SkillChance_MeleePoisonTouch, &RuneAffectClass::SkillChance_MeleePoisonTouch},
    {RuneAffectType::SkillChance_MeleeBlaze, &RuneAffectClass::SkillChance_MeleeBlaze},
    {RuneAffectType::SkillChance_JumpAttack, &RuneAffectClass::SkillChance_JumpAttack},
    {RuneAffectType::SkillChance_SwordMaster, &RuneAffectClass::SkillChance_SwordMaster},
    {RuneAffectType::SkillChance_Defend, &RuneAffectClass::SkillChance_Defend},
    {RuneAffectType::MeleeDrop_Percent, &RuneAffectClass::MeleeDrop_Percent},
    {RuneAffectType::MagicDrop_Percent, &RuneAffectClass::MagicDrop_Percent},
    {RuneAffectType::ArmorDrop_Percent, &RuneAffectClass::ArmorDrop_Percent},
    {RuneAffectType::RingDrop_Percent, &RuneAffectClass::RingDrop_Percent},
    {RuneAffectType::EmblemDrop_Percent, &RuneAffectClass::EmblemDrop_Percent},
    {RuneAffectType::UpgradeEquipMaterialDrop_Percent, &RuneAffectClass::UpgradeEquipMaterialDrop_Percent},
    {RuneAffectType::UpgradeHeroMaterialDrop_Percent, &RuneAffectClass::UpgradeHeroMaterialDrop_Percent},
    {RuneAffectType::DevilAppear_Percent, &RuneAffectClass::DevilAppear_Percent},
    {RuneAffectType::MasterAppear_Percent, &RuneAffectClass::MasterAppear_Percent},
    {RuneAffectType::AfterReviveInvincible, &RuneAffectClass::AfterReviveInvincible},
    {RuneAffectType::AfterReviveAllEnemyDie, &RuneAffectClass::AfterReviveAllEnemyDie},
    {RuneAffectType::AfterReviveAddAttack, &RuneAffectClass::AfterReviveAddAttack},
    {RuneAffectType::AfterReviveAddAttackSpeed, &RuneAffectClass::AfterReviveAddAttackSpeed},
    {RuneAffectType::AfterReviveAddCriticalChance, &RuneAffectClass::AfterReviveAddCriticalChance},
    {RuneAffectType::AfterReviveAddCriticalDamage, &RuneAffectClass::AfterReviveAddCriticalDamage},
    {RuneAffectType::ReviveTwoTimes, &RuneAffectClass::ReviveTwoTimes},
    {RuneAffectType::NoGetHitAddAttackInStart3Sec, &RuneAffectClass::NoGetHitAddAttackInStart3Sec},
    {RuneAffectType::NoGetHitAddAttackSpeedInStart3Sec, &RuneAffectClass::NoGetHitAddAttackSpeedInStart3Sec},
    {RuneAffectType::NoGetHitAddCriticalChanceInStart3Sec, &RuneAffectClass::NoGetHitAddCriticalChanceInStart3Sec},
    {RuneAffectType::NoGetHitAddCriticalDamageInStart3Sec, &RuneAffectClass::NoGetHitAddCriticalDamageInStart3Sec},
    {RuneAffectType::NoGetHitAddHp, &RuneAffectClass::NoGetHitAddHp},
    {RuneAffectType::NoGetHitAddHp_Percent, &RuneAffectClass::NoGetHitAddHp_Percent},
};

// Every kind but 59 once, in ascending number, so the lookup below can be built by position.
constexpr bool CoversEveryKindButFiftyNine() {
    // Holds the kind number the next row must carry. It walks in step with the table, except that
    // it jumps over one number, so a row's position equals its kind only before the gap: position
    // 58 holds kind 58, but position 59 holds kind 60.
    int expected = 0;
    for (const auto& row : kRuneAffectFields) {
        // The step over the gap happens before the comparison. When 58 has been matched, expected
        // becomes 59, is moved on to 60 here, and the next row must then be kind 60. A row for
        // DieRevive_Percent itself would therefore be refused, because its 59 would be compared
        // with 60. Giving that kind a member means removing this line and adjusting the row count
        // check as well.
        if (expected == static_cast<int>(RuneAffectType::DieRevive_Percent)) ++expected;
        // One comparison catches several mistakes. A repeated kind is lower than the expected
        // number, a forgotten one makes the following row too high, and two swapped rows fail at
        // the first of them.
        if (static_cast<int>(row.kind) != expected) return false;
        ++expected;
    }
    // The loop alone cannot notice rows missing at the end, since it simply stops early. Comparing
    // the final number with the count closes that hole: if the last row were left out, expected
    // would end one short of kRuneAffectTypeCount and the result would be false.
    return expected == kRuneAffectTypeCount;
}
// This overlaps with the order check but gives a clearer message when a row is merely missing or
// surplus. Raising kRuneAffectTypeCount without adding a row stops the build here.
static_assert(std::size(kRuneAffectFields) == kRuneAffectTypeCount - 1, "one field per kind but 59");
// The array built next relies on this. It guarantees that each kind is a valid index, that no row
// overwrites another, and that exactly one slot stays unfilled.
static_assert(CoversEveryKindButFiftyNine(), "fields listed in kind order, 59 left out");

// Rearranges the rows so that the kind itself is the index, which lets Field find a member in one
// step instead of searching the table. The position in the table cannot be used for that, because
// rows after the gap sit one place lower than their number.
constexpr std::array<float RuneAffectClass::*, kRuneAffectTypeCount> MakeFieldByKind() {
    // The empty braces set each slot to a null member pointer. Slot 59 is never assigned
    // afterwards and keeps that null, which is how Field recognises a kind without a member.
    // Without the braces the array would start out uninitialised.
    std::array<float RuneAffectClass::*, kRuneAffectTypeCount> byKind{};
    for (const auto& row : kRuneAffectFields) byKind[static_cast<std::size_t>(row.kind)] = row.field;
    return byKind;
}
// Being constexpr, the array is filled during compilation, so Field also works when it is called
// from the initializer of another static object.
constexpr auto kFieldByKind = MakeFieldByKind();

}  // namespace

// Returns a pointer into this very object, so the caller can both read and change the value
// through it. Field(5), for example, yields the address of Hp. The pointer lives only as long as
// the object and does not follow a copy of it. Callers must test for null, which is the answer for
// a number outside the range and for the kind that has no member.
float* RuneAffectClass::Field(int kind) {
    // The range is tested while the number is still signed. After the conversion to an unsigned
    // index, -1 would turn into a huge value and read far outside the array.
    if (kind < 0 || kind >= kRuneAffectTypeCount) return nullptr;
    const auto member = kFieldByKind[static_cast<std::size_t>(kind)];
    // The null test has to come before the member pointer is applied, since using a null one is
    // undefined. A member at the very start of the object is still not null, because a pointer to
    // a real member never compares equal to the null member pointer.
    return member ? &(this->*member) : nullptr;
}

// Shares the lookup with the other overload, so the range and null rules exist in one place. The
// cast is needed to select that overload; without it this function would call itself without end.
// Removing const is allowed here because the other overload only works out an address and writes
// nothing, and the result becomes a pointer to const float again on return. That must stay true:
// if the changeable overload ever began to modify the object, this call would break the promise of
// const.
const float* RuneAffectClass::Field(int kind) const { return const_cast<RuneAffectClass*>(this)->Field(kind); }
