#pragma once
// Profiles for tests and benchmarks of the saved form.
#include <memory>

#include "data/profile/UserProfile.h"

namespace testing_support {

// Every field of the profile and of each record inside it holds a value other than the one a
// fresh record holds: items of all three classes, numbers beyond 2^53, floats that need more
// than seven digits, texts with quotes and non-ASCII letters, slot keys outside their enumeration.
UserProfile FullyPopulatedProfile();

// Adds `count` items to the hero record under key 1 (created when missing): every third a
// weapon, every third a piece of equipment in the gear bag, the rest stacks in the item bag.
void AddBagItems(UserProfile& profile, int count);

}  // namespace testing_support
