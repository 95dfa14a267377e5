#pragma once
// Moves an interface piece to a set place and back, from scene buttons.
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

class SuperMoveUI final : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> targetUI;
    float newX = 0, newY = 0, newZ = 0;
    float originalX = 0, originalY = 0, originalZ = 0;

    void MoveUI() {
        if (targetUI) targetUI->SetAnchoredPosition3D({newX, newY, newZ});
    }
    void ResetUI() {
        if (targetUI) targetUI->SetAnchoredPosition3D({originalX, originalY, originalZ});
    }
};
