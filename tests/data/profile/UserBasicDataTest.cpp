/*
 * Exercises the player's basic record from encoding through the encrypted store and back, with
 * most weight on loads that go wrong. Saving turns the static basicData into bytes under one store
 * entry; loading reads and decodes that entry, falls back to the version before it where one is
 * usable, and sets undecodable bytes aside under a ".bad" name. Tests therefore drop or replace
 * basicData before they load or query, and look into the store directly to see what was kept. The
 * rest covers the new-item checks, copying and the byte reader.
 */
#include "data/profile/UserBasicData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/content/GameEquip.h"
#include "data/profile/PlayerNotices.h"
#include "data/rules/CurrentHero.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Reads the store directly, past LoadBasicData, so looking at an entry neither changes basicData
// nor sets anything aside. The default is the live record; tests pass a ".bad" name to see a kept
// copy.
eng::StoreResult<eng::Bytes> StoredEntry(const std::string& entry = "UserBasic_Data") {
    return SaveDataManager::Store().LoadBytes(eng::StoreAddress("UserBasic_Data", entry),
                                              UserBasicDataHelper::GetSaveGameKey());
}

TEST(UserBasicData, FirstStartSavesAnEmptyRecordThatLoadsBack) {
    ProfileWorld pw;
    UserBasicDataHelper::InitData();
    ASSERT_TRUE(StoredEntry().Ok());
    UserBasicDataHelper::basicData->warriorGearBag = {{4, 1}};
    UserBasicDataHelper::basicData->language = 3;
    UserBasicDataHelper::SaveData_Locally();
    // Dropped so that the values checked below can only come from the stored bytes.
    UserBasicDataHelper::basicData.reset();
    ASSERT_TRUE(UserBasicDataHelper::LoadBasicData());
    EXPECT_EQ(UserBasicDataHelper::basicData->warriorGearBag, (std::map<int, int>{{4, 1}}));
    EXPECT_EQ(UserBasicDataHelper::basicData->language, 3);
    EXPECT_TRUE(UserBasicDataHelper::basicData->warriorItemBag.empty());
}

TEST(UserBasicData, UndecodableBytesAreReportedAsFailureAndKept) {
    ProfileWorld pw;
    // Seven bytes cannot be a record, which needs 4 for its mark and 16 for its id before the
    // first map's count.
    const eng::Bytes junk = {'U', 'B', 'D', '1', 1, 2, 3};
    // Saved with the right key, so the store hands the bytes back intact and it is the decoding
    // that fails.
    ASSERT_EQ(SaveDataManager::Store().SaveBytes("UserBasic_Data", junk, UserBasicDataHelper::GetSaveGameKey()),
              eng::StoreStatus::Ok);
    EXPECT_FALSE(UserBasicDataHelper::LoadBasicData());
    EXPECT_EQ(UserBasicDataHelper::basicData, nullptr);
    EXPECT_TRUE(pw.tw.log().Contains("does not decode", eng::LogLevel::Error));
    ASSERT_TRUE(StoredEntry("UserBasic_Data.bad").Ok());
    EXPECT_EQ(StoredEntry("UserBasic_Data.bad").value, junk);

    UserBasicDataHelper::InitData();  // a fresh record replaces the bad one, which stays kept
    EXPECT_NE(UserBasicDataHelper::basicData, nullptr);
    EXPECT_EQ(StoredEntry("UserBasic_Data.bad").value, junk);
}

