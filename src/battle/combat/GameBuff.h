/*
 * Plain data with defaults and no behaviour: a new buff has type None, is not active, and refers
 * to its effect object and sender by handles.
 */
#pragma once
// One timed effect in a unit's buff list.
#include "battle/combat/BuffType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class DetectorHandler;

struct GameBuff {
    BuffType buffType = BuffType::None;
    float activeTime = 3;
    float valueScale = 5;
    float totalCount = 10;
    float activeChance = 100;
    float time = 3;
    float count = 10;
    int value = 0;
    float valueII = 0;
    bool hasActive = false;
    eng::Handle<eng::GameObject> effectObject;
    eng::Handle<DetectorHandler> sender;
    float perTime = 0;
};
