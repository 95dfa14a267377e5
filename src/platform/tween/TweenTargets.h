#pragma once
// What the tween scheduler drives besides transforms. The UI's widgets implement these:
// canvas groups are Fadeable, images and text labels Colorable, rect transforms Anchorable.
// When the implementing class is also an engine Object (a component), a tween on it ends
// silently once that object is destroyed; any other implementer must outlive its tweens.
#include "platform/core/Math.h"

namespace eng {

// An opacity of its own (a canvas group's alpha).
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// A tint whose alpha is the widget's opacity (an image's or a label's colour).
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

// A position relative to the anchors of a rectangle in its parent (a rect transform).
class Anchorable {
public:
    virtual ~Anchorable() = default;
    virtual Vector2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vector2 position) = 0;
};

}  // namespace eng
