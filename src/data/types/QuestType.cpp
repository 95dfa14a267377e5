/*
 * Gives the text name of a QuestType by passing a private constant table and the value to the
 * shared NameOfEnum helper. It keeps no state, and the table is the one place here that ties a
 * quest kind to its text.
 */
#include "data/types/QuestType.h"

#include "data/profile/EnumNames.h"

namespace {

// Rows follow the enum's order from Collect to Intro, but each names its enumerator, so the order
// is for reading only. The strings match the enumerators letter for letter; renaming an enumerator
// leaves its string unchanged until the row is edited too.
constexpr EnumName<QuestType> kQuestTypeNames[] = {
    {QuestType::Collect, "Collect"},
    {QuestType::Bring, "Bring"},
    {QuestType::Kill, "Kill"},
    {QuestType::Money, "Money"},
    {QuestType::Trigger, "Trigger"},
    {QuestType::Bomb, "Bomb"},
    {QuestType::KillBoss, "KillBoss"},
    {QuestType::LordOfTheFloor, "LordOfTheFloor"},
    {QuestType::TreasureBox, "TreasureBox"},
    {QuestType::Capture, "Capture"},
    {QuestType::Talk, "Talk"},
    {QuestType::TargetEnemy, "TargetEnemy"},
    {QuestType::UnlockTeleport, "UnlockTeleport"},
    {QuestType::ContractQuestComplete, "ContractQuestComplete"},
    {QuestType::Fishing, "Fishing"},
    {QuestType::Purchase, "Purchase"},
    {QuestType::UnlockItem, "UnlockItem"},
    {QuestType::UpgradeItem, "UpgradeItem"},
    {QuestType::WantedTask, "WantedTask"},
    {QuestType::Wave, "Wave"},
    {QuestType::DefendNpc, "DefendNpc"},
    {QuestType::ProtectNpc, "ProtectNpc"},
    {QuestType::DestroyItem, "DestroyItem"},
    {QuestType::DestroyItemByWave, "DestroyItemByWave"},
    {QuestType::DefendItem, "DefendItem"},
    {QuestType::DeathRun, "DeathRun"},
    {QuestType::LearnDodge, "LearnDodge"},
    {QuestType::LearnCounterAttack, "LearnCounterAttack"},
    {QuestType::LearnBackStab, "LearnBackStab"},
    {QuestType::Adventure, "Adventure"},
    {QuestType::AdventureBoss, "AdventureBoss"},
    {QuestType::Arena, "Arena"},
    {QuestType::KillFruit, "KillFruit"},
    {QuestType::Intro, "Intro"},
};

}  // namespace

std::string QuestTypeName(QuestType value) { return NameOfEnum<QuestType>(kQuestTypeNames, value); }
