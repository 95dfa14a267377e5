/*
 * Checks a scrolling list that makes row objects only for the items near the view and refills them
 * as it moves. The builder creates a row, and the fill callback writes the item's index into its
 * label, so a label shows which item a reused row stands for. Tests set a count, run a frame and
 * then compare the index range, the number of rows in use and the number ever created. The last
 * test builds its own list, with a fill that throws.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A 300 x 400 view at (100, 100) with a recycling list of 50 px rows, each with a label.
class RecyclingListFixture : public ::testing::Test {
protected:
    // Counts the calls of the fill callback, so a test can tell a refill from a row that was left
    // alone.
    int fills = 0;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;

    void SetUp() override {
        RectTransform* view = ui_test::MakeRect("view", ui.root(), {100, 100, 300, 400});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia the content stops where the drag ends, so the expected index doesn't
        // depend on how many frames run afterwards.
        scroll->inertia = false;
        auto* content = GameObject::Create("content", view)->UseTransform<RectTransform>();
        // The content hangs from the view's top edge and takes its width. Its height starts at
        // zero and grows with the item count.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        list = view->gameObject()->AddComponent<RecyclingList>();
        list->SetBuilder([](Transform* parent) {
            GameObject* row = GameObject::Create("row", parent);
            row->UseTransform<RectTransform>()->SetSizeDelta({300, 50});
            row->AddComponent<Text>();
            return row;
        });
        list->SetFill([this](GameObject& row, int index) {
            ++fills;
            row.GetComponent<Text>()->SetText(std::to_string(index));
        });
    }

    std::string Label(int index) const {
        GameObject* row = list->ItemAt(index);
        return row ? row->GetComponent<Text>()->text() : "(none)";
    }
    // The index must have a row at the moment, because the result of ItemAt is used without a
    // check. Label above accepts any index.
    float RowTop(int index) const { return list->ItemAt(index)->GetComponent<Text>()->rectTransform()->screenRect().yMax(); }
};

TEST_F(RecyclingListFixture, TenThousandRowsMakeOnlyTheRowsInView) {
    list->SetItemCount(10000);
    tw.RunFrames(1);
    // eight rows fill the view, one more line beyond its edge (none above the first)
    EXPECT_EQ(list->firstIndex(), 0);
    // The last index is one past the final row, so 0 to 9 means nine rows: 400 / 50 = 8 in view
    // and one below.
    EXPECT_EQ(list->lastIndex(), 9);
    EXPECT_EQ(list->activeCount(), 9);
    EXPECT_EQ(list->createdCount(), 9);
    EXPECT_EQ(Label(0), "0");
    EXPECT_EQ(Label(8), "8");
    EXPECT_NEAR(RowTop(0), 500.0f, 1e-3f);  // the first row at the view's top
    EXPECT_NEAR(RowTop(3), 350.0f, 1e-3f);
    EXPECT_NEAR(scroll->content()->rect().height, 500000.0f, 1e-1f);
}

TEST_F(RecyclingListFixture, ScrollingToTheEndReusesTheRows) {
    list->SetItemCount(10000);
    tw.RunFrames(1);
    int made = list->createdCount();

    pointer.Drag({250, 200}, {250, 420}, 4);  // a drag up by 165 after the threshold
    tw.RunFrames(1);
    EXPECT_EQ(list->firstIndex(), 2);  // row 3 is at the top, one more above it
    // between rows, a partly shown line at each edge and a line beyond each edge
    EXPECT_LE(list->createdCount(), made + 2);
    made = list->createdCount();

    list->ScrollToIndex(9999);
    tw.RunFrames(1);
    EXPECT_EQ(Label(9999), "9999");
    EXPECT_EQ(list->lastIndex(), 10000);
    EXPECT_NEAR(RowTop(9999), 150.0f, 0.1f);  // the last row ends at the view's bottom
    // The jump to the end must be served from rows that already exist, which is why the count was
    // taken again after the drag.
    EXPECT_EQ(list->createdCount(), made);

    // A set drops duplicates, so two rows showing the same index would make it smaller than the
    // active count.
    std::set<std::string> labels;
    for (int i = list->firstIndex(); i < list->lastIndex(); ++i) labels.insert(Label(i));
    EXPECT_EQ(static_cast<int>(labels.size()), list->activeCount());  // each row shows its own index
}

TEST_F(RecyclingListFixture, ShrinkingTheCountHidesTheSpareRows) {
    list->SetItemCount(100);
    tw.RunFrames(1);
    int made = list->createdCount();
    list->SetItemCount(3);
    tw.RunFrames(1);
    EXPECT_EQ(list->activeCount(), 3);
    EXPECT_NEAR(scroll->content()->rect().height, 150.0f, 1e-3f);
    int visible = 0;
    // Spare rows stay under the content as inactive children, so the active ones are counted
    // instead of all children.
    for (Transform* row : scroll->content()->children()) visible += row->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, 3);
    EXPECT_EQ(list->createdCount(), made);

    list->SetItemCount(0);
    tw.RunFrames(1);
    EXPECT_EQ(list->activeCount(), 0);
}

TEST_F(RecyclingListFixture, RefreshFillsTheRowsInViewAgain) {
    list->SetItemCount(50);
    tw.RunFrames(1);
    int before = fills;
    tw.RunFrames(3);
    EXPECT_EQ(fills, before);  // standing still fills nothing
    list->Refresh();
    // The refill happens inside Refresh, with no frame in between, and touches each active row
    // once.
    EXPECT_EQ(fills, before + list->activeCount());
}

TEST_F(RecyclingListFixture, ARowTheGameDestroysIsReplaced) {
    list->SetItemCount(20);
    tw.RunFrames(1);
    // The row is destroyed behind the list's back. Within two frames the list has to notice and
    // fill a new one for the same index.
    Object::Destroy(list->ItemAt(2));
    tw.RunFrames(2);
    EXPECT_EQ(Label(2), "2");
    EXPECT_EQ(list->activeCount(), 9);
}

TEST_F(RecyclingListFixture, GridLinesHoldSeveralItems) {
    list->SetItemsPerLine(3);
    list->SetItemSize({100, 50});
    list->SetItemCount(30);
    tw.RunFrames(1);
    EXPECT_EQ(list->activeCount(), 27);  // nine lines of three
    Rect r = list->ItemAt(4)->GetComponent<Text>()->rectTransform()->screenRect();
    EXPECT_NEAR(r.x, 200.0f, 1e-3f);
    EXPECT_NEAR(r.yMax(), 450.0f, 1e-3f);
}

TEST(RecyclingList, AFailingFillIsLoggedAndTheRestStillFill) {
    TestWorld tw;
    ui_test::Screen ui(0, false);
    RectTransform* view = ui_test::MakeRect("view", ui.root(), {0, 0, 200, 200});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(GameObject::Create("content", view)->UseTransform<RectTransform>());
    auto* list = view->gameObject()->AddComponent<RecyclingList>();
    list->SetBuilder([](Transform* parent) { return GameObject::Create("row", parent); });
    list->SetItemSize({200, 40});
    std::vector<int> filled;
    list->SetFill([&](GameObject&, int index) {
        // The exception must not leave the list: it is logged with the row's index, and rows 2 and
        // 3 are still filled. All four rows of 40 fit in the 200 high view, so each gets its turn.
        if (index == 1) throw std::runtime_error("no data");
        filled.push_back(index);
    });
    // The checks follow without running a frame, so the count has to fill the rows at once.
    list->SetItemCount(4);
    EXPECT_TRUE(tw.log().Contains("failed to fill row 1", LogLevel::Error));
    EXPECT_EQ(filled, (std::vector<int>{0, 2, 3}));
}

}  // namespace
