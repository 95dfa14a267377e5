/*
 * Shows where the server JSON form departs from the save form, mostly by passing the same record
 * to both converters. The forms differ in how vectors and enumeration lists are written, in the
 * fields they leave out, and in the enumerations they accept as map keys. The last tests cover
 * reading lists and the compact key#value; text, including text that the save form's
 * DictionaryToString has written.
 */
#include "data/profile/MyServerJsonConverter.h"

#include <gtest/gtest.h>

#include "data/rules/RuneHelper.h"
#include "data/profile/MyJsonConverter.h"

namespace {

struct PooledRecord {
    int id = 0;
    // The server form leaves this field out by its name, as specialFields lists it, so it must be
    // spelled exactly this way; the save form writes it like any other.
    bool objectPoolOnUse = false;
    eng::Vector2 offset;
    std::vector<RarityType> rarities;
    std::vector<uint64_t> ids;
};

// Each map has a different key enumeration because the two converters accept different ones:
// RarityType and ItemType are read by the server form, SubRuneType by the save form.
struct KeyedRecord {
    std::map<RarityType, int> byRarity;
    std::map<ItemType, int> byType;
    std::map<SubRuneType, int> bySubRune;
};

}  // namespace

template <>
struct RecordFields<PooledRecord> {
    static constexpr auto fields =
        std::tuple{SAVED_FIELD(PooledRecord, id), SAVED_FIELD(PooledRecord, objectPoolOnUse),
                   SAVED_FIELD(PooledRecord, offset), SAVED_FIELD(PooledRecord, rarities), SAVED_FIELD(PooledRecord, ids)};
};

template <>
struct RecordFields<KeyedRecord> {
    static constexpr auto fields = std::tuple{SAVED_FIELD(KeyedRecord, byRarity), SAVED_FIELD(KeyedRecord, byType),
                                              SAVED_FIELD(KeyedRecord, bySubRune)};
};

namespace {

eng::Json Parse(std::string_view text) { return *eng::Json::Parse(text).value; }

}  // namespace

TEST(MyServerJsonConverter, DiffersFromTheSaveFormInItsWrittenForms) {
    PooledRecord record;
    record.id = 4;
    record.objectPoolOnUse = true;
    record.offset = {1.5f, -2};
    record.rarities = {RarityType::Rare, RarityType::Heroic};
    record.ids = {7};
    // The vector becomes a single text, the rarities become their numbers 3 and 6, and the 64-bit
    // id is quoted as in the save form.
    EXPECT_EQ(MyServerJsonConverter::ClassToJson(record).Print(),
              R"j({"id":4,"offset":"(1.5, -2)","rarities":[3,6],"ids":["7"]})j");
    EXPECT_EQ(MyServerJsonConverter::specialFields(), std::vector<std::string>{"objectPoolOnUse"});
    // the save form keeps the field and the vector's parts, and has no form for enumeration lists
    record.rarities.clear();
    // With the list emptied there is no enumeration element to convert, so the save form can write
    // [] instead of throwing.
    EXPECT_EQ(MyJsonConverter::ClassToJson(record).Print(),
              R"({"id":4,"objectPoolOnUse":true,"offset":{"x":"1.5","y":"-2"},"rarities":[],"ids":["7"]})");
}

TEST(MyServerJsonConverter, ATwoVectorCannotBeReadBack) {
    PooledRecord record;
    // The text has the shape this converter writes itself, yet its reader rejects it. The save
    // form reads the separate x and y members.
    EXPECT_THROW(MyServerJsonConverter::JsonToClass(record, Parse(R"j({"offset":"(1, 2)"})j")), JsonConvertError);
    MyJsonConverter::JsonToClass(record, Parse(R"({"offset":{"x":"1","y":"2"}})"));
    EXPECT_EQ(record.offset.y, 2.0f);
}

TEST(MyServerJsonConverter, ReadsItsOwnSetOfEnumerationKeys) {
    KeyedRecord record;
    MyServerJsonConverter::JsonToClass(record, Parse(R"({"byRarity":{"5":1},"byType":{"83":2}})"));
    EXPECT_EQ(record.byRarity.at(RarityType::Legendary), 1);
    EXPECT_EQ(record.byType.at(ItemType::HeroPiece), 2);
    try {
        // Uses try and catch because the reason and the place are examined; ADD_FAILURE is reached
        // only when nothing is thrown.
        MyServerJsonConverter::JsonToClass(record, Parse(R"({"bySubRune":{"1":1}})"));
        ADD_FAILURE() << "a map keyed by sub-rune kinds read";
    } catch (const JsonConvertError& error) {
        EXPECT_EQ(error.reason(), "unhandled enum conversion in JsonToDictionary");
        EXPECT_EQ(error.place(), "bySubRune.1");
    }
    // and the save form the other way round
    KeyedRecord saved;
    MyJsonConverter::JsonToClass(saved, Parse(R"({"bySubRune":{"1004":3}})"));
    EXPECT_EQ(saved.bySubRune.at(SubRuneType::ReduceAllDamage_Percent), 3);
    EXPECT_THROW(MyJsonConverter::JsonToClass(saved, Parse(R"({"byType":{"83":2}})")), JsonConvertError);
}

TEST(MyServerJsonConverter, JsonToListOfInts) {
    std::vector<int> list;
    MyServerJsonConverter::JsonToList(list, Parse("[5, 10, 15]"));
    EXPECT_EQ(list, (std::vector<int>{5, 10, 15}));
    // Reading from an absent member leaves the list alone, so the three earlier values remain.
    MyServerJsonConverter::JsonToList(list, Parse(R"({"a":1})")["missing"]);
    EXPECT_EQ(list.size(), 3u);
}

TEST(MyServerJsonConverter, StringToDictionary) {
    struct Case {
        const char* text;
        std::map<int, int> expected;
    };
    // Text is split at semicolons, then at #. Pieces without a value are skipped, blanks around
    // numbers are ignored, and parts after the second are dropped, so 4#1#9 gives 4 = 1.
    const Case cases[] = {
        {"1#10;2#20;", {{1, 10}, {2, 20}}},
        {" ;3#7;x", {{3, 7}}},
        {"", {}},
        {"4#1#9;;5# 6 ", {{4, 1}, {5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<int, int> map;
        MyServerJsonConverter::StringToDictionary(map, c.text);
        EXPECT_EQ(map, c.expected);
    }
    std::map<int, int> map{{1, 1}};
    // Key 1 is already in the map passed in, and a repeated key throws instead of replacing the
    // value.
    EXPECT_THROW(MyServerJsonConverter::StringToDictionary(map, "1#2;"), JsonConvertError);
    EXPECT_THROW(MyServerJsonConverter::StringToDictionary(map, "2#two;"), JsonConvertError);

    std::map<std::string, bool> flags;
    MyServerJsonConverter::StringToDictionary(flags, "a#True;b#false;");
    EXPECT_EQ(flags, (std::map<std::string, bool>{{"a", true}, {"b", false}}));
    // what the save form's DictionaryToString writes reads back
    std::map<EquipmentType, double> values{{EquipmentType::Ring, 0.1}, {static_cast<EquipmentType>(100), -3}};
    std::map<EquipmentType, double> back;
    MyServerJsonConverter::StringToDictionary(back, MyJsonConverter::DictionaryToString(values));
    EXPECT_EQ(back, values);
}
