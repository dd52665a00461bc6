/*
 * Keeps the frame and game clocks in one shared record that the Writer advances and the getters
 * read. BeginFrame moves the scaled and unscaled clocks on by a frame. BeginFixedStep moves the
 * fixed clock by one step and, until EndFixedStep, makes DeltaTime and GameTime answer with
 * fixed-step values.
 */
#include "engine/base/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  // The running sums are doubles, so that small frame times are not rounded away against a large
  // total; the getters narrow them to float.
  double gameTime = 0.0;
  double fixedTime = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};
Clock g_clock;
}  // namespace

float Time::DeltaTime() { return g_clock.inFixedStep ? g_clock.fixedDeltaTime : g_clock.deltaTime; }
float Time::UnscaledDeltaTime() { return g_clock.unscaledDeltaTime; }
float Time::FixedDeltaTime() { return g_clock.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { g_clock.fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::GameTime() { return static_cast<float>(g_clock.inFixedStep ? g_clock.fixedTime : g_clock.gameTime); }
float Time::FixedTime() { return static_cast<float>(g_clock.fixedTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(g_clock.unscaledTime); }
float Time::UnscaledTime() { return static_cast<float>(g_clock.unscaledTime); }
float Time::TimeScale() { return g_clock.timeScale; }
void Time::SetTimeScale(float scale) { g_clock.timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return g_clock.frameCount; }
std::int64_t Time::FixedStepCount() { return g_clock.fixedStepCount; }
int Time::TargetFrameRate() { return g_clock.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_clock.targetFrameRate = fps; }
bool Time::InFixedStep() { return g_clock.inFixedStep; }

void Time::Writer::BeginFrame(float unscaledSeconds) {
  g_clock.unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
  // The cap comes after scaling and touches game time only: a 2 s frame at scale 1 adds 1/3 s to
  // gameTime but 2 s to unscaledTime.
  g_clock.deltaTime = std::min(MaximumDeltaTime, g_clock.unscaledDeltaTime * g_clock.timeScale);
  g_clock.gameTime += g_clock.deltaTime;
  g_clock.unscaledTime += g_clock.unscaledDeltaTime;
  ++g_clock.frameCount;
}

void Time::Writer::BeginFixedStep() {
  g_clock.fixedTime += g_clock.fixedDeltaTime;
  ++g_clock.fixedStepCount;
  g_clock.inFixedStep = true;
}

void Time::Writer::EndFixedStep() { g_clock.inFixedStep = false; }

void Time::Writer::Reset() { g_clock = Clock{}; }

}  // namespace engine
