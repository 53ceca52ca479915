// LocalNotifications: the device's notifications that the game schedules for later, while it is not in front, and
// the push messages it registers for. The game never posts one while it runs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"

namespace bw {

struct LocalNotification {
  std::string title;
  std::string text;
  int delay = 0;   // seconds from now; zero or less is handed on unchanged
  int repeat = 0;  // seconds between repeats after the first; 0: once
  std::string largeIcon;
  Color color;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // The new notification's identifier, different for each one, equal texts included.
  virtual int64_t Schedule(const LocalNotification& notification) = 0;
  // Removes every notification the game scheduled, repeating ones included.
  virtual void CancelAll() = 0;
  // Between the two, calls may be kept back and sent as one when the outermost batch ends: a set cancelled and
  // scheduled again at once reaches the device once.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
};

// A span of seconds as days.hours:minutes:seconds (the days only when there are any), as the logs write delays.
std::string FormatTimeSpan(int64_t seconds);

class PushMessaging {
 public:
  using Handler = std::function<void(const std::string&)>;
  virtual ~PushMessaging() = default;
  virtual void Register(Handler onToken, Handler onMessage) = 0;
  virtual void Unregister() = 0;
};

}  // namespace bw
