/*
 * Chooses a copy or comparison rule at compile time from the shape of each type, then recurses
 * into containers and pointers. CopySavedFields and SameSavedFields walk a record's field list and
 * pass each member to DeepCopy or SameValue. The order of the constexpr branches matters, since
 * some types fit more than one test.
 */
#pragma once
// Copies and comparisons of saved values that follow the field lists: a copy owns its items
// and nested records (nothing is shared with the source), and two values are the same when
// every saved field is, items of the same class, floats bit for bit.
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/json/Json.h"
#include "data/profile/ContentRecordFields.h"
#include "data/profile/RecordFields.h"

// A copy of an item as its own class.
inline GameItemPtr DuplicateItem(const GameItem& item) {
    return VisitItemClass(item, [](const auto& derived) -> GameItemPtr {
        return std::make_shared<std::remove_cvref_t<decltype(derived)>>(derived);
    });
}

// Declared ahead because CopySavedFields calls it for members such as int or std::map, whose
// namespaces would not lead the compiler to a template declared later.
template <class T>
T DeepCopy(const T& value);

template <SavedRecord T>
void CopySavedFields(T& to, const T& from) {
    // Members missing from the field list keep the value they had in the target.
    ForEachField<T>([&](const auto& field) { to.*(field.member) = DeepCopy(from.*(field.member)); });
}

template <class T>
T DeepCopy(const T& value) {
    // Maps are tested first, as they would also pass the sequence test below but have no reserve
    // or push_back. Keys arrive in order, so the end is the right hint.
    if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
        T copy;
        for (const auto& [key, element] : value) copy.emplace_hint(copy.end(), key, DeepCopy(element));
        return copy;
    } else if constexpr (requires { typename T::value_type; typename T::allocator_type; } &&
                         !std::is_same_v<T, std::string>) {
        T copy;
        copy.reserve(value.size());
        for (const auto& element : value) copy.push_back(DeepCopy(element));
        return copy;
    } else if constexpr (std::is_same_v<T, GameItemPtr>) {
        // This must come before the general pointer branch, which would copy just the GameItem
        // part of a derived item.
        return value ? DuplicateItem(*value) : nullptr;
    } else if constexpr (requires { typename T::element_type; }) {
        using R = typename T::element_type;
        return value ? std::make_shared<R>(*value) : nullptr;
    } else {
        // A nested record ends up here too and is copied by its own copy constructor, not by
        // CopySavedFields.
        return value;
    }
}

template <class T>
bool SameValue(const T& a, const T& b);

template <SavedRecord T>
bool SameSavedFields(const T& a, const T& b) {
    bool same = true;
    ForEachField<T>([&](const auto& field) { same = same && SameValue(a.*(field.member), b.*(field.member)); });
    return same;
}

template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        // Bitwise, a NaN equals the same NaN, while 0.0 and -0.0 differ.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (std::is_same_v<T, GameItem>) {
        // Equal dynamic classes are what make the static_cast of b below valid.
        if (typeid(a) != typeid(b)) return false;
        return VisitItemClass(a, [&](const auto& derived) {
            using D = std::remove_cvref_t<decltype(derived)>;
            return SameSavedFields(derived, static_cast<const D&>(b));
        });
    } else if constexpr (SavedRecord<T>) {
        return SameSavedFields(a, b);
    } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (!(i->first == j->first) || !SameValue(i->second, j->second)) return false;
        }
        return true;
    } else if constexpr (requires { typename T::value_type; typename T::allocator_type; } &&
                         !std::is_same_v<T, std::string>) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (requires { typename T::element_type; }) {
        // Two nulls are equal, and one null differs from any object; otherwise the objects count,
        // not their addresses.
        if (!a || !b) return !a && !b;
        return SameValue(*a, *b);
    } else if constexpr (requires { a.has_value(); *a; } && !std::is_same_v<T, std::string>) {
        if (!a || !b) return !a && !b;
        return SameValue(*a, *b);
    } else {
        return a == b;
    }
}
