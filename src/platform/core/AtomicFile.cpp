/*
 * Replaces files through a temporary sibling and a rename, reads them whole, and moves unreadable
 * ones aside under a free name. The write goes through POSIX calls because the order of write,
 * fsync and rename is what protects the old contents.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace eng {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    // A failure here is not reported on its own; the open below then fails and gives the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    // The temporary file sits in the same directory because rename cannot cross file systems; the
    // process id keeps two processes from sharing one.
    tmp += ".tmp-" + std::to_string(::getpid());
    // Mode 0600 travels with the rename, so the finished file is readable and writable by its
    // owner only.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Take the message before close and unlink, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp.string() + ": " + why);
        }
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp.string() + ": " + why);
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path.string() + ": " + why);
    }
    // make the rename itself durable
    if (path.has_parent_path()) {
        // Best effort: the new file is already in place, so a failure here does not turn the
        // result into false.
        int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    // On a failed open `out` keeps its old contents; an empty file succeeds and leaves it empty.
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return !in.bad();
}

std::filesystem::path KeepAside(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path target = path;
    target += std::string(".bad-") + stamp;
    std::error_code ec;
    // Two files set aside within one second would get the same stamp, so the second ends in "-1",
    // the next in "-2".
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        target = path;
        target += std::string(".bad-") + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Log::ErrorF("Could not keep {0} aside: {1}", path.string(), ec.message());
        return {};
    }
    return target;
}

}  // namespace eng
