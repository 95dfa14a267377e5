/*
 * Holds the hooks through which pickups reach the maze floor, and counts down a room's entries
 * with them. Reset empties all five and is registered with StaticReset, so that no installed hook
 * outlives a static reset.
 */
#include "battle/combat/MazeFloorSeam.h"

#include "platform/core/StaticReset.h"

std::function<std::vector<eng::Vector2>*(MazeFloorList)> MazeFloorSeam::list;
std::function<int()> MazeFloorSeam::currentMazeIndex;
std::function<void(int)> MazeFloorSeam::refreshRoom;
std::function<void(bool)> MazeFloorSeam::keyFound;
std::function<void(const std::string&)> MazeFloorSeam::showNotice;

namespace {
const bool kReset = eng::StaticReset::Add([] { MazeFloorSeam::Reset(); });
}

void MazeFloorSeam::Reset() {
    list = nullptr;
    currentMazeIndex = nullptr;
    refreshRoom = nullptr;
    keyFound = nullptr;
    showNotice = nullptr;
}

void MazeFloorSeam::CountDownCurrentRoom(MazeFloorList which) {
    std::vector<eng::Vector2>* rooms = list ? list(which) : nullptr;
    // Without a list or a way to tell the current room, nothing is changed.
    if (rooms == nullptr || !currentMazeIndex) return;
    const int room = currentMazeIndex();
    for (eng::Vector2& entry : *rooms) {
        if (static_cast<int>(entry.x) != room) continue;
        // Written through the reference into the floor's own list: in room 4 an entry (4, 3)
        // becomes (4, 2).
        entry = eng::Vector2(static_cast<float>(room), entry.y - 1);
        if (refreshRoom) refreshRoom(room);
    }
}
