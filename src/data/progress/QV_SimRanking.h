#pragma once
// The simulated ranking's reward table. Its rows belong to the ranking page; until that page
// exists the table stays empty and InitReward only marks it built.
class QV_SimRanking {
public:
    static bool rewardReady;
    static void InitReward();
};
