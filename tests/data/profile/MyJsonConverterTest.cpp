/*
 * Checks the JSON form of saved records in both directions: how each kind of value is written,
 * what is read back from it, and which error a misfit gives. The local records Inner and Mixed
 * supply field kinds for these cases through their RecordFields tables, next to the real profile
 * records. Most round trips print the JSON to text and parse it again, so they cover the text form
 * as well as the node tree. Failures are JsonConvertError exceptions whose message carries the
 * path to the offending member.
 */
#include "data/profile/MyJsonConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "data/profile/ProfileJson.h"
#include "data/profile/RecordValues.h"
#include "data/profile/UserProfile.h"

namespace {

// Has no saved form inside containers: a list of it cannot be written and a map holding it as
// values cannot be read.
enum class Shade { Dark = 0, Light = 7 };

struct Inner {
    int a = 0;
    std::string b;
};

// One field of every other kind a record may hold, for the cases the profile lacks.
struct Mixed {
    std::map<int, Shade> shades;
    // The save form has no reader for maps keyed by RarityType, so this field exists to provoke
    // that error.
    std::map<RarityType, int> byRarity;
    std::vector<float> floats;
    std::vector<int64_t> longs;
    std::map<int, bool> flags;
    std::map<std::string, double> times;
    std::vector<GameItemPtr> items;
    eng::Vector3 position;
    eng::Json note;
    Inner inner;
};

}  // namespace

// The specialization has to stand outside the unnamed namespace, where the primary template lives,
// and ahead of the first conversion of Inner, which would otherwise instantiate the primary one.
template <>
struct RecordFields<Inner> {
    static constexpr auto fields = std::tuple{SAVED_FIELD(Inner, a), SAVED_FIELD(Inner, b)};
};

template <>
struct RecordFields<Mixed> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(Mixed, shades), SAVED_FIELD(Mixed, byRarity), SAVED_FIELD(Mixed, floats),
        SAVED_FIELD(Mixed, longs),  SAVED_FIELD(Mixed, flags),    SAVED_FIELD(Mixed, times),
        SAVED_FIELD(Mixed, items),  SAVED_FIELD(Mixed, position), SAVED_FIELD(Mixed, note),
        SAVED_FIELD(Mixed, inner),
    };
};

