/*
 * Supplies the helpers of the flat-text reader: Split copies no characters, so its views are valid
 * only while the caller's text lives, and IsBlank picks the pieces to skip.
 */
#include "data/profile/MyServerJsonConverter.h"

const std::vector<std::string>& MyServerJsonConverter::specialFields() {
    static const std::vector<std::string> kFields{std::string(ServerJsonForm::kSkippedField)};
    return kFields;
}

std::vector<std::string_view> MyServerJsonConverter::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator counts too, even when empty: "1#10;" gives "1#10"
            // and "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool MyServerJsonConverter::IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}
