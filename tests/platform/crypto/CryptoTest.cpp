/*
 * Checks the crypto helpers in two ways: against published vectors, and by properties such as
 * round trips, output sizes and refused input. AES-CBC and PBKDF2 run as parameterised suites over
 * tables; digests, HMACs, Base64, hex and comparison have plain tests. The binary vectors are kept
 * as hex text, so Hex turns inputs into bytes and HexEncode turns results back into text that
 * reads well in a failure. The tests share only constants and can run in any order.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// For well-formed literals only: HexDecode yields no value for an odd length or a foreign digit,
// and value() needs one.
Bytes Hex(std::string_view text) { return HexDecode(text).value(); }

// NIST SP 800-38A, F.2.1 and F.2.5: four blocks in CBC mode.
constexpr std::string_view kNistIv = "000102030405060708090a0b0c0d0e0f";
// 128 hex digits, so 64 bytes or four AES blocks; the two literals are joined into one.
constexpr std::string_view kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

// The key's length alone picks the cipher: 32 hex digits are AES-128, 64 are AES-256. The name
// ends up in the test's name, so it must be unique and hold only letters, digits and underscores.
struct AesVector {
    const char* name;
    const char* key;
    const char* cipher;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failure prints the struct's raw bytes.
void PrintTo(const AesVector& c, std::ostream* os) { *os << c.name; }

const AesVector kAesVectors[] = {
    {"Aes128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"Aes256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

class AesCbcVectors : public ::testing::TestWithParam<AesVector> {};

}  // namespace

TEST_P(AesCbcVectors, MatchesPublishedCiphertextAndAddsOnePaddingBlock) {
    const AesVector& v = GetParam();
    Bytes key = Hex(v.key);
    Bytes iv = Hex(kNistIv);
    Bytes plain = Hex(kNistPlain);
    // The result may be empty, so it is asserted before it is dereferenced.
    auto cipher = AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    // the published blocks carry no padding; PKCS7 appends one whole block to whole-block input
    ASSERT_EQ(cipher->size(), plain.size() + kAesBlockSize);
    // Only the first 64 of the 80 bytes are compared with the table; the padding block is covered
    // by the decryption below.
    EXPECT_EQ(HexEncode(ByteView(*cipher).first(plain.size())), v.cipher);
    auto back = AesCbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

INSTANTIATE_TEST_SUITE_P(Crypto, AesCbcVectors, ::testing::ValuesIn(kAesVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crypto, AesCbcPadsEveryLengthToTheNextWholeBlock) {
    Bytes key = RandomBytes(32);
    Bytes iv = RandomBytes(16);
    // 0 to 33 crosses two block boundaries and includes empty input.
    for (std::size_t n = 0; n <= 33; ++n) {
        SCOPED_TRACE(n);
        // The fill byte equals the length, so for 1 to 16 the plaintext itself looks like PKCS7
        // padding: 16 bytes of 0x10 are followed by a padding block of the same bytes. Decryption
        // must strip just one of the two.
        Bytes plain(n, static_cast<std::uint8_t>(n));
        auto cipher = AesCbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher);
        // Whole-block input still grows: 15 bytes give 16, 16 give 32 and 33 give 48.
        EXPECT_EQ(cipher->size(), (n / kAesBlockSize + 1) * kAesBlockSize);
        EXPECT_EQ(AesCbcDecrypt(key, iv, *cipher), plain);
    }
}

TEST(Crypto, AesCbcRejectsBadPaddingSizesAndKeys) {
    Bytes key = RandomBytes(16);
    Bytes iv = RandomBytes(16);
    // Exactly 16 bytes of text, so the second cipher block holds nothing but padding.
    auto cipher = AesCbcEncrypt(key, iv, AsBytes("sixteen bytes..."));
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    // the first block is the chaining value of the padding block: its last byte turns the pad
    // value 16 into 17, which no PKCS7 block can hold
    Bytes badPad = *cipher;
    badPad[15] ^= 0x01;
    EXPECT_FALSE(AesCbcDecrypt(key, iv, badPad));
    // 31 bytes are no whole number of blocks.
    EXPECT_FALSE(AesCbcDecrypt(key, iv, ByteView(*cipher).first(31)));
    // Even empty plaintext encrypts to one block, so empty ciphertext cannot be valid.
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes{}));
    // AES has no 15-byte key, and the IV below is half a block.
    EXPECT_FALSE(AesCbcEncrypt(RandomBytes(15), iv, AsBytes("x")));
    EXPECT_FALSE(AesCbcEncrypt(key, RandomBytes(8), AsBytes("x")));
}

// Password and salt are views with a length because one row has zero bytes inside them, where a C
// string would end early.
struct Pbkdf2Vector {
    const char* name;
    std::string_view password;
    std::string_view salt;
    int iterations;
    DigestKind kind;
    const char* key;
};

inline void PrintTo(const Pbkdf2Vector& c, std::ostream* os) { *os << c.name; }

// RFC 6070 (HMAC-SHA1) and RFC 7914 section 11 (HMAC-SHA256).
const Pbkdf2Vector kPbkdf2Vectors[] = {
    {"Sha1Once", "password", "salt", 1, DigestKind::Sha1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
    {"Sha1Twice", "password", "salt", 2, DigestKind::Sha1, "ea600e44311f192490414fa62d3027f05da0c066"},
    {"Sha1Iter4096", "password", "salt", 4096, DigestKind::Sha1,
     "4b007901b765489abead49d926f721d065a429c1"},
    {"Sha1LongKey", "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     DigestKind::Sha1, "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    {"Sha1EmbeddedZero", std::string_view("pass\0word", 9), std::string_view("sa\0lt", 5), 4096,
     DigestKind::Sha1, "56fa6aa75548099dcc37d7f03425e0c3"},
    {"Sha256Once", "passwd", "salt", 1, DigestKind::Sha256,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"Sha256Iter80000", "Password", "NaCl", 80000, DigestKind::Sha256,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
};

class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Vector> {};

TEST_P(Pbkdf2Vectors, MatchesPublishedKey) {
    const Pbkdf2Vector& v = GetParam();
    Bytes expected = Hex(v.key);
    // The length of the expected key is the length asked for. Sha1LongKey wants 25 bytes, more
    // than one 20-byte SHA-1 output, so a second block must be derived; Sha1EmbeddedZero wants 16,
    // so the output is cut short.
    Bytes key = Pbkdf2(AsBytes(v.password), AsBytes(v.salt), v.iterations, expected.size(), v.kind);
    EXPECT_EQ(HexEncode(key), v.key);
}

INSTANTIATE_TEST_SUITE_P(Crypto, Pbkdf2Vectors, ::testing::ValuesIn(kPbkdf2Vectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crypto, DigestsAndHmacsMatchPublishedValues) {
    struct Row {
        DigestKind kind;
        const char* abc;
        const char* jefe;  // RFC 2104, RFC 2202 and RFC 4231 key "Jefe"
    };
    const Row rows[] = {
        {DigestKind::Md5, "900150983cd24fb0d6963f7d28e17f72", "750c783e6ab0b503eaa86e310a5db738"},
        {DigestKind::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d",
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {DigestKind::Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.abc);
        EXPECT_EQ(HexEncode(Digest(row.kind, AsBytes("abc"))), row.abc);
        EXPECT_EQ(HexEncode(Hmac(row.kind, AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
                  row.jefe);
        // Empty input still gives a digest of full size.
        EXPECT_EQ(Digest(row.kind, {}).size(), DigestSize(row.kind));
    }
    EXPECT_EQ(HexEncode(Digest(DigestKind::Sha512, AsBytes("abc"))),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

// Every way of cutting the input, empty parts included, gives the MAC of the whole; and so does
// an empty key, which OpenSSL reads apart from a missing one.
TEST(Crypto, AnHmacOfPartsIsTheHmacOfTheirJoin) {
    const std::string text = "what do ya want for nothing?";
    const ByteView all = AsBytes(text);
    for (DigestKind kind : {DigestKind::Sha1, DigestKind::Sha256, DigestKind::Sha512}) {
        const Bytes whole = Hmac(kind, AsBytes("Jefe"), all);
        // The bound is inclusive: the 28-byte text is cut in 29 ways, and the first and last leave
        // one side empty.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(HmacOfParts(kind, AsBytes("Jefe"), {all.first(cut), {}, all.subspan(cut)}), whole);
        }
        EXPECT_EQ(HmacOfParts(kind, {}, {all.first(3), all.subspan(3)}), Hmac(kind, {}, all));
    }
    // A published value anchors the test, since the comparisons above would also hold if both
    // functions shared a mistake.
    EXPECT_EQ(HexEncode(HmacOfParts(DigestKind::Sha256, AsBytes("Jefe"), {all})),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, Base64MatchesRfc4648AndRejectsMalformedText) {
    // The lengths cover each remainder modulo three: one byte left over ends in two padding signs,
    // two bytes in one, none in no padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, coded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(AsBytes(plain)), coded);
        auto back = Base64Decode(coded);
        ASSERT_TRUE(back);
        EXPECT_EQ(BytesToString(*back), plain);
    }
    EXPECT_EQ(BytesToString(Base64Decode("Zm9v\r\nYmFy").value()), "foobar");
    // In turn: a length that is no multiple of four, a lone symbol with too few bits for a byte,
    // data after the padding, a character outside the alphabet, and padding ahead of data twice.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zm8=", "Zm9v!A==", "=Zg=", "Zm=v"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64Decode(bad));
    }
}

TEST(Crypto, HexAndConstantTimeCompare) {
    Bytes bytes{0x00, 0x7f, 0x80, 0xff};
    EXPECT_EQ(HexEncode(bytes), "007f80ff");
    EXPECT_EQ(HexDecode("007F80ff"), bytes);
    EXPECT_FALSE(HexDecode("abc"));
    EXPECT_FALSE(HexDecode("zz"));
    EXPECT_TRUE(ConstantTimeEqual(bytes, Bytes{0x00, 0x7f, 0x80, 0xff}));
    // Only the last byte differs, so a comparison that stopped short would miss it; the next line
    // tests a bare prefix.
    EXPECT_FALSE(ConstantTimeEqual(bytes, Bytes{0x00, 0x7f, 0x80, 0xfe}));
    EXPECT_FALSE(ConstantTimeEqual(bytes, Bytes{0x00, 0x7f, 0x80}));
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
}