namespace {

using Codec = MyJsonConverter::Codec;

// Goes directly to the codec, so bare numbers, texts and containers can be printed without a
// record around them.
template <class T>
std::string Written(const T& value) {
    return Codec::WriteValue(value).Print();
}

// EXPECT does not leave the function, so a text that fails to parse marks the test as failed and
// the caller goes on with a default Json.
eng::Json ParseOrDie(std::string_view text) {
    eng::JsonParseResult parsed = eng::Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return parsed.Ok() ? *parsed.value : eng::Json();
}

// Starts from a default-constructed record, so whatever the text leaves out shows the
// constructor's value.
template <class T>
T Read(std::string_view text) {
    T record;
    MyJsonConverter::JsonToClass(record, ParseOrDie(text));
    return record;
}

// The error of reading `text` into a T, or "" when it reads.
template <class T>
std::string ReadError(std::string_view text) {
    T record;
    // Only conversion errors become text; any other exception leaves the function and fails the
    // test.
    try {
        MyJsonConverter::JsonToClass(record, ParseOrDie(text));
    } catch (const JsonConvertError& error) {
        return error.what();
    }
    return {};
}

// Compares memory because == treats -0.0 and 0.0 as equal and would hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(MyJsonConverter, WritesEachKindInItsForm) {
    // Lives outside the case table because the last case captures it by reference and runs only in
    // the loop below.
    auto weapon = std::make_shared<GameWeapon>(4001, WeaponType::Gun);
    struct Case {
        const char* kind;
        std::function<std::string()> write;
        const char* expected;
    };
    // Floats and 64-bit integers are written as quoted text, while ints, bools and finite doubles
    // are bare. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a reader that stores
    // numbers as doubles would change it. The item case is cut to 47 characters, just behind
    // "addOnEffect": the weapon's own fields at the front already prove that it was written as a
    // weapon and not as a plain item.
    const Case cases[] = {
        {"int", [] { return Written(-12); }, "-12"},
        {"bool", [] { return Written(true); }, "true"},
        {"float", [] { return Written(1.5f); }, "\"1.5\""},
        {"float 0.1", [] { return Written(0.1f); }, "\"0.1\""},
        {"double", [] { return Written(0.5); }, "0.5"},
        {"double whole", [] { return Written(3.0); }, "3.0"},
        {"64-bit above 2^53", [] { return Written(int64_t{9007199254740993}); }, "\"9007199254740993\""},
        {"negative 64-bit", [] { return Written(int64_t{-5}); }, "\"-5\""},
        {"unsigned 64-bit", [] { return Written(uint64_t{18446744073709551615u}); }, "\"18446744073709551615\""},
        {"string", [] { return Written(std::string("a\"b\n")); }, "\"a\\\"b\\n\""},
        {"none string", [] { return Written(std::optional<std::string>()); }, "null"},
        {"enumeration", [] { return Written(EquipmentType::CombatItem); }, "28"},
        {"int map", [] { return Written(std::map<int, int>{{-1, 2}, {10, 3}}); }, "{\"-1\":2,\"10\":3}"},
        {"string map", [] { return Written(std::map<std::string, int>{{"hint", 1}}); }, "{\"hint\":1}"},
        {"64-bit map", [] { return Written(std::map<int, int64_t>{{1, -1}}); }, "{\"1\":\"-1\"}"},
        {"list", [] { return Written(std::vector<int>{3, 1}); }, "[3,1]"},
        {"list of text", [] { return Written(std::vector<std::string>{"x"}); }, "[\"x\"]"},
        {"nested record", [] { return Written(SaveTreasureBoxClass{4, 99}); }, "{\"id\":4,\"startTime\":\"99\"}"},
        {"none record", [] { return Written(std::shared_ptr<OffLineSaveResumeClass>()); }, "null"},
        {"3-vector", [] { return Written(eng::Vector3(1, 0.25f, -2)); }, "{\"x\":\"1\",\"y\":\"0.25\",\"z\":\"-2\"}"},
        {"JSON node", [] { return Written(ParseOrDie(R"([1,{"a":null}])")); }, "[1,{\"a\":null}]"},
        {"item as its class",
         [&] { return Written(std::vector<GameItemPtr>{weapon}).substr(0, 47); },
         "[{\"weaponType\":1,\"weaponAttack\":0,\"addOnEffect\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.write(), c.expected);
    }
}

TEST(MyJsonConverter, WritesTheHeroSlotAndSettingExamples) {
    UserWarrior hero;
    // The slot map is keyed by the enumeration's number, here 28, not by its name.
    hero.warriorEquipSlot[EquipmentType::CombatItem] = 1;
    EXPECT_EQ(MyJsonConverter::ClassToJson(hero)["warriorEquipSlot"].Print(), "{\"28\":1}");

    // The absent text stays in the output as null, and the last value is quoted because it is a
    // 64-bit field.
    UserSetting setting(3, 2, 0.5, std::nullopt, 0);
    EXPECT_EQ(MyJsonConverter::ClassToJson(setting).Print(),
              "{\"id\":3,\"intValue\":2,\"doubleValue\":0.5,\"stringValue\":null,\"longValue\":\"0\"}");
}

TEST(MyJsonConverter, FloatsAndDoublesReadBackAsWritten) {
    // Covers the edges of the type: 16777216 is 2^24, where whole numbers stop being exact,
    // 3.4028235e38 is the largest float, and 1e-45 rounds to the smallest one above zero.
    const float floats[] = {0.1f, 1.5f, 0.123456789f, 16777216.0f, 3.4028235e38f, 1e-45f, -0.0f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        SCOPED_TRACE(value);
        UserWarrior hero;
        hero.warriorSpeed = value;
        UserWarrior back = Read<UserWarrior>(MyJsonConverter::ClassToJson(hero).Print());
        EXPECT_TRUE(SameBits(back.warriorSpeed, value)) << back.warriorSpeed;
    }
    // more than seven digits are kept, so nothing drifts from save to save
    UserWarrior hero;
    // Eight digits are needed here: cut to seven, 0.1234568 would read back as a neighbouring
    // float.
    hero.warriorSpeed = 0.123456789f;
    EXPECT_EQ(MyJsonConverter::ClassToJson(hero)["warriorSpeed"].AsString(), "0.12345679");

    const double doubles[] = {0.1, 1.0 / 3.0, 123456.78901234567, 1e300, -2.5e-310};
    for (double value : doubles) {
        SCOPED_TRACE(value);
        UserProfile profile;
        // The same value goes through a map and through a plain field, since both must keep it
        // exactly.
        profile.timeAttackBestMilliSec[1] = value;
        profile.totalNoOnlineTimeSec = value;
        UserProfile back = Read<UserProfile>(ProfileToJsonText(profile));
        EXPECT_EQ(back.timeAttackBestMilliSec.at(1), value);
        EXPECT_EQ(back.totalNoOnlineTimeSec, value);
    }
}

TEST(MyJsonConverter, ReadsTheShorterNumberTextsOfOlderSaves) {
    // Float fields take quoted numbers, exponents with either sign, NaN and infinities, and also a
    // bare number such as 120. The double fields likewise take both bare and quoted numbers.
    UserWarrior hero = Read<UserWarrior>(
        R"({"warriorSpeed":"0.1234568","warriorAtk":"1E+10","warriorDef":"NaN","warriorBMI":"-Infinity",)"
        R"("warriorCarryCoin":0.333333333333333,"warriorCarryExp":"1.5E-05","warriorMaxHp":120})");
    EXPECT_FLOAT_EQ(hero.warriorSpeed, 0.1234568f);
    EXPECT_EQ(hero.warriorAtk, 1e10f);
    // NaN is unequal to itself, so an equality check could not succeed here.
    EXPECT_TRUE(std::isnan(hero.warriorDef));
    EXPECT_EQ(hero.warriorBMI, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(hero.warriorCarryCoin, 0.333333333333333);
    EXPECT_EQ(hero.warriorCarryExp, 1.5e-05);
    EXPECT_EQ(hero.warriorMaxHp, 120.0f);
}

TEST(MyJsonConverter, NonFiniteDoublesSurviveAsText) {
    UserProfile profile;
    profile.totalNoOnlineTimeSec = std::numeric_limits<double>::infinity();
    profile.timeAttackBestMilliSec[2] = -std::numeric_limits<double>::infinity();
    eng::Json json = MyJsonConverter::ClassToJson(profile);
    // JSON has no literal for infinity, so a double that is otherwise written bare falls back to
    // quoted text.
    EXPECT_EQ(json["totalNoOnlineTimeSec"].Print(), "\"Infinity\"");
    UserProfile back = Read<UserProfile>(json.Print());
    EXPECT_EQ(back.totalNoOnlineTimeSec, std::numeric_limits<double>::infinity());
    EXPECT_EQ(back.timeAttackBestMilliSec.at(2), -std::numeric_limits<double>::infinity());
}

TEST(MyJsonConverter, SixtyFourBitValuesReadBackExactly) {
    UserProfile profile;
    // This is 2^53 + 1; passing through a double at any point would turn it into 9007199254740992.
    // The smallest and largest int64_t below check both ends of the range, the latter as a map
    // value.
    profile.userGameID = 9007199254740993;
    profile.commonBits = std::numeric_limits<int64_t>::min();
    profile.userCountDown[12001] = std::numeric_limits<int64_t>::max();
    UserProfile back = Read<UserProfile>(ProfileToJsonText(profile));
    EXPECT_EQ(back.userGameID, 9007199254740993);
    EXPECT_EQ(back.commonBits, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back.userCountDown.at(12001), std::numeric_limits<int64_t>::max());
}

TEST(MyJsonConverter, NoneTextIsNullAndReadsBackAsNone) {
    UserProfile profile;
    eng::Json json = MyJsonConverter::ClassToJson(profile);
    // Has and IsNull are checked separately because the member has to be present with null, not
    // left out.
    EXPECT_TRUE(json.Has("playerName"));
    EXPECT_TRUE(json["playerName"].IsNull());
    EXPECT_FALSE(Read<UserProfile>(json.Print()).playerName.has_value());
}

TEST(MyJsonConverter, EnumerationKeysAreTheirNumbers) {
    UserProfile profile;
    profile.eventWeekGotReward[EventWeekType::ThanksGiving] = 3;
    eng::Json json = MyJsonConverter::ClassToJson(profile);
    EXPECT_EQ(json["eventWeekGotReward"].Print(), "{\"1\":3}");
    UserProfile back = Read<UserProfile>(json.Print());
    EXPECT_EQ(back.eventWeekGotReward.at(EventWeekType::ThanksGiving), 3);
}

TEST(MyJsonConverter, SlotMapKeepsKeysOutsideItsEnumeration) {
    UserWarrior hero;
    // The keys are cast from plain numbers, and all three must return with their values, so
    // reading goes by the number and does not drop entries that match no enumerator.
    hero.warriorEquipSlot[static_cast<EquipmentType>(100)] = 15001;
    hero.warriorEquipSlot[static_cast<EquipmentType>(7)] = -5;
    hero.warriorEquipSlot[EquipmentType::CombatItem] = 1;
    UserWarrior back = Read<UserWarrior>(MyJsonConverter::ClassToJson(hero).Print());
    EXPECT_EQ(back.warriorEquipSlot, hero.warriorEquipSlot);
}

TEST(MyJsonConverter, ItemsAreRebuiltByTheirItemType) {
    // The itemType member selects the class to build before the other members are read: 3 gives a
    // GameWeapon and 2 a GameEquip. Without it a plain GameItem results, and the weaponAttack of
    // slot 3 is ignored because that class has no such field.
    UserWarrior hero = Read<UserWarrior>(R"({"warriorGearSlot":{
        "1":{"itemType":3,"itemId":4001,"weaponType":1,"weaponAttack":42,"addOnEffect":[{"effectValue":"2.5"}]},
        "2":{"itemType":2,"itemId":14001,"equipType":11,"equipDef":"7"},
        "3":{"itemId":10002,"weaponAttack":9},
        "4":{"itemType":"3","itemId":4002}}})");
    ASSERT_EQ(hero.warriorGearSlot.size(), 4u);
    auto* weapon = dynamic_cast<GameWeapon*>(hero.warriorGearSlot.at(1).get());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->weaponType, WeaponType::Gun);
    EXPECT_EQ(weapon->weaponAttack, 42);
    ASSERT_EQ(weapon->addOnEffect.size(), 1u);
    EXPECT_EQ(weapon->addOnEffect[0].effectValue, 2.5f);
    EXPECT_TRUE(weapon->addOnEffect[0].locked) << "a missing member keeps the constructor's value";
    auto* equip = dynamic_cast<GameEquip*>(hero.warriorGearSlot.at(2).get());
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->equipType, EquipmentType::Helmet);
    // Compares the exact type, since a dynamic_cast to GameItem would also succeed for a weapon or
    // equipment.
    EXPECT_EQ(typeid(*hero.warriorGearSlot.at(3)), typeid(GameItem)) << "no itemType: a plain item";
    EXPECT_EQ(hero.warriorGearSlot.at(3)->itemId, 10002);
    EXPECT_NE(dynamic_cast<GameWeapon*>(hero.warriorGearSlot.at(4).get()), nullptr)
        << "itemType is read as an integer, also from text";
}

