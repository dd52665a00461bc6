#pragma once
#include <map>
#include <string>

namespace engine {

/// Figures a run reports through --stats. Modules add their own (bodies, step times).
class RunStats {
 public:
  static void Set(const std::string& name, double value);
  static void SetText(const std::string& name, const std::string& value);
  static void Add(const std::string& name, double delta);
  static double Get(const std::string& name);
  static void Clear();
  /// Peak resident memory of the process so far, in MiB.
  static double PeakRssMb();
  /// The figures as a JSON object, keys sorted.
  static std::string ToJson();
  static bool WriteJson(const std::string& path, std::string& error);
};

}  // namespace engine
