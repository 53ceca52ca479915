// The console's test notification.
#include "services/console/DebugConsoleNotificationsVariablesHandler.h"

namespace bw {

// Adds a console action that schedules a fixed notification through the notifications module, with
// only the colour taken from its settings.
BW_COMPONENT(DebugConsoleNotificationsVariablesHandler, "DebugConsoleNotificationsVariablesHandler");

void DebugConsoleNotificationsVariablesHandler::Start() {
  RegisterAction("(Notifications) Test Notification", [this] { SendTestNotification(); });
}

void DebugConsoleNotificationsVariablesHandler::SendTestNotification() {
  auto* settings = _notificationsModule ? _notificationsModule->Settings() : nullptr;
  auto* provider = _notificationsModule ? _notificationsModule->NotificationsProvider() : nullptr;
  // The settings are required as well as the provider because the colour passed below comes from
  // them. A missing module makes both pointers null and ends here too.
  if (!settings || !provider) return;
  provider->ScheduleNotification("Test Notification", "This is a test :P", 5, "default_icon", "default_icon_large",
                                 "default_channel", settings->NotificationColor());
}

}  // namespace bw
