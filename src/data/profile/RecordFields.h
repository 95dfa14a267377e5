#pragma once
// Saved records name their fields once: a list of (name, member) pairs in declaration order,
// the class's own fields first and then its base class's. The JSON writer, the JSON reader and
// the deep comparison all walk this one list, so the saved form and its reader cannot drift
// apart, and the JSON member names are the field names letter for letter.
//
//   template <> struct RecordFields<SaveTreasureBoxClass> {
//       static constexpr auto fields = std::tuple{SAVED_FIELD(SaveTreasureBoxClass, id), ...};
//   };
//   template <> struct RecordFields<GameEquip> {
//       static constexpr auto fields = WithBaseFields<GameItem>(std::tuple{...own fields...});
//   };
#include <string_view>
#include <tuple>

#include "platform/core/Math.h"

template <class C, class M>
struct SavedField {
    using Owner = C;
    using Type = M;
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr SavedField<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

// The field's name is the member's name.
#define SAVED_FIELD(Class, member) Field(#member, &Class::member)

// Specialised for every saved record with `static constexpr auto fields = std::tuple{...}`.
template <class T>
struct RecordFields;

template <class T>
concept SavedRecord = requires { RecordFields<T>::fields; };

// A derived record's list: its own fields, then those of its base.
template <class Base, class... Own>
constexpr auto WithBaseFields(std::tuple<Own...> own) {
    return std::tuple_cat(own, RecordFields<Base>::fields);
}

// Calls f(field) for every field of T in the saved order.
template <SavedRecord T, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, RecordFields<T>::fields);
}

template <SavedRecord T>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<std::remove_cvref_t<decltype(RecordFields<T>::fields)>>;
}

// The engine's vectors and rotation are saved as records of their components.
template <>
struct RecordFields<eng::Vector2> {
    static constexpr auto fields = std::tuple{SAVED_FIELD(eng::Vector2, x), SAVED_FIELD(eng::Vector2, y)};
};
template <>
struct RecordFields<eng::Vector3> {
    static constexpr auto fields =
        std::tuple{SAVED_FIELD(eng::Vector3, x), SAVED_FIELD(eng::Vector3, y), SAVED_FIELD(eng::Vector3, z)};
};
template <>
struct RecordFields<eng::Quaternion> {
    static constexpr auto fields = std::tuple{SAVED_FIELD(eng::Quaternion, x), SAVED_FIELD(eng::Quaternion, y),
                                              SAVED_FIELD(eng::Quaternion, z), SAVED_FIELD(eng::Quaternion, w)};
};
