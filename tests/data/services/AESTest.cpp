/*
 * Checks that the configured AES class decrypts a text built separately from the engine's crypto
 * functions, and that bad input gives an empty result with a logged reason. Configure replaces
 * settings shared by all later calls, so each step sets them before it encrypts or decrypts.
 */
#include "data/services/AES.h"

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "support/TestWorld.h"

namespace {

// The key size of 32 and the 16-character IV are valid lengths; the failing cases below each spoil
// one of them.
const AES::Settings kSettings{"a password", "some salt", 1000, 32, "0123456789abcdef"};

// A text made by hand with the published recipe (PBKDF2-SHA1 key, fixed IV) decrypts, and the
// reverse operation makes the same text.
TEST(AES, ATextMadeWithTheConfiguredParametersDecrypts) {
    testing_support::TestWorld tw;
    AES::Configure(kSettings);
    // The key is derived here and not through the AES class, so an error made the same way in both
    // of its directions cannot hide.
    const eng::Bytes key = eng::Pbkdf2(eng::AsBytes(kSettings.password), eng::AsBytes(kSettings.salt), 1000, 32,
                                       eng::DigestKind::Sha1);
    const auto cipher = eng::AesCbcEncrypt(key, eng::AsBytes(kSettings.iv), eng::AsBytes("1001,3,5000,70,0"));
    const std::string text = eng::Base64Encode(*cipher);
    EXPECT_EQ(AES::DecodeAndDecrypt(text).value_or("none"), "1001,3,5000,70,0");
    // With a fixed key and IV the same plain text gives the same cipher text, which is why the
    // texts can be compared directly.
    EXPECT_EQ(AES::EncryptAndEncode("1001,3,5000,70,0").value_or(""), text);

    AES::Settings otherSalt = kSettings;
    otherSalt.salt = "other salt";
    AES::Configure(otherSalt);
    // A wrong key mostly breaks the padding and gives no value, but it can by chance give garbage;
    // either one passes.
    EXPECT_NE(AES::DecodeAndDecrypt(text).value_or("none"), "1001,3,5000,70,0") << "the salt takes part in the key";
}

// Every way a text can fail gives no data, with its reason logged and no setting in the log.
TEST(AES, BadTextsAndMissingParametersFailCleanly) {
    struct Case {
        const char* name;
        AES::Settings settings;
        std::string text;
        const char* logged;
    };
    testing_support::TestWorld tw;
    AES::Configure(kSettings);
    // Made before the loop, while the good settings are in place, because each case configures its
    // own.
    const std::string good = *AES::EncryptAndEncode("hello");
    eng::Bytes cipher = *eng::Base64Decode(good);
    cipher.back() ^= 0x5a;  // the last block's padding no longer reads
    const std::string badPadding = eng::Base64Encode(cipher);
    AES::Settings shortIv = kSettings;
    shortIv.iv = "short";
    AES::Settings oddKey = kSettings;
    oddKey.keySize = 20;
    const Case cases[] = {
        {"not Base64", kSettings, "***not base64***", "not Base64"},
        {"bad padding", kSettings, badPadding, "does not decrypt"},
        {"empty parameters", AES::Settings{}, good, "key settings are not set"},
        {"short IV", shortIv, good, "IV setting must be 16 bytes"},
        {"odd key size", oddKey, good, "key size setting must be 16, 24 or 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of earlier cases, so the reason found below must come from this one.
        tw.log().Clear();
        AES::Configure(c.settings);
        EXPECT_FALSE(AES::DecodeAndDecrypt(c.text).has_value());
        EXPECT_TRUE(tw.log().Contains(c.logged, eng::LogLevel::Error));
        for (const eng::LogRecord& record : tw.log().Records()) {
            EXPECT_EQ(record.message.find(kSettings.password), std::string::npos);
            EXPECT_EQ(record.message.find(kSettings.iv), std::string::npos);
        }
    }
}

}  // namespace
