#pragma once
// The player's gems, coins and energy change only through here: each change keeps the balance at
// 0 or above and within the int range, adds what was actually applied to the profile's usage
// counter, and asks for the delayed save. Also finds the hero record the bags belong to.
#include <cstdint>

class UserWarrior;

class StaticHelper {
public:
    // The hero record under key 1 of the current profile; null (logged) when there is no profile
    // or no such record.
    static UserWarrior* GetCurrentWarrior();

    // Each returns the change actually applied (new balance minus old). A reduction larger than
    // the balance stops at 0 and the counter records only what was taken, so the analytics sums
    // always match the balances.
    static int AddOrReduceGem(int value);
    static int AddOrReduceCoin(int value);
    static int AddOrConsumeEnergy(int value);

    // balance + value, held within [floor, INT32_MAX]; the sum is taken in 64 bits so a large grant
    // cannot wrap a balance negative.
    static int ClampedAdd(int balance, int64_t value, int floor = 0);
};
