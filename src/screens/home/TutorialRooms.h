#pragma once
// Dresses the tutorial rooms of the first area with their scripts: the opening rooms get their
// script, the opening clip that calls the staged steps, and the two cinematic cameras the map
// placed above them; the room that explains the level bar gets its popup; the last room also
// gets its ending trigger at the far end.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tutorial_rooms {

// The step of the first and the last tutorial room, and of the one with the level-bar popup.
inline constexpr int kFirstRoomStep = -11;
inline constexpr int kTwoRoomStep = -10;
inline constexpr int kLevelBarRoomStep = -6;
inline constexpr int kFourRoomStep = -5;
inline constexpr int kFiveRoomStep = -4;
inline constexpr int kLastRoomStep = -1;

// The texts of the level-bar popup.
inline constexpr int kLevelBarText = 244101;
inline constexpr int kContinueText = 210091;

// One staged step of an opening clip: what it calls and when.
struct OpeningCue {
    float at;
    const char* step;
};

// The cues of the opening clip of the room of `step`; empty for a room without an opening.
std::vector<OpeningCue> OpeningCues(int step);
// The name of the opening clip on the script object.
std::string OpeningClipName(int step);

// Called by the map content on the fresh root of each tutorial room, before it comes alive.
void Dress(eng::GameObject& room, int step);

}  // namespace tutorial_rooms
