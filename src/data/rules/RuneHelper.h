#pragma once
// The rules of rune numbers (value ranges and draws, sub-effect slots, level caps, prices,
// descriptions) and the summed effects of the runes the hero wears.
#include <map>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"
#include "data/rules/RuneAffectClass.h"
#include "data/types/RuneAffectType.h"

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

inline constexpr int kSubRuneTypeCount = 145;

// Static rules only; the one piece of state is the installed effect record.
class RuneHelper {
public:
    // ---- values: highest and lowest of a range, and a uniform draw from it, each rounded to
    // cents; a main kind outside 1..25 or an unknown sub kind gives 0 for all three.
    static float GetHighestRandomMainRuneValue(int mainRuneType, int lv, int rairty);
    static float GetLowestRandomMainRuneValue(int mainRuneType, int lv, int rairty);
    static float RandomMainRuneValue(int mainRuneType, int lv, int rairty);
    static float RandomMainRuneValue(MainRuneType mainRuneType, int lv, RarityType rairty);
    static float RandomMainRuneValue(const RuneData& rune);

    static float GetHighestRandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float GetLowestRandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float RandomSubRuneValue(int subRuneType, int lv, int rairty);
    static float RandomSubRuneValue(SubRuneType subRuneType, int lv, RarityType rairty);

    // ---- sub-effect slots: they open at rune levels 10, 30 and 50
    static int GetUnlockedHowManySubRune(const RuneData& rune);
    // The level that opens slot 0, 1 or 2; any other index reads 70.
    static int GetUnlockSubSkillRequirement(int slotIndex);

    // Every sub kind in ascending number, five times each, except AllAttack three times,
    // AllAttack_Percent four times, MagicAttack twice and MagicAttack_Percent once: 715 entries.
    static std::vector<SubRuneType> RandomSubRuneList();

    // ---- descriptions: texts holding the placeholder "<VALUE>"; empty for a kind that has none
    static std::string GetMainSkillDesc(int mainRuneType);
    static std::string GetSubSkillDesc(int subRuneType);
    // The text ids behind them, 0 for none.
    static int GetMainSkillDescId(int mainRuneType);
    static int GetSubSkillDescId(int subRuneType);
    static bool CheckMainRuneIsPercent(int mainRuneType);
    static bool CheckSubRuneIsPercent(int subRuneType);

    // ---- level cap and the price of one level
    static int GetRuneLevelCap(int rairty);
    static int GetRuneUpgradeMaterial(int lv);
    static int GetRuneUpgradeCoins(int lv);

    // Whether the rune of this bag id sits in one of the four rune slots.
    static bool haveEquiped(int bagId);

    // ---- what selling or refunding a rune returns: rune material (10008) and coins (10000)
    static constexpr int kCoinItemId = 10000;
    static constexpr int kRuneMaterialItemId = 10008;
    static GameItemPtr ReturnSellMaterial(const RuneData& rune);
    static GameItemPtr ReturnRefundMaterial(const RuneData& rune);
    static GameItemPtr ReturnSellCoins(const RuneData& rune);
    static GameItemPtr ReturnRefundCoins(const RuneData& rune);
    // The counts behind them.
    static int RefundMaterialCount(const RuneData& rune);
    static int SellMaterialCount(const RuneData& rune);
    static int RefundCoinsCount(const RuneData& rune);
    static int SellCoinsCount(const RuneData& rune);

    // ---- summed effects of the worn runes
    // All zero until the first install; each install replaces it whole.
    static RuneAffectClass PlayerRuneClass;
    // The sums of these runes, whatever their slot keys; changes nothing else.
    static RuneAffectClass ReturnPlayerRuneClass(const std::map<int, RuneData>& runes);
    // Sums the current profile's worn runes into PlayerRuneClass.
    static void InstallRuneEffectToPlayer();
    // Percentage kinds as fractions (the sum / 100), the flat kinds as summed; 0 for kind 59
    // and for a number that is no kind.
    static float GetRuneAffectValue(int kind);
    static float GetRuneAffectValue(RuneAffectType kind) { return GetRuneAffectValue(static_cast<int>(kind)); }
};
