#pragma once
// The interface sounds the popups play, by the clip names of the sound registry; the named
// interface-sound helpers of the effects layer will take their place.
#include "battle/effects/SoundHandler.h"

namespace menu_sounds {
inline constexpr const char* kClick = "MenuEffect/NormalMenuSelect";
inline constexpr const char* kOpenMenu = "MenuEffect/OpenOverlayPanel";
inline constexpr const char* kCloseMenu = "MenuEffect/QuickShowNotice";

inline void Play(const char* name) { SoundHandler::Play3DSound(name, 1.0f); }
}  // namespace menu_sounds
