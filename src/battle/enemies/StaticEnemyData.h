#pragma once
// The enemy statistics table: level, max HP, attack and defence of the enemies of every stage,
// keyed by the stage's mission id (area x 1000 + stage in the normal areas, 100000 + area x 1000
// + stage in the dark areas, 2000000 + area x 1000 + stage in time attack). A mission id's group
// is id / 1000; a group's built-in rows are added the first time any id of it is looked up.
#include <map>
#include <memory>

#include "battle/enemies/EnemyData.h"

class StaticEnemyData {
public:
    // Readers share the stored record; a later store replaces it in the table but leaves
    // holders with a valid record.
    using Row = std::shared_ptr<const EnemyData>;

    static const std::map<int, Row>& enemyMapByMissionId();

    // The row of a mission id, its group filled first when it is not yet. None, logged once per
    // id, when the id has no row: a group without built-in rows (the maze and the mini-games use
    // ids of 1000000 and above, a reset battle 0) or a stage beyond its group. The caller decides
    // what its enemies get instead.
    static Row GetEnemyByMissionId(int missionId);

    // Stores one row, replacing a row of the same id: enemy template 10001, the level, max HP and
    // attack as given except that the attack passes through single precision (values above
    // 16777216 come back as the nearest float). The defence is stored as 0: the enemies are
    // balanced without one.
    static void AddHumanEnemyCurve(int missionId, int Lv, int Hp, int atk, int def);

    // The entry of the developer difficulty feed, which downloads rows from outside the game.
    // A row is stored only when its mission id and level are positive, its max HP positive and
    // its attack from 0 to 16777216; a refused row is logged and changes nothing. A non-zero
    // defence is stored as 0 and said so. The id's group is filled before the row is stored, so
    // a later first lookup never overwrites it.
    static bool UpdateEnemyCurve(int missionId, int Lv, int Hp, int atk, int def);

    // Empties the table and forgets which groups were filled.
    static void InitData();
    static void AddEnemyForEachMission();

    static bool IsGroupFilled(int group);
    // Whether the group has built-in rows: 1..14, 101..110 and 2001..2004.
    static bool HasBuiltInRows(int group);

private:
    static void FillGroup(int group);
    static void AddNormal(int area);
    static void AddDark(int area);
    static void AddTimeAttack(int area);
};
