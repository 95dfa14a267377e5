#include "data/progress/QV_LuckyWalk.h"

#include "data/profile/SaveDataManager.h"

void QV_LuckyWalk::Reset() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    profile->currentLuckyWalkRoundGameItem.clear();
    profile->currentLuckyWalkRound = 1;
    profile->currentLuckyWalkStep = 1;
    profile->luckyWalkDrawTimes = 0;
    SaveDataManager::SaveUserProfile_Locally(true);
}
