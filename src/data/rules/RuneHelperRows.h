/*
 * Holds two constant tables, one for sub kinds and one for main kinds, with a look-up function for
 * each. A caller passes the kind number stored in a rune and gets a pointer to its row, or null,
 * and then reads the text id, the percent flag or the effect kinds from it. The value formulas are
 * not here; they live in RuneHelper.cpp and are chosen by the same numbers. The look-ups depend on
 * the order of the rows, which the static asserts check at compile time, so a misplaced row stops
 * the build instead of giving a wrong effect.
 */
#pragma once
// The per-kind facts of the rune rules: for each sub kind its description text, whether its value
// reads as a percentage and the summed effect kind(s) it feeds; for each main kind its text and the
// effect kind(s) it feeds. Only the rune rules include this.
#include <cstddef>
#include <iterator>

#include "data/types/RuneAffectType.h"
#include "data/rules/RuneHelper.h"

namespace rune_rows {

// The second target of a row that feeds one kind only.
inline constexpr auto kAddsNothingMore = static_cast<RuneAffectType>(-1);

// One sub kind and what the rules need to know about it. The rows are filled by position, so the
// order of these fields must match the order of the values in each row. Adding a kind takes more
// than a row: it also needs its enum entry, a higher kSubRuneTypeCount and a branch in
// GetHighestRandomSubRuneValue, without which its range is 0 to 0.
struct SubRuneRow {
    // The key of FindSubRow. The numbers run in blocks with gaps between them (29 is followed by
    // 1001, 1023 by 2001), so a row cannot be reached by using the kind as an index.
    SubRuneType kind;
    // Must not be 0, which GetSubSkillDescId returns for a number without a row. The ids do not
    // follow the row order, so they have to be written out and cannot be worked out from the
    // position: FireDamage has 200015 and FireDamage_Percent has 200014, while RedHeartHeal has
    // 200146 between 200052 and 200053.
    int descId;
    // Answers CheckSubRuneIsPercent and nothing else. Whether a summed effect is divided by 100 is
    // decided separately, by effect kind, in the kFlatKinds list of RuneHelperEffects.cpp, so
    // changing this flag does not change the number that GetRuneAffectValue returns.
    bool percent;
    // The effect kind whose sum the rune's value is added to. Several sub kinds may share one:
    // AllAttack, MeleeAttack and nothing but their rows tie them both to MeleeDamage, so 10 from
    // the first and 5 from the second make 15 there.
    RuneAffectType adds;
    // A second effect that receives the same value, not a share of it: an AllAttack worth 10 adds
    // 10 to MeleeDamage and another 10 to MagicDamage. Rows with one target must say
    // kAddsNothingMore here, because a left-out field would be zero-initialized and name whatever
    // effect kind has the number 0.
    RuneAffectType alsoAdds;
};

// Most sub kinds feed the effect kind of the same name; the two-target rows and the renamed ones
// (MaxHp to Hp, Miss_Percent to MissRate_Percent, CoinMore_Percent to MoreCoin_Percent and the
// like) are the exceptions.
inline constexpr SubRuneRow kSubRuneRows[] = {
    {SubRuneType::AllAttack, 200001, false, RuneAffectType::MeleeDamage, RuneAffectType::MagicDamage},
    {SubRuneType::AllAttack_Percent, 200002, true, RuneAffectType::MeleeDamage_Percent, RuneAffectType::MagicDamage_Percent},
    {SubRuneType::MagicAttack, 200003, false, RuneAffectType::MagicDamage, kAddsNothingMore},
    {SubRuneType::MagicAttack_Percent, 200004, true, RuneAffectType::MagicDamage_Percent, kAddsNothingMore},
    {SubRuneType::MeleeAttack, 200005, false, RuneAffectType::MeleeDamage, kAddsNothingMore},
    {SubRuneType::MeleeAttack_Percent, 200006, true, RuneAffectType::MeleeDamage_Percent, kAddsNothingMore},
    {SubRuneType::DamageToEnemy, 200007, false, RuneAffectType::DamageToEnemy, kAddsNothingMore},
    {SubRuneType::DamageToEnemy_Percent, 200008, true, RuneAffectType::DamageToEnemy_Percent, kAddsNothingMore},
    {SubRuneType::DamageToBoss, 200009, false, RuneAffectType::DamageToBoss, kAddsNothingMore},
    {SubRuneType::DamageToBoss_Percent, 200010, true, RuneAffectType::DamageToBoss_Percent, kAddsNothingMore},
    {SubRuneType::CriticalChance_Percent, 200011, true, RuneAffectType::CriticalChance_Percent, kAddsNothingMore},
    {SubRuneType::CriticalDamage_Percent, 200012, true, RuneAffectType::CriticalDamage_Percent, kAddsNothingMore},
    {SubRuneType::AttackSpeed_Percent, 200013, true, RuneAffectType::AttackSpeed_Percent, kAddsNothingMore},
    {SubRuneType::FireDamage, 200015, false, RuneAffectType::FireDamage, kAddsNothingMore},
    {SubRuneType::FireDamage_Percent, 200014, true, RuneAffectType::FireDamage_Percent, kAddsNothingMore},
    {SubRuneType::ToxicDamage, 200017, false, RuneAffectType::ToxicDamage, kAddsNothingMore},
    {SubRuneType::ToxicDamage_Percent, 200016, true, RuneAffectType::ToxicDamage_Percent, kAddsNothingMore},
    {SubRuneType::LightningDamage, 200019, false, RuneAffectType::LightningDamage, kAddsNothingMore},
    {SubRuneType::LightningDamage_Percent, 200018, true, RuneAffectType::LightningDamage_Percent, kAddsNothingMore},
    {SubRuneType::IceEffect_Percent, 200020, true, RuneAffectType::IceEffect_Percent, kAddsNothingMore},
    {SubRuneType::MeleeWillWithSwordWind_Percent, 200021, true, RuneAffectType::MeleeWillWithSwordWind_Percent, kAddsNothingMore},
    {SubRuneType::MagicWillWithRicochet_Percent, 200022, true, RuneAffectType::MagicWillWithRicochet_Percent, kAddsNothingMore},
    {SubRuneType::MagicWillWithBouncyWall_Percent, 200023, true, RuneAffectType::MagicWillWithBouncyWall_Percent, kAddsNothingMore},
    {SubRuneType::MagicWillWithPiercingShot_Percent, 200024, true, RuneAffectType::MagicWillWithPiercingShot_Percent, kAddsNothingMore},
    {SubRuneType::MagicWillWithMultishot_Percent, 200025, true, RuneAffectType::MagicWillWithMultishot_Percent, kAddsNothingMore},
    {SubRuneType::AfterGotHeadShotMoreChance_Percent, 200026, true, RuneAffectType::AfterGotHeadShotMoreChance_Percent, kAddsNothingMore},
    {SubRuneType::AfterGotRotateSwordFaster_Percent, 200027, true, RuneAffectType::AfterGotRotateSwordFaster_Percent, kAddsNothingMore},
    {SubRuneType::AfterGotJumpAttackDamageUp_Percent, 200028, true, RuneAffectType::AfterGotJumpAttackDamageUp_Percent, kAddsNothingMore},
    {SubRuneType::KnockBack_Percent, 200029, true, RuneAffectType::KnockBack_Percent, kAddsNothingMore},
    {SubRuneType::MaxHp, 200030, false, RuneAffectType::Hp, kAddsNothingMore},
    {SubRuneType::MaxHp_Percent, 200031, true, RuneAffectType::Hp_Percent, kAddsNothingMore},
    {SubRuneType::ReduceAllDamage, 200032, false, RuneAffectType::ReduceMeleeDamage, RuneAffectType::ReduceMagicDamage},
    {SubRuneType::ReduceAllDamage_Percent, 200033, true, RuneAffectType::ReduceMeleeDamage_Percent, RuneAffectType::ReduceMagicDamage_Percent},
    {SubRuneType::ReduceMagicDamage, 200034, false, RuneAffectType::ReduceMagicDamage, kAddsNothingMore},
    {SubRuneType::ReduceMagicDamage_Percent, 200035, true, RuneAffectType::ReduceMagicDamage_Percent, kAddsNothingMore},
    {SubRuneType::ReduceMeleeDamage, 200036, false, RuneAffectType::ReduceMeleeDamage, kAddsNothingMore},
    {SubRuneType::ReduceMeleeDamage_Percent, 200037, true, RuneAffectType::ReduceMeleeDamage_Percent, kAddsNothingMore},
    {SubRuneType::Miss_Percent, 200038, true, RuneAffectType::MissRate_Percent, kAddsNothingMore},
    {SubRuneType::MoveSpeed_Percent, 200039, true, RuneAffectType::MoveSpeed_Percent, kAddsNothingMore},
    {SubRuneType::ProjectileSlow_Percent, 200040, true, RuneAffectType::ProjectileSlow_Percent, kAddsNothingMore},
    {SubRuneType::AntiTrap_Percent, 200041, true, RuneAffectType::AntiTrap_Percent, kAddsNothingMore},
    {SubRuneType::AttackInvincible_Percent, 200042, true, RuneAffectType::AttackInvincible_Percent, kAddsNothingMore},
    {SubRuneType::GetHitAddDamage_Percent, 200043, true, RuneAffectType::GetHitAddDamage_Percent, kAddsNothingMore},
    {SubRuneType::GetHitAddAttackSpeed_Percent, 200044, true, RuneAffectType::GetHitAddAttackSpeed_Percent, kAddsNothingMore},
    {SubRuneType::GetHitAddCriticalChance_Percent, 200045, true, RuneAffectType::GetHitAddCriticalChance_Percent, kAddsNothingMore},
    {SubRuneType::GetHitAddCriticalDamage_Percent, 200046, true, RuneAffectType::GetHitAddCriticalDamage_Percent, kAddsNothingMore},
    {SubRuneType::GetHitInvincible_Percent, 200047, true, RuneAffectType::GetHitInvincible_Percent, kAddsNothingMore},
    {SubRuneType::ReduceDamageFromEnemy_Percent, 200048, true, RuneAffectType::ReduceDamageFromEnemy_Percent, kAddsNothingMore},
    {SubRuneType::ReduceDamageFromBoss_Percent, 200049, true, RuneAffectType::ReduceDamageFromBoss_Percent, kAddsNothingMore},
    {SubRuneType::ReduceDamageFromDarkPowerfulEnemy_Percent, 200050, true, RuneAffectType::ReduceDamageFromDarkPowerfulEnemy_Percent, kAddsNothingMore},
    {SubRuneType::ReduceDamageWhenAttackOrShooting_Percent, 200051, true, RuneAffectType::ReduceDamageWhenAttackOrShooting_Percent, kAddsNothingMore},
    {SubRuneType::SheildFaster_Percent, 200052, true, RuneAffectType::ShieldFaster_Percent, kAddsNothingMore},
    {SubRuneType::RedHeartHeal, 200146, false, RuneAffectType::RedHeartHeal, kAddsNothingMore},
    {SubRuneType::RedHeartHeal_Percent, 200053, true, RuneAffectType::RedHeartHeal_Percent, kAddsNothingMore},
    {SubRuneType::RedHeartDropRate_Percent, 200054, true, RuneAffectType::RedHeartDropRate_Percent, kAddsNothingMore},
    {SubRuneType::BloodThirstSkillHeal, 200055, false, RuneAffectType::BloodThirstSkillHeal, kAddsNothingMore},
    {SubRuneType::BloodThirstSkillHeal_Percent, 200056, true, RuneAffectType::BloodThirstSkillHeal_Percent, kAddsNothingMore},
    {SubRuneType::RejuvenationHeal_Percent, 200057, true, RuneAffectType::RejuvenationHeal_Percent, kAddsNothingMore},
    {SubRuneType::RejuvenationHealFaster, 200058, true, RuneAffectType::RejuvenationHealFaster, kAddsNothingMore},
    {SubRuneType::EmblemFaster_Percent, 200059, true, RuneAffectType::EmblemFaster_Percent, kAddsNothingMore},
    {SubRuneType::EmblemStart, 200060, true, RuneAffectType::EmblemStart, kAddsNothingMore},
    {SubRuneType::EmblemEnd, 200061, true, RuneAffectType::EmblemEnd, kAddsNothingMore},
    {SubRuneType::HeadShotAfterHeal, 200062, false, RuneAffectType::HeadShotAfterHeal, kAddsNothingMore},
    {SubRuneType::MeleeKillHeal_Percent, 200063, true, RuneAffectType::MeleeKillHeal_Percent, kAddsNothingMore},
    {SubRuneType::MagicKillHeal_Percent, 200064, true, RuneAffectType::MagicKillHeal_Percent, kAddsNothingMore},
    {SubRuneType::LevelUpAddHp, 200065, false, RuneAffectType::LevelUpAddHp, kAddsNothingMore},
    {SubRuneType::LevelUpAddHp_Percent, 200066, true, RuneAffectType::LevelUpAddHp_Percent, kAddsNothingMore},
    {SubRuneType::SkillChance_HP_UP, 200149, true, RuneAffectType::SkillChance_HP_UP, kAddsNothingMore},
    {SubRuneType::SkillChance_ATK_UP_BIG, 200067, true, RuneAffectType::SkillChance_ATK_UP_BIG, kAddsNothingMore},
    {SubRuneType::SkillChance_Multishot, 200068, true, RuneAffectType::SkillChance_Multishot, kAddsNothingMore},
    {SubRuneType::SkillChance_Ricochet, 200069, true, RuneAffectType::SkillChance_Ricochet, kAddsNothingMore},
    {SubRuneType::SkillChance_FrontArrow, 200070, true, RuneAffectType::SkillChance_FrontArrow, kAddsNothingMore},
    {SubRuneType::SkillChance_PiercingShot, 200071, true, RuneAffectType::SkillChance_PiercingShot, kAddsNothingMore},
    {SubRuneType::SkillChance_BouncyWall, 200072, true, RuneAffectType::SkillChance_BouncyWall, kAddsNothingMore},
    {SubRuneType::SkillChance_DiagonalArrows, 200073, true, RuneAffectType::SkillChance_DiagonalArrows, kAddsNothingMore},
    {SubRuneType::SkillChance_SideArrows, 200074, true, RuneAffectType::SkillChance_SideArrows, kAddsNothingMore},
    {SubRuneType::SkillChance_RearArrow, 200075, true, RuneAffectType::SkillChance_RearArrow, kAddsNothingMore},
    {SubRuneType::SkillChance_Bolt, 200076, true, RuneAffectType::SkillChance_Bolt, kAddsNothingMore},
    {SubRuneType::SkillChance_Freeze, 200077, true, RuneAffectType::SkillChance_Freeze, kAddsNothingMore},
    {SubRuneType::SkillChance_PoisonTouch, 200078, true, RuneAffectType::SkillChance_PoisonTouch, kAddsNothingMore},
    {SubRuneType::SkillChance_Blaze, 200079, true, RuneAffectType::SkillChance_Blaze, kAddsNothingMore},
    {SubRuneType::SkillChance_ChillingBlast, 200080, true, RuneAffectType::SkillChance_ChillingBlast, kAddsNothingMore},
    {SubRuneType::SkillChance_DeathBomb, 200081, true, RuneAffectType::SkillChance_DeathBomb, kAddsNothingMore},
    {SubRuneType::SkillChance_ShieldGuard, 200082, true, RuneAffectType::SkillChance_ShieldGuard, kAddsNothingMore},
    {SubRuneType::SkillChance_BloodThirst, 200083, true, RuneAffectType::SkillChance_BloodThirst, kAddsNothingMore},
    {SubRuneType::SkillChance_FireStrike, 200084, true, RuneAffectType::SkillChance_FireStrike, kAddsNothingMore},
    {SubRuneType::SkillChance_FrostStrike, 200085, true, RuneAffectType::SkillChance_FrostStrike, kAddsNothingMore},
    {SubRuneType::SkillChance_ToxicStrike, 200086, true, RuneAffectType::SkillChance_ToxicStrike, kAddsNothingMore},
    {SubRuneType::SkillChance_BoltStrike, 200087, true, RuneAffectType::SkillChance_BoltStrike, kAddsNothingMore},
    {SubRuneType::SkillChance_CritMaster_BIG, 200088, true, RuneAffectType::SkillChance_CritMaster_BIG, kAddsNothingMore},
    {SubRuneType::SkillChance_DodgeMaster, 200089, true, RuneAffectType::SkillChance_DodgeMaster, kAddsNothingMore},
    {SubRuneType::SkillChance_Headshot, 200091, true, RuneAffectType::SkillChance_Headshot, kAddsNothingMore},
    {SubRuneType::SkillChance_Attack_Speed_Up_Big, 200092, true, RuneAffectType::SkillChance_Attack_Speed_Up_Big, kAddsNothingMore},
    {SubRuneType::SkillChance_SlowProjectile, 200093, true, RuneAffectType::SkillChance_SlowProjectile, kAddsNothingMore},
    {SubRuneType::SkillChance_Smart, 200094, true, RuneAffectType::SkillChance_Smart, kAddsNothingMore},
    {SubRuneType::SkillChance_StrongHeart, 200095, true, RuneAffectType::SkillChance_StrongHeart, kAddsNothingMore},
    {SubRuneType::SkillChance_DeathNova, 200096, true, RuneAffectType::SkillChance_DeathNova, kAddsNothingMore},
    {SubRuneType::SkillChance_TrapNoDamage, 200147, true, RuneAffectType::SkillChance_TrapNoDamage, kAddsNothingMore},
    {SubRuneType::SkillChance_RageSpeed, 200097, true, RuneAffectType::SkillChance_RageSpeed, kAddsNothingMore},
    {SubRuneType::SkillChance_RageAttack, 200098, true, RuneAffectType::SkillChance_RageAttack, kAddsNothingMore},
    {SubRuneType::SkillChance_RageHeart, 200148, true, RuneAffectType::SkillChance_RageHeart, kAddsNothingMore},
    {SubRuneType::SkillChance_RageMiss, 200099, true, RuneAffectType::SkillChance_RageMiss, kAddsNothingMore},
    {SubRuneType::SkillChance_SwordWind, 200100, true, RuneAffectType::SkillChance_SwordWind, kAddsNothingMore},
    {SubRuneType::SkillChance_PowerRangeUp, 200101, true, RuneAffectType::SkillChance_PowerRangeUp, kAddsNothingMore},
    {SubRuneType::SkillChance_RestoreMagicFast, 200102, true, RuneAffectType::SkillChance_RestoreMagicFast, kAddsNothingMore},
    {SubRuneType::SkillChance_NoGetHitGoNextRound_Hp, 200103, true, RuneAffectType::SkillChance_NoGetHitGoNextRound_Hp, kAddsNothingMore},
    {SubRuneType::SkillChance_NoGetHitGoNextRound_Attack, 200104, true, RuneAffectType::SkillChance_NoGetHitGoNextRound_Attack, kAddsNothingMore},
    {SubRuneType::SkillChance_NoGetHitGoNextRound_AttackSpeed, 200105, true, RuneAffectType::SkillChance_NoGetHitGoNextRound_AttackSpeed, kAddsNothingMore},
    {SubRuneType::SkillChance_NoGetHitGoNextRound_Critical, 200106, true, RuneAffectType::SkillChance_NoGetHitGoNextRound_Critical, kAddsNothingMore},
    {SubRuneType::SkillChance_GetHitRestoreHp, 200107, true, RuneAffectType::SkillChance_GetHitRestoreHp, kAddsNothingMore},
    {SubRuneType::SkillChance_MeleeKillAddAttack, 200108, true, RuneAffectType::SkillChance_MeleeKillAddAttack, kAddsNothingMore},
    {SubRuneType::SkillChance_MagicKillAddAttack, 200109, true, RuneAffectType::SkillChance_MagicKillAddAttack, kAddsNothingMore},
    {SubRuneType::SkillChance_RunSpeed_Big, 200110, true, RuneAffectType::SkillChance_RunSpeed_Big, kAddsNothingMore},
    {SubRuneType::SkillChance_MeleeBolt, 200111, true, RuneAffectType::SkillChance_MeleeBolt, kAddsNothingMore},
    {SubRuneType::SkillChance_MeleeFreeze, 200112, true, RuneAffectType::SkillChance_MeleeFreeze, kAddsNothingMore},
    {SubRuneType::SkillChance_MeleePoisonTouch, 200113, true, RuneAffectType::SkillChance_MeleePoisonTouch, kAddsNothingMore},
    {SubRuneType::SkillChance_MeleeBlaze, 200114, true, RuneAffectType::SkillChance_MeleeBlaze, kAddsNothingMore},
    {SubRuneType::SkillChance_JumpAttack, 200115, true, RuneAffectType::SkillChance_JumpAttack, kAddsNothingMore},
    {SubRuneType::SkillChance_SwordMaster, 200116, true, RuneAffectType::SkillChance_SwordMaster, kAddsNothingMore},
    {SubRuneType::SkillChance_Defend, 200117, true, RuneAffectType::SkillChance_Defend, kAddsNothingMore},
    {SubRuneType::CoinMore_Percent, 200118, true, RuneAffectType::MoreCoin_Percent, kAddsNothingMore},
    {SubRuneType::CharacterExp_Percent, 200119, true, RuneAffectType::CharacterExp_Percent, kAddsNothingMore},
    {SubRuneType::BattleExp_Percent, 200120, true, RuneAffectType::BattleExp_Percent, kAddsNothingMore},
    {SubRuneType::MeleeDrop_Percent, 200121, true, RuneAffectType::MeleeDrop_Percent, kAddsNothingMore},
    {SubRuneType::MagicDrop_Percent, 200122, true, RuneAffectType::MagicDrop_Percent, kAddsNothingMore},
    {SubRuneType::ArmorDrop_Percent, 200123, true, RuneAffectType::ArmorDrop_Percent, kAddsNothingMore},
    {SubRuneType::RingDrop_Percent, 200124, true, RuneAffectType::RingDrop_Percent, kAddsNothingMore},
    {SubRuneType::EmblemDrop_Percent, 200125, true, RuneAffectType::EmblemDrop_Percent, kAddsNothingMore},
    {SubRuneType::UpgradeEquipMaterialDrop_Percent, 200126, true, RuneAffectType::UpgradeEquipMaterialDrop_Percent, kAddsNothingMore},
    {SubRuneType::UpgradeHeroMaterialDrop_Percent, 200127, true, RuneAffectType::UpgradeHeroMaterialDrop_Percent, kAddsNothingMore},
    {SubRuneType::DevilAppear_Percent, 200128, true, RuneAffectType::DevilAppear_Percent, kAddsNothingMore},
    {SubRuneType::MasterAppear_Percent, 200129, true, RuneAffectType::MasterAppear_Percent, kAddsNothingMore},
    {SubRuneType::AfterReviveInvincible, 200130, false, RuneAffectType::AfterReviveInvincible, kAddsNothingMore},
    {SubRuneType::AfterReviveAllEnemyDie, 200131, true, RuneAffectType::AfterReviveAllEnemyDie, kAddsNothingMore},
    {SubRuneType::AfterReviveAddAttack, 200132, true, RuneAffectType::AfterReviveAddAttack, kAddsNothingMore},
    {SubRuneType::AfterReviveAddAttackSpeed, 200133, true, RuneAffectType::AfterReviveAddAttackSpeed, kAddsNothingMore},
    {SubRuneType::AfterReviveAddCriticalChance, 200134, true, RuneAffectType::AfterReviveAddCriticalChance, kAddsNothingMore},
    {SubRuneType::AfterReviveAddCriticalDamage, 200135, true, RuneAffectType::AfterReviveAddCriticalDamage, kAddsNothingMore},
    {SubRuneType::ReviveTwoTimes, 200136, false, RuneAffectType::ReviveTwoTimes, kAddsNothingMore},
    {SubRuneType::NoGetHitAddAttackInStart3Sec, 200137, true, RuneAffectType::NoGetHitAddAttackInStart3Sec, kAddsNothingMore},
    {SubRuneType::NoGetHitAddAttackSpeedInStart3Sec, 200138, true, RuneAffectType::NoGetHitAddAttackSpeedInStart3Sec, kAddsNothingMore},
    {SubRuneType::NoGetHitAddCriticalChanceInStart3Sec, 200139, true, RuneAffectType::NoGetHitAddCriticalChanceInStart3Sec, kAddsNothingMore},
    {SubRuneType::NoGetHitAddCriticalDamageInStart3Sec, 200140, true, RuneAffectType::NoGetHitAddCriticalDamageInStart3Sec, kAddsNothingMore},
    {SubRuneType::NoGetHitAddHp, 200141, false, RuneAffectType::NoGetHitAddHp, kAddsNothingMore},
    {SubRuneType::NoGetHitAddHp_Percent, 200142, true, RuneAffectType::NoGetHitAddHp_Percent, kAddsNothingMore},
};

// One main kind and what it feeds. There is no percent flag, since CheckMainRuneIsPercent gives
// the same answer for each main kind. The effects are drawn from the same set as those of the sub
// kinds, which is how the main value and the sub values of a rune meet in one sum.
struct MainRuneRow {
    // Equal to the row's position plus one. FindMainRow goes by position and does not read this
    // field; it is there so that the static assert can prove that the positions are right.
    int kind;
    // Many main kinds reuse the text of a sub kind: main kind 2 shows 200006, the text of
    // MeleeAttack_Percent, and main kind 4 shows 200031, the text of MaxHp_Percent. A changed text
    // therefore shows up on both sorts of effect. Kinds 11, 18 and 19 have ids that no sub row
    // uses.
    int descId;
    // Receives the rune's MainRuneValue in ReturnPlayerRuneClass. Each row names a real effect
    // here, so a known main kind always has a first target.
    RuneAffectType adds;
    // Used by kinds 1 and 5 alone, which cover melee and magic together. As with the sub rows, the
    // second effect gets the full value: a kind 1 rune worth 7 raises both damage percentages by
    // 7, which GetRuneAffectValue then reads as 0.07 each.
    RuneAffectType alsoAdds;
};

// The order is part of the data: kind k must stand at index k - 1. A new kind goes at the end as
// number 26, and then the row count in the static assert, the upper bound in FindMainRow and the
// range test in GetHighestRandomMainRuneValue all have to move from 25 to 26 as well. A row
// inserted in the middle would renumber the kinds after it, and runes that already hold those
// numbers would change their effect.
inline constexpr MainRuneRow kMainRuneRows[] = {
    {1, 200002, RuneAffectType::MeleeDamage_Percent, RuneAffectType::MagicDamage_Percent},  // Attack
    {2, 200006, RuneAffectType::MeleeDamage_Percent, kAddsNothingMore},                      // MeleeAttack
    {3, 200004, RuneAffectType::MagicDamage_Percent, kAddsNothingMore},                      // MagicAttack
    {4, 200031, RuneAffectType::Hp_Percent, kAddsNothingMore},                               // Hp
    {5, 200032, RuneAffectType::ReduceMeleeDamage_Percent, RuneAffectType::ReduceMagicDamage_Percent},  // AllDefend
    {6, 200036, RuneAffectType::ReduceMeleeDamage_Percent, kAddsNothingMore},                // MeleeDefend
    {7, 200034, RuneAffectType::ReduceMagicDamage_Percent, kAddsNothingMore},                // MagicDefend
    {8, 200038, RuneAffectType::MissRate_Percent, kAddsNothingMore},                         // Miss
    {9, 200039, RuneAffectType::MoveSpeed_Percent, kAddsNothingMore},                        // MoveSpeed
    {10, 200013, RuneAffectType::AttackSpeed_Percent, kAddsNothingMore},                     // AttackSpeed
    {11, 200143, RuneAffectType::Heal, kAddsNothingMore},                                    // Heal
    {12, 200054, RuneAffectType::RedHeartDropRate_Percent, kAddsNothingMore},                // RedHeart
    {13, 200011, RuneAffectType::CriticalChance_Percent, kAddsNothingMore},                  // CriticalChance
    {14, 200012, RuneAffectType::CriticalDamage_Percent, kAddsNothingMore},                  // CriticalDamage
    {15, 200118, RuneAffectType::MoreCoin_Percent, kAddsNothingMore},                        // Coin
    {16, 200119, RuneAffectType::CharacterExp_Percent, kAddsNothingMore},                    // CharacterExp
    {17, 200120, RuneAffectType::BattleExp_Percent, kAddsNothingMore},                       // BattleExp
    {18, 200145, RuneAffectType::Invincible_Percent, kAddsNothingMore},                      // Invincible
    {19, 200144, RuneAffectType::Revive_Percent, kAddsNothingMore},                          // Revive
    {20, 200041, RuneAffectType::AntiTrap_Percent, kAddsNothingMore},                        // AntiTrap
    {21, 200059, RuneAffectType::EmblemFaster_Percent, kAddsNothingMore},                    // Emblem
    {22, 200014, RuneAffectType::FireDamage_Percent, kAddsNothingMore},                      // Fire
    {23, 200016, RuneAffectType::ToxicDamage_Percent, kAddsNothingMore},                     // Toxic
    {24, 200018, RuneAffectType::LightningDamage_Percent, kAddsNothingMore},                 // Lightning
    {25, 200020, RuneAffectType::IceEffect_Percent, kAddsNothingMore},                       // Ice
};

// Compares each row with the one before it and fails on equal numbers as well as on falling ones,
// so a kind listed twice is caught too. FindSubRow needs this order as much as the draw list does:
// its search discards half of the rows at each step on the strength of one comparison.
constexpr bool SubRowsAscend() {
    // Starts at 1 because the body looks back at row i - 1; the first row has nothing before it to
    // be compared with.
    for (std::size_t i = 1; i < std::size(kSubRuneRows); ++i)
        if (static_cast<int>(kSubRuneRows[i - 1].kind) >= static_cast<int>(kSubRuneRows[i].kind)) return false;
    return true;
}
// Checks that each row's number is its index plus one, which rules out gaps, swaps and duplicates
// in one pass. It says nothing about how many rows there are; the separate assert on the size does
// that.
constexpr bool MainRowsNumberedOneToTwentyFive() {
    for (std::size_t i = 0; i < std::size(kMainRuneRows); ++i)
        if (kMainRuneRows[i].kind != static_cast<int>(i) + 1) return false;
    return true;
}
// kSubRuneTypeCount is written by hand in RuneHelper.h, so a row added without raising it, or a
// count raised without a row, stops the build. One more kind with the usual five repeats also
// lengthens the draw list from 715 to 720 entries.
static_assert(std::size(kSubRuneRows) == kSubRuneTypeCount, "one row per sub kind");
// Together with the count this proves that the table holds 145 different kinds: strictly rising
// numbers cannot repeat.
static_assert(SubRowsAscend(), "sub rows in ascending number: the draw list walks them in order");
// The same 25 is the upper bound in FindMainRow; with fewer rows that function would point past
// the end of the table.
static_assert(std::size(kMainRuneRows) == 25, "one row per main kind");
static_assert(MainRowsNumberedOneToTwentyFive(), "main rows indexed by kind - 1");

// The row of a sub kind, or null for a number that is no kind.
inline const SubRuneRow* FindSubRow(int kind) {
    // A binary search over the half-open range from first to last, which starts as the whole
    // table. With 145 rows it takes eight probes at most. The result points into the constant
    // table, so it stays valid for the whole run and nobody has to release it.
    auto first = std::begin(kSubRuneRows), last = std::end(kSubRuneRows);
    while (first < last) {
        // Taking half of the distance keeps mid inside the range, below last, so it can be read
        // without a further check. The first probe is index 72, kind 3006.
        auto mid = first + (last - first) / 2;
        const int k = static_cast<int>(mid->kind);
        if (k == kind) return mid;
        // The row at mid has been ruled out, so first moves past it; leaving first at mid would
        // loop forever once a single row is left. In the other case last becomes mid, which the
        // half-open range already excludes. Looking for kind 12 probes 3006, 1008, 19, 10, 15, 13
        // and then 12.
        if (k < kind) first = mid + 1;
        else last = mid;
    }
    // Reached when the range is empty, for instance for 30 or 1024, which fall in the gaps between
    // the blocks. The callers test for null: the text id becomes 0, the percent flag true, and the
    // effect sums skip the entry.
    return nullptr;
}

// Finds a main kind's row directly by position, without a search: kind 1 is at index 0 and kind 25
// at index 24. The range test runs before the index is formed, so 0, a negative number or 26 gives
// null and does not touch the table. Callers must check for that, as the number may come straight
// from a stored rune.
inline const MainRuneRow* FindMainRow(int kind) {
    return kind >= 1 && kind <= 25 ? &kMainRuneRows[kind - 1] : nullptr;
}

}  // namespace rune_rows
