#pragma once
// A crate spawn point of the hit-box mode, as far as its crates report back: whether it holds a
// crate, and making the next one. The mode fills in how a crate is made.
#include <functional>

#include "platform/Engine.h"

class QV_HitBox_BoxData final : public eng::Behaviour {
public:
    bool haveBox = false;
    // what the hit-box mode does to make a crate here
    std::function<void(QV_HitBox_BoxData&)> makeBox;

    void CreateBox() {
        haveBox = true;
        if (makeBox) makeBox(*this);
    }
};
