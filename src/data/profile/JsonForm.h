#pragma once
// The JSON form of saved records: how each kind of field is written and read back, walked over
// the record's field list (RecordFields.h). One walker serves two forms that differ in a few
// points (ProfileJsonForm for the save and everything stored like it, ServerJsonForm for the
// server's records); MyJsonConverter and MyServerJsonConverter are their public faces.
//
// Reading is built for outside input (saves, cloud and server copies): it follows the record's
// types, not the text, so its depth is bounded by the record; every number is parsed without
// overflow; and anything that does not fit ends the conversion with a JsonConvertError that says
// where and why, never a crash.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "data/profile/ContentRecordFields.h"
#include "data/profile/NumberText.h"
#include "data/profile/RecordFields.h"
#include "data/profile/SavedNumberText.h"

// The enumerations whose maps the forms can read back (declared where they belong).
enum class SkillTreeType;
enum class SubActionButtonMode;
enum class MultiPlayMode;
enum class EventWeekType;
enum class SubRuneType;

// A conversion that cannot go on. `place` is the path of the field, key or index where it
// happened ("userWarriorMap.1.warriorGearSlot.7.itemId"), `reason` what was wrong.
class JsonConvertError : public std::runtime_error {
public:
    explicit JsonConvertError(std::string reason);
    const std::string& place() const { return place_; }
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override { return text_.c_str(); }
    // Called while the error leaves a field, key or index: the path grows towards the root.
    void AddPlace(std::string_view name);

private:
    std::string reason_;
    std::string place_;
    std::string text_;
};

// Text from the input, cut short for an error message.
std::string QuoteForError(std::string_view text);

struct ProfileJsonForm {
    static constexpr std::string_view kSkippedField{};
    static constexpr bool kVector2IsRecord = true;
    static constexpr bool kEnumElementsAsNumbers = false;
    template <class E>
    static constexpr bool kReadsKeyEnum =
        std::is_same_v<E, EffectType> || std::is_same_v<E, SkillTreeType> || std::is_same_v<E, WeaponType> ||
        std::is_same_v<E, EquipmentType> || std::is_same_v<E, MultiPlayMode> ||
        std::is_same_v<E, SubActionButtonMode> || std::is_same_v<E, EventWeekType> || std::is_same_v<E, SubRuneType>;
    static constexpr const char* kUnreadableKeyEnum = "a map keyed by this enumeration cannot be read";
};

struct ServerJsonForm {
    static constexpr std::string_view kSkippedField = "objectPoolOnUse";
    static constexpr bool kVector2IsRecord = false;
    static constexpr bool kEnumElementsAsNumbers = true;
    template <class E>
    static constexpr bool kReadsKeyEnum =
        std::is_same_v<E, EffectType> || std::is_same_v<E, SkillTreeType> || std::is_same_v<E, WeaponType> ||
        std::is_same_v<E, EquipmentType> || std::is_same_v<E, MultiPlayMode> ||
        std::is_same_v<E, SubActionButtonMode> || std::is_same_v<E, EventWeekType> ||
        std::is_same_v<E, RarityType> || std::is_same_v<E, ItemType>;
    static constexpr const char* kUnreadableKeyEnum = "unhandled enum conversion in JsonToDictionary";
};

namespace json_form {

template <class T>
struct MapTraits : std::false_type {};
template <class K, class V, class C, class A>
struct MapTraits<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class T>
struct ListTraits : std::false_type {};
template <class E, class A>
struct ListTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class T>
struct PointerTraits : std::false_type {};
template <class E>
struct PointerTraits<std::shared_ptr<E>> : std::true_type {
    using Element = E;
};

template <class T>
struct OptionalTraits : std::false_type {};
template <class E>
struct OptionalTraits<std::optional<E>> : std::true_type {
    using Element = E;
};

template <class T>
inline constexpr bool kIsMap = MapTraits<T>::value;
template <class T>
inline constexpr bool kIsList = ListTraits<T>::value;
template <class T>
inline constexpr bool kIsPointer = PointerTraits<T>::value;
template <class T>
inline constexpr bool kIsOptional = OptionalTraits<T>::value;
// Values that can be none: written as null.
template <class T>
inline constexpr bool kIsNullable = kIsPointer<T> || kIsOptional<T>;

template <class T>
bool IsNone(const T& value) {
    if constexpr (kIsNullable<T>) {
        return !value;
    } else {
        return false;
    }
}

template <class>
inline constexpr bool kNoSavedForm = false;

// The text of a number, boolean or string node as the reader parses it.
std::string NodeText(const eng::Json& node);
// Lenient reads of field values: text that is no number gives 0.
float LenientFloat(const eng::Json& node);
double LenientDouble(const eng::Json& node);

// The scalars that are read from their text: whole numbers, floats, doubles, booleans.
template <class T>
inline constexpr bool kIsTextScalar = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                      std::is_same_v<T, uint64_t> || std::is_same_v<T, float> ||
                                      std::is_same_v<T, double> || std::is_same_v<T, bool>;

// A scalar's default text form (an enumeration as its number), as the flat "key#value;" text
// holds it.
template <class T>
std::string ScalarText(const T& value) {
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
        static_assert(kNoSavedForm<T>, "only scalars have a text form");
    }
}

