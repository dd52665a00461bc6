/*
 * Checks StringCipher against a second implementation of its stored format: a 32-byte salt, a
 * 32-byte vector and the CBC blocks of the padded text, all in Base64. The helpers chain as Pad,
 * CbcEncrypt256 and Base64, with RijndaelEncryptBlock doing each block, and that block cipher is
 * itself pinned to a published AES answer. StoredWithBody reuses the chain to make entries with
 * bad padding. Passing a fixed salt and vector makes Encrypt repeatable; without them two calls
 * give different text.
 */
#include "game/core/StringCipher.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- An independent Rijndael, written from the cipher's definition, to check our use of
// the library: block of Nb words (4 or 8), 256-bit key (Nk = 8), 14 rounds, encryption only.

std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  // Multiplies in GF(2^8) bit by bit: for each set bit of `b` the current multiple of `a` is XORed
  // in, then `a` is doubled. A bit pushed out at the top is folded back as 0x1b, so Mul(0x80, 2)
  // is 0x1b.
  std::uint8_t p = 0;
  for (int i = 0; i < 8; ++i) {
    if (b & 1) p ^= a;
    const bool high = a & 0x80;
    a = static_cast<std::uint8_t>(a << 1);
    if (high) a ^= 0x1b;
    b >>= 1;
  }
  return p;
}

std::uint8_t SBox(std::uint8_t a) {
  std::uint8_t inverse = 0;  // a^254 is the inverse in GF(2^8); 0 maps to 0
  if (a) {
    inverse = 1;
    // 254 multiplications starting from 1 give a^254. As a^255 is 1 for nonzero `a`, that is the
    // inverse.
    for (int i = 0; i < 254; ++i) inverse = Mul(inverse, a);
  }
  auto rotl = [](std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); };
  return inverse ^ rotl(inverse, 1) ^ rotl(inverse, 2) ^ rotl(inverse, 3) ^ rotl(inverse, 4) ^ 0x63;
}

