/*
 * Drives the game's frame loop without a window, at a fixed frame time, and turns the outcome into
 * an exit code. Run loads the script, checks the options and replaces the browser and notification
 * hooks before the first frame. Inside the loop the recorder gets the time, the script player
 * queues its input and then the frame runs, in that order, so recorded input carries the time of
 * the frame it belongs to. Afterwards the recording, the picture and the figures are written in
 * turn, and a failure in one does not stop the next.
 */
#include "engine/app/HeadlessHost.h"

#include <charconv>
#include <cmath>
#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/InputRecorder.h"
#include "engine/base/RunStats.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/SoundCapture.h"
#include "engine/base/Log.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Paths.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// Shared by the whole process and empty until a writer is set; Run refuses a screenshot while it
// is empty.
HeadlessHost::ScreenshotWriter g_screenshot;
}

void HeadlessHost::SetScreenshotWriter(ScreenshotWriter writer) { g_screenshot = std::move(writer); }
const HeadlessHost::ScreenshotWriter& HeadlessHost::GetScreenshotWriter() { return g_screenshot; }

std::vector<std::string> HeadlessHost::RecordingHeader(const RunOptions& options, float frameTime) {
  std::vector<std::string> header{"Recorded by rubbletown " + Device::Version() + (options.headless ? ", headless" : ", in a window")};
  // A window's recording is for watching again; a headless one repeats the run exactly.
  std::string replay = options.headless ? "build/rubbletown --headless" : "build/rubbletown";
  if (!options.scene.empty()) replay += " --scene " + options.scene;
  if (options.seed) replay += " --seed " + std::to_string(*options.seed);
  // The default frame time is the same float expression, so an untouched option compares equal
  // here and the replay line stays short.
  if (options.headless && frameTime != 1.0f / 60.0f) {
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer. The
    // text is the shortest that reads back as the same float, which an exact replay depends on.
    replay += " --frame-time " + std::string(text, std::to_chars(text, text + sizeof text, frameTime).ptr);
  }
  header.push_back("Replay: " + replay + " --script THIS_FILE");
  if (!options.seed) header.push_back("The run had no --seed, so a replay follows the same input but not the same dice.");
  return header;
}

// The figures describe the live state, so this must be called while the run's scene is still
// active. They are set even when no file is asked for; in that case it succeeds without writing.
bool HeadlessHost::WriteStats(const RunOptions& options, double wallSeconds, std::string& error) {
  RunStats::Set("frames", static_cast<double>(Time::FrameCount()));
  RunStats::Set("game_seconds", Time::GameTime());
  RunStats::Set("wall_seconds", wallSeconds);
  RunStats::Set("objects", static_cast<double>(SceneManager::Active().Objects().size()));
  RunStats::Set("behaviours", static_cast<double>(SceneManager::Active().BehaviourCount()));
  RunStats::Set("peak_rss_mb", RunStats::PeakRssMb());
  RunStats::SetText("scene", SceneManager::ActiveSceneName());
  RunStats::Set("gravity_y", Physics::Gravity().y);
  if (options.statsPath.empty()) return true;
  return RunStats::WriteJson(options.statsPath, error);
}