// A scalar from its default text form (an enumeration from its number), or nothing.
template <class T>
std::optional<T> ParseScalarText(std::string_view text) {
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
        static_assert(kNoSavedForm<T>, "only scalars convert from text");
    }
}

template <class T>
constexpr const char* ScalarKindName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    if constexpr (std::is_same_v<T, int32_t>) return "integer";
    if constexpr (std::is_same_v<T, int64_t>) return "64-bit integer";
    if constexpr (std::is_same_v<T, uint64_t>) return "unsigned 64-bit integer";
    return "number";
}

[[noreturn]] void ThrowNotA(const eng::Json& node, const char* kind);

// Strict reads: text that is no such value ends the conversion.
template <class T>
T StrictScalar(const eng::Json& node) {
    auto value = ParseScalarText<T>(NodeText(node));
    if (!value) ThrowNotA(node, ScalarKindName<T>());
    return *value;
}
int32_t Int32Key(std::string_view name);
int64_t Int64Key(std::string_view name);
std::string Vector2Text(const eng::Vector2& value);

}  // namespace json_form

template <class Form>
class JsonCodec {
public:
    // ---- writing -------------------------------------------------------------------------

    // A record as an object of its fields; an item is written as its actual class. With
    // `onlyFields`, only the record's own top-level fields of those names.
    template <SavedRecord T>
    static eng::Json WriteRecord(const T& record, const std::vector<std::string>* onlyFields = nullptr) {
        if constexpr (std::is_same_v<T, GameItem>) {
            return VisitItemClass(record, [&](const auto& item) { return WriteFields(item, onlyFields); });
        } else {
            return WriteFields(record, onlyFields);
        }
    }

