#pragma once
// The starting hero record of a new profile, and body rules of hero records that nothing calls.
#include "data/profile/UserWarrior.h"

class CharacterDNAUtils {
public:
    // A new hero record of that rank and level with the starting attributes and the derived
    // values filled in.
    static UserWarrior GenerateDNA(int rarity, int in_level);
    // 1 for a body index from 19 to 25; further out the body is slower.
    static float CalculateSpeed(float bmi);
    // The attribute corrected for the body; the record is not changed.
    static int CalculateInitialVigor(const UserWarrior& warrior);
    static int CalculateInitialStamina(const UserWarrior& warrior);
    static int CalculateInitialResistance(const UserWarrior& warrior);
    static void InitDNA(UserWarrior& cloneWarrior) { (void)cloneWarrior; }
};
