/*
 * Keeps password-sealed entries in container files and falls back to an earlier copy when a
 * current one cannot be used. ReadKnown turns a file into a shared KnownFile, where Container
 * covers the whole file and Record one entry; Open verifies and decrypts a record, Seal builds
 * one, and Write or SwapIn replaces the file and records the result in known_. Operations on files
 * lock mutex_ once, in Save, Load or the public method itself, and the private helpers rely on
 * that lock. The mutex is not recursive, so no helper may call a locking method.
 */
#include "platform/storage/FileStore.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

// File layout (all integers little-endian):
//   "BRVS"  format version (1 byte)  entry count (u32)
//   per entry: name length (u16), name, salt (16), PBKDF2 rounds (u32), password check (8),
//              IV (16), ciphertext length (u32), ciphertext, HMAC-SHA256 (32)
//   SHA-256 of everything above (32)
// The entry's HMAC covers the magic, the version and every field of the entry before it, so an
// entry moved under another name or given other parameters no longer verifies.
namespace {

constexpr std::uint8_t kMagic[4] = {'B', 'R', 'V', 'S'};
constexpr std::uint8_t kFormatVersion = 1;
// The salt, check, IV and MAC are stored without a length, so these widths are part of the format:
// changing one makes existing files unparseable under the same version byte.
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kCheckSize = 8;
constexpr std::size_t kIvSize = kAesBlockSize;
constexpr std::size_t kMacSize = 32;
constexpr std::size_t kChecksumSize = 32;
constexpr std::size_t kHeaderSize = sizeof kMagic + 1 + 4;
// rounds are read from the file before its MAC can be checked; a bound keeps a forged count
// from stalling a load
constexpr std::uint32_t kMaxIterations = 1'000'000;
constexpr std::size_t kMaxCachedKeys = 64;

class ByteWriter {
public:
    // an entry's ciphertext is most of a file: room for all of it at once spares the copies of a
    // buffer that grows by doubling
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    void Put(ByteView bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void Put(std::string_view text) { Put(AsBytes(text)); }
    void U8(std::uint8_t v) { out_.push_back(v); }
    // Shifting puts the low byte first whatever the host's byte order: 0x1234 is written as 34 12.
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    Bytes& Out() { return out_; }

private:
    Bytes out_;
};

class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}
    // Fails without moving or touching `out` when fewer than n bytes remain. at_ never passes the
    // end, so the subtraction cannot wrap, whereas at_ + n could for a huge n.
    bool Take(std::size_t n, ByteView& out) {
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }
    // Copies, so the field outlives the file buffer. The bounds check comes first, so a false
    // length near 4 GiB fails before memory is asked for it.
    bool Take(std::size_t n, Bytes& out) {
        ByteView view;
        if (!Take(n, view)) return false;
        out.assign(view.begin(), view.end());
        return true;
    }
    bool U16(std::uint16_t& v) {
        ByteView b;
        if (!Take(2, b)) return false;
        v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(std::uint32_t& v) {
        ByteView b;
        if (!Take(4, b)) return false;
        // Each byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or
        // more shifted by 24 would reach the sign bit.
        v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    ByteView bytes_;
    std::size_t at_ = 0;
};

// The name length is stored as a u16, so 65535 bytes is the longest name that survives the cast
// when it is written.
bool ValidEntryName(std::string_view name) { return !name.empty() && name.size() <= 0xFFFF; }

}  // namespace

struct FileStore::Record {
    std::string name;
    Bytes salt;
    std::uint32_t iterations = 0;
    Bytes check;
    Bytes iv;
    Bytes ciphertext;
    Bytes mac;

    // every field but the MAC, in bytes
    std::size_t SealedSize() const {
        // Must match WriteSealed field by field. A 4-byte name with 32 bytes of ciphertext gives 2
        // + 4 + 16 + 4 + 8 + 16 + 4 + 32 = 86.
        return 2 + name.size() + salt.size() + 4 + check.size() + iv.size() + 4 + ciphertext.size();
    }

