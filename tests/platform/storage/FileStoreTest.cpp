/*
 * Drives an encrypted, password-protected file store through saves, loads and deletes in a scratch
 * folder, then checks the returned status, the raw bytes, the side files and the log. The main
 * fixture makes a store before each test; the two parameterised tests build their own, so that one
 * scenario can run with several kinds of damage or crash points. Several tests save, read the raw
 * file, edit bytes at known offsets, reseal the checksum and load again, which separates the check
 * on the whole file from the check on one entry. Unreadable files must survive under a '.bad-'
 * name, and replaced ones under a '-previous' name.
 */
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;
using storetest::FilesStartingWith;
using storetest::ReadBytes;
using storetest::WriteBytes;

namespace {

// Two different passwords, so that a test can give neighbouring entries their own or open one with
// the wrong one. Some tests also search the log for both, since neither may ever be written there.
constexpr const char* kPassword = "Pa55wordOfSixtyLettersAndDigits0123456789abcdefghijklmnopqrs";
constexpr const char* kOther = "KKKemit";

class FileStoreTest : public storetest::FolderFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so whatever it does to folder_ is done before the store is
        // given the path.
        FolderFixture::SetUp();
        // The round count is set explicitly because
        // EntriesWrittenWithAnotherRoundCountStayReadable relies on it differing from the 2000 of
        // its second store.
        store_ = std::make_unique<FileStore>(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    }
    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    // The '.bad-' in the prefix leaves out the file itself, its '-previous' version and its '.tmp'
    // file, so the count is of copies kept aside and nothing else.
    std::vector<std::filesystem::path> KeptFiles(const std::string& file) const {
        return FilesStartingWith(folder_, file + ".bad-");
    }
    // The file checksum is public knowledge; a tamperer who edits an entry recomputes it.
    static void Reseal(Bytes& bytes) {
        // A store file ends in a 32-byte SHA-256 of everything before it. In a 200-byte file the
        // sum covers bytes 0 to 167 and sits in 168 to 199. The input must hold at least 32 bytes,
        // or the unsigned subtraction wraps round.
        ByteView body = ByteView(bytes).first(bytes.size() - 32);
        Bytes sum = Digest(DigestKind::Sha256, body);
        // The new sum overwrites the old one in place, so the file keeps its length and its
        // offsets.
        std::copy(sum.begin(), sum.end(), bytes.end() - 32);
    }

    std::unique_ptr<FileStore> store_;
};

}  // namespace

