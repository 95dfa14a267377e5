#pragma once
// The pack offers of the shop page. No pack is sold, so the daily and weekly group holds no
// offer; the intro hides the group while it guides the player through the shop.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_VeskoStartPack final : public eng::Behaviour {
public:
    // The live offers of the shop page, or null outside the home scene.
    static QV_VeskoStartPack* instance() { return instance_; }
    // The scene object holding the daily and weekly pack offers.
    eng::Handle<eng::GameObject> DailyWeeklyPackageGroup;

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QV_VeskoStartPack* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
