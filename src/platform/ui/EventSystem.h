#pragma once
// The event system: a component on a scene object that turns the frame's pointers (mouse
// buttons, touches) into pointer events for the interface objects under them.
//
// Each scene brings its own; the first enabled one alive is current, and without one no
// pointer events are sent. Destroying it mid-gesture simply ends the gesture.
//
// Screen coordinates are pixels of Screen::width() x Screen::height(), origin bottom-left, y
// up. An event goes to the first object, from the one hit upwards, that has a handler for it.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/ui/EventData.h"

namespace eng {

class EventSystem final : public Behaviour {
public:
    static EventSystem* current();

    // Pixels a pressed pointer must travel before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Presses on the same object closer together than this count as one multi-click.
    float clickInterval = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, const BaseEventData& eventData);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer (the mouse by default) is over an interface object.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;
    // Every raycast target under the pointer, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The state of a pointer, or null when it is not known (a touch that ended).
    const PointerEventData* GetPointer(int pointerId) const;

    // Reads the pointers and sends their events; the UI system calls it in its PreUpdate.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int id, Vector2 position, bool& created);
    bool Stopped() const { return IsDestroyPending() || !isActiveAndEnabled(); }
    void ProcessMouse(const InputState& input);
    void ProcessTouches(const InputState& input);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOver, const BaseEventData& data);
    static void SetPress(PointerEventData& data, GameObject* press);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> hits_;
    Handle<GameObject> selected_;
    bool selecting_ = false;
    bool forgetPointers_ = false;  // set when disabled; the map is not touched mid-dispatch
    int dragThreshold_ = 10;
};

}  // namespace eng