    // A field or map value of any saved kind.
    template <class T>
    static eng::Json WriteValue(const T& value) {
        using namespace json_form;
        if constexpr (kIsMap<T>) {
            return WriteMap(value);
        } else if constexpr (kIsList<T>) {
            return WriteList(value);
        } else if constexpr (std::is_enum_v<T>) {
            return eng::Json(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
        } else if constexpr (std::is_same_v<T, eng::Json>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return eng::Json(NumberText(value));
        } else if constexpr (std::is_same_v<T, double>) {
            // JSON has no number for these, and a null would read back as the constructor's value
            return std::isfinite(value) ? eng::Json(value) : eng::Json(NumberText(value));
        } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
            return eng::Json(std::to_string(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return value ? eng::Json(*value) : eng::Json();
        } else if constexpr (std::is_same_v<T, eng::Vector2> && !Form::kVector2IsRecord) {
            return eng::Json(Vector2Text(value));
        } else if constexpr (SavedRecord<T>) {
            return WriteRecord(value);
        } else if constexpr (kIsNullable<T>) {
            return value ? WriteValue(*value) : eng::Json();
        } else {
            static_assert(kNoSavedForm<T>, "this kind of value has no saved form");
        }
    }

    // A list element: as a field, but enumeration values follow the form.
    template <class T>
    static eng::Json WriteElement(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            if constexpr (Form::kEnumElementsAsNumbers) {
                return WriteValue(value);
            } else {
                throw JsonConvertError("a list of enumeration values has no saved form");
            }
        } else {
            return WriteValue(value);
        }
    }

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        } else if constexpr (std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>) {
            return std::to_string(key);
        } else if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else {
            static_assert(json_form::kNoSavedForm<K>, "this kind of map key has no saved form");
        }
    }

    template <class M>
    static eng::Json WriteMap(const M& map) {
        using K = typename json_form::MapTraits<M>::Key;
        using V = typename json_form::MapTraits<M>::Value;
        eng::Json object = eng::Json::Object();
        for (const auto& entry : map) {
            const auto& value = entry.second;
            std::string name = KeyText(entry.first);
            if constexpr (std::is_enum_v<K> && json_form::kIsNullable<V>) {
                if (json_form::IsNone(value)) {
                    JsonConvertError error("a map keyed by an enumeration cannot hold a missing value");
                    error.AddPlace(name);
                    throw error;
                }
            }
            object.Set(name, Placed(name, [&] { return WriteValue(value); }));
        }
        return object;
    }

    template <class L>
    static eng::Json WriteList(const L& list, bool skipNone = false) {
        eng::Json array = eng::Json::Array();
        std::size_t index = 0;
        for (const auto& element : list) {
            if (!(skipNone && json_form::IsNone(element))) {
                array.Append(Placed(std::to_string(index), [&] { return WriteElement(element); }));
            }
            ++index;
        }
        return array;
    }

    // ---- reading -------------------------------------------------------------------------

    // Fills the record from an object: a missing or null member leaves its field as it is,
    // members that match no field are ignored. An item is filled as its actual class.
    template <SavedRecord T>
    static void ReadRecord(T& record, const eng::Json& node) {
        if constexpr (std::is_same_v<T, GameItem>) {
            VisitItemClass(record, [&](auto& item) { ReadFields(item, node); });
        } else {
            ReadFields(record, node);
        }
    }

    // A field from a member that is present and not null; nested maps, lists and records are
    // made anew, never merged into what the field held.
    template <class T>
    static void ReadField(T& field, const eng::Json& node) {
        using namespace json_form;
        if constexpr (std::is_same_v<T, bool>) {
            field = node.AsBool();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            field = node.AsInt();
        } else if constexpr (std::is_same_v<T, float>) {
            field = LenientFloat(node);
        } else if constexpr (std::is_same_v<T, double>) {
            field = LenientDouble(node);
        } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
            field = StrictScalar<T>(node);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
            field = node.AsString();
        } else if constexpr (std::is_enum_v<T>) {
            field = static_cast<T>(node.AsInt());
        } else if constexpr (kIsMap<T>) {
            T fresh;
            ReadMapInto(fresh, node);
            field = std::move(fresh);
        } else if constexpr (kIsList<T>) {
            T fresh;
            ReadListInto(fresh, node);
            field = std::move(fresh);
        } else if constexpr (std::is_same_v<T, eng::Json>) {
            field = node;
        } else if constexpr (std::is_same_v<T, eng::Vector2> && !Form::kVector2IsRecord) {
            throw JsonConvertError("a 2-vector cannot be read in this form");
        } else if constexpr (SavedRecord<T>) {
            T fresh{};
            ReadRecord(fresh, node);
            field = std::move(fresh);
        } else if constexpr (kIsPointer<T>) {
            field = ReadPointee<typename PointerTraits<T>::Element>(node);
        } else if constexpr (kIsOptional<T>) {
            typename OptionalTraits<T>::Element fresh{};
            ReadField(fresh, node);
            field = std::move(fresh);
        } else {
            static_assert(kNoSavedForm<T>, "this kind of value has no saved form");
        }
    }

    template <class K>
    static K ReadKey(std::string_view name) {
        if constexpr (std::is_same_v<K, int32_t>) {
            return json_form::Int32Key(name);
        } else if constexpr (std::is_same_v<K, int64_t>) {
            return json_form::Int64Key(name);
        } else if constexpr (std::is_same_v<K, std::string>) {
            return std::string(name);
        } else if constexpr (std::is_enum_v<K>) {
            // any number is taken, members or not: saves hold slot numbers outside the enumeration
            if constexpr (Form::template kReadsKeyEnum<K>) {
                return static_cast<K>(json_form::Int32Key(name));
            } else {
                throw JsonConvertError(Form::kUnreadableKeyEnum);
            }
        } else {
            static_assert(json_form::kNoSavedForm<K>, "this kind of map key has no saved form");
        }
    }

    // A map value from its member's text form; null gives none, an empty container or a fresh
    // record.
    template <class V>
    static V ReadMapValue(const eng::Json& node) {
        using namespace json_form;
        if constexpr (kIsTextScalar<V>) {
            return StrictScalar<V>(node);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return node.AsString();
        } else if constexpr (std::is_enum_v<V>) {
            throw JsonConvertError("a map of enumeration values cannot be read");
        } else {
            V value{};
            if (!node.IsNull()) ReadField(value, node);
            return value;
        }
    }

    // A list element; null gives 0, false, an empty text, none for a nullable text, or a fresh
    // record.
    template <class E>
    static E ReadElement(const eng::Json& node) {
        using namespace json_form;
        if constexpr (kIsPointer<E>) {
            using R = typename PointerTraits<E>::Element;
            if (node.IsNull()) return std::make_shared<R>();
            return ReadPointee<R>(node);
        } else if constexpr (std::is_same_v<E, std::optional<std::string>>) {
            if (node.IsNull()) return std::nullopt;
            return node.AsString();
        } else {
            E value{};
            if (node.IsNull()) return value;
            // ints and booleans read as fields do; the other scalars from their text, strictly
            if constexpr (kIsTextScalar<E> && !std::is_same_v<E, int32_t> && !std::is_same_v<E, bool>) {
                value = StrictScalar<E>(node);
            } else {
                ReadField(value, node);
            }
            return value;
        }
    }

    // Adds the entries of an object to `map`; null adds nothing. A key already present ends
    // the conversion.
    template <class M>
    static void ReadMapInto(M& map, const eng::Json& node) {
        using K = typename json_form::MapTraits<M>::Key;
        using V = typename json_form::MapTraits<M>::Value;
        if (node.IsNull()) return;
        ExpectKind(node, eng::JsonType::Object);
        for (const auto& entry : node.MemberList()) {
            const std::string& name = entry.first;
            const eng::Json& member = entry.second;
            Placed(name, [&] {
                K key = ReadKey<K>(name);
                V value = ReadMapValue<V>(member);
                if (!map.emplace(std::move(key), std::move(value)).second) {
                    throw JsonConvertError("the key is already in the map");
                }
            });
        }
    }

    // Appends the elements of an array to `list`; null adds nothing.
    template <class L>
    static void ReadListInto(L& list, const eng::Json& node) {
        using E = typename json_form::ListTraits<L>::Element;
        if (node.IsNull()) return;
        ExpectKind(node, eng::JsonType::Array);
        list.reserve(list.size() + node.Count());
        std::size_t index = 0;
        for (const eng::Json& element : node.ElementList()) {
            list.push_back(Placed(std::to_string(index++), [&] { return ReadElement<E>(element); }));
        }
    }

    // The array's length; each element that is not null converted in its place.
    template <class L>
    static void ReadArrayInto(L& array, const eng::Json& node) {
        using E = typename json_form::ListTraits<L>::Element;
        if (node.IsNull()) return;
        ExpectKind(node, eng::JsonType::Array);
        L fresh(node.Count());
        std::size_t index = 0;
        for (const eng::Json& element : node.ElementList()) {
            if (!element.IsNull()) {
                fresh[index] = Placed(std::to_string(index), [&] { return ReadElement<E>(element); });
            }
            ++index;
        }
        array = std::move(fresh);
    }

