// A dragged battle button is pulled onto the screen edge it comes near, with its arrow turned to
// that edge or into a lower corner, and kept below the top margin.
#include "screens/battle_ui/MoveSkillButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

// This is the screen size handed to Snap. The expected positions use the unscaled margins, so they
// agree with the button's scaled ones where scaleRatio is 1.
constexpr float kWidth = 1280, kHeight = 720;
constexpr float kSide = 90, kDown = 80, kTop = 200, kSnap = 60;

// The arrow's turn about z, in [0, 360).
float ArrowAngle(const MoveSkillButton& button) {
    // fmod keeps the sign of its input, so a turn of -45 stays -45 and the last line makes it 315.
    // Without that step the lower right corner could read as either number.
    float z = button.snapObject->transform()->localEulerAngles().z;
    z = std::fmod(z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

// A canvas with one button at the middle of the screen and its arrow as a child. The world is a
// member, so it is already running when the constructor's body creates objects in it.
struct ButtonRoom {
    ButtonRoom() {
        auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
        eng::GameObject* object = eng::GameObject::Create("Button", canvas->transform());
        object->UseTransform<eng::RectTransform>();
        arrow = eng::GameObject::Create("Arrow", object->transform());
        button = object->AddComponent<MoveSkillButton>();
        button->refCanvas = canvas;
        button->edgeLeftRatio = kSide;
        button->edgeRightRatio = kSide;
        button->edgeDownRatio = kDown;
        button->edgeTopRatio = kTop;
        button->snapRatio = kSnap;
        button->snapObject = arrow;
        // The start (640, 360) lies outside the snap ranges: the left one ends at 150, the right
        // one begins at 1130 and the bottom one ends at 140. The frame that follows turns the
        // ratios into margins, so the ratios must be set before it.
        object->transform()->SetPosition(Vector3(640, 360, 0));
        tw.RunFrames(1);
    }
    testing_support::TestWorld tw;
    eng::GameObject* arrow = nullptr;
    MoveSkillButton* button = nullptr;
};

TEST(MoveSkillButton, FirstRunSizesTheMarginsFromTheCanvasAndShowsTheArrowUnturned) {
    ButtonRoom room;
    MoveSkillButton& b = *room.button;
    EXPECT_FLOAT_EQ(b.edgeLeft, kSide * b.scaleRatio);
    EXPECT_FLOAT_EQ(b.edgeDown, kDown * b.scaleRatio);
    EXPECT_FLOAT_EQ(b.edgeTop, kTop * b.scaleRatio);
    EXPECT_FLOAT_EQ(b.snapDistance, kSnap * b.scaleRatio);
    EXPECT_TRUE(room.arrow->activeSelf());
    EXPECT_NEAR(ArrowAngle(b), 0.0f, 1e-3f);
}

struct SnapCase {
    const char* name;
    float x, y;
    float wantX, wantY;
    // below 0: the arrow keeps the turn it had
    float wantAngle;
};

// In numbers, x = 149 is pulled to 90 while 151 stays; x = 1131 goes to 1190 and y = 139 to 80.
// The top only limits: y = 570 comes down to 520 with the turn kept, and 510 stays although it is
// within 60 of the margin. At the upper left both rules act, the height being limited while the
// left edge alone sets the turn.
TEST(MoveSkillButton, SnapsToTheEdgeItComesNearAndPointsTheArrowThere) {
    // 45 is none of the turns a snap can give here (0, 180, 225, 270, 315), so a kept turn cannot
    // be mistaken for a new one, not even for the right edge's 0.
    constexpr float kKept = 45.0f;
    const SnapCase cases[] = {
        {"middle", 640, 360, 640, 360, -1},
        {"near the left", kSide + kSnap - 1, 360, kSide, 360, 180},
        {"just outside the left snap", kSide + kSnap + 1, 360, kSide + kSnap + 1, 360, -1},
        {"near the right", kWidth - kSide - kSnap + 1, 360, kWidth - kSide, 360, 0},
        {"near the bottom", 640, kDown + kSnap - 1, 640, kDown, 270},
        {"above the top margin", 640, kHeight - kTop + 50, 640, kHeight - kTop, -1},
        {"near the top margin, no snap", 640, kHeight - kTop - 10, 640, kHeight - kTop - 10, -1},
        {"lower left corner", 20, 20, kSide, kDown, 225},
        {"lower right corner", kWidth - 5, 30, kWidth - kSide, kDown, 315},
        {"upper left", 10, kHeight, kSide, kHeight - kTop, 180},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonRoom room;
        MoveSkillButton& b = *room.button;
        // The turn is set after the room's first frame, since that frame leaves the arrow at 0.
        room.arrow->transform()->SetLocalEulerAngles(Vector3(0, 0, kKept));
        b.transform()->SetPosition(Vector3(c.x, c.y, 0));
        // Snap is called directly with no frame in between, so the checks below see the effect of
        // this one call.
        b.Snap(kWidth, kHeight);
        EXPECT_FLOAT_EQ(b.transform()->position().x, c.wantX);
        EXPECT_FLOAT_EQ(b.transform()->position().y, c.wantY);
        EXPECT_NEAR(ArrowAngle(b), c.wantAngle < 0 ? kKept : c.wantAngle, 1e-2f);
        EXPECT_TRUE(room.arrow->activeSelf());
    }
}

TEST(MoveSkillButton, FollowsTheDragWithTheArrowHiddenAndSnapsOnceNearAnEdge) {
    ButtonRoom room;
    MoveSkillButton& b = *room.button;
    eng::PointerEventData drag;
    drag.position = {500, 400};
    b.OnBeginDrag(drag);
    EXPECT_FALSE(b.isDragging) << "the flag is set by the first movement";
    b.OnDrag(drag);
    EXPECT_TRUE(b.isDragging);
    EXPECT_FALSE(room.arrow->activeSelf());
    EXPECT_FLOAT_EQ(b.transform()->position().x, 500);
    EXPECT_FLOAT_EQ(b.transform()->position().y, 400);

    // This point is within reach of both the left and the bottom edge, so one Snap moves x and y
    // together, shows the arrow again and turns it to 225, between the left's 180 and the bottom's
    // 270.
    drag.position = {20, 20};
    b.OnDrag(drag);
    b.Snap(kWidth, kHeight);
    EXPECT_TRUE(b.isDragging) << "the snapping runs during the drag too";
    EXPECT_FLOAT_EQ(b.transform()->position().x, kSide);
    EXPECT_FLOAT_EQ(b.transform()->position().y, kDown);
    EXPECT_TRUE(room.arrow->activeSelf());
    EXPECT_NEAR(ArrowAngle(b), 225.0f, 1e-2f);

    b.OnEndDrag(drag);
    EXPECT_FALSE(b.isDragging);
}

}  // namespace
