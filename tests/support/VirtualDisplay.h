#pragma once
// Xvfb on a display number nobody uses, for the tests that open the game's window. The server
// picks the number itself and writes it to its output (-displayfd), so that tests starting
// displays at the same time never share one.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace testing_support {

inline constexpr const char* kXvfbProgram = "/usr/bin/Xvfb";

inline bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The display lives as long as this object; its server's output goes to `log`. A loaded
// machine may take seconds to bring a server up: it is given 30.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log) {
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{kXvfbProgram, "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten",
                                     "tcp"},
            std::vector<std::string>{}, log);
        for (int i = 0; i < 3000 && server_->Running(); ++i) {
            std::istringstream lines(ReadText(log));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    number_ = std::stoi(line);
            }
            if (number_ >= 0 && FileExists("/tmp/.X11-unix/X" + std::to_string(number_))) {
                ready_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    bool ready() const { return ready_; }
    std::string name() const { return ":" + std::to_string(number_); }
    // What the game's process needs to draw on this display in software, without sound.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + name(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy"};
    }

private:
    int number_ = -1;
    bool ready_ = false;
    std::unique_ptr<ChildProcess> server_;  // killed when the display goes
};

}  // namespace testing_support
