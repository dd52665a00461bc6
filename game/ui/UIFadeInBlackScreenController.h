#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/framework/Utilities/Singleton.h"

namespace engine {
class Image;
}

/// The full-screen black image in front of everything: it fades in before a scene change
/// and out once a scene has started. One instance, kept across scene loads. A fade moves by
/// the fixed physics step per frame, so it lasts the same number of frames at any frame
/// rate from the physics rate up, and by a slower frame's own length (at most MaxFadeStep),
/// so it does not stretch on a slow renderer; the time scale does not enter. A newer fade
/// replaces the one in progress and its pending action.
class UIFadeInBlackScreenController : public Orvane::Utilities::Singleton<UIFadeInBlackScreenController> {
 public:
  // Set on the scene object.
  /// The black image; only its opacity changes. It catches the pointer while not clear.
  engine::Ref<engine::Image> _fadeScreen;
  /// Seconds of a fade.
  float _fadeDuration = 1.0f;
  /// The most one frame moves a fade on, seconds.
  static constexpr float MaxFadeStep = 0.1f;

  /// Fades to black, then calls `onBlackScreenShown` once. Without a fader the action runs at once.
  static void FadeInBlackScreen(std::function<void()> onBlackScreenShown = {});
  /// Fades the black image away.
  static void FadeOutBlackScreen();

  /// The image's opacity now (1 without an image).
  float Opacity() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  void StartFade(float target, std::function<void()> action);
  engine::Routine Fade(float target, std::function<void()> action);
  void SetOpacity(float opacity);

  /// Real time since the screen became mostly black (opacity 0.5 or more); below 0 while it is not.
  float _darkSince = -1.0f;
};
