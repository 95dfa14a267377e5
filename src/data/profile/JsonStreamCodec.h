#pragma once
// Saved records filled straight from their JSON text, with no tree of nodes in between: what
// JsonCodec<Form>::ReadRecord gives after profile_shape's check has accepted the tree, value for
// value. A large profile is thousands of records, and building and walking their nodes cost more
// than reading the text.
//
// Each scalar is read as the very node the tree would hold and handed to the same check and the
// same conversion the tree reader uses, so leniency and strictness cannot drift apart; only the
// walk over objects and arrays is this reader's own. It gives up (JsonStreamGiveUp, or the
// reader's or the converter's own error) at the first thing that is not plainly good: a refused
// shape, a conversion error, a repeated member name, a text fault. The caller then reads the
// text through the tree, which judges it and says why it is refused, so a refused text is
// refused with the same words either way.
#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/JsonReader.h"
#include "data/profile/JsonForm.h"
#include "data/profile/ProfileShape.h"

struct JsonStreamGiveUp {};

template <class Form>
class JsonStreamCodec {
    using Codec = JsonCodec<Form>;

public:
    // Fills `record` from the next value, which must be an object: the tree reader's ReadRecord
    // on an accepted shape. `onMember(name)` sees every member name first and returns true when
    // it has read the value itself.
    template <SavedRecord T, class OnMember>
    static void ReadFields(eng::JsonReader& in, T& record, OnMember&& onMember) {
        constexpr std::size_t count = FieldCount<T>();
        static constexpr auto names = FieldNames<T>(std::make_index_sequence<count>());
        static constexpr auto readers = FieldReaders<T>(std::make_index_sequence<count>());
        std::bitset<count> seen;
        std::vector<std::string> others;  // members that match no field, kept to find one named twice
        std::size_t next = 0;             // members mostly come in the field list's order
        in.BeginObject();
        std::string_view name;
        while (in.NextMember(name)) {
            std::size_t index = next < count && names[next] == name ? next : count;
            for (std::size_t i = 0; index == count && i < count; ++i)
                if (names[i] == name) index = i;
            if (index == count) {
                for (const std::string& other : others)
                    if (other == name) throw JsonStreamGiveUp{};
                others.emplace_back(name);
                if (!onMember(others.back())) in.Skip();
                continue;
            }
            if (seen[index]) throw JsonStreamGiveUp{};
            seen[index] = true;
            next = index + 1;
            if (onMember(names[index])) continue;
            readers[index](in, record);
        }
    }

    template <SavedRecord T>
    static void ReadFields(eng::JsonReader& in, T& record) {
        ReadFields(in, record, [](std::string_view) { return false; });
    }

    // A value that is present and not null, into `value` made anew: ReadField after CheckValue.
    template <class T>
    static void Fill(eng::JsonReader& in, T& value) {
        using namespace json_form;
        if constexpr (kIsScalarNode<T>) {
            const eng::Json node = Scalar<T>(in);
            Codec::ReadField(value, node);
        } else if constexpr (kIsMap<T>) {
            using K = typename MapTraits<T>::Key;
            using V = typename MapTraits<T>::Value;
            T fresh;
            in.BeginObject();
            std::string_view name;
            while (in.NextMember(name)) {
                K key = Codec::template ReadKey<K>(name);
                V entry = MapValue<V>(in);
                if (!fresh.emplace(std::move(key), std::move(entry)).second) throw JsonStreamGiveUp{};
            }
            value = std::move(fresh);
        } else if constexpr (kIsList<T>) {
            T fresh;
            in.BeginArray();
            while (in.NextElement()) fresh.push_back(Element<typename ListTraits<T>::Element>(in));
            value = std::move(fresh);
        } else if constexpr (kIsPointer<T>) {
            value = Pointee<typename PointerTraits<T>::Element>(in);
        } else if constexpr (kIsOptional<T>) {
            typename OptionalTraits<T>::Element fresh{};
            Fill(in, fresh);
            value = std::move(fresh);
        } else if constexpr (SavedRecord<T> && !std::is_same_v<T, GameItem>) {
            T fresh{};
            ReadFields(in, fresh);
            value = std::move(fresh);
        } else {
            // free JSON, and anything else rare: its own small tree, checked and read as the tree is
            const eng::Json node = Tree(in);
            Check<T>(node);
            Codec::ReadField(value, node);
        }
    }

