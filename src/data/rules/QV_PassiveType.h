#pragma once
// The nine passive talents, keys of the profile's talent map.
enum class QV_PassiveType {
    MaxHP = 1,
    MeleeAtk = 2,
    RangeAtk = 3,
    AttackSpeed = 4,
    RedHeart = 5,
    CollResist = 6,
    ProjResist = 7,
    HealLvUp = 8,
    EqPower = 9,
};
