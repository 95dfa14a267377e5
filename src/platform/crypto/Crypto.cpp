/*
 * Computes digests, HMACs, password-derived keys, AES-CBC encryption, Base64 and hex text and
 * random bytes, leaving the cryptography itself to OpenSSL. Input that may simply be malformed
 * (key sizes, ciphertext, encoded text) is answered with nullopt, while a failing digest, HMAC,
 * key derivation or random source throws. The hashing functions share one mapping from digest kind
 * to algorithm, and both AES directions run through one helper. No state is kept between calls, so
 * they can be made in any order.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace eng {

namespace {

// A value outside the four enumerators ends at the final SHA-256, so the result is never null.
const EVP_MD* DigestAlgorithm(DigestKind kind) {
    switch (kind) {
        case DigestKind::Md5: return EVP_md5();
        case DigestKind::Sha1: return EVP_sha1();
        case DigestKind::Sha256: return EVP_sha256();
        case DigestKind::Sha512: return EVP_sha512();
    }
    return EVP_sha256();
}

// OpenSSL reads a null pointer with a zero length as "no key given" in some entry points, so an
// empty input always gets a real address.
const unsigned char* NonNull(ByteView bytes) {
    // Static, so the address stays valid after the return. The length passed beside it is still
    // zero, so the byte itself is not read as input.
    static const unsigned char kEmpty = 0;
    return bytes.empty() ? &kEmpty : bytes.data();
}

// Sizes are in bytes. Null for any other size is how AesCbc learns that the key is unusable.
const EVP_CIPHER* AesCbcCipher(std::size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

// OpenSSL's default PKCS#7 padding stays on, so encryption always adds 1 to 16 bytes: empty input
// gives 16 bytes, 16 give 32, and 20 also give 32.
std::optional<Bytes> AesCbc(ByteView key, ByteView iv, ByteView input, bool encrypt) {
    const EVP_CIPHER* cipher = AesCbcCipher(key.size());
    if (!cipher || iv.size() != kAesBlockSize) return std::nullopt;
    // Padded ciphertext is a whole number of blocks and at least one, so anything else is refused
    // before OpenSSL sees it.
    if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::bad_alloc();
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // One spare block holds the padding that encryption adds; the real length is set at the end.
    Bytes out(input.size() + kAesBlockSize);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, NonNull(input),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // When decrypting, this step checks the padding. A wrong key usually fails here but can pass
    // by chance, so a result does not prove the key was right. The buffer may already hold
    // decrypted blocks, hence the wipe.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    // Decrypting 32 bytes that hold 20 of plaintext: the update holds back the last block and
    // writes 16, the final step writes 4.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' too; the decoder handles padding before calling this.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::size_t DigestSize(DigestKind kind) {
    return static_cast<std::size_t>(EVP_MD_get_size(DigestAlgorithm(kind)));
}

Bytes Digest(DigestKind kind, ByteView data) {
    Bytes out(DigestSize(kind));
    unsigned int size = 0;
    if (EVP_Digest(NonNull(data), data.size(), out.data(), &size, DigestAlgorithm(kind), nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    out.resize(size);
    return out;
}

Bytes Hmac(DigestKind kind, ByteView key, ByteView data) {
    // Sized for the longest digest, then cut to the length OpenSSL reports.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!HMAC(DigestAlgorithm(kind), NonNull(key), static_cast<int>(key.size()), NonNull(data),
              data.size(), out.data(), &size)) {
        throw std::runtime_error("HMAC failed");
    }
    out.resize(size);
    return out;
}

// Gives the same result as Hmac over the joined parts without building that buffer. Part
// boundaries do not count: "ab", "c" and "a", "bc" yield the same code.
Bytes HmacOfParts(DigestKind kind, ByteView key, std::initializer_list<ByteView> parts) {
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    // A failed fetch leaves the context null as well, so the one check below covers both.
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr,
                                                                  EVP_MAC_CTX_free);
    if (!ctx) throw std::runtime_error("HMAC failed");
    // Length 0 makes OpenSSL measure the name itself; the end entry must stay last, since it
    // terminates the array.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST,
                                         const_cast<char*>(EVP_MD_get0_name(DigestAlgorithm(kind))), 0),
        OSSL_PARAM_construct_end()};
    if (EVP_MAC_init(ctx.get(), NonNull(key), key.size(), params) != 1) throw std::runtime_error("HMAC failed");
    for (ByteView part : parts) {
        if (EVP_MAC_update(ctx.get(), NonNull(part), part.size()) != 1) throw std::runtime_error("HMAC failed");
    }
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t size = 0;
    if (EVP_MAC_final(ctx.get(), out.data(), &size, out.size()) != 1) throw std::runtime_error("HMAC failed");
    out.resize(size);
    return out;
}

Bytes Pbkdf2(ByteView password, ByteView salt, int iterations, std::size_t length,
             DigestKind kind) {
    // Nothing to derive gives an empty result, not an exception, so callers must not take an empty
    // key for a derived one.
    if (iterations <= 0 || length == 0) return {};
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(NonNull(password)),
                          static_cast<int>(password.size()), NonNull(salt),
                          static_cast<int>(salt.size()), iterations, DigestAlgorithm(kind),
                          static_cast<int>(length), out.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return out;
}

std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext) {
    return AesCbc(key, iv, plaintext, true);
}

std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext) {
    return AesCbc(key, iv, ciphertext, false);
}

std::string Base64Encode(ByteView data) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    std::size_t rest = data.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. The single byte 0x4D becomes 0x4D0000, whose top
        // two sextets are 19 and 16, giving "TQ==".
        std::uint32_t v = data[i] << 16;
        if (rest == 2) v |= data[i + 1] << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Whitespace is dropped before the length check, so wrapped text decodes, but padding may not be
// left out. Empty text gives empty bytes, not nullopt.
std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        compact += c;
    }
    if (compact.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        bool last = i + 4 == compact.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = compact[i + k];
            int value = 0;
            if (c == '=') {
                // padding only at the end of the last quad, at most two characters
                if (!last || k < 2) return std::nullopt;
                ++pad;
            } else {
                // Once padding has begun, no data character may follow, as in "TQ=A".
                if (pad > 0) return std::nullopt;
                value = Base64Value(c);
                if (value < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        // The casts keep the low 8 bits of each shift. "TQ==" has two pads, so only 0x4D is
        // stored; leftover low bits are ignored.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

std::string HexEncode(ByteView data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Takes either letter case but no spaces or prefix; "fF" gives 15 * 16 + 15 = 255.
std::optional<Bytes> HexDecode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexValue(text[i]);
        int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    // Failure throws, so a caller never receives the zero-filled buffer as if it were random.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the secure random source failed");
    }
    return out;
}

// Unequal lengths return at once, so timing can reveal the length but not where contents differ.
// Two empty views are equal without passing their possibly null pointers on.
bool ConstantTimeEqual(ByteView a, ByteView b) {
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace eng
