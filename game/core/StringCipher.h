#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Enciphers the saved settings: Base64 of a 32-byte salt, a 32-byte initialisation vector
/// and the Rijndael cipher text (256-bit block and key, CBC, PKCS #7 padding to 32 bytes),
/// keyed by PBKDF2-HMAC-SHA1 of the pass phrase. The layout is fixed by the saves already
/// on players' devices.
class StringCipher {
 public:
  using Entropy = std::array<std::uint8_t, 32>;

  /// Thrown for text that cannot be deciphered and for failures of the crypto libraries.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  /// Bits of the key and of the block.
  static constexpr int Keysize = 256;
  static constexpr int DerivationIterations = 1000;

  /// New salt and initialisation vector on every call, so equal texts encipher differently.
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
  /// Encrypt with a given salt and initialisation vector (fixed test vectors).
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase, const Entropy& salt,
                             const Entropy& initialisationVector);
  /// Throws Error for text that is not Base64, shorter than 64 bytes, not whole blocks,
  /// or badly padded (which is how a wrong pass phrase shows).
  static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
  /// From the platform's cryptographically strong generator.
  static Entropy Generate256BitsOfRandomEntropy();
};
