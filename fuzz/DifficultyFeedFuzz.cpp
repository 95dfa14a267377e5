// Feeds arbitrary bytes to the developer difficulty feed: the first byte picks the cipher reader
// (the rest as the Base64 text the server sends), the row reader (the rest as decrypted rows), or
// a round trip (the rest sealed as the server seals it must decrypt to the same bytes). Besides not
// crashing, no more rows are stored than the text has lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "battle/effects/QV_ChangeDifficult.h"
#include "data/services/AES.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"

namespace {

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kIv = "fedcba9876543210";

void StoreRows(std::string_view text) {
    const int stored = QV_ChangeDifficult::UpdateStaticEnemyDifficult(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (stored < 0 || stored > lines) fuzz::Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::ScratchFolder();
    // the enemy table starts afresh for every input, so that stored rows do not pile up
    eng::StaticReset::RunAll();
    AES::SetKey(std::string(kKey), std::string(kIv));
    const std::string_view rest = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            if (auto plain = AES::DecodeAndDecrypt(rest)) StoreRows(*plain);
            break;
        case 1:
            StoreRows(rest);
            break;
        default: {
            auto sealed = eng::AesCbcEncrypt(eng::AsBytes(kKey), eng::AsBytes(kIv), eng::AsBytes(rest));
            if (!sealed) fuzz::Fail();
            auto plain = AES::DecodeAndDecrypt(eng::Base64Encode(*sealed));
            if (!plain || *plain != rest) fuzz::Fail();
            break;
        }
    }
    return 0;
}
