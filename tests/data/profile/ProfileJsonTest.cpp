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
    profile.playerName = "tab\tline\nback\\slash \"q\" \b\f\r ctrl\x01\x1f end";
    profile.myInviteIdCode = "日本語 ünïcødé Ελληνικά 🙂 فارسی";
    profile.savePromoCode = {"", "bad \xC3 \xFF \xED\xA0\x80 half \xF0\x9F", "\x7f"};
    profile.saveHint = {{"key \"quoted\"\n", 1}, {"ключ", 2}, {std::string("nul\0in", 6), 3}};
    return profile;
}

// Floats and doubles at the edges of their text forms.
UserProfile WithEdgeNumbers() {
    UserProfile profile = testing_support::FullyPopulatedProfile();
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
    profile.userGameID = std::numeric_limits<int64_t>::min();
    profile.mazeFloorData = {{1, QV_MazeSaveClass{{0, 4}, std::numeric_limits<float>::infinity(), false}},
                             {2, QV_MazeSaveClass{{}, -0.0f, true}},
                             {3, QV_MazeSaveClass{{7}, 16777217.0f, true}}};
    return profile;
}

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
        ASSERT_EQ(text.size(), expected.size());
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
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_TRUE(SameValue(*read.profile, profile));
    EXPECT_EQ(ProfileToJsonText(*read.profile), text);
}

// A value that has no saved form fails the same way, naming the same place.
TEST(ProfileJson, AValueWithoutASavedFormFailsAsThroughNodes) {
    using Codec = MyJsonConverter::Codec;
    using Text = JsonTextCodec<ProfileJsonForm>;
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
    const std::map<int, GameItemPtr> noneUnderANumber{{1, nullptr}};
    struct Case {
        const char* what;
        std::function<void()> throughNodes;
        std::function<void()> direct;
        std::string error;
    };
    std::string out;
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
        EXPECT_EQ(expected, c.error);
    }
}
