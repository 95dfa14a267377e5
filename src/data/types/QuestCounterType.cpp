/*
 * Turns a QuestCounterType value into text through one constant table that pairs enumerators with
 * their spelling. The table is private to this source, and the one public function hands it,
 * together with the value, to the shared NameOfEnum helper. No state is kept, so calls can come in
 * any order.
 */
#include "data/types/QuestCounterType.h"

#include "data/profile/EnumNames.h"

namespace {

// Each string repeats its enumerator's spelling exactly, including Use_Grende_Kill and
// Use_Turrent_Kill, so changing a string alone would make the text differ from the code. A row
// carries its own value, so its position means nothing: KillEnemy_7 stands near the end, far from
// KillEnemy_5. A new enumerator needs its own row here to have a name in this table.
constexpr EnumName<QuestCounterType> kQuestCounterTypeNames[] = {
    {QuestCounterType::None, "None"},
    {QuestCounterType::KillEnemy_1, "KillEnemy_1"},
    {QuestCounterType::KillEnemy_3, "KillEnemy_3"},
    {QuestCounterType::KillEnemy_5, "KillEnemy_5"},
    {QuestCounterType::OpenTreasureBox_1, "OpenTreasureBox_1"},
    {QuestCounterType::OpenTreasureBox_2, "OpenTreasureBox_2"},
    {QuestCounterType::OpenTreasureBox_3, "OpenTreasureBox_3"},
    {QuestCounterType::No_UseHpPotion, "No_UseHpPotion"},
    {QuestCounterType::No_UseSkill, "No_UseSkill"},
    {QuestCounterType::No_Dead, "No_Dead"},
    {QuestCounterType::No_TriggerAnyTrap, "No_TriggerAnyTrap"},
    {QuestCounterType::TimeAttack_5Min, "TimeAttack_5Min"},
    {QuestCounterType::TimeAttack_10Min, "TimeAttack_10Min"},
    {QuestCounterType::TimeAttack_15Min, "TimeAttack_15Min"},
    {QuestCounterType::Hit_Damage, "Hit_Damage"},
    {QuestCounterType::Total_Dodge_5, "Total_Dodge_5"},
    {QuestCounterType::Suffer_Hit_Time, "Suffer_Hit_Time"},
    {QuestCounterType::Suffer_Hit_TotalDamage, "Suffer_Hit_TotalDamage"},
    {QuestCounterType::Use_Kick_Kill, "Use_Kick_Kill"},
    {QuestCounterType::Use_Grende_Kill, "Use_Grende_Kill"},
    {QuestCounterType::Use_Counter_Attack_Kill, "Use_Counter_Attack_Kill"},
    {QuestCounterType::Use_FireBall_Kill, "Use_FireBall_Kill"},
    {QuestCounterType::Use_IceBall_Kill, "Use_IceBall_Kill"},
    {QuestCounterType::Use_Thunder_Kill, "Use_Thunder_Kill"},
    {QuestCounterType::Use_ShotGun_Kill, "Use_ShotGun_Kill"},
    {QuestCounterType::Use_Laser_Kill, "Use_Laser_Kill"},
    {QuestCounterType::Use_Turrent_Kill, "Use_Turrent_Kill"},
    {QuestCounterType::Use_Punch_Kill, "Use_Punch_Kill"},
    {QuestCounterType::HP_Greater_30, "HP_Greater_30"},
    {QuestCounterType::HP_Greater_50, "HP_Greater_50"},
    {QuestCounterType::GetHit_Less_20, "GetHit_Less_20"},
    {QuestCounterType::GetHit_Less_15, "GetHit_Less_15"},
    {QuestCounterType::NPCHP_Greater_30, "NPCHP_Greater_30"},
    {QuestCounterType::NPCHP_Greater_50, "NPCHP_Greater_50"},
    {QuestCounterType::TimeAttack_2Min, "TimeAttack_2Min"},
    {QuestCounterType::TimeAttack_3Min, "TimeAttack_3Min"},
    {QuestCounterType::TimeAttack_4Min, "TimeAttack_4Min"},
    {QuestCounterType::KillEnemy_7, "KillEnemy_7"},
    {QuestCounterType::Kill_Tank_1, "Kill_Tank_1"},
    {QuestCounterType::Kill_Boomer_1, "Kill_Boomer_1"},
};

}  // namespace

// The enum type is written out, so it need not be deduced from the table argument. The result is a
// std::string of the caller's own.
std::string QuestCounterTypeName(QuestCounterType value) {
    return NameOfEnum<QuestCounterType>(kQuestCounterTypeNames, value);
}
