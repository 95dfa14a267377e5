/*
 * Parses number and flag texts with std::from_chars, so the result does not depend on the process
 * locale. Each number reader trims the text first and then demands that the parse ends exactly at
 * its last character; leftovers give nullopt, not a partial value. Whole numbers out of range are
 * refused, while floating-point ones become an infinity or a zero. For that the float reader falls
 * back on the double reader and narrows its result.
 */
#include "data/profile/SavedNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TrimNumber(std::string_view text) {
    text = TrimSpaces(text);
    // std::from_chars accepts no leading plus, so it is dropped here. "+-5" and a lone "+" keep
    // theirs and therefore fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = TrimNumber(text);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For int32_t, "2147483648" fails by its error code, and "12.5" fails because the parse stops
    // at the dot.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Casting a double outside the float range is undefined behaviour, so the range is tested before
// the cast.
float NarrowToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::optional<double> ParseDoubleText(std::string_view text) {
    text = TrimNumber(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // This test comes before the range test because from_chars moves the end past the number even
    // on overflow: "1e400x" is refused, not read as an infinity.
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; tell them apart by the
        // exponent's sign so that 1e400 is an infinity and 1e-400 a zero
        bool negative = text.front() == '-';
        auto e = text.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloatText(std::string_view text) {
    std::string_view trimmed = TrimNumber(text);
    if (trimmed.empty()) return std::nullopt;
    float value = 0;
    // Reading straight into a float rounds once; going through a double for every text could round
    // twice and miss the nearest float.
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (end != trimmed.data() + trimmed.size()) return std::nullopt;
    if (ec == std::errc()) return value;
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // beyond the float range (or below its smallest step): go through the double reading
    auto wide = ParseDoubleText(trimmed);
    if (!wide) return std::nullopt;
    // "1e39" is a finite double and becomes an infinity here; "1e-50" becomes zero in the cast.
    return NarrowToFloat(*wide);
}

std::optional<int32_t> ParseInt32Text(std::string_view text) { return ParseWhole<int32_t>(text); }
std::optional<int64_t> ParseInt64Text(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<uint64_t> ParseUInt64Text(std::string_view text) {
    std::string_view trimmed = TrimNumber(text);
    // Refuses every negative text, "-0" included.
    if (!trimmed.empty() && trimmed.front() == '-') return std::nullopt;
    return ParseWhole<uint64_t>(trimmed);
}

std::optional<bool> ParseBoolText(std::string_view text) {
    text = TrimSpaces(text);
    // Only the first argument is folded to lower case, so the second must already be lower case.
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}
