#pragma once
// Text formatting for log lines and labels: "{}" takes the next argument, "{N}" the N-th.
// The standard library's std::format is not available on every compiler we build with.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace detail {
std::string FormatPieces(std::string_view pattern, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

// Format("{0} of {1}", 3, 10) == "3 of 10"; Format("{} {}", a, b) also works.
// A brace pair that names a missing argument is kept as written, so a bad pattern never throws.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(Args));
    (texts.push_back(detail::ToText(args)), ...);
    return detail::FormatPieces(pattern, texts);
}

}  // namespace eng
