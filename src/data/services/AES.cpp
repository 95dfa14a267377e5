/*
 * Turns Base64 cipher text into plain text and back under one shared set of settings. Both
 * directions first go through Key, which checks the settings and derives the key on first use, and
 * both take the IV from the same state. Configure replaces that state, so the next call derives
 * afresh.
 */
#include "data/services/AES.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"

namespace {

struct KeyState {
    AES::Settings settings;
    // the key derived from the settings, made on first use: deriving costs the iteration count
    eng::Bytes key;
    bool derived = false;
};

// The reset assigns a fresh KeyState to the same static, so settings, key and flag go back to
// empty together.
KeyState& State() {
    static KeyState state;
    static const bool registered = [] {
        eng::StaticReset::Add([] { State() = KeyState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The derived key, or null with the reason logged when the settings cannot make one.
const eng::Bytes* Key(const char* doing) {
    KeyState& state = State();
    const AES::Settings& s = state.settings;
    if (!s.Complete()) {
        eng::Log::ErrorF("AES: the key settings are not set; the text cannot be {0}", doing);
        return nullptr;
    }
    // Complete() accepts any positive size, so 20 gets past it and is stopped here, before the
    // costly derivation.
    if (s.keySize != 16 && s.keySize != 24 && s.keySize != 32) {
        eng::Log::ErrorF("AES: the key size setting must be 16, 24 or 32 bytes; the text cannot be {0}", doing);
        return nullptr;
    }
    if (s.iv.size() != eng::kAesBlockSize) {
        eng::Log::ErrorF("AES: the IV setting must be 16 bytes; the text cannot be {0}", doing);
        return nullptr;
    }
    if (!state.derived) {
        state.key = eng::Pbkdf2(eng::AsBytes(s.password), eng::AsBytes(s.salt), s.iterations,
                                static_cast<std::size_t>(s.keySize), eng::DigestKind::Sha1);
        state.derived = true;
    }
    return &state.key;
}

}  // namespace

const AES::Settings& AES::CurrentSettings() { return State().settings; }

void AES::Configure(Settings settings) {
    // Clearing the whole state also drops `derived`; otherwise a key made from the old password
    // would serve the new settings.
    State() = KeyState{};
    State().settings = std::move(settings);
}

std::optional<std::string> AES::DecodeAndDecrypt(std::string_view base64Text) {
    const eng::Bytes* key = Key("decrypted");
    if (!key) return std::nullopt;
    const auto cipher = eng::Base64Decode(base64Text);
    if (!cipher) {
        eng::Log::Error("AES: the text is not Base64");
        return std::nullopt;
    }
    const auto plain = eng::AesCbcDecrypt(*key, eng::AsBytes(State().settings.iv), *cipher);
    if (!plain) {
        eng::Log::Error("AES: the text does not decrypt");
        return std::nullopt;
    }
    return eng::BytesToString(*plain);
}

std::optional<std::string> AES::EncryptAndEncode(std::string_view plainText) {
    const eng::Bytes* key = Key("encrypted");
    if (!key) return std::nullopt;
    const auto cipher = eng::AesCbcEncrypt(*key, eng::AsBytes(State().settings.iv), eng::AsBytes(plainText));
    if (!cipher) return std::nullopt;
    return eng::Base64Encode(*cipher);
}
