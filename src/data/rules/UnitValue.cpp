#include "data/rules/UnitValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The integer digits of an amount of 0 or more, read to 15 significant digits (so 999,999.9999999999
// reads as 1000000). Amounts of 10^15 and above keep their 15 leading digits followed by zeros
// rather than an exponent; amounts below 1 have the single digit 0.
std::string IntegerDigits(double amount) {
    if (amount == 0) return "0";  // negative zero too
    char buffer[40];
    // d.dddddddddddddde±x: the 15 significant digits and the power of ten of the first
    std::snprintf(buffer, sizeof buffer, "%.14e", amount);
    const std::string text(buffer);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent < 0) return "0";
    std::string mantissa;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') mantissa += text[i];
    }
    const size_t count = static_cast<size_t>(exponent) + 1;
    if (count <= mantissa.size()) return mantissa.substr(0, count);
    return mantissa + std::string(count - mantissa.size(), '0');
}

std::string Grouped(const std::string& digits) {
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Not-a-number and the infinities have no digits; they read as their names. A negative amount
// reads as its magnitude after a minus sign, so the sign never counts as a digit.
bool SpecialText(double amount, std::string& text) {
    if (std::isnan(amount)) {
        text = "NaN";
        return true;
    }
    if (std::isinf(amount)) {
        text = amount > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

std::string ColourSuffix(const char* suffix) { return std::string("<color=red>") + suffix + "</color>"; }

}  // namespace

double UnitValue::FloorOf(float b) {
    const double floored = std::floor(static_cast<double>(b));
    if (std::isnan(floored)) return floored;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return floored < lowest ? lowest : (floored > highest ? highest : floored);
}

std::string UnitValue::LongToRealMoneyValue(double in_double) {
    std::string special;
    if (SpecialText(in_double, special)) return special + ColourSuffix("");
    if (in_double < 0) return "-" + LongToRealMoneyValue(-in_double);

    const std::string digits = IntegerDigits(in_double);
    const size_t length = digits.size();
    const char* suffix = nullptr;
    size_t kept = 0;
    if (length >= 13) {
        suffix = "T";
        kept = length - 12;
    } else if (length >= 10) {
        suffix = "B";
        kept = length - 9;
    } else if (length >= 7) {
        suffix = "m";
        kept = length - 6;
    }
    if (suffix == nullptr) return Grouped(digits) + ColourSuffix("");
    // the two decimals are cut, never rounded
    return digits.substr(0, kept) + "." + digits.substr(kept, 2) + ColourSuffix(suffix);
}

std::string UnitValue::LongToFullRealMoneyValue(double in_double) {
    std::string special;
    if (SpecialText(in_double, special)) return special;
    if (in_double < 0) return "-" + LongToFullRealMoneyValue(-in_double);
    return Grouped(IntegerDigits(in_double));
}

std::string UnitValue::ReverseString(std::string_view in_string) {
    std::string reversed;
    reversed.reserve(in_string.size());
    size_t end = in_string.size();
    while (end > 0) {
        size_t start = end - 1;
        // step back over continuation bytes to the first byte of the character
        while (start > 0 && (static_cast<unsigned char>(in_string[start]) & 0xC0) == 0x80) --start;
        reversed.append(in_string.substr(start, end - start));
        end = start;
    }
    return reversed;
}
