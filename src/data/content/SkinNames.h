#pragma once
// The hero models' skin names as the pages call them. Two tables name the tenth hero's model
// differently ("Girl_6" in the camera page's, "NoName_3" in the lucky walk's); both names lead to
// the one skin template.
#include <string>
#include <string_view>

namespace skin_names {

// The preview model's name of a hero id, or empty for an id without one.
inline std::string PreviewName(int heroId) {
    switch (heroId) {
        case 15001: return "Girl_4";
        case 15002: return "Boy_1";
        case 15003: return "Girl_2";
        case 15004: return "Boy_3";
        case 15005: return "Boy_2";
        case 15006: return "Girl_3";
        case 15007: return "Cat_1";
        case 15008: return "Girl_1";
        case 15009: return "Girl_5";
        case 15010: return "Girl_6";
        case 15011: return "Squid_Pink";
        default: return {};
    }
}

// The template path of a skin name: "Skin/" and the name, with the other table's name of the
// tenth hero read as its model's own.
inline std::string TemplatePath(std::string_view name) {
    if (name == "NoName_3") name = "Girl_6";
    return "Skin/" + std::string(name);
}

}  // namespace skin_names