TEST_F(FileStoreTest, RoundTripsStringAndByteEntries) {
    // Zero bytes at the start and in the middle would cut the value short if it were handled as a
    // C string anywhere on the way.
    const Bytes binary{0x00, 0xff, 0x10, 0x00, 0x7f};
    // A bare name is the key of both the file and the entry inside it: this one is the entry
    // "savedGames" in the file "savedGames". The two-part form names them separately.
    ASSERT_EQ(store_->SaveString("savedGames", "{\"userLv\":1}", kPassword), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveBytes("UserBasic_Data", binary, kOther), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString({"SaveFile", "a"}, "", kOther), StoreStatus::Ok);
    // The second entry of the same file takes another password, because passwords belong to
    // entries and not to files.
    ASSERT_EQ(store_->SaveString({"SaveFile", "b"}, "second", kPassword), StoreStatus::Ok);

    auto text = store_->LoadString("savedGames", kPassword);
    ASSERT_TRUE(text.Ok()) << StoreStatusName(text.status);
    EXPECT_EQ(text.value, "{\"userLv\":1}");
    EXPECT_EQ(store_->LoadBytes("UserBasic_Data", kOther).value, binary);
    // The status is checked as well as the value: an empty string that was saved is Ok, while a
    // failed load also gives an empty value.
    EXPECT_EQ(store_->LoadString({"SaveFile", "a"}, kOther).status, StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString({"SaveFile", "a"}, kOther).value, "");
    EXPECT_EQ(store_->LoadString({"SaveFile", "b"}, kPassword).value, "second");
    // Listing the names takes no password, so it works although the two entries are locked with
    // different ones.
    EXPECT_EQ(store_->EntryNames("SaveFile"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(store_->Exists("savedGames"));
    EXPECT_FALSE(store_->Exists({"SaveFile", "c"}));
    EXPECT_EQ(store_->LoadString("ReseumeData", kOther).status, StoreStatus::Missing);

    // a rewrite replaces the entry, keeps its neighbour and leaves no temporary file
    ASSERT_EQ(store_->SaveString({"SaveFile", "a"}, "replaced", kOther), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString({"SaveFile", "a"}, kOther).value, "replaced");
    EXPECT_EQ(store_->LoadString({"SaveFile", "b"}, kPassword).value, "second");
    // The dot matters: it matches temporary and '.bad-' files but not 'SaveFile-previous', which a
    // rewrite may leave behind.
    EXPECT_TRUE(FilesStartingWith(folder_, "SaveFile.").empty());

    // a new store over the same folder (the next run) reads it all
    FileStore next(folder_);
    // This store has the default round count, not the 1000 used for writing; the entry still opens
    // because it records its own count.
    EXPECT_EQ(next.LoadString("savedGames", kPassword).value, "{\"userLv\":1}");
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0);
}

TEST_F(FileStoreTest, EachWriteUsesAFreshIv) {
    ASSERT_EQ(store_->SaveString("savedGames", "same", kPassword), StoreStatus::Ok);
    Bytes first = ReadBytes(File("savedGames"));
    ASSERT_EQ(store_->SaveString("savedGames", "same", kPassword), StoreStatus::Ok);
    // Text, password and names are the same in both saves, so a difference can only come from what
    // is drawn anew for each write. With the same key and IV, equal text would give equal
    // ciphertext.
    EXPECT_NE(ReadBytes(File("savedGames")), first);
}

TEST_F(FileStoreTest, WrongPasswordIsReportedAndTheFileKeptAside) {
    ASSERT_EQ(store_->SaveString({"SaveFile", "profile"}, "secret profile", kPassword), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString({"SaveFile", "resume"}, "secret resume", kOther), StoreStatus::Ok);
    const Bytes original = ReadBytes(File("SaveFile"));

    auto wrong = store_->LoadString({"SaveFile", "profile"}, "not the password");
    EXPECT_EQ(wrong.status, StoreStatus::WrongPassword);
    // A failed load hands back no partial or wrongly decrypted text, so a caller that overlooks
    // the status gets an empty value.
    EXPECT_TRUE(wrong.value.empty());
    auto kept = KeptFiles("SaveFile");
    ASSERT_EQ(kept.size(), 1u);
    // The kept file is a byte-for-byte copy, still locked with its own passwords, so it can be
    // opened later by whoever has them.
    EXPECT_EQ(ReadBytes(kept[0]), original);
    EXPECT_TRUE(log_->Contains("entry 'profile' of 'SaveFile' cannot be read (wrong password); the file is kept as '" +
                                   kept[0].filename().string() + "'",
                               LogLevel::Warning));

    // the same unreadable bytes are not copied again, and the file itself is untouched
    EXPECT_EQ(store_->LoadString({"SaveFile", "profile"}, "not the password").status, StoreStatus::WrongPassword);
    EXPECT_EQ(KeptFiles("SaveFile").size(), 1u);
    EXPECT_EQ(store_->LoadString({"SaveFile", "profile"}, kPassword).value, "secret profile");
    // a wrong password for one entry says nothing about its neighbour
    EXPECT_EQ(store_->LoadString({"SaveFile", "resume"}, kOther).value, "secret resume");
    // The warning does name the entry 'profile', so the search is for "secret", a word found only
    // in the contents of the two entries.
    ExpectLogFreeOf({kPassword, kOther, "not the password", "secret"});
}

TEST_F(FileStoreTest, SavingOverAnUnreadableEntryKeepsTheOldFileFirst) {
    ASSERT_EQ(store_->SaveString("savedGames", "old profile", kPassword), StoreStatus::Ok);
    // a build with another password starts a new profile and saves it under the same name
    ASSERT_EQ(store_->SaveString("savedGames", "new profile", kOther), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString("savedGames", kOther).value, "new profile");

    auto kept = KeptFiles("savedGames");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log_->Contains("the file is kept as '" + kept[0].filename().string() + "'", LogLevel::Warning));
    // the kept file is a whole store file: the old profile is still there for its password
    auto old = store_->LoadString({kept[0].filename().string(), "savedGames"}, kPassword);
    EXPECT_EQ(old.value, "old profile");
    ExpectLogFreeOf({kPassword, kOther, "profile\""});
}

