/*
 * Holds the pull reader to the tree parser: each text in a table goes through both, and what the
 * reader takes must come out as an equal tree. ReadAll builds a Json from reader calls alone,
 * ThroughReader and ThroughTree each turn a text into an Outcome, and the table test compares the
 * two. A refusal is a thrown Fault on one side and a result that is not Ok on the other; both end
 * as an Outcome that is not taken. The last test covers values that are skipped instead of read.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Json;
using eng::JsonReader;

namespace {

// The whole value as a tree, walked through the reader alone.
Json ReadAll(JsonReader& in) {
    const char kind = in.PeekKind();
    if (kind == '{') {
        Json object = Json::Object();
        in.BeginObject();
        std::string_view name;
        while (in.NextMember(name)) {
            // Copied before the value is read: name is only a view, and the recursive call moves
            // the reader on.
            const std::string key(name);
            object.Set(key, ReadAll(in));
        }
        return object;
    }
    if (kind == '[') {
        Json array = Json::Array();
        in.BeginArray();
        while (in.NextElement()) array.Append(ReadAll(in));
        return array;
    }
    return in.ReadScalar();
}

// A refused text leaves printed and kinds empty, so they say something only when taken is true.
struct Outcome {
    bool taken = false;
    std::string printed;
    std::string kinds;  // each scalar's kind, so that 1 and 1.0 differ
};

// Adds one letter a number, depth first: i for an integer ToInt64 can give, u for an integer it
// cannot, d for the rest, so [1,1.0] gives "id". Strings, booleans and null add nothing.
void Kinds(const Json& node, std::string& out) {
    if (node.IsNumber()) out += node.IsInteger() ? (node.ToInt64() ? 'i' : 'u') : 'd';
    for (const auto& member : node.MemberList()) Kinds(member.second, out);
    for (const Json& element : node.ElementList()) Kinds(element, out);
}

// The outcome is filled only after Finish has returned, so a Fault at an earlier step leaves it as
// not taken.
Outcome ThroughReader(std::string_view text, int depth) {
    Outcome outcome;
    try {
        JsonReader in(text, depth);
        const Json value = ReadAll(in);
        // ReadAll stops at the end of the first value; text left over, as in "[1] x", comes to
        // light here.
        in.Finish();
        outcome = {true, value.Print(), {}};
        Kinds(value, outcome.kinds);
    } catch (const JsonReader::Fault& fault) {
        EXPECT_NE(std::string(fault.what()).find("JSON parse error at byte"), std::string::npos);
    }
    return outcome;
}

// Takes the same depth as the reader, so that both draw the line at the same nesting. The byte
// limit of 1u << 20 is far above the length of the table's texts.
Outcome ThroughTree(std::string_view text, int depth) {
    eng::JsonParseResult parsed = Json::Parse(text, {.maxBytes = 1u << 20, .maxDepth = depth});
    Outcome outcome;
    if (!parsed.Ok()) return outcome;
    outcome = {true, parsed.value->Print(), {}};
    Kinds(*parsed.value, outcome.kinds);
    return outcome;
}

}  // namespace

// What the reader takes it reads as the tree parser's very nodes; what the tree parser refuses
// the reader refuses too. The reader may refuse a little more (a byte order mark), never less.
TEST(JsonReader, TakesWhatTheTreeTakesAsTheSameNodes) {
    // At the default depth of 8, eight nested arrays pass and nine are refused by both.
    struct Case {
        const char* text;
        bool taken;        // by the reader
        bool treeTakes;
        int depth = 8;
    };
    const std::vector<Case> cases = {
        {R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})", true, true},
        {" \t\r\n[ 1 , -2 , 3.5 , -0 , 0.0 , 1e3 , 2E-2 , -1.5e+2 ] \n", true, true},
        {"[9223372036854775807,9223372036854775808,18446744073709551615,18446744073709551616]", true, true},
        {"[-9223372036854775808,-9223372036854775809]", true, true},
        {R"(["\" \\ \/ \b \f \n \r \t \u00e9 \u20AC \ud83d\ude42 \u0000"])", true, true},
        {"[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82\"]", true, true},
        {"{}", true, true},
        {"[]", true, true},
        {"[[[[[[[[]]]]]]]]", true, true},
        {"[[[[[[[[[]]]]]]]]]", false, false},
        {"", false, false},
        {"[1,]", false, false},
        {"{\"a\":1,}", false, false},
        {"{,}", false, false},
        {"[,1]", false, false},
        {"[1 2]", false, false},
        {"{\"a\" 1}", false, false},
        {"{1:2}", false, false},
        {"[01]", false, false},
        {"[1.]", false, false},
        {"[.5]", false, false},
        {"[1e]", false, false},
        {"[-]", false, false},
        {"[+1]", false, false},
        {"[nul]", false, false},
        {"[True]", false, false},
        {"\"open", false, false},
        {"[\"a\tb\"]", false, false},
        {R"(["\x"])", false, false},
        {R"(["\u12"])", false, false},
        {R"(["\ud800"])", false, false},
        {R"(["\udc00"])", false, false},
        {R"(["\ud800\u0041"])", false, false},
        {"[\"\xC3\x28\"]", false, false},
        {"[\"\xC0\xAF\"]", false, false},           // an overlong form
        {"[\"\xED\xA0\x80\"]", false, false},       // a surrogate in UTF-8
        {"[\"\xF4\x90\x80\x80\"]", false, false},   // past U+10FFFF
        {"[\"\xE2\x82\"]", false, false},           // cut short
        {"{} {}", false, false},
        {"[1] x", false, false},
        {"\xEF\xBB\xBF{}", false, true},            // a byte order mark: left to the tree
        {"[1e400]", false, false},                  // beyond a double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome tree = ThroughTree(c.text, c.depth);
        const Outcome read = ThroughReader(c.text, c.depth);
        EXPECT_EQ(tree.taken, c.treeTakes);
        EXPECT_EQ(read.taken, c.taken);
        if (read.taken) {
            ASSERT_TRUE(tree.taken);
            EXPECT_EQ(read.printed, tree.printed);
            EXPECT_EQ(read.kinds, tree.kinds);
        }
    }
}

// A value skipped is checked as one read, and its text is exactly what it spans.
TEST(JsonReader, SkippingChecksTheValueAndGivesItsText) {
    JsonReader in(R"({"a": [1, {"b": "}"}] , "c":2})", 8);
    in.BeginObject();
    std::string_view name;
    ASSERT_TRUE(in.NextMember(name));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(in.Depth(), 1);
    // The captured text runs from the opening bracket to its match, without the spaces on either
    // side. The brace inside the string "}" must not close the inner object.
    EXPECT_EQ(in.SkipCapture(), R"([1, {"b": "}"}])");
    // Finding "c" next shows that the skip left the reader right behind the value.
    ASSERT_TRUE(in.NextMember(name));
    EXPECT_EQ(name, "c");
    EXPECT_EQ(in.ReadScalar().AsInt(), 2);
    EXPECT_FALSE(in.NextMember(name));
    in.Finish();

    // The brackets here balance, and only the value of "b" is absent, so a skip that merely
    // matched brackets would let it through.
    JsonReader bad(R"({"a":[1,{"b":}]})", 8);
    bad.BeginObject();
    ASSERT_TRUE(bad.NextMember(name));
    EXPECT_THROW(bad.Skip(), JsonReader::Fault);
}
