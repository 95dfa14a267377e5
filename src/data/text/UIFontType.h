#pragma once
// Gives the plain label on its object a font with the glyphs of the current language, once,
// when it starts (Chinese and Russian only; other languages keep the label's font).
#include "platform/core/Component.h"

class UIFontType final : public eng::Behaviour {
public:
    // The font path a language gives a plain label, or empty for none.
    static const char* FontPathFor(int language);

protected:
    void Start() override;
};
