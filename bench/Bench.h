#pragma once
// A small harness: named groups of figures, each printed as `group.figure = value unit`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Group = std::function<void()>;

/// Registers a group under `name`; returns true so it can initialise a static. A group
/// `onRequestOnly` (the long soak) runs only when named on the command line.
bool RegisterGroup(const std::string& name, Group group, bool onRequestOnly = false);

/// Marks the run as failed (the binary exits with 1) after printing `why`.
void Fail(const std::string& why);

/// Prints one figure.
void Report(const std::string& group, const std::string& figure, double value, const std::string& unit);

/// Median wall time of `body` in microseconds over `runs` runs, after `warmup` runs.
template <class F>
double MedianMicros(int runs, F&& body, int warmup = 2) {
  for (int i = 0; i < warmup; ++i) body();
  std::vector<double> times;
  times.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    body();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

}  // namespace bench

#define BENCH_GROUP(name, fn) static const bool bench_registered_##fn = ::bench::RegisterGroup(name, fn)
#define BENCH_GROUP_ON_REQUEST(name, fn) \
  static const bool bench_registered_##fn = ::bench::RegisterGroup(name, fn, true)
