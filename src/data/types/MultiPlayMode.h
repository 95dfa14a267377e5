#pragma once
// The game mode of the current battle; saved numerically in the resume snapshot.
enum class MultiPlayMode {
    None = 0,
    CutGrass = 1,
    Maze = 2,
    TimeAttack = 3,
    HitBox = 4,
    MerryXMas = 5,
    UnlimitedTower = 6,
    FishGame = 7,
};
