#pragma once
// A fresh world holding a save manager with a new player's bare profile (level 1, no items, no
// countdowns), for the price, experience and reward rules that read or change the profile.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "startup/SaveDataManager.h"
#include "startup/UserProfile.h"
#include "support/TestWorld.h"

namespace rules_testing {

class ProfileRulesTest : public testing::Test {
protected:
    testing_support::TestWorld tw;
    std::shared_ptr<UserProfile> profile = std::make_shared<UserProfile>();

    ProfileRulesTest() {
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        profile->userLv = 1;
        SaveDataManager::UpdateUserProfile(profile);
    }
};

}  // namespace rules_testing
