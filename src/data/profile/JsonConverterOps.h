#pragma once
// The operations that both JSON converters offer over their form. Failures end the conversion
// with a JsonConvertError that reaches the caller, which decides what to do; the converters log
// nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/profile/JsonForm.h"

template <class Form>
class JsonConverterOps {
public:
    using Codec = JsonCodec<Form>;

    // A record as a JSON object (an item as its actual class). With a name list, only the
    // record's own top-level fields of those names; nested records are always whole.
    template <SavedRecord T>
    static eng::Json ClassToJson(const T& currentClass, const std::vector<std::string>* includeFieldsName = nullptr) {
        return Codec::WriteRecord(currentClass, includeFieldsName);
    }
    // Null for none.
    template <SavedRecord T>
    static eng::Json ClassToJson(const T* currentClass, const std::vector<std::string>* includeFieldsName = nullptr) {
        return currentClass ? Codec::WriteRecord(*currentClass, includeFieldsName) : eng::Json();
    }
    template <SavedRecord T>
    static eng::Json ClassToJson(const std::shared_ptr<T>& currentClass,
                                 const std::vector<std::string>* includeFieldsName = nullptr) {
        return ClassToJson(currentClass.get(), includeFieldsName);
    }

    // Fills the existing record: fields whose member is missing or null keep their values; an
    // item is filled as its actual class. A null node changes nothing.
    template <SavedRecord T>
    static void JsonToClass(T& theClass, const eng::Json& json) {
        if (!json.IsNull()) Codec::ReadRecord(theClass, json);
    }

    template <class M>
    static eng::Json DictionaryToJson(const M& d) {
        return Codec::WriteMap(d);
    }
    template <class L>
    static eng::Json ListToJsonArray(const L& list) {
        return Codec::WriteList(list);
    }
    // Like ListToJsonArray, but elements that are none are left out.
    template <class L>
    static eng::Json ArrToJsonArray(const L& arr) {
        return Codec::WriteList(arr, true);
    }
    // One member named `key`, or with no key one element appended to the array `j`; nothing
    // when both key and value are none.
    template <class V>
    static void ScalarToJson(eng::Json& j, const std::optional<std::string>& key, const V& value) {
        if (key) {
            j.Set(*key, Codec::WriteValue(value));
        } else if (!json_form::IsNone(value)) {
            j.Append(Codec::WriteElement(value));
        }
    }

    // The readers add to what the container holds; a missing or null node adds nothing.
    template <class M>
    static void JsonToDictionary(M& kv, const eng::Json& json) {
        Codec::ReadMapInto(kv, json);
    }
    template <class L>
    static void JsonToList(L& list, const eng::Json& j) {
        Codec::ReadListInto(list, j);
    }
    // Replaces `arr` by one as long as the JSON array; null elements keep the default value.
    template <class L>
    static void JsonToArray(L& arr, const eng::Json& j) {
        Codec::ReadArrayInto(arr, j);
    }
    template <class T>
    static T ToTargetType(const eng::Json& value) {
        return Codec::template ReadElement<T>(value);
    }
};
