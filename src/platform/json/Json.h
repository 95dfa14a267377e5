#pragma once
// The engine's JSON node: null, booleans, numbers, strings, arrays and objects whose members keep
// the order they were added in (the save format depends on that order). Text is parsed and
// printed through nlohmann-json; parsing is bounded in size and depth because saves and server
// replies are outside input.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

enum class JsonType { Null, Bool, Number, String, Array, Object };

const char* JsonTypeName(JsonType type);

struct JsonLimits {
    std::size_t maxBytes = 16u * 1024u * 1024u;
    int maxDepth = 64;  // nesting of arrays and objects; the deepest save record needs about 10
};

struct JsonParseResult;

class Json {
public:
    using Member = std::pair<std::string, Json>;
    using Members = std::vector<Member>;
    using Elements = std::vector<Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Json(T value) {
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<std::int64_t>(value);
        } else if (static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(INT64_MAX)) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    // A float is kept as the double nearest its shortest decimal text, so 0.1f prints as 0.1 and
    // reads back as the same float.
    Json(float value);
    Json(double value) : value_(value) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(const char* value) : value_(std::string(value)) {}

    static Json Object() { Json j; j.value_ = Members{}; return j; }
    static Json Array() { Json j; j.value_ = Elements{}; return j; }

    JsonType Type() const;
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    bool IsNumber() const { return Type() == JsonType::Number; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }
    // A number held as a whole number (not a double), signed or above the signed range.
    bool IsInteger() const;

    // Objects. A null node becomes an object on its first member; on any other kind these are
    // programming errors (asserted).
    Json& Set(std::string key, Json value);  // replaces in place, or appends
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);
    // Missing member (or not an object): a shared null node.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Creates a null member when missing.
    Json& operator[](std::string_view key);
    Json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    const Members& MemberList() const;

    // Arrays. A null node becomes an array on its first element.
    Json& Append(Json value);
    // Out of range (or not an array): a shared null node.
    const Json& operator[](std::size_t index) const;
    Json& At(std::size_t index);  // asserted in range
    const Elements& ElementList() const;

    // Members of an object or elements of an array; 0 for every other kind.
    std::size_t Count() const;

    // Lenient reads in the manner of the save converter: a string holding a number reads as that
    // number, text that is no number as 0; doubles truncate toward zero and clamp to the range.
    bool AsBool() const;  // true, "true" in any case, or a non-zero number
    int AsInt() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    // Strings as they are, numbers as their shortest text, booleans as "true"/"false", null as "".
    std::string AsString() const;
    // Strict reads: nullopt when the node (or its text) is no such value. The whole-number forms
    // read decimal digits exactly, also beyond 2^53.
    std::optional<double> ToDouble() const;
    std::optional<std::int64_t> ToInt64() const;
    std::optional<std::uint64_t> ToUInt64() const;
    std::optional<bool> ToBool() const;

    // Compact text with no spaces. Invalid UTF-8 in strings is printed as U+FFFD.
    std::string Print() const;

    // The node, or the first error with its byte offset. Duplicate member names are an error.
    static JsonParseResult Parse(std::string_view text, const JsonLimits& limits = {});

    friend bool operator==(const Json& a, const Json& b);

private:
    friend class JsonBuilder;
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Elements,
                 Members>
        value_;
};

struct JsonParseResult {
    std::optional<Json> value;
    std::string error;  // "JSON parse error at byte N: ..." when value is empty
    std::size_t errorOffset = 0;
    bool Ok() const { return value.has_value(); }
};

}  // namespace eng