    // over the magic, the version and every field but the MAC, without a copy of the ciphertext
    Bytes Mac(ByteView key) const {
        // The ciphertext is passed as a second part after the head, so only the small fields are
        // copied. Both the key and every sealed field must be final before this is called.
        ByteWriter head;
        head.Reserve(sizeof kMagic + 1 + SealedSize() - ciphertext.size());
        head.Put(kMagic);
        head.U8(kFormatVersion);
        WriteFieldsBeforeCiphertext(head);
        return HmacOfParts(DigestKind::Sha256, key, {head.Out(), ciphertext});
    }
    // every field but the MAC
    void WriteSealed(ByteWriter& w) const {
        WriteFieldsBeforeCiphertext(w);
        w.Put(ciphertext);
    }
    // Shared by Mac and WriteSealed, so the bytes that are authenticated and the bytes that are
    // stored cannot drift apart. Parse reads the fields in this same order.
    void WriteFieldsBeforeCiphertext(ByteWriter& w) const {
        w.U16(static_cast<std::uint16_t>(name.size()));
        w.Put(name);
        w.Put(salt);
        w.U32(iterations);
        w.Put(check);
        w.Put(iv);
        w.U32(static_cast<std::uint32_t>(ciphertext.size()));
    }
};

struct FileStore::Container {
    std::vector<Record> records;

    // Returns a pointer into `records`, which adding or erasing a record can invalidate. Names are
    // unique: Parse refuses duplicates, and the code that adds a record looks for its name first.
    Record* Find(std::string_view name) {
        for (Record& r : records) {
            if (r.name == name) return &r;
        }
        return nullptr;
    }
    const Record* Find(std::string_view name) const { return const_cast<Container*>(this)->Find(name); }

    Bytes Serialize() const {
        ByteWriter w;
        // Exact size, so the buffer is allocated once: a single entry with 86 sealed bytes makes 9
        // + 32 + 86 + 32 = 159.
        std::size_t size = kHeaderSize + kChecksumSize;
        for (const Record& r : records) size += r.SealedSize() + r.mac.size();
        w.Reserve(size);
        w.Put(kMagic);
        w.U8(kFormatVersion);
        w.U32(static_cast<std::uint32_t>(records.size()));
        for (const Record& r : records) {
            r.WriteSealed(w);
            w.Put(r.mac);
        }
        // Computed before it is appended, so it covers the header and the entries but not itself.
        Bytes sum = Digest(DigestKind::Sha256, w.Out());
        w.Put(sum);
        return std::move(w.Out());
    }

    // Empty `reason` on success.
    static Container Parse(ByteView bytes, std::string& reason) {
        Container c;
        // The smallest file is 9 + 32 = 41 bytes, with no entries. This check is what allows the
        // magic, the version and the last 32 bytes to be read below without further tests.
        if (bytes.size() < kHeaderSize + kChecksumSize) {
            reason = "too short";
            return c;
        }
        if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
            reason = "not a store file";
            return c;
        }
        // Tested ahead of the checksum, so a file of another version is reported as such even if
        // it ends in something other than this checksum.
        if (bytes[sizeof kMagic] != kFormatVersion) {
            reason = "unknown format version " + std::to_string(bytes[sizeof kMagic]);
            return c;
        }
        ByteView body = bytes.first(bytes.size() - kChecksumSize);
        // The checksum has no key, so it finds accidental damage only; a deliberate change is left
        // to each entry's MAC, which needs the password.
        if (!ConstantTimeEqual(Digest(DigestKind::Sha256, body), bytes.last(kChecksumSize))) {
            reason = "checksum mismatch";
            return c;
        }
        ByteReader in(body.subspan(sizeof kMagic + 1));
        std::uint32_t count = 0;
        // Cannot fail: the length check above leaves at least these 4 bytes after the magic and
        // version.
        in.U32(count);
        // The count is not used to reserve memory. One that is too high simply ends at the first
        // field that runs out of bytes.
        for (std::uint32_t i = 0; i < count; ++i) {
            Record r;
            std::uint16_t nameSize = 0;
            std::uint32_t cipherSize = 0;
            ByteView name;
            if (!in.U16(nameSize) || !in.Take(nameSize, name) || !in.Take(kSaltSize, r.salt) ||
                !in.U32(r.iterations) || !in.Take(kCheckSize, r.check) || !in.Take(kIvSize, r.iv) ||
                !in.U32(cipherSize) || !in.Take(cipherSize, r.ciphertext) || !in.Take(kMacSize, r.mac)) {
                reason = "entry " + std::to_string(i) + " is cut short";
                return {};
            }
            r.name = BytesToString(name);
            // PKCS7 always adds 1 to 16 bytes, so real ciphertext is a non-empty multiple of 16:
            // 20 bytes of content become 32, and empty content becomes 16. The upper bound on the
            // rounds also keeps the later cast to int in range.
            if (r.name.empty() || r.iterations == 0 || r.iterations > kMaxIterations ||
                cipherSize == 0 || cipherSize % kAesBlockSize != 0) {
                reason = "entry " + std::to_string(i) + " has impossible parameters";
                return {};
            }
            // Find returns the first match, so a second entry of the same name could never be
            // reached.
            if (c.Find(r.name)) {
                reason = "entry name given twice";
                return {};
            }
            c.records.push_back(std::move(r));
        }
        if (!in.AtEnd()) {
            reason = "bytes after the last entry";
            return {};
        }
        return c;
    }
};

