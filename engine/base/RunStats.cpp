/*
 * Collects a run's named numbers and texts in two maps shared by the whole process and turns them
 * into one JSON object. The setters fill the maps, ToJson merges them, and WriteJson puts that
 * text in a file.
 */
#include "engine/base/RunStats.h"

#include <sys/resource.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::map<std::string, double> g_numbers;
std::map<std::string, std::string> g_texts;
}  // namespace

void RunStats::Set(const std::string& name, double value) { g_numbers[name] = value; }
void RunStats::SetText(const std::string& name, const std::string& value) { g_texts[name] = value; }
void RunStats::Add(const std::string& name, double delta) { g_numbers[name] += delta; }
// Uses find instead of operator[], so asking for an unknown name gives 0 without adding an entry
// to the JSON.
double RunStats::Get(const std::string& name) {
  auto it = g_numbers.find(name);
  return it == g_numbers.end() ? 0.0 : it->second;
}
void RunStats::Clear() {
  g_numbers.clear();
  g_texts.clear();
}

double RunStats::PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

std::string RunStats::ToJson() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : g_numbers) {
    if (v == static_cast<double>(static_cast<long long>(v)) && std::abs(v) < 9e15)
      j[k] = static_cast<long long>(v);
    else
      j[k] = v;
  }
  // Texts go in after the numbers, so a text replaces a number that has the same name.
  for (auto& [k, v] : g_texts) j[k] = v;
  return j.dump(2);
}

bool RunStats::WriteJson(const std::string& path, std::string& error) {
  std::ofstream f(path);
  if (!f) {
    error = "cannot write stats to '" + path + "'";
    return false;
  }
  f << ToJson() << "\n";
  return static_cast<bool>(f);
}

}  // namespace engine
