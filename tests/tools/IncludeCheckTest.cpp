/*
 * Checks the include checker at three levels: the layer ranks, whole runs over a small source tree
 * on disk, and the scanner alone on short texts. The tree that SourceTree writes passes as it
 * stands, and each Fault appends lines to a fresh copy of it. The expected messages and counts
 * therefore follow from the base files: a line or an include added to one of them shifts the line
 * numbers or totals expected further down.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "IncludeCheck.h"

namespace fs = std::filesystem;
using include_check::Include;

namespace {

// A small src/ tree in a temporary folder, removed with the fixture.
class SourceTree {
public:
    SourceTree() {
        std::string pattern = (fs::temp_directory_path() / "brivane-include-check-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        base_ = pattern;
        Write("src/platform/core/Log.h",
              "#pragma once\n"
              "#include <string>\n");
        Write("src/platform/core/Log.cpp",
              "#include \"platform/core/Log.h\"\n");
        Write("src/data/rules/Rules.h",
              "#pragma once\n"
              "#include \"platform/core/Log.h\"\n");
        // Rules.h is named without a folder, so its layer comes from the file standing beside
        // Rules.cpp. Both includes stay within data and add nothing to the count between layers.
        Write("src/data/rules/Rules.cpp",
              "#include \"Rules.h\"\n"
              "#include \"data/rules/Generated.h\"\n");  // written by the build: missing here
        Write("src/battle/session/Hub.h",
              "#pragma once\n"
              "#include \"data/rules/Rules.h\"\n"
              "// #include \"screens/hud/Hud.h\"\n"
              "/*\n"
              "#include \"boot/App.h\"\n"
              "*/\n"
              "#include \"platform/core/Log.h\"\n");
        Write("src/screens/hud/Hud.h",
              "#pragma once\n"
              "#include \"battle/session/Hub.h\"\n");
        Write("src/boot/App.cpp",
              "#include \"screens/hud/Hud.h\"\n"
              "#include \"platform/core/Log.h\"\n"
              "const char* kShots = \"shots/*.png\";\n");
        Write("src/README.md", "#include \"boot/App.h\" is prose here, not code\n");
    }
    ~SourceTree() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    SourceTree(const SourceTree&) = delete;
    SourceTree& operator=(const SourceTree&) = delete;

    fs::path src() const { return base_ / "src"; }

    void Write(const std::string& relative, const std::string& text) {
        fs::path path = base_ / relative;
        fs::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the checker reads it. Binary mode keeps each newline as written.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Adds one whole line. The base files end in a newline, so the new text starts a line of its
    // own; a file that does not exist yet is created with its folders, as src/tools/Extra.cpp is
    // in one case.
    void Append(const std::string& relative, const std::string& line) {
        fs::path path = base_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::app) << line << "\n";
    }

private:
    fs::path base_;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Calls the checker in this process with string streams in place of the console, so a test can
// compare the status and both outputs exactly.
Outcome RunCheck(const fs::path& root) {
    std::ostringstream out, err;
    int status = include_check::Run(root, out, err);
    return {status, out.str(), err.str()};
}

// A newline at the end of the text adds no empty last line, so back() is the last line printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(IncludeCheck, LayersInTheirOrderLowestFirst) {
    const std::vector<std::string> order(std::begin(include_check::kLayers), std::end(include_check::kLayers));
    EXPECT_EQ(order, (std::vector<std::string>{"platform", "data", "battle", "screens", "boot"}));
    EXPECT_EQ(include_check::LayerRank("platform"), 0);
    EXPECT_EQ(include_check::LayerRank("boot"), 4);
    // A folder that is no layer gets -1, below every real rank.
    EXPECT_EQ(include_check::LayerRank("tools"), -1);
}

TEST(IncludeCheck, TreeWhoseIncludesPointDownPasses) {
    SourceTree tree;
    Outcome outcome = RunCheck(tree.src());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // seven source files (the README is no source); Rules.h, Hub.h twice, Hud.h and App.cpp twice
    // reach a lower layer, the rest stay in their own
    EXPECT_EQ(outcome.out, "Layers link only downward: 7 files, 6 includes between layers\n");
}

namespace {

// One way to break the base tree. The expected lines are compared in order, so they must stand as
// the checker prints them: upward includes by path, then files in no layer.
struct Fault {
    const char* name;
    std::vector<std::pair<std::string, std::string>> added;  // file, line appended to it
    std::vector<std::string> expected;                       // the lines printed before the summary
    std::string summary;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's bytes.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

class IncludeCheckFaults : public testing::TestWithParam<Fault> {};

}  // namespace

TEST_P(IncludeCheckFaults, FailNamingTheFileAndTheLine) {
    const Fault& fault = GetParam();
    SourceTree tree;
    for (const auto& [file, line] : fault.added) tree.Append(file, line);
    Outcome outcome = RunCheck(tree.src());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    std::vector<std::string> lines = Lines(outcome.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), fault.summary);
    // With the summary checked and taken off, only the fault lines remain, so one too many fails
    // the test as surely as one missing.
    lines.pop_back();
    EXPECT_EQ(lines, fault.expected);
}

