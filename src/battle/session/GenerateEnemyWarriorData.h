#pragma once
// The fighter record every spawned enemy gets before it is set up: its level and gear record,
// and the bonus block its statistics are initialised from. The statistics come from the enemy
// table row of the stage being played, not from the enemy's own id, so all enemies of a stage
// share one block and level; what differs between them comes from their templates.
#include "data/rules/FighterRecords.h"
#include "data/profile/UserWarrior.h"

struct EnemyWarriorData {
    int enemyId = 0;
    UserWarrior userWarrior;
    ExtraAbilitiesData abilitiesData;
};
