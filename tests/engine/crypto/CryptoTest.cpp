// The primitives of the enciphered saves: published PBKDF2 vectors, strict Base64 and a
// Rijndael-256 round trip that changes every block.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Crypto.h"

namespace {

using engine::Crypto;

// Writes the high four bits before the low four, so byte 0x0c becomes "0c", in the lower case the
// expected strings use.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += Digits[bytes[i] >> 4];
    out += Digits[bytes[i] & 15];
  }
  return out;
}

TEST(CryptoTest, DerivesTheKeysOfThePublishedVectors) {
  struct Case {
    int iterations;
    const char* first20;  // RFC 6070: "password", salt "salt"
  };
  const std::string salt = "salt";
  for (const Case& c : {Case{1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                        Case{2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                        Case{4096, "4b007901b765489abead49d926f721d065a429c1"}}) {
    Crypto::Key key{};
    ASSERT_TRUE(Crypto::DeriveKeySha1("password", reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size(),
                                      c.iterations, key));
    // Each vector is 20 bytes, one SHA-1 output. PBKDF2 builds its output block by block, so the
    // first 20 bytes don't depend on how long the whole key is.
    EXPECT_EQ(Hex(key.data(), 20), c.first20) << c.iterations << " iterations";
  }
}

TEST(CryptoTest, Base64IsStrict) {
  const Crypto::Bytes bytes{'f', 'o', 'o', 'b'};
  // Three bytes fill the first group of four characters; the single byte left over takes two
  // characters and two padding signs.
  EXPECT_EQ(Crypto::ToBase64(bytes), "Zm9vYg==");
  ASSERT_TRUE(Crypto::FromBase64("Zm9vYg=="));
  EXPECT_EQ(*Crypto::FromBase64("Zm9vYg=="), bytes) << "the padding's zero bytes dropped";
  // In turn: padding cut short, a leading space, a line break inside, a character outside the
  // alphabet, and data after a padding sign.
  for (const char* bad : {"Zm9vYg=", " Zm9vYg==", "Zm9v\nYg==", "Zm9vY*==", "Zm9vYg=a"})
    EXPECT_FALSE(Crypto::FromBase64(bad)) << bad;
}

TEST(CryptoTest, RijndaelCbcRoundTripsAndChains) {
  Crypto::Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
  std::uint8_t iv[Crypto::RijndaelBytes] = {};
  // The length is a whole number of 32-byte blocks.
  const Crypto::Bytes plain(64, 'a');  // two equal blocks
  Crypto::Bytes data = plain;
  std::string error;
  ASSERT_TRUE(Crypto::RijndaelCbc(key, iv, data, true, error)) << error;
  EXPECT_NE(data, plain);
  EXPECT_FALSE(std::equal(data.begin(), data.begin() + 32, data.begin() + 32)) << "CBC chains equal blocks apart";
  // The cipher works in place, so this call decrypts what the first one left in data, with the
  // direction flag turned to false.
  ASSERT_TRUE(Crypto::RijndaelCbc(key, iv, data, false, error)) << error;
  EXPECT_EQ(data, plain);
}

}  // namespace
