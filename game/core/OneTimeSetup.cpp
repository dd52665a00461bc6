/*
 * Prepares process-wide state in Start: it seeds the shared random generator, then sets the frame
 * rate and sleep policy. The seed is the stored override if there is one, otherwise a value from
 * the clock, so SetSeedOverride has to run before Start to count.
 */
#include "game/core/OneTimeSetup.h"

#include <chrono>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"

namespace {
std::optional<std::uint32_t> g_seedOverride;
}  // namespace

void OneTimeSetup::SetSeedOverride(std::optional<std::uint32_t> seed) { g_seedOverride = seed; }
std::optional<std::uint32_t> OneTimeSetup::SeedOverride() { return g_seedOverride; }

std::uint32_t OneTimeSetup::ClockSeed() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  constexpr std::int64_t TicksPerSecond = 10'000'000;
  constexpr std::int64_t TicksFromYearOneToUnixEpoch = 621'355'968'000'000'000;
  const std::int64_t ticks = duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(now.time_since_epoch()).count() +
                             static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond + TicksFromYearOneToUnixEpoch;
  // 2^32 ticks last about 429 seconds, so the seed runs through its whole range roughly every
  // seven minutes.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
}

void OneTimeSetup::Start() {
  // An override of 0 is honoured, because the optional is tested and not its value.
  engine::Random::InitState(g_seedOverride ? *g_seedOverride : ClockSeed());
  engine::Time::SetTargetFrameRate(60);
  engine::Application::SetNeverSleep(true);
}
