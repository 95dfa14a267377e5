#pragma once
// The battle skill ids. Only the members that the meta-game rules name are here; the battle-skill
// rules add the rest.
enum class MainSkillType {
    Multishot = 4,
    BouncyWall = 8,
    DeathBomb = 17,
    BloodThirst = 19,
    FireStrike = 20,
    Headshot = 28,
    Smart = 33,
    SwordWind = 41,
    Hp1Revive = 44,
    Optimistic = 90,
    Naturalinstincts = 91,
    PiratesEsteem = 92,
    ShadowCloning = 93,
    GoodAtMagic = 94,
    RandomMagic = 95,
    HealWhenFinish = 96,
};
