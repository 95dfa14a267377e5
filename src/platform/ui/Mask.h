#pragma once
// Masks: children are clipped to the rectangle, in drawing and in hit tests.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// What the hit test and the draw list ask of a mask.
class Clipper : public Behaviour {
public:
    // True while it clips (enabled, and for a Mask, with a graphic to mask with).
    virtual bool clipping() const { return isActiveAndEnabled(); }
    // The clip rectangle in screen pixels.
    virtual Rect clipRect() const;
    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }

protected:
    void OnAttached() override;
};

// Masks its children with the graphic on its object (drawn with a stencil by the renderer;
// hit tests clip to the rectangle).
class Mask final : public Clipper {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    bool clipping() const override;

private:
    bool showMaskGraphic_ = true;
};

// Clips its children to its rectangle, less a padding (left, bottom, right, top).
class RectMask2D final : public Clipper {
public:
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 padding) { padding_ = padding; }
    Rect clipRect() const override;

private:
    Vector4 padding_;
};

}  // namespace eng