// `bytes` and `container` must describe the same file content, because ReadKnown compares `bytes`
// with the disk and then trusts `container` without parsing. `good` holds only for these exact
// bytes, so new content read from disk starts with an empty set.
struct FileStore::KnownFile {
    Bytes bytes;
    Container container;
    std::set<Bytes> good;  // MACs of the entries in `bytes` that opened or that this store sealed
};

// Wipes the derived keys whenever a cached set goes away, whether the cache is cleared or the
// store destroyed. KeysFor hands out references rather than copies, which keeps the key bytes in
// one place.
FileStore::Keys::~Keys() {
    for (Bytes* key : {&encryption, &mac, &check}) {
        if (!key->empty()) OPENSSL_cleanse(key->data(), key->size());
    }
}

const char* StoreStatusName(StoreStatus status) {
    switch (status) {
        case StoreStatus::Ok: return "ok";
        case StoreStatus::Missing: return "missing";
        case StoreStatus::WrongPassword: return "wrong password";
        case StoreStatus::Tampered: return "tampered";
        case StoreStatus::Damaged: return "damaged";
        case StoreStatus::InvalidName: return "invalid name";
        case StoreStatus::IoError: return "i/o error";
        case StoreStatus::Refused: return "refused";
    }
    return "?";
}

FileStore::FileStore(fs::path folder, FileStoreSettings settings)
    : folder_(std::move(folder)), settings_(settings) {
    // Every count written must pass the range test in Parse, or the store would reject its own
    // files: 0 becomes 1, and 5,000,000 becomes 1,000,000.
    settings_.pbkdf2Iterations = std::clamp(settings_.pbkdf2Iterations, 1, static_cast<int>(kMaxIterations));
}

FileStore::~FileStore() = default;