// `key` must hold 32 bytes and `in` 4 * nb. The schedule has nb * 15 words, 120 for the 32-byte
// block and 60 for AES: one round key of nb words before the first round and one for each of the
// 14.
Bytes RijndaelEncryptBlock(const Bytes& key, const Bytes& in, int nb) {
  const int nk = 8, nr = 14;
  // Key schedule, as bytes: word i is w[4i..4i+3].
  Bytes w(static_cast<std::size_t>(4 * nb * (nr + 1)));
  std::copy(key.begin(), key.end(), w.begin());
  std::uint8_t rcon = 1;
  for (int i = nk; i < nb * (nr + 1); ++i) {
    std::uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
    if (i % nk == 0) {
      // Saved because t[0] is overwritten before the rotation needs it for t[3].
      const std::uint8_t first = t[0];
      t[0] = SBox(t[1]) ^ rcon;
      t[1] = SBox(t[2]);
      t[2] = SBox(t[3]);
      t[3] = SBox(first);
      // With nb = 8 this runs 14 times, so the constant goes past 0x80. The field doubling then
      // makes it 0x1b, where a plain byte shift would give 0.
      rcon = Mul(rcon, 2);
    } else if (i % nk == 4) {
      // Keys of eight words substitute once more, halfway through each group of eight, without
      // rotation or constant.
      for (auto& b : t) b = SBox(b);
    }
    for (int j = 0; j < 4; ++j) w[4 * i + j] = w[4 * (i - nk) + j] ^ t[j];
  }
  // State: row r, column c at s[r + 4c], as the input bytes are laid out.
  Bytes s = in;
  auto addRoundKey = [&](int round) {
    for (int k = 0; k < 4 * nb; ++k) s[k] ^= w[4 * nb * round + k];
  };
  // The wide block moves rows 2 and 3 by 3 and 4 columns, where AES moves them by 2 and 3.
  const int shifts8[4] = {0, 1, 3, 4}, shifts4[4] = {0, 1, 2, 3};
  const int* shift = nb == 8 ? shifts8 : shifts4;
  addRoundKey(0);
  for (int round = 1; round <= nr; ++round) {
    for (auto& b : s) b = SBox(b);
    // A second buffer is needed, as shifting in place would overwrite columns still to be read.
    // With nb = 8, row 3 of column 6 comes from column (6 + 4) % 8 = 2.
    Bytes shifted(s.size());
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < nb; ++c) shifted[r + 4 * c] = s[r + 4 * ((c + shift[r]) % nb)];
    s = shifted;
    if (round != nr) {
      for (int c = 0; c < nb; ++c) {
        const std::uint8_t a0 = s[4 * c], a1 = s[4 * c + 1], a2 = s[4 * c + 2], a3 = s[4 * c + 3];
        s[4 * c] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
        s[4 * c + 1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
        s[4 * c + 2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
        s[4 * c + 3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
      }
    }
    addRoundKey(round);
  }
  return s;
}

Bytes Pad(Bytes text) {
  // Between 1 and 32, never 0: 31 bytes get one more, 32 bytes get 32 more. The last byte can then
  // always be read as the count.
  const std::size_t padding = 32 - text.size() % 32;
  text.insert(text.end(), padding, static_cast<std::uint8_t>(padding));
  return text;
}

/// CBC over whole 32-byte blocks.
Bytes CbcEncrypt256(const Bytes& key, const Bytes& iv, const Bytes& text) {
  // `text` must be whole blocks, since the block copy would otherwise read past its end. Each
  // enciphered block is the mask for the next one; the vector serves the first.
  Bytes previous = iv, out;
  for (std::size_t at = 0; at < text.size(); at += 32) {
    Bytes block(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(at + 32));
    for (int i = 0; i < 32; ++i) block[i] ^= previous[i];
    previous = RijndaelEncryptBlock(key, block, 8);
    out.insert(out.end(), previous.begin(), previous.end());
  }
  return out;
}

std::string Base64(const Bytes& b) {
  static const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < b.size(); i += 3) {
    // Absent bytes count as zero bits, and the letters that would hold nothing else become '='. 64
    // bytes leave a remainder of one, so their text ends in two of them.
    const std::uint32_t n = (b[i] << 16) | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
    out += letters[(n >> 18) & 63];
    out += letters[(n >> 12) & 63];
    out += i + 1 < b.size() ? letters[(n >> 6) & 63] : '=';
    out += i + 2 < b.size() ? letters[n & 63] : '=';
  }
  return out;
}

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

StringCipher::Entropy Entropy(const Bytes& b) {
  StringCipher::Entropy e{};
  std::copy(b.begin(), b.end(), e.begin());
  return e;
}

// ---- The fixed vector. The key is PBKDF2-HMAC-SHA1(pass phrase, salt, 1000, 32), computed
// with another tool; the stored text was computed with the Rijndael above.
const std::string PassPhrase = "RubbleT0wntest-device-0001";
const Bytes Salt = FromHex("030a11181f262d343b424950575e656c737a81888f969da4abb2b9c0c7ced5dc");
const Bytes Iv = FromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf");
// Follows from PassPhrase and Salt, so changing either means deriving it anew, and StoredText with
// it.
const Bytes DerivedKey = FromHex("75ef15271eac1f30251cb002667781c6ebf4fa29e52f6a5b3fecc840abe00b5e");
const std::string PlainText = R"({"CarExplosionCauseDamage":true})";
// PlainText is exactly 32 bytes, so padding adds a block: 32 + 32 + 64 = 128 bytes, or 172
// characters.
const std::string StoredText =
    "AwoRGB8mLTQ7QklQV15lbHN6gYiPlp2kq7K5wMfO1dygoaKjpKWmp6ipqqusra6vsLGys7S1tre4ubq7vL2+v59DCeWf9oqowSJ+hCYbcBVzNu2i"
    "WSFs+W2mIkf8KyqGvLRfZMpH63CbxUo7NhVrxvNJ41+EMBcWfw24gsbgFHQ=";

TEST(StringCipherTest, IndependentRijndaelMatchesTheAes256KnownAnswer) {
  // With a 128-bit block Rijndael is AES; FIPS-197 appendix C.3 checks the code above.
  Bytes key(32), plain(16);
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 16; ++i) plain[i] = static_cast<std::uint8_t>(i * 0x11);
  EXPECT_EQ(RijndaelEncryptBlock(key, plain, 4), FromHex("8ea2b7ca516745bfeafc49904b496089"));
}

TEST(StringCipherTest, FixedVectorInBothDirections) {
  Bytes stored = Salt;
  stored.insert(stored.end(), Iv.begin(), Iv.end());
  const Bytes body = CbcEncrypt256(DerivedKey, Iv, Pad(Bytes(PlainText.begin(), PlainText.end())));
  stored.insert(stored.end(), body.begin(), body.end());
  EXPECT_EQ(Base64(stored), StoredText);
  EXPECT_EQ(StringCipher::Encrypt(PlainText, PassPhrase, Entropy(Salt), Entropy(Iv)), StoredText);
  // Decrypt is given no salt or vector; it has to take both from the front of the stored text.
  EXPECT_EQ(StringCipher::Decrypt(StoredText, PassPhrase), PlainText);
}

