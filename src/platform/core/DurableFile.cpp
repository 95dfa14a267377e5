#include "platform/core/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string SystemError(const char* what, const fs::path& path) {
    return std::string(what) + " '" + path.filename().string() + "': " + std::strerror(errno);
}

// A closed descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

bool FlushFolder(const fs::path& folder, std::string& error) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        error = SystemError("cannot flush the folder of", folder);
        return false;
    }
    return true;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= 200 &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

FileReadResult ReadFileBounded(const fs::path& path, std::size_t maxBytes) {
    FileReadResult result;
    // non-blocking, so that a FIFO or a device in place of the file cannot stall the reader
    // before the regular-file check below refuses it
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;  // no file, or no folder for it
        result.status = FileReadResult::Status::Failed;
        result.error = SystemError("cannot open", path);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileReadResult::Status::Failed;
        result.error = "'" + path.filename().string() + "' is not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.status = FileReadResult::Status::TooLarge;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        ssize_t n = ::read(fd.Get(), result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileReadResult::Status::Failed;
            result.error = SystemError("cannot read", path);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;  // shrank while we read: what is there is what we have
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    result.status = FileReadResult::Status::Ok;
    return result;
}

namespace {

bool MakeFolderOf(const fs::path& path, std::string& error) {
    const fs::path folder = path.parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder of '" + path.filename().string() + "': " + ec.message();
        return false;
    }
    return true;
}

// "<name>.tmp" beside `path`, holding `data` and flushed to disk; nothing else is touched. On
// failure no temporary file is left.
bool WriteFlushedTemp(const fs::path& temp, std::span<const std::uint8_t> data, std::string& error) {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        error = SystemError("cannot create", temp);
        return false;
    }
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd.Get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = SystemError("cannot write", temp);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // the content must be on disk before a rename can make it the file
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = SystemError("cannot flush", temp);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

fs::path TempOf(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

void FlushFolderAfterReplace(const fs::path& path) {
    std::string flushError;
    if (!FlushFolder(path.parent_path(), flushError)) {
        // the new file is already the file: saying it failed would send callers to the old one
        Log::WarningF("'{0}' is replaced, but {1}; the replacement may not survive a power cut",
                      path.filename().string(), flushError);
    }
}

}  // namespace

bool ReplaceFileDurably(const fs::path& path, std::span<const std::uint8_t> data, std::string& error,
                         const WriteHook& hook) {
    if (!MakeFolderOf(path, error)) return false;
    const fs::path temp = TempOf(path);
    if (!WriteFlushedTemp(temp, data, error)) return false;
    if (hook && !hook(WriteStage::TempWritten)) {
        error = "write stopped before the rename";
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = SystemError("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    if (hook && !hook(WriteStage::Renamed)) {
        error = "write stopped before the folder was flushed";
        return false;
    }
    FlushFolderAfterReplace(path);
    return true;
}

KeepingReplace ReplaceFileKeepingOld(const fs::path& path, const fs::path& keptAs,
                                     std::span<const std::uint8_t> data, std::string& error, const WriteHook& hook) {
    if (!MakeFolderOf(path, error)) return KeepingReplace::Failed;
    const fs::path temp = TempOf(path);
    if (!WriteFlushedTemp(temp, data, error)) return KeepingReplace::Failed;
    if (hook && !hook(WriteStage::TempWritten)) {
        error = "write stopped before the swap";
        return KeepingReplace::Failed;
    }
    // one atomic step: at no moment is there no file of that name, and the old bytes, already
    // on disk, need neither a copy nor a flush of their own
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
        const int why = errno;
        if (why == ENOENT && ::access(temp.c_str(), F_OK) == 0) {
            // the old file is gone: there is nothing to keep, and the new one goes in as usual
            if (::rename(temp.c_str(), path.c_str()) != 0) {
                error = SystemError("cannot replace", path);
                ::unlink(temp.c_str());
                return KeepingReplace::Failed;
            }
            if (hook && !hook(WriteStage::Renamed)) {
                error = "write stopped before the folder was flushed";
                return KeepingReplace::Failed;
            }
            FlushFolderAfterReplace(path);
            return KeepingReplace::Replaced;
        }
        errno = why;
        error = SystemError("cannot swap in the new", path);
        ::unlink(temp.c_str());
        return why == EINVAL || why == ENOSYS || why == EOPNOTSUPP ? KeepingReplace::Unsupported
                                                                   : KeepingReplace::Failed;
    }
    if (hook && !hook(WriteStage::Swapped)) {
        error = "write stopped before the replaced file was kept";
        return KeepingReplace::Failed;
    }
    KeepingReplace outcome = KeepingReplace::Kept;
    if (::rename(temp.c_str(), keptAs.c_str()) != 0) {
        // the new file is the file all the same; the replaced one stays under the temporary
        // name, which the next write reuses
        Log::WarningF("'{0}' is replaced, but the file it replaced cannot become '{1}': {2}",
                      path.filename().string(), keptAs.filename().string(), std::strerror(errno));
        outcome = KeepingReplace::Replaced;
    }
    if (hook && !hook(WriteStage::Renamed)) {
        error = "write stopped before the folder was flushed";
        return KeepingReplace::Failed;
    }
    // both renames are in the one folder: one flush makes both survive a power cut
    FlushFolderAfterReplace(path);
    return outcome;
}

bool RemoveFileDurably(const fs::path& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        error = SystemError("cannot remove", path);
        return false;
    }
    return FlushFolder(path.parent_path(), error);
}

std::optional<fs::path> KeepFileAside(const fs::path& path, bool copy, std::string& error) {
    const fs::path folder = path.parent_path();
    const std::string prefix = path.filename().string() + ".bad-";
    FileReadResult original;
    if (copy) {
        original = ReadFileBounded(path, SIZE_MAX);
        if (original.status != FileReadResult::Status::Ok) {
            error = original.error.empty() ? "cannot read '" + path.filename().string() + "'" : original.error;
            return std::nullopt;
        }
        // the same unreadable bytes are kept once, however often they are met
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
            if (item.path().filename().string().rfind(prefix, 0) != 0) continue;
            FileReadResult kept = ReadFileBounded(item.path(), original.bytes.size());
            if (kept.status == FileReadResult::Status::Ok && kept.bytes == original.bytes) return item.path();
        }
    }
    const std::string stamp = TimeStamp();
    fs::path target;
    for (int n = 1;; ++n) {
        target = folder / (prefix + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    if (copy) {
        if (!ReplaceFileDurably(target, original.bytes, error)) return std::nullopt;
        return target;
    }
    // never over a file kept earlier, even one that appeared since the name was chosen
    while (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EINVAL && ::rename(path.c_str(), target.c_str()) == 0) break;  // no such flag here
        if (errno != EEXIST) {
            error = SystemError("cannot move aside", path);
            return std::nullopt;
        }
        target += "-again";
    }
    if (!FlushFolder(folder, error)) return std::nullopt;
    return target;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error) {
    std::string why;
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    bool ok = ReplaceFileDurably(path, bytes, why);
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace eng
