/*
 * Formats both widths through one template, so a float is shortened at its own precision: 0.1f
 * gives "0.1", not the longer digits of its double value.
 */
#include "data/profile/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

template <class T>
std::string ShortestText(T value) {
    // to_chars would spell these "nan" and "inf", so they are answered before it.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

}  // namespace

std::string NumberText(double value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }
