#pragma once
// A scroll view that hands drags across its own direction to a second view (the home pager
// gives vertical swipes to the list of the page shown), and passes presses, releases and taps
// on to the touch triggers and buttons under the finger.
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"

class ScrollRectEx final : public eng::ScrollRect,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler,
                           public eng::IPointerClickHandler {
public:
    // The home pager, set by the home tab when it starts; null once it is gone.
    static ScrollRectEx* instance() { return instance_.get(); }
    static void SetInstance(ScrollRectEx* pager) { instance_ = pager; }

    eng::Handle<eng::ScrollRect> ScrollRectTarget;
    bool routeToParent = false;
    bool isDraged = false;

    ScrollRectEx() { forwardCrossAxisDrags = false; }  // this view routes by itself

    void OnInitializePotentialDrag(eng::PointerEventData& eventData) override;
    void OnBeginDrag(const eng::PointerEventData& eventData) override;
    void OnDrag(const eng::PointerEventData& eventData) override;
    void OnEndDrag(const eng::PointerEventData& eventData) override;
    void OnPointerDown(const eng::PointerEventData& eventData) override;
    void OnPointerUp(const eng::PointerEventData& eventData) override;
    void OnPointerClick(const eng::PointerEventData& eventData) override;

    // Whether a drag with this movement belongs to the target view; a tie stays here.
    bool RoutesToTarget(eng::Vector2 delta) const;

private:
    void ReleaseWaitingTriggers();
    // The first object under the pointer, nearest first, that has a T; a blocking
    // QV_UiBlocker met first ends the search when `stopAtBlocker`.
    template <class T>
    T* FirstUnderPointer(const eng::PointerEventData& eventData, bool stopAtBlocker) const;

    std::vector<eng::Handle<eng::EventTrigger>> _trigGet;
    static inline eng::Handle<ScrollRectEx> instance_;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
