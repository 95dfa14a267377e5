#pragma once
// The game's languages and what each one is called: the file code naming its text table, the
// post-fix of language-specific art shown in game, the name shown in the language list and the
// member name used by developer tools. A number outside the list reads as English.
#include <cstdint>
#include <string>

enum class LanguageType : int32_t {
    NoSetting = -1,
    English = 0,
    ChineseTraditional = 1,
    ChineseSimplified = 2,
    Portuguese = 3,
    Russian = 4,
    French = 5,
    Spanish = 6,
    Thai = 7,
    Japanese = 8,
    Korean = 9,
    German = 10,
    Italian = 11,
    Vietnamese = 12,
    Persian = 99,
};

struct LanguageRow {
    int number;
    const char* memberName;
    const char* fileCode;
    const char* inGamePostFix;
    const char* displayName;
};

// One row per language, in number order.
inline constexpr LanguageRow kLanguageRows[] = {
    {-1, "NoSetting", "EN", "_EN", "NoSetting"},
    {0, "English", "EN", "_EN", "English"},
    {1, "ChineseTraditional", "HK", "_HK", "繁體中文"},
    {2, "ChineseSimplified", "CN", "_CN", "简体中文"},
    {3, "Portuguese", "PT", "_PT", "Português"},
    {4, "Russian", "RU", "_RU", "Pусский"},  // the first letter is the Latin P, as the list always showed it
    {5, "French", "FR", "_FR", "Le Français"},
    {6, "Spanish", "SP", "_SP", "Español"},
    {7, "Thai", "TH", "_TH", "ไทย"},
    {8, "Japanese", "JP", "_JP", "日本語"},
    {9, "Korean", "KR", "_KR", "한국어"},
    {10, "German", "GE", "_GE", "Deutsch"},
    {11, "Italian", "IT", "_EN", "Italia"},
    {12, "Vietnamese", "VI", "_EN", "Tiếng Việt"},
    {99, "Persian", "PE", "_PE", "فارسی"},
};

// The row of a language number, or null for a number outside the list.
const LanguageRow* FindLanguageRow(int number);
// "EN" for a number outside the list.
std::string LanguageFileCode(int number);
// "_EN" for a number outside the list.
std::string LanguageInGamePostFix(int number);
// The number in decimal for a number outside the list.
std::string LanguageDisplayName(int number);
// The member name ("English"), or the number in decimal outside the list.
std::string LanguageMemberName(int number);