// One way of spoiling the file. The mask is XORed into a single byte at a time, so any nonzero
// mask is sure to change that byte.
struct Damage {
    const char* name;
    std::uint8_t mask;  // 0: cut the file to each shorter length instead
};

// GoogleTest finds this through the argument's type and prints the name; otherwise it would dump
// the raw bytes of the struct, a pointer among them.
inline void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class FileStoreDamage : public storetest::FolderFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(FileStoreDamage, EveryDamagedVariantOfASmallFileIsDetectedAndKept) {
    FileStore store(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    // The text is short because the loop below writes, loads and moves a file once for each byte
    // of it.
    ASSERT_EQ(store.SaveString({"f", "e"}, "hi", kOther), StoreStatus::Ok);
    const Bytes original = ReadBytes(folder_ / "f");
    const std::uint8_t mask = GetParam().mask;
    // With a mask, i is the byte that is changed; without one it is the new length, from 0 (an
    // empty file) up to one byte short of whole.
    for (std::size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        Bytes damaged = original;
        if (mask) {
            damaged[i] ^= mask;
        } else {
            damaged.resize(i);
        }
        WriteBytes(folder_ / "f", damaged);
        auto loaded = store.LoadString({"f", "e"}, kOther);
        // Damaged is expected even where the changed byte belongs to an entry's password check or
        // ciphertext: the file checksum fails before any entry is judged, so neither WrongPassword
        // nor Tampered may come back.
        ASSERT_EQ(loaded.status, StoreStatus::Damaged);
        EXPECT_TRUE(loaded.value.empty());
        // moved aside whole, so the next save starts a fresh file and loses nothing
        EXPECT_FALSE(std::filesystem::exists(folder_ / "f"));
        auto kept = FilesStartingWith(folder_, "f.bad-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), damaged);
        EXPECT_TRUE(log_->Contains("'f' is damaged", LogLevel::Warning));
        EXPECT_TRUE(log_->Contains("it is kept as '" + kept[0].filename().string() + "'"));
        // Both clean-up steps serve the next round. A leftover copy would make its count 2, and an
        // old warning would satisfy its log checks even if nothing new had been logged.
        std::filesystem::remove(kept[0]);
        log_->Clear();
    }
}

// The names become suffixes of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(FileStore, FileStoreDamage,
                         ::testing::Values(Damage{"LowBitFlip", 0x01}, Damage{"ByteInverted", 0xff},
                                           Damage{"Truncated", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, TamperedEntryIsDetectedEvenWithAValidChecksum) {
    ASSERT_EQ(store_->SaveString({"f", "a"}, "coins=10", kOther), StoreStatus::Ok);
    const Bytes original = ReadBytes(File("f"));
    // magic 4, version 1, count 4, name length 2, name 1, salt 16, rounds 4, check 8, IV 16,
    // ciphertext length 4: the ciphertext starts at byte 60
    Bytes edited = original;
    edited[60] ^= 0x01;
    // With the checksum made right again the file as a whole passes, so only the entry's own
    // verification is left to notice the changed byte.
    Reseal(edited);
    WriteBytes(File("f"), edited);
    EXPECT_EQ(store_->LoadString({"f", "a"}, kOther).status, StoreStatus::Tampered);
    EXPECT_TRUE(log_->Contains("(tampered)", LogLevel::Warning));

    // an entry moved under another name does not verify either
    Bytes renamed = original;
    // Byte 11 is the one-letter name: magic 4, version 1, count 4 and name length 2 come before
    // it. A name of the same length keeps all later offsets valid.
    renamed[11] = 'b';
    Reseal(renamed);
    WriteBytes(File("f"), renamed);
    EXPECT_EQ(store_->LoadString({"f", "b"}, kOther).status, StoreStatus::Tampered);
    // Entries are looked up by the name stored in the file, so after the edit 'a' is simply absent
    // while 'b' is found and then refused.
    EXPECT_EQ(store_->LoadString({"f", "a"}, kOther).status, StoreStatus::Missing);
}

TEST_F(FileStoreTest, DamagedFileIsKeptAsideBeforeANewSave) {
    const Bytes garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'};
    WriteBytes(File("savedGames"), garbage);
    // Merely asking whether an entry exists reads the file, and that is enough to move a damaged
    // one aside: no load or save has happened yet when the kept file is counted.
    EXPECT_FALSE(store_->Exists("savedGames"));
    auto kept = KeptFiles("savedGames");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), garbage);
    EXPECT_TRUE(log_->Contains("'savedGames' is damaged (too short); it is kept as '" +
                                   kept[0].filename().string() + "'",
                               LogLevel::Warning));
    ASSERT_EQ(store_->SaveString("savedGames", "fresh", kPassword), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString("savedGames", kPassword).value, "fresh");
    // The save finds no file in the way, since the garbage has already been moved, and so makes no
    // second copy.
    EXPECT_EQ(KeptFiles("savedGames").size(), 1u);
}

TEST_F(FileStoreTest, UnknownVersionIsDamagedNotOverwritten) {
    ASSERT_EQ(store_->SaveString("savedGames", "v1", kPassword), StoreStatus::Ok);
    Bytes future = ReadBytes(File("savedGames"));
    // The version is the byte right after the 4-byte magic. Resealing lets the checksum pass, so
    // it must be the version check that refuses the file.
    future[4] = 2;
    Reseal(future);
    WriteBytes(File("savedGames"), future);
    EXPECT_EQ(store_->LoadString("savedGames", kPassword).status, StoreStatus::Damaged);
    EXPECT_TRUE(log_->Contains("unknown format version 2"));
    auto kept = KeptFiles("savedGames");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), future);
}

