#pragma once
#include <string>

namespace Orvane::Notifications {

/// One reminder, as authored: its texts (localisation keys), icons and how many days after
/// the game went to the background it comes.
struct PushNotification {
  std::string notificationSmallIcon;
  std::string notificationLargeIcon;
  std::string notificationTitle;
  std::string notificationDescription;
  int notificationPeriodInDays = 1;
};

}  // namespace Orvane::Notifications
