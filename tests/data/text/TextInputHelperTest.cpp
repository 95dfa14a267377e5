/*
 * Checks how a text is prepared before it reaches a label, and how small labels are enlarged and
 * restored. In the normal mode TextInputHelper takes out the <VR> marker. In the right-to-left
 * mode it also trims the text, writes the label's wrap points as line feeds and swaps Arabic
 * letter shapes for Persian ones. The current language decides separately whether Persian text is
 * shaped for display. The expected line breaks depend on the label size set in MakeLabel and on
 * the headless glyph width.
 */
#include "data/text/TextInputHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/Bidi.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "data/text/BazzarController.h"
#include "data/text/FontSizeScaler.h"
#include "data/text/GameLanguageManager.h"

using testing_support::TestWorld;

namespace {

// Headless glyphs are half the font size wide: at size 10 a 50-wide label holds ten characters.
eng::Text* MakeLabel(eng::Transform* parent = nullptr, float width = 50.0f) {
    auto* go = eng::GameObject::Create("Label", parent);
    auto* rect = go->UseTransform<eng::RectTransform>();
    // The height leaves ample room for the three lines the longest case gives, so the width alone
    // decides where lines break.
    rect->SetSizeDelta({width, 200.0f});
    auto* label = go->AddComponent<eng::Text>();
    label->SetFontSize(10.0f);
    return label;
}

// The mode is read from a BazzarController in the world, so this must be called after the
// TestWorld has been made.
void RightToLeft(bool on) {
    auto* go = eng::GameObject::Create("Bazzar");
    go->AddComponent<BazzarController>()->isBazzarTime = on;
}

}  // namespace

TEST(TextInputHelper, TheNormalModeOnlyRemovesTheMarker) {
    TestWorld tw;
    auto* label = MakeLabel();
    TextInputHelper::InputText(label, "  a<VR>b \uFED9 ");
    EXPECT_EQ(label->text(), "  ab \uFED9 ");
    // With no controller in the world the mode counts as off, the same as with a controller whose
    // flag is false.
    EXPECT_FALSE(BazzarController::GetBazzerTime());
    RightToLeft(false);
    EXPECT_FALSE(BazzarController::GetBazzerTime());
}

TEST(TextInputHelper, TheRightToLeftModeWritesWrapPointsAndPersianLetters) {
    TestWorld tw;
    RightToLeft(true);
    ASSERT_TRUE(BazzarController::GetBazzerTime());
    auto* label = MakeLabel();
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  aaaa bbbb cccc dddd eeee ", "aaaa bbbb \ncccc dddd \neeee"},
        {"aaaa\nbbbb cccc dddd", "aaaa\nbbbb cccc \ndddd"},  // a line that ends in a line feed gets no second one
        {"<VR>\uFED9\uFEDA \uFEF1\uFEF2", "\u06A9\uFB8F \u06CC\uFBFD"},
        {"", ""},
    };
    // "aaaa bbbb " fills the ten characters of a line exactly, so the line feed comes after the
    // blank and the blank stays. Blanks at the outer ends are trimmed. In the letter row, isolated
    // kaf and yeh become the plain Persian letters, and their final shapes become the Persian
    // final shapes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        TextInputHelper::InputText(label, c.in);
        EXPECT_EQ(label->text(), c.out);
    }
}

TEST(TextInputHelper, TheFitterIsSwitchedOffForTheLayoutAndPutBack) {
    TestWorld tw;
    RightToLeft(true);
    struct Case {
        const char* name;
        eng::FitMode horizontal;
        eng::FitMode vertical;
        const char* out;
    } cases[] = {
        {"height", eng::FitMode::Unconstrained, eng::FitMode::PreferredSize, "aaaa bbbb \ncccc"},
        {"width", eng::FitMode::PreferredSize, eng::FitMode::Unconstrained, "aaaa bbbb cccc"},  // laid out unwrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = MakeLabel();
        auto* fitter = label->gameObject()->AddComponent<eng::ContentSizeFitter>();
        fitter->SetHorizontalFit(c.horizontal);
        fitter->SetVerticalFit(c.vertical);
        TextInputHelper::InputText(label, "aaaa bbbb cccc");
        // A fitter for the height leaves the label 50 wide, so the text still wraps after ten
        // characters.
        EXPECT_EQ(label->text(), c.out);
        // Fitter and overflow modes must read as before the call, whatever the layout needed in
        // between; otherwise the label would behave differently from then on.
        EXPECT_TRUE(fitter->enabled());
        EXPECT_EQ(label->horizontalOverflow(), eng::HorizontalWrapMode::Wrap);
        EXPECT_EQ(label->verticalOverflow(), eng::VerticalWrapMode::Truncate);
    }
    auto* label = MakeLabel();
    // The fitter sits on another object, so it can only take effect by being passed in. Without it
    // the 50-wide label would wrap before "cccc".
    auto* lent = eng::GameObject::Create("Other")->AddComponent<eng::ContentSizeFitter>();
    lent->SetHorizontalFit(eng::FitMode::PreferredSize);
    TextInputHelper::InputText_CSF(label, "aaaa bbbb cccc", lent);
    EXPECT_EQ(label->text(), "aaaa bbbb cccc") << "the lent fitter counts as the label's";
    // The pointer is shared by later calls, so it must be cleared or the next label would be laid
    // out with this fitter.
    EXPECT_EQ(TextInputHelper::_tempCSF, nullptr);
}

