#pragma once
// The scenes and object templates of the start-up chain: the launch scene (the launcher alone),
// the start scene "000000" (the seed and the persistent roots), the home scene
// "000001", the start-up manager's template (with the save manager) and the shared objects'
// templates. The other parts of the game add their own members to the persistent roots and their
// own content to the home scene.
#include "data/types/SceneNames.h"

inline constexpr const char* kStartUpManagerTemplate = "QVProject/GameStartUpManager";

// Registers every scene and template above once per program.
void RegisterStartUpScenes();

// Gives the world its battle screens for its whole life (the start scene does so with its
// persistent roots; a scene opened directly asks first); nothing when it has them already.
void ProvideBattleScreens();
