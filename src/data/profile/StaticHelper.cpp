/*
 * Changes the balances of the current profile and finds its hero record. A change clamps the
 * balance in place, books the difference on the counter for its direction and then requests the
 * save, in that order. Without a profile an operation logs an error and returns 0 or null, with
 * balances, counters and the pending save untouched.
 */
#include "data/profile/StaticHelper.h"

#include <algorithm>
#include <limits>

#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"

namespace {

constexpr int kHeroRecordKey = 1;

UserProfile* CurrentProfile(const char* operation) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) Debug::LogErrorFormat("{0}: there is no profile", operation);
    return profile;
}

// Applies the change to one balance and books it on the counter of its sign (none when the
// counter for that sign is absent).
int ChangeBalance(int& balance, int value, QV_CountItem usedCounter, const QV_CountItem* gainedCounter) {
    const int before = balance;
    balance = StaticHelper::ClampedAdd(balance, value);
    // With a balance of 30 and a value of -50 the new balance is 0 and applied is -30, so the used
    // counter is handed a negative amount.
    const int applied = balance - before;
    if (value < 0) {
        HalvoUtils::AddCountDownValue(usedCounter, applied);
    } else if (gainedCounter != nullptr) {
        HalvoUtils::AddCountDownValue(*gainedCounter, applied);
    }
    // Requested after both the balance and the counter have changed, and even when the clamp left
    // nothing to apply.
    SaveDataManager::SaveUserProfile_Locally(true);
    return applied;
}

}  // namespace

int StaticHelper::ClampedAdd(int balance, int64_t value, int floor) {
    // 2000000000 + 500000000 is 2500000000 in 64 bits and is then held at 2147483647. The balance
    // changes above pass an int as value, so their sum always fits.
    const int64_t sum = static_cast<int64_t>(balance) + value;
    return static_cast<int>(std::clamp<int64_t>(sum, floor, std::numeric_limits<int>::max()));
}

UserWarrior* StaticHelper::GetCurrentWarrior() {
    UserProfile* profile = CurrentProfile("GetCurrentWarrior");
    if (profile == nullptr) return nullptr;
    // A lookup with find, since operator[] would add an empty hero record to the profile when the
    // key is missing.
    auto found = profile->userWarriorMap.find(kHeroRecordKey);
    if (found == profile->userWarriorMap.end()) {
        Debug::LogError("GetCurrentWarrior: the profile has no hero record");
        return nullptr;
    }
    // Points into the current profile's map, so it must not be kept once that profile is replaced.
    return &found->second;
}

int StaticHelper::AddOrReduceGem(int value) {
    UserProfile* profile = CurrentProfile("AddOrReduceGem");
    if (profile == nullptr) return 0;
    constexpr QV_CountItem gained = QV_CountItem::Sub_TotalGainedGem;
    return ChangeBalance(profile->userGem, value, QV_CountItem::Sub_TotalUsedGem, &gained);
}

int StaticHelper::AddOrReduceCoin(int value) {
    UserProfile* profile = CurrentProfile("AddOrReduceCoin");
    if (profile == nullptr) return 0;
    constexpr QV_CountItem gained = QV_CountItem::Sub_TotalGainedCoin;
    return ChangeBalance(profile->userCoin, value, QV_CountItem::Sub_TotalUsedCoin, &gained);
}

int StaticHelper::AddOrConsumeEnergy(int value) {
    UserProfile* profile = CurrentProfile("AddOrConsumeEnergy");
    if (profile == nullptr) return 0;
    // gains of energy are not counted; there is no upper cap here
    return ChangeBalance(profile->playerEnergy, value, QV_CountItem::Sub_TotalUsedEnergy, nullptr);
}
