#pragma once
#include <functional>
#include <utility>

/// The seam through which the game controller and the scene controller fade the screen to
/// black before they restart or leave a scene, without naming the interface that draws the
/// fade: the black-screen fader (game/ui) installs `fadeToBlack` when it is created.
/// Without one, the action runs at once.
class ScreenFade {
 public:
  /// Fades to black, then calls its argument once.
  static inline std::function<void(std::function<void()>)> fadeToBlack;

  static void ToBlack(std::function<void()> then) {
    if (fadeToBlack) {
      fadeToBlack(std::move(then));
      return;
    }
    if (then) then();
  }
};
