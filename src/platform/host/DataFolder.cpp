/*
 * Checks run from cheap to certain: the path's type first, then creation of the missing folders,
 * then a real two-byte write, with the first failure ending the run.
 */
#include "platform/host/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {

bool PrepareDataFolder(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        return fail("a file that is not a folder is in its place");
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("it cannot be created: " + ec.message());
    if (!std::filesystem::is_directory(folder, ec)) return fail("a file that is not a folder is in its place");
    // a folder may exist and still refuse files (read-only, full, someone else's)
    std::string probe = (folder / ".brivane-write-check-XXXXXX").string();
    // mkstemp fills in the X's inside `probe` itself, so the same string later names the file to
    // unlink and an existing file is not overwritten.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return fail(std::string("it cannot be written: ") + std::strerror(errno));
    const bool written = ::write(fd, "ok", 2) == 2;
    // Saved now because close and unlink may change errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return fail(std::string("it cannot be written: ") + std::strerror(writeErrno));
    return true;
}

}  // namespace eng
