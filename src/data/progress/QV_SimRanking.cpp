#include "data/progress/QV_SimRanking.h"

#include "platform/core/StaticReset.h"

bool QV_SimRanking::rewardReady = false;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_SimRanking::rewardReady = false; });
}  // namespace

void QV_SimRanking::InitReward() { rewardReady = true; }
