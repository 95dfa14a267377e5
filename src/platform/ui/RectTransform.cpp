/*
 * Keeps two descriptions of a rectangle's position in step: the local position held by Transform
 * and the anchored position, measured from a reference point in the parent's rectangle. Settle()
 * reads anchored_ from the local position, Apply() writes it back, and synced_ remembers the local
 * position they last agreed on. Changes to anchors, pivot or size go through ChangeGeometry(),
 * which settles the subtree under the old rectangles, makes the change and applies it parents
 * first, then marks the layout dirty. A plain move does not mark it.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

RectTransform* EnsureRectTransform(GameObject* object) {
    if (!object) return nullptr;
    return object->UseTransform<RectTransform>();
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

// Finds the point in the parent's local space that the anchored position counts from: the pivot's
// fraction of the way between the anchors. For a parent 200 wide starting at -100, anchors 0 and 1
// and a pivot of 0.25, x is -100 + 200 * 0.25 = -50. Without a rect parent it is zero, so anchored
// and local position agree.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 t = anchorMin_ + Vector2((anchorMax_.x - anchorMin_.x) * pivot_.x, (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y) {
        if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    }
    return RectIn(parentSize);
}

// A parent 400 wide, anchors 0 and 1 and a size delta of -20 give a width of 380; with the pivot
// at 0.5, x is -190.
Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 size(parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Const because getters call it; it refreshes only the mutable cache. While the local position
// still equals synced_, anchored_ stands, even if the parent's rectangle has changed since.
void RectTransform::Settle() const {
    Vector3 local = localPosition();
    if (initialized_ && SameBits(local, synced_)) return;
    Vector2 ref = AnchorReference();
    anchored_ = Vector2(local.x - ref.x, local.y - ref.y);
    synced_ = local;
    initialized_ = true;
}

void RectTransform::Apply() {
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    Vector3 target(ref.x + anchored_.x, ref.y + anchored_.y, local.z);
    if (!SameBits(target, local)) SetLocalPosition(target);
    synced_ = localPosition();
    initialized_ = true;
}

// Parents come before their children, which ChangeGeometry() relies on. A child with a plain
// transform ends the walk there, so rectangles below it are not gathered.
void RectTransform::Collect(std::vector<RectTransform*>& out) {
    out.push_back(this);
    for (Transform* child : children()) {
        if (RectTransform* rt = Of(child)) rt->Collect(out);
    }
}

void RectTransform::Touched() {
    ++geometryVersion_;
    if (World* world = World::Current()) world->GetSystem<UiSystem>().MarkLayoutDirty();
}

// All rects settle before the change, since a direct move must be converted with the parent
// rectangle it was made under. A child anchored to the right edge of a centred parent, with an
// anchored x of -10, goes from local 90 to 140 when the parent widens from 200 to 300.
void RectTransform::ChangeGeometry(const std::function<void()>& change) {
    std::vector<RectTransform*> tree;
    Collect(tree);
    for (RectTransform* rt : tree) rt->Settle();
    change();
    for (RectTransform* rt : tree) rt->Apply();  // parents first: each reads its parent's new rect
    Touched();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    ChangeGeometry([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    ChangeGeometry([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    ChangeGeometry([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    // An equal size returns here, which spares the subtree walk and leaves the layout unmarked;
    // callers that repeat the same size on each tick depend on it.
    if (value.x == sizeDelta_.x && value.y == sizeDelta_.y) return;
    ChangeGeometry([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    Settle();
    return anchored_;
}

// Does without ChangeGeometry(): the children's local positions are relative to this transform, so
// they need no update.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Settle();
    anchored_ = value;
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Vector3 local = localPosition();
    if (local.z != value.z) SetLocalPosition({local.x, local.y, value.z});
    SetAnchoredPosition({value.x, value.y});
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and holds the upper-right one. With pivot 0.5, size 100 and anchored
// 0, raising offsetMin from -50 to -30 gives size 80 and anchored 10, so offsetMax stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    Vector2 anchored = anchoredPosition();
    ChangeGeometry([&] {
        sizeDelta_ -= offset;
        anchored_ = anchored + Vector2(offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y));
    });
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    Vector2 anchored = anchoredPosition();
    ChangeGeometry([&] {
        sizeDelta_ += offset;
        anchored_ = anchored + Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const auto& p : c) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 delta = sizeDelta_;
    // Solves RectIn() for the size delta: a size of 300 in a parent 400 wide with anchors 0 and
    // 0.5 needs 300 - 400 * 0.5 = 100.
    AxisOf(delta, a) = size - AxisOf(parentSize, a) * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    Settle();
    ChangeGeometry([&] {
        float anchor = end ? 1.0f : 0.0f;
        AxisOf(anchorMin_, a) = anchor;
        AxisOf(anchorMax_, a) = anchor;
        AxisOf(sizeDelta_, a) = size;
        float p = AxisOf(pivot_, a);
        AxisOf(anchored_, a) = end ? -inset - size * (1.0f - p) : inset + size * p;
    });
}

void RectTransform::SetFromParentTopLeft(int axis, float pos, float size) {
    Settle();
    Vector2 corner(0.0f, 1.0f);
    Vector2 newSize = sizeDelta_;
    if (size >= 0.0f) AxisOf(newSize, axis) = size;
    float s = AxisOf(newSize, axis);
    Vector2 anchored = anchored_;
    // pos counts downwards on the vertical axis while y points up: pos 20, size 40 and pivot 0.5
    // give -20 - 20 = -40, so the top edge lies at -20.
    AxisOf(anchored, axis) = axis == 0 ? pos + s * pivot_.x : -pos - s * (1.0f - pivot_.y);
    bool sameFrame = anchorMin_.x == corner.x && anchorMin_.y == corner.y && anchorMax_.x == corner.x &&
                     anchorMax_.y == corner.y && newSize.x == sizeDelta_.x && newSize.y == sizeDelta_.y;
    // With anchors and size unchanged the rectangle is at most moved, which does not mark the
    // layout dirty, so a layout pass that repeats its result causes no further pass.
    if (sameFrame) {
        if (anchored.x != anchored_.x || anchored.y != anchored_.y) SetAnchoredPosition(anchored);
        return;
    }
    ChangeGeometry([&] {
        anchorMin_ = anchorMax_ = corner;
        sizeDelta_ = newSize;
        anchored_ = anchored;
    });
}

// Follows the line through the screen point along world z to the rectangle's plane, local z = 0.
// With origin.z 5 and dir.z 1, t is -5. When dir.z is nearly zero there is no crossing, and
// localPoint is left untouched.
bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    Vector3 origin = InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    Vector3 dir = InverseTransformVector(Vector3(0, 0, 1));
    if (std::fabs(dir.z) < 1e-8f) return false;
    float t = -origin.z / dir.z;
    localPoint = Vector2(origin.x + dir.x * t, origin.y + dir.y * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (const RectTransform* rt = Of(t)) {
            if (Canvas* c = rt->ownCanvas()) return c;
        }
    }
    return nullptr;
}

namespace {
// A part that is being destroyed takes no more part in hit tests or drawing.
template <class T>
T* Live(const Handle<T>& part) {
    T* p = part.get();
    return p && !p->IsDestroyPending() ? p : nullptr;
}
}  // namespace

Graphic* RectTransform::graphic() const { return Live(graphic_); }
CanvasGroup* RectTransform::canvasGroup() const { return Live(group_); }
Canvas* RectTransform::ownCanvas() const { return Live(canvas_); }
Clipper* RectTransform::clipper() const { return Live(clipper_); }
void RectTransform::SetPart(Graphic* graphic) { graphic_ = graphic; }
void RectTransform::SetPart(CanvasGroup* group) { group_ = group; }
void RectTransform::SetPart(Canvas* canvas) { canvas_ = canvas; }
void RectTransform::SetPart(Clipper* clipper) { clipper_ = clipper; }

void RectTransform::DriveFromCanvas(Vector2 size, Vector3 worldCenter, float scale) {
    Transform* p = parent();
    Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    Vector3 localScale(div(scale, parentScale.x), div(scale, parentScale.y), div(scale, parentScale.z));
    bool same = sizeDelta_.x == size.x && sizeDelta_.y == size.y && pivot_ == Vector2(0.5f, 0.5f) &&
                localScale == this->localScale() && Vector3::Distance(position(), worldCenter) < 1e-4f &&
                rotation() == Quaternion::identity();
    if (same) return;
    ChangeGeometry([&] {
        anchorMin_ = anchorMax_ = Vector2(0.5f, 0.5f);
        pivot_ = Vector2(0.5f, 0.5f);
        sizeDelta_ = size;
        SetLocalScale(localScale);
        SetRotation(Quaternion::identity());
        SetPosition(worldCenter);
        // SetPosition() moved the object directly; settling here takes the new place into
        // anchored_, or the Apply() that follows would go back to the old anchored position.
        Settle();
    });
}

void RectTransform::OnParentChanged() {
    // A move that kept the local position (worldPositionStays false, or a new child) keeps the
    // anchored position under the new parent, as the game's engine does; a move that kept the
    // world position keeps that instead.
    std::vector<RectTransform*> tree;
    Collect(tree);
    if (!initialized_) Settle();
    if (SameBits(localPosition(), synced_)) {
        Apply();
    } else {
        Settle();
    }
    // Entry 0 is this object, already handled. The rects below follow because a stretched
    // rectangle may have a new size under the new parent, which shifts their reference points.
    for (size_t i = 1; i < tree.size(); ++i) {
        tree[i]->Settle();
        tree[i]->Apply();
    }
    Touched();
}

}  // namespace eng
