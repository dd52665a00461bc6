#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Notifications {

/// A reminder handed to the platform: shown at `fireTime` (seconds since 1970) unless
/// cancelled first. Scheduling one with the same `id` replaces it.
struct ScheduledNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string channel;
  std::int64_t fireTime = 0;
};

/// The platform's notification service, as the reminders use it.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// Shows what has come due; the desktop's answer to a phone showing reminders by itself.
  virtual void DeliverDue(std::int64_t now) = 0;
  /// Cancels every reminder of the game that has not come due.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
};

/// Records every call (tests).
class RecordingNotificationService final : public NotificationService {
 public:
  void DeliverDue(std::int64_t now) override { delivered.push_back(now); }
  void CancelAll() override { ++cancelled; }
  void RegisterChannel(const std::string& id, const std::string&, const std::string&) override { channels.push_back(id); }
  void Schedule(const ScheduledNotification& notification) override { scheduled.push_back(notification); }

  std::vector<std::int64_t> delivered;
  int cancelled = 0;
  std::vector<std::string> channels;
  std::vector<ScheduledNotification> scheduled;
};

}  // namespace Orvane::Notifications
