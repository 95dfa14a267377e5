#pragma once
// The registry of the battle's pickup templates. Each is looked up by its resource path when the
// registry is first used; a path without a template reads as absent.
#include <string>

#include "platform/Engine.h"

class QV_StaticImage {
public:
    static QV_StaticImage* instance();

    static constexpr const char* kCoinsPath = "Prefabs/Drop/Coins";
    static constexpr const char* kHeartsPath = "Prefabs/Drop/Hearts";
    static constexpr const char* kItemsPath = "Prefabs/Drop/Items";
    static constexpr const char* kNormalDoorKeyPath = "Prefabs/Drop/Maze_NormalDoorKey";
    static constexpr const char* kBossDoorKeyPath = "Prefabs/Drop/Maze_BossDoorKey";

    eng::Prefab coins;
    eng::Prefab hearts;
    eng::Prefab items;
    eng::Prefab maze_NormalDoorKey;
    eng::Prefab maze_BossDoorKey;

private:
    void Load();
};
