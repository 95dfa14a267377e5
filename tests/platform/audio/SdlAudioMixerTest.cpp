#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioMixer.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// What the process prints to its standard error while it is held, the sound library's own
// complaints included (they bypass the logger).
class StderrCapture {
public:
    explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    std::string Release() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

}  // namespace

// A machine without a sound device plays silent, and says so in one line of its own: the nine
// lines the sound library prints while it looks for one stay out of the console (the log file
// keeps them, below the console's level). The device is forced to be missing: ALSA, asked for a
// device by a name no machine has.
TEST(SdlAudioMixer, NoSoundDeviceIsOneInformationLine) {
    TestWorld tw;
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "brivane-no-such-device", 1);
    // the console shows information lines, as the program's does
    const LogLevel level = Log::ConsoleLevel();
    Log::SetConsoleLevel(LogLevel::Info);
    StderrCapture console(tw.dataDir() / "stderr.txt");
    bool ok = true;
    {
        SdlAudioMixer mixer;
        ok = mixer.ok();
    }
    const std::string printed = console.Release();
    Log::SetConsoleLevel(level);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("AUDIODEV");

    EXPECT_FALSE(ok);
    EXPECT_TRUE(tw.log().Contains("No sound device", LogLevel::Info)) << printed;
    EXPECT_TRUE(tw.log().Contains("the game plays silent", LogLevel::Info)) << printed;
    EXPECT_EQ(tw.log().Count(LogLevel::Warning) + tw.log().Count(LogLevel::Error), 0) << printed;
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // only the game's own line reaches the console
    int lines = 0;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        ++lines;
        EXPECT_NE(line.find("[info] No sound device"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1) << printed;
}
