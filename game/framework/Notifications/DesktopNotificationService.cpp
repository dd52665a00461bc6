/*
 * Keeps the reminders as one JSON array in the key-value store and shows those whose time has
 * come. Scheduling, delivering and cancelling each read the whole list, change it and write it
 * back whole, so the store is the only place the list lives between calls. The one thing held in
 * memory is the time of the last delivery, which cancelling uses to tell waiting reminders from
 * due ones; DeliverDue therefore has to run before CancelAll.
 */
#include "game/framework/Notifications/DesktopNotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/storage/KeyValueStore.h"

namespace Orvane::Notifications {

std::vector<ScheduledNotification> DesktopNotificationService::Recorded() {
  std::vector<ScheduledNotification> list;
  const std::string text = engine::KeyValueStore::GetString(StoreKey, "");
  if (text.empty()) return list;
  try {
    for (const auto& item : nlohmann::json::parse(text)) {
      ScheduledNotification n;
      // A missing field takes the default given here, while one of the wrong type throws and lands
      // in the catch below.
      n.id = item.value("id", 0);
      n.title = item.value("title", std::string());
      n.text = item.value("text", std::string());
      n.smallIcon = item.value("smallIcon", std::string());
      n.largeIcon = item.value("largeIcon", std::string());
      n.channel = item.value("channel", std::string());
      n.fireTime = item.value("fireTime", std::int64_t{0});
      list.push_back(std::move(n));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("the recorded reminders could not be read: ") + e.what());
    // Entries read before the error are dropped too, so a damaged record counts as empty and the
    // next Schedule overwrites it.
    list.clear();
  }
  return list;
}

void DesktopNotificationService::Store(const std::vector<ScheduledNotification>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const ScheduledNotification& n : list)
    out.push_back({{"id", n.id},
                   {"title", n.title},
                   {"text", n.text},
                   {"smallIcon", n.smallIcon},
                   {"largeIcon", n.largeIcon},
                   {"channel", n.channel},
                   {"fireTime", n.fireTime}});
  engine::KeyValueStore::SetString(StoreKey, out.dump());
  engine::KeyValueStore::Save();
}

void DesktopNotificationService::DeliverDue(std::int64_t now) {
  _lastNow = now;
  std::vector<ScheduledNotification> list = Recorded();
  const size_t before = list.size();
  std::vector<ScheduledNotification> kept;
  for (ScheduledNotification& n : list) {
    // The time is tested first, so Show is called only for due reminders: with `now` at 1000, a
    // fireTime of 1000 is due and 1001 is not. One that Show fails on falls through and is kept.
    if (n.fireTime <= now && engine::DesktopNotifications::Show(n.title, n.text, n.largeIcon)) continue;
    kept.push_back(std::move(n));
  }
  if (kept.size() != before) Store(kept);
}

// Before any DeliverDue call `_lastNow` is 0, and every reminder with a positive time would count
// as waiting and be removed, overdue ones included.
void DesktopNotificationService::CancelAll() {
  std::vector<ScheduledNotification> list = Recorded();
  // What came due and could not be shown stays for the next start.
  const auto notDue = [this](const ScheduledNotification& n) { return n.fireTime > _lastNow; };
  const size_t before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(), notDue), list.end());
  if (list.size() != before) Store(list);
}

void DesktopNotificationService::RegisterChannel(const std::string&, const std::string&, const std::string&) {
  // The desktop's notifications have no channels: one application, one list.
}

void DesktopNotificationService::Schedule(const ScheduledNotification& notification) {
  std::vector<ScheduledNotification> list = Recorded();
  // Removing the same id first keeps one entry per id; a rescheduled reminder moves to the end of
  // the list.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const ScheduledNotification& n) { return n.id == notification.id; }),
             list.end());
  list.push_back(notification);
  Store(list);
}

}  // namespace Orvane::Notifications
