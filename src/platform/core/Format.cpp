/*
 * Fills a pattern with arguments that Format has already turned into text, in one pass from left
 * to right. Literal characters are copied, doubled braces become single ones, and a placeholder
 * that cannot be resolved stays in the output as written.
 */
#include "platform/core/Format.h"

#include <cctype>

namespace eng::detail {

std::string FormatPieces(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    // Only "{}" moves this counter; numbered placeholders leave it alone. With arguments a, b, c,
    // "{1} {} {}" gives "b a b".
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields the text "{0}".
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            // An opening brace that is never closed makes the rest of the pattern plain text.
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        // "{0:N2}"-style format suffixes are accepted and ignored
        size_t colon = inside.find(':');
        std::string_view index = colon == std::string_view::npos ? inside : inside.substr(0, colon);
        size_t which = next;
        bool ok = true;
        if (!index.empty()) {
            which = 0;
            for (char d : index) {
                if (!std::isdigit(static_cast<unsigned char>(d))) {
                    ok = false;
                    break;
                }
                which = which * 10 + static_cast<size_t>(d - '0');
            }
        } else {
            ++next;
        }
        if (ok && which < args.size()) {
            out += args[which];
        } else {
            out.append(pattern.substr(i, close - i + 1));
        }
        // Lands on the closing brace, and the loop's own increment steps past it.
        i = close;
    }
    return out;
}

}  // namespace eng::detail
