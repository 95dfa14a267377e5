#pragma once
// The rune rules that the rune table and the rune factory use: the sub-rune kinds, their weighted
// draw list, and the value ranges of main runes.
#include <map>
#include <vector>

#include "content/ItemEnums.h"
#include "rules/CombatTypes.h"

struct RuneData;
enum class MainRuneType;

// Sub effect kinds; saved runes keep these numbers.
enum class SubRuneType {
    AllAttack = 1,
    AllAttack_Percent = 2,
    MagicAttack = 3,
    MagicAttack_Percent = 4,
    MeleeAttack = 5,
    MeleeAttack_Percent = 6,
    DamageToEnemy = 7,
    DamageToEnemy_Percent = 8,
    DamageToBoss = 9,
    DamageToBoss_Percent = 10,
    CriticalChance_Percent = 11,
    CriticalDamage_Percent = 12,
    AttackSpeed_Percent = 13,
    FireDamage = 14,
    FireDamage_Percent = 15,
    ToxicDamage = 16,
    ToxicDamage_Percent = 17,
    LightningDamage = 18,
    LightningDamage_Percent = 19,
    IceEffect_Percent = 20,
    MeleeWillWithSwordWind_Percent = 21,
    MagicWillWithRicochet_Percent = 22,
    MagicWillWithBouncyWall_Percent = 23,
    MagicWillWithPiercingShot_Percent = 24,
    MagicWillWithMultishot_Percent = 25,
    AfterGotHeadShotMoreChance_Percent = 26,
    AfterGotRotateSwordFaster_Percent = 27,
    AfterGotJumpAttackDamageUp_Percent = 28,
    KnockBack_Percent = 29,
    MaxHp = 1001,
    MaxHp_Percent = 1002,
    ReduceAllDamage = 1003,
    ReduceAllDamage_Percent = 1004,
    ReduceMagicDamage = 1005,
    ReduceMagicDamage_Percent = 1006,
    ReduceMeleeDamage = 1007,
    ReduceMeleeDamage_Percent = 1008,
    Miss_Percent = 1009,
    MoveSpeed_Percent = 1010,
    ProjectileSlow_Percent = 1011,
    AntiTrap_Percent = 1012,
    AttackInvincible_Percent = 1013,
    GetHitAddDamage_Percent = 1014,
    GetHitAddAttackSpeed_Percent = 1015,
    GetHitAddCriticalChance_Percent = 1016,
    GetHitAddCriticalDamage_Percent = 1017,
    GetHitInvincible_Percent = 1018,
    ReduceDamageFromEnemy_Percent = 1019,
    ReduceDamageFromBoss_Percent = 1020,
    ReduceDamageFromDarkPowerfulEnemy_Percent = 1021,
    ReduceDamageWhenAttackOrShooting_Percent = 1022,
    SheildFaster_Percent = 1023,
    RedHeartHeal = 2001,
    RedHeartHeal_Percent = 2002,
    RedHeartDropRate_Percent = 2003,
    BloodThirstSkillHeal = 2004,
    BloodThirstSkillHeal_Percent = 2005,
    RejuvenationHeal_Percent = 2006,
    RejuvenationHealFaster = 2007,
    EmblemFaster_Percent = 2008,
    EmblemStart = 2009,
    EmblemEnd = 2010,
    HeadShotAfterHeal = 2011,
    MeleeKillHeal_Percent = 2012,
    MagicKillHeal_Percent = 2013,
    LevelUpAddHp = 2014,
    LevelUpAddHp_Percent = 2015,
    SkillChance_HP_UP = 3001,
    SkillChance_ATK_UP_BIG = 3002,
    SkillChance_Multishot = 3003,
    SkillChance_Ricochet = 3004,
    SkillChance_FrontArrow = 3005,
    SkillChance_PiercingShot = 3006,
    SkillChance_BouncyWall = 3007,
    SkillChance_DiagonalArrows = 3008,
    SkillChance_SideArrows = 3009,
    SkillChance_RearArrow = 3010,
    SkillChance_Bolt = 3011,
    SkillChance_Freeze = 3012,
    SkillChance_PoisonTouch = 3013,
    SkillChance_Blaze = 3014,
    SkillChance_ChillingBlast = 3015,
    SkillChance_DeathBomb = 3016,
    SkillChance_ShieldGuard = 3017,
    SkillChance_BloodThirst = 3018,
    SkillChance_FireStrike = 3019,
    SkillChance_FrostStrike = 3020,
    SkillChance_ToxicStrike = 3021,
    SkillChance_BoltStrike = 3022,
    SkillChance_CritMaster_BIG = 3023,
    SkillChance_DodgeMaster = 3024,
    SkillChance_Headshot = 3025,
    SkillChance_Attack_Speed_Up_Big = 3026,
    SkillChance_SlowProjectile = 3027,
    SkillChance_Smart = 3028,
    SkillChance_StrongHeart = 3029,
    SkillChance_DeathNova = 3030,
    SkillChance_TrapNoDamage = 3031,
    SkillChance_RageSpeed = 3032,
    SkillChance_RageAttack = 3033,
    SkillChance_RageHeart = 3034,
    SkillChance_RageMiss = 3035,
    SkillChance_SwordWind = 3036,
    SkillChance_PowerRangeUp = 3037,
    SkillChance_RestoreMagicFast = 3038,
    SkillChance_NoGetHitGoNextRound_Hp = 3039,
    SkillChance_NoGetHitGoNextRound_Attack = 3040,
    SkillChance_NoGetHitGoNextRound_AttackSpeed = 3041,
    SkillChance_NoGetHitGoNextRound_Critical = 3042,
    SkillChance_GetHitRestoreHp = 3043,
    SkillChance_MeleeKillAddAttack = 3044,
    SkillChance_MagicKillAddAttack = 3045,
    SkillChance_RunSpeed_Big = 3046,
    SkillChance_MeleeBolt = 3047,
    SkillChance_MeleeFreeze = 3048,
    SkillChance_MeleePoisonTouch = 3049,
    SkillChance_MeleeBlaze = 3050,
    SkillChance_JumpAttack = 3051,
    SkillChance_SwordMaster = 3052,
    SkillChance_Defend = 3053,
    CoinMore_Percent = 4001,
    CharacterExp_Percent = 4002,
    BattleExp_Percent = 4003,
    MeleeDrop_Percent = 4004,
    MagicDrop_Percent = 4005,
    ArmorDrop_Percent = 4006,
    RingDrop_Percent = 4007,
    EmblemDrop_Percent = 4008,
    UpgradeEquipMaterialDrop_Percent = 4009,
    UpgradeHeroMaterialDrop_Percent = 4010,
    DevilAppear_Percent = 4011,
    MasterAppear_Percent = 4012,
    AfterReviveInvincible = 4013,
    AfterReviveAllEnemyDie = 4014,
    AfterReviveAddAttack = 4015,
    AfterReviveAddAttackSpeed = 4016,
    AfterReviveAddCriticalChance = 4017,
    AfterReviveAddCriticalDamage = 4018,
    ReviveTwoTimes = 4019,
    NoGetHitAddAttackInStart3Sec = 4020,
    NoGetHitAddAttackSpeedInStart3Sec = 4021,
    NoGetHitAddCriticalChanceInStart3Sec = 4022,
    NoGetHitAddCriticalDamageInStart3Sec = 4023,
    NoGetHitAddHp = 4024,
    NoGetHitAddHp_Percent = 4025,
};

