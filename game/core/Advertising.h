#pragma once
#include <memory>

/// The advertising subsystem as the game sees it: requests that return nothing. This base
/// does nothing, which is what runs until a real one is installed.
class Advertising {
 public:
  virtual ~Advertising() = default;
  /// The play scene starts: an interstitial may follow after a delay.
  virtual void StartDelayedInterstitial() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}

  /// The installed subsystem (the do-nothing one until SetActive).
  static Advertising& Active();
  /// Installs one; null goes back to doing nothing.
  static void SetActive(std::shared_ptr<Advertising> advertising);
};
