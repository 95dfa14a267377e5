#pragma once
// A headless world holding a new player's profile with the usage counters the start-up repair
// creates, for tests of the inventory and currency operations.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/storage/StoreSettings.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "support/TestWorld.h"

namespace testing_support {

class InventoryWorld {
public:
    explicit InventoryWorld(TestWorldOptions options = {}) : tw_(options) {
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        for (int id = 18101; id <= 18106; ++id) profile().userCountDown[id] = 0;
    }

    TestWorld& tw() { return tw_; }
    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    UserWarrior& hero() { return *StaticHelper::GetCurrentWarrior(); }
    static int64_t Counter(QV_CountItem id) { return HalvoUtils::GetCountDownValue(id); }

private:
    TestWorld tw_;
};

}  // namespace testing_support
