/*
 * The non-template half of the JSON forms: error text that gains its path while unwinding, and
 * scalar reads that are lenient for float and double fields but strict for map keys.
 */
#include "data/profile/JsonForm.h"

namespace {

constexpr std::size_t kQuotedTextLimit = 40;

}  // namespace

// text_ copies reason_, not the moved-from parameter, so reason_ must stay declared before text_.
JsonConvertError::JsonConvertError(std::string reason)
    : std::runtime_error("JSON conversion failed"), reason_(std::move(reason)), text_(reason_) {}

void JsonConvertError::AddPlace(std::string_view name) {
    // Inner places arrive first, so each name goes in front: "7", then "warriorGearSlot.7".
    place_ = place_.empty() ? std::string(name) : std::string(name) + "." + place_;
    text_ = place_ + ": " + reason_;
}

std::string QuoteForError(std::string_view text) {
    if (text.size() <= kQuotedTextLimit) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kQuotedTextLimit)) + "...'";
}

namespace json_form {

std::string NodeText(const eng::Json& node) { return node.AsString(); }

float LenientFloat(const eng::Json& node) {
    // Text is parsed directly as a float; only number nodes pass through double and are narrowed.
    if (node.IsString()) return ParseFloatText(node.AsString()).value_or(0.0f);
    return NarrowToFloat(node.AsDouble());
}

double LenientDouble(const eng::Json& node) {
    if (node.IsString()) return ParseDoubleText(node.AsString()).value_or(0.0);
    return node.AsDouble();
}

void ThrowNotA(const eng::Json& node, const char* kind) {
    throw JsonConvertError(QuoteForError(NodeText(node)) + " is no " + kind);
}

int32_t Int32Key(std::string_view name) {
    auto key = ParseInt32Text(name);
    // No fallback to 0 here: it would file the entry under a wrong key.
    if (!key) throw JsonConvertError("the key " + QuoteForError(name) + " is no integer");
    return *key;
}

int64_t Int64Key(std::string_view name) {
    auto key = ParseInt64Text(name);
    if (!key) throw JsonConvertError("the key " + QuoteForError(name) + " is no 64-bit integer");
    return *key;
}

std::string Vector2Text(const eng::Vector2& value) {
    return "(" + NumberText(value.x) + ", " + NumberText(value.y) + ")";
}

}  // namespace json_form
