/*
 * Sends each log record to stderr, to an optional file and to the registered sinks. One mutex
 * guards the shared LogState, which the setters change and Write reads; only the console has a
 * level threshold here. Write prints and appends under that lock, then calls copies of the sink
 * pointers after releasing it. CaptureSink has its own mutex, so its records can be read while
 * other threads log.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
struct LogState {
    // Ordered by id, so sinks are called in the order they were added.
    std::map<int, std::shared_ptr<LogSink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    int file = -1;  // the log file's descriptor, opened for appending
};

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write() may take only part of the text, so the loop goes on from the first unwritten byte.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk loses log lines, never the game
        done += static_cast<std::size_t>(n);
    }
}

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The _r form fills a local tm instead of the C library's shared one.
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogRecord record{level, std::string(message)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(Mutex());
        LogState& state = State();
        if (level >= state.consoleLevel) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), record.message.c_str());
        }
        if (state.file >= 0) {
            WriteAll(state.file, Stamp() + " [" + LogLevelName(level) + "] " + record.message + '\n');
        }
        // The copied shared_ptr keeps a sink alive if RemoveSink runs meanwhile; such a sink can
        // still get this one record.
        for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    // sinks run outside the lock so that a sink may itself log
    for (auto& sink : sinks) sink->Write(record);
}

int Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Mutex());
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Mutex());
    State().sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(Mutex());
    State().consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(Mutex());
    return State().consoleLevel;
}

bool Log::SetFile(const std::string& path) {
    std::string refused;
    {
        std::lock_guard lock(Mutex());
        LogState& state = State();
        // The old file is closed before the new path is tried, so a refused path leaves no log
        // file open.
        if (state.file >= 0) ::close(state.file);
        state.file = -1;
        if (path.empty()) return true;
        // non-blocking: a FIFO with no reader must not stall start-up, and is refused below
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
        // Saved now because the stat call below may overwrite errno.
        const int openError = errno;
        struct stat info {};
        // With no descriptor the path itself is examined, which tells a special file from a plain
        // open failure.
        const bool found = fd >= 0 ? ::fstat(fd, &info) == 0 : ::stat(path.c_str(), &info) == 0;
        if (found && !S_ISREG(info.st_mode)) {
            // a FIFO without a reader does not even open (ENXIO): it is named for what it is
            refused = "'" + path.substr(path.find_last_of('/') + 1) + "' is not a regular file";
            if (fd >= 0) ::close(fd);
        } else if (fd < 0) {
            refused = std::string("cannot open it: ") + std::strerror(openError);
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // a regular file: writes may wait for the disk
            state.file = fd;
            return true;
        }
    }
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Write locks the same non-recursive mutex, so this call must stay outside the locked block
    // above.
    Write(LogLevel::Error, "The log file '" + name + "' is not used (" + refused + "); the log goes to the console only");
    return false;
}

void CaptureSink::Write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> CaptureSink::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

bool CaptureSink::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : records_) {
        if (r.level >= level && r.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int CaptureSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts this exact level, unlike Contains, which also accepts higher ones.
    for (const auto& r : records_) n += r.level == level ? 1 : 0;
    return n;
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace eng
