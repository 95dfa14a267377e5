// A message box read in another language: its labels show that language's table texts, not
// the English ones, and every letter of them is drawn by the font the labels chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/Bidi.h"
#include "platform/text/TtfMetrics.h"
#include "platform/text/Utf8.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "screens/ui/QV_SuperMsg.h"

using testing_support::TestWorld;

namespace {

// Reads from the source tree, not from the world's assets path. A file that cannot be opened gives
// an empty string, which Filled then counts as not filled.
std::string ReadShippedTable(const std::string& code) {
    std::ifstream in(std::string(BRIVANE_SOURCE_DIR) + "/assets/QVProjectText/GameText_" + code + ".txt",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts line ends, so a table of nine lines is still a stub and one of ten is used.
bool Filled(const std::string& table) { return std::count(table.begin(), table.end(), '\n') >= 10; }

// Parses into a map of its own, apart from the language the test has set. An id absent from the
// English table makes at() throw, which fails the test.
std::string EnglishText(int id) {
    GameLanguageManager::TextMap map;
    GameLanguageManager::AddIntoTextMap(map, ReadShippedTable("EN"));
    return map.at(id);
}

constexpr int kTextId = 3314;   // no video is ready
constexpr int kTitleId = 3391;  // energy

struct LanguageCase {
    LanguageType language;
    const char* code;
    const char* fontPath;
    // shown instead of the table's texts while the table is not filled
    const char* text;
    const char* title;
    bool rightToLeft;
};

// GoogleTest finds this by argument-dependent lookup and prints the title for a failing case
// instead of the struct's raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.title; }

const LanguageCase kCases[] = {
    {LanguageType::Japanese, "JP", "FontRes/JPN/GenJPN", "動画がありません", "エネルギー", false},
    {LanguageType::Thai, "TH", "FontRes/THI/GenTHI", "ยังไม่มีวิดีโอในตอนนี้", "พลังงาน", false},
    {LanguageType::Russian, "RU", "FontRes/RUS/GenRUS", "Видео пока нет", "Энергия", false},
    {LanguageType::Persian, "PE", "FontRes/ALL/GenALL", "فعلاً ویدیویی آماده نیست", "انرژی", true},
};

class LanguagePopup : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguagePopup, ShowsTheLanguagesTextsInItsFont) {
    const LanguageCase& c = GetParam();
    TestWorld tw;
    // Set before the box is first asked for and before any text is looked up; the assertion ends
    // the case early if the setting did not reach the text manager.
    GameData::set_localGameLanguage(static_cast<int>(c.language));
    ASSERT_EQ(GameLanguageManager::CurrentLanguage, c.language);

    QV_SuperMsg* box = QV_SuperMsg::instance();
    ASSERT_TRUE(box->title && box->desc);
    std::string wantText = c.text, wantTitle = c.title;
    if (Filled(ReadShippedTable(c.code))) {
        box->ShowMsg(kTextId, kTitleId, nullptr);
        wantText = GameLanguageManager::GetStringById(kTextId);
        wantTitle = GameLanguageManager::GetStringById(kTitleId);
        // The expected text comes from the same lookup the box may use, so equality alone would
        // also pass if both fell back to English. These two checks rule that out.
        EXPECT_NE(wantText, EnglishText(kTextId));
        EXPECT_NE(wantTitle, EnglishText(kTitleId));
    } else {
        box->ShowMsg(c.text, c.title, nullptr);
    }
    // the labels drop format characters, then a right-to-left text is joined into letter
    // forms and put in display order
    for (std::string* want : {&wantText, &wantTitle}) {
        *want = GetTextUtils::RemoveControlCharacters(*want);
        if (c.rightToLeft) *want = eng::ShapeRightToLeft(*want);
    }

    // The pairs copy the strings, so they have to be built after the loop above has put them in
    // display form.
    const std::pair<FontPro*, std::string> labels[] = {{box->desc, wantText}, {box->title, wantTitle}};
    for (const auto& [label, want] : labels) {
        SCOPED_TRACE(label->gameObject()->name());
        EXPECT_EQ(label->text(), want);
        ASSERT_TRUE(label->fontAsset());
        EXPECT_EQ(label->fontAsset()->path, c.fontPath);
        EXPECT_EQ(label->font(), c.fontPath);
        // Opens the font file itself, at the face the label's asset names, so the check rests on
        // the glyphs in that file.
        eng::TtfGlyphMetrics font(label->fontAsset()->fontFile, label->fontAsset()->faceIndex);
        ASSERT_TRUE(font.IsLoaded()) << label->fontAsset()->fontFile;
        // Walks the text as the label holds it, so for Persian the joined letter forms are looked
        // up, not the table's base letters.
        for (char32_t letter : eng::DecodeUtf8(label->text())) {
            if (letter == U' ') continue;
            EXPECT_TRUE(font.HasGlyph(letter)) << "U+" << std::hex << static_cast<unsigned>(letter) << " is not in "
                                               << label->fontAsset()->fontFile;
        }
    }
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);
}

// The code becomes the test's name suffix, as in
// FourScripts/LanguagePopup.ShowsTheLanguagesTextsInItsFont/JP, so each case needs a distinct code
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FourScripts, LanguagePopup, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.code); });

}  // namespace
