/*
 * Checks sliders, toggles, input fields, images, draw order and canvas groups against exact
 * expected results, with a new TestWorld for each test. Rules about single values run as tables of
 * named cases, while behaviour that depends on input goes through a Screen and a Pointer, whose
 * calls run the frames in which the widgets react. Listeners write what they hear into vectors, so
 * the tests check the number and order of notifications as well as the final state. Those vectors
 * are declared before the world and therefore destroyed after it, since the listeners hold
 * references to them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// ---- slider ----

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SliderCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderValues : public ::testing::TestWithParam<SliderCase> {};

// The range and the whole-number flag are set first, so the single SetValue call has to pass
// through both rules.
TEST_P(SliderValues, ClampsAndRounds) {
    const SliderCase& c = GetParam();
    TestWorld tw;
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::ValuesIn(std::vector<SliderCase>{
                             {"InRange", 10, 40, false, 21.5f, 21.5f},
                             {"BelowMinimum", 10, 40, false, -3, 10},
                             {"AboveMaximum", 10, 40, false, 99, 40},
                             {"WholeRoundsHalfToEven", 0, 10, true, 2.5f, 2},
                             {"WholeRoundsUp", 0, 10, true, 3.6f, 4},
                             {"WholeAndClamped", 0, 10, true, 12.2f, 10},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slider, NotifiesOnlyRealChangesAndFollowsItsRange) {
    std::vector<float> seen;
    TestWorld tw;
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
    slider->SetMaxValue(50);
    // Added after the first range change, so setup cannot appear in the record.
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(30);
    slider->SetValue(30);
    slider->SetValueWithoutNotify(20);
    slider->SetMaxValue(10);  // the value follows a shrinking range, and says so
    // The first 30 is heard, the repeated 30 is no change, and 20 is set silently. Shrinking the
    // maximum to 10 then pulls 20 down to 10, which is heard.
    EXPECT_EQ(seen, (std::vector<float>{30, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST(Slider, DragAlongTheTrackSetsTheValue) {
    std::vector<float> seen;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer(tw);
    auto* slider = ui_test::Add<Slider>("slider", ui.root(), {100, 100, 400, 40});
    RectTransform* area = ui_test::MakeRect("handle area", slider->transform(), {0, 0, 400, 40});
    RectTransform* handle = ui_test::MakeRect("handle", area, {0, 0, 20, 0});
    // MakeRect puts the pivot in the bottom-left corner. Centring it makes the handle's middle,
    // not its left edge, mark the value, which the check for a centre at x 500 relies on.
    handle->SetPivot({0.5f, 0.5f});
    handle->SetAnchoredPosition({0, 0});
    handle->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = ui_test::MakeRect("fill area", slider->transform(), {0, 0, 400, 40});
    // Starts with no width; the slider stretches it with the value, up to the full 400 of its
    // area.
    RectTransform* fill = ui_test::MakeRect("fill", fillArea, {0, 0, 0, 0});
    slider->SetHandleRect(handle);
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The track spans screen x 100 to 500, so x 200 is 100 of 400 pixels along, which is 25 on a
    // range of 0 to 100.
    pointer.Press({200, 120});  // a press on the track jumps there
    EXPECT_NEAR(slider->value(), 25.0f, 1e-3f);
    pointer.MoveTo({400, 120});  // no threshold for a slider
    EXPECT_NEAR(slider->value(), 75.0f, 1e-3f);
    // Beyond the right end at 500 the drag goes on but the value stops at the maximum.
    pointer.MoveTo({900, 120});
    EXPECT_NEAR(slider->value(), 100.0f, 1e-3f);
    pointer.Release();
    EXPECT_NEAR(fill->rect().width, 400.0f, 1e-3f);
    EXPECT_NEAR(handle->screenRect().center().x, 500.0f, 1e-3f);

    slider->SetInteractable(false);
    pointer.Tap({200, 120});
    EXPECT_NEAR(slider->value(), 100.0f, 1e-3f);
    // The three are the press, the move to 75 and the move to 100. The release and the tap on the
    // disabled slider, which would have given 25, add nothing.
    EXPECT_EQ(seen.size(), 3u);
}

// ---- toggles ----

class ToggleGroupFixture : public ::testing::Test {
protected:
    // Member order matters here: destruction runs from the bottom up, so the pointer removes its
    // input script while the world still exists, and this list outlives the toggles that write to
    // it.
    std::vector<std::string> changes;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;

    // Builds three toggles 100 wide at x 100, 300 and 500, so taps at x 150, 350 and 550 hit their
    // middles. Call it once at the start of a test, because toggles are appended.
    void Make(bool allowSwitchOff) {
        group = GameObject::Create("group")->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            auto* t = ui_test::Add<Toggle>("t" + std::to_string(i), ui.root(), {100.0f + 200 * i, 100, 100, 100});
            t->SetGroup(group);
            // The index is captured by value because the loop variable is gone when the listener
            // runs. An entry such as "0-" means that toggle 0 went off.
            t->onValueChanged.AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        tw.RunFrames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST_F(ToggleGroupFixture, OneStaysOnWhenSwitchingOffIsNotAllowed) {
    Make(false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));  // the group switched the first on
    // Drops anything recorded during setup, so the list below holds only what the taps cause.
    changes.clear();

    pointer.Tap({350, 150});  // the second
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The order is part of the check: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));

    pointer.Tap({350, 150});  // tapping the one on keeps it on
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // Neither the second tap nor the direct SetIsOn(false) may notify, so the count stays at the
    // two entries from the first tap.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleGroupFixture, AllMayBeOffWhenAllowed) {
    Make(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // Both taps hit the third toggle: the first switches it on, the second off again.
    pointer.Tap({550, 150});
    pointer.Tap({550, 150});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // Permission to have none on does not permit two: switching on the second toggle switches the
    // first off.
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Toggle, CheckMarkShowsTheState) {
    TestWorld tw;
    ui_test::Screen ui(0, false);
    auto* toggle = ui_test::Add<Toggle>("t", ui.root(), {0, 0, 50, 50});
    auto* mark = ui_test::Add<Image>("mark", toggle->transform(), {0, 0, 50, 50});
    toggle->SetGraphic(mark);
    // Linking the mark to a toggle that is off hides it at once; no frame has run yet.
    EXPECT_FLOAT_EQ(mark->tintColor().a, 0.0f);
    // With no fade time the mark reaches full alpha inside SetIsOn, so the check needs no frames.
    toggle->graphicFadeDuration = 0.0f;
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(mark->tintColor().a, 1.0f);
}

// ---- input field ----

struct EntryCase {
    const char* name;
    ContentType type;
    // Zero means no limit, as the Standard case shows by keeping all eight characters.
    int limit;
    std::string typed;
    std::string expected;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class InputFieldEntry : public ::testing::TestWithParam<EntryCase> {};

// A tap gives focus, the whole text arrives in one frame, and Return ends the edit. The end must
// be reported exactly once, with the filtered text rather than the typed one.
TEST_P(InputFieldEntry, KeepsWhatTheContentTypeAllows) {
    const EntryCase& c = GetParam();
    std::vector<std::string> ended;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer(tw);
    auto* field = ui_test::Add<InputField>("field", ui.root(), {100, 100, 300, 50});
    auto* label = ui_test::Add<Text>("label", field->transform(), {0, 0, 300, 50});
    field->SetTextComponent(label);
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    pointer.Tap({150, 120});
    ASSERT_TRUE(field->isFocused());
    pointer.Type(c.typed);
    pointer.KeyDown(KeyCode::Return);

    EXPECT_EQ(field->text(), c.expected);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{c.expected}));
    // Only the label is masked; the field keeps the real text. The asterisks are counted in bytes,
    // which equals characters only while password cases stay ASCII.
    EXPECT_EQ(label->text(), c.type == ContentType::Password ? std::string(c.expected.size(), '*') : c.expected);
}

// In "-12-3a4" only the leading minus survives, and "3.1.4x" loses its second point and the
// letter. The two accented letters take two bytes each, so four bytes pass a limit of 2 and the x
// is dropped. That x also ends the hex escape before it; a letter from a to f there would be read
// as part of the escape.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldEntry,
                         ::testing::ValuesIn(std::vector<EntryCase>{
                             {"Standard", ContentType::Standard, 0, "Floor 7!", "Floor 7!"},
                             {"Limit", ContentType::Standard, 4, "abcdef", "abcd"},
                             {"LimitCountsCharactersNotBytes", ContentType::Standard, 2, "\xC3\xA9\xC3\xA8x", "\xC3\xA9\xC3\xA8"},
                             {"Integer", ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
                             {"Decimal", ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
                             {"Alphanumeric", ContentType::Alphanumeric, 0, "pass code_42", "passcode42"},
                             {"Backspace", ContentType::Standard, 0, "abc\bd", "abd"},
                             {"Password", ContentType::Password, 0, "secret", "secret"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputField, TappingElsewhereEndsTheEditAndEscapeRestores) {
    std::vector<std::string> ended, changed;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer(tw);
    auto* field = ui_test::Add<InputField>("field", ui.root(), {100, 100, 300, 50});
    // Set before the listeners are added, so the starting text is not in either list.
    field->SetText("start");
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });

    pointer.Tap({150, 120});
    pointer.Type("!");
    pointer.Tap({900, 600});  // off the field
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"start!"}));

    pointer.Tap({150, 120});
    pointer.Type("xyz");
    // Escape goes back to the text this edit began with, "start!", not to the first "start".
    pointer.KeyDown(KeyCode::Escape);
    EXPECT_EQ(field->text(), "start!");
    // Three characters typed in one frame make one change, and the restore by Escape is reported
    // as a change too.
    EXPECT_EQ(changed, (std::vector<std::string>{"start!", "start!xyz", "start!"}));
}

// ---- images ----

TEST(Image, FillAmountIsClamped) {
    TestWorld tw;
    auto* image = GameObject::Create("bar")->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST(Image, NativeSizeComesFromTheSpriteFile) {
    TestWorld tw;
    std::filesystem::path assets = tw.dataDir() / "assets";
    std::filesystem::create_directories(assets / "Icons");
    {
        // the header of a 64 x 32 PNG is all the size reader needs
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0,    0,   0,   64,  0,    0,    0,    32};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. Binary mode keeps the line-break bytes of the signature untranslated.
        std::ofstream(assets / "Icons" / "Gem.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
        std::ofstream(assets / "Icons" / "Broken.png") << "not an image";
    }
    tw.world().app().assetsPath = assets;
    // Comes after the files are written and the path is set, so the lookups below can find them.
    Resources::Refresh();

    auto* image = GameObject::Create("icon")->AddComponent<Image>();
    // The name is given in lower case and without extension, yet must find Icons/Gem.png.
    image->SetSprite("icons/gem");
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(64, 32));

    image->SetSprite("Icons/Broken");
    image->SetNativeSize();
    EXPECT_TRUE(tw.log().Contains("not a readable PNG", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("its size is kept", LogLevel::Warning));
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(64, 32));

    // The sprite is still the unreadable one, so a size of 10 x 20 can only come from this source.
    SetSpriteSizeSource([](const std::string&) { return std::optional<Vector2>(Vector2(10, 20)); });
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(10, 20));
}

TEST(Graphic, DrawListFollowsCanvasOrderGroupsAndMasks) {
    TestWorld tw;
    ui_test::Screen back(0, false, "Back");
    ui_test::Screen front(2, false, "Front");
    // Created first but on the canvas with order 2, so it must come last in the list: canvas order
    // outweighs creation order.
    auto* a = ui_test::Add<Image>("a", front.root(), {0, 0, 10, 10});
    RectTransform* faded = ui_test::MakeRect("faded", back.root(), {0, 0, 100, 100});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->gameObject()->AddComponent<RectMask2D>();
    auto* b = ui_test::Add<Image>("b", faded, {0, 0, 10, 10});
    auto* hidden = ui_test::Add<Image>("hidden", back.root(), {0, 0, 10, 10});
    hidden->set_enabled(false);

    // Only two entries are expected: the disabled image is left out, and the faded rectangle has
    // no graphic of its own. The image b takes its alpha from the group and its clip rectangle
    // from the mask, 100 x 100 rather than its own 10 x 10.
    auto list = tw.world().GetSystem<UiSystem>().BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].graphic, b);
    EXPECT_FLOAT_EQ(list[0].alpha, 0.5f);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_EQ(list[0].clipRect, Rect(0, 0, 100, 100));
    EXPECT_EQ(list[1].graphic, a);
    EXPECT_EQ(list[1].sortingOrder, 2);
}

TEST(CanvasGroup, NestedGroupsMultiplyUntilOneIgnoresItsParents) {
    TestWorld tw;
    ui_test::Screen ui(0, false);
    RectTransform* outer = ui_test::MakeRect("outer", ui.root(), {0, 0, 100, 100});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    RectTransform* inner = ui_test::MakeRect("inner", outer, {0, 0, 100, 100});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.4f);
    RectTransform* leaf = ui_test::MakeRect("leaf", inner, {0, 0, 10, 10});

    // Alphas multiply up the chain, 0.5 times 0.4. One group that refuses interaction is enough to
    // block the leaf, although the inner group does not refuse.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // Cuts the leaf off from the outer group, leaving the inner 0.4 alone and lifting the block.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    innerGroup->set_enabled(false);  // a disabled group counts for nothing
    // The disabled group's ignore flag stops working along with its alpha, so the outer 0.5
    // applies again.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    outerGroup->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outerGroup->alpha(), 1.0f);
}

}  // namespace
