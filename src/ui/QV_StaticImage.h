#pragma once
// The registry of the battle's pickup templates, looked up by their resource paths (the pickups
// are registered on first use); a path without a template reads as absent.
#include <string>

#include "combat/TrapTemplates.h"
#include "platform/Engine.h"

class QV_StaticImage {
public:
    static QV_StaticImage* instance();

    static constexpr const char* kCoinsPath = trap_templates::kCoins;
    static constexpr const char* kHeartsPath = trap_templates::kHearts;
    static constexpr const char* kItemsPath = trap_templates::kItems;
    static constexpr const char* kNormalDoorKeyPath = trap_templates::kMazeNormalDoorKey;
    static constexpr const char* kBossDoorKeyPath = trap_templates::kMazeBossDoorKey;

    eng::Prefab coins;
    eng::Prefab hearts;
    eng::Prefab items;
    eng::Prefab maze_NormalDoorKey;
    eng::Prefab maze_BossDoorKey;

    // The emblem sprites, index 0 to 5 for the emblems 16001 to 16006.
    static std::string GetBomb(int index);

private:
    void Load();
};
