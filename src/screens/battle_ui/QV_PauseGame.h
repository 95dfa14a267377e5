#pragma once
// The in-battle pause page: the flag its reset of the hero's position sets.
class QV_PauseGame {
public:
    static bool isReset;
};
