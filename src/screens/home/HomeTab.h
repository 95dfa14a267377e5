#pragma once
// The home pager as the popups see it: the camera of the home interface, while the home scene
// is up. It remembers the page asked for and keeps the badges it knows (the skill tab's).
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
    // Re-evaluates every tab badge the pager knows.
    void NoticeSet() { NoticeSet_Skill(); }
    // Moves to the page (0 the shop, 3 the skill tree) over `time` seconds.
    void goToTabById(int page, float time) {
        requestedPage = page;
        requestedTime = time;
    }
    // The page last asked for, -1 before any.
    int requestedPage = -1;
    float requestedTime = 0.0f;

    // Told by the home pager when a swipe starts (with its sideways movement) and ends.
    void OnStartScroll(float deltaX) { lastScrollStartX_ = deltaX; ++scrollsStarted_; }
    void OnEndScroll() { ++scrollsEnded_; }
    int scrollsStarted() const { return scrollsStarted_; }
    int scrollsEnded() const { return scrollsEnded_; }
    float lastScrollStartX() const { return lastScrollStartX_; }

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    int scrollsStarted_ = 0;
    int scrollsEnded_ = 0;
    float lastScrollStartX_ = 0.0f;
    static inline HomeTab* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
