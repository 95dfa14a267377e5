#pragma once
// The resume snapshot of a main-mode or tower run: filled from the live battle, written into its
// own store entry, and checked before any of it is trusted again. The snapshot comes from a file
// the player can edit (its own entry, and the profile that mirrors it), so every field is
// checked against the range the game itself can produce before it touches battle state.
#include <optional>
#include <string>

#include "data/types/OffLineSaveResumeClass.h"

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