int HeadlessHost::Run(const RunOptions& options) {
  std::optional<ScriptPlayer> player;
  // An empty path succeeds and leaves the player empty, so below a null player means a run without
  // a script.
  if (!ScriptPlayer::ForRun(options.scriptPath, player)) return 1;
  if (!options.screenshotPath.empty() && !g_screenshot) {
    Log::Error("--screenshot needs the renderer, which this build does not have");
    return 1;
  }
  // Must come before the first script command, since the player turns screen fractions into pixels
  // of this size.
  Device::SetScreenSize(options.width, options.height);
  // Nobody watches a headless run: a page it asks for is named in the log, not opened.
  Browser::SetOpener(
      [](const std::string& url) {
        Log::Info("headless: not opening " + url);
        return false;
      },
      false);
  DesktopNotifications::SetShower([](const std::string& title, const std::string&, const std::string&) {
    Log::Info("headless: not showing the notification " + title);
    return false;
  });
  // Shared screenshots stay with the run's data, never in the player's own pictures.
  if (!Paths::HasPicturesDirectoryOverride()) Paths::SetPicturesDirectoryOverride(Paths::DataDirectory() / "pictures");

  // The command line checks these already; a caller of its own gets the same answer.
  if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0 && *options.seconds <= RunOptions::MaxSeconds)) {
    Log::Error("--seconds must be a finite number from 0 to " + std::to_string(RunOptions::MaxSeconds));
    return 2;
  }
  // Written as a negated range check so that a nan, which fails both comparisons, is refused as
  // well.
  if (!(options.frameTime >= static_cast<float>(RunOptions::MinFrameTime) &&
        options.frameTime <= static_cast<float>(RunOptions::MaxFrameTime))) {
    Log::Error("--frame-time must be from 0.0001 to 1 s");
    return 2;
  }
  StopSignals::Install();
  // Only the last picture is kept: the frames before it are simulated but not drawn.
  const bool screenshot = !options.screenshotPath.empty();
  if (screenshot) RenderModule::Get().SetDrawOnRequest(true);
  const auto wallStart = std::chrono::steady_clock::now();
  const float dt = options.frameTime;
  // Without a limit a headless run would never end: a script's quit or 10 s of frames.
  long frameLimit = options.frames.value_or(-1);
  // Seconds win over a frame count when both are given. The half rounds to the nearest frame: 2 s
  // at the float 1/60 gives about 119.99999, which would be cut to 119 without it and becomes 120
  // with it.
  if (options.seconds) frameLimit = static_cast<long>(*options.seconds / dt + 0.5);
  if (frameLimit < 0 && !player) frameLimit = static_cast<long>(10.0 / dt);

  std::optional<InputRecorder> recorder;
  if (!options.recordPath.empty()) {
    recorder.emplace();
    recorder->Start(RecordingHeader(options, dt));
    if (player) player->SetRecorder(&*recorder);
  }
  long framesRun = 0;
  for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
    // The time is multiplied out afresh for each frame instead of being summed, so rounding errors
    // do not pile up over a long run.
    if (recorder) recorder->SetTime(frame * static_cast<double>(dt));
    if (player) {
      player->Advance(frame * static_cast<double>(dt));
      // A script's quit ends the run before this frame is simulated. With frames of 0.5 s and a
      // quit at 2.0, frames 0 to 3 run and frame 4 does not, so framesRun stays 4.
      if (player->QuitRequested()) break;
    }
    FrameLoop::RunFrame(dt);
    // A capture advances by the frame time and needs no waiting. Played sound waits for a moment
    // counted from the start of the run, so a slow frame is caught up by shorter sleeps later.
    if (SoundCapture::Active())
      SoundCapture::Advance(dt);
    else if (options.sound)
      std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>((frame + 1) * static_cast<double>(dt))));
    framesRun = frame + 1;
    if (Application::QuitRequested() || StopSignals::Received()) break;
    // Once this sets the limit it is no longer negative, so the extra second is granted a single
    // time.
    if (frameLimit < 0 && player && player->Finished() && frame > 0) {
      // A script without quit ends one second after its last event.
      frameLimit = frame + static_cast<long>(1.0 / dt);
    }
  }

  int code = 0;
  // The end time is the number of frames run times the frame time. Four frames of 0.5 s put the
  // quit at 2.0, where a replay stops before its fifth frame.
  if (recorder) {
    std::string error;
    if (!recorder->Finish(options.recordPath, framesRun * static_cast<double>(dt), error)) {
      Log::Error(error);
      code = 1;
    }
  }
  if (screenshot) {
    RenderModule::Get().DrawLastFrame();
    RenderModule::Get().SetDrawOnRequest(false);
    std::string error;
    if (!g_screenshot(options.screenshotPath, error)) {
      Log::Error("screenshot failed: " + error);
      code = 1;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::string error;
  if (!WriteStats(options, wall, error)) {
    Log::Error(error);
    code = 1;
  }
  // Asked after the loop, so deferred commands that failed late count too.
  if (player && !player->Errors().empty()) code = 1;
  // Comes last because a stop by signal replaces whatever code the steps above chose.
  if (StopSignals::Received()) {
    Log::Info("stopped by signal " + std::to_string(StopSignals::Received()));
    code = StopSignals::ExitCode();
  }
  return code;
}

}  // namespace engine
