/*
 * Pairs a plain struct holding a run's state with the list of its members that get saved. The
 * struct has no logic of its own; its initialisers describe a run with nothing in it yet. The
 * RecordFields specialisation names each member for the saving code, and the assertion at the end
 * guards the length of that list. Taken skills are nested records with a field list of their own,
 * so a change to BattleSkill changes this snapshot too.
 */
#pragma once
// The snapshot of an interrupted run, kept in the profile and in its own store entry so that the
// run can be continued from the start page.
#include <map>
#include <vector>

#include "data/types/CamMode.h"
#include "data/types/MultiPlayMode.h"
#include "data/types/BattleSkill.h"
#include "data/profile/RecordFields.h"

// Every scalar has an initialiser, so a default-constructed snapshot holds no indeterminate
// values.
struct OffLineSaveResumeClass {
    int Area = 0;
    int SessionId = 0;
    int lv = 0;
    float currentHp = 0;
    float subCurrentHp = 0;
    float MaxHp = 0;
    float staticMaxHp = 0;
    int killedEnemy = 0;
    // Skills are held here as full records, while the next member holds plain integers; the two
    // are saved as separate fields.
    std::vector<BattleSkill> listOfSkill;
    std::vector<int> listOfSkillInt;
    // A map keeps one entry per key, in ascending key order.
    std::map<int, int> rewardItems;
    float RewardGold = 0;
    int CurrentBattleXP = 0;
    std::vector<int> thisRoundBoss;
    float extraLife = 0;
    int countDead = 0;
    bool Hp1Revive = false;
    float _currentValue = 0;
    CamMode camMode = CamMode::topdown;
    bool isDarkMode = false;
    MultiPlayMode CurrentGameMode = MultiPlayMode::None;
    int hpChallengeTimes = 0;
    int atkChallengeTimes = 0;
    int asChallengeTimes = 0;
    int critChallengeTimes = 0;
    int petHp = 0;
};

// The list follows the order of declaration in the struct. A member left out of it still compiles
// but is not part of the saved fields.
template <>
struct RecordFields<OffLineSaveResumeClass> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(OffLineSaveResumeClass, Area),
        SAVED_FIELD(OffLineSaveResumeClass, SessionId),
        SAVED_FIELD(OffLineSaveResumeClass, lv),
        SAVED_FIELD(OffLineSaveResumeClass, currentHp),
        SAVED_FIELD(OffLineSaveResumeClass, subCurrentHp),
        SAVED_FIELD(OffLineSaveResumeClass, MaxHp),
        SAVED_FIELD(OffLineSaveResumeClass, staticMaxHp),
        SAVED_FIELD(OffLineSaveResumeClass, killedEnemy),
        SAVED_FIELD(OffLineSaveResumeClass, listOfSkill),
        SAVED_FIELD(OffLineSaveResumeClass, listOfSkillInt),
        SAVED_FIELD(OffLineSaveResumeClass, rewardItems),
        SAVED_FIELD(OffLineSaveResumeClass, RewardGold),
        SAVED_FIELD(OffLineSaveResumeClass, CurrentBattleXP),
        SAVED_FIELD(OffLineSaveResumeClass, thisRoundBoss),
        SAVED_FIELD(OffLineSaveResumeClass, extraLife),
        SAVED_FIELD(OffLineSaveResumeClass, countDead),
        SAVED_FIELD(OffLineSaveResumeClass, Hp1Revive),
        SAVED_FIELD(OffLineSaveResumeClass, _currentValue),
        SAVED_FIELD(OffLineSaveResumeClass, camMode),
        SAVED_FIELD(OffLineSaveResumeClass, isDarkMode),
        SAVED_FIELD(OffLineSaveResumeClass, CurrentGameMode),
        SAVED_FIELD(OffLineSaveResumeClass, hpChallengeTimes),
        SAVED_FIELD(OffLineSaveResumeClass, atkChallengeTimes),
        SAVED_FIELD(OffLineSaveResumeClass, asChallengeTimes),
        SAVED_FIELD(OffLineSaveResumeClass, critChallengeTimes),
        SAVED_FIELD(OffLineSaveResumeClass, petHp),
    };
};
// Counts the entries of the list, not the members of the struct. Adding a saved member therefore
// takes three edits: the member, its entry above and this number.
static_assert(FieldCount<OffLineSaveResumeClass>() == 26, "the resume snapshot saves 26 fields");
