#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Unshared.h"
#include "game/framework/Notifications/NotificationService.h"
#include "game/framework/Notifications/PushNotification.h"
#include "game/framework/Utilities/Singleton.h"

namespace Orvane::Notifications {

/// Reminders to come back: whenever the game goes to the background or comes back, each
/// reminder is scheduled `notificationPeriodInDays` days ahead (again, so it moves on). At
/// its start the game cancels those still waiting. One instance, kept across scene loads.
class MobileNotificationsController : public Utilities::Singleton<MobileNotificationsController> {
 public:
  std::string androidChannelId = "rubbletown_reminders";
  std::string androidChannelName = "Reminders";
  std::string androidChannelDescription = "Reminders to come back and wreck a city";
  std::vector<PushNotification> notificationData;

  /// The identifier a reminder is scheduled under: its period in days times 100.
  static int IdentifierOf(const PushNotification& notification) { return notification.notificationPeriodInDays * 100; }

  /// The service reminders go through; none set: the desktop's.
  static void SetService(std::shared_ptr<NotificationService> service);
  static NotificationService& Service();
  /// Seconds since 1970; replaceable for tests.
  static inline std::function<std::int64_t()> clock;
  static std::int64_t Now();

  /// Schedules every reminder from now (what a pause or a resume does).
  void ScheduleAll();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Unshared<engine::Subscription> _paused;
  float _sinceCheck = 0.0f;
};

}  // namespace Orvane::Notifications
