#pragma once
// Lets the player drag a button to a new place: bound to the button's drag and release events.
#include "platform/Engine.h"
#include "platform/ui/EventData.h"

class UIButtonCustomization final : public eng::Behaviour {
public:
    void OnDragButton(const eng::PointerEventData& eventData) {
        eng::Transform* t = transform();
        eng::Vector3 p = t->position();
        t->SetPosition({p.x + eventData.delta.x, p.y + eventData.delta.y, p.z});
    }
    void OnRelease(const eng::PointerEventData&) {}
};
