/*
 * Declares the quest kinds with fixed numbers from 1 to 34, and the function that gives a kind's
 * name as text.
 */
#pragma once
// The quest kind of a battle mode; no member has the value 0.
#include <string>

// A value-initialized QuestType is 0 and equals no enumerator, so a switch over the kinds matches
// no case for it.
enum class QuestType {
    Collect = 1,
    Bring = 2,
    Kill = 3,
    Money = 4,
    Trigger = 5,
    Bomb = 6,
    KillBoss = 7,
    LordOfTheFloor = 8,
    TreasureBox = 9,
    Capture = 10,
    Talk = 11,
    TargetEnemy = 12,
    UnlockTeleport = 13,
    ContractQuestComplete = 14,
    Fishing = 15,
    Purchase = 16,
    UnlockItem = 17,
    UpgradeItem = 18,
    WantedTask = 19,
    Wave = 20,
    DefendNpc = 21,
    ProtectNpc = 22,
    DestroyItem = 23,
    DestroyItemByWave = 24,
    DefendItem = 25,
    DeathRun = 26,
    LearnDodge = 27,
    LearnCounterAttack = 28,
    LearnBackStab = 29,
    Adventure = 30,
    AdventureBoss = 31,
    Arena = 32,
    KillFruit = 33,
    Intro = 34,
};

std::string QuestTypeName(QuestType value);