private:
    template <SavedRecord T>
    static eng::Json WriteFields(const T& record, const std::vector<std::string>* onlyFields) {
        eng::Json object = eng::Json::Object();
        ForEachField<T>([&](const auto& field) {
            if (!Form::kSkippedField.empty() && field.name == Form::kSkippedField) return;
            if (onlyFields && !Contains(*onlyFields, field.name)) return;
            object.Set(std::string(field.name), Placed(field.name, [&] { return WriteValue(record.*(field.member)); }));
        });
        return object;
    }

    template <SavedRecord T>
    static void ReadFields(T& record, const eng::Json& node) {
        ExpectKind(node, eng::JsonType::Object);
        ForEachField<T>([&](const auto& field) {
            const eng::Json* member = node.Find(field.name);
            if (member == nullptr || member->IsNull()) return;
            Placed(field.name, [&] { ReadField(record.*(field.member), *member); });
        });
    }

    // A new record of the declared class; a record declared as an item is made as the class
    // its "itemType" names (a missing one gives a plain item).
    template <SavedRecord R>
    static std::shared_ptr<R> ReadPointee(const eng::Json& node) {
        ExpectKind(node, eng::JsonType::Object);
        if constexpr (std::is_same_v<R, GameItem>) {
            GameItemPtr item = GameItem::MakeForItemType(static_cast<ItemType>(node["itemType"].AsInt()));
            ReadRecord(*item, node);
            return item;
        } else {
            auto record = std::make_shared<R>();
            ReadRecord(*record, node);
            return record;
        }
    }

    static void ExpectKind(const eng::Json& node, eng::JsonType kind) {
        if (node.Type() != kind) {
            throw JsonConvertError(std::string("expected ") + eng::JsonTypeName(kind) + ", found " +
                                   eng::JsonTypeName(node.Type()));
        }
    }

    static bool Contains(const std::vector<std::string>& names, std::string_view name) {
        for (const auto& n : names) {
            if (n == name) return true;
        }
        return false;
    }

    // Runs `step`, naming `place` in any error that leaves it.
    template <class F>
    static decltype(auto) Placed(std::string_view place, F&& step) {
        try {
            return step();
        } catch (JsonConvertError& error) {
            error.AddPlace(place);
            throw;
        }
    }
};
