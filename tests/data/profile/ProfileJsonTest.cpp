/*
 * Checks that a user profile survives the trip to JSON text and back, and that a fast route and a
 * slower one agree at each step. Writing is tested by comparing ProfileToJsonText, which prints
 * the records directly, with the text made through MyJsonConverter's nodes. Reading is tested by
 * giving one text to the streaming reader, to the tree reader and to ProfileFromJsonText, then
 * comparing what comes out. The sample makers start from one fully populated profile and change
 * it. The edit helpers turn a printed profile into lenient or broken text, which the reader tests
 * run through from a table.
 */
#include "data/profile/ProfileJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/profile/JsonFormText.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/RecordValues.h"
#include "support/ProfileSamples.h"

namespace {

// The text the save has always written: the profile as nodes, then the nodes as text.
std::string TextThroughNodes(const UserProfile& profile) { return MyJsonConverter::ClassToJson(profile).Print(); }

UserProfile WithItems(int count) {
    UserProfile profile = testing_support::FullyPopulatedProfile();
    testing_support::AddBagItems(profile, count);
    return profile;
}

// Texts that need every kind of escape, letters beyond ASCII, and bytes that are no UTF-8.
UserProfile WithAwkwardTexts() {
    UserProfile profile = testing_support::FullyPopulatedProfile();
    // The space after \x1f has to stay: a hex escape takes in every hex digit that follows, so the
    // "e" of "end" would otherwise become part of the number.
    profile.playerName = "tab\tline\nback\\slash \"q\" \b\f\r ctrl\x01\x1f end";
    profile.myInviteIdCode = "日本語 ünïcødé Ελληνικά 🙂 فارسی";
    // Each bad run breaks UTF-8 in another way: \xC3 starts a two-byte letter that doesn't follow,
    // \xFF occurs nowhere in UTF-8, \xED\xA0\x80 encodes a surrogate half, and \xF0\x9F is the
    // first half of a four-byte letter. The empty text and \x7f are well formed.
    profile.savePromoCode = {"", "bad \xC3 \xFF \xED\xA0\x80 half \xF0\x9F", "\x7f"};
    // The length 6 is given because a string built from the pointer alone would end at the zero
    // byte and hold just "nul".
    profile.saveHint = {{"key \"quoted\"\n", 1}, {"ключ", 2}, {std::string("nul\0in", 6), 3}};
    return profile;
}

// Floats and doubles at the edges of their text forms.
UserProfile WithEdgeNumbers() {
    UserProfile profile = testing_support::FullyPopulatedProfile();
    // Minus zero must keep its sign, and 5.0 is a double with a whole value. Doubles near
    // 123456789012345678 lie 16 apart, so that one is really held as 123456789012345680.
    // Infinities and NaN have no number form in standard JSON, so both writers must agree on what
    // to put in their place.
    profile.timeAttackBestMilliSec = {{1, 0.0},
                                      {2, -0.0},
                                      {3, 1e21},
                                      {4, 123456789012345678.0},
                                      {5, std::numeric_limits<double>::denorm_min()},
                                      {6, std::numeric_limits<double>::infinity()},
                                      {7, -std::numeric_limits<double>::infinity()},
                                      {8, std::nan("")},
                                      {9, 5.0}};
    profile.totalNoOnlineTimeSec = std::numeric_limits<double>::max();
    // The lowest 64-bit value has no positive counterpart in its type, so a writer that negates
    // first and then prints the digits would overflow here.
    profile.userGameID = std::numeric_limits<int64_t>::min();
    // 16777217 is 2^24 + 1, which a float can't hold, so the record really carries 16777216. Floor
    // 2 also covers an empty list of opened rooms.
    profile.mazeFloorData = {{1, QV_MazeSaveClass{{0, 4}, std::numeric_limits<float>::infinity(), false}},
                             {2, QV_MazeSaveClass{{}, -0.0f, true}},
                             {3, QV_MazeSaveClass{{7}, 16777217.0f, true}}};
    return profile;
}

// The profile comes from a function, so it is built inside the loop under its own trace name and
// only one sample is alive at a time.
struct Sample {
    const char* name;
    std::function<UserProfile()> make;
};

}  // namespace