namespace {

// The summary after the faults, with its counts of upward includes and of files in no layer.
std::string Summary(int upward, int outside) {
    // The unreadable count is fixed at 0, since none of the cases makes a file that cannot be
    // read.
    return "Layer check failed: " + std::to_string(upward) + " upward, " + std::to_string(outside) +
           " outside the layers, 0 unreadable (layers, lowest first: platform < data < battle < screens < boot)";
}

const Fault kFaults[] = {
    {"BattleIncludesScreens",
     {{"src/battle/session/Hub.h", "#include \"screens/hud/Hud.h\""}},
     {"src/battle/session/Hub.h:8: includes \"screens/hud/Hud.h\" of layer screens above its own layer battle"},
     Summary(1, 0)},
    {"PlatformIncludesTheGame",
     {{"src/platform/core/Log.cpp", "#include \"data/rules/Rules.h\""}},
     {"src/platform/core/Log.cpp:2: includes \"data/rules/Rules.h\" of layer data above its own layer platform"},
     Summary(1, 0)},
    {"MissingHeaderJudgedByItsPath",
     {{"src/data/rules/Rules.cpp", "  #  include \"boot/Gone.h\""}},
     {"src/data/rules/Rules.cpp:3: includes \"boot/Gone.h\" of layer boot above its own layer data"},
     Summary(1, 0)},
    {"UpwardAndFromPlatformTogether",
     {{"src/screens/hud/Hud.h", "#include \"boot/App.h\""},
      {"src/platform/core/Log.h", "#include \"battle/session/Hub.h\""}},
     {"src/platform/core/Log.h:3: includes \"battle/session/Hub.h\" of layer battle above its own layer platform",
      "src/screens/hud/Hud.h:3: includes \"boot/App.h\" of layer boot above its own layer screens"},
     Summary(2, 0)},
    {"SourceOutsideEveryLayer",
     {{"src/tools/Extra.cpp", "#include \"platform/core/Log.h\""}},
     {"src/tools/Extra.cpp: lies in no layer folder (platform < data < battle < screens < boot)"},
     Summary(0, 1)},
};

}  // namespace

// The case's name becomes part of the test's name, so it must be unique in its table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(IncludeCheck, IncludeCheckFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A missing folder must not pass as a tree without faults: it gives 2, apart from the 1 of a
// failed check.
TEST(IncludeCheck, FolderWithoutSourcesIsAnError) {
    SourceTree tree;
    Outcome outcome = RunCheck(tree.src() / "nowhere");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("no source files to check"), std::string::npos) << outcome.err;
}

namespace {

// A text and the includes it should yield, each with its line counted from 1.
struct Scan {
    const char* name;
    std::string text;
    std::vector<Include> expected;
};

void PrintTo(const Scan& c, std::ostream* os) { *os << c.name; }

class IncludeCheckScan : public testing::TestWithParam<Scan> {};

}  // namespace

// Whole lists are compared, so order and line numbers count too, and an empty list demands that
// nothing is found.
TEST_P(IncludeCheckScan, FindsTheQuotedIncludesOutsideComments) {
    EXPECT_EQ(include_check::QuotedIncludes(GetParam().text), GetParam().expected);
}

namespace {

const Scan kScans[] = {
    {"Plain", "#include \"a/b.h\"\n#include \"c.h\"\n", {{1, "a/b.h"}, {2, "c.h"}}},
    {"SpacedDirective", "  #  include\t\"a/b.h\"  // why\n", {{1, "a/b.h"}}},
    {"NoFinalNewline", "int x;\n#include \"a/b.h\"", {{2, "a/b.h"}}},
    {"AngleMacroAndEmptyIgnored", "#include <vector>\n#include HEADER\n#include \"\"\n#pragma once\n", {}},
    {"LineComments", "// #include \"a/b.h\"\nint x; // #include \"c.h\"\n", {}},
    {"BlockCommentAcrossLines", "/*\n#include \"a/b.h\"\n*/\n#include \"c/d.h\"\n", {{4, "c/d.h"}}},
    {"DirectiveAfterAClosedComment", "/* x */ #include \"a/b.h\"\n", {{1, "a/b.h"}}},
    {"StringCannotOpenAComment", "auto g = \"shots/*.png\";\n#include \"a/b.h\"\n", {{2, "a/b.h"}}},
    {"EscapedQuoteStaysInTheString", "auto s = \"\\\" /*\";\n#include \"a/b.h\"\n", {{2, "a/b.h"}}},
    {"QuoteCharacter", "char q = '\"'; /* */\n#include \"a/b.h\"\n", {{2, "a/b.h"}}},
    {"DigitSeparatorIsNoCharacter", "int n = 1'000 /* '\n#include \"a/b.h\"\n*/\n", {}},
    {"RawStringHidesItsLines", "auto s = R\"x(\n#include \"a/b.h\" \" */ )\"\n)x\";\n#include \"c/d.h\"\n",
     {{4, "c/d.h"}}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(IncludeCheck, IncludeCheckScan, testing::ValuesIn(kScans),
                         [](const testing::TestParamInfo<Scan>& info) { return std::string(info.param.name); });
