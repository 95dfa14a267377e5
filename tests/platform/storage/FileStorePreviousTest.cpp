// The previous verified version every entry keeps beside its file: what a load falls back to when
// the current entry is damaged, missing, sealed under another password or refused by its reader.
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;
using storetest::FilesStartingWith;
using storetest::ReadBytes;
using storetest::WriteBytes;

namespace {

constexpr const char* kPassword = "Pa55wordOfSixtyLettersAndDigits0123456789abcdefghijklmnopqrs";
constexpr const char* kOther = "KKKemit";

// The reader's own check: a text beginning "junk" is no save it can use.
std::optional<std::string> RefuseJunk(ByteView content) {
    if (BytesToString(content).rfind("junk", 0) == 0) return std::string("no profile in it");
    return std::nullopt;
}

class FileStorePrevious : public storetest::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        store_ = std::make_unique<FileStore>(folder_, Settings());
    }
    static FileStoreSettings Settings() { return FileStoreSettings{.pbkdf2Iterations = 1000}; }
    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    std::size_t Kept(const std::string& file) const { return FilesStartingWith(folder_, file + ".bad-").size(); }

    std::unique_ptr<FileStore> store_;
};

Bytes Flipped(Bytes bytes, std::size_t at) {
    if (bytes.empty()) return bytes;
    bytes[at < bytes.size() ? at : bytes.size() - 1] ^= 0x20;
    return bytes;
}

// How the current save is damaged; `expected` is what the load must then give.
struct Damage {
    const char* name;
    std::function<void(FileStorePrevious&, FileStore&, const std::filesystem::path&)> apply;
    const char* expected;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class FileStorePreviousDamage : public FileStorePrevious, public ::testing::WithParamInterface<Damage> {};

void FlipAt(const std::filesystem::path& file, std::size_t at) { WriteBytes(file, Flipped(ReadBytes(file), at)); }

const Damage kDamages[] = {
    // magic, version, entry count, salt, check value, ciphertext, MAC, file checksum
    {"FlipMagic", [](auto&, auto&, const auto& f) { FlipAt(f, 0); }, "good-1"},
    {"FlipVersion", [](auto&, auto&, const auto& f) { FlipAt(f, 4); }, "good-1"},
    {"FlipCount", [](auto&, auto&, const auto& f) { FlipAt(f, 5); }, "good-1"},
    {"FlipSalt", [](auto&, auto&, const auto& f) { FlipAt(f, 25); }, "good-1"},
    {"FlipCheck", [](auto&, auto&, const auto& f) { FlipAt(f, 44); }, "good-1"},
    {"FlipCiphertext", [](auto&, auto&, const auto& f) { FlipAt(f, 75); }, "good-1"},
    {"FlipMac", [](auto&, auto&, const auto& f) { FlipAt(f, ReadBytes(f).size() - 40); }, "good-1"},
    {"FlipChecksum", [](auto&, auto&, const auto& f) { FlipAt(f, ReadBytes(f).size() - 1); }, "good-1"},
    {"TruncatedToHalf",
     [](auto&, auto&, const auto& f) {
         Bytes b = ReadBytes(f);
         b.resize(b.size() / 2);
         WriteBytes(f, b);
     },
     "good-1"},
    {"TruncatedToNothing", [](auto&, auto&, const auto& f) { WriteBytes(f, Bytes{}); }, "good-1"},
    {"Garbage", [](auto&, auto&, const auto& f) { WriteBytes(f, AsBytes(std::string(300, 'x'))); }, "good-1"},
    {"AnotherEntrysFile",
     [](auto&, FileStore& store, const auto& f) {
         ASSERT_EQ(store.SaveString("UserBasic_Data", "basic", kOther), StoreStatus::Ok);
         WriteBytes(f, ReadBytes(f.parent_path() / "UserBasic_Data"));
     },
     "good-1"},
    {"SealedUnderAnotherPassword",
     [](auto&, auto&, const auto& f) {
         FileStore elsewhere(f.parent_path() / "elsewhere", FileStoreSettings{.pbkdf2Iterations = 1000});
         ASSERT_EQ(elsewhere.SaveString("savedGames", "good-9", kOther), StoreStatus::Ok);
         WriteBytes(f, ReadBytes(f.parent_path() / "elsewhere" / "savedGames"));
     },
     "good-1"},
    // whole and sealed, but its reader refuses it: the save before it is the good one
    {"RefusedByItsReader",
     [](auto&, FileStore& store, const auto&) {
         ASSERT_EQ(store.SaveString("savedGames", "junk", kPassword), StoreStatus::Ok);
     },
     "good-2"},
};

}  // namespace

