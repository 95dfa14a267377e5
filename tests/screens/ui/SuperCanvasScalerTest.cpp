/*
 * Checks how canvases, panels and objects adapt to the screen's size and proportion. Most tests
 * open a world of a given size, fill in a component's settings while its object is inactive, then
 * activate it, because the work starts on enabling. The canvas tests share CanvasKit and read the
 * result from the canvas scale factor or from the scaler's match value. Several components choose
 * by height divided by width, which falls into the tablet, phone or tall phone band.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/effects/SuperQuality.h"
#include "platform/core/Device.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "screens/ui/SuperCanvasScaler.h"

using testing_support::TestWorld;

namespace {

testing_support::TestWorldOptions Screen(int width, int height) {
    testing_support::TestWorldOptions options = testing_support::TestWorldOptions::OfScreen(width, height);
    // At 0.05 s a frame, one second takes 20 frames, which the tests of delayed recomputation
    // count on.
    options.frameTime = 0.05f;
    return options;
}

// A root canvas with the engine's scaler and the game's, built inactive so settings land first.
struct CanvasKit {
    eng::GameObject* go = eng::GameObject::Create("Canvas");
    eng::Canvas* canvas = nullptr;
    eng::CanvasScaler* engineScaler = nullptr;
    SuperCanvasScaler* scaler = nullptr;
    CanvasKit() {
        go->SetActive(false);
        go->UseTransform<eng::RectTransform>();
        canvas = go->AddComponent<eng::Canvas>();
        engineScaler = go->AddComponent<eng::CanvasScaler>();
        // Leaves the game's scaler as the only one driving the canvas; a test that needs the
        // engine's scaler turns it on itself.
        engineScaler->set_enabled(false);
        scaler = go->AddComponent<SuperCanvasScaler>();
        scaler->m_UiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
    }
};

}  // namespace

TEST(SuperCanvasScaler, AspectBandsMeetAtTheirBounds) {
    struct Row { float p; AspectBand band; };
    // The pairs sit close to the bounds: 1.4 is still Tablet and 1.41 already Phone, while 2.0
    // belongs to TallPhone. 0.5625 is 1080 / 1920, a landscape screen, and counts as Tablet too.
    const Row rows[] = {{1.4f, AspectBand::Tablet},   {0.5625f, AspectBand::Tablet}, {1.41f, AspectBand::Phone},
                        {1.78f, AspectBand::Phone},   {2.0f, AspectBand::TallPhone}, {2.17f, AspectBand::TallPhone}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.p);
        EXPECT_EQ(AspectBandOf(row.p), row.band);
    }
}

TEST(SuperCanvasScaler, ScaleFollowsTheMatchMode) {
    struct Row { const char* name; eng::ScreenMatchMode mode; float match; float factor; };
    // w is 1.44 and h about 1.4393. They differ by only 0.0007, so the 1e-4 tolerance below must
    // stay this tight to tell the modes apart. The half match expects the geometric mean, about
    // 1.4396, because the blend is logarithmic.
    const float w = 1080.0f / 750.0f, h = 1920.0f / 1334.0f;
    const Row rows[] = {{"width", eng::ScreenMatchMode::MatchWidthOrHeight, 0.0f, w},
                        {"height", eng::ScreenMatchMode::MatchWidthOrHeight, 1.0f, h},
                        {"half", eng::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(w * h)},
                        {"expand", eng::ScreenMatchMode::Expand, 0.0f, std::min(w, h)},
                        {"shrink", eng::ScreenMatchMode::Shrink, 0.0f, std::max(w, h)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestWorld tw(Screen(1080, 1920));
        CanvasKit kit;
        kit.scaler->m_ReferenceResolution = {750.0f, 1334.0f};
        kit.scaler->m_ScreenMatchMode = row.mode;
        kit.scaler->m_MatchWidthOrHeight = row.match;
        kit.go->SetActive(true);
        EXPECT_NEAR(kit.canvas->scaleFactor(), row.factor, 1e-4f);
    }
}

TEST(SuperCanvasScaler, PhysicalSizeUsesTheFallbackDpi) {
    testing_support::TestWorldOptions options = Screen(1080, 1920);
    // A dpi of 0 stands for a device that reports none, so the fallback of 96 applies. In inches
    // the scale is then 96, and the 100 reference pixels per unit are divided by the same 96.
    options.device.dpi = 0.0f;
    TestWorld tw(options);
    CanvasKit kit;
    kit.scaler->m_UiScaleMode = eng::ScaleMode::ConstantPhysicalSize;
    kit.scaler->m_PhysicalUnit = SuperCanvasScaler::Unit::Inches;
    kit.go->SetActive(true);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 96.0f);
    EXPECT_FLOAT_EQ(kit.canvas->referencePixelsPerUnit(), 100.0f / 96.0f);
}

TEST(SuperCanvasScaler, ComputesOnEnableFirstFrameAndOneSecondLaterOnly) {
    TestWorld tw(Screen(800, 600));
    CanvasKit kit;
    // The scale is 1 at 800x600, so each later size reads as a plain multiple: 1600x1200 gives 2,
    // 2400x1800 gives 3.
    kit.go->SetActive(true);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 1.0f);
    eng::Screen::SetResolution(1600, 1200);
    // The first frame computes again, which picks up a resolution changed after enabling.
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 2.0f);
    eng::Screen::SetResolution(2400, 1800);
    // About 0.55 s have passed since activation, so the new size must not show yet. The next run
    // goes to about 1.25 s, past the delayed computation.
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 2.0f);
    tw.RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 3.0f);
    // This size would give 4; staying at 3 proves that no computation follows the delayed one.
    eng::Screen::SetResolution(3200, 2400);
    tw.RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 3.0f);
    // Disabling the scaler puts the canvas back to 1 rather than leaving the last factor in place.
    kit.scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(kit.canvas->scaleFactor(), 1.0f);
}

TEST(CanvasScalerIphoneOrIpad, FitsThroughTheGameScalerThenRefitsThroughTheEngines) {
    TestWorld tw(Screen(1080, 1920));
    auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
    // The manager needs some running time to fill in proportion, here 1920 / 1080, before the
    // fitter uses it.
    tw.RunSeconds(0.5f);
    ASSERT_NEAR(manager->proportion, 1.7778f, 1e-3f);
    CanvasKit kit;
    // Turned on so that the first fit has to switch it off.
    kit.engineScaler->set_enabled(true);
    auto* fitter = kit.go->AddComponent<CanvasScaler_IphoneOrIpad>();
    // Three different values reveal which band was chosen: 1.7778 is Phone, so 0.25 is expected.
    fitter->ipadScale = 1.0f;
    fitter->iphoneScale = 0.25f;
    fitter->newIphoneScale = 0.75f;
    kit.go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_TRUE(kit.scaler->enabled());
    EXPECT_FALSE(kit.engineScaler->enabled());
    EXPECT_FLOAT_EQ(kit.scaler->m_MatchWidthOrHeight, 0.25f);
    ASSERT_EQ(manager->newScalableUI.size(), 1u);

    // From the second enabling on, the roles swap: the game's scaler goes off and the engine's
    // takes the match value.
    kit.go->SetActive(false);
    kit.go->SetActive(true);
    EXPECT_FALSE(kit.scaler->enabled());
    EXPECT_TRUE(kit.engineScaler->enabled());
    EXPECT_FLOAT_EQ(kit.engineScaler->matchWidthOrHeight, 0.25f);

    // turned to landscape, the canvases refit for the tablet band
    manager->Landscape();
    tw.RunSeconds(0.5f);
    // The Tablet band selects ipadScale, which is 1.
    EXPECT_FLOAT_EQ(kit.engineScaler->matchWidthOrHeight, 1.0f);

    eng::Object::Destroy(kit.go);
    // The frame lets the destruction take effect; the fitter must then have left the manager's
    // list, or a dead entry would remain there.
    tw.RunFrames(1);
    EXPECT_TRUE(manager->newScalableUI.empty());
}

TEST(SuperMoveCanvasIphone, MovesDownOnceOnNotchedHeights) {
    // 2436 counts as notched and 2400 does not, although the width is the same.
    for (int height : {2436, 2400}) {
        SCOPED_TRACE(height);
        TestWorld tw(Screen(1125, height));
        auto* go = eng::GameObject::Create("Panel");
        go->SetActive(false);
        auto* rect = go->UseTransform<eng::RectTransform>();
        auto* mover = go->AddComponent<SuperMoveCanvas_Iphone>();
        mover->plus = 60;
        mover->movedown = true;
        const eng::Vector2 before = rect->anchoredPosition();
        go->SetActive(true);
        // Enabling a second time must not move the panel again: the offset stays 60, not 120.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, before.y - (height == 2436 ? 60.0f : 0.0f));
        // On the 2400 screen nothing was moved, so Undo must not shift the panel up by 60 either.
        mover->Undo();
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, before.y);
    }
}

TEST(IphoneOrIpadEnable, ShowsOnlyTheObjectOfTheScreensBand) {
    struct Row { int width; int height; int shown; };
    // shown is an index into objects. The proportions are 1.33 (tablet), 1.78 (phone), 2.17 (tall
    // phone) and, in landscape, 0.56 (tablet again).
    const Row rows[] = {{1536, 2048, 0}, {1080, 1920, 1}, {1125, 2436, 2}, {1920, 1080, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        TestWorld tw(Screen(row.width, row.height));
        eng::GameObject* objects[] = {eng::GameObject::Create("Ipad"), eng::GameObject::Create("Iphone"),
                                      eng::GameObject::Create("NewIphone")};
        auto* go = eng::GameObject::Create("Switch");
        go->SetActive(false);
        auto* chooser = go->AddComponent<IphoneOrIpad_Enable>();
        chooser->ipadObject = objects[0];
        chooser->iphoneObject = objects[1];
        chooser->newIphoneObject = objects[2];
        go->SetActive(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[i]->activeSelf(), i == row.shown) << i;
    }
}

TEST(ScreenScaleSetter, FitsTheHeightOnlyOnScreensWiderThanTheReference) {
    struct Row { int width; int height; float match; };
    // The reference proportion is 1334 / 750 = 1.7787. 2340x1080 is wider at 2.167 and fits the
    // height; 1920x1080 falls just short at 1.7778, and an equal proportion does not count as
    // wider.
    const Row rows[] = {{2340, 1080, 1.0f}, {1920, 1080, 0.0f}, {1334, 750, 0.0f}, {1080, 2340, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        TestWorld tw(Screen(row.width, row.height));
        CanvasKit kit;
        kit.go->AddComponent<ScreenScaleSetter>();
        // Starts between the two possible results, so a setter that wrote nothing would fail in
        // every row.
        kit.scaler->m_MatchWidthOrHeight = 0.5f;
        kit.go->SetActive(true);
        tw.RunFrames(1);
        EXPECT_FLOAT_EQ(kit.scaler->m_MatchWidthOrHeight, row.match);
        EXPECT_FLOAT_EQ(kit.scaler->m_ReferenceResolution.x, 1334.0f);
        EXPECT_FLOAT_EQ(kit.scaler->m_ReferenceResolution.y, 750.0f);
    }
}

TEST(SuperUIRatio, LaterFlagsOverwriteEarlierOnesForTheSameSide) {
    TestWorld tw;
    auto* reference = eng::GameObject::Create("Reference")->UseTransform<eng::RectTransform>();
    // Width and height differ so that reading the wrong side shows: the flags below all use the
    // height of 300, where the width would give 200 or 407.
    reference->SetSizeDelta({400.0f, 300.0f});
    auto* go = eng::GameObject::Create("Loot");
    go->SetActive(false);
    auto* rect = go->UseTransform<eng::RectTransform>();
    rect->SetSizeDelta({10.0f, 20.0f});
    auto* sizer = go->AddComponent<SuperUIRatio>();
    sizer->referenceUI = reference;
    sizer->ratio = 0.5f;
    sizer->plus = 7.0f;
    sizer->heightByHeightRatio = true;  // 150, then overwritten
    sizer->heightByHeightPlus = true;   // 307
    sizer->widthByHeightRatio = true;   // 150
    go->SetActive(true);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 150.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 307.0f);

    // without a reference nothing moves
    sizer->referenceUI = nullptr;
    rect->SetSizeDelta({10.0f, 20.0f});
    // The object is already active, so the sizing is called by hand; with no reference it has to
    // return before touching the rect.
    sizer->doThis();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 10.0f);
}
