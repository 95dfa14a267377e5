/*
 * Routes the listed handler interfaces into one table: an override passes its event kind and data
 * to Fire, which invokes the UiEvent stored under that kind. The class implements all these
 * interfaces whether or not it has listeners, so its type alone does not show which events it
 * answers. Wants settles that from the same table, and both lookups leave the table unchanged.
 */
#pragma once
// The touch trigger: listeners per pointer event, added by code. It answers only the events it
// has listeners for, so a trigger with press and release entries inside a scroll view leaves
// the drags to the scroll view.
#include <functional>
#include <map>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace eng {

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public IEventFilter {
public:
    // Listeners get the event's data; pointer events pass a PointerEventData.
    using Entry = UiEvent<const BaseEventData&>;
    // Creates an empty entry on first use, since operator[] inserts. The reference stays valid
    // when other kinds are added, because std::map does not move its elements.
    Entry& entry(EventKind kind) { return entries_[kind]; }
    int AddListener(EventKind kind, std::function<void(const BaseEventData&)> listener) {
        return entries_[kind].AddListener(std::move(listener));
    }
    // An entry alone is not enough: after entry(EventKind::Drag) without a listener the count is 0
    // and the answer is still false.
    bool Wants(EventKind kind) const override {
        auto it = entries_.find(kind);
        return it != entries_.end() && it->second.listenerCount() > 0;
    }

    void OnPointerEnter(const PointerEventData& e) override { Fire(EventKind::PointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Fire(EventKind::PointerExit, e); }
    void OnPointerDown(const PointerEventData& e) override { Fire(EventKind::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Fire(EventKind::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Fire(EventKind::PointerClick, e); }
    // The interface hands over mutable data, but Fire takes it const, so listeners can read the
    // drag's data and not change it through their argument.
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventKind::InitializePotentialDrag, e); }
    void OnBeginDrag(const PointerEventData& e) override { Fire(EventKind::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Fire(EventKind::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { Fire(EventKind::EndDrag, e); }
    void OnDrop(const PointerEventData& e) override { Fire(EventKind::Drop, e); }
    void OnScroll(const PointerEventData& e) override { Fire(EventKind::Scroll, e); }
    void OnSelect(const BaseEventData& e) override { Fire(EventKind::Select, e); }
    void OnDeselect(const BaseEventData& e) override { Fire(EventKind::Deselect, e); }

private:
    // A kind that was never asked for has no entry, and its event is dropped here.
    void Fire(EventKind kind, const BaseEventData& data) {
        auto it = entries_.find(kind);
        if (it != entries_.end()) it->second.Invoke(data);
    }
    std::map<EventKind, Entry> entries_;
};

}  // namespace eng
