// A floating number flies to a random offset within its ranges, its clip drives the drift back
// and the recycling, and it writes in the current language's font.
#include "battle/effects/QV_DamageText.h"

#include <gtest/gtest.h>

#include "data/text/GetTextUtils.h"
#include "platform/anim/AnimationClip.h"
#include "support/TestWorld.h"

namespace {

// Builds one text with its label for a test. The world is the first member, so it exists before
// the constructor body creates objects in it.
struct TextRoom {
    TextRoom() {
        object = eng::GameObject::Create("Text_Damage");
        object->UseTransform<eng::RectTransform>();
        label = eng::GameObject::Create("Label", object->transform())->AddComponent<FontPro>();
        text = object->AddComponent<QV_DamageText>();
        text->damageText = label;
        // The label is assigned before this frame runs, so start-up work done in the frame already
        // finds damageText set.
        tw.RunFrames(1);
    }
    testing_support::TestWorld tw;
    eng::GameObject* object = nullptr;
    FontPro* label = nullptr;
    QV_DamageText* text = nullptr;
};

TEST(QVDamageText, FlightOffsetsStayWithinTheirRangesAndCoverThem) {
    TextRoom room;
    // The running limits start outside the possible offsets, so the first flight replaces all
    // four.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (int flight = 0; flight < 2000; ++flight) {
        room.object->SetActive(true);
        // No frame runs between flights, so flightTarget must hold the new offset as soon as this
        // call returns.
        room.text->PlayRandomAnimation();
        const eng::Vector3 to = room.text->flightTarget();
        SCOPED_TRACE(testing::Message() << "flight " << flight << " to " << to.x << ", " << to.y);
        // The cast drops a fraction: 12.5 would come back as 12 and fail.
        ASSERT_EQ(to.x, static_cast<float>(static_cast<int>(to.x))) << "whole units";
        ASSERT_GE(to.x, QV_DamageText::kMinX);
        ASSERT_LE(to.x, QV_DamageText::kMaxX);
        ASSERT_GE(to.y, QV_DamageText::kMinY);
        ASSERT_LE(to.y, QV_DamageText::kMaxY);
        ASSERT_EQ(to.z, 0.0f);
        minX = std::min(minX, static_cast<int>(to.x));
        maxX = std::max(maxX, static_cast<int>(to.x));
        minY = std::min(minY, static_cast<int>(to.y));
        maxY = std::max(maxY, static_cast<int>(to.y));
    }
    // The ends are literals, so a shifted range fails even if the constants move with it. With
    // even draws, one given x out of these 176 is missed in 2000 flights about once in 90,000
    // runs.
    EXPECT_EQ(minX, -88);
    EXPECT_EQ(maxX, 87);
    EXPECT_EQ(minY, 88);
    EXPECT_EQ(maxY, 127);
}

TEST(QVDamageText, TheClipFliesMovesBackAndRecyclesTheText) {
    TextRoom room;
    QV_DamageText& text = *room.text;
    ASSERT_TRUE(text.animations);
    const eng::AnimationState* state = text.animations->GetState(QV_DamageText::kClip);
    ASSERT_NE(state, nullptr);
    text.x_range = 40;
    text.y_range = 20;

    text.PlayRandomAnimation();
    EXPECT_TRUE(text.animations->IsPlaying(QV_DamageText::kClip));
    // Stops 0.05 s before the flight ends, while the label is still near its highest point.
    room.tw.RunSeconds(text.animationTime - 0.05f);
    const eng::Vector3 up = room.label->transform()->localPosition();
    EXPECT_GT(up.y, 0.8f * text.flightTarget().y) << "the label has flown most of the way";
    EXPECT_TRUE(room.object->activeSelf());

    room.tw.RunSeconds(QV_DamageText::kHoldSeconds - 0.1f);
    const eng::Vector3 back = room.label->transform()->localPosition();
    EXPECT_LT(back.y, up.y) << "the clip's MoveBack sends the label towards (-x_range/2, -y_range/2)";
    EXPECT_TRUE(room.object->activeSelf());

    // The three runs add up to animationTime + kHoldSeconds + 0.05 s. The text was still active
    // 0.2 s earlier, so the recycling has to fall inside this last step.
    room.tw.RunSeconds(0.2f);
    EXPECT_FALSE(room.object->activeSelf()) << "RecycleAnimation at the clip's end hands the text back";

    // MoveBack alone ends at its place
    room.object->SetActive(true);
    text.MoveBack();
    room.tw.RunSeconds(text.animationTime + 0.05f);
    // The resting place is minus half of each range: 40 gives -20 and 20 gives -10.
    const eng::Vector3 rest = room.label->transform()->localPosition();
    EXPECT_NEAR(rest.x, -20.0f, 1e-3f);
    EXPECT_NEAR(rest.y, -10.0f, 1e-3f);
}

TEST(QVDamageText, WritesInTheFontOfTheCurrentLanguage) {
    TextRoom room;
    EXPECT_EQ(room.label->fontAsset(), GetTextUtils::GetFontAssets());
}

}  // namespace
