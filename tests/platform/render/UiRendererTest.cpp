#include <gtest/gtest.h>

#include <cmath>

#include "DrawListBounds.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiTestKit.h"
#include "support/TestWorld.h"

using namespace eng;
using render_test::VertexBounds;
using testing_support::TestWorld;

namespace {

void ExpectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// A headless world with one overlay canvas; frames run through the null backend.
class UiRendererFixture : public testing::Test {
protected:
    TestWorld tw;
    ui_test::Screen ui{0, false};
    void SetUp() override {
        tw.world().set_drawsIntoNothing(false);  // these frames are looked at
        render();  // the renderer is there from the first frame, as in a scene
    }
    RenderSystem& render() { return tw.world().GetSystem<RenderSystem>(); }
    const FrameStats& drawn() { return render().lastFrame(); }
    // The lists the next frame would draw, with the layout settled by one frame first.
    std::vector<UiDrawList> Lists() {
        tw.RunFrames(1);
        return render().uiRenderer().Build(tw.world().GetSystem<UiSystem>());
    }
    Image* AddImage(const std::string& name, Transform* parent, Rect r, Color color = Color::white()) {
        auto* image = ui_test::Add<Image>(name, parent, r);
        image->SetColor(color);
        return image;
    }
    Text* AddLabel(const std::string& name, Transform* parent, Rect r, const std::string& text) {
        auto* label = ui_test::Add<Text>(name, parent, r);
        label->SetText(text);
        label->SetFontSize(20);
        return label;
    }
};

}  // namespace

TEST_F(UiRendererFixture, ASmallInterfaceDrawsItsQuadsAndGlyphs) {
    AddImage("panel", ui.root(), {0, 0, 400, 300}, Color::gray());
    auto* bar = AddImage("bar", ui.root(), {10, 10, 200, 20}, Color::green());
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    AddLabel("label", ui.root(), {10, 40, 300, 30}, "Hi you");  // the space draws nothing

    // a scroll view whose mask shows no graphic of its own
    RectTransform* view = ui_test::MakeRect("view", ui.root(), {100, 100, 200, 100});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = ui_test::MakeRect("content", view, {0, 0, 200, 400});
    scroll->SetContent(content);
    scroll->movementType = MovementType::Clamped;
    AddImage("row0", content, {0, 0, 200, 50});
    AddImage("row1", content, {0, 60, 200, 50});   // half out of the view: clipped
    AddImage("row2", content, {0, 300, 200, 50});  // wholly out: not drawn at all

    tw.RunFrames(2);
    EXPECT_EQ(drawn().canvases, 1);
    EXPECT_EQ(drawn().uiQuads, 4);  // panel, half bar, two rows
    EXPECT_EQ(drawn().uiGlyphs, 5);

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const UiDrawList& list = lists[0];
    EXPECT_EQ(list.clipDepth(), 0);  // every mask opened is closed
    // panel and bar share the white texture, the glyphs the atlas, the rows their clip
    ASSERT_EQ(list.batches().size(), 3u);
    ExpectRectNear(VertexBounds(list, list.batches()[0].firstVertex + 6, 6), {10, 10, 100, 20});
    const UiBatch& rows = list.batches()[2];
    EXPECT_TRUE(rows.clipped);
    EXPECT_EQ(rows.clip, Rect(100, 100, 200, 100));
    EXPECT_EQ(rows.vertexCount, 12u);
    ExpectRectNear(VertexBounds(list, rows), {100, 100, 200, 110});  // the clip cuts what shows
}

TEST_F(UiRendererFixture, CanvasesDrawInSortingOrderEachInItsOwnList) {
    ui_test::Screen front(5, false, "Front");
    ui_test::Screen back(-1, false, "Back");
    AddImage("top", front.root(), {0, 0, 10, 10});
    AddImage("under", ui.root(), {0, 0, 20, 20});
    AddImage("bottom", back.root(), {0, 0, 30, 30});
    ui_test::Screen empty(9, false, "Empty");  // nothing on it: no list

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].sortingOrder(), -1);
    EXPECT_EQ(lists[1].sortingOrder(), 0);
    EXPECT_EQ(lists[2].sortingOrder(), 5);
    ExpectRectNear(VertexBounds(lists[0]), {0, 0, 30, 30});
    ExpectRectNear(VertexBounds(lists[2]), {0, 0, 10, 10});
    EXPECT_EQ(drawn().canvases, 3);

    // a nested canvas that sorts on its own leaves its parent's list
    RectTransform* popup = ui_test::MakeRect("popup", back.root(), {0, 0, 50, 50});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(7);
    AddImage("popupImage", popup, {0, 0, 40, 40});
    lists = Lists();
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[3].sortingOrder(), 7);
    ExpectRectNear(VertexBounds(lists[3]), {0, 0, 40, 40});
}

