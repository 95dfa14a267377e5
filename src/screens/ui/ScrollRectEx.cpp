/*
 * Splits drags between this scroll view and a target view, and forwards touches to what lies under
 * the finger. The route is chosen once in OnBeginDrag and kept in routeToParent until OnEndDrag,
 * so one view receives the whole gesture. A press resets isDraged and remembers the trigger it
 * reached; a drag releases that trigger and sets isDraged, which makes the following click be
 * ignored.
 */
#include "screens/ui/ScrollRectEx.h"

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "screens/home/HomeTab.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_OnTopCenter.h"

template <class T>
T* ScrollRectEx::FirstUnderPointer(const eng::PointerEventData& eventData, bool stopAtBlocker) const {
    eng::EventSystem* system = eng::EventSystem::current();
    if (!system) return nullptr;
    for (const eng::RaycastResult& hit : system->RaycastAll(eventData.position)) {
        eng::GameObject* go = hit.gameObject.get();
        if (!go) continue;
        if (stopAtBlocker) {
            // The blocker is tested before T on the same object, so a blocking object also hides
            // its own button or trigger.
            if (auto* blocker = go->GetComponent<QV_UiBlocker>(); blocker && blocker->isBlocking) return nullptr;
        }
        if (auto* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

bool ScrollRectEx::RoutesToTarget(eng::Vector2 delta) const {
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    // In a horizontal-only view a movement of (3, -8) goes to the target, since 3 < 8, while (8,
    // 3) stays here. With both directions enabled nothing is routed away.
    return (!horizontal() && ax > ay) || (!vertical() && ax < ay);
}

void ScrollRectEx::ReleaseWaitingTriggers() {
    if (_trigGet.empty()) return;
    std::vector<eng::Handle<eng::EventTrigger>> waiting;
    // The list is emptied before the calls go out, so a trigger is released once per press and a
    // handler that changes the list cannot disturb the loop.
    waiting.swap(_trigGet);
    for (auto& trigger : waiting) {
        if (!trigger) continue;
        eng::PointerEventData fresh(eng::EventSystem::current());
        trigger->OnPointerUp(fresh);
    }
}

void ScrollRectEx::OnInitializePotentialDrag(eng::PointerEventData& eventData) {
    // The direction is not known yet at this point, so both views are prepared.
    if (ScrollRectTarget) ScrollRectTarget->OnInitializePotentialDrag(eventData);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectEx::OnBeginDrag(const eng::PointerEventData& eventData) {
    ReleaseWaitingTriggers();
    isDraged = true;
    routeToParent = RoutesToTarget(eventData.delta);
    if (routeToParent) {
        if (ScrollRectTarget) ScrollRectTarget->OnBeginDrag(eventData);
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
    if (HomeTab* tab = HomeTab::Instance()) tab->OnStartScroll(eventData.delta.x);
}

void ScrollRectEx::OnDrag(const eng::PointerEventData& eventData) {
    ReleaseWaitingTriggers();
    isDraged = true;
    if (routeToParent) {
        if (ScrollRectTarget) ScrollRectTarget->OnDrag(eventData);
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectEx::OnEndDrag(const eng::PointerEventData& eventData) {
    ReleaseWaitingTriggers();
    if (routeToParent) {
        if (ScrollRectTarget) ScrollRectTarget->OnEndDrag(eventData);
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    // isDraged is left set on purpose of the click check: the next press clears it, not the end of
    // the drag.
    routeToParent = false;
    if (HomeTab* tab = HomeTab::Instance()) tab->OnEndScroll();
}

void ScrollRectEx::OnPointerDown(const eng::PointerEventData& eventData) {
    isDraged = false;
    _trigGet.clear();
    if (auto* trigger = FirstUnderPointer<eng::EventTrigger>(eventData, true)) {
        trigger->OnPointerDown(eventData);
        _trigGet.emplace_back(trigger);
    }
}

void ScrollRectEx::OnPointerUp(const eng::PointerEventData& eventData) {
    // Blockers are ignored for a release, so one that appeared after the press does not keep the
    // trigger from getting its pointer-up.
    if (auto* trigger = FirstUnderPointer<eng::EventTrigger>(eventData, false)) trigger->OnPointerUp(eventData);
}

void ScrollRectEx::OnPointerClick(const eng::PointerEventData& eventData) {
    if (isDraged) return;
    if (auto* button = FirstUnderPointer<eng::Button>(eventData, true)) {
        eng::PointerEventData data = eventData;
        eng::ExecuteEvents::Execute<eng::IPointerClickHandler>(button->gameObject(), data);
    }
}
