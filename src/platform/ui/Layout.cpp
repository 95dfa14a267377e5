/*
 * Computes size wishes for UI rectangles and places children from them in rows, columns or grids.
 * The Calculate methods store a group's totals, which the group then offers to its own parent
 * through the same interface as any layout element, and the SetLayout methods turn those totals
 * into child positions and sizes. The horizontal calculation has to come first, because it gathers
 * the child list that the later passes reuse. Axis 0 is horizontal and axis 1 vertical throughout.
 * Setters change no rectangle themselves; they mark the UI system's layout dirty.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
void MarkLayoutDirty() {
    // With no current world there is no layout to mark, so the change is only stored.
    if (World* world = World::Current()) world->GetSystem<UiSystem>().MarkLayoutDirty();
}

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Property::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Property::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

// The value of the highest-priority element with an opinion (>= 0); ties take the largest.
float LayoutProperty(const RectTransform& rect, Property p, int axis, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        // Components that are being destroyed or are disabled have no say, so toggling one can
        // change the result.
        if (!e || c->IsDestroyPending()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        float value = Read(*e, p, axis);
        // A negative value means no wish. It is skipped before priorities are compared, so an
        // element that sets only a width does not hide a lower-priority element's height.
        if (value < 0.0f) continue;
        int priority = e->layoutPriority();
        // For example, 50 at priority 1 beats 80 at priority 0, but at equal priority 80 wins.
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}
}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, Property::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Preferred never falls below minimum: a minimum of 80 with a preferred size of 50 gives 80.
    return std::max(LayoutProperty(rect, Property::Min, axis, 0.0f), LayoutProperty(rect, Property::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, Property::Flexible, axis, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto* e : rect.gameObject()->GetComponents<LayoutElement>()) {
        // One enabled element with the flag is enough; the flag on a disabled element has no
        // effect.
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    }
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    (void)rect;  // the whole layout is rebuilt: it is small and the order stays right
    World::Get().GetSystem<UiSystem>().RebuildLayout(true);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    (void)rect;
    MarkLayoutDirty();
}

// ---- LayoutElement ----

void LayoutElement::OnAttached() { EnsureRectTransform(gameObject()); }
void LayoutElement::OnEnable() { MarkLayoutDirty(); }
void LayoutElement::OnDisable() { MarkLayoutDirty(); }

void LayoutElement::Set(float& field, float value) {
    // Writing the same value again costs no rebuild, so callers may set sizes repeatedly.
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    MarkLayoutDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority == layoutPriority_) return;
    layoutPriority_ = priority;
    MarkLayoutDirty();
}

// ---- LayoutGroup ----

void LayoutGroup::OnAttached() { EnsureRectTransform(gameObject()); }

void LayoutGroup::OnEnable() { World::Get().GetSystem<UiSystem>().AddLayoutController(this); }

void LayoutGroup::OnDisable() { World::Get().GetSystem<UiSystem>().RemoveLayoutController(this); }

void LayoutGroup::MarkDirty() { MarkLayoutDirty(); }

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == padding_) return;
    padding_ = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    MarkDirty();
}

// Derived groups call this before summing sizes. The list holds raw pointers in transform order
// and is refreshed only here, so the later passes of a rebuild work on the same children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        auto* rt = RectTransform::Of(child);
        if (!rt || !rt->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    AxisOf(totalMin_, axis) = totalMin;
    AxisOf(totalPreferred_, axis) = totalPreferred;
    AxisOf(totalFlexible_, axis) = totalFlexible;
}

// Reads the anchor as a cell of a three by three table numbered row by row. Value 5 gives 5 % 3 =
// 2, so 1.0 across (the right edge), and 5 / 3 = 1, so 0.5 down (the middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Places a block of content inside the padding by alignment. With a width of 200, padding of 10 on
// both sides and content of 100, the surplus is 80, so centring starts at 10 + 40 = 50. If the
// content is too large the surplus is negative, and centred content overflows on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = AxisOf(rectTransform()->rect().size(), axis);
    float surplus = available - requiredSpace;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetFromParentTopLeft(axis, pos, size);
}

// For children whose size the group does not control; -1 stands where a size would go.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    child->SetFromParentTopLeft(axis, pos, -1.0f);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child's present size serves as both minimum and preferred, so its cell does
    // not shrink below it.
    if (!controlSize_[axis]) {
        min = AxisOf(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Forced expansion gives a child at least one share of spare space. For an uncontrolled child
    // that widens its cell, not the child.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the direction of stacking, such as the width of a vertical
    // group. Sizes add up along the stack, while across it the largest child decides.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is taken off. Three children of 50
    // with spacing 10 and total padding 10 give 10 + 180 - 10 = 180. An empty group added no gap
    // and keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, which SetChildrenAlongAxis relies on when it divides by
    // their difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for this axis, and the group's own rectangle already
// at its size on it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = AxisOf(rectTransform()->rect().size(), axis);
    bool controlSize = controlSize_[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A child with no flexible size stops at its preferred size, while a flexible one
            // fills the inner space. With 180 inside, a minimum of 20 and a preferred size of 50,
            // the results are 50 and 180. A minimum larger than the inner space still wins, and
            // the child overflows.
            float space = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, space);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, space);
            } else {
                // The child keeps its size and is aligned inside its cell: 40 wide in a cell of
                // 100, centred, it starts 30 in.
                float offsetInCell = (space - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total either shifts the whole stack by alignment, when no child
    // is flexible, or is shared out by flexible weight. A size of 300 with 200 preferred and
    // weights 1 and 3 gives 25 per unit, so the children gain 25 and 75.
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f) {
            // GetStartOffset adds the padding itself, so it is taken out here to avoid counting it
            // twice.
            pos = GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        } else if (TotalFlexible(axis) > 0.0f) {
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink together towards their minimums. A size of 150
    // between 100 and 200 gives 0.5, so each gets halfway between its two sizes. Below the minimum
    // total the factor stays 0 and the children overflow. The test also avoids dividing by zero.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Steps by the cell, not the child's own size, so a smaller uncontrolled child still takes
        // up its whole cell.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must run first, since CalcAlongAxis reads the list it fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Uses the list gathered by the horizontal pass. Height is the cross axis here, so the tallest
// child decides.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
// Height is the stacking axis here, so child heights and gaps add up.
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    MarkDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    MarkDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    startCorner_ = corner;
    MarkDirty();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    startAxis_ = axis;
    MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    constraint_ = constraint;
    MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // The count becomes a divisor when cells are placed, so it must not reach 0.
    constraintCount_ = std::max(1, count);
    MarkDirty();
}

namespace {
// Rounds up: 7 children at 3 per line need (7 + 2) / 3 = 3 lines.
int CeilCount(int n, int per) { return per <= 0 ? 0 : (n + per - 1) / per; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilCount(n, constraintCount_);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 7 children
        // give a root of about 2.65, so 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding().horizontal();
    // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
    // 10 need 320. The flexible size of -1 states no wish, so LayoutProperty passes over it.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilCount(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the width the group really has, so the horizontal layout must be applied before
        // this pass.
        float width = rectTransform()->rect().width;
        // One spacing is added because the last cell needs no gap: 320 wide with cells of 100 and
        // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding error from losing a
        // column that fits exactly.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        minRows = CeilCount(n, cellCountX);
    }
    float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

// The horizontal pass only sizes the cells. Both coordinates are set in the vertical pass, because
// the column of a child can depend on how many rows fit the final height.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // sizes first, so that what the cells hold measures its height at the cell's width
        for (RectTransform* child : rectChildren_) {
            if (child->anchorMin() != Vector2(0, 1) || child->anchorMax() != Vector2(0, 1)) {
                child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            }
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // The clamps below use n as their upper bound, which must be at least 1.
    if (n == 0) return;
    Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = CeilCount(n, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = CeilCount(n, cellCountY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width - padding().horizontal(), cellSize_.x, spacing_.x);
        cellCountY = fit(r.height - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's low bit selects right and its high bit selects lower, so LowerRight, 3, gives 1
    // for both.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns and rows really occupied, so alignment works on the filled block.
        // With room for 5 columns but only 3 children, the block is 3 wide.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilCount(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilCount(n, cellsPerMainAxis)));
    }
    Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1, both counted from 0.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block: with 3 columns, column 0 becomes 2. Starting from the
        // right or the bottom therefore keeps the same aligned block.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        child->SetFromParentTopLeft(0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        child->SetFromParentTopLeft(1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::OnAttached() { EnsureRectTransform(gameObject()); }
void ContentSizeFitter::OnEnable() { World::Get().GetSystem<UiSystem>().AddLayoutController(this); }
void ContentSizeFitter::OnDisable() { World::Get().GetSystem<UiSystem>().RemoveLayoutController(this); }

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == fit_[0]) return;
    fit_[0] = mode;
    MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == fit_[1]) return;
    fit_[1] = mode;
    MarkLayoutDirty();
}

// Takes the size from the layout elements on its own object, so a group there must have calculated
// this axis first. An unconstrained axis is left as it is.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = RectTransform::Of(transform());
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace eng