TEST_F(UiRendererFixture, GroupAlphaAndTintReachEveryVertex) {
    RectTransform* faded = ui_test::MakeRect("faded", ui.root(), {0, 0, 400, 400});
    auto* group = faded->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    AddImage("image", faded, {0, 0, 50, 50}, Color(1, 0, 0, 0.8f));
    Text* label = AddLabel("label", faded, {0, 100, 300, 30}, "A<color=#00ff00ff>B</color>");
    label->SetColor(Color(0, 0, 1, 1));
    label->SetTintColor(Color(1, 1, 1, 0.5f));

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const auto& v = lists[0].vertices();
    ASSERT_EQ(v.size(), 18u);  // one quad, two glyphs
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.4f));
    // each glyph keeps its own colour; the label's tint and the group fade it
    EXPECT_EQ(v[6].color, Color(0, 0, 1, 0.25f));
    EXPECT_EQ(v[12].color, Color(0, 1, 0, 0.25f));

    group->SetAlpha(0);
    lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].empty());
}

TEST_F(UiRendererFixture, NestedMasksClipToWhatBothAllowAndCloseAfterTheirChildren) {
    RectTransform* outer = ui_test::MakeRect("outer", ui.root(), {0, 0, 100, 100});
    outer->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = ui_test::MakeRect("inner", outer, {50, 50, 100, 100});
    inner->gameObject()->AddComponent<Image>()->SetColor(Color::red());
    inner->gameObject()->AddComponent<Mask>();  // shows its graphic
    AddImage("deep", inner, {0, 0, 10, 10});
    AddImage("after", ui.root(), {500, 500, 10, 10});

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const auto& b = lists[0].batches();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].clip, Rect(0, 0, 100, 100));  // the mask's own graphic: the outer clip only
    EXPECT_EQ(b[1].clip, Rect(50, 50, 50, 50));
    EXPECT_FALSE(b[2].clipped);
}

TEST_F(UiRendererFixture, AMissingSpriteDrawsAPlaceholderAndWarnsOnce) {
    const std::string path = "Icons/NoSuchIcon";
    AddImage("a", ui.root(), {0, 0, 64, 64})->SetSprite(path);
    AddImage("b", ui.root(), {100, 0, 64, 64})->SetSprite(path);
    tw.RunFrames(3);

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].batches().size(), 1u);  // one tile texture for both images
    const auto& texture = lists[0].batches()[0].texture;
    EXPECT_NE(texture, Texture::White());
    EXPECT_EQ(texture, render().uiRenderer().SpriteFor(path)->texture());
    EXPECT_TRUE(render().uiRenderer().SpriteFor(path)->placeholder);
    EXPECT_EQ(render().uiRenderer().missingSprites(), 1);
    int warnings = 0;
    for (const auto& r : tw.log().Records())
        if (r.level == LogLevel::Warning && r.message.find(path) != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // another missing path gets a tile of another colour
    EXPECT_NE(render().uiRenderer().SpriteFor("Icons/Other")->texture()->GetPixel(64, 20),
              texture->GetPixel(64, 20));
}

TEST_F(UiRendererFixture, SpritesAreDrawnWithTheirTextureAndRegion) {
    auto sheet = std::make_shared<Texture>(64, 32, Color32(200, 10, 10, 255));
    Sprites::Register("Sheet/Left", std::make_shared<Sprite>(sheet, Rect(0, 0, 32, 32)));
    AddImage("icon", ui.root(), {0, 0, 32, 32})->SetSprite("Sheet/Left");
    auto* raw = ui_test::Add<RawImage>("raw", ui.root(), {100, 0, 32, 32});
    raw->SetTexture("Sheet/Left");
    raw->SetUvRect({0, 0, 0.5f, 0.5f});  // the bottom-left quarter of the sprite

    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].batches().size(), 1u);
    EXPECT_EQ(lists[0].batches()[0].texture, sheet);
    const auto& v = lists[0].vertices();
    ASSERT_EQ(v.size(), 12u);
    // vertices run bottom-left, bottom-right, top-right; uv y counts from the texture's top
    EXPECT_EQ(v[0].uv, Vector2(0, 1));
    EXPECT_EQ(v[2].uv, Vector2(0.5f, 0));
    EXPECT_EQ(v[6].uv, Vector2(0, 1));
    EXPECT_EQ(v[8].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(render().uiRenderer().missingSprites(), 0);
}

