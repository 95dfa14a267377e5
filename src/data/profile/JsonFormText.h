#pragma once
// The saved form's text written straight from the records: the text of
// JsonCodec<Form>::WriteRecord(record).Print(), byte for byte, without building the nodes first.
// A large profile is thousands of records, and making their nodes cost more than the text. The
// saved format is fixed, so this writer follows JsonCodec's writing rules kind by kind, and the
// same values fail with the same errors and places.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/JsonText.h"
#include "data/profile/JsonForm.h"

template <class Form>
class JsonTextCodec {
public:
    // The text of WriteRecord(record).Print(), appended to `out`.
    template <SavedRecord T>
    static void PrintRecord(const T& record, std::string& out) {
        if constexpr (std::is_same_v<T, GameItem>) {
            VisitItemClass(record, [&](const auto& item) { PrintFields(item, out); });
        } else {
            PrintFields(record, out);
        }
    }

    // The text of WriteValue(value).Print().
    template <class T>
    static void PrintValue(const T& value, std::string& out) {
        using namespace json_form;
        if constexpr (kIsMap<T>) {
            PrintMap(value, out);
        } else if constexpr (kIsList<T>) {
            PrintList(value, out);
        } else if constexpr (std::is_enum_v<T>) {
            eng::json_text::PrintInteger(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)), out);
        } else if constexpr (std::is_same_v<T, eng::Json>) {
            eng::json_text::PrintNode(value, out);
        } else if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int32_t>) {
            eng::json_text::PrintInteger(value, out);
        } else if constexpr (std::is_same_v<T, float>) {
            eng::json_text::PrintString(NumberText(value), out);
        } else if constexpr (std::is_same_v<T, double>) {
            if (std::isfinite(value)) {
                eng::json_text::PrintDouble(value, out);
            } else {
                eng::json_text::PrintString(NumberText(value), out);
            }
        } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
            out += '"';
            out += std::to_string(value);
            out += '"';
        } else if constexpr (std::is_same_v<T, std::string>) {
            eng::json_text::PrintString(value, out);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (value) {
                eng::json_text::PrintString(*value, out);
            } else {
                out += "null";
            }
        } else if constexpr (std::is_same_v<T, eng::Vector2> && !Form::kVector2IsRecord) {
            eng::json_text::PrintString(json_form::Vector2Text(value), out);
        } else if constexpr (SavedRecord<T>) {
            PrintRecord(value, out);
        } else if constexpr (kIsNullable<T>) {
            if (value) {
                PrintValue(*value, out);
            } else {
                out += "null";
            }
        } else {
            static_assert(kNoSavedForm<T>, "this kind of value has no saved form");
        }
    }

    template <class T>
    static void PrintElement(const T& value, std::string& out) {
        if constexpr (std::is_enum_v<T> && !Form::kEnumElementsAsNumbers) {
            throw JsonConvertError("a list of enumeration values has no saved form");
        } else {
            PrintValue(value, out);
        }
    }

    // Map keys are distinct texts (KeyText of distinct keys), so every entry is a member of its own.
    template <class M>
    static void PrintMap(const M& map, std::string& out) {
        using K = typename json_form::MapTraits<M>::Key;
        using V = typename json_form::MapTraits<M>::Value;
        out += '{';
        bool first = true;
        for (const auto& entry : map) {
            const auto& value = entry.second;
            std::string name = JsonCodec<Form>::KeyText(entry.first);
            if constexpr (std::is_enum_v<K> && json_form::kIsNullable<V>) {
                if (json_form::IsNone(value)) {
                    JsonConvertError error("a map keyed by an enumeration cannot hold a missing value");
                    error.AddPlace(name);
                    throw error;
                }
            }
            out.append(first ? "\"" : ",\"", first ? 1 : 2);
            first = false;
            if constexpr (std::is_same_v<K, std::string>) {
                eng::json_text::PrintStringBody(name, out);
            } else {
                out += name;  // the digits of a number need no escapes
            }
            out.append("\":", 2);
            Placed(name, [&] { PrintValue(value, out); });
        }
        out += '}';
    }

    template <class L>
    static void PrintList(const L& list, std::string& out, bool skipNone = false) {
        out += '[';
        bool first = true;
        std::size_t index = 0;
        for (const auto& element : list) {
            if (!(skipNone && json_form::IsNone(element))) {
                if (!first) out += ',';
                first = false;
                Placed(std::to_string(index), [&] { PrintElement(element, out); });
            }
            ++index;
        }
        out += ']';
    }

private:
    // A record's field names are distinct (checked for every record the writer meets), so each
    // field is a member of its own, in the field list's order.
    template <SavedRecord T>
    static void PrintFields(const T& record, std::string& out) {
        static_assert(DistinctFieldNames<T>(), "a record names two fields alike");
        static_assert(PlainFieldNames<T>(), "a field name needs escapes in JSON");
        out += '{';
        bool first = true;
        ForEachField<T>([&](const auto& field) {
            if (!Form::kSkippedField.empty() && field.name == Form::kSkippedField) return;
            // field names are plain characters (checked above): written as they stand
            out.append(first ? "\"" : ",\"", first ? 1 : 2);
            first = false;
            out.append(field.name);
            out.append("\":", 2);
            Placed(field.name, [&] { PrintValue(record.*(field.member), out); });
        });
        out += '}';
    }

    template <SavedRecord T>
    static constexpr bool DistinctFieldNames() {
        constexpr std::size_t count = FieldCount<T>();
        std::array<std::string_view, count> names{};
        std::size_t at = 0;
        ForEachField<T>([&](const auto& field) { names[at++] = field.name; });
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; j < count; ++j)
                if (names[i] == names[j]) return false;
        return true;
    }

    template <SavedRecord T>
    static constexpr bool PlainFieldNames() {
        bool plain = true;
        ForEachField<T>([&](const auto& field) {
            for (char c : field.name) plain = plain && c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        });
        return plain;
    }

    template <class F>
    static void Placed(std::string_view place, F&& step) {
        try {
            step();
        } catch (JsonConvertError& error) {
            error.AddPlace(place);
            throw;
        }
    }
};
