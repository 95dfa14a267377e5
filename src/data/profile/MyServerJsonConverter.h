#pragma once
// The server's JSON form: the save form but for a skipped pool field, 2-vectors as text, lists
// of enumeration values as numbers and a different set of enumerations readable as map keys;
// plus the reader of the flat "key#value;" text.
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/JsonConverterOps.h"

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
            auto value = json_form::ParseScalarText<T>(text);
            if (!value) throw JsonConvertError(QuoteForError(text) + " does not convert");
            return *value;
        }
    }

private:
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static bool IsBlank(std::string_view text);
};
