/*
 * Sends both reading and storing through Checked, so callers get an index that is valid for the
 * current count.
 */
#include "game/city/CityIndex.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {
constexpr const char* Key = "City";
int g_count = 24;
}  // namespace

int CityIndex::Count() { return g_count; }
// A count of at least 1 keeps city 0 valid, which Checked relies on as its fallback.
void CityIndex::SetCount(int count) { g_count = count > 0 ? count : 1; }

int CityIndex::Checked(int index, const char* where) {
  if (Valid(index)) return index;
  engine::Log::Warning(std::string(where) + ": no city " + std::to_string(index) + " (cities are 0 to " +
                       std::to_string(Count() - 1) + "); playing city 0");
  return 0;
}

int CityIndex::Stored() { return Checked(engine::KeyValueStore::GetInt(Key, 0), "stored city index"); }

// With 24 cities, storing 30 writes and returns 0.
int CityIndex::Store(int index) {
  const int checked = Checked(index, "city index to store");
  engine::KeyValueStore::SetInt(Key, checked);
  return checked;
}
