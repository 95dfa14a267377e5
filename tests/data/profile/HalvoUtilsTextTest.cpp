/*
 * Covers the text side of HalvoUtils: time spans, rial prices, colour tags, right-to-left shaping
 * and the rate prompt. Most cases are pure input and output pairs. The price failure and prompt
 * tests also need an inventory world, since they look at its log, its profile or a stored counter.
 */
#include <gtest/gtest.h>

#include "data/profile/HalvoUtils.h"
#include "support/InventoryWorld.h"

namespace {

using testing_support::InventoryWorld;

TEST(HalvoUtilsText, TimeInWord) {
    struct Case {
        int64_t span;
        const char* text;
    };
    // Hours count up to the next one even when the span is exact: 0 shows as 1h and 4 hours as 5h.
    // 23 hours 30 minutes becomes 24 and carries over to 1D. A negative span gives empty text.
    for (const Case& c : {Case{30 * kTicksPerMinute, "1h"}, Case{23 * kTicksPerHour + 30 * kTicksPerMinute, "1D"},
                          Case{0, "1h"}, Case{2 * kTicksPerDay + 4 * kTicksPerHour, "2D5h"},
                          Case{-2 * kTicksPerHour, ""}}) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(HalvoUtils::TimeInWord(c.span), c.text);
    }
}

TEST(HalvoUtilsText, RialPrices) {
    const std::string rial = " ریال";
    struct Case {
        const char* dollars;
        std::string rials;
    };
    // The amount is rounded to whole dollars and multiplied by 60,000: 4.99 becomes 5 and gives
    // 300,000, while 0.2 becomes 0. The last case reaches 6,000,000,000, more than 32 bits can
    // hold.
    for (const Case& c : {Case{"USD 4.99", "300,000" + rial}, Case{"0.99 $", "60,000" + rial},
                          Case{"21", "1,260,000" + rial}, Case{"$0.2", "0" + rial},
                          Case{"$ 99999.99", "6,000,000,000" + rial}}) {
        SCOPED_TRACE(c.dollars);
        EXPECT_EQ(HalvoUtils::changeMenaPrize(c.dollars), c.rials);
    }
}

TEST(HalvoUtilsText, PriceThatIsNoNumberComesBackLogged) {
    InventoryWorld world;
    EXPECT_EQ(HalvoUtils::changeMenaPrize("free"), "free");
    // A negative number is handed back unchanged too, just like text without a number.
    EXPECT_EQ(HalvoUtils::changeMenaPrize("-5"), "-5");
    EXPECT_TRUE(world.tw().log().Contains("is not a price", eng::LogLevel::Error));
}

TEST(HalvoUtilsText, SmallTextHelpers) {
    EXPECT_EQ(HalvoUtils::ColorTheText("Hi", "FF0000"), "<color=#FF0000>Hi</color>");
    EXPECT_EQ(HalvoUtils::GetEscapeSequence('A'), "\\u0041");
    // Where char is signed, 0xE9 is negative; it must still print as 00E9 and not be
    // sign-extended.
    EXPECT_EQ(HalvoUtils::GetEscapeSequence('\xE9'), "\\u00E9");
    // The receipt number is read as milliseconds since 1970. A number too large for a date gives
    // the first day of 1970 instead.
    const DateTime date = HalvoUtils::GetDateFromReceiptNum(1'700'000'000'000);
    EXPECT_EQ(date, DateTime::FromDate(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(HalvoUtils::GetDateFromReceiptNum(std::numeric_limits<int64_t>::max()), DateTime::FromDate(1970, 1, 1));
}

TEST(HalvoUtilsText, ColourTagsBackInOrder) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A closing tag that comes before its opening tag is swapped with it, pair by pair, so the
    // third case keeps colours #1 and #22 apart. Text already in order is left alone, and the tags
    // keep their letter case.
    for (const Case& c : {Case{"<color=#ff0000>abc</color>", "<color=#ff0000>abc</color>"},
                          Case{"x</color>abc<color=#ff0000>y", "x<color=#ff0000>abc</color>y"},
                          Case{"</color>a<color=#1>b</color>c<color=#22>", "<color=#1>a</color>b<color=#22>c</color>"},
                          Case{"</COLOR>a<COLOR=#1>", "<COLOR=#1>a</COLOR>"},
                          Case{"plain", "plain"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HalvoUtils::FixPersianColorCode(c.in), c.out);
    }
}

TEST(HalvoUtilsText, RightToLeftOnlyInRegionalMode) {
    const std::string salam = "سلام";
    EXPECT_EQ(HalvoUtils::FixPersianSingle(salam), salam);
    HalvoUtils::regionalRightToLeft = true;
    const std::string shaped = HalvoUtils::FixPersianSingle(salam);
    // The flag is static and outlives this test, so it is put back before any check runs.
    HalvoUtils::regionalRightToLeft = false;
    EXPECT_NE(shaped, salam);
    EXPECT_EQ(shaped, HalvoUtils::FixPersianSingle_Editor(salam));
    // a coloured word keeps its tags in reading order after shaping
    const std::string fixed = HalvoUtils::SingleFixTest("<color=#ff0000>" + salam + "</color>");
    EXPECT_EQ(fixed.find("<color=#ff0000>"), 0u) << fixed;
    // The closing tag is 8 bytes long, so this position means nothing follows it.
    EXPECT_EQ(fixed.rfind("</color>"), fixed.size() - 8) << fixed;
}

TEST(HalvoUtilsText, RatePromptOpensAtThreeAndEveryTenth) {
    testing_support::TestWorldOptions options;
    options.platform = eng::RuntimePlatform::Android;
    InventoryWorld world(options);
    world.profile().userIntroStep = 5;
    HalvoUtils::SetCountDownValue(QV_CountItem::Rating_TotalShowTime, 0);
    std::vector<int> opened;
    for (int count = 1; count <= 30; ++count) {
        // Clearing the log each round keeps a line from an earlier count from being taken for a
        // new prompt.
        world.tw().log().Clear();
        HalvoUtils::ShowRateApp();
        if (world.tw().log().Contains("Rate dialog: market://details?id=")) opened.push_back(count);
    }
    EXPECT_EQ(opened, (std::vector<int>{3, 10, 20, 30}));
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
}

TEST(HalvoUtilsText, RatePromptWaitsForIntroAndStopsWhenNegative) {
    InventoryWorld world;
    HalvoUtils::SetCountDownValue(QV_CountItem::Rating_TotalShowTime, 0);
    world.profile().userIntroStep = 4;
    HalvoUtils::ShowRateApp();
    // At intro step 4 the call is not even counted; from step 5 on each call counts.
    EXPECT_EQ(HalvoUtils::GetCountDownValue(QV_CountItem::Rating_TotalShowTime), 0);
    world.profile().userIntroStep = 5;
    HalvoUtils::ShowRateApp();
    EXPECT_EQ(HalvoUtils::GetCountDownValue(QV_CountItem::Rating_TotalShowTime), 1);
    // A negative counter switches the prompt off for good: it is neither shown nor moved back
    // towards zero.
    HalvoUtils::SetCountDownValue(QV_CountItem::Rating_TotalShowTime, -1);
    HalvoUtils::ShowRateApp();
    EXPECT_EQ(HalvoUtils::GetCountDownValue(QV_CountItem::Rating_TotalShowTime), -1);
}

}  // namespace
