#pragma once
// The area backdrops of the home screen: a small diorama of every normal area (1..14) and dark
// area (1..10), each an object template at "Maps/Landscape_8000NN" or "Maps/Dark/Landscape_8000NN"
// with a picture of it at the same path under the assets folder (the dark ones are numbered
// 800000 + area too). Each diorama takes the colours, floor and props of its area's rooms; a
// dark one is the same place darker and redder, under a red sky.
//
// Framing: the diorama is a ground plate kPlateWidth (20) units wide, x from -10 to 10, and
// kPlateDepth (12) deep, z from -6 to 6, centred on the template's root with its top at y = 0;
// its props rise to about 5 units. It is seen from the front (from -z, the side a room's hero
// walks in from; the exit door stands at the back, +z) and a little above: a camera at
// kStudioCameraPosition looking at kStudioCameraTarget with a vertical field of view of
// kStudioFieldOfView degrees fills a 16:9 view with the plate. Everything is drawn only (no
// colliders, so the copy under the home screen's camera catches no ray casts), in a few dozen
// meshes. The template brings its own lights (a key light and a few lamps) and leaves the
// scene's ambient light, fog and cameras alone.
#include <string>

#include "platform/Engine.h"

namespace landscapes {

inline constexpr int kNormalCount = 14;
inline constexpr int kDarkCount = 10;
inline constexpr float kPlateWidth = 20.0f;
inline constexpr float kPlateDepth = 12.0f;
inline constexpr eng::Vector3 kStudioCameraPosition{0.0f, 9.0f, -19.5f};
inline constexpr eng::Vector3 kStudioCameraTarget{0.0f, 0.8f, 0.6f};
inline constexpr float kStudioFieldOfView = 36.0f;
// The pictures' size, for the studio scenes' window.
inline constexpr int kPictureWidth = 512;
inline constexpr int kPictureHeight = 288;

// "Maps/Landscape_800003" or "Maps/Dark/Landscape_800003": the template's and the picture's path.
std::string LandscapePath(int area, bool dark);
// Whether the area has a landscape in that mode.
bool HasLandscape(int area, bool dark);
// The colour behind the diorama: its area's sky, dark red in a dark area.
eng::Color SkyOf(int area, bool dark);
// Builds the diorama of an area under `root`.
void BuildLandscape(eng::GameObject& root, int area, bool dark);

// The developer scene that shows one diorama before the studio camera, for the picture:
// "LandscapeStudio_800003" or "LandscapeStudio_Dark_800003".
std::string StudioSceneName(int area, bool dark);
bool IsStudioScene(const std::string& name);

}  // namespace landscapes

// Registers the templates of every landscape, once per program.
void RegisterLandscapes();
// Registers the studio scenes (and the landscapes they show), once per program.
void RegisterLandscapeStudios();
