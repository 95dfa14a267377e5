#pragma once
// The resume snapshot of a main-mode or tower run: filled from the live battle, written into its
// own store entry, and checked before any of it is trusted again. The snapshot comes from a file
// the player can edit (its own entry, and the profile that mirrors it), so every field is
// checked against the range the game itself can produce before it touches battle state.
#include <functional>
#include <optional>
#include <string>

#include "battle/OffLineSaveResumeClass.h"

class QV_PetHandler;

// What the snapshot reads and restores of screens and modes that come later: the battle
// experience meter, the tower's hero hit points and the first battle pet. Unset, each answers
// as a battle without that screen, mode or pet.
struct ResumeSeams {
    struct TowerState {
        int nextRandMap = 0;
        float mainCurrentHp = 0;
        float subCurrentHp = 0;
    };
    // QV_BattleExpMeter's currentBattleLv, and its SetupBar.
    static std::function<int()> battleLevel;
    static std::function<void(int)> setupBattleLevel;
    // The tower mode's next map and the tower display's kept hit points; and setting those
    // (cut to whole numbers, icons refreshed).
    static std::function<TowerState()> tower;
    static std::function<void(int mainHp, int subHp)> setTowerHp;
    // The first pet of the battle hub's pets, or none.
    static std::function<QV_PetHandler*()> firstPet;
    static void Reset();
};

class ResumeSnapshotCheck {
public:
    // The known areas: the scenes "800001".."800014" and, in the dark, "800101".."800110".
    static constexpr int kNormalAreas = 14;
    static constexpr int kDarkAreas = 10;

    // Why the snapshot cannot be applied, or none when every field is in range.
    static std::optional<std::string> Problem(const OffLineSaveResumeClass& snapshot);
    // The map scene a main-mode snapshot continues on; none for a snapshot that fails the
    // check, so an unknown area never becomes a scene name.
    static std::optional<std::string> SceneName(const OffLineSaveResumeClass& snapshot);
    static bool IsKnownArea(int area, bool dark);
};
