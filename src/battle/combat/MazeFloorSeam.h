#pragma once
// What pickups and chests change of the maze floor in play: the per-room counts of keys still to
// find and chests left (x = room index, y = count), the room the hero is in, the minimap cell of
// a room and the hero's key counters. The maze mode installs the hooks; with none installed
// nothing of the maze changes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class MazeFloorList { DoorKey, BossKey, TreasureBox };

struct MazeFloorSeam {
    // The floor's list of that kind, or null.
    static std::function<std::vector<eng::Vector2>*(MazeFloorList)> list;
    static std::function<int()> currentMazeIndex;
    // Rebuilds the minimap cell of that room.
    static std::function<void(int room)> refreshRoom;
    // The hero's normal (false) or boss (true) key counter goes up by one.
    static std::function<void(bool boss)> keyFound;
    // The notice in the middle of the screen.
    static std::function<void(const std::string&)> showNotice;

    // Takes one off every entry of that list for the current room and rebuilds its cell.
    static void CountDownCurrentRoom(MazeFloorList which);
    static void Reset();
};
