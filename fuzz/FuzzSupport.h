#pragma once
// What the fuzz targets share: a scratch folder of their own (in memory when the system has one,
// since the readers write durably and every input is written out), the log kept off the console
// so that the fuzzer's own report stays readable, and small helpers for files and bytes.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <signal.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace fuzz {

// Scratch folders are named after their process. libFuzzer ends without running exit handlers,
// so each process removes the folders of processes that are gone.
inline void RemoveFoldersOfEndedProcesses(const std::filesystem::path& base) {
    constexpr std::string_view kPrefix = "brivane-fuzz-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string digits = name.substr(kPrefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
}

// One folder per fuzzing process.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        RemoveFoldersOfEndedProcesses(base);
        std::filesystem::path made = base / ("brivane-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(made, ec);
        if (!std::filesystem::create_directory(made, ec)) std::abort();
        // errors are expected on every input that is not a valid file; only the fuzzer speaks
        eng::Log::SetConsoleLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
        return made;
    }();
    return folder;
}

// Empties the scratch folder, so that files kept aside by one input do not pile up.
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A fault the fuzzer must report: a property of the reader does not hold for this input.
[[noreturn]] inline void Fail() { __builtin_trap(); }

}  // namespace fuzz