    // A value's own tree, under the nesting left at this depth.
    static eng::Json Tree(eng::JsonReader& in) {
        const int depth = in.Depth();
        const std::string_view text = in.SkipCapture();
        eng::JsonParseResult parsed = eng::Json::Parse(text, {.maxBytes = text.size(), .maxDepth = kMaxDepth - depth});
        if (!parsed.Ok()) throw JsonStreamGiveUp{};
        return std::move(*parsed.value);
    }

    static constexpr int kMaxDepth = 32;

private:
    // The kinds read from a single node: numbers, booleans, texts and enumerations.
    template <class T>
    static constexpr bool kIsScalarNode = json_form::kIsTextScalar<T> || std::is_enum_v<T> ||
                                          std::is_same_v<T, std::string> ||
                                          std::is_same_v<T, std::optional<std::string>>;

    template <class T>
    static void Check(const eng::Json& node) {
        static const std::string kNoPath;
        if (profile_shape::CheckValue<T>(node, kNoPath).refused) throw JsonStreamGiveUp{};
    }

    template <class T>
    static eng::Json Scalar(eng::JsonReader& in) {
        eng::Json node = in.ReadScalar();
        Check<T>(node);
        return node;
    }

    static bool NullNext(eng::JsonReader& in) {
        if (in.PeekKind() != 'n') return false;
        in.ReadScalar();
        return true;
    }

    template <class V>
    static V MapValue(eng::JsonReader& in) {
        if (NullNext(in)) return Codec::template ReadMapValue<V>(eng::Json());
        if constexpr (kIsScalarNode<V>) {
            return Codec::template ReadMapValue<V>(Scalar<V>(in));
        } else {
            V value{};
            Fill(in, value);
            return value;
        }
    }

    template <class E>
    static E Element(eng::JsonReader& in) {
        using namespace json_form;
        if (NullNext(in)) return Codec::template ReadElement<E>(eng::Json());
        if constexpr (kIsPointer<E>) {
            return Pointee<typename PointerTraits<E>::Element>(in);
        } else if constexpr (kIsScalarNode<E>) {
            return Codec::template ReadElement<E>(Scalar<E>(in));
        } else {
            E value{};
            Fill(in, value);
            return value;
        }
    }

    // A new record of the declared class; an item as the class its "itemType" names, which is
    // looked up ahead among the object's members (a missing one gives a plain item).
    template <SavedRecord R>
    static std::shared_ptr<R> Pointee(eng::JsonReader& in) {
        if constexpr (std::is_same_v<R, GameItem>) {
            eng::Json type;
            {
                eng::JsonReader ahead = in;
                ahead.BeginObject();
                std::string_view name;
                while (ahead.NextMember(name)) {
                    if (name != "itemType") {
                        ahead.Skip();
                        continue;
                    }
                    if (ahead.PeekKind() == '{' || ahead.PeekKind() == '[') throw JsonStreamGiveUp{};
                    type = ahead.ReadScalar();
                    break;
                }
            }
            if (!type.IsNull() &&
                profile_shape::CheckWhole<int32_t>(type, std::string(), "a whole number").refused) {
                throw JsonStreamGiveUp{};
            }
            GameItemPtr item = GameItem::MakeForItemType(static_cast<ItemType>(type.AsInt()));
            VisitItemClass(*item, [&](auto& actual) { ReadFields(in, actual); });
            return item;
        } else {
            auto record = std::make_shared<R>();
            ReadFields(in, *record);
            return record;
        }
    }

    // A member that is present: null leaves the field as it is.
    template <SavedRecord T, std::size_t I>
    static void ReadFieldAt(eng::JsonReader& in, T& record) {
        constexpr auto field = std::get<I>(RecordFields<T>::fields);
        if (NullNext(in)) return;
        Fill(in, record.*(field.member));
    }

    template <SavedRecord T, std::size_t... I>
    static constexpr auto FieldNames(std::index_sequence<I...>) {
        return std::array<std::string_view, sizeof...(I)>{std::get<I>(RecordFields<T>::fields).name...};
    }

    template <SavedRecord T, std::size_t... I>
    static constexpr auto FieldReaders(std::index_sequence<I...>) {
        return std::array<void (*)(eng::JsonReader&, T&), sizeof...(I)>{&ReadFieldAt<T, I>...};
    }
};