TEST(UserBasicData, EachUndecodableVersionIsKeptUnderItsOwnName) {
    ProfileWorld pw;
    const eng::Bytes versions[] = {{'U', 'B', 'D', '1', 1}, {'U', 'B', 'D', '1', 2}, {'U', 'B', 'D', '1', 1}};
    // the third repeats the first: it is kept once
    const char* keptAs[] = {"UserBasic_Data.bad", "UserBasic_Data.bad-2", "UserBasic_Data.bad"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first and third rounds expect the same name, so a line left from the first would
        // satisfy the third.
        pw.tw.log().Clear();
        ASSERT_EQ(SaveDataManager::Store().SaveBytes("UserBasic_Data", versions[i], UserBasicDataHelper::GetSaveGameKey()),
                  eng::StoreStatus::Ok);
        // None of the versions written here decodes, so there is no earlier one to fall back to.
        EXPECT_FALSE(UserBasicDataHelper::LoadBasicData());
        EXPECT_TRUE(pw.tw.log().Contains(std::string("kept as '") + keptAs[i] + "'", eng::LogLevel::Error));
    }
    EXPECT_EQ(StoredEntry("UserBasic_Data.bad").value, versions[0]);
    EXPECT_EQ(StoredEntry("UserBasic_Data.bad-2").value, versions[1]);
    EXPECT_FALSE(SaveDataManager::Store().Exists(eng::StoreAddress("UserBasic_Data", "UserBasic_Data.bad-3")));
}

TEST(UserBasicData, EntryUnderAnotherPasswordIsNotDeleted) {
    ProfileWorld pw;
    // An entry that does not open with the helper's key may still be whole, so a failed load must
    // leave it readable under its own password.
    ASSERT_EQ(SaveDataManager::Store().SaveBytes("UserBasic_Data", eng::Bytes{1, 2}, "another password"),
              eng::StoreStatus::Ok);
    EXPECT_FALSE(UserBasicDataHelper::LoadBasicData());
    EXPECT_TRUE(pw.tw.log().Contains("cannot be read", eng::LogLevel::Error));
    EXPECT_TRUE(SaveDataManager::Store()
                    .LoadBytes("UserBasic_Data", "another password")
                    .Ok());
    // The error must be logged without the key in its text.
    EXPECT_FALSE(pw.tw.log().Contains(UserBasicDataHelper::GetSaveGameKey()));
}

