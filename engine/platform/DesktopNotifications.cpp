/*
 * Shows a desktop notification through the replacement set by SetShower, or through libnotify when
 * there is none.
 */
#include "engine/platform/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

DesktopNotifications::Shower& CustomShower() {
  static DesktopNotifications::Shower shower;
  return shower;
}

bool LibnotifyShow(const std::string& title, const std::string& body, const std::string& icon) {
  static std::once_flag once;
  static bool initialised = false;
  // Initialised on the first notification only; the result is kept, so after a failure later calls
  // return false without trying again.
  std::call_once(once, [] { initialised = notify_init("Rubbletown"); });
  if (!initialised) return false;
  // An empty icon name is passed as null, meaning no icon.
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
  if (!n) return false;
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (error) {
    Log::Warning(std::string("no notification service: ") + error->message);
    g_error_free(error);
  }
  // The reference from notify_notification_new is ours, so it is dropped whether or not showing
  // worked.
  g_object_unref(G_OBJECT(n));
  return shown;
}

}  // namespace

bool DesktopNotifications::Show(const std::string& title, const std::string& body, const std::string& icon) {
  if (CustomShower()) return CustomShower()(title, body, icon);
  return LibnotifyShow(title, body, icon);
}

void DesktopNotifications::SetShower(Shower shower) { CustomShower() = std::move(shower); }

}  // namespace engine
