/*
 * Converts settings records to JSON text and back. The Members overloads list each record's fields
 * once, and a visitor is walked over them: Writer puts the fields into a JSON object, Reader
 * checks and fetches them from one. Both recurse into nested records by calling Members again on a
 * temporary. Parse errors and ill-fitting values surface as SettingsJson::Error, and a record is
 * returned only after the whole walk, so a caller never gets a half-read one.
 */
#include "game/core/SettingsJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace {

using Json = nlohmann::ordered_json;

// Every record's members, once, in declaration order; writing and reading both walk these.
template <class V>
void Members(GameSettings& r, V&& v) {
  // The string is the key in the saved text. If it changes, older saves no longer match and the
  // field silently keeps its default.
  v("CarExplosionCauseDamage", r.CarExplosionCauseDamage);
}
template <class V>
void Members(WeaponSettings& r, V&& v) {
  v("BlackHoleSettings", r.BlackHoleSettings);
  v("NukeSettings", r.NukeSettings);
  v("BombSettings", r.BombSettings);
  v("ParticleBeamSettings", r.ParticleBeamSettings);
  v("ClusterBombSettings", r.ClusterBombSettings);
  v("HurricaneSettings", r.HurricaneSettings);
  v("FireworkSettings", r.FireworkSettings);
  v("UFOSettings", r.UFOSettings);
  v("C4Settings", r.C4Settings);
  v("VolcanoSettings", r.VolcanoSettings);
  v("TsunamiSettings", r.TsunamiSettings);
  v("MeteorSettings", r.MeteorSettings);
  v("EarthquakeSettings", r.EarthquakeSettings);
  v("AntimatterExplosionSettings", r.AntimatterExplosionSettings);
}
template <class V>
void Members(AntimatterExplosionSettings& r, V&& v) {
  v("EffectRadius", r.EffectRadius);
  v("SuctionForce", r.SuctionForce);
  v("ExplosionForce", r.ExplosionForce);
}
template <class V>
void Members(BlackHoleSettings& r, V&& v) {
  v("EffectRadius", r.EffectRadius);
  v("Force", r.Force);
  v("DestroyDistance", r.DestroyDistance);
}
template <class V>
void Members(NukeSettings& r, V&& v) {
  // The ordered JSON type keeps insertion order, so this is also the order in the saved text;
  // reading looks members up by name and does not depend on it.
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
  v("ProjectileSpeed", r.ProjectileSpeed);
}
template <class V>
void Members(C4Settings& r, V&& v) {
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
}
template <class V>
void Members(ClusterBombSettings& r, V&& v) {
  v("BombsToSpawn", r.BombsToSpawn);
}
template <class V>
void Members(EarthquakeSettings& r, V&& v) {
  v("StartForce", r.StartForce);
  v("EndForce", r.EndForce);
}
template <class V>
void Members(FireworkSettings& r, V&& v) {
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
}
template <class V>
void Members(HurricaneSettings& r, V&& v) {
  v("Force", r.Force);
}
template <class V>
void Members(MeteorSettings& r, V&& v) {
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
}
template <class V>
void Members(BombSettings& r, V&& v) {
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
  v("ProjectileSpeed", r.ProjectileSpeed);
}
template <class V>
void Members(ParticleBeamSettings& r, V&& v) {
  v("BlastForce", r.BlastForce);
  v("BlastRadius", r.BlastRadius);
  v("HitDelay", r.HitDelay);
}
template <class V>
void Members(TsunamiSettings& r, V&& v) {
  v("Force", r.Force);
}
template <class V>
void Members(UFOSettings& r, V&& v) {
  v("ExplosionForce", r.ExplosionForce);
  v("BlastRadius", r.BlastRadius);
}
template <class V>
void Members(VolcanoSettings& r, V&& v) {
  v("NumFireBalls", r.NumFireBalls);
}

/// The shortest decimal that reads back as the same float, so 0.1f is written 0.1, not
/// 0.10000000149011612.
double ShortestDouble(float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  const auto read = std::from_chars(text, written.ptr, shortest);
  // The text is rounded to a double and then again to a float; if that misses the original value,
  // the exact widening is written instead, longer but lossless.
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(shortest) != value)
    return static_cast<double>(value);
  return shortest;
}

struct Writer {
  Json& json;