void FileStore::SetWriteHook(WriteHook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

// Used by both writers of the previous-version file, KeepPrevious and DeleteEntry. SwapIn makes
// that file by a rename and runs under the other hook.
void FileStore::SetPreviousWriteHook(WriteHook hook) {
    std::lock_guard lock(mutex_);
    previousHook_ = std::move(hook);
}

std::string FileStore::PreviousFileName(std::string_view file) { return std::string(file) + "-previous"; }

// Does no checking of its own: each public operation tests the name with IsPlainFileName first, so
// the path stays inside the folder.
fs::path FileStore::PathOf(std::string_view file) const { return folder_ / std::string(file); }

// Returns the keys for one password, salt and round count, deriving them only on a cache miss. The
// reference points into keyCache_ and lasts until a later call clears the cache, so callers finish
// with it before asking for other keys.
const FileStore::Keys& FileStore::KeysFor(std::string_view password, ByteView salt,
                                          std::uint32_t iterations) {
    // the cache is keyed by a digest, so no password sits in the map's keys
    ByteWriter id;
    // The salt and rounds take a fixed 20 bytes ahead of the password, so two different
    // combinations cannot run together into the same input.
    id.Put(salt);
    id.U32(iterations);
    id.Put(password);
    Bytes cacheKey = Digest(DigestKind::Sha256, id.Out());
    OPENSSL_cleanse(id.Out().data(), id.Out().size());
    if (auto it = keyCache_.find(cacheKey); it != keyCache_.end()) return it->second;
    // The whole cache is dropped at 64 sets instead of tracking which were used last. The cost is
    // one new derivation for each entry still in use.
    if (keyCache_.size() >= kMaxCachedKeys) keyCache_.clear();

    Bytes master = Pbkdf2(AsBytes(password), salt, static_cast<int>(iterations), 32, DigestKind::Sha256);
    Keys& keys = keyCache_[cacheKey];
    // Separate labels give independent keys from one PBKDF2 run, so the check value, which is
    // stored in the open, reveals neither of the other two. Changing a label makes existing
    // entries unreadable.
    keys.encryption = Hmac(DigestKind::Sha256, master, AsBytes("brivane store encryption"));
    keys.mac = Hmac(DigestKind::Sha256, master, AsBytes("brivane store mac"));
    keys.check = Hmac(DigestKind::Sha256, master, AsBytes("brivane store check"));
    keys.check.resize(kCheckSize);
    OPENSSL_cleanse(master.data(), master.size());
    return keys;
}

// Reads the file from disk on every call and uses known_ only to skip parsing, so a change made
// outside this store is noticed. Damaged means the file has been moved away and its name is free
// to write; IoError means the content may still be there, so callers must not write.
FileStore::ReadOutcome FileStore::ReadKnown(std::string_view file, std::shared_ptr<KnownFile>& known) {
    known.reset();
    const fs::path path = PathOf(file);
    FileReadResult read = ReadFileBounded(path, settings_.maxFileBytes);
    if (read.status == FileReadResult::Status::Missing) return ReadOutcome::Missing;
    if (read.status == FileReadResult::Status::Failed) {
        Log::ErrorF("File store: cannot read '{}': {}", file, read.error);
        return ReadOutcome::IoError;
    }
    std::string reason;
    if (read.status == FileReadResult::Status::TooLarge) {
        reason = "larger than " + std::to_string(settings_.maxFileBytes) + " bytes";
    } else if (auto it = known_.find(file); it != known_.end() && it->second->bytes == read.bytes) {
        // Same bytes as last time: the shared object also brings its set of good MACs, which lets
        // Open skip the MAC.
        known = it->second;
        return ReadOutcome::Ok;
    } else {
        Container parsed = Container::Parse(read.bytes, reason);
        if (reason.empty()) {
            known = std::make_shared<KnownFile>(KnownFile{std::move(read.bytes), std::move(parsed), {}});
            known_[std::string(file)] = known;
            return ReadOutcome::Ok;
        }
    }
    // Reached for a file that is too large or does not parse. What was known of the name no longer
    // matches the disk, so it is forgotten.
    known_.erase(std::string(file));
    std::string error;
    auto kept = KeepFileAside(path, false, error);
    if (!kept) {
        // it stays where it is, and nothing may be written over it
        Log::ErrorF("File store: '{}' is damaged ({}) and cannot be kept aside: {}", file, reason, error);
        return ReadOutcome::IoError;
    }
    Log::WarningF("File store: '{}' is damaged ({}); it is kept as '{}'", file, reason,
                  kept->filename().string());
    return ReadOutcome::Damaged;
}

// Gives the caller its own copy to edit, since the KnownFile is shared. It is empty unless the
// outcome is Ok, so a missing or damaged file can be treated as one with no entries.
FileStore::ReadOutcome FileStore::ReadContainer(std::string_view file, Container& container) {
    std::shared_ptr<KnownFile> known;
    const ReadOutcome outcome = ReadKnown(file, known);
    container = known ? known->container : Container{};
    return outcome;
}

bool FileStore::KnownGood(std::string_view file, const Record& record) const {
    auto it = known_.find(file);
    return it != known_.end() && it->second->good.contains(record.mac);
}

void FileStore::MarkGood(std::string_view file, const Record& record) {
    if (auto it = known_.find(file); it != known_.end()) it->second->good.insert(record.mac);
}

// The check value is compared first, which separates a wrong password from altered data. An
// altered salt or round count yields other keys and so also shows up as WrongPassword. With a null
// `plain` the entry is verified but not decrypted.
StoreStatus FileStore::Open(const Record& record, std::string_view password, Bytes* plain, bool sealedHere) {
    const Keys& keys = KeysFor(password, record.salt, record.iterations);
    if (!ConstantTimeEqual(keys.check, record.check)) return StoreStatus::WrongPassword;
    if (!sealedHere) {
        Bytes mac = record.Mac(keys.mac);
        if (!ConstantTimeEqual(mac, record.mac)) return StoreStatus::Tampered;
    }
    if (!plain) return StoreStatus::Ok;
    auto decrypted = AesCbcDecrypt(keys.encryption, record.iv, record.ciphertext);
    if (!decrypted) return StoreStatus::Tampered;  // only a forged MAC could get here
    *plain = std::move(*decrypted);
    return StoreStatus::Ok;
}

// Copies the file aside and leaves the original in place, because its other entries may still be
// good. Save must stop when this returns false, since it would then overwrite the only copy.
bool FileStore::KeepUnreadableEntry(std::string_view file, const Record& record, StoreStatus why,
                                    std::string_view detail) {
    const std::string reason = detail.empty() ? std::string(StoreStatusName(why))
                                              : std::string(StoreStatusName(why)) + ": " + std::string(detail);
    std::string error;
    auto kept = KeepFileAside(PathOf(file), true, error);
    if (!kept) {
        Log::ErrorF("File store: entry '{}' of '{}' cannot be read ({}) and cannot be kept aside: {}",
                    record.name, file, reason, error);
        return false;
    }
    Log::WarningF("File store: entry '{}' of '{}' cannot be read ({}); the file is kept as '{}'",
                  record.name, file, reason, kept->filename().string());
    return true;
}

// Opens the record and then asks the caller's check. On true `plain` holds the content; on false
// `status` and `why` give the reason and a copy of the file has been attempted. A failed copy does
// not stop a load, which can still try the previous version.
bool FileStore::UseRecord(std::string_view file, const Record& record, std::string_view password,
                          const ContentCheck& check, Bytes& plain, StoreStatus& status, std::string& why) {
    status = Open(record, password, &plain, KnownGood(file, record));
    // Marked before the content check runs, since `good` speaks only of the MAC. A refused entry
    // is tracked separately in refused_.
    if (status == StoreStatus::Ok) MarkGood(file, record);
    if (status != StoreStatus::Ok) {
        why = StoreStatusName(status);
        KeepUnreadableEntry(file, record, status);
        return false;
    }
    if (!check) return true;
    std::optional<std::string> problem = check(plain);
    if (!problem) return true;
    OPENSSL_cleanse(plain.data(), plain.size());
    plain.clear();
    status = StoreStatus::Refused;
    why = *problem;
    // Remembered by MAC, so Save recognises this very version later and does not let it push out
    // the kept one.
    refused_.insert(record.mac);
    KeepUnreadableEntry(file, record, status, *problem);
    return false;
}

// Copies `current` into the previous-version file, replacing only the entry of the same name. A
// damaged previous file has already been moved aside by the read, so a new one is started.
StoreStatus FileStore::KeepPrevious(std::string_view file, const Record& current) {
    const std::string previousFile = PreviousFileName(file);
    Container previous;
    if (ReadContainer(previousFile, previous) == ReadOutcome::IoError) return StoreStatus::IoError;
    if (Record* old = previous.Find(current.name)) {
        // Equal MACs mean the same sealed version, as after a restore or a save interrupted
        // between its two writes, so a rewrite would change nothing.
        if (old->mac == current.mac) return StoreStatus::Ok;  // already kept, e.g. just put back
        *old = current;
    } else {
        previous.records.push_back(current);
    }
    return Write(previousFile, std::move(previous), previousHook_, &current);
}

// Replaces the file with `container`, or removes it when no entries are left. `sealed` names a
// record whose MAC needs no further check; it may point into `container`, so it is read before the
// container is moved from.
StoreStatus FileStore::Write(std::string_view file, Container container, const WriteHook& hook,
                             const Record* sealed) {
    // what was known good of the file stays so for the entries carried over unchanged
    std::set<Bytes> good;
    if (auto it = known_.find(file); it != known_.end())
        for (const Record& r : container.records)
            if (it->second->good.contains(r.mac)) good.insert(r.mac);
    if (sealed) good.insert(sealed->mac);
    // Forgotten before the disk is touched: if the write fails, the next read parses whatever is
    // really there. The new state is recorded only after success.
    known_.erase(std::string(file));
    std::string error;
    if (container.records.empty()) {
        if (!RemoveFileDurably(PathOf(file), error)) {
            Log::ErrorF("File store: cannot write '{}': {}", file, error);
            return StoreStatus::IoError;
        }
        return StoreStatus::Ok;
    }
    Bytes bytes = container.Serialize();
    if (!ReplaceFileDurably(PathOf(file), bytes, error, hook)) {
        Log::ErrorF("File store: cannot write '{}': {}", file, error);
        return StoreStatus::IoError;
    }
    known_[std::string(file)] =
        std::make_shared<KnownFile>(KnownFile{std::move(bytes), std::move(container), std::move(good)});
    return StoreStatus::Ok;
}

// Builds a complete record. The order matters: the keys need the salt and rounds, the ciphertext
// needs the IV, and the MAC comes last because it covers all of them.
FileStore::Record FileStore::Seal(std::string_view entry, Bytes salt, ByteView data, std::string_view password) {
    Record record;
    record.name = std::string(entry);
    record.salt = std::move(salt);
    record.iterations = static_cast<std::uint32_t>(settings_.pbkdf2Iterations);
    record.iv = RandomBytes(kIvSize);
    const Keys& keys = KeysFor(password, record.salt, record.iterations);
    record.check = keys.check;
    record.ciphertext = AesCbcEncrypt(keys.encryption, record.iv, data).value();
    record.mac = record.Mac(keys.mac);
    return record;
}

std::optional<StoreStatus> FileStore::SwapIn(std::string_view file, std::shared_ptr<KnownFile> replaced,
                                             Record& record) {
    // The file holds nothing but the version being replaced, so it is byte for byte the file a
    // copy of that version would make beside it, provided the one there holds no other entry's
    // version. Then the file itself becomes the previous version by a rename.
    const std::string previousFile = PreviousFileName(file);
    std::shared_ptr<KnownFile> previous;
    if (ReadKnown(previousFile, previous) == ReadOutcome::IoError) return StoreStatus::IoError;
    // The rename would overwrite the whole previous-version file. If that file holds "a" and "b"
    // and only "a" is being saved, the kept version of "b" would be lost, so the caller copies
    // instead.
    if (previous && std::any_of(previous->container.records.begin(), previous->container.records.end(),
                                [&](const Record& r) { return r.name != record.name; })) {
        return std::nullopt;
    }
    Container next;
    next.records.push_back(std::move(record));
    Bytes bytes = next.Serialize();
    // Both names are about to change on disk, so both are forgotten first. After a failure, the
    // next read of either starts from the actual file.
    known_.erase(std::string(file));
    known_.erase(previousFile);
    std::string error;
    switch (ReplaceFileKeepingOld(PathOf(file), PathOf(previousFile), bytes, error, hook_)) {
        case KeepingReplace::Kept:
            // The old file now has the previous name with unchanged bytes, so its parsed form and
            // good MACs move along with it. In the Replaced case nothing is assumed, and the name
            // is read afresh when needed.
            known_[previousFile] = std::move(replaced);
            break;
        case KeepingReplace::Replaced:
            break;
        case KeepingReplace::Unsupported:
            Log::InfoF("File store: this file system cannot swap two files; previous versions are copied");
            swapUnsupported_ = true;
            // The record was moved into `next` for serializing and is handed back, because Save
            // goes on to use it in the copying path. The flag spares later saves the attempt.
            record = std::move(next.records.front());
            return std::nullopt;
        case KeepingReplace::Failed:
            Log::ErrorF("File store: cannot write '{}': {}", file, error);
            return StoreStatus::IoError;
    }
    std::set<Bytes> good{next.records.front().mac};
    known_[std::string(file)] = std::make_shared<KnownFile>(KnownFile{std::move(bytes), std::move(next), std::move(good)});
    return StoreStatus::Ok;
}

// Replaces one entry in three stages: judge the old version, keep it as the previous one, then
// write the new one. `old` points into the object held by `known`, so `known` must stay alive even
// after known_ drops the file.
StoreStatus FileStore::Save(const StoreAddress& at, ByteView data, std::string_view password) {
    std::lock_guard lock(mutex_);
    if (!IsPlainFileName(at.file) || !ValidEntryName(at.entry)) return StoreStatus::InvalidName;
    std::shared_ptr<KnownFile> known;
    if (ReadKnown(at.file, known) == ReadOutcome::IoError) return StoreStatus::IoError;

    const auto iterations = static_cast<std::uint32_t>(settings_.pbkdf2Iterations);
    Bytes salt;
    const Record* old = known ? known->container.Find(at.entry) : nullptr;
    // the version being replaced becomes the previous one before anything replaces it; one its
    // reader refused is no good copy and leaves the kept one as it is
    bool keepOld = false;
    if (old) {
        // Also protects an entry saved under another password: it does not open with this one, so
        // the file is copied aside first and the previous version is left alone.
        StoreStatus status = Open(*old, password, nullptr, KnownGood(at.file, *old));
        if (status == StoreStatus::Ok) {
            MarkGood(at.file, *old);
            // the same salt keeps the cached key valid, and the fresh IV still makes every
            // write's ciphertext new
            if (old->iterations == iterations) salt = old->salt;
            keepOld = !refused_.contains(old->mac);
        } else if (!KeepUnreadableEntry(at.file, *old, status)) {
            return StoreStatus::IoError;
        }
    }
    // Empty for a new entry, for one that did not open, or when the configured round count
    // changed, for example from 4096 to 10000.
    if (salt.empty()) salt = RandomBytes(kSaltSize);
    Record record = Seal(at.entry, std::move(salt), data, password);

    // The renamed file becomes the previous version as a whole, so it may hold only this entry.
    if (keepOld && known->container.records.size() == 1 && !swapUnsupported_) {
        if (std::optional<StoreStatus> swapped = SwapIn(at.file, known, record)) return *swapped;
    }
    if (keepOld && KeepPrevious(at.file, *old) != StoreStatus::Ok) return StoreStatus::IoError;
    // Edits a copy, since the KnownFile is shared. The other records go over with their ciphertext
    // and MAC unchanged.
    Container container = known ? known->container : Container{};
    if (Record* current = container.Find(at.entry)) {
        *current = std::move(record);
    } else {
        container.records.push_back(std::move(record));
    }
    // Points into the vector's storage, which moving the container hands over intact, so the
    // pointer is still valid inside Write.
    const Record* sealed = container.Find(at.entry);
    return Write(at.file, std::move(container), hook_, sealed);
}

// Tries the current entry, then the one in the previous-version file. Until a version is accepted,
// `result` keeps the status and reason of the current entry, and those are what the caller gets if
// the previous one fails too.
StoreResult<Bytes> FileStore::Load(const StoreAddress& at, std::string_view password, const ContentCheck& check) {
    std::lock_guard lock(mutex_);
    StoreResult<Bytes> result;
    if (!IsPlainFileName(at.file) || !ValidEntryName(at.entry)) {
        result.status = StoreStatus::InvalidName;
        return result;
    }
    std::shared_ptr<KnownFile> known;
    const ReadOutcome outcome = ReadKnown(at.file, known);
    switch (outcome) {
        case ReadOutcome::Missing: result.status = StoreStatus::Missing; break;
        case ReadOutcome::Damaged: result.status = StoreStatus::Damaged; break;
        case ReadOutcome::IoError: result.status = StoreStatus::IoError; return result;  // nothing may replace it
        case ReadOutcome::Ok: result.status = StoreStatus::Missing; break;
    }
    result.why = StoreStatusName(result.status);
    if (outcome == ReadOutcome::Ok) {
        if (const Record* record = known->container.Find(at.entry)) {
            if (UseRecord(at.file, *record, password, check, result.value, result.status, result.why)) return result;
        }
    }

    // the current entry cannot be used: its previous version, when there is a good one
    const std::string previousFile = PreviousFileName(at.file);
    Container previous;
    // A missing, damaged or unreadable previous file leaves the first result standing, so the
    // caller hears about the current entry rather than the fallback.
    if (ReadContainer(previousFile, previous) != ReadOutcome::Ok) return result;
    const Record* kept = previous.Find(at.entry);
    if (!kept) return result;
    Bytes plain;
    StoreStatus keptStatus = StoreStatus::Ok;
    std::string keptWhy;
    if (!UseRecord(previousFile, *kept, password, check, plain, keptStatus, keptWhy)) {
        Log::ErrorF("File store: entry '{}' of '{}' cannot be used ({}), nor its previous version in '{}' ({})",
                    at.entry, at.file, result.why, previousFile, keptWhy);
        return result;
    }
    Log::WarningF("File store: entry '{}' of '{}' cannot be used ({}); its previous version from '{}' is loaded",
                  at.entry, at.file, result.why, previousFile);
    if (outcome == ReadOutcome::Ok && !known->container.Find(at.entry)) {
        // a whole store file without the entry is some other file put in its place
        std::string error;
        if (auto aside = KeepFileAside(PathOf(at.file), true, error)) {
            Log::WarningF("File store: '{}' holds no entry '{}'; the file is kept as '{}'", at.file, at.entry,
                          aside->filename().string());
        } else {
            Log::ErrorF("File store: '{}' holds no entry '{}' and cannot be kept aside: {}", at.file, at.entry, error);
            return result;
        }
    }
    // put it back as the current entry, so that the next save keeps it as the previous one
    // and the entry that could not be used is not offered again
    Container container = outcome == ReadOutcome::Ok ? known->container : Container{};
    if (Record* current = container.Find(at.entry)) {
        *current = *kept;
    } else {
        container.records.push_back(*kept);
    }
    // A failure here is only logged: the content has already been verified, so it is still
    // returned, and the next load can try the restore again.
    if (Write(at.file, std::move(container), hook_) != StoreStatus::Ok) {
        Log::ErrorF("File store: the previous version of entry '{}' could not be put back into '{}'", at.entry,
                    at.file);
    }
    result.status = StoreStatus::Ok;
    result.value = std::move(plain);
    result.restored = true;
    return result;
}

StoreStatus FileStore::SaveString(const StoreAddress& at, std::string_view text, std::string_view password) {
    return Save(at, AsBytes(text), password);
}

StoreStatus FileStore::SaveBytes(const StoreAddress& at, ByteView data, std::string_view password) {
    return Save(at, data, password);
}

StoreResult<std::string> FileStore::LoadString(const StoreAddress& at, std::string_view password,
                                               const ContentCheck& check) {
    StoreResult<Bytes> bytes = Load(at, password, check);
    StoreResult<std::string> result;
    result.status = bytes.status;
    result.restored = bytes.restored;
    result.why = std::move(bytes.why);
    result.value = BytesToString(bytes.value);
    // The text lives on in `result`, so the intermediate plaintext copy is wiped before its memory
    // is released.
    OPENSSL_cleanse(bytes.value.data(), bytes.value.size());
    return result;
}

StoreResult<Bytes> FileStore::LoadBytes(const StoreAddress& at, std::string_view password,
                                        const ContentCheck& check) {
    return Load(at, password, check);
}

// Does not verify the entry, so true does not promise that Load will succeed. Reading can move a
// damaged file aside, so even this query may change the folder.
bool FileStore::Exists(const StoreAddress& at) {
    std::lock_guard lock(mutex_);
    if (!IsPlainFileName(at.file) || !ValidEntryName(at.entry)) return false;
    std::shared_ptr<KnownFile> known;
    return ReadKnown(at.file, known) == ReadOutcome::Ok && known->container.Find(at.entry);
}

std::vector<std::string> FileStore::EntryNames(std::string_view file) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    std::shared_ptr<KnownFile> known;
    if (!IsPlainFileName(file) || ReadKnown(file, known) != ReadOutcome::Ok) return names;
    for (const Record& r : known->container.records) names.push_back(r.name);
    return names;
}