TEST_P(FileStorePreviousDamage, TheLastGoodCopyIsLoadedAndPutBack) {
    ASSERT_EQ(store_->SaveString("savedGames", "good-1", kPassword), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString("savedGames", "good-2", kPassword), StoreStatus::Ok);
    const std::filesystem::path current = File("savedGames");
    GetParam().apply(*this, *store_, current);
    if (HasFatalFailure()) return;
    const Bytes damaged = ReadBytes(current);

    FileStore next(folder_, Settings());  // the next run
    auto loaded = next.LoadString("savedGames", kPassword, RefuseJunk);
    ASSERT_EQ(loaded.status, StoreStatus::Ok) << StoreStatusName(loaded.status);
    EXPECT_TRUE(loaded.restored);
    EXPECT_FALSE(loaded.why.empty());
    EXPECT_EQ(loaded.value, GetParam().expected);
    // the damaged save is kept aside whole, and the log says which copy was used
    auto kept = FilesStartingWith(folder_, "savedGames.bad-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), damaged);
    EXPECT_TRUE(log_->Contains("entry 'savedGames' of 'savedGames' cannot be used (" + loaded.why +
                                   "); its previous version from 'savedGames-previous' is loaded",
                               LogLevel::Warning));

    // it was put back: the run after loads it as the current save, and saving on from there
    // keeps it as the previous one
    FileStore after(folder_, Settings());
    auto again = after.LoadString("savedGames", kPassword, RefuseJunk);
    EXPECT_EQ(again.value, GetParam().expected);
    EXPECT_FALSE(again.restored);
    ASSERT_EQ(after.SaveString("savedGames", "good-3", kPassword), StoreStatus::Ok);
    WriteBytes(current, AsBytes("garbage"));
    EXPECT_EQ(after.LoadString("savedGames", kPassword, RefuseJunk).value, GetParam().expected);
    EXPECT_EQ(Kept("savedGames-previous"), 0u);
}

INSTANTIATE_TEST_SUITE_P(FileStore, FileStorePreviousDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStorePrevious, BothCopiesUnusableLeaveNothingAndKeepBothAside) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> current, previous;
        StoreStatus status;
    };
    const auto flip = [](const std::filesystem::path& f) { FlipAt(f, 60); };
    const auto garbage = [](const std::filesystem::path& f) { WriteBytes(f, AsBytes("not a store")); };
    const auto cut = [](const std::filesystem::path& f) {
        Bytes b = ReadBytes(f);
        b.resize(b.size() - 3);
        WriteBytes(f, b);
    };
    const Case cases[] = {
        {"flipped twice", flip, flip, StoreStatus::Damaged},
        {"garbage, then cut", garbage, cut, StoreStatus::Damaged},
        {"cut, then garbage", cut, garbage, StoreStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        log_->Clear();
        FileStore store(folder_, Settings());
        ASSERT_EQ(store.SaveString("savedGames", "good-1", kPassword), StoreStatus::Ok);
        ASSERT_EQ(store.SaveString("savedGames", "good-2", kPassword), StoreStatus::Ok);
        c.current(File("savedGames"));
        c.previous(File("savedGames-previous"));
        const Bytes damagedCurrent = ReadBytes(File("savedGames"));
        const Bytes damagedPrevious = ReadBytes(File("savedGames-previous"));

        auto loaded = store.LoadString("savedGames", kPassword, RefuseJunk);
        EXPECT_EQ(loaded.status, c.status) << StoreStatusName(loaded.status);
        EXPECT_FALSE(loaded.restored);
        EXPECT_TRUE(loaded.value.empty());
        auto keptCurrent = FilesStartingWith(folder_, "savedGames.bad-");
        auto keptPrevious = FilesStartingWith(folder_, "savedGames-previous.bad-");
        ASSERT_EQ(keptCurrent.size(), 1u);
        ASSERT_EQ(keptPrevious.size(), 1u);
        EXPECT_EQ(ReadBytes(keptCurrent[0]), damagedCurrent);
        EXPECT_EQ(ReadBytes(keptPrevious[0]), damagedPrevious);
        EXPECT_TRUE(log_->Contains("'savedGames-previous' is damaged", LogLevel::Warning));
        // a new save starts over and is read back
        ASSERT_EQ(store.SaveString("savedGames", "fresh", kPassword), StoreStatus::Ok);
        EXPECT_EQ(store.LoadString("savedGames", kPassword, RefuseJunk).value, "fresh");
    }
}

