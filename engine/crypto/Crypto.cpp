/*
 * Wraps OpenSSL and libmcrypt behind calls that report failure through their results. Sizes are
 * checked against LargestText before they are narrowed to the int the libraries take. RijndaelCbc
 * neither pads nor makes an IV, so its caller brings the key, a one-block IV and data already
 * filled up to whole blocks.
 */
#include "engine/crypto/Crypto.h"

#include <mcrypt.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Saved settings are a few hundred bytes; this only keeps sizes inside the libraries' ints.
constexpr std::size_t LargestText = 1u << 28;

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Crypto::DeriveKeySha1(std::string_view passPhrase, const std::uint8_t* salt, std::size_t saltBytes,
                           int iterations, Key& key) {
  if (passPhrase.size() > LargestText || saltBytes > LargestText) return false;
  return PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt, static_cast<int>(saltBytes),
                           iterations, EVP_sha1(), static_cast<int>(key.size()), key.data()) == 1;
}

bool Crypto::RijndaelCbc(const Key& key, const std::uint8_t* iv, Bytes& data, bool encrypt, std::string& error) {
  if (data.size() > LargestText) {
    error = "text too long";
    return false;
  }
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  if (td == MCRYPT_FAILED) {
    error = "rijndael-256 is not available";
    return false;
  }
  // Closes the module on every return from here on. The deinit call runs first, and only if
  // initialisation succeeded.
  struct Closer {
    MCRYPT td;
    bool initialised = false;
    ~Closer() {
      if (initialised) mcrypt_generic_deinit(td);
      mcrypt_module_close(td);
    }
  } closer{td};
  // The IV copy below holds exactly RijndaelBytes, so a module with another block length cannot be
  // used with it.
  if (mcrypt_enc_get_block_size(td) != static_cast<int>(RijndaelBytes)) {
    error = "unexpected block size";
    return false;
  }
  // libmcrypt takes non-const buffers; copies keep the callers' data untouched.
  Key keyCopy = key;
  std::array<std::uint8_t, RijndaelBytes> ivCopy;
  std::copy(iv, iv + RijndaelBytes, ivCopy.begin());
  const int init = mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data());
  // Wiped before the result is checked, so that the failure path does not leave the copy behind.
  // The caller's own key is untouched and remains the caller's to wipe.
  Cleanse(keyCopy.data(), keyCopy.size());
  if (init < 0) {
    error = "cipher set-up failed";
    return false;
  }
  closer.initialised = true;
  const int size = static_cast<int>(data.size());
  const int result = encrypt ? mcrypt_generic(td, data.data(), size) : mdecrypt_generic(td, data.data(), size);
  if (result != 0) {
    error = "cipher failed";
    return false;
  }
  return true;
}

std::string Crypto::ToBase64(const Bytes& bytes) {
  if (bytes.size() > LargestText) return {};
  // Four letters for each started group of three bytes, plus one for the terminating zero that
  // EVP_EncodeBlock writes. For 5 bytes that is 4 * 2 + 1 = 9, and the resize below trims it to
  // the 8 letters written.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(written < 0 ? 0u : static_cast<std::size_t>(written));
  return text;
}

// EVP_DecodeBlock alone skips surrounding blanks and keeps the padding's zero bytes.
std::optional<Crypto::Bytes> Crypto::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > LargestText) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  // Counts two "=" at most; one in any earlier place, or before a last letter as in "ab=c",
  // reaches the letter check below and is refused. For "QQ==" the padding is 2, so the 3 decoded
  // bytes are cut to 1.
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Letter(text[i])) return std::nullopt;
  Bytes bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) < padding) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return bytes;
}

bool Crypto::RandomBytes(std::uint8_t* out, std::size_t count) {
  return count <= LargestText && RAND_bytes(out, static_cast<int>(count)) == 1;
}

void Crypto::Cleanse(void* data, std::size_t bytes) { OPENSSL_cleanse(data, bytes); }

}  // namespace engine
