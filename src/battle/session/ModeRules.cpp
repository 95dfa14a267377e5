#include "battle/session/ModeRules.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {

bool missingLogged = false;
const bool kReset = eng::StaticReset::Add([] { missingLogged = false; });

}  // namespace

ModeRules& ModeRules::Current() {
    eng::World* world = eng::World::Current();
    if (ModeRules* provided = world != nullptr ? world->Service<ModeRules>() : nullptr) return *provided;
    if (!missingLogged) {
        missingLogged = true;
        eng::Log::Info("no mode rules registered");
    }
    static ModeRules none;
    return none;
}

void ModeRules::CountDownCurrentRoom(MazeFloorList which) {
    std::vector<eng::Vector2>* rooms = MazeList(which);
    if (rooms == nullptr) return;
    const int room = CurrentMazeIndex();
    for (eng::Vector2& entry : *rooms) {
        if (static_cast<int>(entry.x) != room) continue;
        entry = eng::Vector2(static_cast<float>(room), entry.y - 1);
        RefreshRoom(room);
    }
}
