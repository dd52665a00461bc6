// rubbletown-bench [--physics-threads N] [GROUP...]: runs the chosen benchmark groups, or all of them.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/Bench.h"
#include "content/Content.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"

namespace bench {

// Groups register from static initialisers in other source files, whose order is not fixed, so the
// map is created on first use. It is never deleted, so no destructor runs on it at exit.
static std::map<std::string, Group>& Groups() {
  static auto* groups = new std::map<std::string, Group>();
  return *groups;
}

static std::map<std::string, bool>& OnRequestOnly() {
  static auto* names = new std::map<std::string, bool>();
  return *names;
}

bool RegisterGroup(const std::string& name, Group group, bool onRequestOnly) {
  // Registering a name again replaces the earlier group and its flag.
  Groups()[name] = std::move(group);
  OnRequestOnly()[name] = onRequestOnly;
  return true;
}

static int g_failed = 0;

void Fail(const std::string& why) {
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  g_failed = 1;
}

void Report(const std::string& group, const std::string& figure, double value, const std::string& unit) {
  // Four significant digits: 12345.6 prints as 1.235e+04. The flush lets each figure appear at
  // once, even through a pipe.
  std::printf("%s.%s = %.4g %s\n", group.c_str(), figure.c_str(), value, unit.c_str());
  std::fflush(stdout);
}

}  // namespace bench

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  RegisterContent();
  auto& groups = bench::Groups();
  std::vector<std::string> chosen;
  // The goals are figures for one core: the physics' helper threads stay off unless asked for.
  int physicsThreads = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--physics-threads") {
      char* end = nullptr;
      const long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
      // The missing-argument test comes first because end is still null then. Text after the
      // digits is refused, so "4x" fails, as does 17.
      if (i + 1 >= argc || *end != '\0' || n < 0 || n > 16) {
        std::fprintf(stderr, "--physics-threads needs a whole number from 0 to 16\n");
        return 2;
      }
      physicsThreads = static_cast<int>(n);
      // Skips the number, which would otherwise be taken for a group name.
      ++i;
      continue;
    }
    chosen.emplace_back(arg);
  }
  engine::Physics::SetWorkerThreads(physicsThreads);
  // With no names given, the groups run in the map's alphabetical order.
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
      // An unknown name does not stop the groups after it.
      status = 2;
      continue;
    }
    it->second();
  }
  // An unknown group's 2 takes precedence over the 1 set by Fail().
  return status != 0 ? status : bench::g_failed;
}
