/*
 * Reads markup such as bold, italic, color, size and noparse out of text and turns it into plain
 * characters with a style for each. ReadRichTag decides whether a '<' begins a well-formed tag,
 * without regard to what is open; ParseRichText then decides whether that tag has an effect at its
 * place. Whatever fails either test stays in the text as written. Stripping and escaping work
 * through the same two functions, so they agree with what is displayed.
 */
#include "platform/text/RichText.h"


#include "platform/text/Utf8.h"

namespace eng {

namespace {
// No tag is longer than this; a lone '<' in a long text is not scanned to the end.
constexpr size_t kMaxTagLength = 48;

// Folds ASCII letters only, which is enough for the tag names.
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// `word` must be given in lower case, as only `text` is folded. The final length check refuses a
// text that merely begins with the word.
bool EqualsIgnoreCase(const std::u32string& text, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i)
        if (i >= text.size() || Lower(text[i]) != static_cast<char32_t>(word[i])) return false;
    return i == text.size();
}

// Reads plain decimals: "12.5" gives whole 12, then 5 * 0.1 as the fraction. "5." and ".5" pass
// too, while a sign, a space, a unit or a second point makes the value invalid.
std::optional<float> ParseSize(const std::u32string& value) {
    if (value.empty()) return std::nullopt;
    float whole = 0.0f, fraction = 0.0f, scale = 1.0f;
    bool seenPoint = false, seenDigit = false;
    for (char32_t c : value) {
        if (c == U'.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= U'0' && c <= U'9') {
            seenDigit = true;
            if (seenPoint) {
                scale *= 0.1f;
                fraction += static_cast<float>(c - U'0') * scale;
            } else {
                whole = whole * 10.0f + static_cast<float>(c - U'0');
            }
        } else {
            return std::nullopt;
        }
    }
    float size = whole + fraction;
    // Refuses a lone point and zero; a digit run long enough to overflow to infinity fails the
    // upper bound.
    if (!seenDigit || !(size > 0.0f) || size > 1e6f) return std::nullopt;
    return size;
}

std::optional<Color> ParseColor(const std::u32string& value) {
    std::string ascii;
    for (char32_t c : value) {
        // Below 0x80 the cast to char keeps the value; a wider character would be cut down to some
        // other one.
        if (c >= 0x80) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    Color color;
    if (!Color::TryParseHtml(ascii, color)) return std::nullopt;
    return color;
}
}  // namespace

// Returns nullopt for anything but a complete, known tag, and callers then treat the '<' as a
// letter.
std::optional<RichTag> ReadRichTag(const std::u32string& text, size_t pos) {
    if (pos >= text.size() || text[pos] != U'<') return std::nullopt;
    size_t end = pos + 1;
    // Stopping at a second '<' lets a real tag follow a stray sign: in "a < <b>" the first '<'
    // fails and "<b>" is still found.
    while (end < text.size() && end - pos < kMaxTagLength && text[end] != U'>' && text[end] != U'<' &&
           text[end] != U'\n')
        ++end;
    if (end >= text.size() || text[end] != U'>') return std::nullopt;

    RichTag tag;
    // The length counts both brackets: "<b>" at 0 has end 2, length 3 and the body "b".
    tag.length = end - pos + 1;
    std::u32string body = text.substr(pos + 1, end - pos - 1);
    if (!body.empty() && body[0] == U'/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    // Split at the first '=' only. Without one, eq is npos and substr takes the whole body as the
    // name.
    size_t eq = body.find(U'=');
    std::u32string name = body.substr(0, eq);
    bool hasValue = eq != std::u32string::npos;
    std::u32string value = hasValue ? body.substr(eq + 1) : std::u32string();

    if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i") || EqualsIgnoreCase(name, "noparse")) {
        if (hasValue) return std::nullopt;
        // The name has already matched one of the three words, so more than one letter means
        // noparse, and name[0] exists.
        tag.kind = name.size() > 1       ? RichTagKind::NoParse
                   : Lower(name[0]) == U'b' ? RichTagKind::Bold
                                            : RichTagKind::Italic;
        return tag;
    }
    bool isColor = EqualsIgnoreCase(name, "color");
    if (!isColor && !EqualsIgnoreCase(name, "size")) return std::nullopt;
    tag.kind = isColor ? RichTagKind::Color : RichTagKind::Size;
    // A closing color or size tag carries no value, so its color or size field is left at the
    // default and must not be read.
    if (tag.closing) {
        if (hasValue) return std::nullopt;
        return tag;
    }
    if (!hasValue) return std::nullopt;
    if (isColor) {
        auto color = ParseColor(value);
        if (!color) return std::nullopt;
        tag.color = *color;
    } else {
        auto size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.size = *size;
    }
    return tag;
}

// `text` and `styles` grow together, so styles[i] is the style of text[i] on each path.
StyledText ParseRichText(const std::u32string& source, const CharStyle& base, bool richText) {
    StyledText out;
    out.text.reserve(source.size());
    out.styles.reserve(source.size());
    if (!richText) {
        out.text = source;
        out.styles.assign(source.size(), base);
        return out;
    }
    // one stack per kind, so that tags of different kinds may overlap as well as nest
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0, italicDepth = 0;
    bool noParse = false;  // inside <noparse>, only its own closing tag is markup
    // The innermost open color and size win, and the base fills in when none is open. Tags can add
    // bold or italic to the base but not take them away.
    auto current = [&] {
        CharStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.fontSize = sizes.back();
        s.bold = base.bold || boldDepth > 0;
        s.italic = base.italic || italicDepth > 0;
        return s;
    };
    // Overlap traced: in "<b>a<i>b</b>c</i>" a is bold, b is bold and italic, and c is italic
    // only, because "</b>" lowers just the bold depth.
    for (size_t i = 0; i < source.size();) {
        if (source[i] == U'<') {
            auto tag = ReadRichTag(source, i);
            if (tag && noParse && !(tag->kind == RichTagKind::NoParse && tag->closing)) tag.reset();
            if (tag) {
                bool used = true;
                switch (tag->kind) {
                    case RichTagKind::NoParse:
                        // An opening tag counts only outside a block and a closing one only
                        // inside, so a stray "</noparse>" is shown as text.
                        used = tag->closing == noParse;
                        if (used) noParse = !noParse;
                        break;
                    case RichTagKind::Color:
                        if (!tag->closing) colors.push_back(tag->color);
                        else if (!colors.empty()) colors.pop_back();
                        else used = false;
                        break;
                    case RichTagKind::Size:
                        if (!tag->closing) sizes.push_back(tag->size);
                        else if (!sizes.empty()) sizes.pop_back();
                        else used = false;
                        break;
                    case RichTagKind::Bold:
                    case RichTagKind::Italic: {
                        int& depth = tag->kind == RichTagKind::Bold ? boldDepth : italicDepth;
                        if (!tag->closing) ++depth;
                        else if (depth > 0) --depth;
                        else used = false;
                        break;
                    }
                }
                // An unused tag falls through, and its '<' becomes a character; the rest of it
                // follows one character at a time.
                if (used) {
                    i += tag->length;
                    continue;
                }
            }
        }
        out.text.push_back(source[i]);
        out.styles.push_back(current());
        ++i;
    }
    return out;
}

// The base style doesn't matter here, as only the text is kept. Tags without effect, such as a
// lone "</b>", remain in the result.
std::string StripRichTextTags(const std::string& utf8) {
    return EncodeUtf8(ParseRichText(DecodeUtf8(utf8), CharStyle{}).text);
}

// Wraps the text so that ParseRichText gives it back unchanged; the one thing that could end the
// block early is a closing noparse tag, in upper or lower case.
std::string EscapeRichText(const std::string& utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    std::u32string out = U"<noparse>";
    for (size_t i = 0; i < text.size();) {
        auto tag = text[i] == U'<' ? ReadRichTag(text, i) : std::nullopt;
        if (tag && tag->kind == RichTagKind::NoParse && tag->closing) {
            // shown as written because, outside the block, it closes nothing
            out += U"</noparse>" + text.substr(i, tag->length) + U"<noparse>";
            i += tag->length;
        } else {
            out.push_back(text[i++]);
        }
    }
    out += U"</noparse>";
    return EncodeUtf8(out);
}

}  // namespace eng
