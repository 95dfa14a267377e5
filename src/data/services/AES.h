#pragma once
// Base64 text decrypted with AES-CBC/PKCS7 under the developer feed's key and IV. The key and IV
// are settings of the developer build (never compiled into a player build, never logged); with
// none set, every decryption fails.
#include <optional>
#include <string>
#include <string_view>

class AES {
public:
    // The plain text, or none (with the reason logged as an error) when the text is not Base64,
    // no key is set or the cipher text does not decrypt.
    static std::optional<std::string> DecodeAndDecrypt(std::string_view base64Text);

    static void SetKey(std::string key, std::string iv);
};
