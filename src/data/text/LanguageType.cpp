/*
 * Finds a language number's row by a linear scan of kLanguageRows. The four text functions share
 * that lookup and turn its null into a default: English codes for files and art, the decimal
 * number for the two names.
 */
#include "data/text/LanguageType.h"

const LanguageRow* FindLanguageRow(int number) {
    for (const auto& row : kLanguageRows)
        if (row.number == number) return &row;
    return nullptr;
}

std::string LanguageFileCode(int number) {
    const auto* row = FindLanguageRow(number);
    return row ? row->fileCode : "EN";
}

std::string LanguageInGamePostFix(int number) {
    const auto* row = FindLanguageRow(number);
    return row ? row->inGamePostFix : "_EN";
}

std::string LanguageDisplayName(int number) {
    const auto* row = FindLanguageRow(number);
    return row ? row->displayName : std::to_string(number);
}

std::string LanguageMemberName(int number) {
    const auto* row = FindLanguageRow(number);
    return row ? row->memberName : std::to_string(number);
}
