// The brivane command: plays the game headless for now (the window host comes later).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Engine.h"
#include "platform/core/HeadlessHost.h"

namespace {

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: brivane [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n"
                 "               [--help] [--version]\n");
}

bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = -1;
    double seconds = -1;
    long long seed = 0;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "brivane: %s needs a value\n", flag);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("brivane %s\n", BRIVANE_VERSION);
            return 0;
        } else if (arg == "--headless") {
            // the only mode until the window host exists
        } else if (arg == "--frames") {
            if (!ParseInt(value("--frames"), frames) || frames < 0) {
                std::fprintf(stderr, "brivane: --frames takes a whole number of frames\n");
                return 2;
            }
        } else if (arg == "--seconds") {
            char* end = nullptr;
            const char* text = value("--seconds");
            seconds = std::strtod(text, &end);
            if (!end || *end || seconds < 0) {
                std::fprintf(stderr, "brivane: --seconds takes a number of seconds\n");
                return 2;
            }
        } else if (arg == "--data-dir") {
            dataDir = value("--data-dir");
        } else if (arg == "--seed") {
            if (!ParseInt(value("--seed"), seed) || seed < 0 || seed > 0xFFFFFFFFLL) {
                std::fprintf(stderr, "brivane: --seed takes a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "brivane: unknown option '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }

    eng::WorldConfig config;
    if (!dataDir.empty()) config.dataPath = dataDir;
    config.seed = static_cast<uint32_t>(seed);
    eng::World world(config);
    eng::HeadlessHost host(world);
    if (frames < 0 && seconds < 0) frames = 600;
    if (seconds >= 0) {
        host.RunSeconds(static_cast<float>(seconds));
    } else {
        host.RunFrames(static_cast<int>(frames));
    }
    host.Quit();
    eng::Log::InfoF("Ran {0} frames", world.time().frameCount);
    return world.app().quitCode;
}
