// Feeds arbitrary bytes to the preferences reader as the preferences file. Besides not crashing,
// what it reads must settle: the file it writes back reads without complaint and writes the
// same text again, so no value the reader accepts can cost the player the whole file later.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    static auto log = [] {
        auto sink = std::make_shared<eng::CaptureSink>();
        eng::Log::AddSink(sink);
        return sink;
    }();
    const auto file = fuzz::ScratchFolder() / "prefs.json";
    fuzz::WriteFile(file, std::span<const uint8_t>(data, size));
    eng::PlayerPrefsStore prefs(file);
    if (!prefs.Save()) fuzz::Fail();
    const std::string written = fuzz::ReadFile(file);

    log->Clear();
    eng::PlayerPrefsStore again(file);
    if (!log->Records().empty()) fuzz::Fail();  // its own file did not read back cleanly
    if (!again.Save() || fuzz::ReadFile(file) != written) fuzz::Fail();
    return 0;
}
