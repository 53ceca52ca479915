// NotificationsSource: how a feature adds its own notifications to the set the game schedules at every pause,
// without the notifications knowing the feature (the seasons' starts and ends, their event games').
#pragma once
#include <string>

namespace bw {

// The set being scheduled: each entry names the terms of its title and message, which are shown in the current
// language, and its delay in whole seconds (zero or less is handed on unchanged).
class NotificationsSchedule {
 public:
  virtual ~NotificationsSchedule() = default;
  virtual void Add(const std::string& titleTerm, const std::string& messageTerm, int delay) = 0;
  virtual void AddRepeating(const std::string& titleTerm, const std::string& messageTerm, int delay,
                            int repeatTime) = 0;
};

// A module that has notifications of its own implements this; the notifications module that names it asks it at
// every pause, once the module is initialised, after the game's own kinds.
class INotificationsSource {
 public:
  virtual ~INotificationsSource() = default;
  virtual void ScheduleNotifications(NotificationsSchedule& schedule) = 0;
};

}  // namespace bw
