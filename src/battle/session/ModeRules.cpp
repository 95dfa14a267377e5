/*
 * Finds the running mode's rules, or a shared do-nothing set, and counts down the maze lists
 * through the mode's own overrides.
 */
#include "battle/session/ModeRules.h"

#include "platform/core/World.h"

ModeRules& ModeRules::Current() {
    if (ModeRules* provided = eng::World::CurrentService<ModeRules>("no mode rules registered", eng::LogLevel::Info))
        return *provided;
    static ModeRules none;
    return none;
}

void ModeRules::CountDownCurrentRoom(MazeFloorList which) {
    std::vector<eng::Vector2>* rooms = MazeList(which);
    if (rooms == nullptr) return;
    const int room = CurrentMazeIndex();
    for (eng::Vector2& entry : *rooms) {
        if (static_cast<int>(entry.x) != room) continue;
        // In room 3, an entry (3, 2) becomes (3, 1); other rooms' entries stay.
        entry = eng::Vector2(static_cast<float>(room), entry.y - 1);
        RefreshRoom(room);
    }
}