namespace {
struct ImageCase {
    const char* name;
    ImageType type;
    Vector4 border;
    bool fillCenter;
    Rect rect;
    int quads;
};
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageTypes : public UiRendererFixture, public testing::WithParamInterface<ImageCase> {};

const ImageCase kImageCases[] = {
    {"Simple", ImageType::Simple, {}, true, {0, 0, 100, 50}, 1},
    {"SlicedInNineParts", ImageType::Sliced, {4, 4, 4, 4}, true, {0, 0, 100, 50}, 9},
    {"SlicedWithoutCentre", ImageType::Sliced, {4, 4, 4, 4}, false, {0, 0, 100, 50}, 8},
    {"SlicedLeftAndRightOnly", ImageType::Sliced, {4, 0, 4, 0}, true, {0, 0, 100, 50}, 3},
    {"SlicedWithoutBorderIsSimple", ImageType::Sliced, {}, true, {0, 0, 100, 50}, 1},
    {"TiledWholeAndCutTiles", ImageType::Tiled, {}, true, {0, 0, 40, 20}, 6},  // 16 px tiles: 3 x 2
    {"TiledTooFinelyIsStretched", ImageType::Tiled, {}, true, {0, 0, 1280, 720}, 1},
};
}  // namespace

TEST_P(ImageTypes, DrawAsManyQuadsAsTheirKindNeeds) {
    const ImageCase& c = GetParam();
    Sprites::Register("Tile", Sprites::Disc(Color::white(), 16));
    Image* image = AddImage("image", ui.root(), c.rect);
    image->SetSprite("Tile");
    image->SetType(c.type);
    image->SetBorder(c.border);
    image->SetFillCenter(c.fillCenter);
    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].quadCount(), c.quads);
    // the parts cover the rectangle and nothing beyond it
    ExpectRectNear(VertexBounds(lists[0]), c.rect);
}

INSTANTIATE_TEST_SUITE_P(UiRenderer, ImageTypes, testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererFixture, SlicedCornersKeepTheirSizeAndTexels) {
    Sprites::Register("Frame", Sprites::Disc(Color::white(), 16));
    Image* image = AddImage("image", ui.root(), {0, 0, 100, 50});
    image->SetSprite("Frame");
    image->SetType(ImageType::Sliced);
    image->SetBorder({4, 2, 4, 6});
    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const auto& v = lists[0].vertices();
    ASSERT_EQ(v.size(), 54u);
    // the first part is the bottom-left corner: 4 x 2 pixels on screen and in the sprite
    ExpectRectNear(VertexBounds(lists[0], 0, 6), {0, 0, 4, 2});
    EXPECT_EQ(v[0].uv, Vector2(0, 1));
    EXPECT_EQ(v[2].uv, Vector2(4.0f / 16, 1 - 2.0f / 16));
    // the last is the top-right corner, 4 x 6
    ExpectRectNear(VertexBounds(lists[0], 48, 6), {96, 44, 4, 6});
}

namespace {
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect shown;  // of an image at (0, 0, 100, 50)
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillKinds : public UiRendererFixture, public testing::WithParamInterface<FillCase> {};

const FillCase kFillCases[] = {
    {"HorizontalFromRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {75, 0, 25, 50}},
    {"VerticalFromTop", FillMethod::Vertical, FillOrigin::Top, 0.5f, {0, 25, 100, 25}},
    {"VerticalFromBottom", FillMethod::Vertical, FillOrigin::Bottom, 0.2f, {0, 0, 100, 10}},
    {"RadialHalfFromBottom", FillMethod::Radial360, FillOrigin::RadialBottom, 0.5f, {0, 0, 50, 50}},
    // the renderer's only dial is the full circle: narrower dials start from the same edge
    {"Radial180AsFullCircle", FillMethod::Radial180, FillOrigin::RadialTop, 0.25f, {50, 25, 50, 25}},
    {"Radial90AsFullCircle", FillMethod::Radial90, FillOrigin::RadialRight, 0.5f, {0, 0, 100, 25}},
    {"Full", FillMethod::Radial360, FillOrigin::RadialLeft, 1.0f, {0, 0, 100, 50}},
};
}  // namespace

TEST_P(FillKinds, ShowThePartTheirFillAsks) {
    const FillCase& c = GetParam();
    Image* image = AddImage("image", ui.root(), {0, 0, 100, 50});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    ExpectRectNear(VertexBounds(lists[0]), c.shown);

    image->SetFillAmount(0);
    lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].empty());
}

