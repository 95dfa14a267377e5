#include "data/services/AES.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"

namespace {

struct KeyState {
    std::string key;
    std::string iv;
};

KeyState& State() {
    static KeyState state;
    static const bool registered = [] {
        eng::StaticReset::Add([] { State() = KeyState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void AES::SetKey(std::string key, std::string iv) {
    State().key = std::move(key);
    State().iv = std::move(iv);
}

std::optional<std::string> AES::DecodeAndDecrypt(std::string_view base64Text) {
    const KeyState& state = State();
    if (state.key.empty()) {
        eng::Log::Error("AES: no key is set; the text cannot be decrypted");
        return std::nullopt;
    }
    const auto cipher = eng::Base64Decode(base64Text);
    if (!cipher) {
        eng::Log::Error("AES: the text is not Base64");
        return std::nullopt;
    }
    const auto plain = eng::AesCbcDecrypt(eng::AsBytes(state.key), eng::AsBytes(state.iv), *cipher);
    if (!plain) {
        eng::Log::Error("AES: the text does not decrypt");
        return std::nullopt;
    }
    return eng::BytesToString(*plain);
}
