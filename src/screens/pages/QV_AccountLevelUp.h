#pragma once
// The account level-up popup: the old and the new level and the gems they bring.
class QV_AccountLevelUp {
public:
    static void Show(int oldLevel, int newLevel);
};
