#pragma once
// Colouring of an amount against what is required: red when short, white otherwise.
#include "platform/Engine.h"
#include "data/text/FontPro.h"

class QV_UITool {
public:
    static constexpr eng::Color redColor{1.0f, 0.36862746f, 0.36862746f, 1.0f};

    static void ValueColor(bool isLessThanRequire, FontPro* label) {
        if (!label) return;
        label->SetColor(isLessThanRequire ? redColor : eng::Color::white());
    }
};
