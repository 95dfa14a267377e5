#pragma once
// Member names of the game's enumerations, for the text forms of records. A value that is no
// member reads as its number, the way the game has always printed unknown values.
#include <span>
#include <string>

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E>
std::string NameOfEnum(std::span<const EnumName<E>> names, E value) {
    for (const auto& entry : names) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(static_cast<long long>(value));
}
