/*
 * Pins down how UnitValue turns amounts into text and how it calculates with them. The amount is
 * kept as a double in realValue, and the type an operand or constructor argument has decides
 * whether precision is lost before it gets there. Short texts switch to a suffix from a million
 * upwards, while full texts write out all digits in groups of three.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/rules/UnitValue.h"

namespace {

struct TextCase {
    const char* name;
    // The amount is rounded to fifteen significant digits before its fraction is dropped:
    // 999,999.9999999999 becomes 1,000,000, while 12,345.9 stays 12,345.
    double amount;
    const char* number;
    // With a suffix the number has two decimals that are cut and not rounded: 987,654,321 gives
    // 987.65, although 987.654 is followed by more.
    const char* suffix;
    const char* full;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kTextCases[] = {
    {"Zero", 0, "0", "", "0"},
    {"ThreeDigits", 999, "999", "", "999"},
    {"BelowAMillion", 999'999, "999,999", "", "999,999"},
    {"OneMillion", 1'000'000, "1.00", "m", "1,000,000"},
    {"Millions", 1'234'567, "1.23", "m", "1,234,567"},
    {"DecimalsAreCut", 987'654'321, "987.65", "m", "987,654,321"},
    {"Billions", 1'234'567'890, "1.23", "B", "1,234,567,890"},
    {"Trillions", 1'234'567'890'123, "1.23", "T", "1,234,567,890,123"},
    {"FractionDropped", 12'345.9, "12,345", "", "12,345"},
    {"FifteenDigitsRoundUp", 999'999.9999999999, "1.00", "m", "1,000,000"},
    {"OneThousand", 1000, "1,000", "", "1,000"},
};

class UnitValueText : public testing::TestWithParam<TextCase> {};

}  // namespace

TEST_P(UnitValueText, ShortAndFullTexts) {
    const TextCase& c = GetParam();
    const UnitValue v(c.amount);
    // The colour tags are there even when the suffix is empty, so 999 reads as the number followed
    // by an empty red span.
    EXPECT_EQ(v.value(), std::string(c.number) + "<color=red>" + c.suffix + "</color>");
    EXPECT_EQ(v.FullValue(), c.full);
}

INSTANTIATE_TEST_SUITE_P(Amounts, UnitValueText, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(UnitValue, ThirtyTwoBitAmountsPassThroughSinglePrecision) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it becomes 16777216.
    // The 64-bit constructor goes straight to double and keeps it.
    EXPECT_EQ(UnitValue(int32_t{16777217}).realValue, 16777216.0);
    EXPECT_EQ(UnitValue(int64_t{16777217}).realValue, 16777217.0);
    EXPECT_EQ(UnitValue(2.5f).realValue, 2.5);
    EXPECT_EQ(UnitValue().realValue, 0.0);
}

TEST(UnitValue, FloatOperandsAreFlooredOnlyForAdditionAndSubtraction) {
    const UnitValue ten(int32_t{10});
    // The float is floored, not truncated: 2.9 counts as 2, but -2.3 counts as -3, which makes 10
    // + -2.3 equal 7.
    EXPECT_EQ((ten + 2.9f).realValue, 12.0);
    EXPECT_EQ((ten + -2.3f).realValue, 7.0);
    EXPECT_EQ((ten - 2.7f).realValue, 8.0);
    // 2.9f is really 2.9000000953674316, and the product in double shows those digits because
    // multiplication does not floor.
    EXPECT_EQ((ten * 2.9f).realValue, 29.000000953674316);
    EXPECT_EQ((ten / 4.0f).realValue, 2.5);
    // integer operands are exact, even where a 32-bit constructor would not be
    EXPECT_EQ((UnitValue(int64_t{0}) + int32_t{16777217}).realValue, 16777217.0);
    EXPECT_EQ((ten * (int64_t{1} << 40)).realValue, 10.0 * 1099511627776.0);
    // The division is done in double, so an integer zero gives infinity where an integer division
    // would be undefined.
    EXPECT_TRUE(std::isinf((ten / int32_t{0}).realValue));
    EXPECT_TRUE(std::isnan((UnitValue(0.0) / UnitValue(0.0)).realValue));
}

TEST(UnitValue, ComparisonsFollowFloatingPointRules) {
    const UnitValue v(int64_t{16777217});
    EXPECT_TRUE(v > int32_t{16777216});
    EXPECT_TRUE(v == int64_t{16777217});
    EXPECT_TRUE(v >= UnitValue(int32_t{16777217}));  // the right side read as 16777216
    // 16777218 is even and therefore exact as a float, so this comparison loses nothing.
    EXPECT_TRUE(v <= 16777218.0f);
    EXPECT_TRUE(UnitValue(1.5) < 2.0f);

    const UnitValue nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < int32_t{0});
    // Both < and >= are false for NaN, so neither operator may be written as the negation of the
    // other.
    EXPECT_FALSE(nan >= int32_t{0});
    EXPECT_TRUE(nan != nan);
    EXPECT_TRUE(nan != int32_t{0});
}

TEST(UnitValue, TextsOfAmountsOutsideThePlainRange) {
    // the sign never counts as a digit
    EXPECT_EQ(UnitValue::LongToRealMoneyValue(-1'234'567), "-1.23<color=red>m</color>");
    EXPECT_EQ(UnitValue::LongToFullRealMoneyValue(-1000), "-1,000");
    EXPECT_EQ(UnitValue::LongToFullRealMoneyValue(-0.0), "0");
    // beyond 10^15 the digits are written out, never as an exponent
    EXPECT_EQ(UnitValue::LongToFullRealMoneyValue(1e18), "1,000,000,000,000,000,000");
    // T is the largest suffix; beyond it the number just grows, and without group separators.
    EXPECT_EQ(UnitValue::LongToRealMoneyValue(1.5e15), "1500.00<color=red>T</color>");
    EXPECT_EQ(UnitValue::LongToFullRealMoneyValue(0.00001), "0");
    EXPECT_EQ(UnitValue::LongToFullRealMoneyValue(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(UnitValue, ReverseString) {
    EXPECT_EQ(UnitValue::ReverseString("abc"), "cba");
    EXPECT_EQ(UnitValue::ReverseString(""), "");
    // The two bytes of the accented letter keep their order, since reversing them would break the
    // UTF-8. The expected literal is split because a directly following "a" would be read as
    // another hex digit of the escape.
    EXPECT_EQ(UnitValue::ReverseString("a\xC3\xA9z"), "z\xC3\xA9" "a");
}