TEST_F(FileStorePrevious, BothCopiesRefusedByTheReaderAreLoggedAndKept) {
    ASSERT_EQ(store_->SaveString("savedGames", "junk-1", kPassword), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString("savedGames", "junk-2", kPassword), StoreStatus::Ok);
    auto loaded = store_->LoadString("savedGames", kPassword, RefuseJunk);
    EXPECT_EQ(loaded.status, StoreStatus::Refused);
    EXPECT_EQ(loaded.why, "no profile in it");
    EXPECT_TRUE(loaded.value.empty());
    EXPECT_EQ(Kept("savedGames"), 1u);
    EXPECT_EQ(Kept("savedGames-previous"), 1u);
    EXPECT_TRUE(log_->Contains("entry 'savedGames' of 'savedGames' cannot be read (refused: no profile in it)",
                               LogLevel::Warning));
    EXPECT_TRUE(log_->Contains("cannot be used (no profile in it), nor its previous version in "
                               "'savedGames-previous' (no profile in it)",
                               LogLevel::Error));
    // a refused entry never becomes the previous version: a save now keeps "junk-1" there, not
    // the refused "junk-2"
    ASSERT_EQ(store_->SaveString("savedGames", "good-3", kPassword), StoreStatus::Ok);
    WriteBytes(File("savedGames"), AsBytes("garbage"));
    auto fallback = store_->LoadString("savedGames", kPassword);
    EXPECT_EQ(fallback.value, "junk-1");
}

TEST_F(FileStorePrevious, ASaveWithoutAPreviousVersionLoadsAsBefore) {
    // a file written before previous versions were kept: one save, no file beside it
    ASSERT_EQ(store_->SaveString("savedGames", "old save", kPassword), StoreStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(File("savedGames-previous")));
    FileStore next(folder_, Settings());
    auto loaded = next.LoadString("savedGames", kPassword, RefuseJunk);
    EXPECT_EQ(loaded.value, "old save");
    EXPECT_FALSE(loaded.restored);
    // its first save keeps it as the previous version
    ASSERT_EQ(next.SaveString("savedGames", "new save", kPassword), StoreStatus::Ok);
    EXPECT_EQ(next.LoadString({"savedGames-previous", "savedGames"}, kPassword).value, "old save");
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0);
}

TEST_F(FileStorePrevious, DeletedEntriesNeverComeBackFromThePreviousVersion) {
    for (const char* text : {"run-1", "run-2"}) {
        ASSERT_EQ(store_->SaveString({"ReseumeData", "a"}, text, kOther), StoreStatus::Ok);
        ASSERT_EQ(store_->SaveString({"ReseumeData", "b"}, text, kOther), StoreStatus::Ok);
    }
    ASSERT_EQ(store_->DeleteEntry({"ReseumeData", "a"}), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString({"ReseumeData", "a"}, kOther).status, StoreStatus::Missing);
    EXPECT_EQ(store_->LoadString({"ReseumeData", "b"}, kOther).value, "run-2");
    EXPECT_EQ(store_->EntryNames("ReseumeData-previous"), std::vector<std::string>{"b"});

    // an entry already gone from its file still goes from beside it
    FileStore{folder_, Settings()}.SaveString({"ReseumeData", "b"}, "run-3", kOther);
    std::filesystem::remove(File("ReseumeData"));
    ASSERT_EQ(store_->DeleteEntry({"ReseumeData", "b"}), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString({"ReseumeData", "b"}, kOther).status, StoreStatus::Missing);
    EXPECT_FALSE(std::filesystem::exists(File("ReseumeData-previous")));

    ASSERT_EQ(store_->SaveString("savedGames", "1", kOther), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString("savedGames", "2", kOther), StoreStatus::Ok);
    ASSERT_EQ(store_->DeleteFile("savedGames"), StoreStatus::Ok);
    EXPECT_EQ(store_->LoadString("savedGames", kOther).status, StoreStatus::Missing);
    EXPECT_FALSE(std::filesystem::exists(File("savedGames-previous")));
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0);
}