StoreStatus FileStore::DeleteEntry(const StoreAddress& at) {
    std::lock_guard lock(mutex_);
    if (!IsPlainFileName(at.file) || !ValidEntryName(at.entry)) return StoreStatus::InvalidName;
    // Removes the entry from one file. A damaged file was moved aside by the read, so like a
    // missing one it counts as done; Write removes the file if this was its last entry.
    const auto drop = [&](const std::string& file, const WriteHook& hook) {
        Container container;
        switch (ReadContainer(file, container)) {
            case ReadOutcome::IoError: return StoreStatus::IoError;
            case ReadOutcome::Ok: break;
            default: return StoreStatus::Ok;  // nothing left to delete
        }
        auto& records = container.records;
        auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.name == at.entry; });
        if (it == records.end()) return StoreStatus::Ok;
        records.erase(it);
        return Write(file, std::move(container), hook);
    };
    // the previous version goes first, so that a deleted entry never comes back from it
    if (drop(PreviousFileName(at.file), previousHook_) != StoreStatus::Ok) return StoreStatus::IoError;
    return drop(at.file, hook_);
}

StoreStatus FileStore::DeleteFile(std::string_view file) {
    std::lock_guard lock(mutex_);
    if (!IsPlainFileName(file)) return StoreStatus::InvalidName;
    std::string error;
    // Takes the previous-version file first, for the same reason as DeleteEntry. known_ needs no
    // update: ReadKnown looks at the disk first and reports a removed file as missing.
    for (const std::string& name : {PreviousFileName(file), std::string(file)}) {
        if (!RemoveFileDurably(PathOf(name), error)) {
            Log::ErrorF("File store: cannot delete '{}': {}", name, error);
            return StoreStatus::IoError;
        }
    }
    return StoreStatus::Ok;
}

}  // namespace eng
