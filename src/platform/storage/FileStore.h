#pragma once
// The encrypted file store: named entries inside files of one folder, each entry sealed under
// its own password. The player's save lives here, so no operation may lose a readable entry, and
// an entry that cannot be read is kept aside before anything replaces it.
//
// Layout and guarantees:
// - A file holds any number of named entries. Saving one entry rewrites the whole file
//   atomically (temporary file, flush, rename, folder flush); the other entries are carried over
//   as sealed bytes, so they need no password.
// - Each entry is AES-256-CBC with PKCS7 under a key derived with PBKDF2-HMAC-SHA256 from its
//   password and its own salt, with a fresh random IV per write, and an HMAC-SHA256 over its name,
//   parameters and ciphertext (encrypt, then MAC). A short check value derived from the same key
//   tells a wrong password from a tampered entry. A wrong password for one entry therefore says
//   nothing about the others.
// - The file carries a version byte and a SHA-256 of its whole content, so damage and truncation
//   are found before any entry is trusted.
// - A file that cannot be parsed is moved aside as "<file>.bad-<local time>"; a file with
//   an entry that cannot be opened (wrong password, tampered) is copied aside the same way the
//   first time that is found. The log names the kept file; it never holds passwords or contents.
// - Every entry keeps its previous verified version in "<file>-previous", a store file of the same
//   layout, made just before the entry is replaced (when it opens and its reader has not refused
//   it). When the file holds that entry alone and the previous-version file no other entry, the
//   file itself becomes the previous-version file: the new file is written and flushed, swapped
//   with the old one in one atomic step, the old one renamed, one folder flush for both. Otherwise
//   a save first copies the entry there by a durable replace, then writes the new file. Either way
//   the file is always the old save or the new one, and the previous-version file the version
//   before the old one or the old one. When the current entry is damaged, missing from its file,
//   cannot be opened or is refused by the caller's check, the load keeps it aside, returns the
//   previous version instead and puts that one back as the current entry. A crash at any step
//   of a save therefore leaves the last completed save or, beside it, the one before.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/core/DurableFile.h"

namespace eng {

enum class StoreStatus {
    Ok,
    Missing,        // no such file or entry
    WrongPassword,  // the entry exists but its password is not this one
    Tampered,       // the file is intact but the entry's MAC does not match
    Damaged,        // the file cannot be parsed: truncated, corrupt, or of an unknown version
    InvalidName,    // a file name with a path separator or a dot name, or an empty entry name
    IoError,        // the disk refused a read or write; nothing was replaced
    Refused,        // the entry opened, but the caller's check refused its content
};

const char* StoreStatusName(StoreStatus status);

template <class T>
struct StoreResult {
    StoreStatus status = StoreStatus::Missing;
    T value{};
    // The current entry could not be used and `value` is its previous verified version; `why`
    // says what was wrong with the current one.
    bool restored = false;
    std::string why;
    bool Ok() const { return status == StoreStatus::Ok; }
};

// The caller's verdict on an entry's content before it is used: none to accept it, or why it is
// no good. A refused entry is treated like a damaged one.
using ContentCheck = std::function<std::optional<std::string>(ByteView content)>;

struct FileStoreSettings {
    // 4096 rounds cost about 2-3 ms on a desktop core. A derived key is cached per store for the
    // entry's salt, which is kept across rewrites, so only the first save or load of an entry in
    // a run pays it. Each entry records its own count, so changing this keeps old saves readable.
    int pbkdf2Iterations = 4096;
    std::size_t maxFileBytes = 64u * 1024u * 1024u;
};

// Where an entry lives: a file in the store's folder and an entry name inside it. The game names
// its entries like files ("savedGames"), so a single name addresses the entry of that name in the
// file of that name.
struct StoreAddress {
    std::string file;
    std::string entry;

    StoreAddress(std::string fileName, std::string entryName)
        : file(std::move(fileName)), entry(std::move(entryName)) {}
    StoreAddress(std::string name) : file(name), entry(std::move(name)) {}
    StoreAddress(std::string_view name) : StoreAddress(std::string(name)) {}
    StoreAddress(const char* name) : StoreAddress(std::string(name)) {}
};

class FileStore {
public:
    FileStore(std::filesystem::path folder, FileStoreSettings settings = {});
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    const FileStoreSettings& Settings() const { return settings_; }

