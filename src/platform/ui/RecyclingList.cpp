/*
 * Shows a long list with few row objects: only the lines in view, plus extraLines on either side,
 * hold rows, and rows that leave this range wait in pool_ for reuse. UpdateVisible() does the
 * work, on each UI tick while enabled and after a change of count or size. It learns the row size
 * if needed, sizes the content, measures the view, releases the rows outside it, then places and
 * fills the missing ones. active_ maps an item index to its row. It does nothing without a scroll
 * content and a builder.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/ScrollRect.h"

namespace eng {

namespace {
// SetAnchors() walks the subtree and marks the layout dirty even for equal values. The content's
// anchors are checked on each tick, so unchanged ones must be left alone.
void SetAnchorsIfNeeded(RectTransform* rt, Vector2 min, Vector2 max) {
    Vector2 a = rt->anchorMin(), b = rt->anchorMax();
    if (a.x != min.x || a.y != min.y || b.x != max.x || b.y != max.y) rt->SetAnchors(min, max);
}
}  // namespace

void RecyclingList::OnEnable() { World::Get().GetSystem<UiSystem>().AddTick(this); }
void RecyclingList::OnDisable() { World::Get().GetSystem<UiSystem>().RemoveTick(this); }

ScrollRect* RecyclingList::scroll() const { return GetComponent<ScrollRect>(); }

bool RecyclingList::vertical() const {
    ScrollRect* s = scroll();
    return !s || s->vertical() || !s->horizontal();
}

void RecyclingList::SetTemplate(const Prefab& prefab) {
    if (!prefab) {
        Log::ErrorF("Recycling list '{0}' was given an empty template", name());
        builder_ = nullptr;
        return;
    }
    builder_ = [prefab](Transform* parent) { return prefab.Instantiate(parent); };
}

void RecyclingList::SetBuilder(Builder builder) { builder_ = std::move(builder); }

// One positive side makes the size known: a vertical list with one item per line does not use the
// width, so (0, 40) will do. With neither side positive, the next update that has items measures a
// new row.
void RecyclingList::SetItemSize(Vector2 size) {
    itemSize_ = size;
    sizeKnown_ = size.x > 0.0f || size.y > 0.0f;
    UpdateVisible();
}

void RecyclingList::SetItemsPerLine(int count) {
    perLine_ = std::max(1, count);
    UpdateVisible();
}

void RecyclingList::SetItemCount(int count) {
    count_ = std::max(0, count);
    // every row shows its index afresh: release them all, then take back the ones in view
    for (auto& [index, row] : active_)
        if (row) pool_.push_back(row);
    active_.clear();
    UpdateVisible();
}

// Rounds up, so a part-filled line counts: 10 items at 3 per line give (10 + 2) / 3 = 4.
int RecyclingList::lineCount() const { return (count_ + perLine_ - 1) / perLine_; }

float RecyclingList::lineExtent() const { return vertical() ? itemSize_.y : itemSize_.x; }

GameObject* RecyclingList::ItemAt(int index) const {
    auto it = active_.find(index);
    return it == active_.end() ? nullptr : it->second.get();
}

GameObject* RecyclingList::MakeRow() {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!builder_ || !content) return nullptr;
    GameObject* row = nullptr;
    try {
        row = builder_(content);
    } catch (const std::exception& e) {
        Log::ErrorF("Recycling list '{0}' could not make a row: {1}", name(), e.what());
        return nullptr;
    }
    if (!row) {
        Log::ErrorF("Recycling list '{0}' got no row from its template", name());
        return nullptr;
    }
    ++created_;
    if (row->transform()->parent() != content) row->transform()->SetParent(content, false);
    EnsureRectTransform(row);
    return row;
}

// Pins the content's anchors and pivot to the start of the scrolling axis (top or left), so a
// longer list grows away from that edge and rows keep their offsets. Needs a scroll with content,
// which UpdateVisible() checks first.
void RecyclingList::PrepareContent() {
    RectTransform* content = scroll()->content();
    int lines = lineCount();
    if (vertical()) {
        SetAnchorsIfNeeded(content, Vector2(content->anchorMin().x, 1.0f), Vector2(content->anchorMax().x, 1.0f));
        if (content->pivot().y != 1.0f) content->SetPivot(Vector2(content->pivot().x, 1.0f));
    } else {
        SetAnchorsIfNeeded(content, Vector2(0.0f, content->anchorMin().y), Vector2(0.0f, content->anchorMax().y));
        if (content->pivot().x != 0.0f) content->SetPivot(Vector2(0.0f, content->pivot().y));
    }
    float padding = vertical() ? this->padding.vertical() : this->padding.horizontal();
    float total = padding + static_cast<float>(lines) * lineExtent() + static_cast<float>(std::max(0, lines - 1)) * spacing;
    content->SetSizeWithCurrentAnchors(vertical() ? RectAxis::Vertical : RectAxis::Horizontal, total);
}

// Gives the view's near and far edges as distances from the content's start, growing downwards or
// to the right. With the content's top at 0 and the view from -100 to -400 in its space, start is
// 100 and end 400. start is negative when the content is pulled past its first line.
bool RecyclingList::ViewRange(float& start, float& end) const {
    ScrollRect* s = scroll();
    RectTransform* view = s ? s->viewRect() : nullptr;
    RectTransform* content = s ? s->content() : nullptr;
    if (!view || !content) return false;
    auto corners = view->GetWorldCorners();
    Vector3 a = content->InverseTransformPoint(corners[0]);  // bottom-left
    Vector3 b = content->InverseTransformPoint(corners[2]);  // top-right
    Rect r = content->rect();
    if (vertical()) {
        start = r.yMax() - std::max(a.y, b.y);
        end = r.yMax() - std::min(a.y, b.y);
    } else {
        start = std::min(a.x, b.x) - r.xMin();
        end = std::max(a.x, b.x) - r.xMin();
    }
    return true;
}

void RecyclingList::Place(GameObject& row, int index) {
    RectTransform* rt = EnsureRectTransform(&row);
    int line = index / perLine_, slot = index % perLine_;
    float stride = lineExtent() + spacing;
    Vector2 pivot = rt->pivot();
    float w = itemSize_.x, h = itemSize_.y;
    if (vertical()) {
        float y0 = padding.top + static_cast<float>(line) * stride;
        float y = -y0 - h * (1.0f - pivot.y);
        if (perLine_ == 1) {
            SetAnchorsIfNeeded(rt, Vector2(0, 1), Vector2(1, 1));
            rt->SetSizeDelta(Vector2(-padding.horizontal(), h));
            // The row stretches across the content less the padding. With left 10, horizontal() 40
            // and pivot 0.5, x is -10: in a content 400 wide the row is 360 wide and starts at 10.
            rt->SetAnchoredPosition(Vector2(padding.left - padding.horizontal() * pivot.x, y));
        } else {
            SetAnchorsIfNeeded(rt, Vector2(0, 1), Vector2(0, 1));
            rt->SetSizeDelta(itemSize_);
            float x0 = padding.left + static_cast<float>(slot) * (w + crossSpacing);
            rt->SetAnchoredPosition(Vector2(x0 + w * pivot.x, y));
        }
    } else {
        float x0 = padding.left + static_cast<float>(line) * stride;
        float x = x0 + w * pivot.x;
        if (perLine_ == 1) {
            SetAnchorsIfNeeded(rt, Vector2(0, 0), Vector2(0, 1));
            rt->SetSizeDelta(Vector2(w, -padding.vertical()));
            rt->SetAnchoredPosition(Vector2(x, padding.bottom - padding.vertical() * pivot.y));
        } else {
            SetAnchorsIfNeeded(rt, Vector2(0, 1), Vector2(0, 1));
            rt->SetSizeDelta(itemSize_);
            float y0 = padding.top + static_cast<float>(slot) * (h + crossSpacing);
            rt->SetAnchoredPosition(Vector2(x, -y0 - h * (1.0f - pivot.y)));
        }
    }
}

void RecyclingList::FillRow(GameObject& row, int index) {
    if (!fill_) return;
    try {
        fill_(row, index);
    } catch (const std::exception& e) {
        Log::ErrorF("Recycling list '{0}' failed to fill row {1}: {2}", name(), index, e.what());
    }
}

void RecyclingList::UpdateVisible() {
    ScrollRect* s = scroll();
    if (!s || !s->content() || !builder_) return;
    if (!sizeKnown_ && count_ > 0) {
        // Builds one row to measure it, before PrepareContent() needs the size. The row goes to
        // the pool, so the loop below can use it.
        GameObject* row = MakeRow();
        if (!row) return;
        itemSize_ = EnsureRectTransform(row)->rect().size();
        sizeKnown_ = true;
        row->SetActive(false);
        pool_.emplace_back(row);
    }
    PrepareContent();

    // The range is empty by default: with no items, no view or rows of no size, the rows still
    // active are released.
    int first = 0, last = 0;
    float stride = lineExtent() + spacing;
    float start, end;
    if (count_ > 0 && stride > 0.0f && ViewRange(start, end)) {
        float padStart = vertical() ? padding.top : padding.left;
        int firstLine = static_cast<int>(std::floor((start - padStart) / stride)) - extraLines;
        // the last line is the one holding the point just inside the view's far edge
        int lastLine = static_cast<int>(std::ceil((end - padStart) / stride)) - 1 + extraLines;
        firstLine = std::max(0, firstLine);
        lastLine = std::min(lineCount() - 1, lastLine);
        if (lastLine >= firstLine) {
            first = firstLine * perLine_;
            last = std::min(count_, (lastLine + 1) * perLine_);
        }
    } else if (count_ > 0 && stride <= 0.0f) {
        Log::WarningF("Recycling list '{0}' has rows of no size; nothing is shown", name());
    }

    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second || it->second->IsDestroyPending()) {
            it = active_.erase(it);  // the game destroyed the row
        } else if (it->first < first || it->first >= last) {
            pool_.push_back(it->second);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    // Must come before the loop below, which takes pool_.back() unchecked and stops at a null row.
    pool_.erase(std::remove_if(pool_.begin(), pool_.end(), [](const Handle<GameObject>& h) { return !h || h->IsDestroyPending(); }),
                pool_.end());
    for (int i = first; i < last; ++i) {
        if (active_.count(i)) continue;
        GameObject* row = nullptr;
        if (!pool_.empty()) {
            row = pool_.back().get();
            pool_.pop_back();
        } else {
            row = MakeRow();
        }
        if (!row) break;
        Place(*row, i);
        if (!row->activeSelf()) row->SetActive(true);
        active_[i] = row;
        FillRow(*row, i);
    }
    // Hidden only now, so that a row released above and taken again for another index is not
    // switched off and on.
    for (auto& h : pool_)
        if (h && h->activeSelf()) h->SetActive(false);
    first_ = first;
    last_ = last;
}

void RecyclingList::UiTick(float) { UpdateVisible(); }

void RecyclingList::ScrollToIndex(int index) {
    ScrollRect* s = scroll();
    if (!s || !s->content() || count_ <= 0) return;
    UpdateVisible();
    index = std::clamp(index, 0, count_ - 1);
    float start, end;
    if (!ViewRange(start, end)) return;
    float stride = lineExtent() + spacing;
    float padStart = vertical() ? padding.top : padding.left;
    float target = padStart + static_cast<float>(index / perLine_) * stride;
    float contentLength = vertical() ? s->content()->rect().height : s->content()->rect().width;
    // Stops at the end of the content: with a length of 465 and a view of 300 the target is at
    // most 165.
    target = std::clamp(target, 0.0f, std::max(0.0f, contentLength - (end - start)));
    Vector2 a = s->content()->anchoredPosition();
    // Later lines come into view as the content moves up or, in a horizontal list, left; hence the
    // opposite signs.
    if (vertical()) {
        a.y += target - start;
    } else {
        a.x -= target - start;
    }
    s->StopMovement();
    s->content()->SetAnchoredPosition(a);
    UpdateVisible();
}

void RecyclingList::Refresh() {
    // Works on a copy because a fill callback may change active_, for instance through
    // SetItemCount(), which would break the loop's iterator.
    auto rows = active_;
    for (auto& [index, row] : rows)
        if (GameObject* go = row.get()) FillRow(*go, index);
}

void RecyclingList::RefreshItem(int index) {
    if (GameObject* row = ItemAt(index)) FillRow(*row, index);
}

}  // namespace eng
