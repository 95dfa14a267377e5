#pragma once
// A battle button the player may drag along the screen edges. Only the drag flag is kept here:
// the buttons it carries ignore clicks and casts while it is set.
#include "platform/Engine.h"

class MoveSkillButton final : public eng::Behaviour {
public:
    // True from the first drag movement until the drag ends.
    bool isDragging = false;
};
