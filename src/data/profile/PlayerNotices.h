#pragma once
// Messages for the player that the data layer finds but cannot show: queued here by text id, and
// taken by the screens when they come up. A notice already waiting is not queued twice, so the
// player is told once however often the same thing is found before a screen shows it.
#include <vector>

class PlayerNotices {
public:
    // "Your last save could not be read; the one before it was restored."
    static constexpr int kLastSaveRestored = 3390;

    static void Post(int textId);
    static bool IsPending(int textId);
    // The waiting notices, oldest first; none are left waiting.
    static std::vector<int> TakeAll();
};
