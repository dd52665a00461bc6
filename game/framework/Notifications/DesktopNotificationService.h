#pragma once
#include <vector>

#include "game/framework/Notifications/NotificationService.h"

namespace Orvane::Notifications {

/// Reminders on the desktop. The desktop's notification service shows a notification only
/// now, so the schedule is kept in the key-value store ("ScheduledNotifications") and a
/// reminder is shown through it once its time has come while the game runs (in the
/// background, or at the next start). When no notification service runs, a due reminder
/// stays recorded and is tried again at the next start.
class DesktopNotificationService final : public NotificationService {
 public:
  static constexpr const char* StoreKey = "ScheduledNotifications";

  void DeliverDue(std::int64_t now) override;
  void CancelAll() override;
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
  void Schedule(const ScheduledNotification& notification) override;

  /// The recorded reminders, in the order scheduled.
  static std::vector<ScheduledNotification> Recorded();

 private:
  static void Store(const std::vector<ScheduledNotification>& list);
  std::int64_t _lastNow = 0;
};

}  // namespace Orvane::Notifications
