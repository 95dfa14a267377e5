#pragma once
// Small extensions used across the game: numbers as bit sets, switching an object on or off only
// when its state differs, reading a whole number out of a text, swapping list elements.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/profile/Debug.h"

namespace eng {
class GameObject;
}

// A 32- or 64-bit integer, signed or not, used as a set of bits: bit n has the value 2^n.
template <class T>
concept BitSetWord = std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, int64_t> ||
                     std::same_as<T, uint64_t>;

class MyExtensions {
public:
    // The operations never change the caller's variable: they return the new set. A negative bit
    // number leaves the set unchanged (or answers false); one at or above the width is taken
    // modulo the width, so bit 33 of a 32-bit set is bit 1.
    template <BitSetWord T>
    static bool ContainBit(T value, int nthBit) {
        if (nthBit < 0) return false;
        return (Unsigned(value) & Bit<T>(nthBit)) != 0;
    }
    template <BitSetWord T>
    static T AddBit(T value, int nthBit) {
        if (nthBit < 0) return value;
        return static_cast<T>(Unsigned(value) | Bit<T>(nthBit));
    }
    template <BitSetWord T>
    static T RemoveBit(T value, int nthBit) {
        if (nthBit < 0) return value;
        return static_cast<T>(Unsigned(value) & ~Bit<T>(nthBit));
    }
    // Exactly the lowest `numberOfBits` bits are set and no other.
    template <BitSetWord T>
    static bool ContainAllBits(T value, int numberOfBits) {
        if (numberOfBits < 0) return false;
        return Unsigned(value) == static_cast<std::make_unsigned_t<T>>(Bit<T>(numberOfBits) - 1);
    }

    // Switches the object only when its own active flag differs, so an unchanged state sends no
    // activation events. Nothing for none.
    static void BetterSetActive(eng::GameObject* gameObject, bool active);
    // The decimal integer that the whole text holds (spaces around it allowed), or -1.
    static int StringToNumber(std::string_view str);
    // Exchanges two elements in place and returns the same list; an index outside the list is
    // logged and changes nothing.
    template <class T>
    static std::vector<T>& Swap(std::vector<T>& list, int indexA, int indexB) {
        const auto size = static_cast<int>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= size || indexB >= size) {
            Debug::LogErrorFormat("Swap: index {0} or {1} is outside a list of {2}", indexA, indexB, size);
            return list;
        }
        std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
        return list;
    }
    // Empties a text being built; nothing for none.
    static void Clear(std::string* builder) {
        if (builder != nullptr) builder->clear();
    }

private:
    template <BitSetWord T>
    static std::make_unsigned_t<T> Unsigned(T value) {
        return static_cast<std::make_unsigned_t<T>>(value);
    }
    template <BitSetWord T>
    static std::make_unsigned_t<T> Bit(int nthBit) {
        constexpr int kWidth = static_cast<int>(sizeof(T) * 8);
        return static_cast<std::make_unsigned_t<T>>(std::make_unsigned_t<T>{1} << (nthBit % kWidth));
    }
};
