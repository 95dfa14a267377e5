/*
 * Turns text from reading order into the order a left-to-right drawer needs, using FriBidi. The
 * text is first filtered for marks and digits, then one base direction is chosen for all of it,
 * and each line is shaped and reordered alone. Rich-text tags are lifted out before FriBidi sees
 * the letters and put back around the same letters afterwards. The arrays of a line share one
 * index, the letter's place in reading order, and a map leads back to it from display order.
 */
#include "platform/text/Bidi.h"

#include <fribidi.h>

#include <climits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace eng {

namespace {

// The ranges alone are too wide: U+06DD, the end of ayah sign, lies inside the last one but is no
// combining mark, so the type check keeps it.
bool IsDiacritic(char32_t c) {
    // harakat, tanwin, shadda, sukun, the superscript alef and the small Quranic marks
    bool arabicMarkRange = (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
                           (c >= 0x06D6 && c <= 0x06ED);
    return arabicMarkRange && fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM;
}

// Both digit blocks run in order from zero, so the offset gives the digit: U+0663 is 3 past U+0660
// and becomes '3'.
char32_t WesternDigit(char32_t c) {
    if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
    return c;
}

// Runs before any direction is worked out, because Arabic-Indic and western digits have different
// bidi types and the order must suit the digits that are drawn.
std::u32string Prepare(const std::u32string& text, const RightToLeftOptions& options) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (!options.keepDiacritics && IsDiacritic(c)) continue;
        out.push_back(options.westernDigits ? WesternDigit(c) : c);
    }
    return out;
}

// A line's letters, and the tags that sit before or after each of them.
struct TaggedLine {
    // The three vectors stay equally long: entry i of `before` and `after` belongs to letter i.
    std::vector<FriBidiChar> chars;
    std::vector<std::u32string> before;  // tags read just before the letter, in order
    std::vector<std::u32string> after;   // tags read just after the letter, in order
    std::u32string looseTags;            // tags of a line without letters
};

// For "<b>x</b>y" the letters are x and y, with "<b>" before x and "</b>" after x. Anything
// ReadRichTag refuses is kept as ordinary letters.
TaggedLine SplitTags(const std::u32string& line, bool keepTags) {
    TaggedLine out;
    std::u32string pending;  // tags waiting for the next letter
    bool noParse = false;    // the tags of a <noparse> block are letters
    for (size_t i = 0; i < line.size();) {
        if (keepTags && line[i] == U'<') {
            auto tag = ReadRichTag(line, i);
            // Inside a <noparse> block only its closing tag still counts as a tag; the rest are
            // ordered like letters.
            bool endsNoParse = tag && tag->kind == RichTagKind::NoParse && tag->closing;
            if (tag && (!noParse || endsNoParse)) {
                if (tag->kind == RichTagKind::NoParse) noParse = !tag->closing;
                std::u32string text = line.substr(i, tag->length);
                // a closing tag belongs to what it closes, an opening one to what it opens
                if (tag->closing && !out.chars.empty() && pending.empty()) out.after.back() += text;
                else pending += text;
                i += tag->length;
                continue;
            }
        }
        out.chars.push_back(line[i]);
        out.before.push_back(std::move(pending));
        out.after.emplace_back();
        pending.clear();
        ++i;
    }
    // Tags still pending at the end have no next letter, so they go after the last one.
    if (out.chars.empty()) out.looseTags = std::move(pending);
    else out.after.back() += pending;
    return out;
}

std::u32string Reversed(const std::u32string& tags) {
    // tags are reversed as whole tags, never letter by letter
    std::vector<std::u32string> pieces;
    // A tag holds a single '>', at its end, so cutting there splits the run into whole tags:
    // "<b><i>" becomes "<i><b>".
    for (size_t i = 0; i < tags.size();) {
        size_t end = tags.find(U'>', i);
        end = end == std::u32string::npos ? tags.size() : end + 1;
        pieces.push_back(tags.substr(i, end - i));
        i = end;
    }
    std::u32string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
    return out;
}

// A forced direction wins. Otherwise the tags are taken out first, or the Latin letters of a
// leading "<b>" would make Arabic text count as left to right.
FriBidiParType ResolveBase(const std::u32string& text, const RightToLeftOptions& options) {
    if (options.baseDirection == TextDirection::LeftToRight) return FRIBIDI_PAR_LTR;
    if (options.baseDirection == TextDirection::RightToLeft) return FRIBIDI_PAR_RTL;
    TaggedLine letters = SplitTags(text, options.keepRichTextTags);
    std::vector<FriBidiCharType> types(letters.chars.size());
    auto len = static_cast<FriBidiStrIndex>(letters.chars.size());
    fribidi_get_bidi_types(letters.chars.data(), len, types.data());
    FriBidiParType dir = fribidi_get_par_direction(types.data(), len);
    // Text without a strong letter gives a neutral result, which becomes left to right here.
    return dir == FRIBIDI_PAR_RTL ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
}

