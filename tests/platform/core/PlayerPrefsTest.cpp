/*
 * Checks that preferences set through the static PlayerPrefs calls reach prefs.json in the world's
 * data folder and come back after a restart. Tests either set values or write the file by hand,
 * then call Restart, which saves on quitting and loads again. A table of faulty files feeds one
 * parameterised test, which checks the log, the defaults and the copy kept aside. The last tests
 * open the file with a second store to see what is on disk while the world still runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(PlayerPrefs, ValuesSurviveARestartOfTheWorld) {
    TestWorld tw;
    PlayerPrefs::SetInt("Quality", 2);
    PlayerPrefs::SetFloat("PP_CameraDist", 7.5f);
    PlayerPrefs::SetString("PP_Language", "ar");
    tw.Restart();  // quitting saves the preferences
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PP_CameraDist"), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("PP_Language"), "ar");
    // This key is not set in this test, so finding it would mean that loading made it up or that
    // another test's data leaked in.
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenTimes"));
}

// A value is stored with its kind. Reading the string "many" as an int does not try to convert it
// but gives the caller's default, here 4.
TEST(PlayerPrefs, KeyOfAnotherKindReadsAsTheDefault) {
    TestWorld tw;
    PlayerPrefs::SetString("OpenTimes", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("OpenTimes", 4), 4);
    PlayerPrefs::DeleteKey("OpenTimes");
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenTimes"));
}

TEST(PlayerPrefs, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    TestWorld tw;
    auto file = tw.dataDir() / "prefs.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the restart. No preference has been set by then, and the test relies on the quit
    // leaving this text for the next start to read.
    std::ofstream(file) << "{\"version\":1,\"values\":{\"Quality\":";  // cut short
    tw.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    EXPECT_TRUE(tw.log().Contains("damaged", LogLevel::Error));
    int kept = 0;
    // With a start position of 0, rfind can match only at the front of the name, so this counts
    // files that begin with the prefix, whatever follows the dash.
    for (auto& e : std::filesystem::directory_iterator(tw.dataDir()))
        kept += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1);
    // A refused file must not leave the store unusable: a new value has to be saved under the
    // usual name and load cleanly.
    PlayerPrefs::SetInt("Quality", 1);
    PlayerPrefs::Save();
    tw.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 1);
}

TEST(PlayerPrefs, SaveLeavesNoTemporaryFiles) {
    TestWorld tw;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // The check looks for ".tmp" anywhere in a name, not just at its end, so a temporary file with
    // a further suffix is found too.
    for (auto& e : std::filesystem::directory_iterator(tw.dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

namespace {

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the copies set aside in the folder. The order is that of the directory iterator, which is
// unspecified, so a caller may use an index only after checking that there is exactly one.
std::vector<std::filesystem::path> KeptPrefs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) kept.push_back(e.path());
    return kept;
}

// One faulty file and the signs of its refusal. When othersKept is false the whole file is turned
// down: "OtherVersion" holds a good "Keep" of 7, yet it reads as the default 0. When it is true
// only the faulty value is dropped and "Keep" still reads 7.
struct PrefsFileCase {
    const char* name;
    const char* text;
    const char* logged;  // part of the error line
    bool othersKept;     // the good values beside the bad one are read
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name for a failing
// parameter instead of its raw bytes.
inline void PrintTo(const PrefsFileCase& c, std::ostream* os) { *os << c.name; }

// Each file holds "Keep" (an int 7) where its shape allows; the case's fault is elsewhere.
const PrefsFileCase kPrefsFiles[] = {
    {"ValuesNotAnObject", R"({"values":5})", "not an object with an object of \"values\"", false},
    {"NoValues", R"({"version":1})", "not an object with an object of \"values\"", false},
    {"TopLevelArray", R"([{"values":{}}])", "not an object with an object of \"values\"", false},
    {"OtherVersion", R"({"version":2,"values":{"Keep":{"i":7}}})", "version 2 is not 1", false},
    {"NotJson", R"({"values":{"Keep":{"i":7})", "not JSON", false},
    {"HugeFloatAsInt", R"({"values":{"Keep":{"i":7},"Quality":{"i":1e300}}})", "'Quality' is refused", true},
    {"IntBeyondRange", R"({"values":{"Keep":{"i":7},"Quality":{"i":99999999999}}})", "'Quality' is refused", true},
    {"IntBelowRange", R"({"values":{"Keep":{"i":7},"Quality":{"i":-99999999999}}})", "'Quality' is refused", true},
    {"IntAsString", R"({"values":{"Keep":{"i":7},"Quality":{"i":"3"}}})", "'Quality' is refused", true},
    {"FractionAsInt", R"({"values":{"Keep":{"i":7},"Quality":{"i":2.5}}})", "'Quality' is refused", true},
    {"FloatBeyondRange", R"({"values":{"Keep":{"i":7},"PP_CameraDist":{"f":1e300}}})", "'PP_CameraDist' is refused",
     true},
    {"FloatJustBeyondFloat", R"({"values":{"Keep":{"i":7},"PP_CameraDist":{"f":-1e39}}})",
     "'PP_CameraDist' is refused", true},
    {"FloatNull", R"({"values":{"Keep":{"i":7},"PP_CameraDist":{"f":null}}})", "'PP_CameraDist' is refused", true},
    {"FloatAsText", R"({"values":{"Keep":{"i":7},"PP_CameraDist":{"f":"far"}}})", "'PP_CameraDist' is refused", true},
    {"StringAsNumber", R"({"values":{"Keep":{"i":7},"Name":{"s":5}}})", "'Name' is refused", true},
    {"ValueNotAnObject", R"({"values":{"Keep":{"i":7},"Quality":3}})", "'Quality' is refused", true},
    {"TwoKinds", R"({"values":{"Keep":{"i":7},"Quality":{"i":1,"f":2}}})", "'Quality' is refused", true},
    {"UnknownKind", R"({"values":{"Keep":{"i":7},"Quality":{"b":true}}})", "'Quality' is refused", true},
};

// The fixture only carries the parameter. The world is made in the test body, so each case starts
// with its own.
class PrefsFileRefusal : public testing::TestWithParam<PrefsFileCase> {};

TEST_P(PrefsFileRefusal, IsRefusedKeptAsideAndLogged) {
    const PrefsFileCase& c = GetParam();
    TestWorld tw;
    const auto file = tw.dataDir() / "prefs.json";
    std::ofstream(file) << c.text;
    // Records of the first start are dropped, so the checks below see only what the restart
    // logged.
    tw.log().Clear();
    tw.Restart();
    EXPECT_TRUE(tw.log().Contains(c.logged, LogLevel::Error)) << c.logged;
    // Log lines may name the file but must not contain the path of the data folder.
    for (const auto& record : tw.log().Records())
        EXPECT_EQ(record.message.find(tw.dataDir().string()), std::string::npos) << record.message;
    // nothing read from it wrongly: a refused value reads as the default, whatever its kind
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -4), -4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PP_CameraDist", 21.0f), 21.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
    // Tells the two sorts of refusal apart: 7 when only one value was dropped, the default 0 when
    // nothing in the file was used.
    EXPECT_EQ(PlayerPrefs::GetInt("Keep", 0), c.othersKept ? 7 : 0);
    // the file as it was stays, under a name of its own, whatever is written next
    const auto kept = KeptPrefs(tw.dataDir());
    // This has to be an ASSERT, because kept[0] is read below and would be out of bounds in an
    // empty list.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(kept[0]), c.text);
    EXPECT_TRUE(tw.log().Contains(kept[0].filename().string(), LogLevel::Error));
    // The second restart writes a new prefs.json and loads it. The kept copy is read again
    // afterwards to show that this save did not touch it.
    PlayerPrefs::SetInt("Quality", 1);
    tw.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 1);
    EXPECT_EQ(ReadAll(kept[0]), c.text);
}

// The lambda names each run after its row, as in
// "Files/PrefsFileRefusal.IsRefusedKeptAsideAndLogged/NotJson". GoogleTest needs these names to be
// unique and made of letters, digits and underscores, which limits what a new row may be called.
INSTANTIATE_TEST_SUITE_P(Files, PrefsFileRefusal, testing::ValuesIn(kPrefsFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the out-of-range rows above: the last values that still fit must load without
// an error, so the range checks may not be off by one.
TEST(PlayerPrefs, ValuesAtTheEndsOfTheirTypesLoadBack) {
    TestWorld tw;
    PlayerPrefs::SetInt("Low", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("High", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("Big", std::numeric_limits<float>::max());
    // The lowest float is the negated max(). For floating types min() is the smallest positive
    // normal number, unlike for int.
    PlayerPrefs::SetFloat("Small", -std::numeric_limits<float>::max());
    PlayerPrefs::SetString("Empty", "");
    tw.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("High"), std::numeric_limits<int>::max());
    // Compared exactly, since the text form in the file must give back the same float and not just
    // a near one.
    EXPECT_EQ(PlayerPrefs::GetFloat("Big"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("Small"), -std::numeric_limits<float>::max());
    // An empty string is a stored value like another and must not be taken for a missing key.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(KeptPrefs(tw.dataDir()).empty());
}

// What a crash finds on disk: the file as written, read by a store of its own, without a quit.
std::optional<int> OnDisk(const std::filesystem::path& file, const std::string& key) {
    // A new store is built for each call, so each call sees the file as it is at that moment and
    // not the running world's values.
    PlayerPrefsStore store(file);
    // An empty optional keeps "not on disk" apart from a stored 0.
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}

TEST(PlayerPrefs, AChangeIsOnDiskAtTheEndOfItsFrameAndLaterOnesWithinASecond) {
    TestWorld tw({.frameTime = 0.1f});
    const auto file = tw.dataDir() / "prefs.json";
    PlayerPrefs::SetInt("Quality", 1);
    PlayerPrefs::SetInt("OpenTimes", 1);
    EXPECT_EQ(OnDisk(file, "Quality"), std::nullopt) << "not within the frame";
    tw.RunFrames(1);
    EXPECT_EQ(OnDisk(file, "Quality"), 1);
    EXPECT_EQ(OnDisk(file, "OpenTimes"), 1);

    // changes in the following frames are batched: the next write waits for the second to pass
    PlayerPrefs::SetInt("Quality", 2);
    tw.RunFrames(1);
    PlayerPrefs::SetInt("Quality", 3);
    tw.RunFrames(1);
    EXPECT_EQ(OnDisk(file, "Quality"), 1);
    // With the two frames before, eleven frames of 0.1 s have passed since the first write, about
    // 1.1 s. That is past the second, so the batched write has happened, with the last value 3 and
    // not the 2 between.
    tw.RunFrames(9);
    EXPECT_EQ(OnDisk(file, "Quality"), 3);
    // The batched write must also clear the mark for unsaved changes.
    EXPECT_FALSE(tw.world().prefs().dirty());
}

// JSON has no number for infinity or NaN, and the "FloatNull" row shows that a null is refused on
// loading. The value is therefore left out when saving, with a warning, so the next start finds a
// file without faults and the int beside it survives.
TEST(PlayerPrefs, FloatThatIsNoFiniteNumberIsNotSavedAndCostsNothingElse) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        TestWorld tw;
        PlayerPrefs::SetInt("Quality", 2);
        PlayerPrefs::SetFloat("PP_CameraDist", value);
        PlayerPrefs::Save();
        EXPECT_TRUE(tw.log().Contains("the value of 'PP_CameraDist' is not a finite number and is not saved",
                                      LogLevel::Warning));
        tw.Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("PP_CameraDist"));
        EXPECT_FALSE(tw.log().Contains("damaged", LogLevel::Error));
    }
}

}  // namespace
