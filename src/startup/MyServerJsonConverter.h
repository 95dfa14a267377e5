#pragma once
// The server's JSON form: the save form but for a skipped pool field, 2-vectors as text, lists
// of enumeration values as numbers and a different set of enumerations readable as map keys;
// plus the reader of the flat "key#value;" text.
#include <string>
#include <string_view>
#include <vector>

#include "startup/JsonConverterOps.h"
#include "startup/MyJsonConverter.h"

class MyServerJsonConverter : public JsonConverterOps<ServerJsonForm> {
public:
    // Field names that are never written.
    static const std::vector<std::string>& specialFields();

    // Adds the entries of "1#10;2#20;": pieces split at ";", blank ones skipped, each split at
    // "#" into key and value (a piece without "#" is skipped, parts after the second ignored).
    // A key already present, or a part that does not convert, ends the call with an error.
    template <class M>
    static void StringToDictionary(M& kv, std::string_view json) {
        using K = typename json_form::MapTraits<M>::Key;
        using V = typename json_form::MapTraits<M>::Value;
        for (std::string_view piece : Split(json, ';')) {
            if (IsBlank(piece)) continue;
            std::vector<std::string_view> parts = Split(piece, '#');
            if (parts.size() < 2) continue;
            K key = FromText<K>(parts[0]);
            V value = FromText<V>(parts[1]);
            if (!kv.emplace(std::move(key), std::move(value)).second) {
                throw JsonConvertError("the key " + QuoteForError(parts[0]) + " is already in the map");
            }
        }
    }

    // A scalar from its default text form.
    template <class T>
    static T FromText(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else {
            auto value = ParseScalar<T>(text);
            if (!value) throw JsonConvertError(QuoteForError(text) + " does not convert");
            return *value;
        }
    }

private:
    template <class T>
    static std::optional<T> ParseScalar(std::string_view text) {
        if constexpr (std::is_enum_v<T>) {
            auto number = ParseInt32Text(text);
            return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBoolText(text);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return ParseInt32Text(text);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return ParseInt64Text(text);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            return ParseUInt64Text(text);
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloatText(text);
        } else if constexpr (std::is_same_v<T, double>) {
            return ParseDoubleText(text);
        } else {
            static_assert(json_form::kNoSavedForm<T>, "only scalars convert from text");
        }
    }

    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static bool IsBlank(std::string_view text);
};
