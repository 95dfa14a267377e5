// Feeds arbitrary bytes to the profile reader, which also reads copies from outside the game.
// Besides not crashing (and no undefined behaviour or leak under the sanitizers), a text that
// reads as a profile must settle: writing that profile and reading it back gives a profile that
// writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/profile/ProfileJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileReadResult read = ProfileFromJsonText(text);
    if (!read.profile) return 0;
    std::string written;
    try {
        written = ProfileToJsonText(*read.profile);
    } catch (...) {
        __builtin_trap();  // a profile the reader made must have a saved form
    }
    ProfileReadResult again = ProfileFromJsonText(written);
    if (!again.profile || ProfileToJsonText(*again.profile) != written) __builtin_trap();
    return 0;
}
