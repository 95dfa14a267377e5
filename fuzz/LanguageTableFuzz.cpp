// Feeds arbitrary text to the language table reader. Besides not crashing, a table read twice
// into the same map changes nothing the second time (ids already held keep their text), and a
// table read after another never takes away an id.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/text/GameLanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    const std::string_view text = fuzz::AsText(data, size);
    GameLanguageManager::TextMap map;
    GameLanguageManager::AddIntoTextMap(map, text);
    const GameLanguageManager::TextMap once = map;
    GameLanguageManager::AddIntoTextMap(map, text);
    if (map != once) fuzz::Fail();
    // the second half as a language's own table, the whole as the fallback behind it
    GameLanguageManager::TextMap layered;
    GameLanguageManager::AddIntoTextMap(layered, text.substr(size / 2));
    const GameLanguageManager::TextMap own = layered;
    GameLanguageManager::AddIntoTextMap(layered, text);
    for (const auto& [id, words] : own) {
        auto found = layered.find(id);
        if (found == layered.end() || found->second != words) fuzz::Fail();
    }
    return 0;
}
