#pragma once
// The slot holder of a small repeated interface element (a notice, a reward line): code reaches
// the element's picture, label and fade through it. No logic of its own.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "data/text/FontPro.h"

class BaseBoxData final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> baseImage;
    eng::Handle<eng::Text> baseText;
    eng::Handle<FontPro> baseFontPro;
    eng::Handle<FontPro> baseFontPro2;
    eng::Handle<eng::CanvasGroup> baseCanvasGroup;
};
