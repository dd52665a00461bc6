// Feeds arbitrary bytes to a language's two text tables: the input is split at its first NUL
// into the table and its "_APP" table, written under a scratch resource folder and loaded by
// the localisation controller. Whatever the files hold (broken JSON, members that are no
// text, invalid UTF-8, keys in both tables), loading must not crash, every merged key must
// answer a look-up, and every text that loaded must go through the text layout
// (bidirectional ordering, shaping, wrapping).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "game/framework/Localisation/LocalisationController.h"

namespace {

namespace fs = std::filesystem;
using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;

fs::path ScratchResources() {
  const fs::path root = fs::temp_directory_path() / ("rubbletown-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(root / "Localisation");
  return root;
}

void Write(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = [] {
    engine::Log::SetEcho(false);
    const fs::path r = ScratchResources();
    engine::Paths::SetResourceDirectory(r);
    return r;
  }();
  static LocalisationController* controller = [] {
    engine::GameObject& go = engine::SceneManager::Active().CreateObject("LocalisationController");
    return &go.AddComponent<LocalisationController>();
  }();
  static std::shared_ptr<engine::Font> font = engine::Font::Default();
  engine::Log::ClearCaptured();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  Write(root / "Localisation" / "English.json", input.substr(0, cut));
  Write(root / "Localisation" / "English_APP.json",
        cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1));

  controller->SetLocalisation(Language::English);
  engine::TextSettings settings;
  settings.box = {300.0f, 80.0f};
  for (const auto& [key, text] : controller->localisedTexts) {
    if (controller->Find(key) == nullptr) std::abort();
    if (font) (void)engine::TextLayout::Build(*font, text, settings);
  }
  return 0;
}
