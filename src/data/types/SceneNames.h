#pragma once
// The names of the game's scenes, which every layer may load or look for: the launch scene (the
// launcher alone), the start scene (the seed and the persistent roots), the home scene and the
// battle scene.
inline constexpr const char* kLaunchSceneName = "Launch";
inline constexpr const char* kStartSceneName = "000000";
inline constexpr const char* kHomeSceneName = "000001";
inline constexpr const char* kBattleSceneName = "Game";
