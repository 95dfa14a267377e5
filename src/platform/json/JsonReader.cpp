/*
 * Walks JSON text left to right with a single offset, at_, that every step moves forward and none
 * moves back. Callers open a container, then alternate between asking for its next member or
 * element and reading or skipping that value, until the answer is false. open_ holds one flag per
 * container still open, which decides whether a comma is due and gives the nesting depth. Any
 * broken rule throws from Fail at the current offset, so a reader that has thrown is left in the
 * middle of the text.
 */
#include "platform/json/JsonReader.h"

#include <charconv>
#include <cstdint>

#include "platform/text/Utf8.h"

namespace eng {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, nothing
// past U+10FFFF) that starts at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Past the end this yields 0, which is outside every tail range, so a sequence cut off by the
    // end of the text is refused without a separate length check.
    auto byte = [&](std::size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u; };
    auto tail = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        const unsigned b = byte(k);
        return b >= lo && b <= hi;
    };
    const unsigned c = byte(0);
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    // The narrowed second-byte ranges do the strict part: E0 80 80 would be an overlong form, ED
    // A0 80 a surrogate, and F4 90 80 80 past U+10FFFF. Lead bytes 80 to C1 and F5 to FF match no
    // case and give 0.
    if (c == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return tail(1) && tail(2) ? 3 : 0;
    if (c == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (c == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (c == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

}  // namespace

JsonReader::Fault::Fault(std::size_t at, const std::string& reason)
    : std::runtime_error("JSON parse error at byte " + std::to_string(at) + ": " + reason), offset(at) {}

JsonReader::JsonReader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

void JsonReader::Fail(const char* reason) const { throw Fault(at_, reason); }

void JsonReader::SkipSpaces() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
}

// Moves past spaces but leaves the value's first character unread, so calling it again gives the
// same answer.
char JsonReader::PeekKind() {
    SkipSpaces();
    if (at_ >= text_.size()) Fail("the text ends where a value belongs");
    const char c = text_[at_];
    switch (c) {
        case '{': case '[': case '"': case 'n': case 't': case 'f': return c;
        default: break;
    }
    if (c == '-' || IsDigit(c)) return '0';
    Fail("no value starts here");
}

// Matches only the word itself: in "nullx" the x is left for the next step, which finds it where a
// comma, a closing bracket or the end belongs. Near the end substr returns a shorter piece, which
// compares unequal.
void JsonReader::Expect(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) Fail("a misspelt literal");
    at_ += word.size();
}

Json JsonReader::ReadScalar() {
    switch (PeekKind()) {
        case 'n': Expect("null"); return Json();
        case 't': Expect("true"); return Json(true);
        case 'f': Expect("false"); return Json(false);
        // The view may point into scratch_, which the next string can overwrite, so the node gets
        // its own copy.
        case '"': return Json(std::string(ReadString()));
        case '0': return ReadNumber();
        default: Fail("an array or object where a single value belongs");
    }
}

// Needs at_ on a minus or a digit, as PeekKind has established. The grammar is checked by hand
// first because from_chars is looser: it would also take "inf" or leading zeros.
Json JsonReader::ReadNumber() {
    const std::size_t start = at_;
    auto digits = [&] {
        const std::size_t from = at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        return at_ > from;
    };
    const bool negative = text_[at_] == '-';
    if (negative) ++at_;
    // A leading zero stands alone, so "01" reads as 0 and the 1 is then refused by whatever step
    // comes next.
    if (at_ < text_.size() && text_[at_] == '0') {
        ++at_;
    } else if (!digits()) {
        Fail("a number without digits");
    }
    bool whole = true;
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        if (!digits()) Fail("a number without digits after its point");
        whole = false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        if (!digits()) Fail("a number without digits in its exponent");
        whole = false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    // whole numbers keep their kind as long as they fit, as the tree reader's do
    if (whole && negative) {
        std::int64_t value = 0;
        if (auto [end, ec] = std::from_chars(first, last, value); ec == std::errc() && end == last) return Json(value);
    } else if (whole) {
        std::uint64_t value = 0;
        if (auto [end, ec] = std::from_chars(first, last, value); ec == std::errc() && end == last) return Json(value);
    }
    // Reached by fractions, exponents and whole numbers too large for 64 bits:
    // 18446744073709551615 is still kept exactly, while 18446744073709551616 becomes a double.
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) Fail("a number beyond the range of a double");
    return Json(value);
}

