/*
 * Turns the authored reminders into scheduled ones on every pause change, and asks the service for
 * due ones at the start and then at a fixed interval. All calls go through one service shared by
 * the whole program, created on first use unless another was set before. Texts are looked up when
 * scheduling, so a reminder keeps the language of that moment until it is scheduled again.
 */
#include "game/framework/Notifications/MobileNotificationsController.h"

#include <chrono>

#include "engine/app/Application.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Notifications/DesktopNotificationService.h"

namespace Orvane::Notifications {

namespace {

// Returns a reference to the shared pointer itself, so callers can replace the service as well as
// use it.
std::shared_ptr<NotificationService>& CurrentService() {
  static std::shared_ptr<NotificationService> service;
  return service;
}

/// How often (real seconds) a game left running in the background looks for due reminders.
constexpr float CheckInterval = 60.0f;

}  // namespace

// Setting null brings the desktop service back at the next Service() call. A reference obtained
// earlier is valid only while something still owns the old service.
void MobileNotificationsController::SetService(std::shared_ptr<NotificationService> service) {
  CurrentService() = std::move(service);
}

NotificationService& MobileNotificationsController::Service() {
  if (!CurrentService()) CurrentService() = std::make_shared<DesktopNotificationService>();
  return *CurrentService();
}

std::int64_t MobileNotificationsController::Now() {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void MobileNotificationsController::ScheduleAll() {
  // Read once, so all reminders of a pass count from the same moment.
  const std::int64_t now = Now();
  for (const PushNotification& n : notificationData) {
    ScheduledNotification s;
    // The identifier depends on the period alone, so periods should differ: two reminders of 3
    // days both get 300, and the desktop service keeps only the later one.
    s.id = IdentifierOf(n);
    s.title = Localisation::TextTable::Get(n.notificationTitle);
    s.text = Localisation::TextTable::Get(n.notificationDescription);
    s.smallIcon = n.notificationSmallIcon;
    s.largeIcon = n.notificationLargeIcon;
    s.channel = androidChannelId;
    // Widened before multiplying, since 30000 days are 2592000000 seconds, more than a 32-bit int
    // holds.
    s.fireTime = now + static_cast<std::int64_t>(n.notificationPeriodInDays) * 86400;
    Service().Schedule(s);
  }
}

void MobileNotificationsController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("androidChannelId", androidChannelId);
  v("androidChannelName", androidChannelName);
  v("androidChannelDescription", androidChannelDescription);
}

void MobileNotificationsController::Awake() {
  Singleton::Awake();
  // Any object other than the instance leaves here, before it is made to outlive its scene.
  if (instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
}

void MobileNotificationsController::Start() {
  // What came due while the game was away (or found no notification service last time)
  // shows first; then the rest is cancelled, as a phone's game does at its start.
  NotificationService& service = Service();
  service.DeliverDue(Now());
  service.CancelAll();
  service.RegisterChannel(androidChannelId, androidChannelName, androidChannelDescription);
}

void MobileNotificationsController::OnEnable() {
  engine::Ref<MobileNotificationsController> self(this);
  *_paused = engine::Application::onPauseChangedE.Subscribe([self](bool) {
    if (self) self->ScheduleAll();
  });
}

void MobileNotificationsController::OnDisable() { _paused->Reset(); }

void MobileNotificationsController::Update() {
  // Unscaled time keeps the count running when the game's time scale is zero.
  _sinceCheck += engine::Time::UnscaledDeltaTime();
  if (_sinceCheck < CheckInterval) return;
  // Starting again from zero gives one check after a long frame: 150 seconds at once lead to one,
  // not two.
  _sinceCheck = 0.0f;
  Service().DeliverDue(Now());
}

}  // namespace Orvane::Notifications