// The FriBidi calls build on each other: bracket types need the bidi types, levels need both, and
// joining and shaping need the levels. Either failure returns the line in reading order with its
// tags in place.
std::u32string ShapeLine(const std::u32string& line, FriBidiParType base, const RightToLeftOptions& options) {
    TaggedLine tagged = SplitTags(line, options.keepRichTextTags);
    if (tagged.chars.empty()) return tagged.looseTags;
    auto len = static_cast<FriBidiStrIndex>(tagged.chars.size());
    std::vector<FriBidiCharType> types(tagged.chars.size());
    std::vector<FriBidiBracketType> brackets(tagged.chars.size());
    std::vector<FriBidiLevel> levels(tagged.chars.size());
    std::vector<FriBidiArabicProp> joining(tagged.chars.size());
    std::vector<FriBidiStrIndex> map(tagged.chars.size());
    FriBidiChar* chars = tagged.chars.data();

    fribidi_get_bidi_types(chars, len, types.data());
    fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
    // A copy, because the call below may write the resolved direction back through the pointer.
    FriBidiParType dir = base;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &dir, levels.data()) == 0) {
        Log::Error("Right-to-left text: the line could not be ordered and is shown as written");
        return line;
    }
    fribidi_get_joining_types(chars, len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // REORDER_NSM keeps each diacritic after its letter, where a left-to-right drawer needs it
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Shaping replaces letters in place and never changes their number, so the tag vectors still
    // match by index.
    fribidi_shape(flags, levels.data(), len, joining.data(), chars);
    std::vector<FriBidiChar> visual(tagged.chars);
    // Starts as the identity and is reordered along with `visual`, so that map[v] gives the
    // reading-order index of the letter drawn at place v.
    for (FriBidiStrIndex i = 0; i < len; ++i) map[static_cast<size_t>(i)] = i;
    if (fribidi_reorder_line(flags, types.data(), len, 0, dir, levels.data(), visual.data(), map.data()) == 0) {
        Log::Error("Right-to-left text: the line could not be reordered and is shown as written");
        return line;
    }

    std::u32string out;
    out.reserve(line.size());
    for (FriBidiStrIndex v = 0; v < len; ++v) {
        auto i = static_cast<size_t>(map[static_cast<size_t>(v)]);
        // Read only after the reorder, which may reset the levels of trailing white space.
        bool rightToLeft = FRIBIDI_LEVEL_IS_RTL(levels[i]);
        // Within a right-to-left run the two sides swap and each group is reversed:
        // "<b><i>X</i></b>" comes out as "</b></i>X<i><b>". Tags are written even around a filler,
        // so none is lost with it.
        out += rightToLeft ? Reversed(tagged.after[i]) : tagged.before[i];
        // a joined lam-alef leaves a filler where its alef was
        if (visual[static_cast<size_t>(v)] != FRIBIDI_CHAR_FILL) out.push_back(visual[static_cast<size_t>(v)]);
        out += rightToLeft ? Reversed(tagged.before[i]) : tagged.after[i];
    }
    return out;
}

}  // namespace

// Arabic-Indic digits have a number type of their own, so text with digits alone gives false.
bool HasRightToLeftLetters(const std::u32string& text) {
    for (char32_t c : text) {
        FriBidiCharType type = fribidi_get_bidi_type(c);
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

std::u32string ShapeRightToLeft(const std::u32string& text, const RightToLeftOptions& options) {
    // Lengths are cast to FriBidi's signed int index; this bound keeps them well within its range.
    if (text.size() > static_cast<size_t>(INT_MAX / 4)) {
        Log::ErrorF("Right-to-left text: {0} characters are too many to shape; shown as written", text.size());
        return text;
    }
    std::u32string prepared = Prepare(text, options);
    // Found once from the whole text, so a line of Latin letters or digits follows the same base
    // as its neighbours.
    FriBidiParType base = ResolveBase(prepared, options);
    std::u32string out;
    out.reserve(prepared.size());
    // The `<=` lets a final empty line through: "a\n" is handled as "a" and then "". The loop ends
    // because start finally passes the size by one.
    for (size_t start = 0; start <= prepared.size();) {
        size_t end = prepared.find(U'\n', start);
        if (end == std::u32string::npos) end = prepared.size();
        std::u32string line = prepared.substr(start, end - start);
        // Held back from the reordering so that it stays directly before the line feed.
        bool carriageReturn = !line.empty() && line.back() == U'\r';
        if (carriageReturn) line.pop_back();
        out += ShapeLine(line, base, options);
        if (carriageReturn) out.push_back(U'\r');
        if (end < prepared.size()) out.push_back(U'\n');
        start = end + 1;
    }
    return out;
}

std::string ShapeRightToLeft(const std::string& utf8, const RightToLeftOptions& options) {
    return EncodeUtf8(ShapeRightToLeft(DecodeUtf8(utf8), options));
}

}  // namespace eng
