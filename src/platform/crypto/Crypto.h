#pragma once
// Cryptographic helpers over OpenSSL's libcrypto: AES-CBC with PKCS7 padding, PBKDF2, HMAC,
// digests, Base64 and hex, secure random bytes. Callers give every parameter explicitly, because
// some of them (a server's key, salt and iteration count) are fixed by the other side.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string BytesToString(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

enum class DigestKind { Md5, Sha1, Sha256, Sha512 };

// Size in bytes of a digest of that kind (16, 20, 32, 64).
std::size_t DigestSize(DigestKind kind);

Bytes Digest(DigestKind kind, ByteView data);
Bytes Hmac(DigestKind kind, ByteView key, ByteView data);
// The HMAC of the parts as if they were joined, without a joined copy of a large input.
Bytes HmacOfParts(DigestKind kind, ByteView key, std::initializer_list<ByteView> parts);

// PBKDF2 (RFC 8018) with HMAC over `kind`. Returns an empty result for a zero iteration count or
// length, which no caller should ask for.
Bytes Pbkdf2(ByteView password, ByteView salt, int iterations, std::size_t length,
             DigestKind kind);

// AES in CBC mode with PKCS7 padding; the key size (16, 24 or 32 bytes) picks AES-128/192/256 and
// the IV must be 16 bytes. Encryption fails (nullopt) only on a bad key or IV size. Decryption
// also fails on a ciphertext that is not whole blocks or whose padding is wrong: with a wrong
// key that is the usual outcome, but not a guaranteed one, so callers that must tell a wrong key
// from right data add a MAC.
inline constexpr std::size_t kAesBlockSize = 16;
std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext);
std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext);

// Standard Base64 alphabet with '=' padding. Decoding skips ASCII white space and rejects any
// other character, bad padding and a length that is not a whole number of quads.
std::string Base64Encode(ByteView data);
std::optional<Bytes> Base64Decode(std::string_view text);

std::string HexEncode(ByteView data);  // lower case
std::optional<Bytes> HexDecode(std::string_view text);

// Bytes from the operating system's secure random source.
Bytes RandomBytes(std::size_t count);

// Compares in time that depends only on the sizes, so a MAC check leaks nothing.
bool ConstantTimeEqual(ByteView a, ByteView b);

}  // namespace eng
