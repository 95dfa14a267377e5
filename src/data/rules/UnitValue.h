#pragma once
// An amount of money that can grow beyond every integer type of the game: one double, with the
// four operators, the comparisons and two display texts (a short one with a million, billion or
// trillion suffix and a full one with thousands separators).
#include <cstdint>
#include <string>
#include <string_view>

class UnitValue {
public:
    double realValue = 0.0;

    UnitValue() = default;
    // A 32-bit amount passes through single precision on its way in, as the game's amounts
    // always have: beyond 16,777,216 the low digits are lost.
    explicit UnitValue(int32_t in_value) : realValue(static_cast<double>(static_cast<float>(in_value))) {}
    explicit UnitValue(int64_t in_value) : realValue(static_cast<double>(in_value)) {}
    explicit UnitValue(float in_value) : realValue(static_cast<double>(in_value)) {}
    explicit UnitValue(double in_value) : realValue(in_value) {}

    // The short money text, e.g. "1.23<color=red>m</color>".
    std::string value() const { return LongToRealMoneyValue(realValue); }
    // The full money text, e.g. "1,234,567".
    std::string FullValue() const { return LongToFullRealMoneyValue(realValue); }

    static std::string LongToRealMoneyValue(double in_double);
    static std::string LongToFullRealMoneyValue(double in_double);
    // Reversed by characters (UTF-8 sequences stay whole).
    static std::string ReverseString(std::string_view in_string);

    // A float operand is floored to a whole number for addition and subtraction only.
    friend UnitValue operator+(const UnitValue& a, const UnitValue& b) { return UnitValue(a.realValue + b.realValue); }
    friend UnitValue operator+(const UnitValue& a, int64_t b) { return UnitValue(a.realValue + static_cast<double>(b)); }
    friend UnitValue operator+(const UnitValue& a, int32_t b) { return UnitValue(a.realValue + static_cast<double>(b)); }
    friend UnitValue operator+(const UnitValue& a, float b) { return UnitValue(a.realValue + FloorOf(b)); }
    friend UnitValue operator-(const UnitValue& a, const UnitValue& b) { return UnitValue(a.realValue - b.realValue); }
    friend UnitValue operator-(const UnitValue& a, int64_t b) { return UnitValue(a.realValue - static_cast<double>(b)); }
    friend UnitValue operator-(const UnitValue& a, int32_t b) { return UnitValue(a.realValue - static_cast<double>(b)); }
    friend UnitValue operator-(const UnitValue& a, float b) { return UnitValue(a.realValue - FloorOf(b)); }
    friend UnitValue operator*(const UnitValue& a, const UnitValue& b) { return UnitValue(a.realValue * b.realValue); }
    friend UnitValue operator*(const UnitValue& a, int64_t b) { return UnitValue(a.realValue * static_cast<double>(b)); }
    friend UnitValue operator*(const UnitValue& a, int32_t b) { return UnitValue(a.realValue * static_cast<double>(b)); }
    friend UnitValue operator*(const UnitValue& a, float b) { return UnitValue(a.realValue * static_cast<double>(b)); }
    friend UnitValue operator/(const UnitValue& a, const UnitValue& b) { return UnitValue(a.realValue / b.realValue); }
    friend UnitValue operator/(const UnitValue& a, int64_t b) { return UnitValue(a.realValue / static_cast<double>(b)); }
    friend UnitValue operator/(const UnitValue& a, int32_t b) { return UnitValue(a.realValue / static_cast<double>(b)); }
    friend UnitValue operator/(const UnitValue& a, float b) { return UnitValue(a.realValue / static_cast<double>(b)); }

    // Comparisons follow floating-point rules: with a not-a-number value only != holds.
    friend bool operator==(const UnitValue& a, const UnitValue& b) { return a.realValue == b.realValue; }
    friend bool operator==(const UnitValue& a, int64_t b) { return a.realValue == static_cast<double>(b); }
    friend bool operator==(const UnitValue& a, int32_t b) { return a.realValue == static_cast<double>(b); }
    friend bool operator==(const UnitValue& a, float b) { return a.realValue == static_cast<double>(b); }
    friend bool operator<(const UnitValue& a, const UnitValue& b) { return a.realValue < b.realValue; }
    friend bool operator<(const UnitValue& a, int64_t b) { return a.realValue < static_cast<double>(b); }
    friend bool operator<(const UnitValue& a, int32_t b) { return a.realValue < static_cast<double>(b); }
    friend bool operator<(const UnitValue& a, float b) { return a.realValue < static_cast<double>(b); }
    friend bool operator>(const UnitValue& a, const UnitValue& b) { return a.realValue > b.realValue; }
    friend bool operator>(const UnitValue& a, int64_t b) { return a.realValue > static_cast<double>(b); }
    friend bool operator>(const UnitValue& a, int32_t b) { return a.realValue > static_cast<double>(b); }
    friend bool operator>(const UnitValue& a, float b) { return a.realValue > static_cast<double>(b); }
    friend bool operator<=(const UnitValue& a, const UnitValue& b) { return a.realValue <= b.realValue; }
    friend bool operator<=(const UnitValue& a, int64_t b) { return a.realValue <= static_cast<double>(b); }
    friend bool operator<=(const UnitValue& a, int32_t b) { return a.realValue <= static_cast<double>(b); }
    friend bool operator<=(const UnitValue& a, float b) { return a.realValue <= static_cast<double>(b); }
    friend bool operator>=(const UnitValue& a, const UnitValue& b) { return a.realValue >= b.realValue; }
    friend bool operator>=(const UnitValue& a, int64_t b) { return a.realValue >= static_cast<double>(b); }
    friend bool operator>=(const UnitValue& a, int32_t b) { return a.realValue >= static_cast<double>(b); }
    friend bool operator>=(const UnitValue& a, float b) { return a.realValue >= static_cast<double>(b); }
    // != is the negation of ==, so it alone holds for a not-a-number value

private:
    static double FloorOf(float b);
};
