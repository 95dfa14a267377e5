#pragma once
// A box point of the hit-box game and the Christmas arena: a wooden box rises here from 2 m
// under the floor over a second and can be hit solidly only once it is up; the point holds one
// box at a time, and the box that breaks makes room for the next.
#include "platform/Engine.h"

class TrapWoodBox;

class QV_HitBox_BoxData final : public eng::Behaviour {
public:
    static constexpr const char* kBoxTemplate = "Prefabs/Item/BreakableItem_BoxDownToUp";  // trap_templates::kRisingBox
    static constexpr float kRiseFrom = -2.0f;
    static constexpr float kRiseSeconds = 1.0f;

    // A box stands on this point.
    bool haveBox = false;

    // Raises a box unless one stands here; nothing (logged) without the box template.
    void CreateBox();
    // The box raised last, while it stands.
    TrapWoodBox* box() const;

private:
    eng::Handle<TrapWoodBox> box_;
};