TEST(MyJsonConverter, EquipmentHeldAsAnItemIsWrittenWithItsOwnFields) {
    auto equip = std::make_shared<GameEquip>(14001, EquipmentType::Ring);
    equip->itemType = ItemType::Equipment;
    equip->equipSkillDamage = 12;
    // From here the static type is only GameItem, so the writer has to find the real class at run
    // time or the equipment fields would be lost.
    GameItemPtr asItem = equip;
    eng::Json json = MyJsonConverter::ClassToJson(*asItem);
    // the class's own fields come first, then the item's
    EXPECT_EQ(json.MemberList().front().first, "equipType");
    EXPECT_EQ(json["equipSkillDamage"].AsInt(), 12);
    EXPECT_EQ(json.MemberList().back().first, "qv_itemType");
    // Matching the full field count shows that inherited fields are written too and none is
    // written twice.
    EXPECT_EQ(json.Count(), FieldCount<GameEquip>());
}

TEST(MyJsonConverter, MissingNullAndUnknownMembers) {
    // A null leaves the field as the constructor set it, and an unknown member is skipped together
    // with everything nested in it.
    UserProfile profile = Read<UserProfile>(
        R"({"userLv":7,"userCoin":null,"currentLuckyWalkRound":null,"noSuchField":[1,2,{"x":1}],)"
        R"("mySimRanking":{"score":5},"playerName":"Rin","systemSettings":null})");
    EXPECT_EQ(profile.userLv, 7);
    EXPECT_EQ(profile.userCoin, 0);
    EXPECT_EQ(profile.currentLuckyWalkRound, 1) << "null keeps the constructor's value";
    EXPECT_EQ(profile.mySimRanking.score, 5);
    // a nested record is made anew from its member, so its missing members take the record's
    // own defaults, not the profile's
    EXPECT_FALSE(profile.mySimRanking.name.has_value());
    EXPECT_EQ(profile.playerName, "Rin");
    EXPECT_EQ(profile.myInviteIdCode, "");
}

