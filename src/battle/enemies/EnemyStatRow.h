#pragma once
// One row of the enemy statistics table as its group fillers store it; defence is 0 in every row.
struct EnemyStatRow {
    int missionId;
    int level;
    int maxHp;
    int attack;
};
