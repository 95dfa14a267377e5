/*
 * Gives a test its own empty folder and a log sink that records messages, with helpers to read,
 * write and list raw files. SetUp creates both and TearDown undoes them, so a derived fixture that
 * overrides either must call the base version.
 */
#pragma once
// A fresh folder and a captured log for each test that writes files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace storetest {

// Call this only while a test runs: current_test_info() is null at other times and is dereferenced
// here.
inline std::filesystem::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests contain slashes, as in "Suite/Case.Name/0", which would turn
    // into nested directories.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto folder = std::filesystem::temp_directory_path() /
                  ("brivane-test-" + std::to_string(::getpid()) + "-" + name);
    // A repeated test in the same process gets the same name, so old files are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A file that cannot be opened reads as empty, just like an empty file.
inline eng::Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return eng::Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, eng::ByteView bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Files in the folder whose names start with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can match only at the start of the name.
        if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
    }
    return found;
}

class FolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshFolder();
        log_ = std::make_shared<eng::CaptureSink>();
        sinkId_ = eng::Log::AddSink(log_);
    }
    void TearDown() override {
        eng::Log::RemoveSink(sinkId_);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove_all(folder_, ec);
    }

    // No log line may carry any of these texts.
    void ExpectLogFreeOf(std::initializer_list<std::string> secrets) const {
        for (const auto& record : log_->Records()) {
            for (const auto& secret : secrets) {
                // An empty text is found in every message, so passing one fails on any record.
                EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
            }
        }
    }

    std::filesystem::path folder_;
    std::shared_ptr<eng::CaptureSink> log_;
    int sinkId_ = 0;
};

}  // namespace storetest