INSTANTIATE_TEST_SUITE_P(UiRenderer, FillKinds, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererFixture, LabelsUnderAScaledCanvasDrawInScreenPixels) {
    AddLabel("label", ui.root(), {10, 10, 100, 30}, "W");
    auto plain = Lists();
    ui.canvas()->SetScaleFactor(2);
    auto scaled = Lists();
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(scaled[0].glyphCount(), 1);
    const Rect a = VertexBounds(plain[0]), b = VertexBounds(scaled[0]);
    EXPECT_NEAR(b.width, a.width * 2, 2.0f);
    EXPECT_NEAR(b.height, a.height * 2, 2.0f);
    EXPECT_NEAR(b.x, a.x * 2, 2.0f);
    EXPECT_NEAR(b.yMax(), a.yMax() * 2, 2.0f);
}

TEST_F(UiRendererFixture, TurnedWidgetsAreDrawnUprightOverTheirBounds) {
    RectTransform* turned = ui_test::MakeRect("turned", ui.root(), {200, 200, 100, 100});
    turned->SetLocalEulerAngles({0, 0, 90});  // about its bottom-left corner, the pivot
    Image* bar = AddImage("bar", turned, {0, 0, 100, 20});
    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const Rect shown = VertexBounds(lists[0]);
    ExpectRectNear(shown, bar->rectTransform()->screenRect());
    EXPECT_NEAR(shown.width, 20, 0.01f);
    EXPECT_NEAR(shown.height, 100, 0.01f);
}

// A widget turned by a third of a right angle is drawn turned: its corners go round its pivot,
// and its bounds are those of the turned rectangle, wider than the widget's own.
TEST_F(UiRendererFixture, AWidgetTurnedPartWayIsDrawnTurnedAboutItsPivot) {
    RectTransform* turned = ui_test::MakeRect("turned", ui.root(), {300, 200, 100, 100});
    turned->SetLocalEulerAngles({0, 0, 30});  // about its bottom-left corner, the pivot
    AddImage("bar", turned, {0, 0, 100, 20});
    auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<UiVertex>& v = lists[0].vertices();
    ASSERT_EQ(v.size(), 6u);
    const Vector2 pivot = v[0].position;
    const float c = std::cos(30 * Mathf::Deg2Rad), s = std::sin(30 * Mathf::Deg2Rad);
    // the quad's bottom-right and top-left corners, 100 along and 20 up the turned axes
    EXPECT_NEAR(v[1].position.x, pivot.x + 100 * c, 0.05f);
    EXPECT_NEAR(v[1].position.y, pivot.y + 100 * s, 0.05f);
    EXPECT_NEAR(v[5].position.x, pivot.x - 20 * s, 0.05f);
    EXPECT_NEAR(v[5].position.y, pivot.y + 20 * c, 0.05f);
    const Rect shown = VertexBounds(lists[0]);
    EXPECT_NEAR(shown.width, 100 * c + 20 * s, 0.05f);
    EXPECT_NEAR(shown.height, 100 * s + 20 * c, 0.05f);
}

TEST_F(UiRendererFixture, NothingIsBuiltWhenDrawingIsOff) {
    AddImage("image", ui.root(), {0, 0, 10, 10})->SetSprite("Icons/Absent");
    render().set_drawing(false);
    tw.RunFrames(2);
    EXPECT_EQ(render().uiRenderer().missingSprites(), 0);
    EXPECT_EQ(drawn().canvases, 0);
}

// A label draws with the face registered for its font name; the texture its glyphs come from
// is that face's atlas.
TEST_F(UiRendererFixture, ALabelDrawsItsLettersWithTheFaceRegisteredForItsFont) {
    RegisterFont("FontRes/JPN/GenJPN", FontFace{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", {}, 0});
    struct Case {
        const char* font;
        int glyphs;
    } cases[] = {
        {"FontRes/JPN/GenJPN", 3},  // 日本語
        {"Unregistered", 0},        // the default face has no Japanese letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        SetFallbackFaces({});
        Text* label = AddLabel(c.font, ui.root(), {10, 40, 300, 30}, "日本語");
        label->SetFont(c.font);
        auto lists = Lists();
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].glyphCount(), c.glyphs);
        if (c.glyphs > 0) {
            EXPECT_NE(&GlyphAtlas::ForFont(c.font), &GlyphAtlas::Default());
        }
        Object::Destroy(label->gameObject());
        tw.RunFrames(1);
    }
}
