#pragma once
// A list of many rows inside a scroll view that makes only the rows in view (plus a margin)
// and reuses them as the list scrolls: the fill callback gives a row the data of its index.
//
// Put it on the object of a ScrollRect; the scroll view's vertical (else horizontal) setting
// decides the direction. Rows are laid out from the top (or left) of the content, whose
// anchors and pivot the list sets to that edge.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiSystem.h"

namespace eng {

class ScrollRect;

class RecyclingList final : public Behaviour, public IUiTick {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    using Fill = std::function<void(GameObject& item, int index)>;

    // How rows are made: from an object template, or by a builder that returns the new row.
    void SetTemplate(const Prefab& prefab);
    void SetBuilder(Builder builder);
    void SetFill(Fill fill) { fill_ = std::move(fill); }

    int itemCount() const { return count_; }
    // Rows past the new count go back to the pool; the rows in view are filled again.
    void SetItemCount(int count);
    // Size of one row (the cell of a grid line); measured from the first row made when unset.
    Vector2 itemSize() const { return itemSize_; }
    void SetItemSize(Vector2 size);
    float spacing = 0.0f;       // between lines
    float crossSpacing = 0.0f;  // between the items of one line
    RectOffset padding;
    // Items side by side in one line (a grid); 1 makes full-width rows.
    int itemsPerLine() const { return perLine_; }
    void SetItemsPerLine(int count);
    // Lines made beyond each edge of the view.
    int extraLines = 1;

    // Scrolls so that the item's line is at the start of the view (as far as the content allows).
    void ScrollToIndex(int index);
    // Fills every row in view again.
    void Refresh();
    void RefreshItem(int index);

    // Rows made so far (in view and in the pool), the rows showing an index, and the range.
    int createdCount() const { return created_; }
    int activeCount() const { return static_cast<int>(active_.size()); }
    int firstIndex() const { return first_; }
    int lastIndex() const { return last_; }  // exclusive
    // The row showing `index`, or null when it is out of view.
    GameObject* ItemAt(int index) const;

    // Re-checks which rows are in view; the UI system calls it after the scroll view moved.
    void UiTick(float unscaledDeltaTime) override;
    int tickOrder() const override { return 10; }
    void UpdateVisible();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScrollRect* scroll() const;
    bool vertical() const;
    int lineCount() const;
    float lineExtent() const;
    void PrepareContent();
    GameObject* MakeRow();
    void Place(GameObject& row, int index);
    void FillRow(GameObject& row, int index);
    // Start and end of the view along the list, measured from the content's start edge.
    bool ViewRange(float& start, float& end) const;

    Builder builder_;
    Fill fill_;
    int count_ = 0;
    Vector2 itemSize_;
    bool sizeKnown_ = false;
    int perLine_ = 1;
    int created_ = 0;
    int first_ = 0;
    int last_ = 0;
    std::map<int, Handle<GameObject>> active_;
    std::vector<Handle<GameObject>> pool_;
};

}  // namespace eng