TEST(MyJsonConverter, NestedContainersAreReplacedNotMerged) {
    UserProfile profile;
    // Neither old key may survive the read: a container held in a field starts empty, unlike the
    // list and map given directly to JsonToList and JsonToDictionary.
    profile.userMissionData = {{1, 4}, {2, 9}};
    profile.savePromoCode = {"OLD"};
    MyJsonConverter::JsonToClass(profile, ParseOrDie(R"({"userMissionData":{"3":1},"savePromoCode":["NEW"]})"));
    EXPECT_EQ(profile.userMissionData, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(profile.savePromoCode, std::vector<std::string>{"NEW"});
}

TEST(MyJsonConverter, ReadsOtherKindsOfFieldsAndElements) {
    // Elements are lenient in form: numbers may be quoted or bare, a null float becomes 0, "1E+2"
    // becomes 100, and booleans given as text match in any letter case.
    Mixed mixed = Read<Mixed>(R"({"floats":["0.5",null,"1E+2"],"longs":["-9",7],)"
                              R"("flags":{"1":"TRUE","2":false},"times":{"a":"2.25"},"items":[null,{"itemType":3}],)"
                              R"("position":{"y":"2"},"note":{"any":[1]},"inner":{"a":"12.9","b":5}})");
    EXPECT_EQ(mixed.floats, (std::vector<float>{0.5f, 0.0f, 100.0f}));
    EXPECT_EQ(mixed.longs, (std::vector<int64_t>{-9, 7}));
    EXPECT_EQ(mixed.flags, (std::map<int, bool>{{1, true}, {2, false}}));
    EXPECT_EQ(mixed.times.at("a"), 2.25);
    ASSERT_EQ(mixed.items.size(), 2u);
    EXPECT_EQ(typeid(*mixed.items[0]), typeid(GameItem)) << "a null element is a fresh record";
    EXPECT_NE(dynamic_cast<GameWeapon*>(mixed.items[1].get()), nullptr);
    EXPECT_EQ(mixed.position.y, 2.0f);
    EXPECT_EQ(mixed.note.Print(), "{\"any\":[1]}");
    // This leniency holds for plain int fields; a fraction in an int map value is an error
    // instead.
    EXPECT_EQ(mixed.inner.a, 12) << "ints are truncated toward zero";
    // A bare number read into a text field becomes its digits.
    EXPECT_EQ(mixed.inner.b, "5");
}

TEST(MyJsonConverter, ReadsThatDoNotFitFailWithThePlace) {
    struct Case {
        const char* what;
        std::function<std::string()> read;
        const char* place;
    };
    // The place joins member names, map keys and list positions with dots, from the outermost
    // record inwards. Positions count from 0, so floats.1 is the second element. The key
    // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits, and "1" and "01"
    // collide because keys are compared after parsing.
    const Case cases[] = {
        {"text in a 64-bit field", [] { return ReadError<UserProfile>(R"({"userGameID":"12a"})"); },
         "userGameID: '12a' is no 64-bit integer"},
        {"a fraction in a 64-bit field", [] { return ReadError<UserProfile>(R"({"commonBits":1.5})"); },
         "commonBits: '1.5' is no 64-bit integer"},
        {"a key that is no integer", [] { return ReadError<UserProfile>(R"({"userMissionData":{"one":1}})"); },
         "userMissionData.one: the key 'one' is no integer"},
        {"a key beyond the int range",
         [] { return ReadError<UserProfile>(R"({"userMissionData":{"4294967296":1}})"); },
         "the key '4294967296' is no integer"},
        {"the same key twice", [] { return ReadError<UserProfile>(R"({"myPet":{"1":1,"01":2}})"); },
         "myPet.01: the key is already in the map"},
        {"a map value that is no number",
         [] { return ReadError<UserProfile>(R"({"userCountDown":{"12001":"soon"}})"); },
         "userCountDown.12001: 'soon' is no 64-bit integer"},
        {"an int map value with a fraction", [] { return ReadError<UserProfile>(R"({"myPet":{"1":2.5}})"); },
         "myPet.1: '2.5' is no integer"},
        {"a bool map value that is no boolean", [] { return ReadError<Mixed>(R"({"flags":{"1":"yes"}})"); },
         "flags.1: 'yes' is no boolean"},
        {"a float element that is no number", [] { return ReadError<Mixed>(R"({"floats":["1","x"]})"); },
         "floats.1: 'x' is no number"},
        {"an enumeration map value", [] { return ReadError<Mixed>(R"({"shades":{"1":7}})"); },
         "shades.1: a map of enumeration values cannot be read"},
        {"a key enumeration that the form does not read", [] { return ReadError<Mixed>(R"({"byRarity":{"5":2}})"); },
         "byRarity.5: a map keyed by this enumeration cannot be read"},
        {"a list where a record belongs", [] { return ReadError<UserProfile>(R"({"mySimRanking":[1]})"); },
         "mySimRanking: expected object, found array"},
        {"a number where a map belongs", [] { return ReadError<UserProfile>(R"({"userWarriorMap":3})"); },
         "userWarriorMap: expected object, found number"},
        {"deep inside the hero",
         [] { return ReadError<UserProfile>(R"({"userWarriorMap":{"1":{"warriorGearSlot":{"7":{"itemType":3,"addOnEffect":[{},5]}}}}})"); },
         "userWarriorMap.1.warriorGearSlot.7.addOnEffect.1: expected object, found number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Searches for a part of the message, so a case may list only the piece that matters to
        // it. A read that succeeds returns "" and therefore fails here.
        EXPECT_NE(c.read().find(c.place), std::string::npos) << c.read();
    }
}

TEST(MyJsonConverter, WritingFailsForValuesWithoutASavedForm) {
    // It is the pairing of an enumeration key with an item value that has no form: the same null
    // item under an int key is written as null below.
    std::map<EventWeekType, GameItemPtr> byEvent{{EventWeekType::Easter, nullptr}};
    EXPECT_THROW(MyJsonConverter::DictionaryToJson(byEvent), JsonConvertError);
    std::vector<Shade> shades{Shade::Light};
    // The list needs an element of the enumeration in it for this check; the error comes from
    // writing Shade::Light.
    EXPECT_THROW(MyJsonConverter::ListToJsonArray(shades), JsonConvertError);
    std::map<int, GameItemPtr> byNumber{{1, nullptr}};
    EXPECT_EQ(MyJsonConverter::DictionaryToJson(byNumber).Print(), "{\"1\":null}");
}

TEST(MyJsonConverter, NameListWritesOnlyThoseTopLevelFields) {
    UserProfile profile;
    profile.userLv = 3;
    profile.userWarriorMap[1].warriorLv = 9;
    // Deliberately the reverse of the record's order, so the next checks can tell whether the list
    // only filters or also sorts.
    const std::vector<std::string> names{"userWarriorMap", "userLv"};
    eng::Json json = MyJsonConverter::ClassToJson(profile, &names);
    ASSERT_EQ(json.Count(), 2u);
    EXPECT_EQ(json.MemberList()[0].first, "userLv") << "in the record's order, not the list's";
    // The names apply to the top level only; they are not passed down, or the hero record would
    // come out empty.
    EXPECT_EQ(json["userWarriorMap"]["1"].Count(), FieldCount<UserWarrior>()) << "nested records are whole";
    // The cast gives the template its record type, which a bare nullptr does not carry. A null
    // record becomes JSON null.
    EXPECT_TRUE(MyJsonConverter::ClassToJson(static_cast<const UserProfile*>(nullptr)).IsNull());
}

TEST(MyJsonConverter, StandaloneReadersAndWriters) {
    std::vector<int> list{1};
    // Appends to what the list holds, so the 1 stays in front, and null becomes 0.
    MyJsonConverter::JsonToList(list, ParseOrDie("[2,\"3\",null]"));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0}));

    std::vector<int> array{9, 9};
    // Replaces the content instead, and the size follows the JSON: two elements become three.
    MyJsonConverter::JsonToArray(array, ParseOrDie("[5,null,\"7\"]"));
    EXPECT_EQ(array, (std::vector<int>{5, 0, 7}));

    std::map<int, int> map{{1, 1}};
    // Adds to the existing map, so key 1 meets the entry already there and throws instead of
    // overwriting it.
    EXPECT_THROW(MyJsonConverter::JsonToDictionary(map, ParseOrDie(R"({"2":2,"1":3})")), JsonConvertError);

    eng::Json object = eng::Json::Object();
    // With a name the value becomes a member of an object; with nullopt it is appended to an
    // array.
    MyJsonConverter::ScalarToJson(object, std::string("f"), 0.25f);
    MyJsonConverter::ScalarToJson(object, std::string("s"), std::optional<std::string>());
    EXPECT_EQ(object.Print(), "{\"f\":\"0.25\",\"s\":null}");
    eng::Json array2 = eng::Json::Array();
    // An absent text is left out of an array, although the same value is written as null in an
    // object. Only the "4" remains.
    MyJsonConverter::ScalarToJson(array2, std::nullopt, std::optional<std::string>());
    MyJsonConverter::ScalarToJson(array2, std::nullopt, int64_t{4});
    EXPECT_EQ(array2.Print(), "[\"4\"]");

    // The two writers differ on null items: this one skips them, the list writer keeps a null in
    // their place.
    EXPECT_EQ(MyJsonConverter::ArrToJsonArray(std::vector<GameItemPtr>{nullptr}).Print(), "[]");
    EXPECT_EQ(MyJsonConverter::ListToJsonArray(std::vector<GameItemPtr>{nullptr}).Print(), "[null]");
    EXPECT_EQ(MyJsonConverter::ToTargetType<double>(eng::Json("2.5")), 2.5);
    // Each entry is key#value followed by a semicolon, with the enumeration key as its number, 26.
    EXPECT_EQ(MyJsonConverter::DictionaryToString(std::map<EquipmentType, float>{{EquipmentType::Ring, 1.5f}}),
              "26#1.5;");
}
