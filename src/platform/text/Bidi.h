#pragma once
// Right-to-left text for labels that draw left to right: Arabic-script letters joined into
// their presentation forms and each line put in display order.
#include <string>

namespace eng {

enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct RightToLeftOptions {
    bool keepDiacritics = true;  // harakat stay, after their letter in display order
    bool westernDigits = true;   // Arabic-Indic and Persian digits become 0-9
    // Well-formed rich-text tags (RichText.h) are kept whole and move with the letter they touch,
    // so in a right-to-left run a closing tag comes out before its opening tag, as a plain
    // reversal of the text would leave them.
    bool keepRichTextTags = true;
    // Auto takes the direction of the first strong letter of the whole text (left to right when
    // there is none), so that text without right-to-left letters comes back as it was.
    TextDirection baseDirection = TextDirection::Auto;
};

// Shapes and reorders every line (split at line feeds) on its own, under one base direction.
std::u32string ShapeRightToLeft(const std::u32string& text, const RightToLeftOptions& options = {});
std::string ShapeRightToLeft(const std::string& utf8, const RightToLeftOptions& options = {});

// True when the text holds a letter written right to left (Arabic, Hebrew, Syriac, Thaana...).
bool HasRightToLeftLetters(const std::u32string& text);

}  // namespace eng
