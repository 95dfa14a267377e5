#pragma once
// The shape of a saved record's JSON, checked before the record is filled from it. The reader
// alone is lenient with scalars (text that is no number reads as 0, an object where a number
// belongs reads as 0), so an edited or damaged save such as {"userCoin":"lots"} would otherwise
// load as a blank profile. The check walks the record's own field list, so it accepts exactly
// what the writer writes: whole numbers as numbers or their decimal text, floats as numbers or
// their text, booleans as booleans or "True"/"False", texts as strings, maps as objects, lists
// as arrays, records as objects. A missing or null member is accepted everywhere, because older
// saves lack the fields added since and the reader keeps the field's value for them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/Json.h"
#include "data/profile/ContentRecordFields.h"
#include "data/profile/JsonForm.h"
#include "data/profile/SavedNumberText.h"

// What the check found: nothing when the JSON has the record's shape, else where and why.
struct ShapeVerdict {
    bool refused = false;
    std::string reason;

    static ShapeVerdict Accepted() { return {}; }
    static ShapeVerdict Refused(std::string why) { return {true, std::move(why)}; }
};

// The saved profile: its shape, and the members without which a text is no profile at all.
ShapeVerdict CheckProfileShape(const eng::Json& root);

// Every profile the game has ever written holds these (present and not null): the writer writes
// every field, and these were among the first. A text without them is no profile, however well
// formed.
inline constexpr std::string_view kProfileCoreMembers[] = {"userLv", "userCoin", "userGem", "userWarriorMap"};

namespace profile_shape {

// Names the place of a fault as the reader's errors do ("userWarriorMap.1.warriorLv").
std::string Join(std::string_view path, std::string_view name);
ShapeVerdict Wrong(std::string_view path, const eng::Json& node, const char* wanted);

template <class T>
ShapeVerdict CheckValue(const eng::Json& node, const std::string& path);

template <class T>
ShapeVerdict CheckWhole(const eng::Json& node, const std::string& path, const char* wanted) {
    if (node.IsNumber()) {
        if (node.IsInteger()) {
            if constexpr (std::is_same_v<T, uint64_t>) {
                return node.ToDouble().value_or(-1) >= 0 ? ShapeVerdict::Accepted() : Wrong(path, node, wanted);
            } else {
                const std::optional<int64_t> value = node.ToInt64();
                if (value && *value >= std::numeric_limits<T>::min() && *value <= std::numeric_limits<T>::max()) {
                    return ShapeVerdict::Accepted();
                }
            }
        }
        return Wrong(path, node, wanted);
    }
    if (node.IsString()) {
        bool parsed = false;
        if constexpr (std::is_same_v<T, int32_t>) parsed = ParseInt32Text(node.AsString()).has_value();
        if constexpr (std::is_same_v<T, int64_t>) parsed = ParseInt64Text(node.AsString()).has_value();
        if constexpr (std::is_same_v<T, uint64_t>) parsed = ParseUInt64Text(node.AsString()).has_value();
        if (parsed) return ShapeVerdict::Accepted();
    }
    return Wrong(path, node, wanted);
}

template <SavedRecord R>
ShapeVerdict CheckFields(const eng::Json& node, const std::string& path) {
    if (!node.IsObject()) return Wrong(path, node, "an object");
    ShapeVerdict verdict;
    ForEachField<R>([&](const auto& field) {
        if (verdict.refused) return;
        const eng::Json* member = node.Find(field.name);
        if (member == nullptr || member->IsNull()) return;
        using F = typename std::remove_cvref_t<decltype(field)>::Type;
        verdict = CheckValue<F>(*member, Join(path, field.name));
    });
    return verdict;
}

template <SavedRecord R>
ShapeVerdict CheckRecord(const eng::Json& node, const std::string& path) {
    if constexpr (std::is_same_v<R, GameItem>) {
        if (!node.IsObject()) return Wrong(path, node, "an object");
        // an item is read as the class its "itemType" names, so that member decides the fields
        if (const eng::Json* type = node.Find("itemType"); type && !type->IsNull()) {
            ShapeVerdict kind = CheckWhole<int32_t>(*type, Join(path, "itemType"), "a whole number");
            if (kind.refused) return kind;
        }
        GameItemPtr item = GameItem::MakeForItemType(static_cast<ItemType>(node["itemType"].AsInt()));
        return VisitItemClass(*item, [&](auto& actual) {
            return CheckFields<std::remove_cvref_t<decltype(actual)>>(node, path);
        });
    } else {
        return CheckFields<R>(node, path);
    }
}

template <class T>
ShapeVerdict CheckValue(const eng::Json& node, const std::string& path) {
    using namespace json_form;
    if (node.IsNull()) return ShapeVerdict::Accepted();
    if constexpr (std::is_same_v<T, bool>) {
        if (node.IsBool() || (node.IsString() && ParseBoolText(node.AsString()))) return ShapeVerdict::Accepted();
        return Wrong(path, node, "a boolean");
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
        return CheckWhole<int32_t>(node, path, "a whole number");
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
        return CheckWhole<T>(node, path, "a whole number");
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (node.IsNumber()) return ShapeVerdict::Accepted();
        const bool text = std::is_same_v<T, float> ? ParseFloatText(node.AsString()).has_value()
                                                   : ParseDoubleText(node.AsString()).has_value();
        if (node.IsString() && text) return ShapeVerdict::Accepted();
        return Wrong(path, node, "a number");
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        return node.IsString() ? ShapeVerdict::Accepted() : Wrong(path, node, "a string");
    } else if constexpr (std::is_same_v<T, eng::Json>) {
        return ShapeVerdict::Accepted();
    } else if constexpr (kIsMap<T>) {
        if (!node.IsObject()) return Wrong(path, node, "an object");
        for (const auto& [name, member] : node.MemberList()) {
            ShapeVerdict verdict = CheckValue<typename MapTraits<T>::Value>(member, Join(path, name));
            if (verdict.refused) return verdict;
        }
        return ShapeVerdict::Accepted();
    } else if constexpr (kIsList<T>) {
        if (!node.IsArray()) return Wrong(path, node, "an array");
        std::size_t index = 0;
        for (const eng::Json& element : node.ElementList()) {
            ShapeVerdict verdict =
                CheckValue<typename ListTraits<T>::Element>(element, Join(path, std::to_string(index++)));
            if (verdict.refused) return verdict;
        }
        return ShapeVerdict::Accepted();
    } else if constexpr (kIsPointer<T>) {
        return CheckRecord<typename PointerTraits<T>::Element>(node, path);
    } else if constexpr (kIsOptional<T>) {
        return CheckValue<typename OptionalTraits<T>::Element>(node, path);
    } else if constexpr (SavedRecord<T>) {
        return CheckRecord<T>(node, path);
    } else {
        static_assert(kNoSavedForm<T>, "this kind of value has no saved form");
    }
}

}  // namespace profile_shape

// Any saved record (the resume snapshot, a profile's nested records): its JSON's shape.
template <SavedRecord R>
ShapeVerdict CheckRecordShape(const eng::Json& root) {
    return profile_shape::CheckRecord<R>(root, "");
}
