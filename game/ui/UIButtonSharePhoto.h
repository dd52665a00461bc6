#pragma once
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/framework/UI/UIButton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// Shares the city as a picture: the frame as it is drawn is saved as a PNG in the player's
/// pictures folder, and a message says where (or that it could not be saved).
class UIButtonSharePhoto : public Orvane::UI::UIButton {
 public:
  /// The message line; shown for `messageSeconds` (real time) after each share.
  engine::Ref<engine::Text> messageText;
  /// What is switched on while the message shows (the text's strip); none: the text itself.
  engine::Ref<engine::GameObject> messageStrip;
  float messageSeconds = 4.0f;

  /// "Rubbletown YYYY-MM-DD HH-MM-SS.png" in `folder` at local time `now`, with " (2)",
  /// " (3)"... before the extension when a picture of that name is there already.
  static std::filesystem::path PhotoPath(const std::filesystem::path& folder, std::time_t now);
  /// Saves the last drawn frame under the pictures folder; the file written, or empty with
  /// `error` telling why.
  static std::filesystem::path SavePhoto(std::string& error);

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine Share();
  void ShowMessage(const std::string& text);
  int _shown = 0;
};
