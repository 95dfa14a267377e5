#pragma once
// Pointer events: what the event system sends, the interfaces a component implements to
// receive them, and the helpers that deliver one (as the game's engine names them).
//
// Screen positions are pixels of Screen::width() x Screen::height(), origin bottom-left, y up.
#include <exception>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace eng {

class Canvas;
class EventSystem;
class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One interface object under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // the sorting canvas the hit belongs to
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw position within its canvas: higher is on top
    int index = 0;  // place in the list, 0 = topmost
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr);
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const;
    GameObject* selectedObject() const;

private:
    Handle<EventSystem> system_;
};

class PointerEventData : public BaseEventData {
public:
    // Pointer ids of the mouse buttons; touches use their finger id (0 and up).
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    int pointerId = kMouseLeftId;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // movement since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<GameObject> pointerEnter;     // the object hovered
    Handle<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Handle<GameObject> lastPress;        // the previous pointerPress
    Handle<GameObject> rawPointerPress;  // the object hit when pressed, handler or not
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    GameObject* pointerCurrentObject() const { return pointerCurrentRaycast.gameObject.get(); }
};

// The handler interfaces. A component implements the ones it answers; a Behaviour receives
// events only while active and enabled.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would take a drag; it may switch off the threshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& eventData) = 0;
};
// Sent every frame to the selected object (text entry reads the typed characters here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const BaseEventData& eventData) = 0;
};

enum class EventKind {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag,
    BeginDrag, Drag, EndDrag, Drop, Scroll, Select, Deselect, UpdateSelected,
};

// A handler that answers only some of the interfaces it implements (the touch trigger answers
// only the events it has entries for, so that it does not take drags from a scroll view).
class IEventFilter {
public:
    virtual ~IEventFilter() = default;
    virtual bool Wants(EventKind kind) const = 0;
};

template <class H>
struct EventTraits;
#define ENG_EVENT_TRAITS(Handler, Kind, Method, Data)                                   \
    template <>                                                                         \
    struct EventTraits<Handler> {                                                       \
        using DataType = Data;                                                          \
        static constexpr EventKind kind = EventKind::Kind;                              \
        static constexpr const char* name = #Method;                                    \
        static void Call(Handler& h, DataType& d) { h.Method(d); }                      \
    };
ENG_EVENT_TRAITS(IPointerEnterHandler, PointerEnter, OnPointerEnter, PointerEventData)
ENG_EVENT_TRAITS(IPointerExitHandler, PointerExit, OnPointerExit, PointerEventData)
ENG_EVENT_TRAITS(IPointerDownHandler, PointerDown, OnPointerDown, PointerEventData)
ENG_EVENT_TRAITS(IPointerUpHandler, PointerUp, OnPointerUp, PointerEventData)
ENG_EVENT_TRAITS(IPointerClickHandler, PointerClick, OnPointerClick, PointerEventData)
ENG_EVENT_TRAITS(IInitializePotentialDragHandler, InitializePotentialDrag, OnInitializePotentialDrag,
                 PointerEventData)
ENG_EVENT_TRAITS(IBeginDragHandler, BeginDrag, OnBeginDrag, PointerEventData)
ENG_EVENT_TRAITS(IDragHandler, Drag, OnDrag, PointerEventData)
ENG_EVENT_TRAITS(IEndDragHandler, EndDrag, OnEndDrag, PointerEventData)
ENG_EVENT_TRAITS(IDropHandler, Drop, OnDrop, PointerEventData)
ENG_EVENT_TRAITS(IScrollHandler, Scroll, OnScroll, PointerEventData)
ENG_EVENT_TRAITS(ISelectHandler, Select, OnSelect, BaseEventData)
ENG_EVENT_TRAITS(IDeselectHandler, Deselect, OnDeselect, BaseEventData)
ENG_EVENT_TRAITS(IUpdateSelectedHandler, UpdateSelected, OnUpdateSelected, BaseEventData)
#undef ENG_EVENT_TRAITS

// Delivery of one event, as the game's engine's ExecuteEvents.
struct ExecuteEvents {
    // The handler H of `component` if it should receive events now, else null.
    template <class H>
    static H* Receiver(Component* component) {
        if (!component || component->IsDestroyPending()) return nullptr;
        auto* handler = dynamic_cast<H*>(component);
        if (!handler) return nullptr;
        if (auto* b = dynamic_cast<Behaviour*>(component); b && !b->isActiveAndEnabled()) return nullptr;
        if (auto* f = dynamic_cast<IEventFilter*>(component); f && !f->Wants(EventTraits<H>::kind)) return nullptr;
        return handler;
    }

    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!target || target->IsDestroyPending() || !target->activeInHierarchy()) return false;
        for (const auto& c : target->components())
            if (Receiver<H>(c.get())) return true;
        return false;
    }

    // Sends the event to every handler on `target`; true when there was one.
    template <class H>
    static bool Execute(GameObject* target, typename EventTraits<H>::DataType& data) {
        if (!CanHandle<H>(target)) return false;
        Handle<GameObject> keep = target;
        std::vector<Handle<Component>> receivers;
        for (const auto& c : target->components())
            if (Receiver<H>(c.get())) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            H* handler = Receiver<H>(r.get());  // an earlier handler may have disabled it
            if (!handler) continue;
            Component* c = r.get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                World::Get().Guard(*b, EventTraits<H>::name, [&] { EventTraits<H>::Call(*handler, data); });
            } else {
                try {
                    EventTraits<H>::Call(*handler, data);
                } catch (const std::exception& e) {
                    Log::ErrorF("{0} of {1} failed: {2}", EventTraits<H>::name, c->TypeName(), e.what());
                }
            }
            if (!keep) break;
        }
        return true;
    }

    // The first object from `root` upwards that has a handler H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Sends the event to the first object from `root` upwards that handles it; returns it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, typename EventTraits<H>::DataType& data) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, data);
        return target;
    }
};

}  // namespace eng
