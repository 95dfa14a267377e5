#pragma once
// Base64 text decrypted with AES-CBC/PKCS7 under a key derived by PBKDF2 with HMAC-SHA1 and a
// fixed IV. The password, salt, iteration count, key size and IV
// are settings, empty by default and never logged: until they are set every decryption fails
// cleanly, and every caller reads that as "no data".
#include <optional>
#include <string>
#include <string_view>

class AES {
public:
    struct Settings {
        std::string password;
        std::string salt;
        int iterations = 0;
        // In bytes: 16, 24 or 32.
        int keySize = 0;
        // 16 bytes.
        std::string iv;

        bool Complete() const { return !password.empty() && iterations > 0 && keySize > 0 && !iv.empty(); }
    };

    static const Settings& CurrentSettings();
    static void Configure(Settings settings);

    // The plain text, or none (with the reason logged as an error, never the settings) when the
    // settings are not complete, the text is not Base64 or the cipher text does not decrypt.
    static std::optional<std::string> DecodeAndDecrypt(std::string_view base64Text);
    // The reverse, under the same settings: what a publisher makes; none without the settings.
    static std::optional<std::string> EncryptAndEncode(std::string_view plainText);
};