TEST(UserBasicData, ASpoiledEntryGivesTheVersionBeforeItAndTellsThePlayer) {
    struct Case {
        const char* name;
        // Damages the stored entry. The first two cases spoil the file itself, which loses the
        // current version; the third saves through the store, which moves the current version back
        // by one.
        std::function<void(const std::filesystem::path& file)> spoil;
        int language;  // of the record that is loaded
    };
    const Case cases[] = {
        {"Truncated", [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 1); }, 2},
        {"Garbage", [](const auto& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage"; }, 2},
        // sealed and whole, but no record: the language 3 one became the previous version
        {"Undecodable",
         [](const auto&) {
             ASSERT_EQ(SaveDataManager::Store().SaveBytes("UserBasic_Data", eng::Bytes{'U', 'B', 'D', '1', 9},
                                                          UserBasicDataHelper::GetSaveGameKey()),
                       eng::StoreStatus::Ok);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld pw;
        UserBasicDataHelper::InitData();
        // Two saves with different languages leave 3 as the current version and 2 as the one
        // before it, so the language shows which one was loaded.
        for (int language : {2, 3}) {
            UserBasicDataHelper::basicData->language = language;
            UserBasicDataHelper::SaveData_Locally();
        }
        const std::filesystem::path file = SaveDataManager::Store().Folder() / "UserBasic_Data";
        c.spoil(file);
        // Empties the list, so the exact comparison below sees the notices of this load alone.
        PlayerNotices::TakeAll();
        UserBasicDataHelper::basicData.reset();

        ASSERT_TRUE(UserBasicDataHelper::LoadBasicData());
        EXPECT_EQ(UserBasicDataHelper::basicData->language, c.language);
        EXPECT_EQ(PlayerNotices::TakeAll(), std::vector<int>{PlayerNotices::kLastSaveRestored});
        EXPECT_TRUE(pw.tw.log().Contains("the version before it is restored", eng::LogLevel::Warning));
        int kept = 0;
        // With start position 0, rfind tests for a prefix. The trailing dash leaves out the plain
        // ".bad" name, which is checked separately below.
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind("UserBasic_Data.bad-", 0) == 0) ++kept;
        EXPECT_EQ(kept, 1);
        EXPECT_FALSE(StoredEntry("UserBasic_Data.bad").Ok()) << "nothing was refused for good";
    }
}

TEST(UserBasicData, DecoderRefusesCountsBeyondTheBytesAndTrailingBytes) {
    ProfileWorld pw;
    UserBasicDataHelper::basicData = std::make_shared<UserBasicData>();
    std::vector<uint8_t> good = UserBasicDataHelper::UserDataToByteStream();
    ASSERT_NE(UserBasicDataHelper::ByteArrayToUserData(good), nullptr);
    std::vector<uint8_t> huge = good;
    // Counts are little-endian, so 0xFF in the two low bytes claims 65535 pairs where the empty
    // map has none. The decoder must refuse such a count instead of reading past the end.
    huge[20] = 0xFF;  // the first map's count
    huge[21] = 0xFF;
    EXPECT_EQ(UserBasicDataHelper::ByteArrayToUserData(huge), nullptr);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(UserBasicDataHelper::ByteArrayToUserData(longer), nullptr);
    EXPECT_EQ(UserBasicDataHelper::ByteArrayToUserData({}), nullptr);
}

TEST(UserBasicData, GearIsSeenByTheGearBagAndOtherItemsByTheItemBag) {
    ProfileWorld pw;
    UserBasicDataHelper::basicData = std::make_shared<UserBasicData>();
    UserBasicDataHelper::basicData->warriorItemBag = {{7, 1}};
    GameItem weapon;
    weapon.itemType = ItemType::Weapon;
    weapon.bagId = 7;
    // Id 7 in the item bag says nothing about gear: a weapon is looked up in the gear bag alone,
    // and an id not found there is new.
    EXPECT_TRUE(UserBasicDataHelper::IsNewItem(weapon));
    UserBasicDataHelper::basicData->warriorGearBag = {{7, 1}};
    EXPECT_FALSE(UserBasicDataHelper::IsNewItem(weapon));
    UserBasicDataHelper::basicData.reset();
    // Without a record nothing counts as seen, and the check must cope with the null pointer.
    EXPECT_TRUE(UserBasicDataHelper::IsNewItem(weapon));
}

TEST(UserBasicData, EquipCheckPassesOverTheAvoidedItem) {
    ProfileWorld pw;
    UserBasicDataHelper::basicData = std::make_shared<UserBasicData>();
    auto ring = std::make_shared<GameEquip>();
    ring->itemType = ItemType::Equipment;
    ring->equipType = EquipmentType::Ring;
    ring->bagId = 5;
    CurrentHero::Record()->warriorGearSlot[5] = ring;
    // Both bags are empty, so the ring in the hero's slot counts as new.
    EXPECT_TRUE(UserBasicDataHelper::CheckIfHasEquipNewItem(ItemType::Equipment, EquipmentType::Ring, nullptr));
    // The avoided item is matched by its address. The ring is the only one there, so passing over
    // it leaves nothing new.
    EXPECT_FALSE(UserBasicDataHelper::CheckIfHasEquipNewItem(ItemType::Equipment, EquipmentType::Ring, ring.get()));
    EXPECT_FALSE(UserBasicDataHelper::CheckIfHasEquipNewItem(ItemType::Equipment, EquipmentType::Helmet, nullptr));
    // This check takes no equipment type; the item type passed in decides, so the ring is found.
    EXPECT_TRUE(UserBasicDataHelper::CheckIfHasWeaponNewItem(ItemType::Equipment, nullptr));
}

TEST(UserBasicData, CopyAddsEntriesAndTakesTheLanguage) {
    UserBasicData target;
    target.introShop = {{1, 1}};
    UserBasicData source;
    source.introShop = {{1, 9}, {2, 2}};
    source.language = 5;
    // Entries already in the target win: key 1 keeps its 1 although the source holds 9, and key 2
    // is added. The language is overwritten.
    target.copyFrom(&source);
    EXPECT_EQ(target.introShop, (std::map<int, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(target.language, 5);
    EXPECT_EQ(target.toString(), "5");
}

TEST(BinaryReader2, ReadsLittleEndianAndKeepsTheBytes) {
    const std::vector<uint8_t> bytes = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    BinaryReader2 reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 1);
    EXPECT_EQ(reader.ReadInt32(), -1);
    // a32 holds the four raw bytes of the latest 32-bit read, not the whole input.
    EXPECT_EQ(reader.a32, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // All eight bytes are used up, so this read runs past the end. The reader notes that in
    // failed() and does not throw, so callers must ask before they rely on a value.
    reader.ReadInt16();
    EXPECT_TRUE(reader.failed());
}

}  // namespace

namespace {

// Each way the bytes can differ from the format is refused with the part that does not fit, and
// the load logs that reason.
TEST(UserBasicData, MisshapenBytesAreRefusedWithTheirReason) {
    ProfileWorld pw;
    UserBasicDataHelper::basicData = std::make_shared<UserBasicData>();
    // One pair makes the first map's count 1, which the cases below can then falsify.
    UserBasicDataHelper::basicData->warriorItemBag = {{7, 1}};
    const std::vector<uint8_t> good = UserBasicDataHelper::UserDataToByteStream();
    // The untouched bytes must decode, or the refusals below would prove nothing about the single
    // change made in each case.
    ASSERT_FALSE(UserBasicDataHelper::DecodeUserData(good).verdict.refused);
    // magic (4), id (16), then the first map's count at 20 and its one pair at 24
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        const char* reason;
    };
    // Cutting to 10 bytes leaves the mark and 6 of the id's 16. Setting byte 20 to 0x40 turns the
    // count of 1 into 64 pairs; byte 23 is its top byte, so 0x80 there makes it negative, which a
    // check against an upper limit alone would let through. The language comes last: cutting 2
    // bytes breaks it, while cutting 6 reaches back into introShop.
    const Case cases[] = {
        {"OtherMark", [](auto& b) { b[0] = 'X'; }, "mark"},
        {"CutInTheId", [](auto& b) { b.resize(10); }, "record's id"},
        {"CountBeyondTheBytes", [](auto& b) { b[20] = 0x40; }, "warriorItemBag"},
        {"NegativeCount", [](auto& b) { b[23] = 0x80; }, "warriorItemBag"},
        {"CutInTheLastMap", [](auto& b) { b.resize(b.size() - 6); }, "introShop"},
        {"NoLanguage", [](auto& b) { b.resize(b.size() - 2); }, "language"},
        {"TrailingBytes", [](auto& b) { b.push_back(1); }, "1 bytes follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so changes do not add up and the reason belongs to one of
        // them.
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        const BasicDataRead read = UserBasicDataHelper::DecodeUserData(bytes);
        EXPECT_FALSE(read.record);
        EXPECT_TRUE(read.verdict.refused);
        // The case holds just a fragment of the reason; the full text is then looked for in the
        // log of the load.
        EXPECT_NE(read.verdict.reason.find(c.reason), std::string::npos) << read.verdict.reason;

        pw.tw.log().Clear();
        // The same bytes now go through the store, to show that LoadBasicData passes on the
        // decoder's reason. The log was cleared first, so no earlier case can supply it.
        ASSERT_EQ(SaveDataManager::Store().SaveBytes("UserBasic_Data", bytes, UserBasicDataHelper::GetSaveGameKey()),
                  eng::StoreStatus::Ok);
        EXPECT_FALSE(UserBasicDataHelper::LoadBasicData());
        EXPECT_TRUE(pw.tw.log().Contains(read.verdict.reason, eng::LogLevel::Error));
    }
}

}  // namespace