struct StopPoint {
    const char* name;
    bool shared;         // the file holds another entry too, so the previous version is a copy
    bool previousWrite;  // the write of that copy, or of the file itself
    WriteStage stage;
    const char* current;   // what the next run loads
    const char* previous;  // what it falls back to when that one is damaged
};

inline void PrintTo(const StopPoint& c, std::ostream* os) { *os << c.name; }

class FileStorePreviousCrash : public FileStorePrevious, public ::testing::WithParamInterface<StopPoint> {};

TEST_P(FileStorePreviousCrash, AStoppedSaveLeavesTheLastOrTheOneBefore) {
    const StopPoint& p = GetParam();
    if (p.shared) {
        ASSERT_EQ(store_->SaveString({"savedGames", "settings"}, "s", kOther), StoreStatus::Ok);
    }
    ASSERT_EQ(store_->SaveString("savedGames", "one", kPassword), StoreStatus::Ok);
    ASSERT_EQ(store_->SaveString("savedGames", "two", kPassword), StoreStatus::Ok);
    WriteHook stop = [&](WriteStage stage) { return stage != p.stage; };
    if (p.previousWrite) {
        store_->SetPreviousWriteHook(stop);
    } else {
        store_->SetWriteHook(stop);
    }
    EXPECT_EQ(store_->SaveString("savedGames", "three", kPassword), StoreStatus::IoError);

    FileStore next(folder_, Settings());
    EXPECT_EQ(next.LoadString("savedGames", kPassword).value, p.current);
    // damaged where it lies: a previous version sharing the file's bytes would be damaged too
    WriteBytes(File("savedGames"), AsBytes("garbage"));
    EXPECT_EQ(next.LoadString("savedGames", kPassword).value, p.previous);
}

INSTANTIATE_TEST_SUITE_P(
    FileStore, FileStorePreviousCrash,
    ::testing::Values(StopPoint{"LoneBeforeSwap", false, false, WriteStage::TempWritten, "two", "one"},
                      // the new save is in place before the one it replaced is kept
                      StopPoint{"LoneSwapped", false, false, WriteStage::Swapped, "three", "one"},
                      StopPoint{"LoneRenamed", false, false, WriteStage::Renamed, "three", "two"},
                      StopPoint{"PreviousBeforeRename", true, true, WriteStage::TempWritten, "two", "one"},
                      StopPoint{"PreviousAfterRename", true, true, WriteStage::Renamed, "two", "two"},
                      StopPoint{"CurrentBeforeRename", true, false, WriteStage::TempWritten, "two", "two"},
                      StopPoint{"CurrentAfterRename", true, false, WriteStage::Renamed, "three", "two"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file left with one entry while the previous versions beside it hold another's (the file was
// damaged and only one entry was put back): its next save must not drop the other's last copy.
TEST_F(FileStorePrevious, ALoneEntrysSaveKeepsTheOtherVersionsBesideIt) {
    for (const char* text : {"run-1", "run-2"}) {
        ASSERT_EQ(store_->SaveString({"ReseumeData", "a"}, text, kOther), StoreStatus::Ok);
        ASSERT_EQ(store_->SaveString({"ReseumeData", "b"}, text, kOther), StoreStatus::Ok);
    }
    WriteBytes(File("ReseumeData"), AsBytes("garbage"));
    auto a = store_->LoadString({"ReseumeData", "a"}, kOther);
    ASSERT_TRUE(a.restored);
    EXPECT_EQ(a.value, "run-1");
    ASSERT_EQ(store_->EntryNames("ReseumeData"), std::vector<std::string>{"a"});

    ASSERT_EQ(store_->SaveString({"ReseumeData", "a"}, "run-3", kOther), StoreStatus::Ok);
    auto b = store_->LoadString({"ReseumeData", "b"}, kOther);
    EXPECT_TRUE(b.restored);
    EXPECT_EQ(b.value, "run-1");
    WriteBytes(File("ReseumeData"), AsBytes("garbage"));
    EXPECT_EQ(store_->LoadString({"ReseumeData", "a"}, kOther).value, "run-1");
}
