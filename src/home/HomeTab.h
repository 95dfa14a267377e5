#pragma once
// The home pager as the popups see it: the camera of the home interface, while the home scene
// is up. The pager itself comes with the home screen.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class HomeTab final : public eng::Behaviour {
public:
    // The live pager, or null outside the home scene.
    static HomeTab* Instance() { return instance_; }
    // The camera component the home interface is drawn with.
    eng::Handle<eng::Component> UICam;
    // The badge of the skill tab, shown while a wheel upgrade can be bought.
    bool skillBadge = false;
    // Re-evaluates the skill tab's badge on the live pager (nothing without one).
    static void NoticeSet_Skill();

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline HomeTab* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
