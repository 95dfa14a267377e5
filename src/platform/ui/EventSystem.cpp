/*
 * Turns each frame's mouse or touch input into pointer events on interface objects. Process
 * updates one PointerEventData per mouse button or finger, raycasts to find the object under it,
 * then runs the press, hover and drag steps, which share that record, and last notifies the
 * selected object. Handlers run in the middle of these steps and may destroy objects or disable
 * this system, so targets are kept as handles and read again after a delivery, and the work ends
 * early once Stopped() is true.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {

// Without an explicit system the event belongs to the current one, which may be null when there is
// no world or UI system.
BaseEventData::BaseEventData(EventSystem* system) : system_(system ? system : EventSystem::current()) {}
EventSystem* BaseEventData::eventSystem() const { return system_.get(); }
GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = system_.get();
    return es ? es->currentSelectedGameObject() : nullptr;
}

EventSystem* EventSystem::current() {
    World* world = World::Current();
    if (!world) return nullptr;
    UiSystem* ui = world->FindSystem<UiSystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { World::Get().GetSystem<UiSystem>().AddEventSystem(this); }

void EventSystem::OnDisable() {
    // The pointers are only marked here and cleared at the start of the next Process, because a
    // handler can disable this system while the code that called it still holds references into
    // pointers_.
    World::Get().GetSystem<UiSystem>().RemoveEventSystem(this);
    // a gesture does not survive the dispatcher that tracked it
    forgetPointers_ = true;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, const BaseEventData& eventData) {
    if (selecting_) {
        Log::ErrorF("Selecting '{0}' while already selecting an object", selected ? selected->name() : "nothing");
        return;
    }
    if (selected == selected_.get()) return;
    selecting_ = true;
    BaseEventData data = eventData;
    // OnDeselect runs while selected_ is still the old object, and OnSelect runs once it is the
    // new one. A handler that tries to change the selection from inside either call is refused by
    // selecting_.
    ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), data);
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && p->pointerEnter;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    World::Get().GetSystem<UiSystem>().RaycastAll(eventData.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return World::Get().GetSystem<UiSystem>().RaycastAll(screenPoint);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// A new pointer starts at the given position, so its first delta is zero. The records are held by
// unique_ptr, so references to them stay valid while other pointers are added.
PointerEventData& EventSystem::Pointer(int id, Vector2 position, bool& created) {
    auto& slot = pointers_[id];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
        slot->position = position;
    }
    return *slot;
}

void EventSystem::SetPress(PointerEventData& data, GameObject* press) {
    if (data.pointerPress.get() == press) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = press;
}

void EventSystem::Raycast(PointerEventData& data) {
    RaycastAll(data, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

void EventSystem::Process() {
    if (Stopped()) return;
    if (forgetPointers_) {
        pointers_.clear();
        forgetPointers_ = false;
    }
    const InputState& input = World::Get().input();
    // touches drive the pointers when there are any; the mouse only otherwise, so that a
    // host that also reports touches as mouse clicks does not press twice
    if (!input.touches.empty()) {
        ProcessTouches(input);
    } else {
        ProcessMouse(input);
    }
    if (Stopped()) return;
    if (GameObject* selected = selected_.get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data);
    }
}

void EventSystem::ProcessMouse(const InputState& input) {
    static constexpr int kIds[3] = {PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                                    PointerEventData::kMouseMiddleId};
    PointerEventData* buttons[3];
    for (int b = 0; b < 3; ++b) {
        bool created;
        PointerEventData& data = Pointer(kIds[b], input.mousePosition, created);
        data.delta = input.mousePosition - data.position;
        data.position = input.mousePosition;
        data.scrollDelta = input.mouseScrollDelta;
        data.button = static_cast<PointerButton>(b);
        buttons[b] = &data;
    }
    // The three buttons share one position, so a single raycast serves them all.
    Raycast(*buttons[0]);
    buttons[1]->pointerCurrentRaycast = buttons[0]->pointerCurrentRaycast;
    buttons[2]->pointerCurrentRaycast = buttons[0]->pointerCurrentRaycast;

    ProcessPress(*buttons[0], input.mouseDown[0], input.mouseUp[0], false);
    if (Stopped()) return;
    ProcessMove(*buttons[0]);
    if (Stopped()) return;
    ProcessDrag(*buttons[0]);
    for (int b = 1; b < 3 && !Stopped(); ++b) {
        ProcessPress(*buttons[b], input.mouseDown[static_cast<size_t>(b)], input.mouseUp[static_cast<size_t>(b)], false);
        if (Stopped()) return;
        ProcessDrag(*buttons[b]);
    }
    if (Stopped()) return;
    if (buttons[0]->IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(buttons[0]->pointerCurrentObject(), *buttons[0]);
    }
}

void EventSystem::ProcessTouches(const InputState& input) {
    // Iterates over a copy, so the loop does not depend on the input staying unchanged while
    // handlers run.
    auto touches = input.touches;
    for (const Touch& touch : touches) {
        if (Stopped()) return;
        bool created;
        PointerEventData& data = Pointer(touch.fingerId, touch.position, created);
        // A finger first seen in a later phase, such as Moved, still gets its press. One that
        // begins and ends within a frame is both pressed and released.
        bool pressed = touch.phase == TouchPhase::Began || created;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        data.delta = pressed ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.scrollDelta = {};
        data.button = PointerButton::Left;
        Raycast(data);
        ProcessPress(data, pressed, released, true);
        if (Stopped()) return;
        if (released) {
            // ProcessPress has already ended the hover and drag, and data dangles after the erase,
            // so the move and drag steps must be skipped. The next touch with this id starts from
            // a fresh record.
            pointers_.erase(touch.fingerId);
            continue;
        }
        ProcessMove(data);
        if (Stopped()) return;
        ProcessDrag(data);
    }
    // fingers the host no longer reports are gone without an end: forget them
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Negative ids are the mouse buttons, which are kept although no touch matches them.
        bool known = it->first < 0 || std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        it = known ? std::next(it) : pointers_.erase(it);
    }
}

// Only clears the selection; selecting the pressed object is left to its handlers. Pressing a
// child of the selected object keeps it, provided the nearest select handler upwards is that
// object.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, const BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr, data);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* currentOver = data.pointerCurrentObject();
    if (pressed) {
        data.eligibleForClick = true;
        // Movement made in the same frame as the press must not count, or ProcessDrag could begin
        // a drag at once.
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOver, data);
        if (Stopped()) return;
        if (touch && data.pointerEnter.get() != currentOver) {
            HandlePointerExitAndEnter(data, currentOver);
            data.pointerEnter = currentOver;
        }
        currentOver = data.pointerCurrentObject();  // a handler may have destroyed it
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOver, data);
        if (Stopped()) return;
        currentOver = data.pointerCurrentObject();
        // An object that handles clicks but not presses is still recorded as pressed, since the
        // release compares against it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        float now = static_cast<float>(World::Get().time().unscaledTime);
        // Must come before SetPress. The last release moved the object from pointerPress to
        // lastPress, and SetPress would now overwrite lastPress with the empty pointerPress, so a
        // second click would never count as 2.
        if (newPressed && newPressed == data.lastPress.get() && now - data.clickTime < clickInterval) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        SetPress(data, newPressed);
        data.rawPointerPress = currentOver;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
        if (GameObject* drag = data.pointerDrag.get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data);
            if (Stopped()) return;
        }
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data);
        if (Stopped()) return;
        currentOver = data.pointerCurrentObject();
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        GameObject* press = data.pointerPress.get();
        // A click needs the object that took the press to be the nearest click handler under the
        // release. If a child takes the press and only its parent handles clicks, none is sent. A
        // drop is considered only when no click was due.
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press, data);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOver, data);
        }
        if (Stopped()) return;
        data.eligibleForClick = false;
        SetPress(data, nullptr);
        data.rawPointerPress = nullptr;
        // OnEndDrag follows OnDrop, and both still see dragging and pointerDrag set; these are
        // reset only afterwards.
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data);
            if (Stopped()) return;
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (touch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (data.pointerCurrentObject() != data.pointerEnter.get()) {
            HandlePointerExitAndEnter(data, nullptr);
            if (Stopped()) return;
            HandlePointerExitAndEnter(data, data.pointerCurrentObject());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) { HandlePointerExitAndEnter(data, data.pointerCurrentObject()); }

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // hovered objects that are gone no longer take part
    data.hovered.erase(std::remove_if(data.hovered.begin(), data.hovered.end(), [](const Handle<GameObject>& h) { return !h; }),
                       data.hovered.end());
    // Leaving everything, or having lost the old object to destruction, ends the hover of all that
    // remains in the list. In the second case the new object's whole chain is then entered afresh,
    // because no common parent is found.
    if (!newEnter || !data.pointerEnter) {
        auto hovered = data.hovered;
        for (auto& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data);
            if (Stopped()) return;
        }
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;

    // the nearest object above both the old and the new one keeps its hover
    Transform* common = nullptr;
    // Moving from button A to button B in one panel exits A and enters B, while the panel gets
    // neither event. Moving onto a child of the old object exits nothing.
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* a = old->transform(); a && !common; a = a->parent()) {
            if (newEnter->transform()->IsChildOf(a)) common = a;
        }
        for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data);
            if (Stopped()) return;
            data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), Handle<GameObject>(go)), data.hovered.end());
        }
    }
    data.pointerEnter = newEnter;
    Handle<GameObject> target = newEnter;
    // Enters from the new object outwards, stopping below the common parent, or early if a handler
    // destroys the new object.
    for (Transform* t = newEnter->transform(); t && t != common && target; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, data);
        if (Stopped()) return;
        data.hovered.emplace_back(go);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
        // starts the drag.
        bool start = !data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data);
        if (Stopped()) return;
        data.dragging = true;
    }
    // When another object takes the drag, such as a scroll view around a button, the pressed one
    // gets its up event now and loses its click. On later frames pointerPress is already null, so
    // nothing is sent again. An object that takes both stays eligible for a click.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data);
        if (Stopped()) return;
        data.eligibleForClick = false;
        SetPress(data, nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data);
}

}  // namespace eng