// Expects at_ on the opening quote. A string of plain ASCII without escapes comes back as a view
// into the text with nothing copied; any other is built in scratch_, and that view lasts only
// until scratch_ is next assigned.
std::string_view JsonReader::ReadString() {
    ++at_;  // the opening quote
    const std::size_t start = at_;
    while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        // The length uses at_ before the increment, so the closing quote is left out of the view
        // yet already passed.
        if (c == '"') return text_.substr(start, at_++ - start);
        if (c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
    }
    // escapes or multi-byte characters: checked one by one into the scratch text
    scratch_.assign(text_.data() + start, at_ - start);
    while (true) {
        if (at_ >= text_.size()) Fail("a string without its closing quote");
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            ++at_;
            return scratch_;
        }
        if (c == '\\') {
            ReadEscape(scratch_);
        } else if (c < 0x20) {
            Fail("a control character in a string");
        } else if (c < 0x80) {
            scratch_ += static_cast<char>(c);
            ++at_;
        } else {
            const std::size_t length = Utf8Length(text_, at_);
            if (length == 0) Fail("invalid UTF-8 in a string");
            scratch_.append(text_.substr(at_, length));
            at_ += length;
        }
    }
}

void JsonReader::ReadEscape(std::string& out) {
    ++at_;  // the backslash
    if (at_ >= text_.size()) Fail("a string without its closing quote");
    const char c = text_[at_++];
    switch (c) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: Fail("an unknown escape in a string");
    }
    // Checks that four characters remain before reading, so the loop can index without testing the
    // end each time.
    auto hex4 = [&] {
        if (at_ + 4 > text_.size()) Fail("a \\u escape cut short");
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(text_[at_++]);
            if (digit < 0) Fail("a \\u escape that is not hexadecimal");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return code;
    };
    std::uint32_t code = hex4();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a low surrogate without its high one");
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (text_.substr(at_, 2) != "\\u") Fail("a high surrogate without its low one");
        at_ += 2;
        const std::uint32_t low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    out += EncodeUtf8(std::u32string(1, static_cast<char32_t>(code)));
}

void JsonReader::Open(char kind) {
    if (PeekKind() != kind) Fail(kind == '{' ? "no object where one belongs" : "no array where one belongs");
    // Tested before the push, so a limit of 1 admits [] but fails at the second bracket of [[]].
    if (Depth() >= maxDepth_) Fail("nesting deeper than the limit");
    ++at_;
    open_.push_back(false);
}

void JsonReader::BeginObject() { Open('{'); }
void JsonReader::BeginArray() { Open('['); }

// Call only while an object is the innermost open container, and read or skip each value before
// the next call; otherwise that value is found where a comma belongs.
bool JsonReader::NextMember(std::string_view& name) {
    SkipSpaces();
    if (at_ >= text_.size()) Fail("an object without its closing brace");
    if (text_[at_] == '}') {
        ++at_;
        open_.pop_back();
        return false;
    }
    // The closing brace is tested only before the comma, so in {"a":1,} the brace after the comma
    // fails as a missing name.
    if (open_.back()) {
        if (text_[at_] != ',') Fail("members without a comma between them");
        ++at_;
        SkipSpaces();
    }
    open_.back() = true;
    if (at_ >= text_.size() || text_[at_] != '"') Fail("no member name where one belongs");
    name = ReadString();
    SkipSpaces();
    if (at_ >= text_.size() || text_[at_] != ':') Fail("a member name without its colon");
    ++at_;
    return true;
}

bool JsonReader::NextElement() {
    SkipSpaces();
    if (at_ >= text_.size()) Fail("an array without its closing bracket");
    if (text_[at_] == ']') {
        ++at_;
        open_.pop_back();
        return false;
    }
    if (open_.back()) {
        if (text_[at_] != ',') Fail("elements without a comma between them");
        ++at_;
    }
    // After a comma this answers true without looking further; in [1,] it is the read of the next
    // value that fails, on the bracket.
    open_.back() = true;
    return true;
}

// Recurses once per nested container, so Open's depth limit also bounds the call stack. Scalars
// are read in full and dropped, which checks them as strictly as a real read.
void JsonReader::Skip() {
    switch (PeekKind()) {
        case '{': {
            BeginObject();
            std::string_view name;
            while (NextMember(name)) Skip();
            return;
        }
        case '[':
            BeginArray();
            while (NextElement()) Skip();
            return;
        default: ReadScalar(); return;
    }
}

std::string_view JsonReader::SkipCapture() {
    SkipSpaces();
    // Taken after the spaces, so the captured text begins at the value itself and ends right after
    // it. It is a view into the reader's text, not a copy.
    const std::size_t start = at_;
    Skip();
    return text_.substr(start, at_ - start);
}

// Call after the outermost value is complete; nothing else notices trailing text such as the
// second value in "1 2".
void JsonReader::Finish() {
    SkipSpaces();
    if (at_ != text_.size()) Fail("text after the value");
}

}  // namespace eng
