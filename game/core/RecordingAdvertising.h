#pragma once
#include <string>
#include <vector>

#include "game/core/Advertising.h"

/// Keeps the requests it gets, in order, for tests.
class RecordingAdvertising : public Advertising {
 public:
  /// "StartDelayedInterstitial", "ShowBanner", "HideBanner".
  std::vector<std::string> requests;

  void StartDelayedInterstitial() override { requests.push_back("StartDelayedInterstitial"); }
  void ShowBanner() override { requests.push_back("ShowBanner"); }
  void HideBanner() override { requests.push_back("HideBanner"); }
};
