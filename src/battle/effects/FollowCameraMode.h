#pragma once
// Where the follow camera sits in each camera mode the player can choose.
#include <iterator>

#include "data/types/CamMode.h"

struct CameraModeRow {
    CamMode mode;
    float defaultDistance;
    float mouseY;
    float offSetPlayerPivot;
};
// The play view sits closer and lower than the top-down one.
inline constexpr CameraModeRow kCameraModeRows[] = {
    {CamMode::topdown, 22, 50, 0},
    {CamMode::play, 15, 45, 3},
};
static_assert(std::size(kCameraModeRows) == 2, "one row per camera mode");

// The row of a mode, or null for a number that is no mode.
const CameraModeRow* CameraModeRowOf(CamMode mode);

// Puts the follow camera where the profile's camera mode wants it; with no profile or no camera,
// or a mode without a row, nothing changes.
void ApplyProfileCameraMode();
