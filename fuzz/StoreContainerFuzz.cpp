// Feeds arbitrary bytes to the file store as the content of one of its files. Besides not
// crashing, the store must keep its promises for any file it finds: a file it reads as a
// container lists the same entries after another entry is saved into it (the others are carried
// over sealed), and a file it cannot use never makes a load answer Ok.
//
// The first byte steers the input: with its low bit set, the rest gets a correct whole-file
// digest appended, so the fuzzer reaches the entries behind the digest check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/FileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool withDigest = data[0] & 1;
    eng::Bytes file(data + 1, data + size);
    if (withDigest) {
        eng::Bytes sum = eng::Digest(eng::DigestKind::Sha256, file);
        file.insert(file.end(), sum.begin(), sum.end());
    }
    fuzz::ClearScratch();
    const auto folder = fuzz::ScratchFolder() / "store";
    fuzz::WriteFile(folder / "savedGames", file);
    // one round keeps a forged iteration count from making the fuzzer crawl on the key
    eng::FileStore store(folder, eng::FileStoreSettings{.pbkdf2Iterations = 1});

    std::vector<std::string> names = store.EntryNames("savedGames");
    for (const std::string& name : names) {
        if (!store.Exists({"savedGames", name})) fuzz::Fail();
        // nobody holds the password "fuzz", so an entry must not open with it
        if (store.LoadString({"savedGames", name}, "fuzz").Ok()) fuzz::Fail();
    }
    if (store.LoadBytes("savedGames", "fuzz").Ok()) fuzz::Fail();
    if (names.empty()) return 0;

    if (store.SaveString({"savedGames", "fuzz-added"}, "added", "fuzz") != eng::StoreStatus::Ok) fuzz::Fail();
    std::vector<std::string> after = store.EntryNames("savedGames");
    for (const std::string& name : names) {
        if (std::find(after.begin(), after.end(), name) == after.end()) fuzz::Fail();  // an entry was lost
    }
    auto added = store.LoadString({"savedGames", "fuzz-added"}, "fuzz");
    if (!added.Ok() || added.value != "added") fuzz::Fail();
    return 0;
}
