#pragma once
// What the tours of the arenas that no page opens share: starting one by its scene name through
// the start page's loader, as a developer's scene would, and leaving it as a player leaves a run
// that has no end of its own, by the pause menu's home and its confirmation.
#include "boot/autoplay/HomeTour.h"

namespace autoplay::arena_visit {

// A visit lasts this long once the arena stands: neither arena ends by itself.
inline constexpr float kVisitSeconds = 60.0f;

// Starts the scene from the home screen through the start page's loader.
bool Start(TourContext& c, const char* scene);

// Pause, home, yes; then the home screen with its checks.
bool LeaveByPauseMenu(TourContext& c);

}  // namespace autoplay::arena_visit
