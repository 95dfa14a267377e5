/*
 * Feeds one fixed set of arguments through a table of patterns and compares the text that Format
 * returns.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

struct FormatCase {
    const char* pattern;
    const char* expected;
};

// Makes a failing case show its pattern in the test output.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, FillsPlaceholders) {
    const auto& c = GetParam();
    // Index 0 is 3, index 1 is "ten" and index 2 is 2.5.
    EXPECT_EQ(eng::Format(c.pattern, 3, "ten", 2.5), c.expected);
}

// A format after the colon leaves the integer as it is, and an index past the arguments or an
// unclosed brace is copied through unchanged.
INSTANTIATE_TEST_SUITE_P(Format, FormatCases,
                         ::testing::Values(FormatCase{"{} {} {}", "3 ten 2.5"},
                                           FormatCase{"{2}/{0}", "2.5/3"},
                                           FormatCase{"{0:N2}", "3"},
                                           FormatCase{"{{literal}}", "{literal}"},
                                           FormatCase{"{7} stays", "{7} stays"},
                                           FormatCase{"open {", "open {"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
