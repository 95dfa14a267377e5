#pragma once
// The spent amount that floats off a price: "-250", fading and shrinking, then gone.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class SpendCashIcon final : public eng::Behaviour {
public:
    eng::Handle<eng::CanvasGroup> cashCanvas;
    eng::Handle<eng::Text> textCanvas;

    void ShowSpendInfo(int amount);
};