  // The non-const references pick the overload by exact type: an int field cannot slip into the
  // float version through a conversion.
  void operator()(const char* name, bool& value) { json[name] = value; }
  void operator()(const char* name, int& value) { json[name] = value; }
  void operator()(const char* name, float& value) {
    // nlohmann writes NaN and infinities as null, which would not read back.
    if (!std::isfinite(value)) throw SettingsJson::Error(std::string(name) + " is not a finite number");
    json[name] = ShortestDouble(value);
  }
  template <class R>
  void operator()(const char* name, std::optional<R>& record) {
    // An absent record is written out with its defaults, so after a round trip it is present.
    R values = record.value_or(R{});
    Json nested = Json::object();
    Members(values, Writer{nested});
    json[name] = std::move(nested);
  }
};

struct Reader {
  const Json& json;

  const Json* Find(const char* name) const {
    auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
  }
  [[noreturn]] static void Wrong(const char* name, const char* expected) {
    throw SettingsJson::Error(std::string(name) + " is not " + expected);
  }

  void operator()(const char* name, bool& value) {
    const Json* member = Find(name);
    if (!member) return;
    // Numbers such as 0 or 1 are refused; testing first also keeps the library's own type error
    // from escaping in place of SettingsJson::Error.
    if (!member->is_boolean()) Wrong(name, "a boolean");
    value = member->get<bool>();
  }
  void operator()(const char* name, int& value) {
    const Json* member = Find(name);
    if (!member) return;
    if (member->is_number_integer()) {
      // number_integer also covers unsigned values, so compare in the widest type of each.
      if (member->is_number_unsigned()) {
        // The library stores parsed non-negative integers as unsigned: 3000000000 arrives here and
        // is refused, where a plain cast would turn it negative.
        const auto u = member->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Wrong(name, "a 32-bit integer");
        value = static_cast<int>(u);
      } else {
        const auto i = member->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
          Wrong(name, "a 32-bit integer");
        value = static_cast<int>(i);
      }
      return;
    }
    if (member->is_number_float()) {
      // Some writers put integers as 3.0; accept those, but not fractions.
      const double d = member->get<double>();
      // The range is tested before the cast, which would be undefined for a double outside int.
      // 3.0 becomes 3, 3.5 fails the trunc test and 3e9 fails the range; the negated form also
      // catches NaN.
      if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || std::trunc(d) != d)
        Wrong(name, "a 32-bit integer");
      value = static_cast<int>(d);
      return;
    }
    Wrong(name, "an integer");
  }
  void operator()(const char* name, float& value) {
    const Json* member = Find(name);
    if (!member) return;
    if (!member->is_number()) Wrong(name, "a number");
    const double d = member->get<double>();
    // Below the largest float plus half its step, a value still rounds to a finite float.
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // Neighbouring floats at the top lie 2^104 apart. A value exactly at the limit would round up
    // to 2^128, which a float cannot hold, hence the inclusive comparison: 3.4028235e38 passes and
    // 3.5e38 is refused.
    if (!std::isfinite(d) || std::fabs(d) >= limit) Wrong(name, "a 32-bit float");
    value = static_cast<float>(d);
  }
  template <class R>
  void operator()(const char* name, std::optional<R>& record) {
    const Json* member = Find(name);
    if (!member || member->is_null()) return;  // null is how other writers say "no record"
    if (!member->is_object()) Wrong(name, "an object");
    // Fields missing from the object keep their defaults: {"BlastRadius": 5} gives a
    // MeteorSettings with ExplosionForce 0. Even an empty object yields a present record, unlike
    // null.
    R values{};
    Members(values, Reader{*member});
    record = values;
  }
};

template <class R>
std::string WriteRecord(const R& settings) {
  // Members takes its record by non-const reference so that Reader can fill it, so the const
  // argument has to be copied.
  R values = settings;
  Json json = Json::object();
  Members(values, Writer{json});
  return json.dump();
}

template <class R>
R ReadRecord(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw SettingsJson::Error(e.what());
  }
  // Valid JSON such as [] or 5 has no members to find and would otherwise pass as a record full of
  // defaults.
  if (!json.is_object()) throw SettingsJson::Error("settings are not a JSON object");
  R record{};
  Members(record, Reader{json});
  return record;
}

}  // namespace

std::string SettingsJson::Write(const GameSettings& settings) { return WriteRecord(settings); }
std::string SettingsJson::Write(const WeaponSettings& settings) { return WriteRecord(settings); }
GameSettings SettingsJson::ReadGameSettings(std::string_view json) { return ReadRecord<GameSettings>(json); }
WeaponSettings SettingsJson::ReadWeaponSettings(std::string_view json) { return ReadRecord<WeaponSettings>(json); }
