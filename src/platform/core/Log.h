#pragma once
// The engine's logger: levelled lines to stderr, to a file in the data folder and to any
// capturing sink a test installs.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Format.h"

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
};

// A sink receives every record at or above its own threshold.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    static void InfoF(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Info, Format(pattern, args...));
    }
    template <class... Args>
    static void WarningF(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, Format(pattern, args...));
    }
    template <class... Args>
    static void ErrorF(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, Format(pattern, args...));
    }

    // Returns an id for RemoveSink.
    static int AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to stderr (the file and other sinks see all).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Opens (appends to) a log file; an empty path closes it. Anything but a regular file is refused
    // without waiting on it, with an error line, and false.
    static bool SetFile(const std::string& path);

private:
    static std::mutex& Mutex();
};

// Keeps every record in memory, for tests that assert what was logged.
class CaptureSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    // True when a record at or above `level` contains `text`.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Debug) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

}  // namespace eng
