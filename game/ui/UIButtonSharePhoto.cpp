/*
 * Pressing the button starts a coroutine that waits for the end of the frame, has the picture
 * written as a PNG under a free name, and reports the outcome in the log, the run's figures and a
 * message on screen. A failure comes back as an empty path, with its reason in the error string.
 * `_shown` numbers the shares, so overlapping coroutines can tell whose message is showing.
 */
#include "game/ui/UIButtonSharePhoto.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/RunStats.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/TextFormat.h"
#include "game/framework/Localisation/TextTable.h"

namespace fs = std::filesystem;

fs::path UIButtonSharePhoto::PhotoPath(const fs::path& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "Rubbletown %Y-%m-%d %H-%M-%S", &local);
  fs::path path = folder / (std::string(stamp) + ".png");
  std::error_code error;
  // Names go down to the second, so a second picture within it becomes " (2)", a third " (3)".
  // With an error code `exists` answers false when it fails, which ends the search with the name
  // at hand.
  for (int n = 2; fs::exists(path, error) && n < 10000; ++n) path = folder / (std::string(stamp) + " (" + std::to_string(n) + ").png");
  return path;
}

fs::path UIButtonSharePhoto::SavePhoto(std::string& error) {
  const fs::path folder = engine::Paths::PicturesDirectory();
  std::error_code made;
  fs::create_directories(folder, made);
  // The code is tested because `create_directories` also returns false when the folder is already
  // there.
  if (made) {
    error = "cannot create " + folder.string() + ": " + made.message();
    return {};
  }
  const fs::path path = PhotoPath(folder, std::time(nullptr));
  if (!engine::ScreenCapture::WritePng(path.string(), error)) return {};
  return path;
}

void UIButtonSharePhoto::OnButtonPressed() {
  UIButton::OnButtonPressed();
  StartCoroutine(Share());
}

engine::Routine UIButtonSharePhoto::Share() {
  // A run that draws only on request draws this frame for the picture.
  engine::RenderModule::Get().RequestDraw();
  co_await engine::EndOfFrame{};
  std::string error;
  const fs::path path = SavePhoto(error);
  if (path.empty()) {
    engine::Log::Warning("the picture was not saved: " + error);
    engine::RunStats::Add("photos_failed", 1.0);
    ShowMessage(Orvane::Localisation::TextTable::Get("ShareFailed"));
  } else {
    engine::Log::Info("picture saved to " + path.string());
    engine::RunStats::Add("photos_shared", 1.0);
    engine::RunStats::SetText("photo_path", path.string());
    ShowMessage(Orvane::Localisation::TextFormat::Get("ShareSaved", {path.string()}));
  }
  // With 4 s messages and shares finishing at 0 s and 3 s, the first coroutine wakes at 4 s, finds
  // 2 where it kept 1, and leaves the message up until 7 s.
  const int shown = ++_shown;
  co_await engine::WaitRealSeconds(messageSeconds);
  // A later share's message stays its own time.
  if (shown == _shown) {
    if (messageStrip)
      messageStrip->SetActive(false);
    else if (messageText)
      messageText->gameObject().SetActive(false);
  }
}

void UIButtonSharePhoto::ShowMessage(const std::string& text) {
  if (!messageText) return;
  messageText->text = text;
  if (messageStrip)
    messageStrip->SetActive(true);
  else
    messageText->gameObject().SetActive(true);
}

void UIButtonSharePhoto::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("messageText", messageText);
  v("messageStrip", messageStrip);
  v("messageSeconds", messageSeconds);
}
