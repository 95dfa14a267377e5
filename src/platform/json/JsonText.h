#pragma once
// The text Json::Print gives each kind of node, for writers that make JSON text straight from
// their own values without building nodes first (the save). Each appends to `out`.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace eng::json_text {

// A string node: quoted and escaped; invalid UTF-8 as U+FFFD.
void PrintString(std::string_view text, std::string& out);
// The same without the quotes around it.
void PrintStringBody(std::string_view text, std::string& out);
// A whole-number node.
void PrintInteger(std::int64_t value, std::string& out);
// A double node: its shortest text, with ".0" when that has no fraction or exponent; "null" for
// the values JSON has no text for.
void PrintDouble(double value, std::string& out);
// Any node, as Print.
void PrintNode(const Json& node, std::string& out);

}  // namespace eng::json_text