// The saved format is fixed: the text written straight from the records is the nodes' text, byte
// for byte, for every kind of record, item class, map, list, text and number.
TEST(ProfileJson, TextIsTheSameAsThroughNodes) {
    const std::vector<Sample> samples = {
        {"fresh", [] { return UserProfile(); }},
        {"every field set", [] { return testing_support::FullyPopulatedProfile(); }},
        {"a thousand items", [] { return WithItems(1000); }},
        {"awkward texts", WithAwkwardTexts},
        {"edge numbers", WithEdgeNumbers},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const UserProfile profile = sample.make();
        const std::string expected = TextThroughNodes(profile);
        const std::string text = ProfileToJsonText(profile);
        // The sizes must match before the next check, because std::mismatch with three iterators
        // walks the whole of text and would read past the end of a shorter expected text.
        // ASSERT_EQ leaves the test at once if they differ.
        ASSERT_EQ(text.size(), expected.size());
        // Comparing to a bool keeps a failure from printing both texts in full; the message gives
        // just the offset of the first differing byte.
        EXPECT_TRUE(text == expected) << "first difference at byte "
                                      << std::mismatch(text.begin(), text.end(), expected.begin()).first - text.begin();
    }
}

// A profile with a thousand items reads back whole: its item maps are objects of many members,
// each checked for names given twice.
TEST(ProfileJson, AThousandItemsReadBackAsWritten) {
    const UserProfile profile = WithItems(1000);
    const std::string text = ProfileToJsonText(profile);
    ProfileReadResult read = ProfileFromJsonText(text);
    // A refused text leaves the profile null, so this stops the test before the lines below
    // dereference it.
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_TRUE(SameValue(*read.profile, profile));
    EXPECT_EQ(ProfileToJsonText(*read.profile), text);
}

