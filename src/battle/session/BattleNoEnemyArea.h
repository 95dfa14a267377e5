#pragma once
// The decision at the start of each main-mode stage: the start area and the rest areas are laid
// out in the small arena and open their exit without a fight; every other stage gets its room.
#include <functional>

class BattleNoEnemyArea {
public:
    static bool IsRestArea(int session);
    // True when the caller must now create the stage's enemies.
    static bool RunStage(int session, const std::function<void()>& setUpRoom);
};
