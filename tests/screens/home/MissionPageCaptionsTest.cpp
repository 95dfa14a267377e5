// The missions page's door captions in every shipped language, measured with the font the
// window draws with: a caption longer than its plate breaks a word between letters or runs
// out of the plate's two lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/profile/QV_PlayerPref.h"
#include "data/text/FontPro.h"
#include "platform/text/TtfMetrics.h"
#include "screens/home/MissionPageWorld.h"

namespace {

using testing_support::MissionPageWorld;

// `setting` is the number passed to SetLanguage; `name` serves only the test's name and its
// printed form.
struct Language {
    int setting;
    const char* name;
};

void PrintTo(const Language& c, std::ostream* os) { *os << c.name; }

class MissionPageCaptions : public testing::TestWithParam<Language> {};

// The door plates' labels: the captions and the "Locked" line of the locked faces.
std::vector<FontPro*> PlateLabels(eng::GameObject& root) {
    std::vector<FontPro*> labels;
    // The `true` takes in inactive objects too, so labels on faces that are hidden at the moment
    // are measured as well.
    for (FontPro* label : root.GetComponentsInChildren<FontPro>(true)) {
        const std::string& name = label->gameObject()->name();
        const auto* plate = dynamic_cast<const eng::RectTransform*>(label->transform()->parent());
        // A plate is known by its exact size of 86 by 72. If the plates are resized, this must
        // follow, or the list comes back empty and the count check in the test fails.
        if ((name == "Caption" || name == "Lock") && plate && plate->rect().width == 86 && plate->rect().height == 72)
            labels.push_back(label);
    }
    return labels;
}

TEST_P(MissionPageCaptions, FitTheirPlatesInTwoLinesWithoutBreakingAWord) {
    MissionPageWorld home;
    // The language is set and its texts loaded before the panel is built, so the captions are made
    // in that language.
    QV_PlayerPref::SetLanguage(GetParam().setting);
    GameLanguageManager::InitText();
    eng::GameObject* canvas = eng::GameObject::Create("CaptionCanvas");
    popup_layout::MakeCanvas(*canvas, 0);
    mission_page::BuildMissionPanel(popup_layout::Stretch("Holder", canvas->transform()));
    home.tw().RunFrames(1);

    auto metrics = std::make_shared<eng::TtfGlyphMetrics>();
    ASSERT_TRUE(metrics->IsLoaded());
    const std::vector<FontPro*> labels = PlateLabels(*canvas);
    ASSERT_GE(labels.size(), 14u) << "every door has its caption";
    for (FontPro* label : labels) {
        // The font's own metrics must be in place before the layout is read, or the widths would
        // not be those of the drawn text.
        label->SetGlyphMetrics(metrics);
        const eng::TextLayoutResult& laid = label->layout();
        const eng::Rect box = static_cast<eng::RectTransform*>(label->transform())->rect();
        SCOPED_TRACE(testing::Message() << label->transform()->parent()->gameObject()->name() << ": " << label->text());
        EXPECT_FALSE(label->text().empty());
        EXPECT_EQ(label->text().find("<Er:"), std::string::npos);
        EXPECT_LE(laid.lines.size(), 2u);
        EXPECT_FALSE(laid.clipped);
        EXPECT_LE(laid.textHeight, box.height + 0.5f);
        // Each line after the first must start right after a space or a newline: if it starts at
        // character 7, character 6 is looked at. Writing the bound as i + 1 keeps an empty layout
        // from wrapping the unsigned size.
        for (std::size_t i = 0; i + 1 < laid.lines.size(); ++i) {
            const int next = laid.lines[i + 1].startCharIdx;
            ASSERT_GT(next, 0);
            const char32_t before = laid.visibleText[next - 1];
            EXPECT_TRUE(before == U' ' || before == U'\n') << "line " << i << " breaks a word";
        }
        // Half a unit of slack absorbs rounding; a single word wider than its plate still fails
        // here.
        for (const eng::LineInfo& line : laid.lines) EXPECT_LE(line.width, box.width + 0.5f);
    }
}

// The numbers are language settings, not positions in a list, so they need not follow one another.
INSTANTIATE_TEST_SUITE_P(Shipped, MissionPageCaptions,
                         testing::Values(Language{0, "English"}, Language{5, "French"}, Language{10, "German"},
                                         Language{11, "Italian"}, Language{6, "Spanish"}, Language{3, "Portuguese"},
                                         Language{4, "Russian"}, Language{12, "Vietnamese"}, Language{99, "Persian"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
