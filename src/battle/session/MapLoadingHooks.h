#pragma once
// The calls the map loader makes on a scene change into the owners of what the old scene leaves
// behind: the objects kept under quality control (emptied before the next scene loads), the
// pickups lying on the ground (cleared as the battle is torn down) and the banners at the top of
// the screen (sent back to their pool as the loading floor goes up). Each owner installs its call
// when it is created and gives it back, by the handle it got, when it goes; a call nobody
// installed is skipped.
#include <functional>
#include <utility>

#include "platform/core/StaticReset.h"
#include "platform/ui/UiEvent.h"

struct MapLoadingHooks {
    static inline eng::UiEvent<> clearQualityControl;
    static inline eng::UiEvent<> clearPickupsAfterChangeScene;
    static inline eng::UiEvent<> exitTopNotices;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        clearQualityControl.RemoveAllListeners();
        clearPickupsAfterChangeScene.RemoveAllListeners();
        exitTopNotices.RemoveAllListeners();
    });
};

// One call installed on a hook; giving it back (or destroying the handle) takes it off again.
class MapLoadingHook {
public:
    MapLoadingHook() = default;
    MapLoadingHook(eng::UiEvent<>& hook, std::function<void()> call) : hook_(&hook), id_(hook.AddListener(std::move(call))) {}
    MapLoadingHook(MapLoadingHook&& other) noexcept { *this = std::move(other); }
    MapLoadingHook& operator=(MapLoadingHook&& other) noexcept {
        if (this != &other) {
            GiveBack();
            hook_ = std::exchange(other.hook_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    MapLoadingHook(const MapLoadingHook&) = delete;
    MapLoadingHook& operator=(const MapLoadingHook&) = delete;
    ~MapLoadingHook() { GiveBack(); }

    void GiveBack() {
        if (hook_) hook_->RemoveListener(id_);
        hook_ = nullptr;
        id_ = 0;
    }
    bool installed() const { return hook_ != nullptr; }

private:
    eng::UiEvent<>* hook_ = nullptr;
    int id_ = 0;
};