// A value that has no saved form fails the same way, naming the same place.
TEST(ProfileJson, AValueWithoutASavedFormFailsAsThroughNodes) {
    using Codec = MyJsonConverter::Codec;
    using Text = JsonTextCodec<ProfileJsonForm>;
    // Turns the result of a write into a string, so that success and failure can be compared
    // alike. Only JsonConvertError is caught; an exception of another type goes on to fail the
    // test.
    auto failure = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const JsonConvertError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::map<int, std::map<EventWeekType, GameItemPtr>> noneUnderAnEnumeration{
        {4, {{EventWeekType::Easter, nullptr}}}};
    const std::map<std::string, std::vector<EventWeekType>> enumerationList{{"weeks", {EventWeekType::Easter}}};
    // The counterpart to the first case: a missing item is an error under an enumeration key but
    // may be written under a number.
    const std::map<int, GameItemPtr> noneUnderANumber{{1, nullptr}};
    struct Case {
        const char* what;
        std::function<void()> throughNodes;
        std::function<void()> direct;
        std::string error;
    };
    // The direct writers share this buffer. Its contents are not compared, only the errors, so
    // text left over from one case doesn't disturb the next.
    std::string out;
    // The place in the message is the path of keys joined by dots. For the first case that is the
    // outer key 4, then the number of the enumeration value; for the second it is the key "weeks",
    // then list index 0.
    const std::vector<Case> cases = {
        {"none under an enumeration key", [&] { (void)Codec::WriteMap(noneUnderAnEnumeration); },
         [&] { Text::PrintMap(noneUnderAnEnumeration, out); },
         "4." + std::to_string(static_cast<int>(EventWeekType::Easter)) +
             ": a map keyed by an enumeration cannot hold a missing value"},
        {"a list of enumeration values", [&] { (void)Codec::WriteMap(enumerationList); },
         [&] { Text::PrintMap(enumerationList, out); }, "weeks.0: a list of enumeration values has no saved form"},
        {"none under a number", [&] { (void)Codec::WriteMap(noneUnderANumber); },
         [&] { Text::PrintMap(noneUnderANumber, out); }, "no error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = failure(c.throughNodes);
        EXPECT_EQ(failure(c.direct), expected);
        // Comparing the two routes alone would pass if both changed their message in the same way,
        // so the node route is also held to a fixed text.
        EXPECT_EQ(expected, c.error);
    }
}

namespace {

// A text edited as a hand, another program or damage would leave it.
struct Edit {
    const char* name;
    std::function<std::string()> text;
    bool streamed;  // whether the streaming reader takes it, or leaves it to the tree reader
};

// The parse result is dereferenced unchecked because the text was just written by
// ProfileToJsonText. The change works on nodes and is then printed, so edits that break the JSON
// syntax or repeat a name are made with Replaced instead.
std::string Printed(const std::function<void(eng::Json&)>& change) {
    eng::Json root = *eng::Json::Parse(ProfileToJsonText(WithItems(3))).value;
    change(root);
    return root.Print();
}

// The same text with `from` (which it must hold) replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // Only the first match is replaced. With "{" as the search text that is the root's opening
    // brace, so whatever follows the brace in the replacement becomes the first member of the
    // profile.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The first weapon in the hero's gear: an item whose class its "itemType" names.
eng::Json& FirstItem(eng::Json& root) {
    // Returns a reference into root, so a change to the item is a change to the tree that Printed
    // writes out. The gear must hold at least one item, since front() on an empty list is
    // undefined.
    eng::Json& gear = root["userWarriorMap"]["1"]["warriorGearSlot"];
    return gear[std::string_view(gear.MemberList().front().first)];
}

// The profile a reader gives as text, or its error: what the two readers must agree on.
std::string Outcome(const ProfileReadResult& read) {
    return read.profile ? ProfileToJsonText(*read.profile) : "refused: " + read.error;
}

}  // namespace

// Every text the game writes, and the lenient forms the tree reader has always taken, read
// straight into the records exactly as through the tree; every text the tree refuses the
// streaming reader leaves to it, so the refusal says the same.
TEST(ProfileJson, TheStreamingReaderAgreesWithTheTreeReader) {
    const std::string items = ProfileToJsonText(WithItems(3));
    std::vector<Edit> edits = {
        {"fresh", [] { return ProfileToJsonText(UserProfile()); }, true},
        {"every field set", [] { return ProfileToJsonText(testing_support::FullyPopulatedProfile()); }, true},
        {"a thousand items", [] { return ProfileToJsonText(WithItems(1000)); }, true},
        {"awkward texts", [] { return ProfileToJsonText(WithAwkwardTexts()); }, true},
        {"edge numbers", [] { return ProfileToJsonText(WithEdgeNumbers()); }, true},
        {"spaces between every token", [&] {
             // Builds the same JSON with whitespace after each comma, colon and opening bracket
             // that stands outside a text: {"a":1 turns into {, space, newline, tab, "a":, space,
             // newline, tab, 1. Inside a text the bytes must stay untouched, as a raw newline or
             // tab there is invalid JSON.
             std::string spaced;
             bool inString = false;
             for (std::size_t i = 0; i < items.size(); ++i) {
                 const char c = items[i];
                 // A quote after a backslash is part of the text and must not switch the state.
                 if (c == '"' && (i == 0 || items[i - 1] != '\\')) inString = !inString;
                 spaced += c;
                 if (!inString && (c == ',' || c == ':' || c == '{' || c == '[')) spaced += " \n\t";
             }
             return "\r\n " + spaced + " \n";
         }, true},
        {"numbers and booleans as text",
         [] { return Printed([](eng::Json& r) { r.Set("userLv", "12"); r.Set("userCoin", "-7"); r.Set("isSkipAds", "True"); }); },
         true},
        {"members in reverse order", [] {
             // The members are copied into a new object, and r is overwritten only after the loop,
             // because the iterators point into r's own list.
             return Printed([](eng::Json& r) {
                 eng::Json reversed = eng::Json::Object();
                 for (auto it = r.MemberList().rbegin(); it != r.MemberList().rend(); ++it) reversed.Set(it->first, it->second);
                 r = reversed;
             });
         }, true},
        {"members no field names, nested deep",
         [] { return Printed([](eng::Json& r) { r.Set("fromLater", *eng::Json::Parse(R"({"a":[1,-2.5e3,{"b":null}],"c":"\u00e9"})").value); }); },
         true},
        {"null members keep the fresh values", [] { return Printed([](eng::Json& r) { r.Set("playerName", nullptr); r.Set("userMissionData", nullptr); }); }, true},
        {"escapes and surrogate pairs", [] {
             const std::string text = Printed([](eng::Json& r) { r.Remove("playerName"); });
             return Replaced(text, "{", R"({"fromLater":"x","playerName":"\u00e9\ud83d\ude42 \/ \" \\ \b\f\n\r\t\u0000",)");
         }, true},
        {"an item without its type", [] { return Printed([](eng::Json& r) { FirstItem(r).Remove("itemType"); }); }, true},
        {"an item whose type comes first", [] {
             // Setting the type before the loop puts it at the front. The loop meets it again
             // among the members and sets the same value.
             return Printed([](eng::Json& r) {
                 eng::Json& item = FirstItem(r);
                 eng::Json moved = eng::Json::Object();
                 moved.Set("itemType", item["itemType"]);
                 for (const auto& [name, value] : item.MemberList()) moved.Set(name, value);
                 item = moved;
             });
         }, true},
        {"whole numbers past 64 bits", [] { return Printed([](eng::Json& r) { r.Set("fromLater", *eng::Json::Parse("[18446744073709551616, -9223372036854775809, 18446744073709551615]").value); }); }, true},
        {"a byte order mark", [&] { return "\xEF\xBB\xBF" + items; }, false},
        // refused by both
        {"a number beyond a double", [&] { return Replaced(items, "{", R"({"fromLater":1e400,)"); }, false},
        {"cut short", [&] { return items.substr(0, items.size() / 2); }, false},
        {"text after the profile", [&] { return items + " {}"; }, false},
        {"a member named twice", [&] { return Replaced(items, "{", R"({"userLv":3,)"); }, false},
        {"an unknown member named twice", [&] { return Replaced(items, "{", R"({"later":1,"later":2,)"); }, false},
        {"a map key given twice", [&] { return Replaced(items, "\"userWarriorMap\":{", R"("userWarriorMap":{"1":null,)"); }, false},
        {"coins that are no number", [] { return Printed([](eng::Json& r) { r.Set("userCoin", "lots"); }); }, false},
        {"a level that is a fraction", [] { return Printed([](eng::Json& r) { r.Set("userLv", 2.5); }); }, false},
        {"a list where a number belongs", [] { return Printed([](eng::Json& r) { r.Set("userGem", eng::Json::Array()); }); }, false},
        {"an item type that is text", [] { return Printed([](eng::Json& r) { FirstItem(r).Set("itemType", "sword"); }); }, false},
        {"no level", [] { return Printed([](eng::Json& r) { r.Remove("userLv"); }); }, false},
        {"a null hero map", [] { return Printed([](eng::Json& r) { r.Set("userWarriorMap", nullptr); }); }, false},
        {"an array, not an object", [] { return std::string("[1,2]"); }, false},
        {"nested past the limit", [&] { return Replaced(items, "{", "{\"deep\":" + std::string(40, '[') + std::string(40, ']') + ","); }, false},
        {"bytes that are no UTF-8", [&] { return Replaced(items, "{", "{\"later\":\"\xC3\x28\","); }, false},
        {"a lone surrogate", [&] { return Replaced(items, "{", R"({"later":"\ud800x",)"); }, false},
        {"a number with a leading zero", [&] { return Replaced(items, "{", R"({"later":01,)"); }, false},
        {"a control character in a text", [&] { return Replaced(items, "{", "{\"later\":\"a\tb\","); }, false},
        {"a comma before the closing brace", [&] { return Replaced(items, "{", R"({"later":[1,],)"); }, false},
        {"empty", [] { return std::string(); }, false},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string text = edit.text();
        const std::shared_ptr<UserProfile> streamed = ProfileFromJsonStream(text);
        const ProfileReadResult tree = ProfileFromJsonTree(text);
        // A row marked false demands only that the streaming reader gives null; it doesn't by
        // itself demand that the tree reader refuses the text.
        EXPECT_EQ(streamed != nullptr, edit.streamed);
        if (streamed) {
            ASSERT_TRUE(tree.profile) << "the stream took a text the tree refuses: " << tree.error;
            // Both profiles are written out again and compared as text, which covers every field
            // that is saved.
            EXPECT_EQ(ProfileToJsonText(*streamed), ProfileToJsonText(*tree.profile));
        }
        // The public reader must end where the tree reader does in both situations: with the same
        // profile if the stream took the text, and with the same profile or the same error if it
        // didn't.
        EXPECT_EQ(Outcome(ProfileFromJsonText(text)), Outcome(tree));
    }
}
