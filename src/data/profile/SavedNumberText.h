#pragma once
// Readers of the saved form's number texts. The writer gives the shortest text that reads back as
// the same value (NumberText); these also take the older texts of at most 7 (float) and 15
// (double) significant digits, exponents in either letter case, and "NaN", "Infinity" and
// "-Infinity".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole text (spaces around it and a leading '+' allowed) as a number, or nothing. A float
// beyond the float range reads as an infinity, as the game has always read it.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);
std::optional<int32_t> ParseInt32Text(std::string_view text);
std::optional<int64_t> ParseInt64Text(std::string_view text);
std::optional<uint64_t> ParseUInt64Text(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBoolText(std::string_view text);

// A double narrowed to a float; beyond the float range it becomes an infinity.
float NarrowToFloat(double value);