class RuneHelper {
public:
    // Every sub kind in ascending number, five times each, except AllAttack three times,
    // AllAttack_Percent four times, MagicAttack twice and MagicAttack_Percent once.
    static std::vector<SubRuneType> RandomSubRuneList();

    // Values are rounded to two decimals; a kind outside 1..25 gives 0.
    static float GetHighestRandomMainRuneValue(int mainRuneType, int lv, int rairty);
    static float GetLowestRandomMainRuneValue(int mainRuneType, int lv, int rairty);
    // A uniform draw between the lowest and highest value, both included, rounded.
    static float RandomMainRuneValue(int mainRuneType, int lv, int rairty);
    static float RandomMainRuneValue(MainRuneType mainRuneType, int lv, RarityType rairty);
    static float RandomMainRuneValue(const RuneData& rune);

    // Sub values, rounded like the main ones; an unknown kind gives 0.
    static float GetHighestRandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float GetLowestRandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float RandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float RandomSubRuneValue(SubRuneType subRuneType, int lv, RarityType rairty);

    // Sub-effect slots open at rune levels 10, 30 and 50.
    static int GetUnlockedHowManySubRune(const RuneData& rune);
    static int GetUnlockSubSkillRequirement(int slotIndex);

    // The summed effects of the hero's worn runes: percentage kinds as fractions, flat kinds as
    // stored; 0 for a kind no rune gives. The totals are set by InstallRuneEffectToPlayer.
    static float GetRuneAffectValue(RuneAffectType kind);
    static std::map<RuneAffectType, float> runeAffectTotals;
    // Summing the worn runes comes with the rune service; until then the totals stay as set.
    static void InstallRuneEffectToPlayer();
};