TEST(FontSizeScaler, EnlargesSmallLabelsAndPutsThemBack) {
    TestWorld tw;
    auto* root = eng::GameObject::Create("Root");
    auto* scaler = root->AddComponent<FontSizeScaler>();
    auto* small = MakeLabel(root->transform());
    small->SetFontSize(40.0f);
    auto* large = MakeLabel(root->transform());
    large->SetFontSize(200.0f);
    auto* hidden = MakeLabel(root->transform());
    hidden->SetFontSize(20.0f);
    hidden->gameObject()->SetActive(false);

    scaler->Setup();
    // The font size doubles and the scale halves, so the label looks as large as before: 80 * 0.5
    // = 40. The box grows from 50 to 100 for the same reason, which keeps the line breaks.
    EXPECT_FLOAT_EQ(small->fontSize(), 80.0f);
    EXPECT_FLOAT_EQ(small->resizeTextMaxSize(), 80.0f);
    EXPECT_FLOAT_EQ(small->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<eng::RectTransform*>(small->transform())->sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(large->fontSize(), 200.0f);
    EXPECT_FLOAT_EQ(hidden->fontSize(), 40.0f) << "inactive labels are enlarged too";

    // Without going back to the saved sizes first, 80 would be doubled again to 160.
    scaler->Setup();  // a second set-up starts from the labels as they were
    EXPECT_FLOAT_EQ(small->fontSize(), 80.0f);
    scaler->Reset();
    EXPECT_FLOAT_EQ(small->fontSize(), 40.0f);
    EXPECT_FLOAT_EQ(small->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<eng::RectTransform*>(small->transform())->sizeDelta().x, 50.0f);
    // The saved values are dropped after use, so a later set-up records the labels afresh.
    EXPECT_TRUE(scaler->savedScales.empty());
}

TEST(FontSizeScaler, SizesItCannotUndoAreLeftAlone) {
    TestWorld tw;
    auto& probe = *eng::GameObject::Create("Scaler")->AddComponent<FontSizeScaler>();
    // Doubling ends at 150, which becomes 300, while 151 keeps its size. Zero gets factor 1, but a
    // tiny size such as 0.4 is still doubled.
    const std::pair<float, int> cases[] = {{40, 2}, {150, 2}, {151, 1}, {300, 1}, {400, 1}, {0, 1}, {0.4f, 2}};
    for (const auto& [size, factor] : cases) {
        SCOPED_TRACE(size);
        EXPECT_EQ(probe.MaxScaleValue(size), factor);
    }
}

TEST(TextInputHelper, PersianTextsAreJoinedAndPutInDisplayOrderInEitherMode) {
    const std::string persian = "\u0633\u0644\u0627\u0645 \u062F\u0648\u0633\u062A";  // two words, reading order
    // The expected text comes from the engine's own shaping, so this test checks when shaping is
    // applied and not the shapes themselves.
    const std::string shapedAlready = eng::ShapeRightToLeft(persian);
    struct Case {
        LanguageType language;
        bool rightToLeftMode;
        std::string given;
        std::string shown;
    } cases[] = {
        {LanguageType::Persian, false, persian, shapedAlready},
        {LanguageType::Persian, true, persian, shapedAlready},
        {LanguageType::Persian, false, "Level 3", "Level 3"},
        {LanguageType::Persian, false, shapedAlready, shapedAlready},  // never shaped twice
        {LanguageType::English, false, persian, persian},
        {LanguageType::Japanese, false, persian, persian},
    };
    // If shaping changed nothing, the rows below could not tell a shaped text from an untouched
    // one.
    ASSERT_NE(shapedAlready, persian);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.language)) + (c.rightToLeftMode ? " right to left" : " normal"));
        TestWorld tw;
        // The language decides, not the letters: the same Persian words stay as given under
        // English or Japanese. It is static, so each row sets it before writing the text.
        GameLanguageManager::CurrentLanguage = c.language;
        if (c.rightToLeftMode) RightToLeft(true);
        // Wide enough for a hundred characters, so the right-to-left mode adds no line feeds to
        // the expected text.
        auto* label = MakeLabel(nullptr, 500.0f);
        TextInputHelper::InputText(label, c.given);
        EXPECT_EQ(label->text(), c.shown);
    }
}
