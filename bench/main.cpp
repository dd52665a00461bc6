// rubbletown-bench [GROUP...]: runs the chosen benchmark groups, or all of them.
#include <cstdio>
#include <map>

#include "bench/Bench.h"
#include "content/Content.h"
#include "engine/base/Log.h"

namespace bench {

// Built on first call because the BENCH_GROUP statics in other source files register before main,
// in no fixed order between files. The map is never deleted.
static std::map<std::string, Group>& Groups() {
  static auto* groups = new std::map<std::string, Group>();
  return *groups;
}

static std::map<std::string, bool>& OnRequestOnly() {
  static auto* names = new std::map<std::string, bool>();
  return *names;
}

bool RegisterGroup(const std::string& name, Group group, bool onRequestOnly) {
  // Registering a name again replaces the earlier group.
  Groups()[name] = std::move(group);
  OnRequestOnly()[name] = onRequestOnly;
  return true;
}

// Once set it stays set, so later groups still run and the exit code remembers the failure.
static int g_failed = 0;

void Fail(const std::string& why) {
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  g_failed = 1;
}

void Report(const std::string& group, const std::string& figure, double value, const std::string& unit) {
  std::printf("%s.%s = %.4g %s\n", group.c_str(), figure.c_str(), value, unit.c_str());
  // Flushed at once so that finished figures are out even if a later group crashes.
  std::fflush(stdout);
}

}  // namespace bench

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  RegisterContent();
  auto& groups = bench::Groups();
  std::vector<std::string> chosen;
  for (int i = 1; i < argc; ++i) chosen.emplace_back(argv[i]);
  // Without arguments the groups run in name order, as the map is sorted, leaving out those on
  // request only.
  if (chosen.empty())
    for (auto& [name, _] : groups)
      if (!bench::OnRequestOnly()[name]) chosen.push_back(name);
  int status = 0;
  for (auto& name : chosen) {
    auto it = groups.find(name);
    if (it == groups.end()) {
      std::fprintf(stderr, "no benchmark group '%s'; groups:", name.c_str());
      for (auto& [n, _] : groups) std::fprintf(stderr, " %s", n.c_str());
      std::fprintf(stderr, "\n");
      // An unknown name doesn't stop the remaining groups, and its code 2 takes precedence over a
      // failure's 1.
      status = 2;
      continue;
    }
    it->second();
  }
  return status != 0 ? status : bench::g_failed;
}
