#pragma once
// The markers and reference holders of the map content: the root of a loaded battle map, the
// optional staged loader of map pieces, and the holders that the room templates carry for their
// doors and path-finding graph.
#include <string>
#include <vector>

#include "battle/session/QV_TeleportMaster.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"

// On the root of every battle map scene. The map announces itself through `instance`; under it
// the children "Enemy_Group" and "Map_Group" group its objects, the floor model first in the latter.
class MapGroupRef final : public eng::Behaviour {
public:
    static MapGroupRef* instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Creates the pieces of a map one by one under itself, a tenth of a second apart.
class MapLoader final : public eng::Behaviour {
public:
    static MapLoader* instance;
    std::string myMapID;
    std::vector<std::string> prefabString;
    eng::Handle<eng::GameObject> tempObj;
    int NowCreateCount = 0;

    eng::Routine LoadPrefabs_Count();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The room templates of the time-attack and tower modes: a big and a small area, each with an
// exit portal, a door animation, door number labels and a normal and a boss door.
class MapPrefabRef final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> BigArea;
    eng::Handle<QV_Teleport> teleportDoor;
    eng::Handle<eng::Animation> door_big_animation;
    eng::Handle<eng::TextMesh> door_small_number;
    eng::Handle<eng::TextMesh> door_Big_number;
    eng::Handle<eng::GameObject> doorBig_Normal;
    eng::Handle<eng::GameObject> doorBig_Boss;
    eng::Handle<eng::GameObject> SmallArea;
    eng::Handle<QV_Teleport> teleportDoor_small;
    eng::Handle<eng::Animation> door_big_animation_small;
    eng::Handle<eng::TextMesh> door_small_number_small;
    eng::Handle<eng::TextMesh> door_Big_number_small;
    eng::Handle<eng::GameObject> doorSmall_Normal;
    eng::Handle<eng::GameObject> doorSmall_Boss;
};

// A room's exit door and its path-finding graph object.
class QV_SmallMapRef final : public eng::Behaviour {
public:
    eng::Handle<QV_Teleport> teleportDoor_Small;
    eng::Handle<eng::TextMesh> door_small_number;
    eng::Handle<eng::GameObject> door_small_normal;
    eng::Handle<eng::Animation> door_small_animation;
    eng::Handle<eng::GameObject> doorModel;
    eng::Handle<eng::GameObject> astar;
};

// A big arena's exit door.
class QV_BigMapRef final : public eng::Behaviour {
public:
    eng::Handle<QV_Teleport> teleportDoor;
    eng::Handle<eng::TextMesh> door_big_number;
    eng::Handle<eng::TextMesh> door_big_number_boss;
    eng::Handle<eng::GameObject> door_big_normal;
    eng::Handle<eng::GameObject> door_big_boss;
    eng::Handle<eng::Animation> door_big_animation;
};