    // Replaces the entry (creating file and entry as needed). Ok or an error; on an error the file
    // on disk is unchanged.
    StoreStatus SaveString(const StoreAddress& at, std::string_view text, std::string_view password);
    StoreStatus SaveBytes(const StoreAddress& at, ByteView data, std::string_view password);

    // Loads the entry; when it cannot be used (or `check` refuses it) the previous verified
    // version is returned instead, with `restored` set, provided it opens and passes `check`.
    StoreResult<std::string> LoadString(const StoreAddress& at, std::string_view password,
                                        const ContentCheck& check = {});
    StoreResult<Bytes> LoadBytes(const StoreAddress& at, std::string_view password, const ContentCheck& check = {});

    // Whether the file holds an entry of that name (no password needed).
    bool Exists(const StoreAddress& at);
    std::vector<std::string> EntryNames(std::string_view file);

    // Removes the entry, and the file with its last entry, together with its previous version.
    // Missing is not an error (Ok).
    StoreStatus DeleteEntry(const StoreAddress& at);
    StoreStatus DeleteFile(std::string_view file);

    // For tests: stop a write at a stage, as a crash there would.
    void SetWriteHook(WriteHook hook);
    // The same for the write that copies the previous version, which comes first in a save of an
    // entry that shares its file (a lone entry's save is one write, stopped by the hook above).
    void SetPreviousWriteHook(WriteHook hook);

    // The name of the file that holds the previous versions of the entries of `file`.
    static std::string PreviousFileName(std::string_view file);

private:
    struct Record;
    struct Container;
    struct KnownFile;
    struct Keys {
        Bytes encryption;
        Bytes mac;
        Bytes check;
        ~Keys();
    };
    enum class ReadOutcome { Ok, Missing, Damaged, IoError };  // Damaged: it was moved aside

    std::filesystem::path PathOf(std::string_view file) const;
    // the file as this store knows it, shared rather than copied; null unless Ok
    ReadOutcome ReadKnown(std::string_view file, std::shared_ptr<KnownFile>& known);
    ReadOutcome ReadContainer(std::string_view file, Container& container);
    // `sealedHere`: the record's MAC is known good (this store sealed or checked these very bytes)
    StoreStatus Open(const Record& record, std::string_view password, Bytes* plain, bool sealedHere = false);
    bool KnownGood(std::string_view file, const Record& record) const;
    void MarkGood(std::string_view file, const Record& record);
    bool KeepUnreadableEntry(std::string_view file, const Record& record, StoreStatus why,
                             std::string_view detail = {});
    // takes the container: the store keeps it as what the file now holds, with no copy
    StoreStatus Write(std::string_view file, Container container, const WriteHook& hook,
                      const Record* sealed = nullptr);
    StoreStatus KeepPrevious(std::string_view file, const Record& current);
    Record Seal(std::string_view entry, Bytes salt, ByteView data, std::string_view password);
    // Writes `record` as the file's one entry with the file it replaces (`replaced`) renamed to
    // the previous-version file; nullopt, with `record` untouched, when that cannot stand for a
    // copy, so the caller copies instead.
    std::optional<StoreStatus> SwapIn(std::string_view file, std::shared_ptr<KnownFile> replaced, Record& record);
    bool UseRecord(std::string_view file, const Record& record, std::string_view password, const ContentCheck& check,
                   Bytes& plain, StoreStatus& status, std::string& why);
    const Keys& KeysFor(std::string_view password, ByteView salt, std::uint32_t iterations);
    StoreStatus Save(const StoreAddress& at, ByteView data, std::string_view password);
    StoreResult<Bytes> Load(const StoreAddress& at, std::string_view password, const ContentCheck& check);

    std::filesystem::path folder_;
    FileStoreSettings settings_;
    WriteHook hook_;
    WriteHook previousHook_;
    // MACs of entries refused in this run: such an entry never becomes a previous version
    std::set<Bytes> refused_;
    std::mutex mutex_;  // one operation at a time, so two saves never interleave
    std::map<Bytes, Keys> keyCache_;
    // Each file's bytes as this store last read or wrote them, with what they hold: a file found
    // byte for byte the same is neither parsed nor its entries' MACs checked again.
    std::map<std::string, std::shared_ptr<KnownFile>, std::less<>> known_;
    // set once a swap of two names is refused by the file system: previous versions are copied
    bool swapUnsupported_ = false;
};

}  // namespace eng
