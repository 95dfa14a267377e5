#pragma once
// The battle scene "Game" (the objects every battle keeps across scene changes: the map loader
// with its loading floor, the battle hub, the hero and the follow camera) and the map scenes of
// the main mode, "800001".."800014" and the dark "800101".."800110": a map root with
// "Enemy_Group" and "Map_Group" (the floor model first), the big arena the rooms stand in, the
// small arena of the start and rest areas, the main mode handler and the scene's event system.
#include <string>

#include "platform/Engine.h"

// The map's draw-call batching: the renderer draws the map's meshes as they are, so the map
// reports its meshes combined on its first frame.
class MapMeshBatching final : public eng::Behaviour {
protected:
    void Awake() override;
    void Update() override;
};

namespace map_content {

inline constexpr const char* kBattleScene = "Game";

// The kept battle objects, made once; the map loader's instance when they exist already.
void BuildBattleRoot();
// The shared object "Player_Group" the home scene's loader makes before a run: the kept battle
// objects, and the hero kept as the master player the hub takes at each start.
void BuildPlayerGroup(eng::GameObject& group);
// One map scene; a map opened on its own (no loader yet, as from the command line) makes the
// kept objects first and runs the map initialisation itself.
void BuildMapScene(int mapId);
// "800001".."800014" and "800101".."800110".
bool IsMapScene(const std::string& name);
// Registers "Game" and every map scene once per program, with the room templates.
void RegisterMapScenes();

}  // namespace map_content