// A store file as an earlier build wrote it (entry "savedGames", 1000 rounds): a player's save
// from before must open, and the first save over it keeps it as the previous version.
constexpr const char* kEarlierFile =
    "4252565301010000000a00736176656447616d65732d78fa17efe7795df04ef033b0197529e803000075e44e76b3fa57"
    "ab5ce2c41e275e9b8ceafce23b8963b13d20000000c0b310e041a0239c964e170a3cd80f6661255af7f3da460b9f687b"
    "01e1a19a3c33687b894d1c760c71a99e67db1cb0e1a9382449d778760b4a81c52861792a3dec160686fcd94ceb4e00d6"
    "458ec9e5c1b7cd73aceb1b2af18f51a6133f4b89c0";

TEST_F(FileStoreTest, AFileWrittenByAnEarlierBuildOpens) {
    // The bytes go straight to disk, so the store meets a file it has not written itself and
    // cannot rely on anything it remembers.
    storetest::WriteBytes(File("savedGames"), HexDecode(kEarlierFile).value());
    FileStore next(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    auto loaded = next.LoadString("savedGames", kPassword);
    ASSERT_EQ(loaded.status, StoreStatus::Ok) << StoreStatusName(loaded.status);
    EXPECT_EQ(loaded.value, "a save written before");
    ASSERT_EQ(next.SaveString("savedGames", "a save written now", kPassword), StoreStatus::Ok);
    EXPECT_EQ(FileStore(folder_).LoadString("savedGames", kPassword).value, "a save written now");
    // The previous version is the old file unchanged, not its entries encrypted again, which would
    // have given other bytes.
    EXPECT_EQ(ReadBytes(File("savedGames-previous")), HexDecode(kEarlierFile).value());
}

// A stage at which the write is cut off, and the text that must then be readable under the real
// name.
struct CrashPoint {
    const char* name;
    WriteStage stage;
    const char* survivor;
};

inline void PrintTo(const CrashPoint& c, std::ostream* os) { *os << c.name; }

class FileStoreCrash : public storetest::FolderFixture, public ::testing::WithParamInterface<CrashPoint> {};

TEST_P(FileStoreCrash, InterruptedWriteLeavesOneWholeFile) {
    const CrashPoint& c = GetParam();
    FileStore store(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    ASSERT_EQ(store.SaveString("savedGames", "old", kPassword), StoreStatus::Ok);
    // Set only after the first save, so that "old" is written in full. Returning false stops the
    // write at that stage; true lets it go on.
    store.SetWriteHook([&](WriteStage stage) { return stage != c.stage; });
    // IoError comes back in both cases, even when the rename has already put "new" in place. A
    // caller may not conclude from it that the old contents are still there.
    EXPECT_EQ(store.SaveString("savedGames", "new", kPassword), StoreStatus::IoError);

    // the next run finds one whole file, and its first save goes through
    FileStore next(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    EXPECT_EQ(next.LoadString("savedGames", kPassword).value, c.survivor);
    // An interrupted write is not damage: the real name holds either the old or the new file,
    // whole, so nothing is set aside.
    EXPECT_TRUE(FilesStartingWith(folder_, "savedGames.bad-").empty());
    ASSERT_EQ(next.SaveString("savedGames", "after", kPassword), StoreStatus::Ok);
    EXPECT_EQ(next.LoadString("savedGames", kPassword).value, "after");
    // A write stopped before the rename can leave its temporary file behind; the next complete
    // save must not be hindered by it or leave it there.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "savedGames.tmp"));
}

INSTANTIATE_TEST_SUITE_P(FileStore, FileStoreCrash,
                         ::testing::Values(CrashPoint{"BeforeRename", WriteStage::TempWritten, "old"},
                                           CrashPoint{"AfterRename", WriteStage::Renamed, "new"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, FileThatCannotBeReadIsNeverReplaced) {
    // A folder in the file's place exists but cannot be read as a file, whatever rights the test
    // runs with. The result has to be IoError and not Missing, or a save would take the name as
    // free.
    std::filesystem::create_directories(File("savedGames") / "inside");
    EXPECT_EQ(store_->SaveString("savedGames", "x", kPassword), StoreStatus::IoError);
    EXPECT_TRUE(std::filesystem::exists(File("savedGames") / "inside"));
    EXPECT_EQ(store_->LoadString("savedGames", kPassword).status, StoreStatus::IoError);
    EXPECT_TRUE(log_->Contains("cannot read 'savedGames'", LogLevel::Error));

    // a store whose folder cannot be made reports the failure
    WriteBytes(folder_ / "plainfile", AsBytes("x"));
    // A folder cannot be made below a regular file. The constructor does not report this; the
    // first save does.
    FileStore blocked(folder_ / "plainfile" / "data");
    EXPECT_EQ(blocked.SaveString("savedGames", "x", kPassword), StoreStatus::IoError);
    EXPECT_TRUE(log_->Contains("cannot write 'savedGames'", LogLevel::Error));
}

TEST_F(FileStoreTest, DeletesEntriesAndFiles) {
    ASSERT_EQ(store_->SaveString({"SaveFile", "a"}, "1", kOther), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString({"SaveFile", "b"}, "2", kOther), StoreStatus::Ok);
    EXPECT_EQ(store_->DeleteEntry({"SaveFile", "a"}), StoreStatus::Ok);
    EXPECT_FALSE(store_->Exists({"SaveFile", "a"}));
    EXPECT_EQ(store_->LoadString({"SaveFile", "b"}, kOther).value, "2");
    // Deleting what is already gone is Ok, so callers need not ask first. DeleteFile keeps the
    // same rule below.
    EXPECT_EQ(store_->DeleteEntry({"SaveFile", "a"}), StoreStatus::Ok);
    EXPECT_EQ(store_->DeleteEntry({"SaveFile", "b"}), StoreStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(File("SaveFile")));  // the last entry takes its file along

    ASSERT_EQ(store_->SaveString("ReseumeData", "run", kOther), StoreStatus::Ok);
    EXPECT_EQ(store_->DeleteFile("ReseumeData"), StoreStatus::Ok);
    EXPECT_FALSE(store_->Exists("ReseumeData"));
    EXPECT_EQ(store_->DeleteFile("ReseumeData"), StoreStatus::Ok);
}

TEST_F(FileStoreTest, NamesThatLeaveTheFolderAreRefused) {
    // The first two hold a separator, and the others are empty or stand for the folder itself or
    // its parent. Loading and deleting refuse them as saving does.
    for (const char* name : {"../escape", "a/b", "", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store_->SaveString({name, "e"}, "x", kOther), StoreStatus::InvalidName);
        EXPECT_EQ(store_->LoadString({name, "e"}, kOther).status, StoreStatus::InvalidName);
        EXPECT_EQ(store_->DeleteFile(name), StoreStatus::InvalidName);
    }
    EXPECT_EQ(store_->SaveString({"f", ""}, "x", kOther), StoreStatus::InvalidName);
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape"));
    // Refusal comes before any disk access that leaves a trace: no file, temporary file or kept
    // copy has appeared.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(FileStoreTest, EntriesWrittenWithAnotherRoundCountStayReadable) {
    ASSERT_EQ(store_->SaveString("savedGames", "from an older build", kPassword), StoreStatus::Ok);
    FileStore newer(folder_, FileStoreSettings{.pbkdf2Iterations = 2000});
    EXPECT_EQ(newer.LoadString("savedGames", kPassword).value, "from an older build");
    ASSERT_EQ(newer.SaveString("savedGames", "rewritten", kPassword), StoreStatus::Ok);
    // It works in the other direction too: the store set to 1000 rounds reads an entry written
    // with 2000, because the count in the entry decides and the setting applies only to new
    // writes.
    EXPECT_EQ(store_->LoadString("savedGames", kPassword).value, "rewritten");
    EXPECT_TRUE(KeptFiles("savedGames").empty());
}

// The store remembers the files it wrote, but a file changed behind its back (here an entry edited
// in place, same size, checksum fixed) is read and checked again: the edited entry is kept aside
// and never becomes the previous version.
TEST_F(FileStoreTest, AFileChangedBehindTheStoreIsCheckedAgain) {
    ASSERT_EQ(store_->SaveString({"f", "a"}, "coins=10", kOther), StoreStatus::Ok);
    // The second save is what creates a previous version: 'f' now holds coins=20 and its previous
    // file coins=10.
    ASSERT_EQ(store_->SaveString({"f", "a"}, "coins=20", kOther), StoreStatus::Ok);
    Bytes edited = ReadBytes(File("f"));
    edited[60] ^= 0x01;  // the first byte of the ciphertext
    Reseal(edited);
    WriteBytes(File("f"), edited);

    // The edited coins=20 file goes aside as '.bad-', 'f' becomes coins=30, and the previous file
    // stays at coins=10. Had the store trusted its memory of 'f', the edited file would have
    // replaced that good previous version.
    ASSERT_EQ(store_->SaveString({"f", "a"}, "coins=30", kOther), StoreStatus::Ok);
    EXPECT_TRUE(log_->Contains("(tampered)", LogLevel::Warning));
    EXPECT_EQ(KeptFiles("f").size(), 1u);
    EXPECT_EQ(store_->LoadString({"f", "a"}, kOther).value, "coins=30");
    FileStore fresh(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    EXPECT_EQ(fresh.LoadString({FileStore::PreviousFileName("f"), "a"}, kOther).value, "coins=10");
}
