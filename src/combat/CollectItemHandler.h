#pragma once
// A pickup on the ground; here only what the start coins' flight moves. The combat layer
// completes it with landing, waiting and being applied.
#include "platform/Engine.h"

class CollectItemHandler : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> trailEffect;
    bool _startGoToCharacter = false;
    eng::Handle<eng::GameObject> coinObject;
    float moveSpeed = 10;
    float addY = 0;
};
