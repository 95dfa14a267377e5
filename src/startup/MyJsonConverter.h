#pragma once
// The one save format of the game: the profile entry, the cloud and server copies, the resume
// snapshot, the maze set and the simulated ranking all store their records through it.
#include <string>

#include "startup/JsonConverterOps.h"

class MyJsonConverter : public JsonConverterOps<ProfileJsonForm> {
public:
    // "key#value;" for every entry in order (enumerations as their numbers); a debugging aid.
    template <class M>
    static std::string DictionaryToString(const M& d) {
        std::string text;
        for (const auto& [key, value] : d) {
            text += ScalarText(key);
            text += '#';
            text += ScalarText(value);
            text += ';';
        }
        return text;
    }

    // A scalar's default text form, as DictionaryToString writes it and StringToDictionary of
    // the server form reads it.
    template <class T>
    static std::string ScalarText(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return NumberText(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            static_assert(json_form::kNoSavedForm<T>, "only scalars have a text form");
        }
    }
};
