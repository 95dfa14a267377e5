#pragma once
// The developers' scenes: "QuickTest", the showcase the pass code opens; "MonsterDemo", where
// clicks on the ground drop props and hammers and the demo monster shows its looks, explosion
// and death; "EffectDemo", the effect viewer with its day and night lighting.
#include <string>

namespace developer_scenes {

inline constexpr const char* kQuickTest = "QuickTest";
inline constexpr const char* kMonsterDemo = "MonsterDemo";
inline constexpr const char* kEffectDemo = "EffectDemo";

// Registers the three scenes and their templates, once per process.
void RegisterDeveloperScenes();

}  // namespace developer_scenes
