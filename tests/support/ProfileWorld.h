#pragma once
// A headless world holding a save manager with a new player's profile, the clock set to a given
// time and adjusted: what the roll-over and repair rules expect to find at start-up.
#include <memory>

#include "platform/core/GameObject.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "support/TestWorld.h"

namespace testing_support {

class ProfileWorld {
public:
    explicit ProfileWorld(DateTime now = DateTime::FromDate(2025, 3, 5, 12, 0, 0)) { Make(now); }
    // The same in a world of its own options (a window size, a seed).
    explicit ProfileWorld(const TestWorldOptions& options, DateTime now = DateTime::FromDate(2025, 3, 5, 12, 0, 0))
        : tw(options) {
        Make(now);
    }

    // Moves the device clock and re-reads it into the game clock.
    void SetNow(DateTime now) {
        tw.clock().Set(now.ticks);
        QV_TimeUtils::AdjustTime();
    }
    int64_t& Count(int id) { return profile->userCountDown[id]; }

    TestWorld tw;
    UserProfile* profile = nullptr;

private:
    void Make(DateTime now) {
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        SetNow(now);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        profile = SaveDataManager::CreateNewProfile().get();
    }
};

}  // namespace testing_support
