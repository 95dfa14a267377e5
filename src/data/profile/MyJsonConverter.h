#pragma once
// The one save format of the game: the profile entry, the cloud and server copies, the resume
// snapshot, the maze set and the simulated ranking all store their records through it.
#include <string>

#include "data/profile/JsonConverterOps.h"

class MyJsonConverter : public JsonConverterOps<ProfileJsonForm> {
public:
    // "key#value;" for every entry in order (enumerations as their numbers); a debugging aid.
    template <class M>
    static std::string DictionaryToString(const M& d) {
        std::string text;
        for (const auto& [key, value] : d) {
            text += json_form::ScalarText(key);
            text += '#';
            text += json_form::ScalarText(value);
            text += ';';
        }
        return text;
    }
};
