#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace eng {

void Clipper::OnAttached() {
    if (RectTransform* rt = EnsureRectTransform(gameObject())) rt->SetPart(this);
}

Rect Clipper::clipRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : Rect{};
}

bool Mask::clipping() const {
    if (!isActiveAndEnabled()) return false;
    // without a graphic there is no shape to mask with, as in the game's engine
    RectTransform* rt = rectTransform();
    return rt && rt->graphic();
}

Rect RectMask2D::clipRect() const {
    Rect r = Clipper::clipRect();
    return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z, r.yMax() - padding_.w);
}

}  // namespace eng
