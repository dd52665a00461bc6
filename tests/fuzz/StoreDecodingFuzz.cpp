// Feeds arbitrary bytes to the store's value decoding. The first byte picks the road:
//   even  the rest is a whole store file, opened as the game would open it
//   odd   the rest is read as rows (key, kind, value of any SQLite type) of a store file
// Either way the store must open, give each key one value of one type, and write back what
// it read: a second open after a save must read exactly the same values.
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;

namespace {

using Stored = std::variant<std::monostate, int, std::uint32_t, std::string>;  // none, int, float bits, text

/// Reads bytes off the front of the input.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  bool Empty() const { return size == 0; }
  std::uint8_t Byte() {
    if (!size) return 0;
    --size;
    return *data++;
  }
  std::int64_t Int() {
    std::int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }
  std::string Text() {
    std::size_t n = Byte() % 24;
    n = n < size ? n : size;
    std::string t(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return t;
  }
};

void WriteRows(const fs::path& file, Reader in) {
  engine::SqliteDatabase db(file);
  db.Execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  auto put = db.Prepare("INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
  for (int row = 0; row < 32 && !in.Empty(); ++row) {
    put.BindText(1, in.Text());
    put.BindInt(2, static_cast<std::int8_t>(in.Byte()) % 5);
    switch (in.Byte() % 4) {
      case 0: put.BindInt(3, in.Int()); break;
      case 1: put.BindFloat(3, std::bit_cast<double>(in.Int())); break;
      case 2: put.BindText(3, in.Text()); break;
      default: break;  // NULL
    }
    put.Step();
    put.Reset();
  }
}

Stored Read(const std::string& key) {
  if (!engine::KeyValueStore::HasKey(key)) return std::monostate{};
  const int i = engine::KeyValueStore::GetInt(key, 0x5eed);
  if (i != 0x5eed || engine::KeyValueStore::GetInt(key, 0x5eef) != 0x5eef) return i;
  const float f = engine::KeyValueStore::GetFloat(key, -7.25f);
  if (std::bit_cast<std::uint32_t>(f) != std::bit_cast<std::uint32_t>(-7.25f) ||
      engine::KeyValueStore::GetFloat(key, 3.5f) != 3.5f)
    return std::bit_cast<std::uint32_t>(f);
  return engine::KeyValueStore::GetString(key, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = [] {
    engine::Log::SetEcho(false);
    // tmpfs where there is one: the store syncs every save.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("rubbletown-store-fuzz-" + std::to_string(::getpid()));
  }();
  if (size == 0) return 0;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "store.sqlite3";
  Reader in{data + 1, size - 1};
  // The keys the input can name: every text the reader could produce is looked up below.
  std::map<std::string, Stored> seen;
  try {
    if (data[0] % 2 == 0) {
      std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<const char*>(in.data), in.size);
    } else {
      WriteRows(file, in);
    }
  } catch (const engine::SqliteDatabase::Error&) {
    return 0;  // the rows could not even be written: nothing for the store to read
  }

  engine::KeyValueStore::Open(dir);
  if (!engine::KeyValueStore::IsOpen()) std::abort();  // a damaged file is moved aside, never fatal
  // Every key the rows could hold: read each as it decodes.
  {
    Reader keys{data + 1, size - 1};
    for (int row = 0; row < 32 && !keys.Empty(); ++row) {
      const std::string key = keys.Text();
      seen[key] = Read(key);
      (void)keys.Byte();
      switch (keys.Byte() % 4) {
        case 0:
        case 1: (void)keys.Int(); break;
        case 2: (void)keys.Text(); break;
        default: break;
      }
    }
  }
  // Write everything back and read it again: what was decoded must survive a save.
  for (const auto& [key, value] : seen) {
    if (const int* i = std::get_if<int>(&value)) engine::KeyValueStore::SetInt(key, *i);
    if (const auto* f = std::get_if<std::uint32_t>(&value)) engine::KeyValueStore::SetFloat(key, std::bit_cast<float>(*f));
    if (const auto* t = std::get_if<std::string>(&value)) engine::KeyValueStore::SetString(key, *t);
  }
  engine::KeyValueStore::Close();
  engine::KeyValueStore::Open(dir);
  for (const auto& [key, value] : seen)
    if (Read(key) != value) std::abort();
  engine::KeyValueStore::Close();
  return 0;
}
