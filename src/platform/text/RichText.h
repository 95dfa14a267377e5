#pragma once
// The rich-text markup of labels: <color=...>, <size=N>, <b>, <i> and their closing tags, and
// <noparse>...</noparse> around text whose tags are to be shown as written.
// Anything that is not a well-formed tag stays in the text as written, so a player name that
// happens to hold "<" or an unknown tag is shown, never swallowed.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class RichTagKind { Color, Size, Bold, Italic, NoParse };

// One well-formed tag read from the text.
struct RichTag {
    RichTagKind kind = RichTagKind::Bold;
    bool closing = false;
    Color color;          // for an opening colour tag
    float size = 0.0f;    // for an opening size tag
    size_t length = 0;    // code points from '<' to '>' included
};

// Reads the tag that starts at text[pos] (which must be '<'); nothing when it is not one.
// Tag names are case-insensitive; colours are "#RRGGBB", "#RRGGBBAA" (also "#RGB", "#RGBA") or
// a colour name; sizes are positive numbers.
std::optional<RichTag> ReadRichTag(const std::u32string& text, size_t pos);

// The look of one visible code point.
struct CharStyle {
    float fontSize = 14.0f;
    bool bold = false;
    bool italic = false;
    Color color;
};

struct StyledText {
    std::u32string text;            // tags removed
    std::vector<CharStyle> styles;  // one per code point of `text`
};

// Splits markup from text. With `richText` off every character is visible in the base style.
// A closing tag with no open tag of its kind is shown as text; a tag left open runs to the end.
StyledText ParseRichText(const std::u32string& source, const CharStyle& base, bool richText = true);

// The visible text of a label's markup, as UTF-8.
std::string StripRichTextTags(const std::string& utf8);

// Markup that shows `utf8` exactly as written: for text from outside (a player's name) that
// goes into a rich-text label, so that it cannot restyle or resize the label.
std::string EscapeRichText(const std::string& utf8);

}  // namespace eng
