// The provider over the device's notifications, and the event log line of each call.
#include "liveops/notifications/NotificationsProvider.h"

#include "engine/core/Log.h"

namespace bw {

// Turns each request into one call on the device's local notifications and one event log line. The
// device is looked up again on each call through the engine that Attach bound, so no pointer to it
// is kept in between. With no device the request is dropped after a warning, yet its event line is
// still written. BeginSet and EndSet only bracket a batch on the device and log no event of their
// own.
BW_REGISTER_TYPE(INotificationsProvider, LocalNotificationsProvider, "LocalNotificationsProvider");

LocalNotifications* LocalNotificationsProvider::Device() const {
  // Gives null both before Attach and when the engine has no DeviceNotifications, with the same
  // warning for either, so callers must test the result.
  auto* device = _engine ? _engine->TryService<DeviceNotifications>() : nullptr;
  if (!device) Log::Warn("LocalNotificationsProvider", "no device notifications in this game");
  return device ? &device->Local() : nullptr;
}

void LocalNotificationsProvider::ScheduleNotification(const std::string& title, const std::string& text, int delay,
                                                      const std::string&, const std::string& largeIconKey,
                                                      const std::string&, Color color) {
  if (auto* device = Device())
    device->Schedule({.title = title, .text = text, .delay = delay, .largeIcon = largeIconKey, .color = color});
  // Stands outside the test above: the line records that the game asked, not that the device took
  // the request.
  Log::Event("LocalNotificationsProvider",
             "ScheduleNotification: " + title + " - " + text + " - " + FormatTimeSpan(delay));
}

void LocalNotificationsProvider::ScheduleNotificationRepeating(const std::string& title, const std::string& text,
                                                               int delay, int repeatTime, const std::string&,
                                                               const std::string& largeIconKey, const std::string&,
                                                               Color color) {
  // The only difference from the single notification is the repeat field, which is left at its
  // default there.
  if (auto* device = Device())
    device->Schedule({.title = title,
                      .text = text,
                      .delay = delay,
                      .repeat = repeatTime,
                      .largeIcon = largeIconKey,
                      .color = color});
  Log::Event("LocalNotificationsProvider", "ScheduleNotificationRepeating: " + title + " - " + text + " - " +
                                               FormatTimeSpan(delay) + " - repeat time: " + std::to_string(repeatTime));
}

void LocalNotificationsProvider::CancelAllScheduledNotifications() {
  if (auto* device = Device()) device->CancelAll();
  Log::Event("LocalNotificationsProvider", "CancelAllScheduledNotifications");
}

void LocalNotificationsProvider::BeginSet() {
  if (auto* device = Device()) device->BeginBatch();
}

void LocalNotificationsProvider::EndSet() {
  if (auto* device = Device()) device->EndBatch();
}

}  // namespace bw
