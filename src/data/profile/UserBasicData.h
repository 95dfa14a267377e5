#pragma once
// A small record kept apart from the profile, in its own encrypted entry "UserBasic_Data": which
// bag ids the player has already seen (items, gear, accessories), the intro shop and a language.
// UserBasicDataHelper holds the one current record and tells whether an item is new.
//
// The entry is in a fixed format of this program's own (nothing else reads it): the magic
// "UBD1", the record's uuid (16 bytes), the four maps in field order as an int32 count and
// int32 key/value pairs, then the language as int32, little-endian. Decoding reads exactly that
// schema with every count checked against the bytes left; it never builds arbitrary objects.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/AbstractContent.h"
#include "data/profile/BinaryStream.h"
#include "data/profile/ProfileShape.h"

class UserBasicData;

// A decoded record, or none with the reason the bytes were refused.
struct BasicDataRead {
    std::shared_ptr<UserBasicData> record;
    ShapeVerdict verdict;
};

class UserBasicData : public AbstractContent {
public:
    std::map<int, int> warriorItemBag;
    std::map<int, int> warriorGearBag;
    std::map<int, int> warriorAccessoryBag;
    std::map<int, int> introShop;
    int language = -1;

    std::map<int, int>& getWarriorItemBag() { return warriorItemBag; }
    void setWarriorItemBag(std::map<int, int> value) { warriorItemBag = std::move(value); }
    std::map<int, int>& getWarriorGearBag() { return warriorGearBag; }
    void setWarriorGearBag(std::map<int, int> value) { warriorGearBag = std::move(value); }
    std::map<int, int>& getWarriorAccessoryBag() { return warriorAccessoryBag; }
    void setWarriorAccessoryBag(std::map<int, int> value) { warriorAccessoryBag = std::move(value); }
    std::map<int, int>& getIntroShop() { return introShop; }
    void setIntroShop(std::map<int, int> value) { introShop = std::move(value); }
    int getLanguage() const { return language; }
    void setLanguage(int value) { language = value; }

    // Adds the other record's entries (a key already held keeps this record's value) and takes
    // its language. Nothing happens for a record of another kind.
    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const { return std::to_string(language); }
};

class UserBasicDataHelper {
public:
    // The current record, or null before InitData or after an entry that did not decode.
    static std::shared_ptr<UserBasicData> basicData;

    // Loads the record, or makes an empty one and saves it.
    static void InitData();
    // True only when the entry (or, when it cannot be read or decoded, its previous version that
    // the store keeps) was read and decoded into basicData; a restored one is logged and leaves a
    // notice for the player. An entry that cannot be read or decoded is logged and kept: the
    // store keeps unreadable entries aside, and undecodable bytes are copied to the entry
    // "UserBasic_Data.bad" before anything replaces them.
    static bool LoadBasicData();
    // Writes basicData; a failure is logged and leaves the record in memory.
    static void SaveData_Locally();
    // The entry's password (a store setting; never logged).
    static std::string GetSaveGameKey();
    // The record the bytes hold, or null when they are not exactly the format above.
    static std::shared_ptr<UserBasicData> ByteArrayToUserData(std::span<const uint8_t> bytes);
    // The same decoding, saying which part of the bytes does not fit the format.
    static BasicDataRead DecodeUserData(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> UserDataToByteStream();
    static std::string GetBasicPath();

    // Whether the item's bag id is missing from the record (gear and weapons in the gear bag,
    // everything else in the item bag). Every item is new while there is no record.
    static bool IsNewItem(const GameItem& item);
    // Whether the current hero wears a new item of the type, other than `avoidRef`.
    static bool CheckIfHasWeaponNewItem(ItemType itemType, const GameItem* avoidRef);
    static bool CheckIfHasEquipNewItem(ItemType itemType, EquipmentType equipType, const GameItem* avoidRef);
};

// The little-endian reader named by the record contract, keeping the last bytes read.
class BinaryReader2 : public BinaryReader {
public:
    using BinaryReader::BinaryReader;
    std::vector<uint8_t> a16 = std::vector<uint8_t>(2);
    std::vector<uint8_t> a32 = std::vector<uint8_t>(4);
    std::vector<uint8_t> a64 = std::vector<uint8_t>(8);
    int16_t ReadInt16() override;
    int32_t ReadInt32() override;
    int64_t ReadInt64() override;
    // Formerly a debugging aid that built a text and dropped it; it does nothing.
    static void printLog(std::span<const uint8_t> bytes, const std::string& text) { (void)bytes, (void)text; }
};
