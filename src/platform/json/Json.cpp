/*
 * Holds JSON as a tree of value nodes, and reads, converts and prints it. Parse checks the size of
 * the text, then runs nlohmann's event parser over it, and the builder turns each event into a
 * node while it checks nesting and duplicate names. Lookups that find nothing give a shared null
 * on const nodes, while a null node turns into an object or array when something is first put in
 * it. The To conversions answer nullopt when a value does not fit, and the As conversions build on
 * them with a clamped or zero fallback. Printing walks the tree recursively with the same text
 * helpers that json_text offers to other code.
 */
#include "platform/json/Json.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>

namespace eng {

namespace {

// One null node for the whole process, returned by reference for missing members and elements, so
// that a chain such as node["a"]["b"] can be read without checks between.
const Json& SharedNull() {
    static const Json kNull;
    return kNull;
}

// Strips the four characters JSON counts as white space, whatever the locale.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text (spaces and a leading '+' aside) as a T, or nullopt.
template <class T>
std::optional<T> ParseNumberText(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text: "12px" stops at the p and gives nullopt, as does a
    // value out of range for T.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only `a` is folded to lower case, so `b` must be passed in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Drops the fraction and holds the result within T: -3.9 gives -3, and 3e9 as an int gives
// 2147483647. NaN, which the text "nan" can produce, gives 0.
template <class T>
T ClampTruncate(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // The largest 64-bit integer rounds up to 2^63 as a double, which no longer fits the type.
    // Testing with >= catches that value before the cast, where it would be undefined.
    if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}

// The shortest digits that read back as the same double, so 1.0 gives "1" without a fraction.
// PrintDouble adds the fraction where the kind of number has to survive.
std::string ShortestText(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A 64-bit integer takes at most 20 characters with its sign, so the buffer cannot run short and
// the error code needs no test.
template <class T>
std::string IntegerText(T value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // The smallest code point that needs this many bytes. It turns down overlong forms: C0 AF
    // decodes to 0x2F, which is below 0x80 and belongs in one byte.
    std::uint32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) { length = 2; code = c & 0x1F; minimum = 0x80; }
    else if ((c & 0xF0) == 0xE0) { length = 3; code = c & 0x0F; minimum = 0x800; }
    else if ((c & 0xF8) == 0xF0) { length = 4; code = c & 0x07; minimum = 0x10000; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC builds up 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Besides overlong forms, this refuses values past the end of Unicode and the surrogate
    // halves, which UTF-8 may not encode.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Characters written as they stand, which is nearly every character of a save's texts.
bool PlainAscii(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Appends the text in JSON's escaped form without the quotes around it. Valid sequences beyond
// ASCII go through as they are, and broken bytes are replaced, so the result is valid UTF-8
// whatever comes in.
void EscapeString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        // a run of plain characters goes in at once
        std::size_t run = i;
        while (run < text.size() && PlainAscii(static_cast<unsigned char>(text[run]))) ++run;
        if (run > i) {
            out.append(text.data() + i, run - i);
            i = run;
            if (i == text.size()) break;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            // The replacement character U+FFFD stands for one bad byte. Moving on by just that
            // byte lets a valid sequence right after it be recognized.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.data() + i, length);
            i += length;
        }
    }
}

void QuoteString(std::string_view text, std::string& out) {
    out += '"';
    EscapeString(text, out);
    out += '"';
}

}  // namespace

const char* JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::Null: return "null";
        case JsonType::Bool: return "boolean";
        case JsonType::Number: return "number";
        case JsonType::String: return "string";
        case JsonType::Array: return "array";
        case JsonType::Object: return "object";
    }
    return "?";
}

// Widens a float through its shortest decimal text, so that 0.1f is stored as 0.1 and not as
// 0.10000000149011612, and prints the way it was written. Infinities and NaN are widened directly.
Json::Json(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double wide = static_cast<double>(value);
    if (ec == std::errc() && std::isfinite(value)) {
        std::from_chars(buf, end, wide);
    }
    value_ = wide;
}

// The numbers are positions in the value's variant: the three number kinds are 2 to 4. AsString
// relies on the same order, so a change to the variant has to be made in both.
JsonType Json::Type() const {
    switch (value_.index()) {
        case 0: return JsonType::Null;
        case 1: return JsonType::Bool;
        case 2:
        case 3:
        case 4: return JsonType::Number;
        case 5: return JsonType::String;
        case 6: return JsonType::Array;
        default: return JsonType::Object;
    }
}

// Tells how the number is stored, not whether it is whole: a double holding 3.0 is not an integer
// here.
bool Json::IsInteger() const {
    return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<std::uint64_t>(value_);
}

// A name already present keeps its place and gets the new value; a new one goes to the end, so
// members stay in the order they were added. The reference returned holds until the object's
// member list next changes.
Json& Json::Set(std::string key, Json value) {
    if (IsNull()) value_ = Members{};
    // The assert speaks only in debug builds; in others, std::get throws when the node is of
    // another type.
    assert(IsObject() && "Set on a JSON node that is not an object");
    auto& members = std::get<Members>(value_);
    for (auto& member : members) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

const Json* Json::Find(std::string_view key) const {
    const auto* members = std::get_if<Members>(&value_);
    if (!members) return nullptr;
    // A record is read field by field in the order it was written, so the member asked for is
    // most often the one after the last one found: try there first. Names within an object are
    // distinct (the reader refuses a name given twice and Set replaces), so the member found
    // there is the one a search from the start finds.
    thread_local const Members* lastObject = nullptr;
    thread_local std::size_t nextMember = 0;
    // Reading members a, b and c in order searches once for a, then finds b at position 1 and c at
    // position 2 directly. The bounds and the name are tested each time, so a position left stale
    // by a change to the object falls through to the search.
    if (lastObject == members && nextMember < members->size() && (*members)[nextMember].first == key)
        return &(*members)[nextMember++].second;
    for (std::size_t i = 0; i < members->size(); ++i) {
        if ((*members)[i].first == key) {
            lastObject = members;
            nextMember = i + 1;
            return &(*members)[i].second;
        }
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    // The cast only takes off the const added on the way in; this node was not const to begin
    // with.
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

// Members after the one removed move up and keep their order, so pointers and references to them
// are no longer good. False means there was nothing to remove.
bool Json::Remove(std::string_view key) {
    auto* members = std::get_if<Members>(&value_);
    if (!members) return false;
    for (auto it = members->begin(); it != members->end(); ++it) {
        if (it->first == key) {
            members->erase(it);
            return true;
        }
    }
    return false;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : SharedNull();
}

// Unlike the const form, this adds a null member when the name is missing, so merely reading
// through it changes the object. Find looks without adding.
Json& Json::operator[](std::string_view key) {
    if (Json* found = Find(key)) return *found;
    return Set(std::string(key), Json());
}

// A node that is not an object gives an empty list, so a loop over it simply does nothing.
const Json::Members& Json::MemberList() const {
    static const Members kNone;
    const auto* members = std::get_if<Members>(&value_);
    return members ? *members : kNone;
}

// A null node becomes an array first. The reference returned may dangle after the next Append,
// which can move the elements.
Json& Json::Append(Json value) {
    if (IsNull()) value_ = Elements{};
    assert(IsArray() && "Append on a JSON node that is not an array");
    auto& elements = std::get<Elements>(value_);
    elements.push_back(std::move(value));
    return elements.back();
}

// A wrong index or a node that is not an array reads as null; At, which gives write access, has no
// such fallback and needs a valid index.
const Json& Json::operator[](std::size_t index) const {
    const auto* elements = std::get_if<Elements>(&value_);
    if (!elements || index >= elements->size()) return SharedNull();
    return (*elements)[index];
}

Json& Json::At(std::size_t index) {
    auto* elements = std::get_if<Elements>(&value_);
    assert(elements && index < elements->size() && "JSON array index out of range");
    return (*elements)[index];
}

const Json::Elements& Json::ElementList() const {
    static const Elements kNone;
    const auto* elements = std::get_if<Elements>(&value_);
    return elements ? *elements : kNone;
}

// Counts members or elements; scalars and null count as 0, and so does a string, whatever its
// length.
std::size_t Json::Count() const {
    if (const auto* members = std::get_if<Members>(&value_)) return members->size();
    if (const auto* elements = std::get_if<Elements>(&value_)) return elements->size();
    return 0;
}

// Integers beyond 2^53 may be rounded here, which is why the integer conversions look at the
// stored integer first. A boolean is not taken for a number; the As methods handle it themselves.
std::optional<double> Json::ToDouble() const {
    if (const auto* v = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<std::uint64_t>(&value_)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<double>(&value_)) return *v;
    if (const auto* v = std::get_if<std::string>(&value_)) return ParseNumberText<double>(*v);
    return std::nullopt;
}

// Gives a value only when it is exact: 5.0 and "5" give 5, while 5.5, "5.5" and an unsigned value
// above the signed range give nullopt.
std::optional<std::int64_t> Json::ToInt64() const {
    if (const auto* v = std::get_if<std::int64_t>(&value_)) return *v;
    if (const auto* v = std::get_if<std::uint64_t>(&value_)) {
        if (*v <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(*v);
        return std::nullopt;
    }
    if (const auto* v = std::get_if<double>(&value_)) {
        // only a double whose text is a whole number, as the decimal reading of that text gives
        if (std::trunc(*v) != *v || std::fabs(*v) >= 9.2233720368547758e18) return std::nullopt;
        return static_cast<std::int64_t>(*v);
    }
    if (const auto* v = std::get_if<std::string>(&value_)) return ParseNumberText<std::int64_t>(*v);
    return std::nullopt;
}

std::optional<std::uint64_t> Json::ToUInt64() const {
    if (const auto* v = std::get_if<std::uint64_t>(&value_)) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&value_)) {
        if (*v >= 0) return static_cast<std::uint64_t>(*v);
        return std::nullopt;
    }
    if (const auto* v = std::get_if<double>(&value_)) {
        // The bound is 2^64, which the largest unsigned value would round up to as a double.
        if (std::trunc(*v) != *v || *v < 0 || *v >= 1.8446744073709552e19) return std::nullopt;
        return static_cast<std::uint64_t>(*v);
    }
    if (const auto* v = std::get_if<std::string>(&value_)) {
        std::string_view text = Trim(*v);
        if (!text.empty() && text.front() == '-') return std::nullopt;
        return ParseNumberText<std::uint64_t>(text);
    }
    return std::nullopt;
}

// Numbers give nullopt here, so a caller can tell a real boolean from a 0 or 1; AsBool is the one
// that accepts both.
std::optional<bool> Json::ToBool() const {
    if (const auto* v = std::get_if<bool>(&value_)) return *v;
    if (const auto* v = std::get_if<std::string>(&value_)) {
        std::string_view text = Trim(*v);
        if (EqualsNoCase(text, "true")) return true;
        if (EqualsNoCase(text, "false")) return false;
    }
    return std::nullopt;
}

// Tries the words true and false first, then a number: "TRUE" and 2 are true, while "0", "yes",
// null and containers are false.
bool Json::AsBool() const {
    if (auto b = ToBool()) return *b;
    if (auto d = ToDouble()) return *d != 0;
    return false;
}

int Json::AsInt() const {
    if (const auto* v = std::get_if<std::int64_t>(&value_)) {
        // A signed integer is clamped as it is, without the way through double that the other
        // kinds take below.
        return static_cast<int>(std::clamp<std::int64_t>(*v, INT32_MIN, INT32_MAX));
    }
    if (std::holds_alternative<bool>(value_)) return std::get<bool>(value_) ? 1 : 0;
    return ClampTruncate<int>(ToDouble().value_or(0));
}

// The exact reading comes first, to keep all 64 bits. What it refuses is truncated and clamped
// through double: "12.7" gives 12, and an unsigned value too large gives the signed maximum.
std::int64_t Json::AsInt64() const {
    if (auto v = ToInt64()) return *v;
    if (std::holds_alternative<bool>(value_)) return std::get<bool>(value_) ? 1 : 0;
    return ClampTruncate<std::int64_t>(ToDouble().value_or(0));
}

// A negative number, refused by the exact reading, ends up as 0 through the clamp.
std::uint64_t Json::AsUInt64() const {
    if (auto v = ToUInt64()) return *v;
    if (std::holds_alternative<bool>(value_)) return std::get<bool>(value_) ? 1 : 0;
    return ClampTruncate<std::uint64_t>(ToDouble().value_or(0));
}

float Json::AsFloat() const { return static_cast<float>(AsDouble()); }

double Json::AsDouble() const {
    if (std::holds_alternative<bool>(value_)) return std::get<bool>(value_) ? 1 : 0;
    return ToDouble().value_or(0);
}

// Null, arrays and objects give an empty string, not their JSON text; Print is for that.
std::string Json::AsString() const {
    switch (value_.index()) {
        case 1: return std::get<bool>(value_) ? "true" : "false";
        case 2: return IntegerText(std::get<std::int64_t>(value_));
        case 3: return IntegerText(std::get<std::uint64_t>(value_));
        case 4: return ShortestText(std::get<double>(value_));
        case 5: return std::get<std::string>(value_);
        default: return {};
    }
}

namespace {

// Writes compact text without spaces, members in their stored order. It calls itself once per
// level, so its use of the stack grows with the depth of the tree.
void PrintNodeText(const Json& node, std::string& out) {
    switch (node.Type()) {
        case JsonType::Null: out += "null"; return;
        case JsonType::Bool: out += node.AsBool() ? "true" : "false"; return;
        case JsonType::String: QuoteString(node.AsString(), out); return;
        case JsonType::Number: {
            // Integers go out by their own digits; through a double, those beyond 2^53 could
            // change.
            if (node.IsInteger()) {
                out += node.AsString();
                return;
            }
            json_text::PrintDouble(node.AsDouble(), out);
            return;
        }
        case JsonType::Array: {
            out += '[';
            bool first = true;
            for (const Json& element : node.ElementList()) {
                if (!first) out += ',';
                first = false;
                PrintNodeText(element, out);
            }
            out += ']';
            return;
        }
        case JsonType::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : node.MemberList()) {
                if (!first) out += ',';
                first = false;
                QuoteString(key, out);
                out += ':';
                PrintNodeText(value, out);
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

std::string Json::Print() const {
    std::string out;
    PrintNodeText(*this, out);
    return out;
}

namespace json_text {

// These let other code write JSON text straight into a string with the same quoting and escaping
// as Print, without building nodes. The string is appended to, not replaced.
void PrintNode(const Json& node, std::string& out) { PrintNodeText(node, out); }

void PrintString(std::string_view text, std::string& out) { QuoteString(text, out); }

void PrintStringBody(std::string_view text, std::string& out) { EscapeString(text, out); }

void PrintInteger(std::int64_t value, std::string& out) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

// The text stays recognizable as a double: 3.0 comes out of to_chars as "3" and is written "3.0",
// while 0.5 and 1e+22 stand as they are. Infinities and NaN become null and so do not come back as
// numbers.
void PrintDouble(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no text for these
        return;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) {
        out += "0.0";  // as a double that cannot be printed always was
        return;
    }
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out += text;
    // keep the reader's number kind: a double prints with a fraction or an exponent
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace json_text

// Builds our nodes from nlohmann's SAX events, so that limits and duplicate names are checked
// while parsing and no second tree is made.
class JsonBuilder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    explicit JsonBuilder(const JsonLimits& limits) : limits_(limits) {}

    // Every handler answers true to go on; false stops the parser at once.
    bool null() { return Put(Json()); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    // Integers too large for 64 bits arrive here as well, since nlohmann falls back on a double
    // for them.
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::Object()); }
    // The name arrives before its value, so it waits in pendingKey_ until Place stores the two
    // together. Checking it here refuses a duplicate before its value is read.
    bool key(string_t& name) {
        if (!NewMemberName(name)) return Fail("duplicate member name \"" + name + "\"");
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }

    // Called for malformed text. It records nlohmann's reason and position, unlike Fail, which
    // leaves the position for Parse to fill in.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // drop nlohmann's "[json.exception.parse_error.101] " tag, keep its explanation
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        // its position counts characters read, one past the offending one
        SetOffset(position > 0 ? position - 1 : 0);
        reason_ = what;
        return false;
    }

    void SetOffset(std::size_t offset) {
        offset_ = offset;
        // The flag tells an error at byte 0 from one whose position is not known yet.
        hasOffset_ = true;
    }
    bool HasOffset() const { return hasOffset_; }
    bool Failed() const { return !reason_.empty(); }
    const std::string& Reason() const { return reason_; }
    std::size_t Offset() const { return offset_; }
    // Moves the tree out, so it is to be called once, after the parse has succeeded.
    Json TakeRoot() { return std::move(root_); }

private:
    bool Fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    // Puts a finished value or a new, empty container where it belongs: as the root, at the end of
    // the open array, or under the waiting name in the open object. The pointer returned is what
    // Open pushes on the stack.
    Json* Place(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json* parent = stack_.back();
        if (parent->IsArray()) return &std::get<Json::Elements>(parent->value_).emplace_back(std::move(value));
        auto& members = std::get<Json::Members>(parent->value_);
        return &members.emplace_back(std::move(pendingKey_), std::move(value)).second;
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    // Whether the open object has no member of that name yet. Most objects are records of a few
    // dozen members, searched as they stand; a larger one (a map of a thousand items) gets a set
    // of its names once it outgrows that.
    bool NewMemberName(const std::string& name) {
        const auto& members = std::get<Json::Members>(stack_.back()->value_);
        std::unique_ptr<std::unordered_set<std::string>>& names = keys_.back();
        if (!names) {
            // With the limit at 32, the 33rd name is the first to find 32 members in place; it
            // builds the set from them, and later names go straight to it.
            if (members.size() < kNamesSearchedInPlace) {
                for (const auto& member : members) {
                    if (member.first == name) return false;
                }
                return true;
            }
            names = std::make_unique<std::unordered_set<std::string>>();
            for (const auto& member : members) names->insert(member.first);
        }
        // Insert reports false in `second` when the name was already there, so one call both
        // checks and records it.
        return names->insert(name).second;
    }

    bool Open(Json container) {
        // Checked before the container is placed: with a limit of 2, [[1]] passes and a third
        // opening bracket is refused.
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth) {
            return Fail("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
        bool isObject = container.IsObject();
        stack_.push_back(Place(std::move(container)));
        // Arrays get no entry, so the last one in keys_ belongs to the innermost open object,
        // which is the one on top of the stack whenever a name arrives.
        if (isObject) keys_.emplace_back();
        return true;
    }

    bool Close() {
        // The type is looked at before the pop, while the container is still on top.
        if (stack_.back()->IsObject()) keys_.pop_back();
        stack_.pop_back();
        return true;
    }

    // Held by reference, so the limits must outlive the builder; in Parse both last for the one
    // call.
    const JsonLimits& limits_;
    Json root_;
    // The open containers, outermost first, as pointers into the tree. They stay good because
    // values are added to the top one alone: a parent's list cannot grow, and so move its
    // children, while one of them is open.
    std::vector<Json*> stack_;
    static constexpr std::size_t kNamesSearchedInPlace = 32;
    std::vector<std::unique_ptr<std::unordered_set<std::string>>> keys_;
    std::string pendingKey_;
    std::string reason_;
    std::size_t offset_ = 0;
    bool hasOffset_ = false;
};

// A character iterator that reports how far the parser has read, so that errors our handler
// raises carry a byte offset too.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    // Points to a counter outside the iterator, so copies the parser makes all add to the same
    // count.
    std::size_t* consumed;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        ++*consumed;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    // Compares positions only; the shared counter says nothing about where one iterator stands.
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at == b.at; }
    friend bool operator!=(const CountingIterator& a, const CountingIterator& b) { return a.at != b.at; }
};

// Returns either the tree or an error with its byte offset; a failed parse hands back no partly
// built tree.
JsonParseResult Json::Parse(std::string_view text, const JsonLimits& limits) {
    JsonParseResult result;
    auto fail = [&](std::size_t offset, const std::string& reason) {
        result.errorOffset = offset;
        result.error = "JSON parse error at byte " + std::to_string(offset) + ": " + reason;
        return result;
    };
    // Checked before any parsing, so oversized text costs nothing more than this comparison.
    if (text.size() > limits.maxBytes) {
        return fail(limits.maxBytes, "text of " + std::to_string(text.size()) +
                                         " bytes is larger than the limit of " +
                                         std::to_string(limits.maxBytes));
    }
    JsonBuilder builder(limits);
    std::size_t consumed = 0;
    CountingIterator first{text.data(), &consumed};
    CountingIterator last{text.data() + text.size(), &consumed};
    bool ok = false;
    try {
        // The last argument asks for strict reading: anything but white space after the first
        // value, as in "{} x", is an error.
        ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        return fail(0, e.what());
    }
    // a limit or a duplicate name is found by our handler, which nlohmann gives no position
    if (builder.Failed() && !builder.HasOffset()) builder.SetOffset(consumed > 0 ? consumed - 1 : 0);
    // Either sign of failure is enough, and the builder's own reason is preferred as the more
    // exact one.
    if (!ok || builder.Failed()) {
        return fail(builder.Offset(), builder.Failed() ? builder.Reason() : "malformed text");
    }
    result.value = builder.TakeRoot();
    return result;
}

// Numbers compare by value across the ways they are stored, so 5 equals 5.0. Other kinds must
// match in type and content, and objects also in the order of their members, since the lists are
// compared item by item.
bool operator==(const Json& a, const Json& b) {
    if (a.IsNumber() && b.IsNumber()) {
        // Two integers are compared by their digits, so a signed 5 equals an unsigned 5, and
        // 9007199254740993 stays apart from 9007199254740992, which a double could not manage.
        if (a.IsInteger() && b.IsInteger()) return a.AsString() == b.AsString();
        return a.AsDouble() == b.AsDouble();
    }
    return a.value_ == b.value_;
}

}  // namespace eng
