#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The cryptographic primitives behind the game's enciphered saves, so that game code
/// never sees the libraries (OpenSSL for key derivation, Base64 and random bytes; libmcrypt
/// for the 256-bit-block Rijndael, which OpenSSL lacks). Failures are reported, not thrown.
class Crypto {
 public:
  using Bytes = std::vector<std::uint8_t>;
  /// Key and block of Rijndael-256, in bytes.
  static constexpr std::size_t RijndaelBytes = 32;
  using Key = std::array<std::uint8_t, RijndaelBytes>;

  /// PBKDF2-HMAC-SHA1 of `passPhrase` over `salt`, `iterations` rounds, into `key`.
  static bool DeriveKeySha1(std::string_view passPhrase, const std::uint8_t* salt, std::size_t saltBytes,
                            int iterations, Key& key);
  /// Rijndael with a 256-bit block and key in CBC mode over whole blocks of `data`, in
  /// place; `iv` is one block. False (with `error` set) when the cipher is unavailable or fails.
  static bool RijndaelCbc(const Key& key, const std::uint8_t* iv, Bytes& data, bool encrypt, std::string& error);
  /// Standard Base64 with "=" padding.
  static std::string ToBase64(const Bytes& bytes);
  /// Standard alphabet with "=" padding and nothing else (no blanks, no line breaks);
  /// nothing for any other text.
  static std::optional<Bytes> FromBase64(std::string_view text);
  /// From the platform's cryptographically strong generator.
  static bool RandomBytes(std::uint8_t* out, std::size_t count);
  /// Overwrites memory in a way the compiler keeps (keys, deciphered text).
  static void Cleanse(void* data, std::size_t bytes);
};

}  // namespace engine
