#pragma once

/// The chosen city index, as stored under "City": three consecutive indexes share one city
/// template, so a game with N templates has indexes 0 to 3N - 1. A stored index outside that
/// range (an old or damaged store, a bad script) would build no city at all, so it is checked
/// where it is stored and where it is read, and city 0 stands in for it with a log line.
class CityIndex {
 public:
  /// How many city indexes there are (three per city template); 24 until the content says.
  static int Count();
  static void SetCount(int count);
  static bool Valid(int index) { return index >= 0 && index < Count(); }

  /// The stored index, or 0 (with a log line) when the store holds one out of range.
  static int Stored();
  /// Stores `index`, or 0 (with a log line) when it is out of range; returns what was stored.
  static int Store(int index);
  /// `index` when valid, else 0 with a log line naming `where`.
  static int Checked(int index, const char* where);
};
