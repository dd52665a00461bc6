#include "game/core/StringCipher.h"

#include <mcrypt.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr std::size_t BlockBytes = StringCipher::Keysize / 8;
constexpr std::size_t KeyBytes = StringCipher::Keysize / 8;
constexpr std::size_t HeaderBytes = 2 * BlockBytes;  // salt, then initialisation vector
// Saved settings are a few hundred bytes; this only keeps sizes inside the libraries' ints.
constexpr std::size_t LargestText = 1u << 28;

using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, KeyBytes>;

/// Wipes the derived key when it goes out of use.
struct KeyHolder {
  Key key{};
  ~KeyHolder() { OPENSSL_cleanse(key.data(), key.size()); }
};

void DeriveKey(std::string_view passPhrase, const StringCipher::Entropy& salt, KeyHolder& out) {
  if (passPhrase.size() > LargestText) throw StringCipher::Error("pass phrase too long");
  if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                        static_cast<int>(salt.size()), StringCipher::DerivationIterations, EVP_sha1(),
                        static_cast<int>(out.key.size()), out.key.data()) != 1)
    throw StringCipher::Error("key derivation failed");
}

/// Rijndael-256 in CBC mode over whole blocks, in place.
void RijndaelCbc(const Key& key, const unsigned char* iv, Bytes& data, bool encrypt) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  if (td == MCRYPT_FAILED) throw StringCipher::Error("rijndael-256 is not available");
  struct Closer {
    MCRYPT td;
    bool initialised = false;
    ~Closer() {
      if (initialised) mcrypt_generic_deinit(td);
      mcrypt_module_close(td);
    }
  } closer{td};
  if (mcrypt_enc_get_block_size(td) != static_cast<int>(BlockBytes)) throw StringCipher::Error("unexpected block size");
  // libmcrypt takes non-const buffers; copies keep the callers' data untouched.
  Key keyCopy = key;
  std::array<unsigned char, BlockBytes> ivCopy;
  std::copy(iv, iv + BlockBytes, ivCopy.begin());
  const int init = mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data());
  OPENSSL_cleanse(keyCopy.data(), keyCopy.size());
  if (init < 0) throw StringCipher::Error("cipher set-up failed");
  closer.initialised = true;
  const int size = static_cast<int>(data.size());
  const int result = encrypt ? mcrypt_generic(td, data.data(), size) : mdecrypt_generic(td, data.data(), size);
  if (result != 0) throw StringCipher::Error("cipher failed");
}

std::string ToBase64(const Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  if (written < 0) throw StringCipher::Error("Base64 encoding failed");
  text.resize(static_cast<std::size_t>(written));
  return text;
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

/// Standard alphabet with "=" padding and nothing else: EVP_DecodeBlock alone skips
/// surrounding blanks and keeps the padding's zero bytes.
Bytes FromBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > LargestText) throw StringCipher::Error("not Base64");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Letter(text[i])) throw StringCipher::Error("not Base64");
  Bytes bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) < padding) throw StringCipher::Error("not Base64");
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return bytes;
}

}  // namespace

StringCipher::Entropy StringCipher::Generate256BitsOfRandomEntropy() {
  Entropy bytes;
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw Error("no strong random bytes");
  return bytes;
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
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
  body.insert(body.end(), padding, static_cast<unsigned char>(padding));
  RijndaelCbc(key.key, initialisationVector.data(), body, true);

  Bytes stored;
  stored.reserve(HeaderBytes + body.size());
  stored.insert(stored.end(), salt.begin(), salt.end());
  stored.insert(stored.end(), initialisationVector.begin(), initialisationVector.end());
  stored.insert(stored.end(), body.begin(), body.end());
  return ToBase64(stored);
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
  const Bytes stored = FromBase64(cipherText);
  if (stored.size() < HeaderBytes) throw Error("cipher text too short");
  Bytes body(stored.begin() + HeaderBytes, stored.end());
  if (body.empty() || body.size() % BlockBytes != 0) throw Error("cipher text is not whole blocks");

  Entropy salt;
  std::copy(stored.begin(), stored.begin() + BlockBytes, salt.begin());
  KeyHolder key;
  DeriveKey(passPhrase, salt, key);
  RijndaelCbc(key.key, stored.data() + BlockBytes, body, false);

  const std::size_t padding = body.back();
  bool padded = padding >= 1 && padding <= BlockBytes;
  for (std::size_t i = 0; padded && i < padding; ++i) padded = body[body.size() - 1 - i] == padding;
  if (!padded) {
    OPENSSL_cleanse(body.data(), body.size());
    throw Error("padding is invalid");
  }
  return std::string(body.begin(), body.end() - static_cast<std::ptrdiff_t>(padding));
}
