#include "platform/text/Bidi.h"

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

using eng::RightToLeftOptions;
using eng::ShapeRightToLeft;

namespace {

// Presentation forms of the letters used below.
constexpr char32_t kSeenInitial = 0xFEB3;
constexpr char32_t kLamAlefFinal = 0xFEFC;
constexpr char32_t kMeemIsolated = 0xFEE1;
constexpr char32_t kAinInitial = 0xFECB;
constexpr char32_t kDalFinal = 0xFEAA;
constexpr char32_t kDalIsolated = 0xFEA9;
constexpr char32_t kFatha = 0x064E;

// "salam" read right to left: the joined lam-alef takes one place, so three glyphs remain
const std::u32string kSalamShown = {kMeemIsolated, kLamAlefFinal, kSeenInitial};
// "adad" (number): ain joins the dal after it, the second dal stands alone
const std::u32string kAdadShown = {kDalIsolated, kDalFinal, kAinInitial};

std::u32string Shape(const std::u32string& text, const RightToLeftOptions& options = {}) {
    return ShapeRightToLeft(text, options);
}

TEST(ShapeRightToLeft, JoinsAndReversesAnArabicWord) {
    EXPECT_EQ(Shape(U"سلام"), kSalamShown);
    // the UTF-8 entry gives the same code points
    EXPECT_EQ(eng::DecodeUtf8(ShapeRightToLeft(std::string("سلام"))), kSalamShown);
}

TEST(ShapeRightToLeft, DigitsBecomeWesternAndKeepTheirOrder) {
    // the number stays left to right and, in a right-to-left line, goes to the left of the word
    EXPECT_EQ(Shape(U"عدد ٣٤"), U"34 " + kAdadShown);
    EXPECT_EQ(Shape(U"سلام ۱۲۳"), U"123 " + kSalamShown);

    RightToLeftOptions arabicDigits;
    arabicDigits.westernDigits = false;
    EXPECT_EQ(Shape(U"عدد ٣٤", arabicDigits), U"\u0663\u0664 " + kAdadShown);
}

TEST(ShapeRightToLeft, DiacriticsStayAfterTheirLetterOrAreDropped) {
    EXPECT_EQ(Shape(U"سَلام"), kSalamShown + kFatha);

    RightToLeftOptions plain;
    plain.keepDiacritics = false;
    EXPECT_EQ(Shape(U"سَلام", plain), kSalamShown);
}

TEST(ShapeRightToLeft, LatinTextComesBackUnchanged) {
    const std::u32string texts[] = {U"Hello, world! (1 < 2)", U"Level 12\nx:3\r\nend", U"", U"\n", U"12:30"};
    for (const auto& text : texts) {
        SCOPED_TRACE(eng::EncodeUtf8(text));
        EXPECT_EQ(Shape(text), text);
    }
}

TEST(ShapeRightToLeft, ArabicInsideALatinLineIsReversedInPlace) {
    EXPECT_EQ(Shape(U"Hi سلام!"), U"Hi " + kSalamShown + U"!");
}

TEST(ShapeRightToLeft, EachLineIsOrderedOnItsOwn) {
    EXPECT_EQ(Shape(U"سلام\r\nعدد ٣٤\n"), kSalamShown + U"\r\n34 " + kAdadShown + U"\n");
}

TEST(ShapeRightToLeft, BracketsAreMirroredInRightToLeftRuns) {
    EXPECT_EQ(Shape(U"(سلام)"), U"(" + kSalamShown + U")");
}

TEST(ShapeRightToLeft, TagsStayWholeAndTravelWithTheirLetters) {
    // reversed with the word: the closing tag now comes first, as the game's colour fix expects
    EXPECT_EQ(Shape(U"<color=#FF0000>سلام</color>"), U"</color>" + kSalamShown + U"<color=#FF0000>");
    // a tag between two letters does not stop them joining
    const std::u32string split = U"</b>" + kSalamShown.substr(0, 2) + U"<b>" + kSalamShown.substr(2);
    EXPECT_EQ(Shape(U"س<b>لام</b>"), split);
    EXPECT_EQ(Shape(U"<b>Hi</b> سلام"), U"<b>Hi</b> " + kSalamShown);
    EXPECT_EQ(Shape(U"<b></b>"), U"<b></b>");
    // an unknown tag is text and is reversed like text (its brackets mirrored)
    EXPECT_EQ(Shape(U"سلام <x>"), U"<x> " + kSalamShown);

    // without the option a tag is letters and signs like any other (signs mirrored)
    RightToLeftOptions noTags;
    noTags.keepRichTextTags = false;
    noTags.baseDirection = eng::TextDirection::RightToLeft;
    EXPECT_EQ(Shape(U"<b>سلام</b>", noTags), U"<b/>" + kSalamShown + U"<b>");
}

TEST(ShapeRightToLeft, ForcedDirectionOverridesTheText) {
    RightToLeftOptions rtl;
    rtl.baseDirection = eng::TextDirection::RightToLeft;
    EXPECT_EQ(Shape(U"ab!", rtl), U"!ab");
    RightToLeftOptions ltr;
    ltr.baseDirection = eng::TextDirection::LeftToRight;
    EXPECT_EQ(Shape(U"سلام!", ltr), kSalamShown + U"!");
}

TEST(HasRightToLeftLetters, FindsArabicAndHebrewOnly) {
    EXPECT_TRUE(eng::HasRightToLeftLetters(U"abc س"));
    EXPECT_TRUE(eng::HasRightToLeftLetters(U"שלום"));
    EXPECT_FALSE(eng::HasRightToLeftLetters(U"abc ١٢٣ 123"));
}

}  // namespace
