/*
 * Pins down how Json values print, parse, change and convert. Text goes through Json::Parse, which
 * hands back either a value or an error with a byte offset, and Print turns a value back into
 * compact text. Two tables drive the parameterised suites, one of malformed texts and one of
 * lenient conversions. The remaining tests cover member access, limits and the strict reads, which
 * return no value where the lenient ones fall back to a default.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using eng::Json;
using eng::JsonLimits;
using eng::JsonType;

TEST(Json, PrintsCompactTextInMemberOrderAndParsesItBack) {
    Json root = Json::Object();
    root.Set("zeta", 1);
    root.Set("alpha", std::int64_t{9007199254740993});  // 2^53 + 1: not representable as a double
    root.Set("max", std::numeric_limits<std::uint64_t>::max());
    root.Set("f", 0.1f);
    root.Set("d", 0.5);
    root.Set("whole", 2.0);
    // The space after \x01 matters: a C++ hex escape takes in every hex digit that follows it.
    root.Set("text", "quote \" slash \\ line\n tab\t ctl\x01 é");
    root.Set("yes", true);
    root.Set("none", nullptr);
    // Set returns a reference to the stored member, so the list is filled in place inside root.
    Json& list = root.Set("list", Json::Array());
    list.Append(1);
    list.Append(Json::Object());
    list.Append(Json::Array());

    const std::string expected =
        R"({"zeta":1,"alpha":9007199254740993,"max":18446744073709551615,"f":0.1,"d":0.5,)"
        R"("whole":2.0,"text":"quote \" slash \\ line\n tab\t ctl\u0001 é","yes":true,)"
        R"("none":null,"list":[1,{},[]]})";
    EXPECT_EQ(root.Print(), expected);

    auto parsed = Json::Parse(expected);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(*parsed.value, root);
    EXPECT_EQ(parsed.value->Print(), expected);
    EXPECT_EQ(parsed.value->MemberList().front().first, "zeta");
    EXPECT_EQ((*parsed.value)["alpha"].ToInt64(), 9007199254740993);
    EXPECT_EQ((*parsed.value)["max"].ToUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ((*parsed.value)["f"].AsFloat(), 0.1f);
    // The printed ".0" is what keeps 2.0 a floating-point number through the round trip.
    EXPECT_FALSE((*parsed.value)["whole"].IsInteger());
}

TEST(Json, SetReplacesInPlaceAndMissingMembersReadAsNull) {
    // Starts out null; the first Set makes it an object.
    Json obj;
    obj.Set("a", 1);
    obj.Set("b", 2);
    obj.Set("a", "again");
    EXPECT_EQ(obj.Print(), R"({"a":"again","b":2})");
    // The const reference selects the read-only index, which must not create members. Indexing
    // into a string, or an object by position, also reads as null, and the count of 2 below shows
    // that nothing was added.
    const Json& view = obj;
    EXPECT_TRUE(view["missing"].IsNull());
    EXPECT_TRUE(view["a"]["deeper"].IsNull());
    EXPECT_TRUE(view[5].IsNull());
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_TRUE(obj.Remove("a"));
    EXPECT_FALSE(obj.Remove("a"));
    obj["c"]["d"] = 4;  // the mutable index creates members, and a null member becomes an object
    EXPECT_EQ(obj.Print(), R"({"b":2,"c":{"d":4}})");
}

TEST(Json, InvalidUtf8IsPrintedAsReplacementCharacter) {
    // The literals are split because "\xffb" would be read as one escape. 0xff can never occur in
    // UTF-8, and 0xc3 opens a two-byte sequence that the end of the text cuts off.
    EXPECT_EQ(Json(std::string("a\xff" "b\xc3")).Print(), "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"");
    // These three bytes would encode the surrogate U+D800, which UTF-8 forbids; each byte gets its
    // own replacement character.
    EXPECT_EQ(Json(std::string("\xed\xa0\x80")).Print(), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

// The offset counts bytes from zero.
struct BadText {
    const char* name;
    std::string text;
    std::size_t offset;
    std::string reason;  // part of the message
};

inline void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class JsonBadText : public ::testing::TestWithParam<BadText> {};

// An object of a hundred members (a map of many entries, as a save's item bag) that names one of
// them again at its end: the offset is that name's closing quote.
BadText LargeObjectRepeating(const char* name, const std::string& repeated) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i) text += "\"m" + std::to_string(i) + "\":{\"x\":" + std::to_string(i) + "},";
    text += "\"" + repeated + "\"";
    // Taken before the rest is appended, while the closing quote is still the last byte.
    const std::size_t offset = text.size() - 1;
    text += ":0}";
    return BadText{name, text, offset, "duplicate member name \"" + repeated + "\""};
}

TEST_P(JsonBadText, IsReportedWithItsByteOffset) {
    const BadText& c = GetParam();
    auto result = Json::Parse(c.text);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.errorOffset, c.offset) << result.error;
    EXPECT_NE(result.error.find("JSON parse error at byte " + std::to_string(c.offset) + ": "),
              std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
}

// Offsets point at the byte where parsing cannot go on: the ']' at 4 in "[tru]", where an 'e' was
// due, or the length of the text, 6, when it ends too early. In DuplicateName the second "a" spans
// bytes 7 to 9, so its closing quote gives 9.
INSTANTIATE_TEST_SUITE_P(
    Json, JsonBadText,
    ::testing::Values(BadText{"Empty", "", 0, "unexpected end of input"},
                      BadText{"Unclosed", "{\"a\":1", 6, "unexpected end of input"},
                      BadText{"TrailingComma", "[1,]", 3, "unexpected ']'"},
                      BadText{"BadLiteral", "[tru]", 4, "invalid literal"},
                      BadText{"MissingColon", "{\"a\" 1}", 5, "expected ':'"},
                      BadText{"TwoValues", "1 2", 2, "expected end of input"},
                      BadText{"BadEscape", "\"\\x\"", 2, "invalid string"},
                      BadText{"InvalidUtf8", "\"\xff\"", 1, "invalid string"},
                      BadText{"DuplicateName", R"({"a":1,"a":2})", 9, "duplicate member name \"a\""},
                      LargeObjectRepeating("FirstNameOfALargeObjectAgain", "m0"),
                      LargeObjectRepeating("LaterNameOfALargeObjectAgain", "m70")),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Json, DepthAndSizeLimitsAreErrors) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(64)).Ok());
    auto deep = Json::Parse(nested(65));
    ASSERT_FALSE(deep.Ok());
    // Counted from zero, byte 64 is the 65th bracket, the first one too deep.
    EXPECT_EQ(deep.errorOffset, 64u);
    EXPECT_NE(deep.error.find("nesting deeper than 64 levels"), std::string::npos) << deep.error;

    // Each text below breaks at most one limit: "[[[1]]]" has 7 bytes but three levels, while the
    // list of five numbers has one level but 11 bytes.
    JsonLimits tight{.maxBytes = 8, .maxDepth = 2};
    EXPECT_TRUE(Json::Parse("[[1]]", tight).Ok());
    EXPECT_FALSE(Json::Parse("[[[1]]]", tight).Ok());
    auto big = Json::Parse("[1,2,3,4,5]", tight);
    ASSERT_FALSE(big.Ok());
    EXPECT_NE(big.error.find("larger than the limit of 8"), std::string::npos) << big.error;
    // a hostile depth is refused before any recursion could exhaust the stack
    EXPECT_FALSE(Json::Parse(nested(1'000'000)).Ok());
}

// One node and what each of the four lenient reads must make of it.
struct LenientCase {
    const char* name;
    Json node;
    int asInt;
    double asDouble;
    bool asBool;
    const char* asString;
};

inline void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }

class JsonLenientReads : public ::testing::TestWithParam<LenientCase> {};

TEST_P(JsonLenientReads, FollowTheSaveConverterRules) {
    const LenientCase& c = GetParam();
    EXPECT_EQ(c.node.AsInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.node.AsDouble(), c.asDouble);
    EXPECT_EQ(c.node.AsBool(), c.asBool);
    EXPECT_EQ(c.node.AsString(), c.asString);
}

// Fractions are cut toward zero, so -3.75 reads as -3, and 1e20 is clamped to the largest int.
// Spaces around a number in text are ignored for its value but kept by AsString. "TRUE" counts as
// true in any case shown here, yet as a number it is 0.
INSTANTIATE_TEST_SUITE_P(
    Json, JsonLenientReads,
    ::testing::Values(LenientCase{"Int", Json(42), 42, 42, true, "42"},
                      LenientCase{"NegativeDouble", Json(-3.75), -3, -3.75, true, "-3.75"},
                      LenientCase{"HugeDouble", Json(1e20), INT32_MAX, 1e20, true, "1e+20"},
                      LenientCase{"NumberText", Json(" 12.5 "), 12, 12.5, true, " 12.5 "},
                      LenientCase{"NoNumberText", Json("abc"), 0, 0, false, "abc"},
                      LenientCase{"TrueText", Json("TRUE"), 0, 0, true, "TRUE"},
                      LenientCase{"Bool", Json(true), 1, 1, true, "true"},
                      LenientCase{"Null", Json(), 0, 0, false, ""},
                      LenientCase{"Float", Json(1.5f), 1, 1.5, true, "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Json, StrictReadsRefuseTextThatIsNoSuchNumber) {
    // The ends of the 64-bit ranges must be read exactly; going through a double would round them.
    EXPECT_EQ(Json("-9223372036854775808").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Json("638400000000000001").ToInt64(), 638400000000000001);
    EXPECT_FALSE(Json("12abc").ToInt64());
    EXPECT_FALSE(Json("1.5").ToInt64());
    EXPECT_FALSE(Json(1.5).ToInt64());
    // A floating-point value passes as an integer when it is whole, unlike the 1.5 above.
    EXPECT_EQ(Json(3.0).ToInt64(), 3);
    // One more than the largest signed 64-bit value: refused, not clamped as AsInt does.
    EXPECT_FALSE(Json("9223372036854775808").ToInt64());
    EXPECT_EQ(Json("18446744073709551615").ToUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(Json("-1").ToUInt64());
    EXPECT_FALSE(Json("abc").ToDouble());
    EXPECT_EQ(Json("1e3").ToDouble(), 1000.0);
    // The lenient AsBool takes a nonzero number as true; the strict read does not.
    EXPECT_FALSE(Json(1).ToBool());
    // Compares with a present false, which differs from the empty result of the line above.
    EXPECT_EQ(Json("False").ToBool(), false);
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // Json sees it.
    EXPECT_EQ(Json(16777217.0f).AsFloat(), 16777216.0f);
}