/// The stored form of `body`, enciphered as given (no padding added) under the fixed key.
std::string StoredWithBody(const Bytes& body) {
  Bytes stored = Salt;
  stored.insert(stored.end(), Iv.begin(), Iv.end());
  const Bytes cipher = CbcEncrypt256(DerivedKey, Iv, body);
  stored.insert(stored.end(), cipher.begin(), cipher.end());
  return Base64(stored);
}

TEST(StringCipherTest, PaddingAddsAWholeBlockToWholeBlocks) {
  struct Case {
    std::size_t length;
    std::size_t storedBytes;
  };
  for (const Case c : {Case{0, 96}, Case{31, 96}, Case{32, 128}, Case{33, 128}, Case{64, 160}}) {
    const std::string text(c.length, 'x');
    const std::string stored = StringCipher::Encrypt(text, PassPhrase, Entropy(Salt), Entropy(Iv));
    // 96 bytes divide evenly by three and give 128 characters; 128 bytes give 42 * 4 + 4 = 172.
    EXPECT_EQ(stored.size(), c.storedBytes / 3 * 4 + (c.storedBytes % 3 ? 4 : 0)) << c.length;
    EXPECT_EQ(StringCipher::Decrypt(stored, PassPhrase), text) << c.length;
  }
  // The 32-byte text's last block is nothing but padding: 32 bytes of 32.
  const std::string stored = StringCipher::Encrypt(std::string(32, 'x'), PassPhrase, Entropy(Salt), Entropy(Iv));
  Bytes expected(32, 'x');
  expected.insert(expected.end(), 32, 32);
  EXPECT_EQ(stored, StoredWithBody(expected));
}

TEST(StringCipherTest, RejectsWhatItCannotDecipher) {
  Bytes goodBody = Pad(Bytes(PlainText.begin(), PlainText.end()));
  Bytes zeroPad(32, 'a');
  zeroPad.back() = 0;
  Bytes overlongPad(32, 'a');
  overlongPad.back() = 33;
  Bytes unevenPad(32, 'a');
  unevenPad[29] = 2;  // claims 3 bytes of 3, holds 2, 3, 3
  unevenPad[30] = 3;
  unevenPad[31] = 3;
  const std::string good = StoredWithBody(goodBody);
  const std::string header64 = Base64(Bytes(64, 7));
  struct Case {
    const char* what;
    std::string stored;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not Base64", "not base64 at all!"},
      {"Base64 letter outside the alphabet", good.substr(0, 8) + "-" + good.substr(9)},
      {"length not a multiple of four", good.substr(0, good.size() - 1)},
      {"padding in the middle", "AA==" + good},
      {"blank around the text", " " + good.substr(1)},
      {"shorter than 64 bytes", Base64(Bytes(63, 7))},
      {"exactly 64 bytes", header64},
      {"not whole blocks", Base64(Bytes(64 + 16, 7))},
      {"pad byte 0", StoredWithBody(zeroPad)},
      {"pad byte above the block", StoredWithBody(overlongPad)},
      {"pad bytes that disagree", StoredWithBody(unevenPad)},
  };
  // The unaltered entry deciphers, so the cases made from it fail by their one change. The blank,
  // for instance, replaces a character instead of adding one, which keeps the length a multiple of
  // four.
  EXPECT_EQ(StringCipher::Decrypt(good, PassPhrase), PlainText);
  for (const Case& c : cases) EXPECT_THROW(StringCipher::Decrypt(c.stored, PassPhrase), StringCipher::Error) << c.what;
}

TEST(StringCipherTest, OneCharacterOfPassPhraseMatters) {
  std::string other = PassPhrase;
  other.back() = '2';
  // A wrong key shows as bad padding, or (rarely) as text that is not the original.
  std::string result;
  try {
    result = StringCipher::Decrypt(StoredText, other);
  } catch (const StringCipher::Error&) {
    // Cannot equal PlainText, so both outcomes of a wrong key pass through the same check.
    result = "<failed>";
  }
  EXPECT_NE(result, PlainText);
}

TEST(StringCipherTest, EveryEncryptionDrawsNewSaltAndVector) {
  const std::string a = StringCipher::Encrypt(PlainText, PassPhrase);
  const std::string b = StringCipher::Encrypt(PlainText, PassPhrase);
  EXPECT_NE(a, b);
  EXPECT_NE(a.substr(0, 86), b.substr(0, 86));  // the 64-byte header differs, not only the body
  EXPECT_EQ(StringCipher::Decrypt(a, PassPhrase), PlainText);
  EXPECT_EQ(StringCipher::Decrypt(b, PassPhrase), PlainText);
}

}  // namespace
