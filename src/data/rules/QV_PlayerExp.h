#pragma once
// The experience curves: the account level kept in the profile (with its level-up), the battle
// level that opens the battle-skill choice, a second 30-level account curve and a small reward
// table. Each table maps a level to the experience needed to pass from it to the next.
#include <map>

class QV_PlayerExp {
public:
    static const std::map<int, int>& expMap();
    static const std::map<int, int>& battlExpMap();
    // Empty until Player_Reward has run.
    static const std::map<int, int>& rewardMap();

    // A level past the last row reads the last row; a level below 1 is a caller's bug and
    // reads the first row (logged once).
    static int NextExp(int lv);
    static int NextBattleExp(int lv);

    // Adds the experience to the current profile and raises its level, at most 100 levels a
    // call (the rest stays in userExp for the next call); returns the levels gained. The
    // caller saves. Without a profile nothing changes and 0 is returned (logged).
    static int AddPlayerExp(int _exp);

    // Fills rewardMap: levels 1..99, 10 each. A second run changes nothing.
    void Player_Reward();
};

class QV_AccountExp {
public:
    static const std::map<int, int>& expMap();
    static int NextExp(int lv);
};
