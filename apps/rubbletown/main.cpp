// Rubbletown: the game's executable, windowed or headless.
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <optional>

#include "content/Content.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/StopSignals.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundCapture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/OneTimeSetup.h"

namespace {

/// A number that is finite and within [low, high]; CLI11's own checks let nan and inf through.
CLI::Validator FiniteIn(double low, double high) {
  // CLI11 reads the returned string as the error message, and an empty one accepts the value. The
  // bounds are captured by value because the validator outlives this call.
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        double v = 0;
        // Every comparison with nan is false, so the range test below would accept it; finiteness
        // has to be tested first.
        if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v)) return "'" + text + "' is not a finite number";
        if (v < low || v > high)
          return "'" + text + "' is outside " + CLI::detail::to_string(low) + " to " + CLI::detail::to_string(high);
        return {};
      },
      "NUMBER in [" + CLI::detail::to_string(low) + ", " + CLI::detail::to_string(high) + "]");
}

/// Reads the command line into `options`. Returns the exit code when the run must end here:
/// 0 after --help or --version, 2 for a bad command line.
std::optional<int> ParseCommandLine(int argc, char** argv, engine::RunOptions& options) {
  CLI::App app{"Rubbletown: a side-view city-destruction sandbox"};
  // Each option writes straight into the field it is bound to, and a field whose option is absent
  // keeps the default it had in RunOptions.
  app.set_version_flag("--version", "rubbletown " + engine::Device::Version());
  app.add_flag("--headless", options.headless, "run without a window (fixed frame time, silent audio)");
  app.add_option("--scene", options.scene, "scene to start in");
  app.add_option("--script", options.scriptPath, "input script (see apps/README.md)")->check(CLI::ExistingFile);
  app.add_option("--record", options.recordPath, "write the player's input of this run as a script to FILE");
  // These three go through locals because -1 lies outside their accepted ranges and so marks "not
  // given". That keeps --frames 0 or --seed 0 distinct from leaving the option out.
  long frames = -1;
  double seconds = -1;
  std::int64_t seed = -1;
  // The pointer is kept so that --seconds can exclude this option; giving both is a parse error
  // and ends with code 2.
  auto* framesOption =
      app.add_option("--frames", frames, "stop after N frames")->check(CLI::Range(0L, engine::RunOptions::MaxFrames));
  app.add_option("--seconds", seconds, "stop after this many seconds of run time")
      ->check(FiniteIn(0.0, engine::RunOptions::MaxSeconds))
      ->excludes(framesOption);
  // The range is exactly that of an unsigned 32-bit number, so the cast after parsing loses
  // nothing. The 64-bit local holds both the top value and the -1 marker.
  app.add_option("--seed", seed, "seed of the random generator")->check(CLI::Range(0LL, 4294967295LL));
  app.add_option("--stats", options.statsPath, "write what the run did as JSON to FILE");
  app.add_option("--screenshot", options.screenshotPath, "write the last frame as a PNG to FILE");
  auto* dataDir = app.add_option("--data-dir", options.dataDir, "folder of the saved data (default: XDG data folder)");
  // An empty folder is refused here because main() takes an empty string to mean the option was
  // not given, and would quietly use the default folder instead.
  dataDir->check(CLI::Validator([](std::string& dir) { return dir.empty() ? std::string("needs a folder") : std::string(); },
                                "DIR"));
  auto* picturesDir = app.add_option("--pictures-dir", options.picturesDir,
                                     "folder for shared screenshots (default: the desktop's pictures folder; headless: DATA/pictures)");
  picturesDir->check(CLI::Validator([](std::string& dir) { return dir.empty() ? std::string("needs a folder") : std::string(); },
                                    "DIR"));
  app.add_option("--frame-time", options.frameTime, "headless frame time in seconds")
      ->check(FiniteIn(engine::RunOptions::MinFrameTime, engine::RunOptions::MaxFrameTime));
  app.add_flag("--sound", options.sound,
               "headless: play the sound through OpenAL (ALSOFT_CONF picks the output) in real time");
  // Without the check an empty name would pass as "no file" and the run would go on without
  // writing any sound.
  app.add_option("--sound-file", options.soundFile, "headless: mix the sound frame by frame into a wave FILE")
      ->check(CLI::Validator([](std::string& file) { return file.empty() ? std::string("needs a file") : std::string(); },
                             "FILE"));
  app.add_option("--width", options.width, "window or offscreen width")->check(CLI::Range(64, 8192));
  app.add_option("--height", options.height, "window or offscreen height")->check(CLI::Range(64, 8192));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // the general one, or --help would end with 2. app.exit() prints the text and returns 0.
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    (void)app.exit(e);
    // app.exit() has printed the message; its own code, which differs by kind of error, is dropped
    // for a uniform 2.
    return 2;
  }
  // Zero counts as given: --frames 0 sets options.frames to 0, while an untouched -1 leaves the
  // field alone.
  if (frames >= 0) options.frames = frames;
  if (seconds >= 0) options.seconds = seconds;
  if (seed >= 0) options.seed = static_cast<std::uint32_t>(seed);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  engine::RunOptions options;
  // The condition tests whether there is a code, not its value, so the 0 from --help ends the run
  // too.
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;
  // From here on SIGTERM and SIGINT stop the run after its frame, and the store is saved.
  engine::StopSignals::Install();

  // The overrides must be set before the store opens, since its folder is asked for just below.
  if (!options.dataDir.empty()) engine::Paths::SetDataDirectoryOverride(options.dataDir);
  if (!options.picturesDir.empty()) engine::Paths::SetPicturesDirectoryOverride(options.picturesDir);
  engine::KeyValueStore::Open(engine::Paths::DataDirectory());
  // The generator is seeded only when --seed was given, whereas the setup receives the optional
  // itself, empty or not. Both come before the first scene loads, so its random choices can follow
  // the seed.
  if (options.seed) engine::Random::InitState(*options.seed);
  OneTimeSetup::SetSeedOverride(options.seed);

  engine::Device::SetScreenSize(options.width, options.height);
  // The interface follows the device's screen, which the hosts keep up to date.
  engine::Canvas::SetScreenSizeSource([] {
    // The size is read at each call rather than captured once, so a later change of the device's
    // screen is seen.
    return engine::Vec2(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
  });
  RegisterContent();
  // Before the first scene, so that what it starts plays on the device.
  if (options.headless && !options.soundFile.empty()) {
    // A sound file wins over --sound when both are given. Failing to start it ends the run with 1,
    // because the file was the requested result; a missing OpenAL device below only logs a
    // warning. Neither option is looked at here in a windowed run.
    std::string soundError;
    if (!engine::SoundCapture::Start(options.soundFile, soundError)) {
      engine::Log::Error("--sound-file: " + soundError);
      return 1;
    }
  } else if (options.headless && options.sound) {
    std::string soundError;
    if (!engine::AudioDevice::OpenOpenAl(soundError)) engine::Log::Warning("no sound: " + soundError);
  }
  const std::string first = options.scene.empty() ? FirstSceneName() : options.scene;
  // An unknown scene ends with 2, like a bad command line, and the known names are listed to
  // choose from.
  if (!engine::SceneManager::Has(first)) {
    std::cerr << "no scene named '" << first << "'; scenes:";
    for (auto& n : engine::SceneManager::Names()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  engine::SceneManager::LoadSceneNow(first);

  int code = 0;
  if (options.headless) {
    // Only a screenshot needs pictures: then the frames are drawn offscreen, otherwise nothing opens a GL context.
    std::string renderError;
    if (!options.screenshotPath.empty()) {
      // The writer is installed only once the offscreen renderer is open. If opening fails, the
      // error is logged and the run still goes ahead.
      if (engine::RenderDevice::OpenOffscreen(options.width, options.height, renderError))
        engine::HeadlessHost::SetScreenshotWriter(
            [](const std::string& path, std::string& error) { return engine::ScreenCapture::WritePng(path, error); });
      else
        engine::Log::Error("no offscreen renderer: " + renderError);
    }
    code = engine::HeadlessHost::Run(options);
  } else {
    code = engine::WindowHost::Run(options);
  }
  // The store is still open while the scenes shut down, and is closed only after the sound has
  // ended.
  engine::SceneManager::Shutdown();
  if (engine::SoundCapture::Active()) {
    std::string soundError;
    if (!engine::SoundCapture::Finish(soundError)) {
      engine::Log::Error(soundError);
      // A failed sound file turns only a 0 into 1; a host that returned 2 still ends the program
      // with 2.
      if (code == 0) code = 1;
    }
  } else if (options.headless && options.sound) {
    engine::AudioDevice::UseSilent();  // closes the device, finishing its output
  }
  engine::KeyValueStore::Close();
  return code;
}
