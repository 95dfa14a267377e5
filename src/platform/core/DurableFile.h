#pragma once
// Disk primitives of the save store and the service records: bounded reads that tell a missing
// file from one that cannot be read, crash-safe replacement with points where a test can stop
// it as a crash would, durable removal, and keeping an unreadable file aside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Points inside a replacement where a test may stop the writer as a crash would.
enum class WriteStage {
    TempWritten,  // the new content is in the temporary file and flushed, the old file untouched
    Swapped,      // (keeping the old file) the new file is the file, the old one has the temporary name
    Renamed,      // the temporary file has replaced the old one (and the old one has its kept name);
                  // the folder is not yet flushed
};

// Returns false to stop the write at that point, leaving everything on disk as a crash would.
using WriteHook = std::function<bool(WriteStage)>;

struct FileReadResult {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the system's reason when Failed
};

// A name that stays inside its folder: not empty, not "." or "..", no separator or NUL, at most
// 200 bytes. Names from callers pass this before they become paths.
bool IsPlainFileName(std::string_view name);

// Reads the whole file; a file above maxBytes is not read. Anything but a regular file (a FIFO, a
// device, a folder) is Failed without waiting on it.
FileReadResult ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces `path` with `data` so that a crash at any moment leaves either the old file or the
// new one, whole: the data goes to "<name>.tmp" beside it, is flushed to disk, renamed over the
// old file, and the folder is flushed so that the rename itself survives a power cut. Creates the
// folder when missing. On failure returns false with the reason in `error`, and the old file is
// as it was. Once the rename is done the new file is the file: a folder flush that fails after it
// is logged as a warning and the call still returns true.
bool ReplaceFileDurably(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         std::string& error, const WriteHook& hook = {});

enum class KeepingReplace {
    Kept,         // `path` holds the new bytes and `keptAs` is the file they replaced
    Replaced,     // `path` holds the new bytes; there was no old file, or it could not be renamed
                  // (logged), and `keptAs` is as it was
    Unsupported,  // the file system cannot swap two names: nothing changed, replace another way
    Failed,       // nothing changed; the reason is in `error`
};

// Replaces `path` with `data` as ReplaceFileDurably does, and the file it replaces becomes
// `keptAs`, a name in the same folder (whatever had that name is replaced), without its bytes
// being copied or flushed again: they were flushed when that file was written. The new content
// goes to "<name>.tmp" and is flushed, the temporary file and the old one swap names in one atomic
// step, the old one is renamed to `keptAs`, and one folder flush covers both renames. A crash at
// any moment leaves `path` as the old file or the new one, whole, and `keptAs` as it was or as the
// old file; the two names never share one file.
KeepingReplace ReplaceFileKeepingOld(const std::filesystem::path& path, const std::filesystem::path& keptAs,
                                     std::span<const std::uint8_t> data, std::string& error,
                                     const WriteHook& hook = {});

// The same for text; `error` may be null.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Removes a file and flushes its folder; a missing file is not an error.
bool RemoveFileDurably(const std::filesystem::path& path, std::string& error);

// Moves (or, with `copy`, copies) an unreadable file to "<name>.bad-YYYYMMDD-HHMMSS" in
// the same folder (a "-N" suffix keeps names unique) so that nothing written later replaces it.
// A copy is skipped when a kept file of that name already holds the same bytes. Returns the
// name of the kept file, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> KeepFileAside(const std::filesystem::path& path, bool copy,
                                               std::string& error);

}  // namespace eng
