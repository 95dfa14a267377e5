#pragma once
// One battle skill: a pool entry, or a skill taken in a run. Taken skills are stored with the
// run's resume snapshot, so the field names and their order are part of the saved form.
#include "data/types/MainSkillType.h"
#include "data/profile/RecordFields.h"

struct BattleSkill {
    int Id = 0;
    int maxLevel = 1;
    MainSkillType mainSkillType = static_cast<MainSkillType>(0);
    float mainEffectValue = 0;
    float MinHp = 0;
    int DrawRare = 0;
    float DrawFactor = 0;
    float chance = 100;
    float effectValue2 = 0;
    int time = 0;
    bool isRun = false;
};

template <>
struct RecordFields<BattleSkill> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(BattleSkill, Id),           SAVED_FIELD(BattleSkill, maxLevel),
        SAVED_FIELD(BattleSkill, mainSkillType), SAVED_FIELD(BattleSkill, mainEffectValue),
        SAVED_FIELD(BattleSkill, MinHp),        SAVED_FIELD(BattleSkill, DrawRare),
        SAVED_FIELD(BattleSkill, DrawFactor),   SAVED_FIELD(BattleSkill, chance),
        SAVED_FIELD(BattleSkill, effectValue2), SAVED_FIELD(BattleSkill, time),
        SAVED_FIELD(BattleSkill, isRun),
    };
};
