#pragma once
// The lucky-walk board's weekly restart of the player's walk.
class QV_LuckyWalk {
public:
    // Clears the round's prizes, goes back to round 1 step 1 with no draws, and saves soon.
    static void Reset();
};
