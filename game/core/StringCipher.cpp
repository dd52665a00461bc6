/*
 * Encrypts text under a pass phrase and reverses it. Encrypt draws a random salt and
 * initialisation vector, derives the key from pass phrase and salt, pads and enciphers the text,
 * and stores salt, vector and cipher text together as Base64. Decrypt cuts that layout apart
 * again, so a change to its order, the block size or the iteration count makes existing texts
 * unreadable. Failures are thrown as StringCipher::Error.
 */
#include "game/core/StringCipher.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace {

using engine::Crypto;

constexpr std::size_t BlockBytes = StringCipher::Keysize / 8;
constexpr std::size_t HeaderBytes = 2 * BlockBytes;  // salt, then initialisation vector
// Saved settings are a few hundred bytes; this only keeps sizes inside the libraries' ints.
constexpr std::size_t LargestText = 1u << 28;
static_assert(BlockBytes == Crypto::RijndaelBytes);

using Bytes = Crypto::Bytes;

/// Wipes the derived key when it goes out of use.
struct KeyHolder {
  Crypto::Key key{};
  ~KeyHolder() { Crypto::Cleanse(key.data(), key.size()); }
};

// Filling the caller's holder in place leaves no second copy of the key here, and the holder's
// destructor wipes the key even when a later step throws.
void DeriveKey(std::string_view passPhrase, const StringCipher::Entropy& salt, KeyHolder& out) {
  if (passPhrase.size() > LargestText) throw StringCipher::Error("pass phrase too long");
  if (!Crypto::DeriveKeySha1(passPhrase, salt.data(), salt.size(), StringCipher::DerivationIterations, out.key))
    throw StringCipher::Error("key derivation failed");
}

/// Rijndael-256 in CBC mode over whole blocks, in place.
void RijndaelCbc(const Crypto::Key& key, const unsigned char* iv, Bytes& data, bool encrypt) {
  std::string error;
  if (!Crypto::RijndaelCbc(key, iv, data, encrypt, error)) throw StringCipher::Error(error);
}

std::string ToBase64(const Bytes& bytes) {
  std::string text = Crypto::ToBase64(bytes);
  if (text.empty() && !bytes.empty()) throw StringCipher::Error("Base64 encoding failed");
  return text;
}

Bytes FromBase64(std::string_view text) {
  std::optional<Bytes> bytes = Crypto::FromBase64(text);
  if (!bytes) throw StringCipher::Error("not Base64");
  return std::move(*bytes);
}

}  // namespace

StringCipher::Entropy StringCipher::Generate256BitsOfRandomEntropy() {
  Entropy bytes;
  if (!Crypto::RandomBytes(bytes.data(), bytes.size())) throw Error("no strong random bytes");
  return bytes;
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
  // Fresh values on each call mean that encrypting the same text twice gives different results.
  const Entropy salt = Generate256BitsOfRandomEntropy();
  const Entropy iv = Generate256BitsOfRandomEntropy();
  return Encrypt(plainText, passPhrase, salt, iv);
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase, const Entropy& salt,
                                  const Entropy& initialisationVector) {
  if (plainText.size() > LargestText) throw Error("text too long");
  KeyHolder key;
  DeriveKey(passPhrase, salt, key);

  // PKCS #7: a text of whole blocks gains a whole block of padding, so the last byte always counts.
  const std::size_t padding = BlockBytes - plainText.size() % BlockBytes;
  Bytes body(plainText.begin(), plainText.end());
  // With 32-byte blocks, 40 bytes of text gain 24 bytes of value 24, making 64; a text of 64 bytes
  // gains 32.
  body.insert(body.end(), padding, static_cast<unsigned char>(padding));
  RijndaelCbc(key.key, initialisationVector.data(), body, true);

  Bytes stored;
  stored.reserve(HeaderBytes + body.size());
  // Salt and vector are stored unencrypted because Decrypt needs them before it can decipher
  // anything.
  stored.insert(stored.end(), salt.begin(), salt.end());
  stored.insert(stored.end(), initialisationVector.begin(), initialisationVector.end());
  stored.insert(stored.end(), body.begin(), body.end());
  return ToBase64(stored);
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
  const Bytes stored = FromBase64(cipherText);
  // Checked before the iterator below steps over the header, which would otherwise run past the
  // end.
  if (stored.size() < HeaderBytes) throw Error("cipher text too short");
  Bytes body(stored.begin() + HeaderBytes, stored.end());
  // Padding adds at least one byte, so an empty body cannot come from Encrypt; the check also
  // makes body.back() below valid.
  if (body.empty() || body.size() % BlockBytes != 0) throw Error("cipher text is not whole blocks");

  Entropy salt;
  std::copy(stored.begin(), stored.begin() + BlockBytes, salt.begin());
  KeyHolder key;
  DeriveKey(passPhrase, salt, key);
  RijndaelCbc(key.key, stored.data() + BlockBytes, body, false);

  const std::size_t padding = body.back();
  // The upper bound keeps the loop inside the body, which holds at least one block.
  bool padded = padding >= 1 && padding <= BlockBytes;
  for (std::size_t i = 0; padded && i < padding; ++i) padded = body[body.size() - 1 - i] == padding;
  // A wrong pass phrase usually shows up here, since the deciphered bytes rarely end in matching
  // padding.
  if (!padded) {
    Crypto::Cleanse(body.data(), body.size());
    throw Error("padding is invalid");
  }
  return std::string(body.begin(), body.end() - static_cast<std::ptrdiff_t>(padding));
}
